#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// A file that is either written completely or replaces nothing. It is written
// beside its target and put in the target's place only when every write
// reached the file system; a full disk or any failed write leaves an older
// file of the same name as it was and reports failure.
//
// A target that is a symbolic link, or anything but a plain file, is never
// written: writing through a link would replace whatever it points at (a live
// data file, say) instead of the file the user named.
class SafeFile {
  public:
    explicit SafeFile(const QString& path);
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    bool open();
    bool write(const QByteArray& bytes);
    // For writers that stream into a device (the PDF writer); their failed
    // writes are noticed by commit() too.
    QIODevice& device() { return file_; }
    // Puts the new file in place; false, and nothing replaced, after any failure.
    bool commit();
    QString errorString() const;

    // Why nothing may be written at path, in Hungarian, empty when it may: a
    // link (also one that points nowhere), a folder, a device or a pipe.
    static QString targetRefusal(const QString& path);

    // Writes the whole contents in one go.
    static bool save(const QString& path, const QByteArray& contents, QString* errorText = nullptr);

  private:
    QSaveFile file_;
    bool failed_ = false;
    QString error_;
};
