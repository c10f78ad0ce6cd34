#pragma once

#include <QString>

// The program's version as major, minor and revision number.
struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;

    // The version this program was built as.
    static ProgramVersion current();

    // "2.1.3" for version 2.1.3.
    QString text() const;
    // The line of the about box: "Programverzió: v2.1.3".
    QString aboutLine() const;
};
