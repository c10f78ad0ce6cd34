/*
 * Runs the store layer against a fresh password-protected data file for each test. Each file holds
 * a CEGEK table with three rows whose codes 1 to 3 the data-driven cases name in their expected
 * results. The tests check several areas: the Jet-style SQL dialect (TRUE as -1, columns compared
 * without regard to case, LIKE wildcards, Val, CInt, Mid); writing back through recordsets and
 * bulk inserts; transactions, including ones spanning an attached file; and the lock file's
 * lifetime across connections, exclusive opens, kept connections and a second process. main lets
 * this same executable serve as that second process when HoldingCopy asks for it, before any test
 * runs.
 */
#include "store/DataFileCopy.h"
#include "store/DataFileLock.h"
#include "store/Database.h"
#include "store/JetDialect.h"
#include "store/KeptDataFiles.h"
#include "store/Query.h"
#include "store/RowInserter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include "common/HoldingCopy.h"

namespace {
// Every file these tests create is made and opened with this password; the refusal tests pass a
// password one letter short, so only the password differs from a valid open.
const QString kPassword = QStringLiteral("harpoons");
}

class DatabaseTest : public QObject {
    Q_OBJECT

  private:
    // One directory for the whole test object, so the files of every test stay side by side in it
    // until the object is destroyed and the directory goes with it.
    QTemporaryDir dir_;
    // Set anew by init() before every test function, so each test works on a file of its own.
    QString path_;

    // Returned by value, so each caller owns its connection; lockFileLivesWhileOpen relies on the
    // connection closing when that value leaves its scope.
    Database open() { return Database(path_, kPassword); }

    // Counts with a plain Query rather than a Recordset.
    static int rowCount(Database& db) {
        Query count(db, QStringLiteral("SELECT COUNT(*) FROM CEGEK"));
        // Gives -1 when the count returns no row, so a failed read shows as a mismatch against the
        // expected 3 or 2 rather than as an empty table.
        return count.next() ? static_cast<int>(count.number(0)) : -1;
    }

  private slots:
    // Qt Test calls init() before every test function. The random number in the name keeps each
    // test from meeting files, including lock files, left by earlier tests in the shared
    // directory.
    void init() {
        path_ =
            dir_.filePath(QStringLiteral("t%1.mdb").arg(QRandomGenerator::global()->generate()));
        // create() refuses a path that already exists, as refusalsNameTheFileInTheSystemsSpelling
        // shows by calling it again on this path.
        Database::create(path_, kPassword);
        Database db = open();
        // The column types are written in Jet spelling (SHORT, TEXT (50), BIT, MEMO) and go
        // through the same translation that bareTableNames checks; the accented column name
        // exercises non-ASCII identifiers.
        db.execute(QStringLiteral(
            "CREATE TABLE CEGEK (CEGKOD SHORT, CEGNEV TEXT (50), TOROLT BIT, Magyarázat MEMO)"));
        // Row 1 has TOROLT false and a name of lower-case Hungarian letters, which the
        // case-folding and LIKE cases match.
        db.execute(
            QStringLiteral("INSERT INTO CEGEK VALUES(1, 'árvíztűrő tükörfúrógép', FALSE, 'x')"));
        db.execute(QStringLiteral("INSERT INTO CEGEK VALUES(2, 'Kovács Bt.', TRUE, 'y')"));
        db.execute(QStringLiteral("INSERT INTO CEGEK VALUES(3, '0111', false, '12 ab')"));
    }

    // Each row pairs a WHERE clause with the codes it should select, joined by commas in the order
    // returned; an empty string means no row matches.
    void dialect_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("codes");
        // TRUE stands for -1, so only row 2, stored as true, matches.
        QTest::newRow("true is -1") << "TOROLT = TRUE"
                                    << "2";
        QTest::newRow("false in lower case") << "TOROLT = false"
                                             << "1,3";
        QTest::newRow("yes/no stored as -1") << "TOROLT = -1"
                                             << "2";
        // True sorts first because it is -1 and false is 0: row 2 first, then rows 1 and 3 by
        // code, giving 2,1,3.
        QTest::newRow("true sorts first") << "CEGKOD > 0 ORDER BY TOROLT, CEGKOD"
                                          << "2,1,3";
        // The upper-case literal equals the stored lower-case name, so column comparisons fold
        // case for accented letters such as Ű and Ő as well.
        QTest::newRow("hungarian case") << "CEGNEV = 'ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP'"
                                        << "1";
        QTest::newRow("like star") << "CEGNEV LIKE 'árv*'"
                                   << "1";
        QTest::newRow("like upper accents") << "CEGNEV LIKE '*TÜKÖR*'"
                                            << "1";
        QTest::newRow("like question marks") << "CEGNEV LIKE '\?\?\?\?'"
                                             << "3";
        // # stands for one digit, so '0##1' matches '0111' and nothing else.
        QTest::newRow("like hash digit") << "CEGNEV LIKE '0##1'"
                                         << "3";
        // Outside a literal, & joins strings: 'Kov'&'*' becomes the pattern 'Kov*', which matches
        // 'Kovács Bt.'.
        QTest::newRow("like joined by &") << "CEGNEV LIKE 'Kov'&'*'"
                                          << "2";
        // Inside quotes, & stays a plain character and joins nothing, so the literal is compared
        // as the text a&b and no row matches.
        QTest::newRow("ampersand inside literal") << "CEGNEV = 'a&b'"
                                                  << "";
        // Val reads the leading number of '12 ab', which is 12, so row 3 matches.
        QTest::newRow("val") << "Val(Magyarázat) = 12"
                             << "3";
        // The names of rows 1 and 2 begin with letters, so Val gives 0 for both.
        QTest::newRow("val of letters") << "Val(CEGNEV) = 0 AND CEGKOD < 3"
                                        << "1,2";
        // CInt rounds half to even: '2.5' gives 2 here, while functionsInSelect shows that 3.5
        // gives 4.
        QTest::newRow("cint") << "CInt('2.5') = 2 AND CEGKOD = 1"
                              << "1";
        // An expression compares as written; only columns ignore case.
        QTest::newRow("mid") << "Mid(CEGNEV, 2, 3) = 'rví'"
                             << "1";
        // Both the column name and the table name are matched in another case, and the memo
        // compares without case, so '12 AB' equals the stored '12 ab'.
        QTest::newRow("column names any case") << "cegkod = 3 AND magyarázat = '12 AB'"
                                               << "3";
        // The rewrite of TRUE to -1 leaves text inside quotes alone, so the query looks for the
        // literal word and finds nothing.
        QTest::newRow("true inside literal untouched") << "CEGNEV = 'TRUE'"
                                                       << "";
    }

    void dialect() {
        QFETCH(QString, where);
        QFETCH(QString, codes);
        Database db = open();
        // The table name is given in lower case and the field is read as CegKod, so table and
        // field lookup also ignore case.
        Recordset rs = db.openRecordset(QStringLiteral("SELECT CEGKOD FROM cegek WHERE ") + where);
        QStringList found;
        // An empty result skips the loop, and joining an empty list gives the empty string the
        // no-match rows expect.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) found << rs.text(QStringLiteral("CegKod"));
        QCOMPARE(found.join(u','), codes);
    }

    // updatableTableOf names the single table a SELECT can write back to, or returns empty when
    // the statement is not updatable.
    void updatableStatements_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("table");
        QTest::newRow("bare select") << "SELECT * FROM KMTKODOK"
                                     << "KMTKODOK";
        QTest::newRow("where and semicolon") << "select * from cegek where CEGKOD = 1;"
                                             << "cegek";
        QTest::newRow("order by") << "SELECT Magyarázat,KOD FROM TEAOR ORDER BY KOD"
                                  << "TEAOR";
        // The brackets around a table name are dropped from the result.
        QTest::newRow("bracketed") << "SELECT * FROM [VA8_9Data] WHERE TOROLT = FALSE"
                                   << "VA8_9Data";
        QTest::newRow("join") << "SELECT * FROM A INNER JOIN B ON A.X = B.X"
                              << "";
        QTest::newRow("two tables") << "SELECT * FROM A, B"
                                    << "";
        QTest::newRow("group") << "SELECT MAX(X) FROM A GROUP BY Y"
                               << "";
        QTest::newRow("distinct") << "SELECT DISTINCT X FROM A"
                                  << "";
        QTest::newRow("a total") << "SELECT Max(LAPTETKOD) AS M FROM LAPOK WHERE X = 1"
                                 << "";
        QTest::newRow("a count, spaced") << "SELECT COUNT (*) FROM A"
                                         << "";
        // Count and Last here are column names, not calls, so the statement stays updatable.
        QTest::newRow("a column named like a total") << "SELECT Count, Last FROM A"
                                                     << "A";
        // An aggregate inside a subquery does not count; only the outer SELECT decides, as in the
        // plain subquery row below.
        QTest::newRow("a total in a subquery") << "SELECT * FROM A WHERE X = (SELECT Max(X) FROM B)"
                                               << "A";
        // FROM inside a literal is not a FROM clause, so there is no table.
        QTest::newRow("from inside a literal") << "SELECT 'x FROM y' AS T"
                                               << "";
        QTest::newRow("subquery") << "SELECT * FROM A WHERE X IN (SELECT X FROM B)"
                                  << "A";
        QTest::newRow("no select") << "DELETE FROM A"
                                   << "";
    }

    void updatableStatements() {
        QFETCH(QString, sql);
        QFETCH(QString, table);
        QCOMPARE(JetDialect::updatableTableOf(sql), table);
    }

    // selectTextFor turns a bare table name into a full SELECT, trimming blanks, brackets and a
    // trailing semicolon, and leaves a statement that is already complete unchanged.
    void bareTableNames() {
        QCOMPARE(JetDialect::selectTextFor(QStringLiteral("TEAOR")),
                 QStringLiteral("SELECT * FROM [TEAOR]"));
        QCOMPARE(JetDialect::selectTextFor(QStringLiteral(" [VA8_9Data]; ")),
                 QStringLiteral("SELECT * FROM [VA8_9Data]"));
        QCOMPARE(JetDialect::selectTextFor(QStringLiteral("SELECT 1")), QStringLiteral("SELECT 1"));
        // toSqlite adds COLLATE NOCASE to text columns and maps MEMO to TEXT, but keeps the rest
        // of the statement, including the double blank, as written.
        QCOMPARE(
            JetDialect::toSqlite(QStringLiteral("create  table X (A TEXT (5), B MEMO)")),
            QStringLiteral("create  table X (A TEXT (5) COLLATE NOCASE, B TEXT COLLATE NOCASE)"));
    }

    void functionsInSelect() {
        Database db = open();
        // A SELECT without FROM. Mid with two arguments takes the rest from 1-based position 2, so
        // 'árvíz' gives 'rvíz'. Val skips the blank between digits, so '  1 2x' reads as 12.
        Recordset rs = db.openRecordset(QStringLiteral(
            "SELECT 'a' & 'b' AS J, Mid('árvíz', 2) AS M, CInt(3.5) AS C, Val('  1 2x') AS V"));
        QCOMPARE(rs.text("J"), QStringLiteral("ab"));
        QCOMPARE(rs.text("M"), QStringLiteral("rvíz"));
        QCOMPARE(rs.number("C"), 4);
        QCOMPARE(rs.number("V"), 12);
        // 40000 lies outside the 16-bit Integer range that CInt returns, so opening the recordset
        // throws instead of giving a value.
        QVERIFY_THROWS_EXCEPTION(DbError, db.openRecordset(QStringLiteral("SELECT CInt(40000)")));
    }

    void recordsetWritesBackThroughBoundValues() {
        Database db = open();
        // A bare table name opens an updatable recordset over the whole table; the count 3 comes
        // from init().
        Recordset rs = db.openRecordset(QStringLiteral("CEGEK"));
        QCOMPARE(rs.recordCount(), 3);
        rs.addNew();
        rs.setField(QStringLiteral("cegkod"), 4);
        // The values are bound, not spliced into SQL, so the quote and the & arrive unchanged, as
        // the read-back below checks.
        rs.setField(QStringLiteral("CEGNEV"), QStringLiteral("O'Brien & Társa"));
        rs.setField(QStringLiteral("TOROLT"), true);
        rs.update();
        // This moves back to the row just inserted, because after update() the current position
        // may be elsewhere.
        rs.moveToLastModified();
        QCOMPARE(rs.text("CEGNEV"), QStringLiteral("O'Brien & Társa"));
        // true is stored as -1, and the memo column left unset reads back as no value.
        QCOMPARE(rs.number("TOROLT"), -1);
        QVERIFY(!rs.field("Magyarázat").has_value());
        rs.edit();
        rs.setField(QStringLiteral("TOROLT"), false);
        rs.update();
        // The bound parameter differs from the stored name in case, yet matches it because text
        // columns compare without case.
        Recordset check = db.openRecordset(QStringLiteral("SELECT * FROM CEGEK WHERE CEGNEV = ?"),
                                           {QStringLiteral("o'brien & TÁRSA")});
        QCOMPARE(check.recordCount(), 1);
        QVERIFY(!check.flag("TOROLT"));
        // Deleting the row added above brings the table back to its three rows.
        check.deleteCurrent();
        QCOMPARE(db.openRecordset(QStringLiteral("CEGEK")).recordCount(), 3);
    }

    // Bulk rows bind as a Recordset does; a failing row throws naming the
    // file, and the rows before it go with the caller's rolled-back transaction.
    void rowInserterBindsAsRecordsetAndFailsLoudly() {
        // The unique index turns a second row with the same code into a failure that RowInserter
        // must report.
        Database db = open();
        db.execute(QStringLiteral("CREATE UNIQUE INDEX CEGEK_KOD ON CEGEK (CEGKOD)"));
        {
            RowInserter rows(db, QStringLiteral("CEGEK"),
                             {QStringLiteral("CEGKOD"), QStringLiteral("CEGNEV"),
                              QStringLiteral("TOROLT"), QStringLiteral("Magyarázat")});
            // This row goes in before any transaction exists, so the rollback below cannot undo
            // it; it is the one row the checks at the end find.
            rows.insert({4, QStringLiteral("O'Brien & Társa"), true, QVariant()});
            // Two values for four columns is refused with DbError instead of filling the rest.
            QVERIFY_THROWS_EXCEPTION(DbError, rows.insert({5, QStringLiteral("kevés")}));
            // The inserter was made before the transaction and is used inside it; the transaction
            // is destroyed first at the closing brace, without commit, so row 6 is rolled back.
            Transaction transaction(db);
            rows.insert({6, QStringLiteral("hatodik"), false, QStringLiteral("m")});
            try {
                rows.insert({6, QStringLiteral("ismét hatodik"), false, QVariant()});
                QFAIL("a second row with the same code went in");
            } catch (const DbError& e) {
                // The message names the file in native separators, matching how refusals are
                // spelled elsewhere.
                QVERIFY(e.text().contains(QDir::toNativeSeparators(path_)));
            }
        }
        Recordset written =
            db.openRecordset(QStringLiteral("SELECT * FROM CEGEK WHERE CEGKOD > 3"));
        // Only row 4 has a code above 3: row 5 never went in, and row 6 left with the rollback.
        QCOMPARE(written.recordCount(), 1);
        QCOMPARE(written.text("CEGNEV"), QStringLiteral("O'Brien & Társa"));
        QCOMPARE(written.number("TOROLT"), -1);
        QVERIFY(!written.field("Magyarázat").has_value());
    }

    void tableListSkipsSystemTables() {
        Database db = open();
        // The list holds only the user's table, in its stored case, while hasTable matches the
        // name in any case.
        QCOMPARE(db.tableNames(), QStringList{QStringLiteral("CEGEK")});
        QVERIFY(db.hasTable(QStringLiteral("cegek")));
    }

    void rollbackLeavesNoTrace() {
        {
            Database db = open();
            // The Transaction is destroyed without commit, so both the DELETE and the CREATE TABLE
            // are undone; a schema change rolls back like a data change.
            Transaction t(db);
            db.execute(QStringLiteral("DELETE FROM CEGEK"));
            db.execute(QStringLiteral("CREATE TABLE X (A SHORT)"));
        }
        {
            Database db = open();
            // The same undo done by hand with beginTrans and rollback instead of a Transaction
            // object.
            db.beginTrans();
            db.execute(QStringLiteral("UPDATE CEGEK SET CEGNEV = 'z'"));
            db.rollback();
        }
        // A fresh connection reads what is on disk: all three names are intact and table X does
        // not exist.
        Database db = open();
        QCOMPARE(db.openRecordset(QStringLiteral("SELECT * FROM CEGEK WHERE CEGNEV <> 'z'"))
                     .recordCount(),
                 3);
        QVERIFY(!db.hasTable(QStringLiteral("X")));
    }

    void wrongPasswordRefused() {
        // A wrong password and a missing file are both refused; opening never creates a file.
        QVERIFY_THROWS_EXCEPTION(DbError, Database(path_, QStringLiteral("harpoon")));
        QVERIFY_THROWS_EXCEPTION(DbError, Database(dir_.filePath("missing.mdb"), kPassword));
        // Neither failed open leaves a lock file behind.
        QVERIFY(!QFile::exists(DataFileLock::lockFilePathOf(path_)));
    }

    // Messages name a data file as the system writes paths: with backslashes
    // on Windows, where the program's own paths use "/".
    void refusalsNameTheFileInTheSystemsSpelling() {
        // Returns the DbError text, or an empty string when nothing is thrown, so a missing
        // refusal fails the contains() check and prints an empty message.
        const auto refusal = [](auto&& action) {
            try {
                action();
            } catch (const DbError& e) {
                return e.text();
            }
            return QString();
        };
        const QString missing = dir_.filePath(QStringLiteral("missing.mdb"));
        QString text = refusal([&] { Database db(missing, kPassword); });
        QVERIFY2(text.contains(QDir::toNativeSeparators(missing)), qPrintable(text));
        // path_ already exists from init(), so create() refuses it.
        text = refusal([&] { Database::create(path_, kPassword); });
        QVERIFY2(text.contains(QDir::toNativeSeparators(path_)), qPrintable(text));
    }

    void lockFileLivesWhileOpen() {
        // The lock file sits beside the data file with the .ldb extension.
        const QString ldb = DataFileLock::lockFilePathOf(path_);
        QVERIFY(ldb.endsWith(QLatin1String(".ldb")));
        {
            Database first = open();
            QVERIFY(QFile::exists(ldb));
            { Database second = open(); }
            QVERIFY(QFile::exists(ldb));
        }
        QVERIFY(!QFile::exists(ldb));
    }

    void lockFileLeftBehindByKilledProcess() {
        const QString ldb = DataFileLock::lockFilePathOf(path_);
        // HoldingCopy starts a second process that opens the file and keeps it open until it is
        // killed.
        HoldingCopy holder(path_);
        QVERIFY(holder.started());
        QVERIFY(QFile::exists(ldb));
        {
            // A copy that closes while another still has the file open leaves the lock file.
            Database other = open();
        }
        QVERIFY(QFile::exists(ldb));
        // A killed process cannot remove its lock file, so the file stays behind although no one
        // has the data file open.
        holder.kill();
        QVERIFY(QFile::exists(ldb));
        // The next copy opens the file normally and, as the last to close, tidies up.
        { Database next = open(); }
        QVERIFY(!QFile::exists(ldb));
    }

    // The exclusive and shared modes exclude each other in both orders: an exclusive connection
    // blocks a shared open, and a shared connection blocks an exclusive open.
    void exclusiveOpenKeepsOthersOut() {
        {
            Database exclusive(path_, kPassword, Database::OpenMode::Exclusive);
            QVERIFY_THROWS_EXCEPTION(DbError, open());
        }
        Database shared = open();
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 Database(path_, kPassword, Database::OpenMode::Exclusive));
    }

    // A kept file holds its lock file only while a read runs: between reads an
    // exclusive opening succeeds, and what it changed is read afterwards.
    void keptFileLetsGoBetweenReads() {
        // The Read object keeps the connection open only while the object exists; when it leaves
        // its block the lock file goes.
        const QString ldb = DataFileLock::lockFilePathOf(path_);
        KeptDataFiles kept;
        {
            KeptDataFiles::Read read = kept.read(path_, kPassword);
            QCOMPARE(rowCount(read.db()), 3);
            QVERIFY(QFile::exists(ldb));
            QVERIFY_THROWS_EXCEPTION(DbError,
                                     Database(path_, kPassword, Database::OpenMode::Exclusive));
        }
        QVERIFY(!QFile::exists(ldb));
        {
            Database exclusive(path_, kPassword, Database::OpenMode::Exclusive);
            exclusive.execute(QStringLiteral("DELETE FROM CEGEK WHERE CEGKOD = 2"));
            // While another holds the file exclusively, a read is refused.
            QVERIFY_THROWS_EXCEPTION(DbError, kept.read(path_, kPassword));
        }
        // A read after the exclusive change sees the deleted row, so 2 rows remain of 3.
        KeptDataFiles::Read read = kept.read(path_, kPassword);
        QCOMPARE(rowCount(read.db()), 2);
    }

    // A restore puts a new file in place of the old one; the kept connection
    // would go on reading the old one if it were not opened afresh.
    void keptFileReplacedOnDiskIsOpenedAfresh() {
        // The first read leaves a kept connection to the old file.
        KeptDataFiles kept;
        { QCOMPARE(rowCount(kept.read(path_, kPassword).db()), 3); }
        const QString restored = path_ + QStringLiteral(".new");
        // The replacement holds 500 rows, inserted in one transaction with the code bound on each
        // INSERT, so it is told apart from the three-row original by count alone.
        Database::create(restored, kPassword);
        {
            Database db(restored, kPassword);
            db.execute(QStringLiteral("CREATE TABLE CEGEK (CEGKOD SHORT, CEGNEV TEXT (50))"));
            Transaction transaction(db);
            for (int code = 1; code <= 500; ++code)
                db.execute(QStringLiteral("INSERT INTO CEGEK VALUES(?, 'Visszatöltött Kft.')"),
                           {code});
            transaction.commit();
        }
#ifdef Q_OS_WIN
        // Windows replaces no file a connection holds open: the restore
        // closes this copy's kept connection first.
        QVERIFY(!DataFileCopy::replace(path_, restored));
        kept.close(path_);
#endif
        // A count of 500 shows that the kept connection was reopened on the new file rather than
        // reading through the old one.
        QVERIFY(DataFileCopy::replace(path_, restored));
        QCOMPARE(rowCount(kept.read(path_, kPassword).db()), 500);
    }

    // A failed read keeps no connection and holds no lock, so the next read with the right
    // password opens the file normally.
    void keptFileWithWrongPasswordIsNotKept() {
        KeptDataFiles kept;
        QVERIFY_THROWS_EXCEPTION(DbError, kept.read(path_, QStringLiteral("harpoon")));
        QVERIFY(!QFile::exists(DataFileLock::lockFilePathOf(path_)));
        QCOMPARE(rowCount(kept.read(path_, kPassword).db()), 3);
    }

    void attachedFileSharesTheTransaction() {
        // The second file is attached under the alias BLOK, and its tables are named as BLOK.table
        // in SQL and listed through tableNames("BLOK").
        const QString second = dir_.filePath(QStringLiteral("masodik.mdb"));
        Database::create(second, kPassword);
        {
            Database db = open();
            db.attach(second, kPassword, QStringLiteral("BLOK"), Database::OpenMode::Exclusive);
            // Held as asked: no other open of the attached file while it is attached.
            QVERIFY_THROWS_EXCEPTION(DbError, Database(second, kPassword));
            {
                // The transaction spans both files: it creates a table in the attached file and
                // deletes every row in the main one, and leaving the block without commit undoes
                // both.
                Transaction t(db);
                db.execute(QStringLiteral("CREATE TABLE BLOK.KMT_0001 (LAPTETKOD LONG)"));
                db.execute(QStringLiteral("INSERT INTO BLOK.KMT_0001 VALUES (1)"));
                db.execute(QStringLiteral("DELETE FROM CEGEK"));
                QCOMPARE(db.tableNames(QStringLiteral("BLOK")), QStringList{"KMT_0001"});
            }
            // Rolled back in both files.
            QCOMPARE(db.tableNames(QStringLiteral("BLOK")), QStringList{});
            QCOMPARE(db.openRecordset(QStringLiteral("CEGEK")).recordCount(), 3);
            Transaction t(db);
            db.execute(QStringLiteral("CREATE TABLE BLOK.KMT_0002 (LAPTETKOD LONG)"));
            db.execute(QStringLiteral("DELETE FROM CEGEK WHERE CEGKOD = 1"));
            // This commit writes to both files at once; the checks below reopen each file on its
            // own.
            t.commit();
        }
        // Closing the main connection releases the attached file as well, so it has no lock file
        // left.
        QVERIFY(!QFile::exists(DataFileLock::lockFilePathOf(second)));
        QCOMPARE(Database(second, kPassword).tableNames(), QStringList{"KMT_0002"});
        QCOMPARE(open().openRecordset(QStringLiteral("CEGEK")).recordCount(), 2);
    }

    void attachRefusals() {
        // Each refusal below must leave the connection as it was, so the final attach under the
        // same alias still succeeds.
        const QString second = dir_.filePath(QStringLiteral("harmadik.mdb"));
        Database::create(second, kPassword);
        Database db = open();
        QVERIFY_THROWS_EXCEPTION(
            DbError, db.attach(second, QStringLiteral("rossz"), QStringLiteral("BLOK")));
        // main is the name SQLite gives the connection's own file, so it cannot serve as an alias.
        QVERIFY_THROWS_EXCEPTION(DbError, db.attach(second, kPassword, QStringLiteral("main")));
        // An alias with a semicolon and blanks is refused rather than placed into the statement
        // text.
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 db.attach(second, kPassword, QStringLiteral("B; DROP TABLE X")));
        QVERIFY_THROWS_EXCEPTION(DbError, db.attach(dir_.filePath(QStringLiteral("nincs.mdb")),
                                                    kPassword, QStringLiteral("BLOK")));
        {
            // While another process holds the file, an exclusive attach cannot get it.
            HoldingCopy holder(second);
            QVERIFY(holder.started());
            QVERIFY_THROWS_EXCEPTION(DbError, db.attach(second, kPassword, QStringLiteral("BLOK"),
                                                        Database::OpenMode::Exclusive));
        }
        // None of the refusals left the file attached or held.
        db.attach(second, kPassword, QStringLiteral("BLOK"), Database::OpenMode::Exclusive);
        QCOMPARE(db.tableNames(QStringLiteral("BLOK")), QStringList{});
    }

    void integrityAndCompaction() {
        Database db = open();
        // An empty string means the integrity check found nothing wrong.
        QCOMPARE(db.integrityProblems(), QString());
        const QString target = dir_.filePath(
            QStringLiteral("compact%1.mdb").arg(QRandomGenerator::global()->generate()));
        // The compacted copy goes to a new, randomly named path; opening it checks that it has all
        // three rows and still requires the same password.
        db.compactInto(target);
        Database copy(target, kPassword);
        QCOMPARE(copy.openRecordset(QStringLiteral("CEGEK")).recordCount(), 3);
        QVERIFY_THROWS_EXCEPTION(DbError, Database(target, QStringLiteral("other")));
    }
};

int main(int argc, char* argv[]) {
    // runIfAsked returns true only in the process HoldingCopy started, which then exits without
    // running any test; this check comes before the application object is made.
    if (HoldingCopy::runIfAsked(argc, argv)) return 0;
    QCoreApplication app(argc, argv);
    DatabaseTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_database.moc"
