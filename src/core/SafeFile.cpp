/*
 * Writes a file through a QSaveFile, so the target is replaced only when the whole write
 * succeeded. open() first refuses links, folders and other non-plain targets, then opens the file
 * unbuffered. write() and commit() share the failed_ flag and the error_ text, so the first
 * failure is the one reported and later calls give up. Calls must come in the order open, write
 * (or writing through device()), commit; save() chains the three for one block of bytes.
 */
#include "core/SafeFile.h"

#include <QDir>
#include <QFileInfo>

SafeFile::SafeFile(const QString& path) : file_(path) {}

QString SafeFile::targetRefusal(const QString& path) {
    const QFileInfo target(path);
    const QString shown = QDir::toNativeSeparators(path);
    // The link test comes first because QFileInfo follows links for isDir and exists, so a link to
    // a folder would get the folder message and a dangling link would pass as a missing file.
    if (target.isSymLink())
        return QStringLiteral(
                   "A(z) %1 egy hivatkozás (link) egy másik fájlra, ezért a program nem "
                   "ír bele: a hivatkozott fájl íródna felül. Válasszon másik célt!")
            .arg(shown);
    if (target.isDir())
        return QStringLiteral("A(z) %1 egy könyvtár, nem lehet a célfájl!").arg(shown);
    // Only an existing target can be a device or a pipe; a missing one is allowed and is created
    // by the commit.
    if (target.exists() && !target.isFile())
        return QStringLiteral("A(z) %1 nem közönséges fájl, a program nem írhatja felül!")
            .arg(shown);
    return {};
}

bool SafeFile::open() {
    error_ = targetRefusal(file_.fileName());
    if (!error_.isEmpty()) {
        failed_ = true;
        return false;
    }
    // Unbuffered, so that a write the file system refuses (a full disk) fails
    // at once and is remembered, instead of being lost in a buffer flushed
    // only while the file is closed.
    if (file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return true;
    failed_ = true;
    error_ = file_.errorString();
    return false;
}

bool SafeFile::write(const QByteArray& bytes) {
    // Once a write has failed, later writes are skipped, so error_ keeps the first error text.
    if (failed_ || !file_.isOpen()) return false;
    if (file_.write(bytes) == bytes.size()) return true;
    failed_ = true;
    error_ = file_.errorString();
    return false;
}

bool SafeFile::commit() {
    if (!file_.isOpen()) return false;
    // file_.error() also catches failures of writers that streamed through device() and never
    // called write().
    if (failed_ || file_.error() != QFileDevice::NoError) {
        if (error_.isEmpty()) error_ = file_.errorString();
        // After cancelWriting, the following commit discards the temporary file instead of
        // replacing the target, so its false result is expected and ignored.
        file_.cancelWriting();
        file_.commit();  // removes the unfinished file beside the target
        return false;
    }
    if (file_.commit()) return true;
    failed_ = true;
    error_ = file_.errorString();
    return false;
}

QString SafeFile::errorString() const {
    return error_;
}

bool SafeFile::save(const QString& path, const QByteArray& contents, QString* errorText) {
    SafeFile file(path);
    // Short-circuit: a failed open skips the write and the commit, so the reported text is the one
    // open() gave.
    const bool saved = file.open() && file.write(contents) && file.commit();
    if (!saved && errorText) *errorText = file.errorString();
    return saved;
}
