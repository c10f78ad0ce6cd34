/*
 * Checks that SafeFile and IniFile never leave a half-written file behind. A save over an existing
 * file must replace it whole, and on a full disk it must fail, fill its error text and leave the
 * older bytes and folder listing as they were. FullDisk supplies a folder: place() writes a file
 * while there is still room, and whileFull() runs a callable while the folder has no space and
 * returns its result. IniFile is also checked to read settings in several text encodings, with
 * case-insensitive section and key lookup, and to keep the other entries when it writes one back.
 */
#include "common/FullDisk.h"
#include "core/IniFile.h"
#include "core/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Returns an empty array when the file cannot be opened, so a missing file never matches the
// non-empty contents the tests expect.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lists hidden files too, so a leftover temporary file whose name starts with a dot would show up;
// the entry named kitoltes is removed, so the lists compared below hold only the other files.
QStringList filesIn(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    names.removeAll(QStringLiteral("kitoltes"));
    return names;
}

}  // namespace

// Every file the program writes is complete or replaces nothing: a full disk
// must never cost the user an older file.
class TestFiles : public QObject {
    Q_OBJECT

  private slots:
    // Two saves to one path: the second must replace the first, and the listing must hold only the
    // target, with no temporary or backup file beside it.
    void replacesWhenComplete() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.xml"));
        QVERIFY(SafeFile::save(path, "régi"));
        QVERIFY(SafeFile::save(path, "új tartalom"));
        QCOMPARE(readAll(path), QByteArray("új tartalom"));
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("a.xml")});
    }

    // The rows run the same full-disk save with one byte, exactly 4096 bytes and 200000 bytes, so
    // the failure has to be caught whatever the size of the write.
    void fullDiskKeepsTheOldFile_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("one byte") << 1;
        QTest::newRow("a page") << 4096;
        QTest::newRow("larger than any buffer") << 200000;
    }

    // Each row gets its own FullDisk inside a fresh temporary folder, and place() writes the old
    // export while there is still room.
    void fullDiskKeepsTheOldFile() {
        QFETCH(int, size);
        QTemporaryDir dir;
        const FullDisk disk(dir.filePath(QStringLiteral("tele")));
        QVERIFY(disk.place(QStringLiteral("NAV.xml"), "régi export"));
        const QString path = disk.path() + QStringLiteral("/NAV.xml");
        QString error;
        // Only the save runs while the disk is full; it must return false and also fill the error
        // text checked below.
        const bool saved =
            disk.whileFull([&] { return SafeFile::save(path, QByteArray(size, 'x'), &error); });
        QVERIFY(!saved);
        QVERIFY(!error.isEmpty());
        QCOMPARE(readAll(path), QByteArray("régi export"));
        // A single-entry listing shows that no partial temporary file was left next to the old
        // export.
        QCOMPARE(filesIn(disk.path()), QStringList{QStringLiteral("NAV.xml")});
    }

    // Uses SafeFile as a streaming device (open, write, commit) on a path that does not exist yet,
    // so only commit() can report that the data did not fit.
    void fullDiskNewFileLeavesNothing() {
        QTemporaryDir dir;
        const FullDisk disk(dir.filePath(QStringLiteral("tele")));
        const QString path = disk.path() + QStringLiteral("/uj.pdf");
        SafeFile file(path);
        const bool committed = disk.whileFull([&] {
            // The PDF writer streams into the device and never looks at a result.
            if (!file.open()) return false;
            // The write result is ignored on purpose; commit() alone has to notice the short write
            // and leave no file at the path.
            file.device().write(QByteArray(50000, 'p'));
            return file.commit();
        });
        QVERIFY(!committed);
        QVERIFY(!QFile::exists(path));
        QVERIFY(filesIn(disk.path()).isEmpty());
    }

    // A first login on a full disk once shrank the settings file to one line.
    void settingsSurviveAFullDisk() {
        QTemporaryDir dir;
        const FullDisk disk(dir.filePath(QStringLiteral("tele")));
        // CRLF line endings and several sections, so the byte-for-byte comparison below also
        // proves that line endings and the other sections were not rewritten.
        const QByteArray settings =
            "[Network]\r\nLogin Name=abc\r\nPassword=pbkdf2-sha256$100000$AAAA$BBBB\r\n"
            "DataBase Path=/adat\r\n\r\n[Create]\r\nCreateDataBase=0\r\n";
        QVERIFY(disk.place(QStringLiteral("CEGNET.INI"), settings));
        const QString path = disk.path() + QStringLiteral("/CEGNET.INI");
        // The IniFile is built before the disk fills, and the same object is used afterwards to
        // read a key that the failed write did not touch.
        const IniFile ini(path);
        const bool written = disk.whileFull([&] {
            return ini.write(QStringLiteral("Network"), QStringLiteral("Login Name"),
                             QStringLiteral("valaki"));
        });
        QVERIFY(!written);
        // The whole file must still be the original bytes, not a copy shortened to the changed
        // line.
        QCOMPARE(readAll(path), settings);
        QCOMPARE(ini.read(QStringLiteral("Network"), QStringLiteral("DataBase Path")),
                 QStringLiteral("/adat"));
    }

    // A settings file saved by Notepad, in any of its encodings, reads the same.
    void settingsInAnyEditorEncoding_data() {
        // The same text is encoded five ways; the UTF-16 encoders are built without the WriteBom
        // flag, so each byte-order mark is prepended by hand.
        QTest::addColumn<QByteArray>("bytes");
        const QString text = QStringLiteral(
            "[Network]\r\nLogin Name=Árvíztűrő\r\nDataBase Path=C:\\Ügyfél őrző\r\n");
        QStringEncoder utf16le(QStringEncoder::Utf16LE);
        QStringEncoder utf16be(QStringEncoder::Utf16BE);
        QTest::newRow("UTF-8") << text.toUtf8();
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE") + QByteArray(utf16le(text));
        QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF") + QByteArray(utf16be(text));
        // Á í ű ő Ü é in the Windows-1250 code page.
        QTest::newRow("Windows-1250") << QByteArray(
            "[Network]\r\nLogin Name=\xC1rv\xEDzt\xFBr\xF5\r\n"
            "DataBase Path=C:\\\xDCgyf\xE9l \xF5rz\xF5\r\n");
    }

    // SafeFile writes the raw bytes unchanged, so IniFile sees exactly the encoding that the row
    // built.
    void settingsInAnyEditorEncoding() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("CEGNET.INI"));
        QVERIFY(SafeFile::save(path, bytes));
        const IniFile ini(path);
        // The section and key are given in lower case while the file spells them capitalised, so
        // lookups must ignore case.
        QCOMPARE(ini.read(QStringLiteral("network"), QStringLiteral("login name")),
                 QStringLiteral("Árvíztűrő"));
        QCOMPARE(ini.read(QStringLiteral("Network"), QStringLiteral("DataBase Path")),
                 QStringLiteral("C:\\Ügyfél őrző"));
        // Written back as UTF-8, the other entries kept.
        QVERIFY(ini.write(QStringLiteral("Network"), QStringLiteral("Login Name"),
                          QStringLiteral("Éva")));
        // After writing one key, the other key in the same section must still read back with all
        // its accented letters intact.
        QCOMPARE(ini.read(QStringLiteral("Network"), QStringLiteral("DataBase Path")),
                 QStringLiteral("C:\\Ügyfél őrző"));
        QCOMPARE(ini.read(QStringLiteral("Network"), QStringLiteral("Login Name")),
                 QStringLiteral("Éva"));
    }

    void missingFolderFails() {
        QTemporaryDir dir;
        QString error;
        // The target sits in a subfolder that was never made, so the save must fail and explain
        // why in the error text.
        QVERIFY(!SafeFile::save(dir.filePath(QStringLiteral("nincs/a.txt")), "x", &error));
        QVERIFY(!error.isEmpty());
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication; no widgets are needed here.
QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
