/*
 * Exercises the login window and LoginService against a scratch program folder. It covers the
 * first run with the delivered credentials, the normal start against a stored login, the
 * new-password window, the repair of data files left open by a killed run, and the messages for
 * data files the login cannot use. LoginFixture prepares the folder and rebuilds an AppContext
 * from the folder's settings file, so a login after restart() sees exactly what the previous one
 * wrote. Modal windows opened from the login are answered through ModalDriver callbacks, and every
 * message is captured by the folder's ScriptedPrompter. HoldingCopy runs this executable as a
 * second process that holds a data file open, which is why main checks for that role first.
 */
#include "app/LoginScramble.h"
#include "app/LoginService.h"
#include "app/PasswordHash.h"
#include "app/ServiceWord.h"
#include "app/frmDirIni.h"
#include "app/frmLogin.h"
#include "app/frmNewPassword.h"
#include "common/KeyTyping.h"
#include "common/TestBase.h"
#include "core/IniFile.h"
#include "store/DataFileLock.h"
#include "store/DataFolderSetup.h"
#include "store/OpenDataFile.h"

#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTreeView>
#include <QtTest>

#include "common/HoldingCopy.h"

#include "common/FileHelpers.h"
#include "store/OpenDataFile.h"

#include <QRandomGenerator>
#include <QTemporaryFile>
#include <algorithm>
#include <memory>
#include <optional>

#ifdef Q_OS_LINUX
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

// Settings-file section that holds the login name, the password hash and the data folder.
const QString kNetwork = QStringLiteral("Hálózat");
// Section of the first-run flag, which the tests expect to be 1 until a first login succeeds and 0
// afterwards.
const QString kCreateSection = QStringLiteral("CreateDatabase");
// Status-line text expected whenever a password field has the focus.
const QString kPasswordHint = QStringLiteral("<CTRL> billentyű megmutatja a jelszót!");

using TestFiles::contents;
using TestFiles::native;
using TestFiles::writeFile;

// The test's program folder with its templates, as start-up leaves it, and a
// login window over it. restart() starts the program copy anew on the same folder.
class LoginFixture {
  public:
    // Each template is copied from the program's live file into the blank folder, as start-up
    // would leave it. The damage tests rely on these templates when a file has to be replaced.
    explicit LoginFixture(TestProgramFolder& programFolder) : folder(programFolder) {
        const ProgramPaths paths(folder.path());
        QDir().mkpath(paths.blankFolder());
        QDir().mkpath(paths.backupFolder());
        for (const QString& name : ProgramPaths::templateNames())
            QFile::copy(paths.liveProgramFile(name), paths.blankTemplate(name));
        restart();
    }

    // The window is destroyed first because it was built on the context that is about to be
    // replaced. The settings are read anew from the settings file. The service word is derived
    // from the fixed clock's date and those settings, so tests read it through serviceWord()
    // instead of spelling it out.
    void restart() {
        window.reset();
        ProgramPaths paths(folder.path());
        context = std::make_unique<AppContext>(paths, Settings::readFrom(paths.networkIni()),
                                               folder.prompter(), folder.clock());
        context->serviceWord = ServiceWord(folder.clock().today(), context->settings());
        context->workingYear = WorkingYear(folder.clock().today());
    }

    // Shows the login and runs its first activation.
    frmLogin& open() {
        window = std::make_unique<frmLogin>(*context);
        window->show();
        // Activating the window and processing events lets its first-activation work, such as
        // placing the focus, run before the test looks.
        QApplication::setActiveWindow(window.get());
        QCoreApplication::processEvents();
        return *window;
    }

    const ProgramPaths& paths() const { return context->paths(); }
    IniFile ini() const { return IniFile(paths().networkIni()); }
    ScriptedPrompter& prompter() { return folder.prompter(); }
    QString serviceWord() const { return context->serviceWord; }

    // The state after a first login: a data folder with both shared files and
    // the stored login.
    QString storeLogin(const QString& name, const QString& password) {
        // The data folder is a scratch folder holding copies of both shared source files.
        const QString data = folder.scratch(QStringLiteral("adat"));
        QDir().mkpath(data);
        QFile::copy(paths().sourceLapokDb(), ProgramPaths::lapokDbIn(data));
        QFile::copy(paths().sourceBlokkodDb(), ProgramPaths::blokkodDbIn(data));
        const IniFile settings = ini();
        // The name is stored scrambled with key 0, the password only as a hash, and the first-run
        // flag set to 0, so open() then behaves as a normal start.
        settings.write(kNetwork, QStringLiteral("Login Name"),
                       ScrambleText(name, QStringLiteral("0")));
        settings.write(kNetwork, QStringLiteral("Password"), PasswordHash::make(password));
        settings.write(kNetwork, QStringLiteral("DataBase Path"), native(data));
        settings.write(kCreateSection, QStringLiteral("CreateDataBase"), QStringLiteral("0"));
        return data;
    }

    QLineEdit* field(const char* name) { return control<QLineEdit>(*window, name); }
    QPushButton* button(const char* name) { return control<QPushButton>(*window, name); }
    QString status() { return control<QLabel>(*window, "lblStatus")->text(); }

    void type(const char* fieldName, const QString& text) {
        QLineEdit* target = field(fieldName);
        // Typing key by key sends real key events, so the key filters, the masking and the button
        // checks run on every character.
        target->setFocus();
        typeText(target, text);
    }

    TestProgramFolder& folder;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<frmLogin> window;
};

void expectError(const Message& message, const QString& text) {
    // Every login error is expected with the Critical icon and the same fixed title.
    QCOMPARE(message.text, text);
    QCOMPARE(message.icon, Msg::Icon::Critical);
    QCOMPARE(message.title, QStringLiteral("Figyelem"));
}

QString repairQuestion(const QString& name) {
    // Builds the expected repair question with the file's base name inserted, such as Lapok for
    // the shared file.
    return QStringLiteral(
               "FIGYELEM!!! A %1.MDB SZABÁLYTALAN KILÉPÉS MIATT JAVÍTÁSRA SZORUL! A művelet "
               "megkezdése előtt más felhasználók lépjenek ki a programból!\nKEZDHETEM A "
               "JAVÍTÁST?")
        .arg(name);
}

// Takes the write permission off a file or folder for as long as it lives, as
// an administrator's read-only share does, and gives it back. Root passes over
// file modes through two capabilities; this thread puts them aside meanwhile,
// so that the modes bind the test as they bind a clerk.
class WriteAccessTaken {
  public:
    // The current mode is saved first and written back in the destructor. All write bits are
    // cleared. On Linux, the thread's capability sets are then read and the effective set is
    // reapplied without the two file-access override capabilities. If reading fails, only the
    // modes apply, and lowered_ records whether the lowered set took effect, so the destructor
    // restores only what was changed.
    explicit WriteAccessTaken(const QString& path)
        : path_(path), permissions_(QFile::permissions(path)) {
        QFile::setPermissions(path, permissions_ & ~(QFile::WriteOwner | QFile::WriteUser |
                                                     QFile::WriteGroup | QFile::WriteOther));
#ifdef Q_OS_LINUX
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[_LINUX_CAPABILITY_U32S_3];
        std::copy(std::begin(saved_), std::end(saved_), std::begin(lowered));
        // Both capability numbers lie below 32, so they sit in the first 32-bit word of the data
        // array.
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        lowered_ = ::syscall(SYS_capset, &header_, lowered) == 0;
#endif
    }
    // The capabilities come back before the mode is restored, the reverse of the constructor's
    // order.
    ~WriteAccessTaken() {
#ifdef Q_OS_LINUX
        if (lowered_) ::syscall(SYS_capset, &header_, saved_);
#endif
        QFile::setPermissions(path_, permissions_);
    }
    // Not copyable, since a copy would restore the same path and capabilities a second time.
    WriteAccessTaken(const WriteAccessTaken&) = delete;
    WriteAccessTaken& operator=(const WriteAccessTaken&) = delete;

    // Whether writing there is really refused now, found by trying.
    bool refused() const {
        // A folder is probed by creating a temporary file in it, which QTemporaryFile removes
        // again. A file is probed by opening it for reading and writing.
        if (QFileInfo(path_).isDir()) {
            QTemporaryFile probe(path_ + QStringLiteral("/probe-XXXXXX"));
            return !probe.open();
        }
        QFile file(path_);
        return !file.open(QIODevice::ReadWrite);
    }

  private:
    QString path_;
    QFile::Permissions permissions_;
#ifdef Q_OS_LINUX
    // Version 3 of the capability interface, for the calling thread (pid 0).
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[_LINUX_CAPABILITY_U32S_3] = {};
    bool lowered_ = false;
#endif
};

// Fills a buffer with random byte values from 0 to 255. The tests use it to make a KMT file that
// is no database at all.
QByteArray randomBytes(int size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes) byte = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// Counts the company rows, so the repair test can show that no data was lost.
int companyRows(AppContext& context, const QString& lapok) {
    Database db = openDataFile(context, lapok);
    return db.openRecordset(QStringLiteral("SELECT * FROM CEGEK;")).recordCount();
}

}  // namespace

class LoginTest : public TestBase {
    Q_OBJECT

  private slots:

    // First run

    void firstRunOffersTheDeliveredLogin() {
        LoginFixture f(folder());
        frmLogin& login = f.open();
        QCOMPARE(f.field("txtUserName")->text(), QStringLiteral("admin"));
        QCOMPARE(f.field("txtPassword")->text(), QStringLiteral("admin"));
        // On the first run the password is shown in clear text.
        QCOMPARE(f.field("txtPassword")->echoMode(), QLineEdit::Normal);
        QCOMPARE(f.field("txtDataBasePath")->text(), native(f.paths().localFolder()));
        // The path can only be changed through the folder chooser that cmdBrowse opens.
        QVERIFY(f.field("txtDataBasePath")->isReadOnly());
        QVERIFY(f.button("cmdBrowse")->isEnabled());
        QVERIFY(!f.button("cmdCreatePassword")->isEnabled());
        QVERIFY(f.button("cmdOK")->isEnabled());
        QCOMPARE(f.button("cmdOK")->text(), QStringLiteral("Belép"));
        QCOMPARE(f.button("Vege")->text(), QStringLiteral("Kilép"));
        QVERIFY(!control<QProgressBar>(login, "ProgressBar1")->isVisible());
        QCOMPARE(login.focusWidget(), f.field("txtUserName"));
        // The first run neither masks nor checks what is typed.
        f.type("txtPassword", QStringLiteral("x"));
        QCOMPARE(f.field("txtPassword")->echoMode(), QLineEdit::Normal);
        QVERIFY(f.button("cmdOK")->isEnabled());
        QCOMPARE(f.prompter().shown.size(), 0);
    }

    void firstRunWithTheDeliveredLoginThenRestart() {
        LoginFixture f(folder());
        f.open();
        f.button("cmdOK")->click();
        QCOMPARE(f.prompter().texts(), QStringList());
        // The dialog accepted and closed itself without asking anything.
        QCOMPARE(f.window->result(), int(QDialog::Accepted));
        QVERIFY(!f.window->isVisible());

        const IniFile ini = f.ini();
        // A successful first run turns the first-run flag off.
        QCOMPARE(ini.read(kCreateSection, QStringLiteral("CreateDataBase")), QStringLiteral("0"));
        QCOMPARE(ini.read(kNetwork, QStringLiteral("Login Name")),
                 ScrambleText(QStringLiteral("admin"), QStringLiteral("0")));
        const QString stored =
            ini.read(kNetwork, QStringLiteral("Password"), QStringLiteral(" "), 512);
        // The stored password is a PBKDF2-SHA256 hash string. It verifies against the typed
        // password and does not contain it in clear.
        QVERIFY2(stored.startsWith(QLatin1String("pbkdf2-sha256$")), qPrintable(stored));
        QVERIFY(PasswordHash::verify(QStringLiteral("admin"), stored));
        QVERIFY(!stored.contains(QLatin1String("admin")));
        // The stored path is the local folder passed through fixedDataFolder. The context's data
        // folder becomes the same path with forward slashes.
        const QString local = LoginService::fixedDataFolder(native(f.paths().localFolder()));
        QCOMPARE(ini.read(kNetwork, QStringLiteral("DataBase Path"), QStringLiteral(" "), 512),
                 local);
        QCOMPARE(f.paths().dataFolder(), QDir::fromNativeSeparators(local));
        QVERIFY(QFileInfo(f.paths().lapokDb()).isFile());
        QVERIFY(QFileInfo(f.paths().blokkodDb()).isFile());
        // Opening the copied shared file with the program's database password and finding KMTKODOK
        // shows it is a usable data file.
        QVERIFY(openDataFile(*f.context, f.paths().lapokDb()).hasTable(QStringLiteral("KMTKODOK")));
        QCOMPARE(f.context->loginName, QStringLiteral("admin"));
        QCOMPARE(f.context->loginPassword, QStringLiteral("admin"));
        QVERIFY(!f.context->administrator);
        // Each login takes a positive entry code; the first one is kept to compare after the
        // restart.
        const int firstCode = f.context->entryCode;
        QVERIFY(firstCode > 0);

        // The next start asks for the stored login and keeps the data folder.
        f.restart();
        frmLogin& login = f.open();
        // After a first run the fields start empty, and OK and the new-password button stay
        // disabled until a stored login is typed.
        QCOMPARE(f.field("txtUserName")->text(), QString());
        QCOMPARE(f.field("txtPassword")->text(), QString());
        QCOMPARE(f.field("txtDataBasePath")->text(), local);
        QVERIFY(!f.button("cmdBrowse")->isEnabled());
        QVERIFY(!f.button("cmdCreatePassword")->isEnabled());
        QVERIFY(!f.button("cmdOK")->isEnabled());
        f.type("txtUserName", QStringLiteral("admin"));
        f.type("txtPassword", QStringLiteral("admin"));
        QVERIFY(f.button("cmdOK")->isEnabled());
        QVERIFY(f.button("cmdCreatePassword")->isEnabled());
        // Once both fields match, the focus moves on to OK.
        QCOMPARE(login.focusWidget(), f.button("cmdOK"));
        f.button("cmdOK")->click();
        QCOMPARE(f.prompter().texts(), QStringList());
        QCOMPARE(login.result(), int(QDialog::Accepted));
        // The second login reports the first one's entry code as the previous one and gets a
        // different code of its own.
        QCOMPARE(f.context->previousEntryCode, firstCode);
        QVERIFY(f.context->entryCode > 0 && f.context->entryCode != firstCode);
    }

    void dataFolderKeepsThePlatformsSpelling_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("fixed");
#ifdef Q_OS_WIN
        // On Windows the path is trimmed and upper-cased.
        QTest::newRow("lower case") << "c:\\cegek\\adat"
                                    << "C:\\CEGEK\\ADAT";
        QTest::newRow("blanks around") << "  d:\\Iroda\\Local  "
                                       << "D:\\IRODA\\LOCAL";
#else
        // Elsewhere only the surrounding blanks are trimmed, and the case is kept.
        QTest::newRow("lower case") << "/srv/cegek/adat"
                                    << "/srv/cegek/adat";
        QTest::newRow("blanks around") << "  /home/iroda/Local  "
                                       << "/home/iroda/Local";
#endif
    }

    void dataFolderKeepsThePlatformsSpelling() {
        QFETCH(QString, typed);
        QFETCH(QString, fixed);
        QCOMPARE(LoginService::fixedDataFolder(typed), fixed);
    }

    void firstRunCreatesTheChosenFolder() {
        LoginFixture f(folder());
        const QString parent = f.folder.scratch(QStringLiteral("iroda"));
        const QString chosen = parent + QStringLiteral("/adatok");
        QVERIFY(QDir().mkpath(chosen));
        frmLogin& login = f.open();
        // ModalDriver runs the callback when the window named frmDirIni appears. run() reports
        // whether that happened, and failures collects what went wrong inside.
        ModalDriver driver;
        driver.then("frmDirIni", [&](QWidget* chooser) {
            auto* tree = control<QTreeView>(chooser, "Dir1");
            auto* model = qobject_cast<QFileSystemModel*>(tree->model());
            QVERIFY(model);
            // The chosen folder is selected in the chooser's file-system tree before the chooser's
            // OK is pressed.
            tree->setCurrentIndex(model->index(chosen));
            control<QPushButton>(chooser, "cmdOK")->click();
        });
        QVERIFY2(driver.run([&] { f.button("cmdBrowse")->click(); }),
                 qPrintable(driver.failures.join(u'\n')));
        QCOMPARE(f.field("txtDataBasePath")->text(), native(chosen));
        QCOMPARE(login.focusWidget(), f.field("txtDataBasePath"));

        f.button("cmdOK")->click();
        QCOMPARE(f.prompter().texts(), QStringList());
        QCOMPARE(login.result(), int(QDialog::Accepted));
        const QString expected = LoginService::fixedDataFolder(native(chosen));
        QCOMPARE(f.ini().read(kNetwork, QStringLiteral("DataBase Path"), QStringLiteral(" "), 512),
                 expected);
        // The files land in the folder the user chose, not in a look-alike.
        QVERIFY(QFileInfo(ProgramPaths::lapokDbIn(chosen)).isFile());
        QVERIFY(QFileInfo(ProgramPaths::blokkodDbIn(chosen)).isFile());
        // The parent holds only the chosen folder, so the login made no second folder beside it.
        QCOMPARE(QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("adatok")});
    }

    void firstRunRefusesEmptyFields_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("name") << ""
                              << "admin"
                              << "x"
                              << "A 'Belépő név' mező nem lehet üres!"
                              << "txtUserName";
        QTest::newRow("password") << "admin"
                                  << ""
                                  << "x"
                                  << "A 'Jelszó' mező nem lehet üres!"
                                  << "txtPassword";
        // A path made only of blanks counts as empty.
        QTest::newRow("data folder") << "admin"
                                     << "admin"
                                     << "   "
                                     << "A 'Adatbázis elérési útvonala' mező nem lehet üres!"
                                     << "txtDataBasePath";
    }

    void firstRunRefusesEmptyFields() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, folder);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        LoginFixture f(TestBase::folder());
        frmLogin& login = f.open();
        f.field("txtUserName")->setText(name);
        f.field("txtPassword")->setText(password);
        f.field("txtDataBasePath")->setText(folder);
        f.button("cmdOK")->click();
        QCOMPARE(f.prompter().shown.size(), 1);
        expectError(f.prompter().last(), message);
        // The window stays open for correction, the focus goes to the empty field, and the
        // first-run flag stays 1.
        QVERIFY(login.isVisible());
        QCOMPARE(login.focusWidget()->objectName(), focus);
        QCOMPARE(f.ini().read(kCreateSection, QStringLiteral("CreateDataBase")),
                 QStringLiteral("1"));
    }

    void unreadableSettingsEndTheProgram_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("no login name") << kNetwork << "Login Name"
                                       << "";
        QTest::newRow("no password") << kNetwork << "Password"
                                     << "";
        QTest::newRow("no first-run flag") << kCreateSection << "CreateDataBase"
                                           << "";
        // A hash string whose salt and digest parts are empty is treated as unreadable, like a
        // missing value.
        QTest::newRow("broken hash") << kNetwork << "Password"
                                     << "pbkdf2-sha256$100000$$";
    }

    void unreadableSettingsEndTheProgram() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        LoginFixture f(folder());
        // Written before open(), so the login meets the bad value while loading its settings,
        // shows one error, and closes itself with Rejected.
        QVERIFY(f.ini().write(section, key, value));
        frmLogin& login = f.open();
        QCOMPARE(f.prompter().shown.size(), 1);
        expectError(f.prompter().last(), QStringLiteral("Hiba a CEGNET.INI file olvasásakor!"));
        QCOMPARE(login.result(), int(QDialog::Rejected));
        QVERIFY(!login.isVisible());
    }

    // Normal start

    void buttonsFollowTheStoredLogin_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("stored login") << "kati"
                                      << "titok" << true;
        // Matching is exact, so a trailing blank in either field fails.
        QTest::newRow("name with a trailing blank") << "kati "
                                                    << "titok" << false;
        QTest::newRow("other name") << "kata"
                                    << "titok" << false;
        QTest::newRow("wrong password") << "kati"
                                        << "titko" << false;
        QTest::newRow("password with a trailing blank") << "kati"
                                                        << "titok " << false;
        QTest::newRow("service word") << "kati"
                                      << "@service" << true;
        // The service word counts only in the case it was made in, and only together with the
        // stored name.
        QTest::newRow("service word in lower case") << "kati"
                                                    << "@lower" << false;
        QTest::newRow("service word, other name") << "kata"
                                                  << "@service" << false;
    }

    void buttonsFollowTheStoredLogin() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, enabled);
        LoginFixture f(folder());
        f.storeLogin(QStringLiteral("kati"), QStringLiteral("titok"));
        f.open();
        // The placeholders become the real service word, which depends on the clock's date and the
        // settings.
        if (password == QLatin1String("@service")) password = f.serviceWord();
        if (password == QLatin1String("@lower")) password = f.serviceWord().toLower();
        // The name last: the rule holds whichever field is typed last.
        f.type("txtPassword", password);
        f.type("txtUserName", name);
        QCOMPARE(f.button("cmdOK")->isEnabled(), enabled);
        QCOMPARE(f.button("cmdCreatePassword")->isEnabled(), enabled);
        if (enabled) {
            // The buttons follow every change, back to disabled as well.
            QTest::keyClick(f.field("txtUserName"), Qt::Key_Backspace);
            QVERIFY(!f.button("cmdOK")->isEnabled());
            QVERIFY(!f.button("cmdCreatePassword")->isEnabled());
        }
        QCOMPARE(f.prompter().shown.size(), 0);
    }

    void typedTextIsMaskedUntilCtrl() {
        LoginFixture f(folder());
        f.storeLogin(QStringLiteral("kati"), QStringLiteral("titok"));
        f.open();
        QLineEdit* password = f.field("txtPassword");
        QCOMPARE(password->echoMode(), QLineEdit::Normal);
        // Ctrl in an empty field changes nothing.
        password->setFocus();
        // Ctrl toggles the display only when the field has text.
        QTest::keyClick(password, Qt::Key_Control);
        QCOMPARE(password->echoMode(), QLineEdit::Normal);
        f.type("txtPassword", QStringLiteral("ti"));
        // Typing switches the field to masked display, one asterisk per character.
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QCOMPARE(password->displayText(), QStringLiteral("**"));
        // Each Ctrl press toggles between clear and masked display.
        QTest::keyClick(password, Qt::Key_Control);
        QCOMPARE(password->echoMode(), QLineEdit::Normal);
        QCOMPARE(password->displayText(), QStringLiteral("ti"));
        QTest::keyClick(password, Qt::Key_Control);
        QCOMPARE(password->displayText(), QStringLiteral("**"));
        f.type("txtUserName", QStringLiteral("k"));
        // The name field is masked too once typed into, while its text stays the plain name.
        QCOMPARE(f.field("txtUserName")->displayText(), QStringLiteral("*"));
        QCOMPARE(f.field("txtUserName")->text(), QStringLiteral("k"));
    }

    void statusLineAndFocus() {
        LoginFixture f(folder());
        f.storeLogin(QStringLiteral("kati"), QStringLiteral("titok"));
        frmLogin& login = f.open();
        QVERIFY(QTest::qWaitForWindowActive(&login));
        QCOMPARE(login.focusWidget(), f.field("txtUserName"));
        f.field("txtPassword")->setFocus();
        // The status line follows the focus: the hint for the password field, an example path for
        // the data folder.
        QCOMPARE(f.status(), kPasswordHint);
        f.field("txtDataBasePath")->setFocus();
        QCOMPARE(f.status(),
                 QStringLiteral("ADATBÁZIS útvonala. Pl: C:\\Maravon\\ORVENYES\\LOCAL"));
        // Leaving "Kilép" goes back to the name.
        f.button("Vege")->setFocus();
        // Tab from the last button wraps round to the user name.
        QTest::keyClick(f.button("Vege"), Qt::Key_Tab);
        QTRY_COMPARE(login.focusWidget(), f.field("txtUserName"));
        // Escape does not leave the login.
        QTest::keyClick(f.field("txtUserName"), Qt::Key_Escape);
        QVERIFY(login.isVisible());
        f.button("Vege")->click();
        QCOMPARE(login.result(), int(QDialog::Rejected));
        QVERIFY(!login.isVisible());
        // Leaving through the exit button takes no entry code.
        QCOMPARE(f.context->entryCode, 0);
        QCOMPARE(f.prompter().shown.size(), 0);
    }

    void serviceWordLogsInTheAdministrator_data() {
        QTest::addColumn<bool>("serviceWord");
        QTest::newRow("stored password") << false;
        QTest::newRow("service word") << true;
    }

    void serviceWordLogsInTheAdministrator() {
        QFETCH(bool, serviceWord);
        LoginFixture f(folder());
        const QString data = f.storeLogin(QStringLiteral("kati"), QStringLiteral("titok"));
        frmLogin& login = f.open();
        const QString password = serviceWord ? f.serviceWord() : QStringLiteral("titok");
        f.type("txtUserName", QStringLiteral("kati"));
        f.type("txtPassword", password);
        f.button("cmdOK")->click();
        QCOMPARE(f.prompter().texts(), QStringList());
        QCOMPARE(login.result(), int(QDialog::Accepted));
        // Only the service word makes the user an administrator. The typed password is kept in the
        // context as given.
        QCOMPARE(f.context->administrator, serviceWord);
        QCOMPARE(f.context->loginPassword, password);
        // The data files are now taken from the stored data folder.
        QCOMPARE(f.paths().lapokDb(), ProgramPaths::lapokDbIn(data));
        QVERIFY(f.context->entryCode > 0);
        // The checks of the shared folder leave nothing of theirs in it.
        QCOMPARE(QDir(data).entryList({QStringLiteral("IRASPROBA*")}, QDir::Files | QDir::Hidden),
                 QStringList());
        // The service word never becomes the stored password.
        const QString stored =
            f.ini().read(kNetwork, QStringLiteral("Password"), QStringLiteral(" "), 512);
        QVERIFY(PasswordHash::verify(QStringLiteral("titok"), stored));
    }

    void wrongNameOrPasswordIsRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        QTest::newRow("name") << "kati "
                              << "titok"
                              << "Helytelen felhasználó név...javítsa!"
                              << int(LoginService::Field::UserName);
        QTest::newRow("password") << "kati"
                                  << "titkos"
                                  << "Helytelen jelszó...javítsa!"
                                  << int(LoginService::Field::Password);
    }

    void wrongNameOrPasswordIsRefused() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(int, focus);
        LoginFixture f(folder());
        const QString data = f.storeLogin(QStringLiteral("kati"), QStringLiteral("titok"));
        // The service is used without the window: load() reads the stored login, and loginOk is
        // called directly with the typed values.
        LoginService service(*f.context);
        QVERIFY(service.load());
        // A progress sink that ignores every call, since loginOk needs one but the test displays
        // nothing.
        class NoProgress : public SetupProgress {
            void setRange(int, int) override {}
            void setValue(int) override {}
            void setStatus(const QString&) override {}
            void setVisible(bool) override {}
            void setBusy(bool) override {}
        } progress;
        const LoginService::Result result = service.loginOk(name, password, native(data), progress);
        // Stay keeps the window open, and focus names the field to correct.
        QCOMPARE(result.outcome, LoginService::Outcome::Stay);
        QCOMPARE(int(result.focus), focus);
        QCOMPARE(f.prompter().shown.size(), 1);
        expectError(f.prompter().last(), message);
        QCOMPARE(f.context->entryCode, 0);
        // A refused login neither takes an entry code nor adopts a data folder.
        QVERIFY(f.paths().dataFolder().isEmpty());
    }

    void olderReadablePasswordIsHashedAtLogin() {
        LoginFixture f(folder());
        f.storeLogin(QStringLiteral("kati"), QStringLiteral("titok"));
        // The stored password is replaced by the older scrambled form with key 1, which the login
        // still accepts.
        QVERIFY(f.ini().write(kNetwork, QStringLiteral("Password"),
                              ScrambleText(QStringLiteral("titok"), QStringLiteral("1"))));
        frmLogin& login = f.open();
        f.type("txtUserName", QStringLiteral("kati"));
        f.type("txtPassword", QStringLiteral("titok"));
        f.button("cmdOK")->click();
        QCOMPARE(login.result(), int(QDialog::Accepted));
        const QString stored =
            f.ini().read(kNetwork, QStringLiteral("Password"), QStringLiteral(" "), 512);
        // After the login, the scrambled value has been replaced by a hash of the same password.
        QVERIFY(PasswordHash::isHash(stored));
        QVERIFY(PasswordHash::verify(QStringLiteral("titok"), stored));
    }

    void passwordHashForm() {
        const QString first = PasswordHash::make(QStringLiteral("titok"));
        const QString second = PasswordHash::make(QStringLiteral("titok"));
        // Four $-separated parts, the second of which is the round count that the test alters
        // below.
        QCOMPARE(first.split(u'$').size(), 4);
        QVERIFY(PasswordHash::isWellFormed(first));
        // A fresh salt every time: equal passwords do not show as equal entries.
        QVERIFY(first != second);
        QVERIFY(PasswordHash::verify(QStringLiteral("titok"), first));
        QVERIFY(PasswordHash::verify(QStringLiteral("titok"), second));
        // Case matters, and an empty password never matches.
        QVERIFY(!PasswordHash::verify(QStringLiteral("Titok"), first));
        QVERIFY(!PasswordHash::verify(QString(), first));
        QStringList parts = first.split(u'$');
        // With the round count changed to 99999, the same password derives a different digest, so
        // verify fails.
        parts[1] = QStringLiteral("99999");
        QVERIFY(!PasswordHash::verify(QStringLiteral("titok"), parts.join(u'$')));
        // Not well formed: zero rounds, a non-numeric count with empty salt and digest, counts of
        // 10000000 and 2000001, and the older scrambled form.
        for (const QString& broken :
             {QStringLiteral("pbkdf2-sha256$0$AAAA$AAAA"), QStringLiteral("pbkdf2-sha256$x$$"),
              // A forged round count would freeze the login for minutes.
              QStringLiteral("pbkdf2-sha256$10000000$AAAAAAAAAAAAAAAAAAAAAA==$AAAA"),
              QStringLiteral("pbkdf2-sha256$2000001$AAAAAAAAAAAAAAAAAAAAAA==$AAAA"),
              ScrambleText(QStringLiteral("titok"), QStringLiteral("1"))})
            QVERIFY(!PasswordHash::isWellFormed(broken));
        // verify refuses the forged round count as well, returning false.
        QVERIFY(!PasswordHash::verify(
            QStringLiteral("titok"),
            QStringLiteral("pbkdf2-sha256$10000000$AAAAAAAAAAAAAAAAAAAAAA==$AAAA")));
    }

    // New password

    void newPasswordIsStoredHashed() {
        LoginFixture f(folder());
        f.storeLogin(QStringLiteral("kati"), QStringLiteral("titok"));
        frmLogin& login = f.open();
        f.type("txtUserName", QStringLiteral("kati"));
        f.type("txtPassword", QStringLiteral("titok"));
        QVERIFY(f.button("cmdCreatePassword")->isEnabled());

        ModalDriver newPassword;
        // The callback runs inside the open new-password window. It checks the prefilled values
        // and the status line, then provokes two empty-field refusals, then stores a new login.
        newPassword.then<frmNewPassword>([&](frmNewPassword* window) {
            QCOMPARE(window->windowTitle(), QStringLiteral("Új jelszó megadása"));
            auto* name = control<QLineEdit>(window, "txtUserName");
            auto* password = control<QLineEdit>(window, "txtPassword");
            QCOMPARE(name->text(), QStringLiteral("kati"));
            QCOMPARE(password->text(), QStringLiteral("titok"));
            QCOMPARE(password->echoMode(), QLineEdit::Password);
            // The window is made active so that focus changes reach its status line.
            QApplication::setActiveWindow(window);
            password->setFocus();
            QCOMPARE(control<QLabel>(window, "lblStatus")->text(), kPasswordHint);
            name->setFocus();
            QCOMPARE(control<QLabel>(window, "lblStatus")->text(),
                     QStringLiteral("Adja meg a Felhasználó nevét!"));

            password->clear();
            control<QPushButton>(window, "cmdTarol")->click();
            QCOMPARE(f.prompter().shown.size(), 1);
            // The password is checked first, and its refusal puts the focus back on the password
            // field.
            expectError(f.prompter().last(), QStringLiteral("A 'Password' mező nem lehet üres!"));
            QCOMPARE(window->focusWidget(), password);
            name->clear();
            control<QPushButton>(window, "cmdTarol")->click();
            expectError(f.prompter().last(), QStringLiteral("A 'Belépő név' mező nem lehet üres!"));

            typeText(name, QStringLiteral("anna"));
            typeText(password, QStringLiteral("uj1234x"));
            // Only six characters are taken; the seventh typed one is not.
            QCOMPARE(password->text(), QStringLiteral("uj1234"));
            control<QPushButton>(window, "cmdTarol")->click();
            QCOMPARE(window->result(), int(QDialog::Accepted));
        });
        QVERIFY2(newPassword.run([&] { f.button("cmdCreatePassword")->click(); }),
                 qPrintable(newPassword.failures.join(u'\n')));
        // The two refusals are the only messages shown.
        QCOMPARE(f.prompter().shown.size(), 2);
        QCOMPARE(f.field("txtUserName")->text(), QStringLiteral("anna"));
        QCOMPARE(f.field("txtPassword")->text(), QStringLiteral("uj1234"));
        QVERIFY(f.button("cmdOK")->isEnabled());
        // Back in the login, the fields hold the new login, OK is enabled and the focus is on the
        // user name.
        QCOMPARE(login.focusWidget(), f.field("txtUserName"));
        QCOMPARE(f.context->loginName, QStringLiteral("anna"));
        QCOMPARE(f.ini().read(kNetwork, QStringLiteral("Login Name")),
                 ScrambleText(QStringLiteral("anna"), QStringLiteral("0")));
        const QString stored =
            f.ini().read(kNetwork, QStringLiteral("Password"), QStringLiteral(" "), 512);
        QVERIFY(PasswordHash::verify(QStringLiteral("uj1234"), stored));

        // "&Vissza" keeps the stored login.
        ModalDriver back;
        // cmdVissza closes without storing, even with a changed password in the field.
        back.then("frmNewPassword", [](QWidget* window) {
            control<QLineEdit>(window, "txtPassword")->setText(QStringLiteral("mas"));
            control<QPushButton>(window, "cmdVissza")->click();
        });
        QVERIFY2(back.run([&] { f.button("cmdCreatePassword")->click(); }),
                 qPrintable(back.failures.join(u'\n')));
        QCOMPARE(f.ini().read(kNetwork, QStringLiteral("Password"), QStringLiteral(" "), 512),
                 stored);
        // The login field keeps the last stored password, not the discarded one.
        QCOMPARE(f.field("txtPassword")->text(), QStringLiteral("uj1234"));

        f.button("cmdOK")->click();
        QCOMPARE(login.result(), int(QDialog::Accepted));
    }

    // Damage check

    void lapokLeftOpenByAKilledRun() {
        LoginFixture f(folder());
        const QString data = f.storeLogin(QStringLiteral("kati"), QStringLiteral("titok"));
        const QString lapok = ProgramPaths::lapokDbIn(data);
        const QString lockFile = DataFileLock::lockFilePathOf(lapok);
        const int companies = companyRows(*f.context, lapok);
        {
            // A child process holds the shared file open and is killed, leaving its lock file
            // behind as after a crash.
            HoldingCopy crashed(lapok);
            QVERIFY(crashed.started());
            crashed.kill();
        }
        QVERIFY(QFile::exists(lockFile));

        frmLogin& login = f.open();
        f.type("txtUserName", QStringLiteral("kati"));
        f.type("txtPassword", QStringLiteral("titok"));
        // The scripted No declines the repair.
        f.prompter().answer(Msg::Answer::No);
        f.button("cmdOK")->click();
        // Two messages: the repair question, then the error that the file could not be restored.
        QCOMPARE(f.prompter().shown.size(), 2);
        const Message& question = f.prompter().shown.at(0);
        QCOMPARE(question.text, repairQuestion(QStringLiteral("Lapok")));
        QCOMPARE(question.title, QStringLiteral("FIGYELEM! Központi adatbázis művelet!"));
        QCOMPARE(question.icon, Msg::Icon::Question);
        QCOMPARE(question.buttons, Msg::Buttons::YesNo);
        // No is the default answer, so accepting the question by default does not start a repair.
        QCOMPARE(question.defaultAnswer, Msg::Answer::No);
        expectError(f.prompter().last(),
                    QStringLiteral("A Lapok.mdb sérült, helyreállítása nem sikerült!"));
        QVERIFY(login.isVisible());
        QCOMPARE(login.focusWidget(), f.field("txtUserName"));
        // Declining keeps the lock file and lets no one in.
        QVERIFY(QFile::exists(lockFile));
        QCOMPARE(f.context->entryCode, 0);

        // The next try asks again; Yes repairs and lets the user in.
        f.prompter().clear();
        f.prompter().answer(Msg::Answer::Yes);
        f.button("cmdOK")->click();
        QCOMPARE(f.prompter().texts(), QStringList{repairQuestion(QStringLiteral("Lapok"))});
        QCOMPARE(login.result(), int(QDialog::Accepted));
        // The repair removed the lock, kept a safety copy and a compacted backup, removed the
        // compacting work file, and lost no company rows.
        QVERIFY(!QFile::exists(lockFile));
        QVERIFY(QFileInfo(f.paths().safetyCopy(QStringLiteral("Lapok"))).isFile());
        QVERIFY(QFileInfo(f.paths().compactBackupCopy(QStringLiteral("Lapok"))).isFile());
        QVERIFY(!QFileInfo::exists(f.paths().compactWorkingCopy(QStringLiteral("Lapok"))));
        QCOMPARE(companyRows(*f.context, lapok), companies);
        QVERIFY(f.context->entryCode > 0);
    }

    void kmtLeftOpenIsReplacedByItsTemplate() {
        LoginFixture f(folder());
        f.storeLogin(QStringLiteral("kati"), QStringLiteral("titok"));
        const ProgramPaths& paths = f.paths();
        {
            Database kmt = openDataFile(*f.context, paths.kmtDb());
            // Changing the entry code makes the file's bytes distinct, so the safety copy can be
            // matched against them.
            kmt.execute(QStringLiteral("UPDATE BELEP SET BELEPKOD = 57;"));
        }
        const QByteArray damaged = contents(paths.kmtDb());
        // A template without the entry-code table: the login has to create it.
        const QString blank = paths.blankTemplate(QStringLiteral("KMT.mdb"));
        QVERIFY(QFile::remove(blank));
        // The new database uses the program's database password but has no tables.
        Database::create(blank, f.context->settings().databasePassword);
        const QString lockFile = DataFileLock::lockFilePathOf(paths.kmtDb());
        // An empty lock file with no process behind it marks the file as left open.
        QVERIFY(writeFile(lockFile, QByteArray()));

        frmLogin& login = f.open();
        f.type("txtUserName", QStringLiteral("kati"));
        f.type("txtPassword", QStringLiteral("titok"));
        f.button("cmdOK")->click();
        // No question is asked for this file; it is simply replaced.
        QCOMPARE(f.prompter().texts(), QStringList());
        QCOMPARE(login.result(), int(QDialog::Accepted));
        QVERIFY(!QFile::exists(lockFile));
        // The safety copy holds the old file byte for byte.
        QCOMPARE(contents(paths.safetyCopy(QStringLiteral("KMT"))), damaged);
        // The template knew no previous run.
        QCOMPARE(f.context->previousEntryCode, 0);
        QVERIFY(f.context->entryCode > 0);
        Database kmt = openDataFile(*f.context, paths.kmtDb());
        QVERIFY(kmt.hasTable(QStringLiteral("BELEP")));
        // The login created BELEP in the fresh file and wrote its single row with the new entry
        // code.
        Recordset belep = kmt.openRecordset(QStringLiteral("SELECT * FROM BELEP;"));
        QCOMPARE(belep.recordCount(), 1);
        QCOMPARE(int(belep.number(QStringLiteral("BELEPKOD"))), f.context->entryCode);
    }

    // Files the login cannot work with: one message names the file (or its
    // folder), says what is wrong and what to do, and the window stays open
    // for another try. Placeholders: @DATA the data folder, @LAPOK, @BLOKKOD
    // and @KMT the files.
    void unusableFilesAreNamed_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("firstLine");
        const QString notWritable = QStringLiteral(
            "A(z) @DATA könyvtár nem írható, ezért a program nem tud benne "
            "dolgozni!");
        const QString damaged = QStringLiteral("A(z) %1 sérült, vagy nem a program adatbázisa!");
        QTest::newRow("KMT.mdb of random bytes") << "random KMT" << damaged.arg("@KMT");
        QTest::newRow("read-only data folder") << "read-only folder" << notWritable;
        QTest::newRow("read-only folder at first run") << "read-only first run" << notWritable;
        QTest::newRow("read-only LAPOK.MDB")
            << "read-only LAPOK"
            << "A(z) @LAPOK adatbázis csak olvasható, ezért a program nem tud vele dolgozni!";
        QTest::newRow("LAPOK.MDB is a folder") << "LAPOK folder"
                                               << "A(z) @LAPOK nem adatbázis, hanem könyvtár!";
        QTest::newRow("KMT.mdb is a folder") << "KMT folder"
                                             << "A(z) @KMT nem adatbázis, hanem könyvtár!";
        QTest::newRow("BLOKKOD.MDB missing") << "no BLOKKOD"
                                             << "A(z) @BLOKKOD adatbázis nem található!";
        QTest::newRow("KMT.mdb missing") << "no KMT"
                                         << "A(z) @KMT adatbázis nem található!";
        QTest::newRow("data folder gone")
            << "no data folder"
            << "A(z) @DATA könyvtár nem található, vagy nem elérhető!";
        QTest::newRow("LAPOK.MDB of another program") << "foreign LAPOK" << damaged.arg("@LAPOK");
        QTest::newRow("other data-file password in the settings")
            << "password setting"
            << "A(z) @LAPOK adatbázis jelszava nem egyezik a program beállításában megadott "
               "adatbázis-jelszóval!";
    }

    void unusableFilesAreNamed() {
        QFETCH(QString, fault);
        QFETCH(QString, firstLine);
        LoginFixture f(folder());
        // The first-run case writes a new empty data folder straight into the settings and leaves
        // the first-run flag untouched, so the login treats it as a first run.
        const bool firstRun = fault == QLatin1String("read-only first run");
        QString data;
        if (firstRun) {
            data = f.folder.scratch(QStringLiteral("kozos"));
            QVERIFY(QDir().mkpath(data));
            QVERIFY(f.ini().write(kNetwork, QStringLiteral("DataBase Path"), native(data)));
        } else {
            data = f.storeLogin(QStringLiteral("kati"), QStringLiteral("titok"));
        }
        const QString lapok = ProgramPaths::lapokDbIn(data);
        const QString blokkod = ProgramPaths::blokkodDbIn(data);
        const QString kmt = f.paths().kmtDb();
        // Holds the write restriction until the test ends, when its destructor gives the rights
        // back.
        std::optional<WriteAccessTaken> readOnly;
        if (fault == QLatin1String("random KMT")) {
            // 8192 random bytes take the place of the program copy's own file.
            QVERIFY(writeFile(kmt, randomBytes(8192)));
        } else if (fault == QLatin1String("read-only folder") || firstRun) {
            readOnly.emplace(data);
        } else if (fault == QLatin1String("read-only LAPOK")) {
            readOnly.emplace(lapok);
        } else if (fault == QLatin1String("LAPOK folder")) {
            QVERIFY(QFile::remove(lapok) && QDir().mkdir(lapok));
        } else if (fault == QLatin1String("KMT folder")) {
            QVERIFY(QFile::remove(kmt) && QDir().mkdir(kmt));
        } else if (fault == QLatin1String("no BLOKKOD")) {
            QVERIFY(QFile::remove(blokkod));
        } else if (fault == QLatin1String("no KMT")) {
            QVERIFY(QFile::remove(kmt));
        } else if (fault == QLatin1String("no data folder")) {
            QVERIFY(QDir(data).removeRecursively());
        } else if (fault == QLatin1String("foreign LAPOK")) {
            // A database of the same engine that some other program keeps.
            QVERIFY(QFile::remove(lapok));
            // A different password and a table the program does not use.
            Database::create(lapok, QStringLiteral("idegen"));
            Database(lapok, QStringLiteral("idegen"))
                .execute(QStringLiteral("CREATE TABLE UGYFELEK (NEV TEXT);"));
        } else if (fault == QLatin1String("password setting")) {
            // A different database password in the settings, which only a new context reads, hence
            // restart().
            QVERIFY(f.ini().write(QStringLiteral("Beállítások"), QStringLiteral("DatabasePassword"),
                                  QStringLiteral("masik")));
            f.restart();
        }
        // When the process has rights the restriction cannot take away, the case is skipped
        // instead of failed.
        if (readOnly && !readOnly->refused())
            QSKIP(
                "Neither the file modes nor dropping the capabilities that override them "
                "keep this process from writing.");

        frmLogin& login = f.open();
        if (!firstRun) {
            // Whole words: each keystroke would check the slow password hash anew.
            f.field("txtUserName")->setText(QStringLiteral("kati"));
            f.field("txtPassword")->setText(QStringLiteral("titok"));
        }
        f.button("cmdOK")->click();

        QCOMPARE(f.prompter().shown.size(), 1);
        const Message& shown = f.prompter().last();
        const QStringList lines = shown.text.split(u'\n');
        // The placeholders take the native spellings of the paths, as the message shows them.
        firstLine.replace(QLatin1String("@DATA"), native(data))
            .replace(QLatin1String("@LAPOK"), native(lapok))
            .replace(QLatin1String("@BLOKKOD"), native(blokkod))
            .replace(QLatin1String("@KMT"), native(kmt));
        QCOMPARE(lines.first(), firstLine);
        // Then what to do about it.
        QVERIFY2(lines.size() >= 2 && !lines.at(1).isEmpty(), qPrintable(shown.text));
        QCOMPARE(shown.icon, Msg::Icon::Critical);
        QCOMPARE(shown.title, QStringLiteral("Figyelem"));
        QVERIFY(login.isVisible());
        QCOMPARE(login.focusWidget(), f.field("txtUserName"));
        QCOMPARE(f.context->entryCode, 0);
        // A first run refused stays a first run, so another folder can be chosen.
        QCOMPARE(f.ini().read(kCreateSection, QStringLiteral("CreateDataBase")),
                 firstRun ? QStringLiteral("1") : QStringLiteral("0"));
        // Browse is enabled only on a first run.
        QVERIFY(f.button("cmdBrowse")->isEnabled() == firstRun);
    }

    // A colleague simply working holds the lock file: that is no irregular exit,
    // so nobody is asked to repair and nothing is touched.
    void fileOfARunningCopyIsNotTouched_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("shared file") << "Lapok";
        QTest::newRow("program copy's file") << "KMT";
    }

    void fileOfARunningCopyIsNotTouched() {
        QFETCH(QString, name);
        LoginFixture f(folder());
        const QString data = f.storeLogin(QStringLiteral("kati"), QStringLiteral("titok"));
        const QString file =
            name == QLatin1String("Lapok") ? ProgramPaths::lapokDbIn(data) : f.paths().kmtDb();
        const QByteArray before = contents(file);
        // A live child process holds the file open, with its lock file present.
        HoldingCopy running(file);
        QVERIFY(running.started());

        frmLogin& login = f.open();
        f.type("txtUserName", QStringLiteral("kati"));
        f.type("txtPassword", QStringLiteral("titok"));
        f.button("cmdOK")->click();
        for (const Message& shown : f.prompter().shown)
            QVERIFY2(!shown.text.contains(QLatin1String("JAVÍTÁSRA SZORUL")) &&
                         !shown.text.contains(QLatin1String("helyreállítása")),
                     qPrintable(shown.text));
        QVERIFY(running.running());
        QVERIFY(QFile::exists(DataFileLock::lockFilePathOf(file)));
        // No safety copy exists, because nothing was repaired.
        QVERIFY(!QFile::exists(f.paths().safetyCopy(name)));
        if (name == QLatin1String("Lapok")) {
            // The colleague's file simply takes this login's entry-code rows.
            QVERIFY(f.prompter().shown.isEmpty());
            QCOMPARE(login.result(), int(QDialog::Accepted));
            QVERIFY(f.context->entryCode > 0);
        } else {
            // The entry codes need the copy's own file for themselves.
            QCOMPARE(contents(file), before);
            QVERIFY(login.isVisible());
            QCOMPARE(f.context->entryCode, 0);
            QCOMPARE(f.prompter().shown.size(), 1);
            QCOMPARE(f.prompter().last().text.section(u'\n', 0, 0),
                     QStringLiteral("A(z) %1 adatbázist a program egy másik, ugyanebből a "
                                    "könyvtárból indított példánya használja!")
                         .arg(native(file)));
        }
    }
};

int main(int argc, char* argv[]) {
    // When started as the holding child, the process does that job and exits before any
    // QApplication or test is created.
    if (HoldingCopy::runIfAsked(argc, argv)) return 0;
    QApplication app(argc, argv);
    LoginTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_login.moc"
