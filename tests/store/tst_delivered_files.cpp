// The files the build delivers in the program folder: the data files with their
// tables and reference lists, the first-run settings, the tips, the picture and
// the ÁNYK launcher, together with the rules that made them (the TEÁOR break
// mark and the scrambled login).
#include "app/LoginScramble.h"
#include "common/FileHelpers.h"
#include "common/TestProgramFolder.h"
#include "core/IniFile.h"
#include "reference/TeaorBreak.h"
#include "reference/TeaorSplit.h"
#include "store/Database.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// The delivered data files all open with this password; the wrong-password checks use it with its
// last letter dropped.
const QString kPassword = QStringLiteral("harpoons");

// The defaults, exit code -1 and empty texts, are what runShell returns when the shell fails to
// start or to finish, so any exit-code check then fails.
struct ShellResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the standard sqlite3 shell, as an administrator would, on a data file.
ShellResult runShell(const QStringList& arguments, const QString& input = QString()) {
    // sqlite3 is found on PATH. It gets 10 s to start and 60 s to finish, and then its input is
    // written and closed so the shell reaches end of input and exits after the script.
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), arguments);
    if (!shell.waitForStarted(10000)) return {};
    shell.write(input.toUtf8());
    shell.closeWriteChannel();
    if (!shell.waitForFinished(60000)) return {};
    // Both outputs are trimmed, so a single-value result compares directly, for example "ok" or
    // "615".
    return {shell.exitCode(), QString::fromUtf8(shell.readAllStandardOutput()).trimmed(),
            QString::fromUtf8(shell.readAllStandardError()).trimmed()};
}

QString referenceList(const QString& name) {
    // QFINDTESTDATA gives an empty string when the list is not found, and every caller checks for
    // that.
    return QFINDTESTDATA(QStringLiteral("../../data/reference/") + name);
}

}  // namespace

class DeliveredFilesTest : public QObject {
    Q_OBJECT

  private:
    // Made once in initTestCase and shared by every test in this class.
    std::unique_ptr<TestProgramFolder> folder_;

    // The path is relative to the program folder, for example "KMT/Feteor.mdb".
    Database open(const QString& relative) { return Database(folder_->file(relative), kPassword); }

    // The names of a table's columns in their stored order, read by the shell.
    QStringList columnsOf(const QString& relative, const QString& table) {
        const ShellResult r =
            runShell({QStringLiteral("-readonly"), folder_->file(relative),
                      QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table)});
        return r.out.split(u'\n', Qt::SkipEmptyParts);
    }

  private slots:
    void initTestCase() {
        folder_ = std::make_unique<TestProgramFolder>();
        // Every test reads its files through this folder, so nothing runs when it is not valid.
        QVERIFY(folder_->isValid());
    }

    void teaorClassesAndLevels() {
        Database db = open(QStringLiteral("KMT/Feteor.mdb"));
        // The lists read the classes with the Jet pattern every window uses.
        QCOMPARE(db.openRecordset(
                       QStringLiteral("SELECT Magyarázat,KOD FROM TEAOR WHERE KOD LIKE '?\?\?\?';"))
                     .recordCount(),
                 615);
        QCOMPARE(db.openRecordset(QStringLiteral("TEAOR")).recordCount(), 996);
        QCOMPARE(
            db.openRecordset(QStringLiteral("SELECT KOD FROM OLDTEAOR WHERE KOD LIKE '?\?\?\?';"))
                .recordCount(),
            514);
        QCOMPARE(db.openRecordset(QStringLiteral("OLDTEAOR")).recordCount(), 848);

        Recordset cls =
            db.openRecordset(QStringLiteral("SELECT KOD, TEAOR, Magyarázat, IDE_TARTOZIK, "
                                            "JOGSZABALY FROM TEAOR WHERE KOD = '0111'"));
        QCOMPARE(cls.recordCount(), 1);
        QCOMPARE(cls.text(QStringLiteral("TEAOR")), QStringLiteral("0111"));
        // The stored name carries '_' just before the word that starts the second form line.
        QCOMPARE(
            cls.text(QStringLiteral("Magyarázat")),
            QStringLiteral("Gabonaféle (kivéve: rizs), hüvelyes növény, _olajos mag termesztése"));
        // IDE_TARTOZIK holds several lines, and an empty JOGSZABALY reads as no value.
        QVERIFY(cls.text(QStringLiteral("IDE_TARTOZIK")).contains(u'\n'));
        QVERIFY(!cls.field(QStringLiteral("JOGSZABALY")).has_value());

        // The conversion key finds the 08 classes of a 03 class through the TEAOR column.
        Recordset key =
            db.openRecordset(QStringLiteral("SELECT UJ FROM OLDNEW WHERE REGI= '0111' AND UJ IN "
                                            "(SELECT TEAOR FROM TEAOR) ORDER BY UJ"));
        QCOMPARE(key.recordCount(), 12);
        Recordset place =
            db.openRecordset(QStringLiteral("SELECT HELYSEGEK FROM IRSZAM WHERE IRSZ = '8600'"));
        QCOMPARE(place.text(QStringLiteral("HELYSEGEK")), QStringLiteral("Siófok"));
    }

    // TEÁOR 25 at every level, and KSH's key from 08 to 25 between the classes.
    void teaor25AndItsKey() {
        // TEÁOR 25 has 651 classes among its 1047 rows.
        Database db = open(QStringLiteral("KMT/Feteor.mdb"));
        QCOMPARE(
            db.openRecordset(
                  QStringLiteral("SELECT Magyarázat,KOD FROM TEAOR25 WHERE KOD LIKE '?\?\?\?';"))
                .recordCount(),
            651);
        QCOMPARE(db.openRecordset(QStringLiteral("TEAOR25")).recordCount(), 1047);
        // Every class's name is KSH's; 152 higher levels wait for theirs.
        QCOMPARE(db.openRecordset(QStringLiteral("SELECT KOD FROM TEAOR25 WHERE HIVATALOS = FALSE"))
                     .recordCount(),
                 152);
        QCOMPARE(db.openRecordset(QStringLiteral("SELECT KOD FROM TEAOR25 WHERE HIVATALOS = FALSE "
                                                 "AND KOD LIKE '?\?\?\?'"))
                     .recordCount(),
                 0);
        // The rows read in the structure's order, each parent before its children.
        Recordset first =
            db.openRecordset(QStringLiteral("SELECT KOD FROM TEAOR25 ORDER BY rowid"));
        first.moveFirst();
        QStringList codes;
        // i and the cursor advance together, so the first four rows by rowid are read in storage
        // order.
        for (int i = 0; i < 4; ++i, first.moveNext()) codes << first.text(QStringLiteral("KOD"));
        QCOMPARE(codes, QStringList({"A", "01", "011", "0111"}));

        // TEAOR0825 maps an 08 class (REGI) to its 25 classes (UJ), listed here in code order.
        Recordset key = db.openRecordset(
            QStringLiteral("SELECT UJ FROM TEAOR0825 WHERE REGI = '6311' ORDER BY UJ"));
        QStringList targets;
        for (key.moveFirst(); !key.eof(); key.moveNext()) targets << key.text(QStringLiteral("UJ"));
        QCOMPARE(targets, QStringList({"6020", "6039", "6310"}));
        // Both sides of every pair are classes; every 08 class converts, and
        // every 25 class but one is reached.
        const auto count = [&db](const QString& sql) {
            return db.openRecordset(sql).recordCount();
        };
        // These three counts must be 0: no pair names a REGI that is not an 08 class, no pair
        // names a UJ that is not a 25 class, and no 08 class is missing from the key.
        QCOMPARE(count(QStringLiteral("SELECT REGI FROM TEAOR0825 WHERE REGI NOT IN (SELECT KOD "
                                      "FROM TEAOR WHERE KOD LIKE '?\?\?\?')")),
                 0);
        QCOMPARE(count(QStringLiteral("SELECT UJ FROM TEAOR0825 WHERE UJ NOT IN (SELECT KOD FROM "
                                      "TEAOR25 WHERE KOD LIKE '?\?\?\?')")),
                 0);
        QCOMPARE(count(QStringLiteral("SELECT KOD FROM TEAOR WHERE KOD LIKE '?\?\?\?' AND KOD NOT "
                                      "IN (SELECT REGI FROM TEAOR0825)")),
                 0);
        Recordset unreached = db.openRecordset(
            QStringLiteral("SELECT KOD FROM TEAOR25 WHERE KOD LIKE '?\?\?\?' AND KOD NOT IN "
                           "(SELECT UJ FROM TEAOR0825)"));
        // Exactly one 25 class, 4689, is never the target of a pair.
        QCOMPARE(unreached.recordCount(), 1);
        QCOMPARE(unreached.text(QStringLiteral("KOD")), QStringLiteral("4689"));
    }

    // The names of TEÁOR 25's higher levels by their rules, worked out again
    // here in SQL by the shell from the same lists: KSH's name; a group of one
    // class named after it; TEÁOR 08's name where NACE kept code and title;
    // else our own. Prints every level whose name or mark differs, and every
    // own name that no level takes.
    void teaor25LevelNamesFollowTheirRules() {
        // Each entry names a CSV list and, before the colon, the short table name it is imported
        // under in an in-memory shell: s, e2, o, c, e and w.
        QString imports;
        for (const char* table : {"s:nace21_en.csv", "e2:nace2_en.csv", "o:teaor25_levels.csv",
                                  "c:teaor25.csv", "e:teaor08.csv", "w:teaor25_sajat.csv"}) {
            const QStringList parts = QString::fromLatin1(table).split(u':');
            const QString path = referenceList(parts[1]);
            // A list that cannot be found fails here with its entry as the message.
            QVERIFY2(!path.isEmpty(), table);
            imports += QStringLiteral(".import --csv '%1' %2\n").arg(path, parts[0]);
        }
        // Table x holds, for each code of fewer than four characters in s: n, the number of
        // classes in a three-character group; the names from o, e and w; and kept, true when the
        // English titles in e2 and s agree after trimming and lowering. Table want picks the name
        // by the first rule that applies, with mark -1 only for the first two rules. The final
        // query prints levels whose name or mark differs from the file, or whose expected name is
        // missing, then own names that no level takes, then "count" unless want has 396 rows.
        const QString query = QStringLiteral(
            "CREATE TABLE x AS SELECT l.KOD AS KOD, "
            "  (SELECT count(*) FROM c WHERE substr(c.KOD, 1, 3) = l.KOD) AS n, "
            "  o.MEGNEVEZES AS official, e.MEGNEVEZES AS earlier, w.MEGNEVEZES AS own, "
            "  lower(trim(e2.MEGNEVEZES_EN)) = lower(trim(l.MEGNEVEZES_EN)) AS kept "
            "FROM s l LEFT JOIN o ON o.KOD = l.KOD LEFT JOIN e ON e.KOD = l.KOD "
            "LEFT JOIN e2 ON e2.KOD = l.KOD LEFT JOIN w ON w.KOD = l.KOD WHERE length(l.KOD) < 4;\n"
            "CREATE TABLE want AS SELECT KOD, CASE "
            "  WHEN official IS NOT NULL THEN official "
            "  WHEN length(KOD) = 3 AND n = 1 THEN (SELECT MEGNEVEZES FROM c WHERE substr(c.KOD, "
            "1, 3) = x.KOD) "
            "  WHEN kept AND earlier IS NOT NULL THEN earlier ELSE own END AS name, "
            "  CASE WHEN official IS NOT NULL OR (length(KOD) = 3 AND n = 1) THEN -1 ELSE 0 END "
            "AS mark FROM x;\n"
            "SELECT want.KOD FROM want LEFT JOIN f.TEAOR25 t ON t.KOD = want.KOD COLLATE BINARY "
            "WHERE want.name IS NULL OR t.KOD IS NULL OR t.Magyarázat IS NOT want.name COLLATE "
            "BINARY OR t.HIVATALOS IS NOT want.mark "
            "UNION ALL SELECT 'unused ' || KOD FROM w WHERE MEGNEVEZES IS NOT (SELECT name FROM "
            "want "
            "WHERE want.KOD = w.KOD) "
            "UNION ALL SELECT 'count' WHERE (SELECT count(*) FROM want) <> 396;");
        // With .bail on, the first failing statement stops the shell with a non-zero exit and its
        // message on standard error; the data file is attached read-only and queried as f.
        const QString script =
            QStringLiteral(".bail on\n%1ATTACH 'file:%2?mode=ro' AS f;\n%3\n")
                .arg(imports, folder_->file(QStringLiteral("KMT/Feteor.mdb")), query);
        const ShellResult r = runShell({QStringLiteral(":memory:")}, script);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // Empty output means every level follows its rule and every own name is used.
        QCOMPARE(r.out, QString());
    }

    void classNamesFitTwoFormLines_data() {
        QTest::addColumn<QString>("table");
        QTest::newRow("TEÁOR 08") << "TEAOR";
        QTest::newRow("TEÁOR 03") << "OLDTEAOR";
        QTest::newRow("TEÁOR 25") << "TEAOR25";
    }

    // The mark rule is kept only if three things hold for every class. The name has exactly one
    // '_' when its text without the mark is longer than one line, and none otherwise. Both lines
    // of the split fit. Joining the lines gives back the name without its mark.
    void classNamesFitTwoFormLines() {
        QFETCH(QString, table);
        Database db = open(QStringLiteral("KMT/Feteor.mdb"));
        Recordset rs = db.openRecordset(
            QStringLiteral("SELECT KOD, Magyarázat FROM %1 WHERE KOD LIKE '?\?\?\?'").arg(table));
        int marked = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QString code = rs.text(QStringLiteral("KOD"));
            const QString name = rs.text(QStringLiteral("Magyarázat"));
            QString plain = name;
            plain.remove(u'_');
            QVERIFY2(name.count(u'_') == (plain.size() > TeaorBreak::kLineWidth ? 1 : 0),
                     qPrintable(code));
            marked += name.contains(u'_') ? 1 : 0;

            const std::optional<TeaorText> lines = SplitTeaorText(code, name);
            QVERIFY(lines.has_value());
            QVERIFY2(lines->line1.size() <= TeaorBreak::kLineWidth,
                     qPrintable(code + u' ' + lines->line1));
            QVERIFY2(lines->line2.size() <= TeaorBreak::kLineWidth,
                     qPrintable(code + u' ' + lines->line2));
            // A hyphen the split added for a broken word is not part of the name.
            const bool brokenWord = lines->line1.endsWith(u'-') && !plain.startsWith(lines->line1);
            const QString joined =
                (brokenWord ? lines->line1.chopped(1) : lines->line1) + lines->line2;
            QVERIFY2(joined == plain, qPrintable(code + u' ' + joined));
        }
        // At least one class in each table is long enough to need the mark, so the mark check
        // above is not empty for any table.
        QVERIFY(marked > 0);
    }

    // The loaded lists against the CSV files, read by the shell's own CSV import.
    void contentEqualsReferenceLists_data() {
        // Each row gives a CSV list, the codes expected to differ from it (joined by blanks, in
        // ORDER BY 1 order where the query sorts), and a query that sees the list as table c and
        // the data file as f. Names are compared with their '_' marks removed, with COLLATE BINARY
        // so that a difference in case counts, and with IS NOT so that NULLs compare as values.
        // Empty cells in the list become NULL through nullif. The "only in file" rows catch codes
        // that exist only in the data file.
        QTest::addColumn<QString>("csv");
        QTest::addColumn<QString>("differing");
        QTest::addColumn<QString>("query");
        QTest::newRow("TEAOR")
            << "teaor08.csv"
            << "8412"
            << "SELECT c.KOD FROM c LEFT JOIN f.TEAOR t ON t.KOD = c.KOD COLLATE BINARY "
               "WHERE t.KOD IS NULL OR t.TEAOR IS NOT c.KOD "
               "OR replace(t.Magyarázat, '_', '') IS NOT c.MEGNEVEZES COLLATE BINARY "
               "OR t.IDE_TARTOZIK IS NOT nullif(c.IDE_TARTOZIK, '') COLLATE BINARY "
               "OR t.NEM_TARTOZIK IS NOT nullif(c.NEM_TARTOZIK, '') COLLATE BINARY "
               "UNION ALL SELECT 'only in file' FROM f.TEAOR WHERE KOD NOT IN (SELECT KOD FROM c) "
               "ORDER BY 1;";
        // The 03 list has no inclusion texts, so the file's IDE_TARTOZIK and NEM_TARTOZIK must be
        // empty for every row.
        QTest::newRow("OLDTEAOR")
            << "teaor03_nace11_en.csv"
            << "1715 2020 3220 3230 3320 5111 7512"
            << "SELECT c.KOD FROM c LEFT JOIN f.OLDTEAOR t ON t.KOD = c.KOD COLLATE BINARY "
               "WHERE t.KOD IS NULL "
               "OR replace(t.Magyarázat, '_', '') IS NOT c.MEGNEVEZES COLLATE BINARY "
               "OR t.IDE_TARTOZIK IS NOT NULL OR t.NEM_TARTOZIK IS NOT NULL "
               "UNION ALL SELECT 'only in file' FROM f.OLDTEAOR WHERE KOD NOT IN (SELECT KOD FROM "
               "c) "
               "ORDER BY 1;";
        // EXCEPT in both directions finds pairs present on one side only, but EXCEPT also drops
        // duplicates, so the row count is compared as well to catch a pair stored twice.
        QTest::newRow("OLDNEW")
            << "teaor03_08.csv"
            << ""
            << "SELECT * FROM (SELECT REGI, UJ FROM c EXCEPT SELECT REGI, UJ FROM f.OLDNEW) "
               "UNION ALL SELECT * FROM (SELECT REGI, UJ FROM f.OLDNEW EXCEPT SELECT REGI, UJ FROM "
               "c) "
               "UNION ALL SELECT 'count', '' WHERE (SELECT count(*) FROM f.OLDNEW) <> (SELECT "
               "count(*) "
               "FROM c);";
        // Every class from the list must carry HIVATALOS -1. The "only in file" check looks at
        // four-character codes only, since the higher levels are not in this list.
        QTest::newRow("TEAOR25")
            << "teaor25.csv"
            << "9540"
            << "SELECT c.KOD FROM c LEFT JOIN f.TEAOR25 t ON t.KOD = c.KOD COLLATE BINARY "
               "WHERE t.KOD IS NULL OR t.HIVATALOS IS NOT -1 "
               "OR replace(t.Magyarázat, '_', '') IS NOT c.MEGNEVEZES COLLATE BINARY "
               "UNION ALL SELECT 'only in file' FROM f.TEAOR25 WHERE length(KOD) = 4 AND KOD NOT "
               "IN "
               "(SELECT KOD FROM c) ORDER BY 1;";
        QTest::newRow("TEAOR0825")
            << "teaor08_25.csv"
            << ""
            << "SELECT * FROM (SELECT REGI, UJ FROM c EXCEPT SELECT REGI, UJ FROM f.TEAOR0825) "
               "UNION ALL SELECT * FROM (SELECT REGI, UJ FROM f.TEAOR0825 EXCEPT SELECT REGI, UJ "
               "FROM c) UNION ALL SELECT 'count', '' WHERE (SELECT count(*) FROM f.TEAOR0825) <> "
               "(SELECT count(*) FROM c);";
        // The list's column is HELYSEG and the table's is HELYSEGEK; the pairs are compared the
        // same way as the key tables.
        QTest::newRow("IRSZAM")
            << "irszam.csv"
            << ""
            << "SELECT * FROM (SELECT IRSZ, HELYSEG FROM c EXCEPT SELECT IRSZ, "
               "HELYSEGEK FROM f.IRSZAM) "
               "UNION ALL SELECT * FROM (SELECT IRSZ, HELYSEGEK FROM f.IRSZAM "
               "EXCEPT SELECT IRSZ, HELYSEG FROM c) "
               "UNION ALL SELECT 'count', '' WHERE (SELECT count(*) FROM f.IRSZAM) "
               "<> (SELECT count(*) FROM c);";
    }

    void contentEqualsReferenceLists() {
        QFETCH(QString, csv);
        QFETCH(QString, differing);
        QFETCH(QString, query);
        const QString csvPath = referenceList(csv);
        QVERIFY(!csvPath.isEmpty());
        // The script mirrors the one above: it stops on the first error, imports the list as c,
        // and attaches the data file read-only as f before running the row's query.
        const QString script =
            QStringLiteral(".bail on\n.import --csv '%1' c\nATTACH 'file:%2?mode=ro' AS f;\n%3\n")
                .arg(csvPath, folder_->file(QStringLiteral("KMT/Feteor.mdb")), query);
        const ShellResult r = runShell({QStringLiteral(":memory:")}, script);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // Each output line is one differing code, so joining the lines with single blanks gives
        // the form of the differing column, and a clean table gives the empty string.
        QCOMPARE(r.out.split(u'\n', Qt::SkipEmptyParts).join(u' '), differing);
    }

    void countriesInCegbej() {
        Database db = open(QStringLiteral("KMT/Cegbej.mdb"));
        // The country list has 249 rows, while PRINTFORM is delivered empty.
        QCOMPARE(db.openRecordset(QStringLiteral("ALLAMOK")).recordCount(), 249);
        Recordset hu =
            db.openRecordset(QStringLiteral("SELECT ORSZAG FROM ALLAMOK WHERE BETUJEL = 'hu'"));
        QCOMPARE(hu.text(QStringLiteral("ORSZAG")), QStringLiteral("Magyarország"));
        QCOMPARE(db.openRecordset(QStringLiteral("PRINTFORM")).recordCount(), 0);
    }

    // The expected value is the name with '_' placed where the second line starts. The worked rows
    // imply a line width of 50. A word too long to break at a blank is cut after 49 characters,
    // leaving room for a hyphen. A name whose two lines would not fit gets no mark.
    void breakMark_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");  // "-" when the name cannot fit two lines
        const QString fifty = QStringLiteral("Hűtőgép, háztartási villamos készülék gyártásaaaaa");
        // This check guards the string itself, since the "exactly one line" row depends on its
        // being exactly 50 characters.
        QCOMPARE(fifty.size(), 50);
        QTest::newRow("short") << "Sertéstenyésztés"
                               << "Sertéstenyésztés";
        QTest::newRow("exactly one line") << fifty << fifty;
        QTest::newRow("last blank that fits")
            << "Gabonaféle (kivéve: rizs), hüvelyes növény, olajos mag termesztése"
            << "Gabonaféle (kivéve: rizs), hüvelyes növény, _olajos mag termesztése";
        // 49 letters and a blank make a first line of 50, so the mark goes right after the blank.
        QTest::newRow("blank as fiftieth character")
            << QString(49, u'a') + u' ' + QString(20, u'b')
            << QString(49, u'a') + QStringLiteral(" _") + QString(20, u'b');
        // The first blank is the 51st character and cannot end line one, so the word is cut after
        // 49 letters.
        QTest::newRow("blank just past the line")
            << QString(50, u'a') + u' ' + QString(20, u'b')
            << QString(49, u'a') + u'_' + u'a' + u' ' + QString(20, u'b');
        QTest::newRow("one long word")
            << QString(80, u'x') << QString(49, u'x') + u'_' + QString(31, u'x');
        // Breaking at the blank would leave 70 characters for line two, so the word is cut
        // instead: 6 characters of "Egyéb " plus 43 x make 49.
        QTest::newRow("last blank leaves line 2 too long")
            << QStringLiteral("Egyéb ") + QString(70, u'x')
            << QStringLiteral("Egyéb ") + QString(43, u'x') + u'_' + QString(27, u'x');
        // "Bányászati " (11 characters), 34 c and a blank make 46 for line one, and the 50 e fill
        // line two exactly.
        QTest::newRow("second line exactly full")
            << QStringLiteral("Bányászati ") + QString(34, u'c') + u' ' + QString(50, u'e')
            << QStringLiteral("Bányászati ") + QString(34, u'c') + QStringLiteral(" _") +
                   QString(50, u'e');
        // 49 characters plus a hyphen, then 50 characters, is the most two lines hold; 100
        // characters give 51 on line two, so no mark.
        QTest::newRow("ninety-nine characters")
            << QString(99, u'y') << QString(49, u'y') + u'_' + QString(50, u'y');
        QTest::newRow("too long for two lines") << QString(100, u'z') << "-";
        QTest::newRow("long name from the 08 list")
            << "Egészségügy, oktatás, kultúra, egyéb szociális szolgáltatás (kivéve: "
               "társadalombiztosítás) igazgatása"
            << "-";
    }

    void breakMark() {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // An empty optional means the name cannot be laid out on two lines.
        const std::optional<QString> marked = TeaorBreak::withBreakMark(name);
        if (expected == QLatin1String("-")) {
            QVERIFY(!marked.has_value());
            return;
        }
        QVERIFY(marked.has_value());
        QCOMPARE(*marked, expected);
        // Splitting the marked name, here with code 0000, must give two lines that each fit.
        const std::optional<TeaorText> lines = SplitTeaorText(QStringLiteral("0000"), *marked);
        QVERIFY(lines->line1.size() <= TeaorBreak::kLineWidth);
        QVERIFY(lines->line2.size() <= TeaorBreak::kLineWidth);
    }

    void keyTableRows() {
        // The key table's columns must appear in this order.
        QCOMPARE(
            columnsOf(QStringLiteral("NETWORK/KMTCEGDB/LAPOK.MDB"), QStringLiteral("KMTKODOK")),
            QStringList({"TABLENAME", "NEWKOD", "OLDKOD", "TRANSLOCK", "BELEPKOD"}));
        // The declared types as the schema stores them keep their Jet spelling, such as "TEXT
        // (50)" and "LONG".
        const ShellResult types = runShell(
            {QStringLiteral("-readonly"),
             folder_->file(QStringLiteral("NETWORK/KMTCEGDB/LAPOK.MDB")),
             QStringLiteral("SELECT group_concat(type, ',') FROM pragma_table_info('KMTKODOK')")});
        QCOMPARE(types.out, QStringLiteral("TEXT (50),LONG,LONG,BIT,SHORT"));

        Database db = open(QStringLiteral("NETWORK/KMTCEGDB/LAPOK.MDB"));
        Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM KMTKODOK;"));
        QStringList names;
        // Every key row is delivered zeroed and unlocked; the names are compared in the order the
        // recordset returns them.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            names << rs.text(QStringLiteral("TABLENAME"));
            QCOMPARE(rs.number(QStringLiteral("NEWKOD")), qint64(0));
            QCOMPARE(rs.number(QStringLiteral("OLDKOD")), qint64(0));
            QCOMPARE(rs.flag(QStringLiteral("TRANSLOCK")), false);
            QCOMPARE(rs.number(QStringLiteral("BELEPKOD")), qint64(0));
        }
        QCOMPARE(names,
                 QStringList({"BELEP", "CEGEK", "DOKUMENTUM", "TJOGKEPV", "LAPOK", "VA8_9DATA"}));
        // The key rows are found whatever the letter case of the name asked for.
        QCOMPARE(db.openRecordset(
                       QStringLiteral("SELECT * FROM KMTKODOK WHERE TABLENAME = 'va8_9data';"))
                     .recordCount(),
                 1);
    }

    void everyNamedTableExists_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("tables");
        QTest::newRow("Feteor") << "KMT/Feteor.mdb"
                                << QStringList{"TEAOR",         "OLDTEAOR",     "OLDNEW",
                                               "IRSZAM",        "TEAORKOZSZO",  "TEAORSZAVAK",
                                               "TEAORSZOTAR",   "TEAOR25",      "TEAOR0825",
                                               "TEAOR25SZAVAK", "TEAOR25SZOTAR"};
        QTest::newRow("Varos") << "KMT/Varos.mdb" << QStringList{"Budapest", "Debrecen", "Gyor",
                                                                 "Miskolc",  "Pecs",     "Szeged"};
        QTest::newRow("Cegbej") << "KMT/Cegbej.mdb" << QStringList{"PRINTFORM", "ALLAMOK"};
        QTest::newRow("KMT") << "KMT/KMT.mdb" << QStringList{"BELEP"};
        QTest::newRow("Cegbej_P") << "KMT/Cegbej_P.mdb" << QStringList{};
        QTest::newRow("LAPOK") << "NETWORK/KMTCEGDB/LAPOK.MDB"
                               << QStringList{"CEGEK",     "DOKUMENTUM", "LAPOK",
                                              "VA8_9Data", "TJOGKEPV",   "KMTKODOK",
                                              "VA8_9",     "PRMELLMEGJ", "BEALLITASOK"};
        QTest::newRow("BLOKKOD") << "NETWORK/KMTCEGDB/BLOKKOD.MDB" << QStringList{};
    }

    // Both lists are sorted without regard to case so that order does not matter, but QCOMPARE
    // still compares the names exactly, so each name must also match in case; an empty list means
    // the file must hold no tables.
    void everyNamedTableExists() {
        QFETCH(QString, file);
        QFETCH(QStringList, tables);
        Database db = open(file);
        QStringList found = db.tableNames();
        QStringList expected = tables;
        found.sort(Qt::CaseInsensitive);
        expected.sort(Qt::CaseInsensitive);
        QCOMPARE(found, expected);
        // A wrong password keeps the file shut.
        QVERIFY_THROWS_EXCEPTION(DbError, Database(folder_->file(file), QStringLiteral("harpoon")));
    }

    // The register tables' columns must be in this order.
    void registerTablesInInsertOrder() {
        const QString lapok = QStringLiteral("NETWORK/KMTCEGDB/LAPOK.MDB");
        QCOMPARE(columnsOf(lapok, QStringLiteral("CEGEK")),
                 QStringList({"CEGKOD", "CEGNEV", "CEGJEGYZEKSZAM", "ADOSZAM", "BIROSAGNEV",
                              "TOROLT", "CNEV1", "CNEV2", "CNEV3"}));
        QCOMPARE(
            columnsOf(lapok, QStringLiteral("DOKUMENTUM")),
            QStringList({"CEGKOD", "DOKKOD", "DOKNEV", "DOKDATUM", "ALAIRO", "HELYSEG", "TOROLT"}));
        // Thirteen columns in each of the five slots of a print page.
        const QStringList page = columnsOf(lapok, QStringLiteral("VA8_9"));
        // Six leading columns plus thirteen for each of the five slots make 71.
        QCOMPARE(page.size(), 6 + 5 * 13);
        QVERIFY(page.contains(QStringLiteral("BK9_05S404")));

        // Columns a new row leaves out take their defaults: a sheet row is live.
        Database db = open(lapok);
        // The transaction is never committed, so the row inserted below is rolled back when t is
        // destroyed at the end of the test, leaving the file unchanged.
        Transaction t(db);
        db.execute(QStringLiteral(
            "INSERT INTO LAPOK (DOKKOD, TIPUSKOD, PRINTSORSZAM) VALUES (1, 'VA8_9', 1)"));
        // The row is found with TOROLT = FALSE and reads LAPTETKOD 0, although the INSERT gave
        // neither column.
        Recordset sheet = db.openRecordset(QStringLiteral(
            "SELECT * FROM LAPOK WHERE DOKKOD = 1 AND TIPUSKOD = 'VA8_9' AND TOROLT = FALSE;"));
        QCOMPARE(sheet.recordCount(), 1);
        QCOMPARE(sheet.number(QStringLiteral("LAPTETKOD")), qint64(0));
    }

    void entryCodeTable() {
        Database db = open(QStringLiteral("KMT/KMT.mdb"));
        Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM BELEP;"));
        // The entry table holds exactly one row, with BELEPKOD 0.
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.number(QStringLiteral("BELEPKOD")), qint64(0));
    }

    // Administrators inspect the built files with the standard shell, without the program.
    void sqliteShellReadsTheBuiltFiles_data() {
        // Each row is named by its path relative to the program folder.
        QTest::addColumn<QString>("file");
        for (const char* file :
             {"KMT/Feteor.mdb", "KMT/Varos.mdb", "KMT/Cegbej.mdb", "KMT/KMT.mdb",
              "KMT/Cegbej_P.mdb", "NETWORK/KMTCEGDB/LAPOK.MDB", "NETWORK/KMTCEGDB/BLOKKOD.MDB"})
            QTest::newRow(file) << file;
    }

    void sqliteShellReadsTheBuiltFiles() {
        QFETCH(QString, file);
        // This test reads the built program folder directly rather than going through folder_.
        const QString path = TestProgramFolder::builtProgramFolder() + u'/' + file;
        const ShellResult r = runShell(
            {QStringLiteral("-readonly"), path, QStringLiteral("PRAGMA integrity_check;")});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(r.out, QStringLiteral("ok"));
        // No file with ".part" appended may remain beside a delivered data file.
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".part")));
    }

    void sqliteShellCountsClasses() {
        // The shell's own count by code length must agree with the 615 classes that the LIKE
        // pattern finds in teaorClassesAndLevels.
        const ShellResult r =
            runShell({QStringLiteral("-readonly"),
                      TestProgramFolder::builtProgramFolder() + QStringLiteral("/KMT/Feteor.mdb"),
                      QStringLiteral("select count(*) from TEAOR where length(KOD)=4")});
        QCOMPARE(r.out, QStringLiteral("615"));
    }

    void settingsInFirstRunState() {
        // The first-run login is admin for both name and password, stored in scrambled form.
        const IniFile ini(folder_->file(QStringLiteral("NETWORK/CEGNET.INI")));
        const QString missing = QStringLiteral("hiányzik");
        QCOMPARE(UnscrambleText(ini.read(QStringLiteral("Hálózat"), QStringLiteral("Login Name"))),
                 QStringLiteral("admin"));
        QCOMPARE(UnscrambleText(ini.read(QStringLiteral("Hálózat"), QStringLiteral("Password"))),
                 QStringLiteral("admin"));
        // Stored scrambled, never as the plain word.
        QVERIFY(ini.read(QStringLiteral("Hálózat"), QStringLiteral("Password")) !=
                QLatin1String("admin"));
        // An empty result where the default is "hiányzik" shows the key is present with an empty
        // value, since read() gives back the default only for an absent key, as tips() relies on.
        QCOMPARE(ini.read(QStringLiteral("Hálózat"), QStringLiteral("DataBase Path"), missing),
                 QString());
        QCOMPARE(ini.read(QStringLiteral("CreateDatabase"), QStringLiteral("CreateDataBase")),
                 QStringLiteral("1"));
        QCOMPARE(ini.read(QStringLiteral("CreateDatabase"), QStringLiteral("CreateMode")),
                 QStringLiteral("1"));
        QCOMPARE(ini.read(QStringLiteral("SaveDatabase"), QStringLiteral("SaveDataBase"), missing),
                 QString());
        QCOMPARE(
            ini.read(QStringLiteral("ExportDatabase"), QStringLiteral("ExportDatabase"), missing),
            QString());
    }

    // Mode "0" is used for a name and "1" for a password, and an empty mode behaves as "0", as
    // scrambleModes checks.
    void scrambleRoundTrip_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("mode");
        QTest::newRow("empty") << ""
                               << "0";
        QTest::newRow("one character") << "a"
                                       << "0";
        QTest::newRow("six characters, name") << "Kovács"
                                              << "0";
        QTest::newRow("six characters, password") << "x9Y!z0"
                                                  << "1";
        QTest::newRow("accented letters") << "őŰáéÍú"
                                          << "1";
        QTest::newRow("empty mode") << "admin"
                                    << "";
        QTest::newRow("blank inside and at the end") << "a b "
                                                     << "1";
        QTest::newRow("leading blank") << " anna"
                                       << "0";
        QTest::newRow("beyond the basic plane")
            << QString::fromUtf8("\xF0\x9F\x94\x91kulcs") << "1";
    }

    void scrambleRoundTrip() {
        QFETCH(QString, text);
        QFETCH(QString, mode);
        const QString scrambled = ScrambleText(text, mode);
        // toUcs4 counts code points, so the character outside the basic plane counts once, and
        // each character of the text becomes ten in the scrambled form.
        QCOMPARE(scrambled.toUcs4().size(), text.toUcs4().size() * 10);
        if (!text.isEmpty()) QVERIFY(scrambled != text);
        // Written to and read from the settings file like the login does.
        QTemporaryDir dir;
        const IniFile ini(dir.filePath(QStringLiteral("CEGNET.INI")));
        QVERIFY(ini.write(QStringLiteral("Hálózat"), QStringLiteral("Password"), scrambled));
        // The round trip through the settings file must keep the text exactly, leading and
        // trailing blanks included.
        QCOMPARE(UnscrambleText(ini.read(QStringLiteral("Hálózat"), QStringLiteral("Password"),
                                         QStringLiteral(" "), 80)),
                 text);
    }

    void scrambleModes() {
        QCOMPARE(ScrambleText(QStringLiteral("admin"), QString()),
                 ScrambleText(QStringLiteral("admin"), QStringLiteral("0")));
        QVERIFY(ScrambleText(QStringLiteral("admin"), QStringLiteral("0")) !=
                ScrambleText(QStringLiteral("admin"), QStringLiteral("1")));
        // The fillers change with the position, so equal letters do not repeat their groups.
        const QString same = ScrambleText(QStringLiteral("aaaa"), QStringLiteral("0"));
        QCOMPARE(
            QSet<QString>({same.mid(0, 10), same.mid(10, 10), same.mid(20, 10), same.mid(30, 10)})
                .size(),
            4);
    }

    // The blanks around a stored value are trimmed first, and each complete ten-character group
    // gives back its first character. As the rows show, a group cut short after the first is
    // dropped, so 25 characters give "ab"; a value shorter than one group still gives its first
    // character, so "abc" gives "a".
    void unscrambleShortAndBrokenValues_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("text");
        QTest::newRow("blank") << "   "
                               << "";
        QTest::newRow("three characters") << "abc"
                                          << "a";
        QTest::newRow("ten characters") << "abcdefghij"
                                        << "a";
        QTest::newRow("incomplete second group") << "abcdefghijklmno"
                                                 << "a";
        QTest::newRow("two groups and a half") << "a123456789b123456789c1234"
                                               << "ab";
        QTest::newRow("surrounded by blanks") << "  a123456789b123456789  "
                                              << "ab";
    }

    void unscrambleShortAndBrokenValues() {
        QFETCH(QString, stored);
        QFETCH(QString, text);
        QCOMPARE(UnscrambleText(stored), text);
    }

    void tips() {
        const IniFile ini(folder_->file(QStringLiteral("Tipp.INI")));
        const QString unknown = QStringLiteral("unknown");
        // The tip section starts at "T" and the current tip is number 1.
        QCOMPARE(ini.read(QStringLiteral("TIP"), QStringLiteral("START"), unknown, 1000),
                 QStringLiteral("T"));
        QCOMPARE(ini.read(QStringLiteral("TIP"), QStringLiteral("CURRENT"), unknown, 1000),
                 QStringLiteral("1"));
        int count = 0;
        QSet<QString> texts;
        // Tips are numbered from 1 without gaps, and the first missing number returns the default
        // and ends the loop.
        while (true) {
            const QString key = QString::number(count + 1);
            const QString tip = ini.read(QStringLiteral("TIP"), key, unknown, 0);
            if (tip == unknown) break;
            QVERIFY2(tip.size() > 40 && tip.size() < 999, qPrintable(key));
            texts.insert(tip);
            ++count;
        }
        QVERIFY(count >= 12);
        // The set holds one entry per distinct text, so equal sizes mean no tip is repeated.
        QCOMPARE(texts.size(), count);
    }

    void foldersAndPicture() {
        for (const char* empty : {"Report", "Html", "help", "Local"}) {
            const QDir dir(folder_->file(QString::fromLatin1(empty)));
            QVERIFY2(dir.exists(), empty);
        }
        // Local must exist and be delivered empty.
        QVERIFY(QDir(folder_->file(QStringLiteral("Local"))).isEmpty());
        const QImage picture(folder_->file(QStringLiteral("IMG/hatter.jpg")));
        // An image that fails to load has no valid size and fails this comparison.
        QCOMPARE(picture.size(), QSize(800, 600));
        QVERIFY(QFileInfo(folder_->file(QStringLiteral("Export/abevjava_start.bat"))).size() > 0);
        QVERIFY(
            QFileInfo(folder_->file(QStringLiteral("Export/abevjava_start.sh"))).isExecutable());
    }

    // ÁNYK splits the path it is to open at blanks, so it must receive one without.
    void launcherStartsAnyk_data() {
        // copied tells whether the launcher should open a copy at a path without blanks instead of
        // the file given.
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("copied");
        QTest::newRow("no blank") << "Export2013" << false;
        QTest::newRow("one blank") << "Export 2013" << true;
        QTest::newRow("two blanks") << "kiss peter/Export  2013" << true;
    }

    void launcherStartsAnyk() {
        QFETCH(QString, folder);
        QFETCH(bool, copied);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("bin")));
        const QString record = dir.filePath(QStringLiteral("arguments"));
        // A shell script named abevjava is placed in a bin folder that leads PATH, so the launcher
        // finds it there.
        const QString stub = dir.filePath(QStringLiteral("bin/abevjava"));
        QFile file(stub);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The stand-in ÁNYK opens what it would open: the path up to the first blank.
        file.write(QStringLiteral("#!/bin/sh\nut=${1#cmd:open.xml }\nut=${ut%% *}\n"
                                  "printf '%s|%s|' \"$#\" \"$1\" > '%1.tmp'\n"
                                  "cat \"$ut\" >> '%1.tmp'\nmv '%1.tmp' '%1'\n")
                       .arg(record)
                       .toUtf8());
        file.close();
        QVERIFY(QFile::setPermissions(
            stub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        const QString exportFolder = dir.filePath(folder);
        QVERIFY(QDir().mkpath(exportFolder));
        const QString xml = exportFolder + QStringLiteral("/NAV_cg13.01.15.xml");
        QVERIFY(TestFiles::writeFile(xml, "<nyomtatvanyok/>"));

        QProcess launcher;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PATH"),
                   dir.filePath(QStringLiteral("bin")) + QStringLiteral(":/usr/bin:/bin"));
        // TMPDIR points into the test's temporary directory.
        env.insert(QStringLiteral("TMPDIR"), dir.filePath(QStringLiteral("tmp")));
        launcher.setProcessEnvironment(env);
        const QString argument = QStringLiteral("cmd:open.xml ") + xml;
        launcher.start(folder_->file(QStringLiteral("Export/abevjava_start.sh")), {argument});
        QVERIFY(launcher.waitForFinished(20000));
        QCOMPARE(launcher.exitCode(), 0);
        const QString handedOver = QString::fromUtf8(launcher.readAllStandardOutput()).trimmed();
        // The launcher prints a path only when it made a copy, and that printed path is what the
        // program should open.
        QCOMPARE(handedOver.isEmpty(), !copied);
        // ÁNYK runs on in the background after the launcher has returned.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 20000);
        QFile recorded(record);
        QVERIFY(recorded.open(QIODevice::ReadOnly));
        const QString opened = copied ? handedOver : xml;
        QVERIFY(!opened.contains(u' '));
        // The record must show exactly one argument, the "cmd:open.xml" form with the blank-free
        // path, and the original content, so the path opened was readable.
        QCOMPARE(QString::fromUtf8(recorded.readAll()),
                 QStringLiteral("1|cmd:open.xml ") + opened + QStringLiteral("|<nyomtatvanyok/>"));
        // The original file is left in place.
        QVERIFY(QFile::exists(xml));
    }

    void launcherReportsMissingAnyk() {
        QTemporaryDir home;
        QProcess launcher;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // No folder on PATH holds the program, HOME is an empty folder, and both display variables
        // are removed.
        env.insert(QStringLiteral("PATH"), QStringLiteral("/nonexistent:/bin"));
        env.insert(QStringLiteral("HOME"), home.path());
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        launcher.setProcessEnvironment(env);
        launcher.start(folder_->file(QStringLiteral("Export/abevjava_start.sh")),
                       {QStringLiteral("cmd:open.xml /tmp/x.xml")});
        QVERIFY(launcher.waitForFinished(20000));
        // A missing program gives exit code 1 and the Hungarian message on standard error.
        QCOMPARE(launcher.exitCode(), 1);
        QVERIFY(QString::fromUtf8(launcher.readAllStandardError())
                    .contains(QStringLiteral("Az ÁNYK program nem található ezen a gépen.")));

        // Called without any argument, the launcher exits with code 2.
        launcher.start(folder_->file(QStringLiteral("Export/abevjava_start.sh")), {});
        QVERIFY(launcher.waitForFinished(20000));
        QCOMPARE(launcher.exitCode(), 2);
    }
};

QTEST_GUILESS_MAIN(DeliveredFilesTest)
#include "tst_delivered_files.moc"
