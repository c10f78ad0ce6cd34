/*
 * Path, read and write helpers shared by the tests, each a thin wrapper over QDir or QFile.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// Small file helpers the tests share.
namespace TestFiles {

inline QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

inline QByteArray contents(const QString& path) {
    QFile file(path);
    // An unreadable file gives an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

}  // namespace TestFiles
