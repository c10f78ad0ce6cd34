// The test base itself: a missing control and a failed step in a modal window
// each cost one failed test, never the test program; the modal driver handles
// windows in order and closes what it did not expect; every test gets folders
// of its own.
#include "common/TestBase.h"
#include "store/Database.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

namespace {

// When the program is started with this flag, main runs DeliberateFailures instead of the real
// tests. failuresCostOneTestEach starts such a child.
const char kDeliberate[] = "--deliberate";

// A dialog with one button that opens the next dialog, if any, modally.
class Dialog : public QDialog {
  public:
    // next is not owned by the dialog and must outlive it. A click runs next modally in its own
    // event loop, and this dialog accepts only after next has closed.
    explicit Dialog(const QString& name, QDialog* next = nullptr) {
        setObjectName(name);
        auto* button = new QPushButton(QStringLiteral("Tovább"), this);
        button->setObjectName(QStringLiteral("cmdTovabb"));
        connect(button, &QPushButton::clicked, this, [this, next] {
            if (next != nullptr) next->exec();
            accept();
        });
    }
};

}  // namespace

// Run in a child program: fails on purpose, so that the parent can read what
// the failures look like and that the program went on after them.
class DeliberateFailures : public TestBase {
    Q_OBJECT

  private slots:
    void missingControl() {
        QWidget window;
        // Both lookups miss. The parent expects a failure line for each one, so the first miss
        // must neither end the function nor crash the program.
        control<QPushButton>(window, "cmdNincs")->click();
        control<QLineEdit>(window, "txtNincs")->setText(QStringLiteral("tovább megy"));
    }

    void failedStepLeavesNoWindowOpen() {
        Dialog dialog(QStringLiteral("frmElso"));
        ModalDriver driver;
        // The failing check returns from the step and leaves the dialog open. poll() then sees the
        // failed test and closes the dialog, so exec() returns and the line below is printed.
        driver.then("frmElso", [](QWidget*) { QVERIFY(false); });
        driver.run([&] { dialog.exec(); });
        qInfo("a párbeszédablak bezárult");
    }

    // This passes only if the program survived the two failures before it. The parent looks for
    // its PASS line.
    void afterwards() { QVERIFY(folder().isValid()); }
};

class TestBaseTest : public TestBase {
    Q_OBJECT

  private:
    // Lives on the test object, so it carries the first data row's folder into the second.
    QString firstFolder_;

  private slots:
    void controlFindsTheNamedChild() {
        Dialog dialog(QStringLiteral("frmElso"));
        QCOMPARE(control<QPushButton>(dialog, "cmdTovabb")->text(), QStringLiteral("Tovább"));
        QCOMPARE(control<QWidget>(&dialog, "cmdTovabb")->objectName(), QStringLiteral("cmdTovabb"));
    }

    void failuresCostOneTestEach() {
        QProcess child;
        // The child is run with only the flag, so it runs DeliberateFailures.
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kDeliberate)});
        QVERIFY(child.waitForFinished(60000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        // qExec returns the number of failed tests, and two of the three fail.
        QCOMPARE(child.exitCode(), 2);
        QVERIFY2(out.contains(QStringLiteral("FAIL!  : DeliberateFailures::missingControl() nincs "
                                             "ilyen vezérlő: cmdNincs (QWidget)")),
                 qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("nincs ilyen vezérlő: txtNincs")), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("FAIL!  : "
                                             "DeliberateFailures::failedStepLeavesNoWindowOpen()")),
                 qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("a párbeszédablak bezárult")), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("PASS   : DeliberateFailures::afterwards()")),
                 qPrintable(out));
    }

    // third has no objectName, so the driver knows it by its class name "QDialog", and the step
    // records an empty name for it.
    void driverWorksThroughNestedWindowsInOrder() {
        // Known by its class name, as windows without an objectName are.
        QDialog third;
        Dialog second(QStringLiteral("masodik"), &third);
        Dialog first(QStringLiteral("elso"), &second);
        QStringList steps;
        const auto press = [&](QWidget* window) {
            steps << window->objectName();
            control<QPushButton>(window, "cmdTovabb")->click();
        };
        ModalDriver driver;
        // Each press opens the next dialog from inside the step. The nested poll() works only
        // because poll() books its next look before running the step.
        driver.then("elso", press).then("masodik", press).then<QDialog>([&](QDialog* window) {
            steps << window->objectName();
            window->accept();
        });
        QVERIFY2(driver.run([&] { first.exec(); }), qPrintable(driver.failures.join(u'\n')));
        QCOMPARE(steps, (QStringList{"elso", "masodik", ""}));
        QCOMPARE(driver.seen, (QStringList{"elso", "masodik", "QDialog"}));
        // first is accepted only after second's exec() has returned, which in turn waits for
        // third.
        QCOMPARE(first.result(), int(QDialog::Accepted));
    }

    void driverClosesWhatItDidNotExpect() {
        Dialog other(QStringLiteral("masik"));
        ModalDriver driver;
        driver.then("vart", [](QWidget* window) { window->close(); });
        // "masik" appears where "vart" was expected, so it is recorded and closed. "vart" is then
        // left over when the action returns, and that failure comes second.
        QVERIFY(!driver.run([&] { other.exec(); }));
        QCOMPARE(driver.failures, (QStringList{"váratlan ablak: masik", "nem nyílt meg: vart"}));
        QVERIFY(!other.isVisible());
    }

    void driverClosesAWindowLeftOpenPastItsTimeLimit() {
        Dialog forgotten(QStringLiteral("elfelejtett"));
        ModalDriver driver;
        // The step does nothing, so the dialog stays open until a poll after 300 ms finds the
        // limit passed and closes it. The step was used up, so nothing is left over.
        driver.timeLimit = std::chrono::milliseconds(300);
        driver.then("elfelejtett", [](QWidget*) {});
        QVERIFY(!driver.run([&] { forgotten.exec(); }));
        QCOMPARE(driver.failures, QStringList{"időtúllépés: elfelejtett nyitva maradt"});
        QVERIFY(!forgotten.isVisible());
    }

    void driverLeavesAModalWindowThatWasAlreadyOpen() {
        Dialog picker(QStringLiteral("valaszto"));
        Dialog editor(QStringLiteral("szerkeszto"));
        // The editor is a visible modal window before run(), so it goes into preexisting_. The 50
        // ms wait lets polls see it as the active modal window, and they must ignore it rather
        // than call it unexpected.
        editor.setModal(true);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        ModalDriver driver;
        driver.then("valaszto", [](QWidget* window) { window->close(); });
        const bool ran = driver.run([&] {
            QTest::qWait(50);
            picker.exec();
        });
        QVERIFY2(ran, qPrintable(driver.failures.join(u'\n')));
        QVERIFY(editor.isVisible());
    }

    // Two rows run the same function twice, and init() and cleanup() run around each row.
    void everyTestGetsAFolderOfItsOwn_data() {
        QTest::addColumn<int>("round");
        QTest::newRow("first") << 1;
        QTest::newRow("second") << 2;
    }

    void everyTestGetsAFolderOfItsOwn() {
        QFETCH(int, round);
        QVERIFY(QFileInfo(folder().path()).isDir());
        // With the default DataFolder::None no data folder is set.
        QCOMPARE(context().paths().dataFolder(), QString());
        if (round == 1) {
            firstFolder_ = folder().path();
            // This answer is queued and never used. Round two finds the queue empty, which shows
            // that the prompter is a new one.
            prompter().answer(Msg::Answer::No);
            return;
        }
        QVERIFY(!firstFolder_.isEmpty());
        QVERIFY(folder().path() != firstFolder_);
        // Round one's cleanup() dropped the folder object, and its temporary directory went with
        // it.
        QVERIFY(!QFileInfo::exists(firstFolder_));
        QVERIFY(prompter().answers.empty());
    }
};

// The data folder of the item and register tests, as written by its helpers.
class TestDataFolderTest : public TestBase {
    Q_OBJECT

  public:
    // Own makes init() build a TestDataFolder as well.
    TestDataFolderTest() : TestBase(DataFolder::Own) {}

  private slots:
    void isSetAsALoginLeavesIt() {
        QCOMPARE(context().paths().dataFolder(), data().path());
        QVERIFY(QFileInfo(context().paths().lapokDb()).isFile());
        QVERIFY(QFileInfo(context().paths().blokkodDb()).isFile());
        QVERIFY(QFileInfo(context().paths().lapokDb()).isWritable());
        QCOMPARE(context().entryCode, TestDataFolder::kEntryCode);
        // The FixedClock's default day falls in 2026, which gives this working year.
        QCOMPARE(context().workingYear, QStringLiteral("2026"));
    }

    void writesCompaniesSubmissionsAndKeys() {
        data().addCompany(12, QStringLiteral("Minta"));
        data().addSubmission(12, 5, QStringLiteral("beadvány"), QStringLiteral("2026.02.03"));
        data().setNextCode(QStringLiteral("DOKUMENTUM"), 5);
        QCOMPARE(data().value(QStringLiteral("SELECT CNEV1 FROM CEGEK WHERE CEGKOD = ?"), {12}),
                 QVariant(QStringLiteral("Minta Kft.")));
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM DOKUMENTUM WHERE CEGKOD = 12 AND "
                                             "DOKDATUM = '2026.02.03'")),
                 1);
        QCOMPARE(data().keyRow(QStringLiteral("DOKUMENTUM")), QStringLiteral("5/0"));
        QVERIFY(
            !data().value(QStringLiteral("SELECT CEGKOD FROM CEGEK WHERE CEGKOD = 99")).isValid());
    }

    void companyIndexLeavesTheWorkCompanyAlone() {
        context().workCegkod = 3;
        QVERIFY(data().addCompanyIndex(12));
        // The program names the index table for company 12 "KMT_0012", and it is made empty.
        QVERIFY(data().indexTables().contains(QStringLiteral("KMT_0012")));
        QCOMPARE(data().indexCount(QStringLiteral("SELECT * FROM KMT_0012")), 0);
        QCOMPARE(context().workCegkod, 3);
    }
};

int main(int argc, char* argv[]) {
    // Widgets need a QApplication before any test runs.
    QApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == kDeliberate) {
        DeliberateFailures deliberate;
        // Only the program name is passed, so the flag is not read as a Qt Test option.
        return QTest::qExec(&deliberate, 1, argv);
    }
    // The failed-test counts of both classes add up to the exit code, which is 0 when everything
    // passed.
    int failures = 0;
    TestBaseTest base;
    failures += QTest::qExec(&base, argc, argv);
    TestDataFolderTest dataFolder;
    failures += QTest::qExec(&dataFolder, argc, argv);
    return failures;
}

#include "tst_test_base.moc"
