#pragma once

#include <QString>

// Values the program keeps as settings rather than in code: the data-file
// password, the secret parts of the day's service word and the update server. They are read from
// the section "Beállítások" of CEGNET.INI; a missing key keeps the default.
struct Settings {
    QString databasePassword = QStringLiteral("harpoons");
    // Ten letters: the letter that stands for each digit 0 to 9.
    QString serviceLetters = QStringLiteral("gkdtmvrbsl");
    // The two letters joined into the service word.
    QString serviceFixed = QStringLiteral("ny");
    // The maker's web server of updates and banners, scheme and host.
    QString updateServer = QStringLiteral("https://frissites.orvenyes.hu");

    static Settings readFrom(const QString& iniPath);
};
