// The store's vocabulary on both engines: the statements the program writes
// in the Jet dialect give the same answers on a data folder's SQLite files and
// on a register in a PostgreSQL database of the tests' own private cluster.
#include "common/CliProcess.h"
#include "common/LogicTestBase.h"
#include "common/PrivatePostgres.h"
#include "core/AppContext.h"
#include "register/CompanyIndex.h"
#include "store/Database.h"
#include "store/Query.h"
#include "store/RetryTransaction.h"
#include "store/RowInserter.h"
#include "store/ServerRegister.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <thread>

namespace {

// The first column of every row, "|" between rows.
QString firstColumn(Database& db, const QString& sql, const QVariantList& params = {}) {
    Query query(db, sql, params);
    QStringList values;
    while (query.next()) values << (query.isNull(0) ? QStringLiteral("<Null>") : query.text(0));
    return values.join(u'|');
}

// The four companies every vocabulary case reads, written with bound values.
void addCompanies(Database& db) {
    const QString insert = QStringLiteral(
        "INSERT INTO CEGEK (CEGKOD, CEGNEV, TOROLT, CNEV1, CNEV2) VALUES (?, ?, ?, ?, ?)");
    db.execute(insert, {1, QStringLiteral("Árvíztűrő Kft"), true, QStringLiteral("Árvíz"),
                        QStringLiteral("tűrő")});
    db.execute(insert, {2, QStringLiteral("ŐSZI BT"), false, QStringLiteral("Őszi"), QVariant()});
    db.execute(insert, {3, QStringLiteral("árvíztűrő KFT"), false, QVariant(), QVariant()});
    db.execute(insert, {4, QStringLiteral("Arvizturo Kft"), false, QVariant(), QVariant()});
}

// The killed client: opens the register, takes the CEGEK key row and writes a
// company inside a transaction, says so, and waits to be killed.
int holdTransaction(const QString& lapok) {
    try {
        Database db(lapok, QString());
        Transaction transaction(db);
        db.execute(
            QStringLiteral("UPDATE KMTKODOK SET TRANSLOCK = TRUE, BELEPKOD = 77 WHERE "
                           "TABLENAME = 'CEGEK'"));
        db.execute(
            QStringLiteral("INSERT INTO CEGEK (CEGKOD, CEGNEV) VALUES (99, 'Félbehagyott')"));
        std::fputs("held\n", stdout);
        std::fflush(stdout);
        QThread::sleep(600);
    } catch (const DbError& error) {
        std::fputs(error.text().toUtf8().constData(), stderr);
        return 1;
    }
    return 0;
}

}  // namespace

class ServerStoreTest : public LogicTestBase {
    Q_OBJECT
  public:
    ServerStoreTest() : LogicTestBase(DataFolder::Own) {}

  private:
    PrivatePostgres cluster_;
    int databases_ = 0;

    // A register on the given engine: the data folder's LAPOK.MDB, or a new
    // database on the cluster made as init-server makes it; its LAPOK path.
    QString lapokOn(const QString& engine) {
        if (engine == QLatin1String("sqlite")) return context().paths().lapokDb();
        const QString name = QStringLiteral("register%1").arg(++databases_);
        if (!cluster_.createDatabase(name)) return QString();
        const QString url = cluster_.url(name);
        if (ServerRegister::Create(
                url, context().paths().sourceLapokDb(), context().paths().sourceBlokkodDb(),
                context().settings().databasePassword) != ServerRegister::Result::Created)
            return QString();
        return url + QStringLiteral("/LAPOK.MDB");
    }

    static QString blokkodBeside(const QString& lapok) {
        return lapok.left(lapok.size() - 9) + QStringLiteral("BLOKKOD.MDB");
    }

    Database open(const QString& path) {
        return Database(path, context().settings().databasePassword);
    }

    static void bothEngines(const char* name) {
        for (const char* engine : {"sqlite", "server"})
            QTest::newRow(QByteArray(name).append(" / ").append(engine).constData()) << engine;
    }

  private slots:
    void initTestCase() {
        const QString failure = cluster_.start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void cleanupTestCase() { cluster_.stop(); }

    void privateClusterGivesNoSuperuser() {
        bool ok = false;
        const QString answer = cluster_.adminSql(
            QStringLiteral("postgres"),
            QStringLiteral("SELECT rolsuper, rolcreaterole, rolcreatedb FROM pg_roles WHERE "
                           "rolname = 'orvenyes'"),
            &ok);
        QVERIFY2(ok, qPrintable(answer));
        QCOMPARE(answer, QStringLiteral("f|f|f"));
        QCOMPARE(
            cluster_.adminSql(QStringLiteral("postgres"), QStringLiteral("SHOW listen_addresses")),
            QStringLiteral("127.0.0.1"));
    }

    void vocabulary_data() {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("expected");
        const auto add = [](const char* name, const QString& sql, const QVariantList& params,
                            const QString& expected) {
            for (const char* engine : {"sqlite", "server"})
                QTest::newRow(QByteArray(name).append(" / ").append(engine).constData())
                    << QString::fromLatin1(engine) << sql << params << expected;
        };
        add("yes/no stored as -1 and 0", "SELECT TOROLT FROM CEGEK ORDER BY CEGKOD", {},
            "-1|0|0|0");
        add("TRUE is -1", "SELECT CEGKOD FROM CEGEK WHERE TOROLT = TRUE", {}, "1");
        add("FALSE is 0, true sorts first",
            "SELECT CEGKOD FROM CEGEK WHERE CEGKOD < 3 ORDER BY TOROLT, CEGKOD", {}, "1|2");
        add("a bool bound as -1", "SELECT CEGKOD FROM CEGEK WHERE TOROLT = ?", {true}, "1");
        add("& joins texts", "SELECT CNEV1 & '-' & CNEV2 FROM CEGEK WHERE CEGKOD = 1", {},
            "Árvíz-tűrő");
        add("LIKE with *", "SELECT CEGKOD FROM CEGEK WHERE CEGNEV LIKE '*kft' ORDER BY CEGKOD", {},
            "1|3|4");
        add("LIKE with ? and accents in any case",
            "SELECT CEGKOD FROM CEGEK WHERE CEGNEV LIKE '?SZI*' ORDER BY CEGKOD", {}, "2");
        add("LIKE with a bound pattern",
            "SELECT CEGKOD FROM CEGEK WHERE CEGNEV LIKE ? ORDER BY CEGKOD",
            {QStringLiteral("ÁRVÍZ*")}, "1|3");
        add("NOT LIKE", "SELECT CEGKOD FROM CEGEK WHERE CEGNEV NOT LIKE '*KFT' ORDER BY CEGKOD", {},
            "2");
        add("Á = á, Ű = ű, but a ≠ á", "SELECT CEGKOD FROM CEGEK WHERE CEGNEV = ? ORDER BY CEGKOD",
            {QStringLiteral("ÁRVÍZTŰRŐ kft")}, "1|3");
        add("Ő = ő", "SELECT CEGKOD FROM CEGEK WHERE CEGNEV = 'őszi bt'", {}, "2");
        add("Val", "SELECT Val(' 12 3ab') FROM CEGEK WHERE CEGKOD = 1", {}, "123");
        add("Val of no number", "SELECT Val('x1') FROM CEGEK WHERE CEGKOD = 1", {}, "0");
        add("Val compared with a code", "SELECT CEGKOD FROM CEGEK WHERE CEGKOD = Val('2')", {},
            "2");
        add("CInt rounds half to even",
            "SELECT CInt(2.5) & '/' & CInt(3.5) & '/' & CInt('-2,5') FROM CEGEK WHERE CEGKOD = 1",
            {}, "2/4/-2");
        add("Mid counts letters", "SELECT Mid(CEGNEV, 2, 4) FROM CEGEK WHERE CEGKOD = 1", {},
            "rvíz");
        add("Mid to the end", "SELECT Mid(CNEV1, 3) FROM CEGEK WHERE CEGKOD = 2", {}, "zi");
        add("names in any case", "select cegnev from Cegek where CegKod = 2", {}, "ŐSZI BT");
        add("bracketed names", "SELECT [CegNev] FROM [cegek] WHERE [CEGKOD] = ?", {2}, "ŐSZI BT");
        add("Null stays Null", "SELECT CNEV2 FROM CEGEK WHERE CEGKOD = 2", {}, "<Null>");
        add("Count", "SELECT Count(*) FROM CEGEK WHERE TOROLT = FALSE", {}, "3");
        add("a quote inside a literal",
            "SELECT CEGKOD FROM CEGEK WHERE CEGNEV <> 'it''s ? & TRUE' AND CEGKOD = ?", {4}, "4");
    }

    void vocabulary() {
        QFETCH(QString, engine);
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(QString, expected);
        const QString lapok = lapokOn(engine);
        QVERIFY(!lapok.isEmpty());
        Database db = open(lapok);
        addCompanies(db);
        QCOMPARE(firstColumn(db, sql, params), expected);
    }

    void recordsetWritesBack_data() {
        QTest::addColumn<QString>("engine");
        bothEngines("recordset");
    }

    // Adding, changing and deleting through a recordset, each written row read
    // back as stored, and the other rows left alone.
    void recordsetWritesBack() {
        QFETCH(QString, engine);
        const QString lapok = lapokOn(engine);
        QVERIFY(!lapok.isEmpty());
        Database db = open(lapok);
        addCompanies(db);
        Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM CEGEK WHERE CEGKOD > 1"));
        QVERIFY(rs.updatable());
        QCOMPARE(rs.recordCount(), 3);
        rs.addNew();
        rs.setField(QStringLiteral("CEGKOD"), 5);
        rs.setField(QStringLiteral("cegnev"), QStringLiteral("Új Kft"));
        rs.setField(QStringLiteral("TOROLT"), true);
        rs.update();
        rs.moveToLastModified();
        QCOMPARE(rs.text(QStringLiteral("CEGNEV")), QStringLiteral("Új Kft"));
        QCOMPARE(rs.number(QStringLiteral("TOROLT")), -1);
        rs.moveFirst();
        QCOMPARE(rs.number(QStringLiteral("CEGKOD")), 2);
        rs.edit();
        rs.setField(QStringLiteral("CEGNEV"), QStringLiteral("Őszi Bt"));
        rs.update();
        // Changed twice in one run: the row's new place is known after each write.
        rs.edit();
        rs.setField(QStringLiteral("CNEV2"), QStringLiteral("második"));
        rs.update();
        QCOMPARE(rs.text(QStringLiteral("CNEV1")), QStringLiteral("Őszi"));
        rs.moveNext();
        QCOMPARE(rs.number(QStringLiteral("CEGKOD")), 3);
        rs.deleteCurrent();
        QCOMPARE(firstColumn(db, QStringLiteral("SELECT CEGNEV & '/' & CNEV2 FROM CEGEK WHERE "
                                                "CEGKOD = 2")),
                 QStringLiteral("Őszi Bt/második"));
        QCOMPARE(firstColumn(db, QStringLiteral("SELECT CEGKOD FROM CEGEK ORDER BY CEGKOD")),
                 QStringLiteral("1|2|4|5"));
    }

    void columnKinds_data() {
        QTest::addColumn<QString>("engine");
        bothEngines("column kinds");
    }

    // What the lists ask of a query's columns to show them: yes/no columns
    // as ticks, text columns as texts.
    void columnKinds() {
        QFETCH(QString, engine);
        const QString lapok = lapokOn(engine);
        QVERIFY(!lapok.isEmpty());
        Database db = open(lapok);
        addCompanies(db);
        Query query(db, QStringLiteral("SELECT CEGKOD, CEGNEV, TOROLT, CNEV1 & 'x' AS JOINED FROM "
                                       "CEGEK WHERE CEGKOD = 1"));
        QVERIFY(query.next());
        QCOMPARE(query.columnIndex(QStringLiteral("torolt")), 2);
        QCOMPARE(query.isYesNo(0), false);
        QCOMPARE(query.isYesNo(2), true);
        QCOMPARE(query.isTextColumn(1), true);
        QCOMPARE(query.isTextColumn(0), false);
        QCOMPARE(query.isTextColumn(3), false);
        QCOMPARE(query.storage(0), Query::Storage::Integer);
        QCOMPARE(query.storage(2), Query::Storage::Integer);
        QCOMPARE(query.number(2), -1);
        QCOMPARE(QString::fromUtf8(query.utf8(2).toByteArray()), QStringLiteral("-1"));
        QCOMPARE(query.storage(1), Query::Storage::Text);
    }

    void exclusiveOpenWaitsForNoOne_data() {
        QTest::addColumn<QString>("engine");
        bothEngines("exclusive");
    }

    // A part open elsewhere cannot be had alone (a restore, a repair), and
    // can again once the other copy has closed it.
    void exclusiveOpenWaitsForNoOne() {
        QFETCH(QString, engine);
        const QString lapok = lapokOn(engine);
        QVERIFY(!lapok.isEmpty());
        const QString password = context().settings().databasePassword;
        {
            Database other = open(lapok);
            try {
                Database alone(lapok, password, Database::OpenMode::Exclusive);
                QFAIL("opened alone while another copy had it open");
            } catch (const DbError& error) {
                QVERIFY2(error.text().contains(QStringLiteral("kizárólagosan")),
                         qPrintable(error.text()));
            }
        }
        Database alone(lapok, password, Database::OpenMode::Exclusive);
        QVERIFY_THROWS_EXCEPTION(DbError, open(lapok));
    }

    void transactionOverBothParts_data() {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("commit");
        for (const char* engine : {"sqlite", "server"}) {
            QTest::newRow(QByteArray("rolled back / ").append(engine).constData())
                << QString::fromLatin1(engine) << false;
            QTest::newRow(QByteArray("committed / ").append(engine).constData())
                << QString::fromLatin1(engine) << true;
        }
    }

    // The items' two parts in one transaction, as every item write has them:
    // a company's index table in BLOKKOD (made as the program makes it), a key
    // row and a company in LAPOK. Both are stored together or neither.
    void transactionOverBothParts() {
        QFETCH(QString, engine);
        QFETCH(bool, commit);
        const QString lapok = lapokOn(engine);
        QVERIFY(!lapok.isEmpty());
        Database db = open(lapok);
        db.attach(blokkodBeside(lapok), context().settings().databasePassword,
                  QStringLiteral("BLOK"));
        CreateCompanyIndexTable(db, QStringLiteral("KMT_0007"), QStringLiteral("BLOK"));
        QVERIFY(db.tableNames(QStringLiteral("BLOK")).contains(QStringLiteral("KMT_0007")));
        {
            Transaction transaction(db);
            db.execute(QStringLiteral("UPDATE KMTKODOK SET NEWKOD = 7 WHERE TABLENAME = 'CEGEK'"));
            db.execute(QStringLiteral("INSERT INTO CEGEK (CEGKOD, CEGNEV) VALUES (7, 'Hét Kft')"));
            RowInserter index(
                db, QStringLiteral("BLOK.KMT_0007"),
                {QStringLiteral("TIPUSKOD"), QStringLiteral("LAPTETKOD"),
                 QStringLiteral("LAPBKKOD"), QStringLiteral("BK_P1"), QStringLiteral("BK_P2"),
                 QStringLiteral("MEZONEV"), QStringLiteral("TOROLT")});
            index.insert({QStringLiteral("VA8_9"), 70, QStringLiteral("BK9_01"), 1, 1,
                          QStringLiteral("BK9_01S01"), false});
            index.insert({QStringLiteral("VA8_9"), 71, QStringLiteral("BK9_01"), 2, 1,
                          QStringLiteral("BK9_01S01"), false});
            if (commit) transaction.commit();
        }
        const QString stored = commit ? QStringLiteral("7") : QStringLiteral("0");
        QCOMPARE(firstColumn(db, QStringLiteral("SELECT NEWKOD FROM KMTKODOK WHERE TABLENAME = "
                                                "'CEGEK'")),
                 stored);
        QCOMPARE(firstColumn(db, QStringLiteral("SELECT Count(*) FROM CEGEK")),
                 commit ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(firstColumn(db, QStringLiteral("SELECT Count(*) FROM BLOK.KMT_0007 WHERE "
                                                "TOROLT = FALSE")),
                 commit ? QStringLiteral("2") : QStringLiteral("0"));
    }

    // init-server makes the register the delivered LAPOK.MDB is (the same key
    // rows and settings), and touches no database that holds anything.
    void initServerMakesAnEmptyRegisterOnce() {
        QVERIFY(cluster_.createDatabase(QStringLiteral("fresh")));
        const QString url = cluster_.url(QStringLiteral("fresh"));
        const QString cli = folder().path();
        const CliProcess::Run made = CliProcess::run(cli, {QStringLiteral("init-server"), url});
        QVERIFY2(made.exitCode == 0, qPrintable(made.err));
        QVERIFY(made.out.contains(QStringLiteral("elkészült")));

        const QString keys = QStringLiteral(
            "SELECT TABLENAME & ':' & NEWKOD & ':' & TRANSLOCK FROM KMTKODOK ORDER BY TABLENAME");
        const QString settings = QStringLiteral("SELECT NEV & '=' & ERTEK FROM BEALLITASOK");
        Database delivered = open(context().paths().sourceLapokDb());
        Database server = open(url + QStringLiteral("/LAPOK.MDB"));
        QCOMPARE(firstColumn(server, keys), firstColumn(delivered, keys));
        QCOMPARE(firstColumn(server, settings), firstColumn(delivered, settings));
        QStringList deliveredTables = delivered.tableNames();
        for (QString& table : deliveredTables) table = table.toUpper();
        QCOMPARE(server.tableNames(), deliveredTables);

        const CliProcess::Run again = CliProcess::run(cli, {QStringLiteral("init-server"), url});
        QCOMPARE(again.exitCode, 1);
        QVERIFY2(again.err.startsWith(QStringLiteral("Az adatbázis nem üres")),
                 qPrintable(again.err));
    }

    void initServerRefuses_data() {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("a table of someone else's")
            << "idegentabla"
            << "CREATE TABLE public.jegyzet (szoveg text)" << 1;
        QTest::newRow("a schema of someone else's") << "idegenschema"
                                                    << "CREATE SCHEMA iroda" << 1;
    }

    void initServerRefuses() {
        QFETCH(QString, database);
        QFETCH(QString, before);
        QFETCH(int, exitCode);
        QVERIFY(cluster_.createDatabase(database));
        bool ok = false;
        const QString said = cluster_.adminSql(database,
                                               before + QStringLiteral("; ALTER DATABASE ") +
                                                   database + QStringLiteral(" OWNER TO orvenyes"),
                                               &ok);
        QVERIFY2(ok, qPrintable(said));
        const CliProcess::Run run = CliProcess::run(
            folder().path(), {QStringLiteral("init-server"), cluster_.url(database)});
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(cluster_.adminSql(database, QStringLiteral("SELECT count(*) FROM pg_namespace "
                                                            "WHERE nspname IN ('lapok', "
                                                            "'blokkod', 'jet')")),
                 QStringLiteral("0"));
    }

    void initServerRefusesAPasswordInTheAddress() {
        const CliProcess::Run run = CliProcess::run(
            folder().path(), {QStringLiteral("init-server"),
                              QStringLiteral("postgresql://orvenyes:titok@127.0.0.1:%1/orvenyes")
                                  .arg(cluster_.port())});
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.err.contains(QStringLiteral("nem lehet jelszó")));
        QVERIFY(!run.err.contains(QStringLiteral("titok")));
    }

    void unusableAddressFails_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("sqlState");
        QTest::addColumn<QString>("secret");
        QTest::newRow("no server at the port")
            << QStringLiteral("postgresql://orvenyes@127.0.0.1:1/orvenyes/LAPOK.MDB") << "08001"
            << QString();
        // libpq has no password to offer for it: the login asks for one.
        QTest::newRow("a role without a password")
            << QStringLiteral("postgresql://senki@127.0.0.1:%1/orvenyes/LAPOK.MDB") << "28P01"
            << QString();
        QTest::newRow("a database that is not there")
            << QStringLiteral("postgresql://orvenyes@127.0.0.1:%1/nincsilyen/LAPOK.MDB") << "08001"
            << QString();
        QTest::newRow("a password in the address")
            << QStringLiteral("postgresql://orvenyes:titok@127.0.0.1:%1/orvenyes/LAPOK.MDB") << ""
            << QStringLiteral("titok");
        QTest::newRow("a file that is no part of a register")
            << QStringLiteral("postgresql://orvenyes@127.0.0.1:%1/orvenyes/Feteor.mdb") << ""
            << QString();
    }

    // A server that cannot be used is a DbError with the reason, never a
    // crash, and a password written into the address is never repeated.
    void unusableAddressFails() {
        QFETCH(QString, address);
        QFETCH(QString, sqlState);
        QFETCH(QString, secret);
        const QString path =
            address.contains(QLatin1String("%1")) ? address.arg(cluster_.port()) : address;
        try {
            Database db(path, QString());
            QFAIL("opened");
        } catch (const DbError& error) {
            QCOMPARE(error.sqlState(), sqlState);
            QVERIFY(!error.text().isEmpty());
            if (!secret.isEmpty()) QVERIFY(!error.text().contains(secret));
        }
    }

    void verifiedTls_data() {
        QTest::addColumn<bool>("rightRoot");
        QTest::newRow("the root that signed the server's certificate") << true;
        QTest::newRow("a root that did not") << false;
    }

    // With sslmode=verify-full the connection is encrypted and goes only to a
    // server whose certificate the given root signed for the address used.
    void verifiedTls() {
        QFETCH(bool, rightRoot);
        const QString lapok = lapokOn(QStringLiteral("server"));
        QVERIFY(!lapok.isEmpty());
        QString verified = lapok;
        verified.replace(
            QStringLiteral("sslmode=disable"),
            QStringLiteral("sslmode=verify-full&sslrootcert=") +
                (rightRoot ? cluster_.rootCertificate() : cluster_.otherRootCertificate()));
        if (!rightRoot) {
            try {
                open(verified);
                QFAIL("connected to a server the given root did not vouch for");
            } catch (const DbError& error) {
                QVERIFY2(error.text().contains(QStringLiteral("certificate")),
                         qPrintable(error.text()));
            }
            return;
        }
        Database db = open(verified);
        QCOMPARE(firstColumn(db, QStringLiteral("SELECT ssl FROM pg_stat_ssl WHERE pid = "
                                                "pg_backend_pid()")),
                 QStringLiteral("-1"));
    }

    // A client killed in the middle of a transaction loses it with its
    // connection: its row lock goes, its half-written company is not stored.
    void killedClientTransactionDies() {
        const QString lapok = lapokOn(QStringLiteral("server"));
        QVERIFY(!lapok.isEmpty());
        QProcess client;
        client.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--hold-transaction"), lapok});
        QByteArray said;
        QElapsedTimer timer;
        timer.start();
        while (!said.contains("held\n") && timer.elapsed() < 60000 &&
               client.state() != QProcess::NotRunning) {
            client.waitForReadyRead(200);
            said += client.readAllStandardOutput();
        }
        QVERIFY2(said.contains("held\n"), client.readAllStandardError().constData());

        Database db = open(lapok);
        db.execute(QStringLiteral("SET lock_timeout = 300"));
        {
            Transaction transaction(db);
            try {
                db.execute(
                    QStringLiteral("UPDATE KMTKODOK SET NEWKOD = 1 WHERE TABLENAME = 'CEGEK'"));
                QFAIL("the key row was not locked by the client");
            } catch (const DbError& error) {
                QCOMPARE(error.sqlState(), QStringLiteral("55P03"));
            }
        }
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 Database(lapok, QString(), Database::OpenMode::Exclusive));
        client.kill();
        QVERIFY(client.waitForFinished(10000));

        db.execute(QStringLiteral("SET lock_timeout = 20000"));
        Transaction transaction(db);
        db.execute(QStringLiteral("UPDATE KMTKODOK SET NEWKOD = 1 WHERE TABLENAME = 'CEGEK'"));
        QCOMPARE(db.changes(), 1);
        transaction.commit();
        QCOMPARE(firstColumn(db, QStringLiteral("SELECT TRANSLOCK & ':' & BELEPKOD FROM KMTKODOK "
                                                "WHERE TABLENAME = 'CEGEK'")),
                 QStringLiteral("0:0"));
        QCOMPARE(firstColumn(db, QStringLiteral("SELECT Count(*) FROM CEGEK")),
                 QStringLiteral("0"));
    }

    // Two copies that take the same two rows in opposite order deadlock; the
    // server gives one of them up, and the retry repeats that one's
    // transaction after the other has committed: both writes are stored.
    void deadlockedTransactionIsRepeated() {
        const QString lapok = lapokOn(QStringLiteral("server"));
        QVERIFY(!lapok.isEmpty());
        {
            Database db = open(lapok);
            addCompanies(db);
        }
        std::atomic<bool> firstHasOne{false};
        std::atomic<bool> secondHasTwo{false};
        std::atomic<int> attempts{0};
        const auto waitFor = [](const std::atomic<bool>& flag) {
            QElapsedTimer timer;
            timer.start();
            while (!flag && timer.elapsed() < 30000) QThread::msleep(5);
        };
        // Each copy writes its own column of both rows, in its own order.
        const auto copy = [&](int firstRow, int secondRow, const QString& column,
                              std::atomic<bool>& tookFirst, const std::atomic<bool>& otherTook) {
            Database db(lapok, QString());
            RetryTransaction([&] {
                ++attempts;
                Transaction transaction(db);
                const QString write =
                    QStringLiteral("UPDATE CEGEK SET %1 = ? WHERE CEGKOD = ?").arg(column);
                db.execute(write, {column, firstRow});
                tookFirst = true;
                waitFor(otherTook);
                db.execute(write, {column, secondRow});
                transaction.commit();
            });
        };
        QString otherFailure;
        std::thread first([&] {
            try {
                copy(1, 2, QStringLiteral("CNEV1"), firstHasOne, secondHasTwo);
            } catch (const DbError& error) {
                otherFailure = error.text();
            }
        });
        QString failure;
        try {
            copy(2, 1, QStringLiteral("CNEV2"), secondHasTwo, firstHasOne);
        } catch (const DbError& error) {
            failure = error.text();
        }
        first.join();
        QVERIFY2(failure.isEmpty() && otherFailure.isEmpty(), qPrintable(failure + otherFailure));
        QCOMPARE(attempts.load(), 3);
        Database db = open(lapok);
        QCOMPARE(firstColumn(db, QStringLiteral("SELECT CNEV1 & '+' & CNEV2 FROM CEGEK WHERE "
                                                "CEGKOD < 3 ORDER BY CEGKOD")),
                 QStringLiteral("CNEV1+CNEV2|CNEV1+CNEV2"));
    }

    // A failed statement spoils a server transaction: its commit must fail,
    // never report the rollback the server made as stored.
    void spoiledTransactionDoesNotCommit() {
        const QString lapok = lapokOn(QStringLiteral("server"));
        QVERIFY(!lapok.isEmpty());
        Database db = open(lapok);
        Transaction transaction(db);
        db.execute(QStringLiteral("INSERT INTO CEGEK (CEGKOD, CEGNEV) VALUES (1, 'Egy')"));
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 db.execute(QStringLiteral("SELECT Nincsilyen FROM CEGEK")));
        QVERIFY_THROWS_EXCEPTION(DbError, transaction.commit());
        QCOMPARE(firstColumn(db, QStringLiteral("SELECT Count(*) FROM CEGEK")),
                 QStringLiteral("0"));
    }
};

int main(int argc, char* argv[]) {
    if (argc == 3 && qstrcmp(argv[1], "--hold-transaction") == 0)
        return holdTransaction(QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    ServerStoreTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_server_store.moc"
