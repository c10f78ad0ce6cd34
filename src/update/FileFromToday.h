#pragma once

#include <QDate>
#include <QString>

// True when the file was last changed today or on a later day; false when it
// is older or missing. Tells whether a download of the day is already there.
bool FileFromToday(const QString& path, const QDate& today);
