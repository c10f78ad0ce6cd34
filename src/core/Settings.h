#pragma once

#include <QString>

// Values the program keeps as settings rather than in code: the data-file
// password, the secret parts of the day's service word, the update server and its limits. They are
// read from the section "Beállítások" of CEGNET.INI; a missing key keeps the default.
struct Settings {
    QString databasePassword = QStringLiteral("harpoons");
    // Ten letters: the letter that stands for each digit 0 to 9.
    QString serviceLetters = QStringLiteral("gkdtmvrbsl");
    // The two letters joined into the service word.
    QString serviceFixed = QStringLiteral("ny");
    // The web server of updates and banners, scheme and host (UpdateServer).
    // Delivered empty: the program has no server of its own to ask, and a
    // check against an address where nothing answers would greet every start
    // on every workstation with failure messages. An office that runs one
    // sets its address; without one, no check runs at start-up.
    QString updateServer;
    // The largest update or banner archive downloaded (UpdateMaxMB, in
    // megabytes): a server that answers with more is cut off before it fills
    // the disk.
    qint64 updateMaxBytes = 256LL * 1024 * 1024;
    // How long one download of the update may take in all (UpdateDeadline, in
    // seconds): a server that trickles its answer is given up after it.
    int updateDeadlineSeconds = 900;

    static Settings readFrom(const QString& iniPath);
};
