// A register on a database server as the data set: the login window with its
// "Kiszolgáló…" dialog and the role's password asked, the command-line
// companion on an address, all on the tests' own PostgreSQL cluster.
#include "app/LoginService.h"
#include "app/MenuBusy.h"
#include "app/ServerAddress.h"
#include "app/ServiceWord.h"
#include "app/frmLogin.h"
#include "common/CliProcess.h"
#include "common/PrivatePostgres.h"
#include "common/TestBase.h"
#include "core/IniFile.h"
#include "maintenance/MaintenanceMenu.h"
#include "store/OpenDataFile.h"
#include "store/ServerRegister.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <memory>

namespace {

const QString kNetwork = QStringLiteral("Hálózat");
const QString kCreateSection = QStringLiteral("CreateDatabase");

// Points libpq at a password file for as long as it lives, and back.
class PasswordFileSwap {
  public:
    explicit PasswordFileSwap(const QString& file) : before_(qgetenv("PGPASSFILE")) {
        qputenv("PGPASSFILE", file.toUtf8());
    }
    ~PasswordFileSwap() { qputenv("PGPASSFILE", before_); }
    PasswordFileSwap(const PasswordFileSwap&) = delete;
    PasswordFileSwap& operator=(const PasswordFileSwap&) = delete;

  private:
    QByteArray before_;
};

// The program role's password, from the line of the cluster's password file
// that names it.
QString rolePassword(const PrivatePostgres& cluster) {
    QFile file(cluster.passFile());
    if (!file.open(QIODevice::ReadOnly)) return {};
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(':');
        if (fields.size() == 5 && fields.at(3) == PrivatePostgres::role().toUtf8())
            return QString::fromUtf8(fields.at(4));
    }
    return {};
}

}  // namespace

class ServerLoginTest : public TestBase {
    Q_OBJECT

  private:
    PrivatePostgres cluster_;
    int databases_ = 0;
    std::unique_ptr<AppContext> context_;
    std::unique_ptr<frmLogin> window_;

    // A new database holding an empty register, as init-server makes it; its
    // address, empty when it could not be made.
    QString newRegister() {
        const QString name = QStringLiteral("iroda%1").arg(++databases_);
        if (!cluster_.createDatabase(name)) return {};
        const QString url = cluster_.url(name);
        if (ServerRegister::Create(
                url, context().paths().sourceLapokDb(), context().paths().sourceBlokkodDb(),
                context().settings().databasePassword) != ServerRegister::Result::Created)
            return {};
        return url;
    }

    // A login window over the test's program folder, as start-up opens it.
    frmLogin& openLogin() {
        window_.reset();
        const ProgramPaths paths(folder().path());
        context_ = std::make_unique<AppContext>(paths, Settings::readFrom(paths.networkIni()),
                                                prompter(), clock());
        context_->serviceWord = ServiceWord(clock().today(), context_->settings());
        context_->workingYear = WorkingYear(clock().today());
        window_ = std::make_unique<frmLogin>(*context_);
        window_->show();
        QApplication::setActiveWindow(window_.get());
        QCoreApplication::processEvents();
        return *window_;
    }

    QLineEdit* field(const char* name) { return control<QLineEdit>(*window_, name); }
    QPushButton* button(const char* name) { return control<QPushButton>(*window_, name); }
    QString storedDataSet() {
        return IniFile(context_->paths().networkIni())
            .read(kNetwork, QStringLiteral("DataBase Path"), QStringLiteral(" "), 512);
    }

    // Fills the "Kiszolgáló…" dialog as a user does and closes it with "Rendben".
    static void fillAddress(QWidget* dialog, const QString& host, int port, const QString& database,
                            const QString& user, const QString& sslMode) {
        control<QLineEdit>(dialog, "txtHost")->setText(host);
        control<QSpinBox>(dialog, "txtPort")->setValue(port);
        control<QLineEdit>(dialog, "txtDatabase")->setText(database);
        control<QLineEdit>(dialog, "txtUser")->setText(user);
        auto* modes = control<QComboBox>(dialog, "cboSslMode");
        modes->setCurrentIndex(modes->findData(sslMode));
        control<QPushButton>(dialog, "cmdRendben")->click();
    }

    // Answers the password question with text; refused tells whether it
    // must say that the last password was refused.
    static ModalDriver::Step answerPassword(const QString& text, bool refused) {
        return [text, refused](QWidget* dialog) {
            QCOMPARE(control<QLabel>(dialog, "lblRefused")->isVisibleTo(dialog), refused);
            QCOMPARE(control<QLineEdit>(dialog, "txtServerPassword")->echoMode(),
                     QLineEdit::Password);
            control<QLineEdit>(dialog, "txtServerPassword")->setText(text);
            control<QPushButton>(dialog, "cmdRendben")->click();
        };
    }

  private slots:
    void initTestCase() {
        const QString failure = cluster_.start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void tearDown() override {
        window_.reset();
        context_.reset();
    }

    // The first login on an address chosen in the dialog: the password libpq
    // has none for is asked, a wrong one asked again, the right one kept in
    // memory only; CEGNET.INI gets the address and nothing of the password.
    // The next start asks again, and giving up leaves the login open.
    void firstLoginOnAServer() {
        const QString url = newRegister();
        QVERIFY(!url.isEmpty());
        const QString password = rolePassword(cluster_);
        QVERIFY(!password.isEmpty());
        const PasswordFileSwap noPasswords(folder().scratch(QStringLiteral("nincs.pgpass")));

        frmLogin& login = openLogin();
        QVERIFY(button("cmdServer")->isEnabled());
        QCOMPARE(button("cmdServer")->text(), QStringLiteral("Kiszolgáló…"));
        ModalDriver choose;
        choose.then("frmKiszolgalo", [&](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Adatbázis-kiszolgáló"));
            fillAddress(dialog, QStringLiteral("127.0.0.1"), cluster_.port(),
                        QStringLiteral("iroda%1").arg(databases_), PrivatePostgres::role(),
                        QStringLiteral("disable"));
        });
        QVERIFY2(choose.run([&] { button("cmdServer")->click(); }),
                 qPrintable(choose.failures.join(u'\n')));
        QCOMPARE(field("txtDataBasePath")->text(), url);

        ModalDriver enter;
        enter.then("frmKiszolgaloJelszo", answerPassword(QStringLiteral("rossz"), false))
            .then("frmKiszolgaloJelszo", answerPassword(password, true));
        QVERIFY2(enter.run([&] { button("cmdOK")->click(); }),
                 qPrintable(enter.failures.join(u'\n')));
        QCOMPARE(prompter().texts(), QStringList());
        QCOMPARE(login.result(), int(QDialog::Accepted));
        QVERIFY(context_->paths().isServer());
        QCOMPARE(context_->paths().dataFolder(), url);
        QCOMPARE(context_->serverPassword, password);
        QVERIFY(context_->entryCode > 0);

        QCOMPARE(storedDataSet(), url);
        QCOMPARE(IniFile(context_->paths().networkIni())
                     .read(kCreateSection, QStringLiteral("CreateDataBase")),
                 QStringLiteral("0"));
        QFile ini(context_->paths().networkIni());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray written = ini.readAll();
        QVERIFY(!written.contains(password.toUtf8()));
        QVERIFY(!written.contains("rossz"));

        // A new run knows no password: it asks again, and a user who gives
        // up stays at the login without a message.
        openLogin();
        QCOMPARE(field("txtDataBasePath")->text(), url);
        QVERIFY(!button("cmdServer")->isEnabled());
        field("txtUserName")->setText(QStringLiteral("admin"));
        field("txtPassword")->setText(QStringLiteral("admin"));
        QVERIFY(button("cmdOK")->isEnabled());
        ModalDriver giveUp;
        giveUp.then("frmKiszolgaloJelszo",
                    [](QWidget* dialog) { control<QPushButton>(dialog, "cmdMegsem")->click(); });
        QVERIFY2(giveUp.run([&] { button("cmdOK")->click(); }),
                 qPrintable(giveUp.failures.join(u'\n')));
        QCOMPARE(prompter().texts(), QStringList());
        QVERIFY(window_->isVisible());
        QCOMPARE(context_->serverPassword, QString());
        QCOMPARE(context_->entryCode, 0);
    }

    // With the password in libpq's file nothing is asked.
    void loginWithThePasswordFile() {
        const QString url = newRegister();
        QVERIFY(!url.isEmpty());
        IniFile(folder().context().paths().networkIni())
            .write(kNetwork, QStringLiteral("DataBase Path"), url);
        frmLogin& login = openLogin();
        QCOMPARE(field("txtDataBasePath")->text(), url);
        button("cmdOK")->click();
        QCOMPARE(prompter().texts(), QStringList());
        QCOMPARE(login.result(), int(QDialog::Accepted));
        QCOMPARE(context_->serverPassword, QString());
        QCOMPARE(storedDataSet(), url);
    }

    void unusableAddressKeepsTheFirstRun_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QString>("advice");
        QTest::newRow("an empty database")
            << QStringLiteral("EMPTY")
            << QStringLiteral("adatbázisban nincs Örvényes-nyilvántartás!")
            << QStringLiteral("orvenyes-cli init-server");
        QTest::newRow("no server at the port")
            << QStringLiteral("postgresql://orvenyes@127.0.0.1:1/orvenyes?sslmode=disable")
            << QStringLiteral("nyilvántartás nem használható!")
            << QStringLiteral("Az adatbázis-kiszolgáló nem érhető el");
        QTest::newRow("a password in the address")
            << QStringLiteral("postgresql://orvenyes:titok@127.0.0.1:PORT/orvenyes")
            << QStringLiteral("Az adatbázis-kiszolgáló címében nem lehet jelszó!")
            << QStringLiteral("belépéskor kérdezi meg");
    }

    // An address the program cannot work with is named with what to do, and
    // nothing is written: the first run can choose again.
    void unusableAddressKeepsTheFirstRun() {
        QFETCH(QString, address);
        QFETCH(QString, firstLine);
        QFETCH(QString, advice);
        if (address == QLatin1String("EMPTY")) {
            const QString name = QStringLiteral("ures%1").arg(++databases_);
            QVERIFY(cluster_.createDatabase(name));
            address = cluster_.url(name);
        }
        address.replace(QLatin1String("PORT"), QString::number(cluster_.port()));
        IniFile(folder().context().paths().networkIni())
            .write(kNetwork, QStringLiteral("DataBase Path"), address);
        frmLogin& login = openLogin();
        button("cmdOK")->click();
        QCOMPARE(prompter().shown.size(), 1);
        const Message& shown = prompter().last();
        QVERIFY2(shown.text.contains(firstLine), qPrintable(shown.text));
        QVERIFY2(shown.text.contains(advice), qPrintable(shown.text));
        QVERIFY(!shown.text.contains(QLatin1String("titok")));
        QCOMPARE(shown.icon, Msg::Icon::Critical);
        QVERIFY(login.isVisible());
        QCOMPARE(IniFile(context_->paths().networkIni())
                     .read(kCreateSection, QStringLiteral("CreateDataBase")),
                 QStringLiteral("1"));
    }

    void addressParts_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("sslMode");
        QTest::addColumn<QString>("built");
        QTest::newRow("all parts")
            << "postgresql://iroda@db.example.hu:5433/cegek?sslmode=verify-full"
            << "db.example.hu" << 5433 << "cegek"
            << "iroda"
            << "verify-full"
            << "postgresql://iroda@db.example.hu:5433/cegek?sslmode=verify-full";
        QTest::newRow("defaults") << "postgres://szerver/cegek"
                                  << "szerver" << 5432 << "cegek" << QString() << "prefer"
                                  << "postgresql://szerver:5432/cegek?sslmode=prefer";
        QTest::newRow("further settings kept, a password dropped")
            << "postgresql://iroda:titok@10.0.0.5:5432/cegek?sslrootcert=/etc/ca.crt&"
               "password=titok&sslmode=verify-ca"
            << "10.0.0.5" << 5432 << "cegek"
            << "iroda"
            << "verify-ca"
            << "postgresql://iroda@10.0.0.5:5432/cegek?sslmode=verify-ca&sslrootcert=/etc/"
               "ca.crt";
        QTest::newRow("IPv6") << "postgresql://iroda@[::1]:6000/cegek"
                              << "::1" << 6000 << "cegek"
                              << "iroda"
                              << "prefer"
                              << "postgresql://iroda@[::1]:6000/cegek?sslmode=prefer";
        QTest::newRow("socket folder and accents")
            << "postgresql://%C3%A1gi@%2Frun%2Fpostgresql:5432/%C3%BCgyek"
            << "/run/postgresql" << 5432 << "ügyek"
            << "ági"
            << "prefer"
            << "postgresql://%C3%A1gi@%2Frun%2Fpostgresql:5432/%C3%BCgyek?sslmode=prefer";
        QTest::newRow("a folder") << "/srv/adat" << QString() << 5432 << QString() << QString()
                                  << "prefer" << QString();
    }

    // The dialog opens with the parts of the field's address and builds the
    // same address back, keeping what it does not show and never a password.
    void addressParts() {
        QFETCH(QString, typed);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, database);
        QFETCH(QString, user);
        QFETCH(QString, sslMode);
        QFETCH(QString, built);
        const ServerAddress parts = ServerAddress::FromUrl(typed);
        QCOMPARE(parts.host, host);
        QCOMPARE(parts.port, port);
        QCOMPARE(parts.database, database);
        QCOMPARE(parts.user, user);
        QCOMPARE(parts.sslMode, sslMode);
        if (!built.isEmpty()) QCOMPARE(parts.toUrl(), built);
        QVERIFY(!parts.toUrl().contains(QLatin1String("titok")));
        if (!built.isEmpty()) QCOMPARE(ServerAddress::FromUrl(built).toUrl(), built);
    }

    void addressDialogNamesWhatIsMissing_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("host") << " "
                              << "cegek"
                              << "iroda"
                              << "Adja meg a kiszolgáló nevét vagy címét!"
                              << "txtHost";
        QTest::newRow("database") << "szerver"
                                  << ""
                                  << "iroda"
                                  << "Adja meg az adatbázis nevét!"
                                  << "txtDatabase";
        QTest::newRow("user") << "szerver"
                              << "cegek"
                              << ""
                              << "Adja meg a felhasználó nevét!"
                              << "txtUser";
    }

    // The dialog keeps an address it cannot build to itself: it names what is
    // missing, and "Mégsem" leaves the field as it was.
    void addressDialogNamesWhatIsMissing() {
        QFETCH(QString, host);
        QFETCH(QString, database);
        QFETCH(QString, user);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        openLogin();
        const QString before = field("txtDataBasePath")->text();
        ModalDriver driver;
        driver.then("frmKiszolgalo", [&](QWidget* dialog) {
            fillAddress(dialog, host, 5432, database, user, QStringLiteral("require"));
            QVERIFY(dialog->isVisible());
            QCOMPARE(prompter().texts(), QStringList{message});
            // The dialog's own focus field, which does not hang on the window
            // manager making the dialog active in time.
            QVERIFY(dialog->focusWidget() != nullptr);
            QCOMPARE(dialog->focusWidget()->objectName(), focus);
            control<QPushButton>(dialog, "cmdMegsem")->click();
        });
        QVERIFY2(driver.run([&] { button("cmdServer")->click(); }),
                 qPrintable(driver.failures.join(u'\n')));
        QCOMPARE(field("txtDataBasePath")->text(), before);
    }

    // "Javítás" and "Tömörítés" of the Szervíz menu say what they do on a
    // server and do it there: the check reads every table and rebuilds the
    // indexes, alone as a repair; the upkeep runs VACUUM ANALYZE while others
    // work. The backup dialog, which copies files, says who saves a server.
    void maintenanceOnAServer() {
        const QString url = newRegister();
        QVERIFY(!url.isEmpty());
        AppContext& context = folder().context();
        context.paths().setDataFolder(url);
        MenuBusy menuBusy(context);

        prompter().answer(Msg::Answer::Yes);
        mnuJavitas_Click(context, menuBusy);
        QCOMPARE(prompter().shown.size(), 2);
        QVERIFY(prompter().shown.at(0).text.contains(QStringLiteral("REINDEX")));
        QCOMPARE(prompter().shown.at(0).defaultAnswer, Msg::Answer::No);
        QCOMPARE(prompter().last().text,
                 QStringLiteral("A kiszolgálón levő nyilvántartás ellenőrzése sikerült: minden "
                                "tábla olvasható, az indexek újraépültek."));

        // Another copy working on the register keeps the check out.
        {
            Database working = openDataFile(context, context.paths().lapokDb());
            prompter().clear();
            prompter().answer(Msg::Answer::Yes);
            mnuJavitas_Click(context, menuBusy);
            QVERIFY2(prompter().last().text.startsWith(QStringLiteral(
                         "A kiszolgálón levő nyilvántartás ellenőrzése nem sikerült!\nEgy "
                         "másik munkaállomás éppen használja")),
                     qPrintable(prompter().last().text));
        }

        const QString database = QStringLiteral("iroda%1").arg(databases_);
        // A table the server never vacuumed or analysed knows no row count.
        const QString unknown = QStringLiteral(
            "SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
            "WHERE n.nspname IN ('lapok', 'blokkod') AND c.relkind = 'r' AND c.reltuples < 0");
        QVERIFY(cluster_.adminSql(database, unknown).toInt() > 0);
        prompter().clear();
        prompter().answer(Msg::Answer::Yes);
        {
            // Others may go on working meanwhile.
            Database working = openDataFile(context, context.paths().lapokDb());
            mnuTomorites_Click(context, menuBusy);
        }
        QCOMPARE(prompter().shown.size(), 2);
        QVERIFY(prompter().shown.at(0).text.contains(QStringLiteral("VACUUM ANALYZE")));
        QCOMPARE(prompter().last().text,
                 QStringLiteral("A kiszolgálón levő nyilvántartás karbantartása (VACUUM "
                                "ANALYZE) sikerült: a kiszolgáló felszabadította a törölt sorok "
                                "helyét, és frissítette a statisztikáit."));
        QCOMPARE(cluster_.adminSql(database, unknown), QStringLiteral("0"));

        prompter().clear();
        ModalDriver noDialog;
        QVERIFY2(noDialog.run([&] { mnuMentes_Click(context, menuBusy, nullptr); }),
                 qPrintable(noDialog.failures.join(u'\n')));
        QCOMPARE(prompter().shown.size(), 1);
        QVERIFY(prompter().last().text.contains(QStringLiteral("(pg_dump, pg_restore)")));
        QCOMPARE(prompter().last().icon, Msg::Icon::Information);
        QVERIFY(!context.menuBusy);
    }

    // The command-line companion takes an address for --data-folder and runs
    // the check there; the commands that copy a folder's files refuse it.
    void commandLineOnAServer() {
        const QString url = newRegister();
        QVERIFY(!url.isEmpty());
        const CliProcess::Run check = CliProcess::run(
            folder().path(), {QStringLiteral("check"), QStringLiteral("--data-folder"), url});
        QVERIFY2(check.exitCode == 0, qPrintable(check.err));
        QVERIFY2(check.out.contains(QStringLiteral("A(z) [%1/LAPOK.MDB] szerkezete ép.").arg(url)),
                 qPrintable(check.out));
        QVERIFY2(check.out.contains(QLatin1String("A(z) CEGEK kulcssora rendben")),
                 qPrintable(check.out));

        const CliProcess::Run find = CliProcess::run(
            folder().path(), {QStringLiteral("find-teaor"), QStringLiteral("--words"),
                              QStringLiteral("könyvelés"), QStringLiteral("--data-folder"), url});
        QVERIFY2(find.exitCode == 0, qPrintable(find.err));
        QVERIFY(!find.out.isEmpty());

        const CliProcess::Run backup = CliProcess::run(
            folder().path(), {QStringLiteral("backup"), QStringLiteral("--data-folder"), url,
                              QStringLiteral("--to"), folder().scratch(QString())});
        QCOMPARE(backup.exitCode, 2);
        QVERIFY2(backup.err.contains(QLatin1String("pg_dump")), qPrintable(backup.err));

        QString withPassword = url;
        withPassword.replace(QLatin1String("orvenyes@"), QLatin1String("orvenyes:titok@"));
        const CliProcess::Run refused = CliProcess::run(
            folder().path(),
            {QStringLiteral("check"), QStringLiteral("--data-folder"), withPassword});
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.err.contains(QStringLiteral("nem lehet jelszó")), qPrintable(refused.err));
        QVERIFY(!refused.err.contains(QLatin1String("titok")));

        // Without a password to offer the check fails with what to do.
        const PasswordFileSwap noPasswords(folder().scratch(QStringLiteral("nincs.pgpass")));
        const CliProcess::Run unknown = CliProcess::run(
            folder().path(), {QStringLiteral("check"), QStringLiteral("--data-folder"), url});
        QCOMPARE(unknown.exitCode, 1);
        QVERIFY2(unknown.err.contains(QStringLiteral("jelszava nem megfelelő")),
                 qPrintable(unknown.err));
    }
};

QTEST_MAIN(ServerLoginTest)
#include "tst_server_login.moc"
