/*
 * Builds the version from the build's major, minor and revision macros and formats it as dotted
 * text and as the about-box line.
 */
#include "tools/ProgramVersion.h"

ProgramVersion ProgramVersion::current() {
    return {ORVENYES_VERSION_MAJOR, ORVENYES_VERSION_MINOR, ORVENYES_VERSION_REVISION};
}

QString ProgramVersion::text() const {
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision);
}

QString ProgramVersion::aboutLine() const {
    return QStringLiteral("Programverzió: v") + text();
}
