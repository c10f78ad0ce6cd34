// The guided flows of the main window end to end, with the real windows on real
// data files: from the start button through the choosers and entry windows
// into the items editor, one item stored, into the register browser, with the
// rows in the data files checked at the end. One test runs the whole program
// from the start-up windows and the first-run login to the 13T201T file.
//
// With ORVENYES_SCREENSHOTS set to a folder, every window met is saved there
// as a PNG; under a real X display the whole screen is saved too.
#include "app/StartButtons.h"
#include "app/StartPicture.h"
#include "app/Startup.h"
#include "app/WindowRoutines.h"
#include "app/frmFOFORM.h"
#include "app/frmLogin.h"
#include "common/KeyTyping.h"
#include "common/TestBase.h"
#include "reference/ListView.h"
#include "register/CompanyIndex.h"
#include "register/frmCegbej.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

void click(QWidget* window, const QString& name) {
    QPushButton* button = control<QPushButton>(window, name);
    QVERIFY2(button->isEnabled(), qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

void type(QWidget* window, const QString& field, const QString& text) {
    auto* edit = control<QLineEdit>(window, field);
    edit->setFocus();
    typeText(edit, text);
}

// Saves what the user sees of a window, when screenshots are asked for.
class Screenshots {
  public:
    Screenshots() : folder_(qEnvironmentVariable("ORVENYES_SCREENSHOTS")) {
        if (!folder_.isEmpty()) QDir().mkpath(folder_);
    }
    void take(QWidget* window, const QString& what) {
        if (folder_.isEmpty() || window == nullptr) return;
        QApplication::processEvents();
        const QString base = QStringLiteral("%1/%2_%3")
                                 .arg(folder_)
                                 .arg(++count_, 2, 10, QLatin1Char('0'))
                                 .arg(what);
        window->grab().save(base + QStringLiteral(".png"));
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            QProcess::execute(QStringLiteral("import"),
                              {QStringLiteral("-window"), QStringLiteral("root"),
                               base + QStringLiteral("_kepernyo.png")});
    }

  private:
    QString folder_;
    int count_ = 0;
};

}  // namespace

class FlowsEndToEndTest : public TestBase {
    Q_OBJECT

  public:
    FlowsEndToEndTest() : TestBase(DataFolder::Own) {}

  private:
    Screenshots shots_;
    // The prompter of the program run the steps work in.
    ScriptedPrompter* answering_ = nullptr;

    std::unique_ptr<frmFOFORM> mainWindow() {
        auto window = std::make_unique<frmFOFORM>(context());
        window->loginSucceeded();
        if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
        return window;
    }

    // A stored company with its index table and one submission.
    void addStoredCompany(int cegkod, int dokkod) {
        data().addCompany(cegkod, QStringLiteral("Tárolt Kft."));
        data().addSubmission(cegkod, dokkod, QStringLiteral("régi beadvány"));
        QVERIFY(data().addCompanyIndex(cegkod));
        data().setNextCode(QStringLiteral("CEGEK"), cegkod);
        data().setNextCode(QStringLiteral("DOKUMENTUM"), dokkod);
    }

    // The steps of the windows, as a user fills them in.
    ModalDriver::Step chooseRow(const QString& list, const QString& code) {
        return [this, list, code](QWidget* chooser) {
            auto* rows = control<ListView>(chooser, list);
            int found = -1;
            for (int row = 0; row < rows->rowCount() && found < 0; ++row)
                if (rows->text(row, 2).contains(code)) found = row;
            QVERIFY2(found >= 0, qPrintable(code));
            rows->setCurrentRow(found);
            shots_.take(chooser, chooser->objectName());
            click(chooser, QStringLiteral("cmdKivalaszt"));
        };
    }
    // The company chooser, left for a company not yet in the register.
    ModalDriver::Step chooseNewCompany() {
        return [this](QWidget* chooser) {
            shots_.take(chooser, chooser->objectName());
            click(chooser, QStringLiteral("cmdUjCeg"));
        };
    }

    ModalDriver::Step newCompany(const QString& name) {
        return [this, name](QWidget* window) {
            type(window, QStringLiteral("txtCegnev"), name);
            click(window, QStringLiteral("cmdIsmetel"));
            type(window, QStringLiteral("txtAdoszam"), QStringLiteral("24861359242"));
            shots_.take(window, window->objectName());
            click(window, QStringLiteral("BtnKivalaszt"));
        };
    }
    ModalDriver::Step newSubmission() {
        return [this](QWidget* window) {
            shots_.take(window, window->objectName());
            click(window, QStringLiteral("BtnKivalaszt"));
        };
    }
    // One item stored in the editor, then back to browsing; exporting asks for
    // the 13T201T file through the print and export dialog. The code is one of
    // the register's classification: the programming class of TEÁOR'08 (6201)
    // or of TEÁOR'25 (6210).
    ModalDriver::Step editor(bool exporting = false, const QString& code = QStringLiteral("6201")) {
        return [this, exporting, code](QWidget* window) {
            click(window, QStringLiteral("cmdNew"));
            type(window, QStringLiteral("BK9_01S01"), code);
            type(window, QStringLiteral("BK9_01S02"), QStringLiteral("Számítógépes programozás"));
            shots_.take(window, QStringLiteral("frmVA8_9_tetel"));
            click(window, QStringLiteral("cmdTAROL"));
            click(window, QStringLiteral("cmdMEGSEM"));
            QCOMPARE(
                control<QTreeWidget>(window, QStringLiteral("listvTEAOR"))->topLevelItemCount(), 1);
            shots_.take(window, QStringLiteral("frmVA8_9_tarolva"));
            if (exporting) click(window, QStringLiteral("cmdVB"));
            click(window, QStringLiteral("cmdVissza"));
        };
    }
    ModalDriver::Step exportDialog(QString* written) {
        return [this, written](QWidget* dialog) {
            const QString folder =
                control<QPlainTextEdit>(dialog, QStringLiteral("txtDataBasePath"))->toPlainText();
            shots_.take(dialog, dialog->objectName());
            // "Megnyitja az ÁNYK-ban?" and the like: No.
            answering_->answer(Msg::Answer::No);
            click(dialog, QStringLiteral("cmdVB"));
            const QStringList files =
                QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Time);
            *written = files.isEmpty() ? folder : QDir(folder).filePath(files.first());
        };
    }
    ModalDriver::Step browser(const QString& selectedKey) {
        return [this, selectedKey](QWidget* window) {
            auto* tree = control<QTreeWidget>(window, QStringLiteral("CEGBEJ"));
            QCOMPARE(frmCegbej::keyOf(tree->currentItem()), selectedKey);
            shots_.take(window, window->objectName());
            click(window, QStringLiteral("cmdOK"));
        };
    }

    bool run(ModalDriver& driver, frmFOFORM& window, const QString& startButton) {
        const bool ran = driver.run(
            [&] { QTest::mouseClick(window.startPicture()->button(startButton), Qt::LeftButton); });
        if (!ran) qWarning("%s", qPrintable(driver.failures.join(u'\n')));
        return ran;
    }

    // The rows a finished flow leaves: the submission of the company, its sheet
    // row, one item and the item's index row in the company's table.
    void verifyStored(int cegkod, int dokkod) {
        QCOMPARE(data().value(QStringLiteral("SELECT CEGKOD FROM DOKUMENTUM WHERE DOKKOD=? AND "
                                             "TOROLT=FALSE"),
                              {dokkod}),
                 QVariant(cegkod));
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM LAPOK WHERE DOKKOD=? AND "
                                             "TIPUSKOD='VA8_9' AND TOROLT=FALSE"),
                              {dokkod}),
                 1);
        const QVariant item = data().value(
            QStringLiteral("SELECT LAPTETKOD FROM VA8_9Data WHERE DOKKOD=? AND CEGKOD=? AND "
                           "BK9_01S01='6201' AND TOROLT=FALSE"),
            {dokkod, cegkod});
        QVERIFY(item.isValid());
        Database blokkod = data().blokkod();
        const Recordset index = blokkod.openRecordset(
            QStringLiteral("SELECT * FROM %1 WHERE LAPTETKOD=?").arg(CompanyIndexTable(cegkod)),
            {item});
        QCOMPARE(index.recordCount(), 1);
        QCOMPARE(index.text(QStringLiteral("MEZONEV")), QStringLiteral("BK9_01"));
    }

    void verifyReset() {
        QCOMPARE(context().startFlow, 0);
        QCOMPARE(context().windowResult, 0);
        QCOMPARE(context().workCegkod, 0);
        QCOMPARE(context().workDokkod, 0);
        QVERIFY(!context().menuBusy);
    }

    void setUp() override { answering_ = &prompter(); }

  private slots:

    void newRequestWithANewCompany() {
        auto window = mainWindow();
        QVERIFY(window);
        shots_.take(window.get(), QStringLiteral("frmFOFORM"));
        ModalDriver driver;
        driver.then("frmCegValaszt", chooseNewCompany())
            .then("frmUjCegRogzit", newCompany(QStringLiteral("Első Kft.")))
            .then("frmUjDokrogzit", newSubmission())
            .then("frmVA8_9", editor())
            .then("frmCegbej", browser(QStringLiteral("DK_1")));
        QVERIFY(run(driver, *window, StartButtons::kNewRequest));
        QCOMPARE(data().value(QStringLiteral("SELECT CEGNEV FROM CEGEK WHERE CEGKOD=1")),
                 QVariant(QStringLiteral("Első Kft.")));
        verifyStored(1, 1);
        verifyReset();
        QVERIFY(prompter().shown.isEmpty());
    }

    void storedRequest() {
        addStoredCompany(4, 9);
        auto window = mainWindow();
        QVERIFY(window);
        ModalDriver driver;
        driver
            .then("frmCegValaszt",
                  [this](QWidget* chooser) {
                      QVERIFY(
                          !control<QPushButton>(chooser, QStringLiteral("cmdUjCeg"))->isVisible());
                      chooseRow(QStringLiteral("lwCegek"), QStringLiteral("4"))(chooser);
                  })
            .then("frmDokValaszt", chooseRow(QStringLiteral("lwBeadvanyok"), QStringLiteral("9")))
            .then("frmVA8_9", editor())
            .then("frmCegbej", browser(QStringLiteral("DK_9")));
        QVERIFY(run(driver, *window, StartButtons::kStoredRequest));
        verifyStored(4, 9);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM DOKUMENTUM")), 1);
        verifyReset();
    }

    void newCompanyFlow() {
        auto window = mainWindow();
        QVERIFY(window);
        ModalDriver driver;
        driver.then("frmUjCegRogzit", newCompany(QStringLiteral("Harmadik Bt.")))
            .then("frmUjDokrogzit", newSubmission())
            .then("frmVA8_9", editor())
            .then("frmCegbej", browser(QStringLiteral("DK_1")));
        QVERIFY(run(driver, *window, StartButtons::kNewCompany));
        verifyStored(1, 1);
        verifyReset();
    }

    void storedCompanyFlowWithTheXmlExport() {
        addStoredCompany(7, 3);
        auto window = mainWindow();
        QVERIFY(window);
        QString written;
        ModalDriver driver;
        driver.then("frmCegValaszt", chooseRow(QStringLiteral("lwCegek"), QStringLiteral("7")))
            .then("frmUjDokrogzit", newSubmission())
            .then("frmVA8_9", editor(true))
            .then("frmCegbejPrint", exportDialog(&written))
            .then("frmCegbej", browser(QStringLiteral("DK_4")));
        QVERIFY(run(driver, *window, StartButtons::kStoredCompany));
        verifyStored(7, 4);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM DOKUMENTUM WHERE CEGKOD=7")), 2);
        QFile xml(written);
        QVERIFY2(xml.open(QIODevice::ReadOnly), qPrintable(written));
        const QString content = QString::fromUtf8(xml.readAll());
        QVERIFY(content.contains(QStringLiteral("13T201T")));
        QVERIFY(content.contains(QStringLiteral("6201")));
        verifyReset();
    }

    // "TÁROLT céghez" left with "Mégsem": nothing is created.
    void storedCompanyCancelledCreatesNothing() {
        addStoredCompany(7, 3);
        auto window = mainWindow();
        QVERIFY(window);
        ModalDriver driver;
        driver.then("frmCegValaszt", [](QWidget* chooser) { click(chooser, "cmdMegsem"); });
        QVERIFY(run(driver, *window, StartButtons::kStoredCompany));
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM CEGEK")), 1);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM DOKUMENTUM")), 1);
        QCOMPARE(data().keyRow(QStringLiteral("DOKUMENTUM")), QStringLiteral("3/0"));
        verifyReset();
    }

    // A new company stored, the submission window cancelled: the company stays
    // and the editor does not open.
    void newRequestWithTheSubmissionCancelled() {
        auto window = mainWindow();
        QVERIFY(window);
        ModalDriver driver;
        driver.then("frmCegValaszt", [](QWidget* chooser) { click(chooser, "cmdUjCeg"); })
            .then("frmUjCegRogzit", newCompany(QStringLiteral("Marad Kft.")))
            .then("frmUjDokrogzit", [](QWidget* window) { click(window, "BtnMegsem"); });
        QVERIFY(run(driver, *window, StartButtons::kNewRequest));
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM CEGEK WHERE TOROLT=FALSE")), 1);
        QVERIFY(data().indexTables().contains(QStringLiteral("KMT_0001")));
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM DOKUMENTUM")), 0);
        QCOMPARE(driver.seen, (QStringList{"frmCegValaszt", "frmUjCegRogzit", "frmUjDokrogzit"}));
        verifyReset();
    }

    // The whole program as a user meets it the first time: start-up windows,
    // the first-run login with the delivered admin/admin, the main window,
    // "ÚJ  kérelem készítése" with a new company and submission, one item, the
    // 13T201T file, the register browser, and exit.
    void wholeProgramFromTheFirstLogin() {
        TestProgramFolder folder;
        QVERIFY(folder.isValid());
        AppContext& c = folder.context();
        answering_ = &folder.prompter();
        frmFOFORM mainWindow(c);
        Startup startup(c);
        startup.windowLoaded = [this](QWidget& window) {
            shots_.take(&window, window.objectName());
        };
        startup.openLogin = [&] {
            frmLogin login(c);
            login.setObjectName(QStringLiteral("frmLogin"));
            ModalDriver driver;
            driver.then("frmLogin", [this](QWidget* window) {
                QCOMPARE(control<QLineEdit>(window, "txtUserName")->text(),
                         QStringLiteral("admin"));
                shots_.take(window, QStringLiteral("frmLogin"));
                click(window, QStringLiteral("cmdOK"));
            });
            bool accepted = false;
            if (!driver.run([&] { accepted = ShowCentered(&login, {}, 1) == QDialog::Accepted; }))
                qWarning("%s", qPrintable(driver.failures.join(u'\n')));
            if (!accepted) return false;
            mainWindow.loginSucceeded();
            return true;
        };
        QVERIFY(startup.run());
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        QVERIFY(mainWindow.isEnabled());
        shots_.take(&mainWindow, QStringLiteral("frmFOFORM"));

        QString written;
        ModalDriver driver;
        driver.then("frmCegValaszt", chooseNewCompany())
            .then("frmUjCegRogzit", newCompany(QStringLiteral("Örvény Kft.")))
            .then("frmUjDokrogzit", newSubmission())
            // The data folder the first login makes works in TEÁOR'25.
            .then("frmVA8_9", editor(true, QStringLiteral("6210")))
            .then("frmCegbejPrint", exportDialog(&written))
            .then("frmCegbej", browser(QStringLiteral("DK_1")));
        QVERIFY(driver.run([&] {
            QTest::mouseClick(mainWindow.startPicture()->button(StartButtons::kNewRequest),
                              Qt::LeftButton);
        }));
        QVERIFY2(driver.failures.isEmpty(), qPrintable(driver.failures.join(u'\n')));
        QVERIFY2(QFile::exists(written), qPrintable(written));
        QVERIFY(folder.prompter().texts().join(u'\n').contains(QStringLiteral("ÁNYK")));
        QFile xml(written);
        QVERIFY(xml.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(xml.readAll()).contains(QStringLiteral(">6210<")));
        QVERIFY(mainWindow.close());
        QVERIFY(!mainWindow.isVisible());
    }
};

QTEST_MAIN(FlowsEndToEndTest)
#include "tst_flows_end_to_end.moc"
