#pragma once

#include <QString>
#include <QStringList>

// The command line of orvenyes-cli, checked before anything is opened.
struct CliArguments {
    enum class Action { Help, ExportXml, FindTeaor };

    Action action = Action::Help;
    QString dataFolder;
    int submission = 0;
    QString outFile;
    // find-teaor: what the company does, and how many classes to print at most.
    QString words;
    int limit = 10;

    // Parses the arguments after the program name. On a mistake returns false
    // and puts a Hungarian explanation into error.
    static bool parse(const QStringList& arguments, CliArguments& parsed, QString& error);
    static QString helpText();
};
