// A database server's failures as the user meets them: what each SQLSTATE
// tells the user to do, real failures of the tests' own cluster carrying their
// advice, and a server that drops the connection in the middle of an import:
// a clear message, nothing of the import stored, the program still running.
#include "common/CliProcess.h"
#include "common/LogicTestBase.h"
#include "common/PrivatePostgres.h"
#include "items/ItemImport.h"
#include "items/ItemStore.h"
#include "items/ItemTarget.h"
#include "reference/ListRows.h"
#include "reference/ListSource.h"
#include "register/ChooserLists.h"
#include "register/CompanyIndex.h"
#include "register/RegisterPrepare.h"
#include "register/RegisterStore.h"
#include "store/OpenDataFile.h"
#include "store/Query.h"
#include "store/ServerConnection.h"
#include "store/ServerRegister.h"

#include <QtTest>

#include <chrono>

namespace {

using namespace std::chrono_literals;

// The advice's first words for each state, and for the embedded engine's.
const QString kPassword = QStringLiteral("Az adatbázis-kiszolgáló nem engedte be a programot");
const QString kUnreachable = QStringLiteral("Az adatbázis-kiszolgáló nem érhető el");
const QString kRestarted = QStringLiteral("Az adatbázis-kiszolgáló a művelet közben leállt");
const QString kLocked = QStringLiteral("Egy másik munkaállomás éppen ugyanazokon az adatokon");
const QString kConflict = QStringLiteral("A művelet többszöri próbálkozásra is ütközött");
const QString kDiskFull = QStringLiteral("Az adatbázis-kiszolgáló lemeze megtelt");
const QString kNoRight = QStringLiteral("A program felhasználójának nincs joga");
const QString kNothingStored = QStringLiteral("semmi sem tárolódott");

QString adviceFor(const DbError& error) {
    return EngineFailureAdvice(error.text());
}

}  // namespace

class ServerFailuresTest : public LogicTestBase {
    Q_OBJECT

  private:
    PrivatePostgres cluster_;
    int databases_ = 0;
    QString database_;

    // A new database holding an empty register, which the context then uses.
    QString useNewRegister() {
        database_ = QStringLiteral("hibak%1").arg(++databases_);
        if (!cluster_.createDatabase(database_)) return {};
        const QString url = cluster_.url(database_);
        if (ServerRegister::Create(
                url, context().paths().sourceLapokDb(), context().paths().sourceBlokkodDb(),
                context().settings().databasePassword) != ServerRegister::Result::Created)
            return {};
        context().paths().setDataFolder(url);
        return url;
    }

    // Ends every connection of the program to the register's database, as a
    // server restarted or an administrator's pg_terminate_backend does.
    bool dropClients() {
        bool ok = false;
        cluster_.adminSql(database_,
                          QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                         "WHERE datname = '%1' AND pid <> pg_backend_pid()")
                              .arg(database_),
                          &ok);
        return ok;
    }

    QString count(const QString& sql) { return cluster_.adminSql(database_, sql); }

  private slots:
    void initTestCase() {
        const QString failure = cluster_.start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void adviceByState_data() {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("advice");
        const auto server = [](const char* state) {
            return QStringLiteral("FATAL: valami [SQLSTATE %1] (postgresql://gep/db)")
                .arg(QLatin1String(state));
        };
        QTest::newRow("28P01") << server("28P01") << kPassword;
        QTest::newRow("28000") << server("28000") << kPassword;
        QTest::newRow("08001") << server("08001") << kUnreachable;
        QTest::newRow("08006") << server("08006") << kUnreachable;
        QTest::newRow("57P01") << server("57P01") << kRestarted;
        QTest::newRow("57P02") << server("57P02") << kRestarted;
        QTest::newRow("57P03") << server("57P03") << kRestarted;
        QTest::newRow("55P03") << server("55P03") << kLocked;
        QTest::newRow("40001") << server("40001") << kConflict;
        QTest::newRow("40P01") << server("40P01") << kConflict;
        QTest::newRow("53100") << server("53100") << kDiskFull;
        QTest::newRow("42501") << server("42501") << kNoRight;
        // A state the user can do nothing about gets no advice, not a guess
        // from the server's words.
        QTest::newRow("23505, words of a locked file")
            << QStringLiteral("database is locked [SQLSTATE 23505] (x)") << QString();
        QTest::newRow("the embedded engine")
            << QStringLiteral("database is locked (LAPOK.MDB)")
            << QStringLiteral("Egy másik munkaállomás éppen használja az adatfájlt");
        QTest::newRow("a mark that is no state")
            << QStringLiteral("[SQLSTATE 5x] database is locked")
            << QStringLiteral("Egy másik munkaállomás éppen használja az adatfájlt");
    }

    // What the message layer tells the user for each state the program meets.
    void adviceByState() {
        QFETCH(QString, reason);
        QFETCH(QString, advice);
        const QString given = EngineFailureAdvice(reason);
        if (advice.isEmpty())
            QCOMPARE(given, QString());
        else
            QVERIFY2(given.startsWith(advice), qPrintable(given));
        // The advice comes first, the server's own words last.
        const QString line = EngineReasonLine(reason);
        QVERIFY(line.endsWith(reason));
        if (!advice.isEmpty()) QVERIFY(line.startsWith(u'\n' + advice));
    }

    // Real failures of the cluster reach the user with their advice: a wrong
    // password, no server, a right the role lacks, and a row another copy holds
    // longer than a statement waits for it.
    void realFailuresCarryTheirAdvice() {
        const QString url = useNewRegister();
        QVERIFY(!url.isEmpty());
        const QString lapok = context().paths().lapokDb();
        try {
            Database(lapok, QString(), Database::OpenMode::Shared, QStringLiteral("rossz"));
            QFAIL("a wrong password let the program in");
        } catch (const DbError& error) {
            QCOMPARE(error.sqlState(), QStringLiteral("28P01"));
            QVERIFY2(adviceFor(error).startsWith(kPassword), qPrintable(error.text()));
        }
        try {
            Database(QStringLiteral("postgresql://orvenyes@127.0.0.1:1/x/LAPOK.MDB"), QString());
            QFAIL("opened without a server");
        } catch (const DbError& error) {
            QVERIFY2(adviceFor(error).startsWith(kUnreachable), qPrintable(error.text()));
        }
        try {
            Database db = openDataFile(context(), lapok);
            Query secrets(db, QStringLiteral("SELECT rolpassword FROM pg_authid"));
            QFAIL("the role read the server's passwords");
        } catch (const DbError& error) {
            QCOMPARE(error.sqlState(), QStringLiteral("42501"));
            QVERIFY2(adviceFor(error).startsWith(kNoRight), qPrintable(error.text()));
        }

        // Every connection waits for a lock at most as long as a data file's
        // busy wait; one told to wait less shows the failure sooner.
        Database holder = openDataFile(context(), lapok);
        {
            Query wait(holder, QStringLiteral("SELECT current_setting('lock_timeout')"));
            QVERIFY(wait.next());
            QCOMPARE(wait.text(0), QStringLiteral("%1s").arg(ServerConnection::LockWaitSeconds));
        }
        Transaction holding(holder);
        holder.execute(
            QStringLiteral("UPDATE KMTKODOK SET BELEPKOD = 5 WHERE TABLENAME = 'CEGEK'"));
        const QString impatient =
            url + QStringLiteral("&options=-c%20lock_timeout%3D300/LAPOK.MDB");
        Database other(impatient, QString());
        try {
            other.execute(
                QStringLiteral("UPDATE KMTKODOK SET BELEPKOD = 6 WHERE TABLENAME = 'CEGEK'"));
            QFAIL("a held row was written");
        } catch (const DbError& error) {
            QCOMPARE(error.sqlState(), QStringLiteral("55P03"));
            QVERIFY2(adviceFor(error).startsWith(kLocked), qPrintable(error.text()));
        }
    }

    // The server drops the program's connection while an import is writing
    // the items of a submission: the user is told that nothing was stored and
    // why, and nothing was; the program goes on, and the next import stores.
    void connectionDroppedInTheMiddleOfAnImport() {
        QVERIFY(!useNewRegister().isEmpty());
        RegisterForm form;
        form.company.cegnev = QStringLiteral("Szerver Kft");
        form.submission.doknev = QStringLiteral("Változásbejegyzés");
        QVERIFY(RegisterStore(context(), RegisterAction::New, RegisterTarget::Company, form));
        const int company = context().currentCegkod;
        const int submission = context().currentDokkod;
        QVERIFY(company > 0 && submission > 0);
        const ItemTarget target =
            ItemTargetOf(CompanyIndexTable(company), submission, QStringLiteral("29"));
        QVERIFY(ItemStore(context(), target, 0ms).VA8_9Lap_Ensure());
        prompter().clear();

        std::vector<ImportSourceRow> rows;
        for (int i = 1; i <= 10; ++i)
            rows.push_back({{QString::number(4700 + i), QStringLiteral("08"),
                             QStringLiteral("Bolti kiskereskedelem"), QStringLiteral(" ")},
                            false});
        ImportChoices choices;
        choices.highestSerial = 0;
        ItemProgress progress;
        bool dropped = false;
        progress.onValue = [&](int value) {
            if (value == 4 && !dropped) dropped = dropClients();
        };
        const auto stored =
            VA9Import_Replace(context(), target, rows, ImportMode::List, choices, progress);
        QVERIFY(dropped);
        QVERIFY(!stored.has_value());
        QCOMPARE(prompter().shown.size(), 1);
        const Message& said = prompter().last();
        QVERIFY2(said.text.startsWith(QStringLiteral("Az adatimport nem sikerült!")),
                 qPrintable(said.text));
        QVERIFY2(said.text.contains(kRestarted) || said.text.contains(kUnreachable),
                 qPrintable(said.text));
        QVERIFY2(said.text.contains(kNothingStored), qPrintable(said.text));
        QCOMPARE(said.icon, Msg::Icon::Critical);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM lapok.va8_9data WHERE dokkod = %1")
                           .arg(submission)),
                 QStringLiteral("0"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM blokkod.%1")
                           .arg(CompanyIndexTable(company).toLower())),
                 QStringLiteral("0"));

        prompter().clear();
        const auto again =
            VA9Import_Replace(context(), target, rows, ImportMode::List, choices, {});
        QVERIFY2(again.has_value(), qPrintable(prompter().texts().join(u'\n')));
        QCOMPARE(again->size(), size_t(10));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM lapok.va8_9data WHERE dokkod = %1")
                           .arg(submission)),
                 QStringLiteral("10"));
    }

    // The lists the windows fill from the register read it on a server too:
    // the company chooser shows the company just stored.
    void listsReadTheRegisterOnAServer() {
        QVERIFY(!useNewRegister().isEmpty());
        RegisterForm form;
        form.company.cegnev = QStringLiteral("Listás Kft");
        form.submission.doknev = QStringLiteral("Beadvány");
        QVERIFY(RegisterStore(context(), RegisterAction::New, RegisterTarget::Company, form));
        const ListDefinition list = ChooserLists::companyList(context().paths());
        const auto rows =
            ReadListRows(context(), {list.dataFile, list.table, list.sql, list.fields()});
        QVERIFY(rows);
        QCOMPARE(rows->rowCount(), qsizetype(1));
        QCOMPARE(rows->text(0, 0), QStringLiteral("Listás Kft"));
        QCOMPARE(rows->text(0, ChooserLists::kCodeColumn),
                 QString::number(context().currentCegkod));
    }

    // orvenyes-cli export-xml --data-folder with the server's address writes
    // the submission's items, as it does from a data folder.
    void commandLineExportsFromAServer() {
        const QString url = useNewRegister();
        QVERIFY(!url.isEmpty());
        RegisterForm form;
        form.company.cegnev = QStringLiteral("Export Kft");
        form.submission.doknev = QStringLiteral("Beadvány");
        QVERIFY(RegisterStore(context(), RegisterAction::New, RegisterTarget::Company, form));
        const int submission = context().currentDokkod;
        const ItemTarget target = ItemTargetOf(CompanyIndexTable(context().currentCegkod),
                                               submission, QStringLiteral("29"));
        QVERIFY(ItemStore(context(), target, 0ms).VA8_9Lap_Ensure());
        const auto stored =
            VA9Import_Replace(context(), target,
                              {{{QStringLiteral("4711"), QStringLiteral("08"),
                                 QStringLiteral("Bolti vegyes"), QStringLiteral(" ")},
                                false}},
                              ImportMode::List, ImportChoices{}, {});
        QVERIFY2(stored.has_value(), qPrintable(prompter().texts().join(u'\n')));
        const QString out = folder().scratch(QStringLiteral("szerver.xml"));
        const CliProcess::Run run = CliProcess::run(
            folder().path(), {QStringLiteral("export-xml"), QStringLiteral("--data-folder"), url,
                              QStringLiteral("--submission"), QString::number(submission),
                              QStringLiteral("--out"), out});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QFile xml(out);
        QVERIFY(xml.open(QIODevice::ReadOnly));
        QVERIFY(xml.readAll().contains("4711"));
    }

    // A submission whose store meets a server gone away is not stored, and the
    // message says why, not only that it failed.
    void submissionStoredOnADroppedConnection() {
        QVERIFY(!useNewRegister().isEmpty());
        RegisterForm form;
        form.company.cegnev = QStringLiteral("Második Kft");
        form.submission.doknev = QStringLiteral("Első beadvány");
        QVERIFY(RegisterStore(context(), RegisterAction::New, RegisterTarget::Company, form));
        prompter().clear();
        // The question comes while the register is open for the store.
        prompter().whileShown = [&](const Message& message) {
            if (message.text == QStringLiteral("Elmenti a változásokat?")) dropClients();
        };
        form.submission.doknev = QStringLiteral("Félbehagyott beadvány");
        QVERIFY(!RegisterStore(context(), RegisterAction::New, RegisterTarget::Sheet, form));
        prompter().whileShown = nullptr;
        const Message& said = prompter().last();
        QVERIFY2(said.text.startsWith(QStringLiteral("Nem sikerült a beadvány tárolása!\n")),
                 qPrintable(said.text));
        QVERIFY2(said.text.contains(kRestarted) || said.text.contains(kUnreachable),
                 qPrintable(said.text));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM lapok.dokumentum WHERE doknev = "
                                      "'Félbehagyott beadvány'")),
                 QStringLiteral("0"));
    }
};

QTEST_GUILESS_MAIN(ServerFailuresTest)
#include "tst_server_failures.moc"
