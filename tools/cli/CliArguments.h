#pragma once

#include "reference/TeaorClassification.h"

#include <QString>
#include <QStringList>
#include <optional>

// The command line of orvenyes-cli, checked before anything is opened.
struct CliArguments {
    enum class Action {
        Help,
        ExportXml,
        FindTeaor,
        ConvertTeaor,
        Backup,
        Restore,
        Merge,
        Check,
        InitServer
    };

    Action action = Action::Help;
    QString dataFolder;
    int submission = 0;
    QString outFile;
    // export-xml: replace an existing file that is not an earlier export.
    bool force = false;
    // find-teaor: what the company does, and how many classes to print at most.
    QString words;
    int limit = 10;
    // find-teaor: the classification searched; without it, the register's.
    std::optional<TeaorClassification> classification;
    // convert-teaor: the TEÁOR 08 class code, four digits without the dot.
    QString code;
    // backup: the backup folder; restore: the backup folder; merge: the older data folder.
    QString toFolder;
    QString fromFolder;
    // init-server: the database's address, postgresql://host:port/database?…
    QString serverUrl;

    // Parses the arguments after the program name. On a mistake returns false
    // and puts a Hungarian explanation into error.
    static bool parse(const QStringList& arguments, CliArguments& parsed, QString& error);
    static QString helpText();
};
