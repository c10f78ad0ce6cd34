// Printing through a real CUPS scheduler of the test's own, with a PDF queue as
// its default printer: printed jobs, their copies and pages, the printer list
// and the system printer dialog, and the print and export dialog printing a
// submission from start to end. The machine's printers stay as they were.
#include "CupsQueue.h"
#include "PrintStandIns.h"
#include "PrintTestBase.h"
#include "app/EditorOutputs.h"
#include "app/MenuBusy.h"
#include "export/PrintList.h"
#include "export/PrintListRun.h"
#include "export/PrintVA89.h"
#include "export/PrinterDialog.h"
#include "export/PrinterList.h"
#include "export/PrinterPlatform.h"
#include "export/ReportEngine.h"
#include "export/ReportPrint.h"
#include "export/frmCegbejPrint.h"
#include "items/frmVA8_9.h"
#include "register/CompanyIndex.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QtTest>

namespace {

// The real engine, with every call it gets written down.
class CountingEngine : public ReportEngine {
  public:
    // Holds a ProgramReportEngine built from the same context, and every call is forwarded to it,
    // so jobs still reach the test scheduler.
    explicit CountingEngine(AppContext& context) : engine_(context) {}
    // Records the copies argument before forwarding, so a test can compare how PrintListRun split
    // the requested copies into calls; collate is passed on but not recorded.
    bool print(const QString& reportFile, const QString& prefix, std::optional<int> key, int copies,
               bool collate) override {
        printedCopies << copies;
        return engine_.print(reportFile, prefix, key, copies, collate);
    }
    // Forwarded unchanged and not recorded; only print calls are counted.
    bool exportFile(const QString& reportFile, const QString& prefix, std::optional<int> key,
                    const QString& folder, const QString& extension,
                    const QString& baseName) override {
        return engine_.exportFile(reportFile, prefix, key, folder, extension, baseName);
    }
    // One entry per print call, in call order, each the copies value that call received.
    QList<int> printedCopies;

  private:
    ProgramReportEngine engine_;
};

// Extra queues created by addQueue; tearDown removes both after every test, including tests that
// never added them.
const QString kSecondQueue = QStringLiteral("OrvenyesMasik");
const QString kBrokenQueue = QStringLiteral("OrvenyesHibas");

}  // namespace

class PrintingTest : public PrintTestBase {
    Q_OBJECT

  private:
    // Marks the submission for the print list before adding count numbered items.
    void fillItems(int count) {
        putInPrintList();
        addItems(PrintTestBase::numbered(count));
    }

    // Creates a queue on the test scheduler with the same device and PPD as the default queue; -E
    // enables it, and when working is false cupsdisable then stops it, so it exists but does not
    // print.
    void addQueue(const QString& name, bool working) {
        // Starts at -1 so that a runTool call that never sets the exit code fails the comparison
        // below.
        int code = -1;
        runTool(QStringLiteral("lpadmin"),
                {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                 queuePort(), QStringLiteral("-P"), QFINDTESTDATA("../cups/orvenyes-pdf.ppd")},
                &code);
        QCOMPARE(code, 0);
        if (!working) {
            runTool(QStringLiteral("cupsdisable"), {name}, &code);
            QCOMPARE(code, 0);
        }
    }
    // The exit code is ignored, so removing a queue that was never added does not fail tearDown.
    static void removeQueue(const QString& name) {
        runTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name});
    }

    // Answers the system printer dialog as a user does: picks printer (when
    // given) and accepts, or cancels. Notes the dialog's title and whether the
    // menu was busy while the dialog was up.
    ModalDriver::Step answerPrintDialog(const QString& printer, bool accept,
                                        QString* title = nullptr, bool* menuBusy = nullptr) {
        // printer and accept are copied into the step, while title and menuBusy are pointers that
        // must outlive the dialog; the callers pass locals that live through ModalDriver::run.
        return [=, this](QWidget* window) {
            auto* dialog = qobject_cast<QPrintDialog*>(window);
            QVERIFY(dialog);
            if (title != nullptr) *title = dialog->windowTitle();
            if (menuBusy != nullptr) *menuBusy = context().menuBusy;
            if (!printer.isEmpty()) {
                // If the dialog has no combo box with this name, no printer is picked and the
                // dialog is answered with its current printer; if the name is not listed, findText
                // gives -1 and setCurrentIndex(-1) leaves nothing selected.
                auto* list = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
                if (list != nullptr) list->setCurrentIndex(list->findText(printer));
            }
            if (accept)
                dialog->accept();
            else
                dialog->reject();
        };
    }

    // The device URI sends the queue's output into cups_.outputFolder(), where the tests look for
    // new PDFs; printerListShowsPrintersThatAnswer also expects this exact string as the entry's
    // port.
    QString queuePort() const { return QStringLiteral("orvenyes-pdf:") + cups_.outputFolder(); }
    // Expected driver name of these queues, compared against PrinterList's entry and the print
    // dialog's DriverNev label.
    static QString queueDriver() { return QStringLiteral("Orvenyes Test PDF Printer"); }

    // Runs after each test. It removes the extra queues and makes the test queue the default
    // again, because printerDialogMakesTheChoiceTheDefault leaves kSecondQueue as default.
    void tearDown() override {
        removeQueue(kSecondQueue);
        removeQueue(kBrokenQueue);
        MakeDefaultPrinter(CupsQueue::name());
    }

    // Read before anything points HOME at the scheduler's folder.
    const QString home_ = QDir::homePath();
    // Snapshot of the machine's printer setup, taken in initTestCase before the scheduler starts
    // and compared in cleanupTestCase.
    MachinePrinterState machineBefore_;
    // Must stay declared after home_: members are initialized in declaration order, so home_ is
    // read before this member is constructed.
    CupsQueue cups_;

  private slots:
    // Takes the snapshot first, then starts the scheduler; start returns an empty string on
    // success and a message otherwise.
    void initTestCase() {
        machineBefore_ = MachinePrinterState::now(home_);
        const QString script = QFINDTESTDATA("../cups/private-scheduler.sh");
        // QFINDTESTDATA returns an empty string when the file is not found, so the message names
        // the expected location.
        QVERIFY2(!script.isEmpty(), "tests/cups/private-scheduler.sh");
        const QString failure = cups_.start(script);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // Every later test prints to the default printer, so the test queue must already be the
        // default here.
        QCOMPARE(QPrinterInfo::defaultPrinterName(), CupsQueue::name());
    }
    // Whatever the tests printed or chose as default, the machine's own default
    // printer, its printer list and its scheduler are as they were.
    void cleanupTestCase() {
        // Stops the scheduler before the second snapshot; the output folder must be gone
        // afterwards.
        cups_.stop();
        const QStringList changed = MachinePrinterState::now(home_).differencesFrom(machineBefore_);
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(u'\n')));
        QVERIFY(!QFileInfo::exists(cups_.outputFolder()));
    }
    // Fills the run with twelve items, prints one copy uncollated, and expects exactly one job,
    // one new PDF of three pages, and the last item's description in it.
    void printedSheetReachesThePrinter() {
        fillItems(12);
        QVERIFY(PrintVA89Fill(context(), PrintTestBase::kDokkod, 1, 12));
        // Jobs and files that already exist are remembered, so only what this print adds is
        // counted.
        const QSet<int> before = CupsQueue::completedJobs();
        const QStringList filesBefore = cups_.outputFiles();
        QVERIFY(ReportPrint(context(), context().paths().reportFile(QStringLiteral("VA8_9")),
                            QStringLiteral("{VA8_9.BELEPKOD}="), PrintTestBase::kEntryCode, 1,
                            false));
        // Success must be silent: no message may have been shown.
        QVERIFY(prompter().shown.isEmpty());
        const QList<int> jobs = CupsQueue::waitForNewJobs(before, 1);
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(cups_.jobAttribute(jobs.first(), QStringLiteral("job-name")),
                 QStringLiteral("TEÁOR változások (VA8_9)"));
        QStringList fresh = cups_.outputFiles();
        // Removing every earlier name leaves only files this print created.
        for (const QString& old : filesBefore) fresh.removeAll(old);
        QCOMPARE(fresh.size(), 1);
        const QString printed = cups_.outputFolder() + u'/' + fresh.first();
        QCOMPARE(pdfPages(printed), 3);
        QVERIFY(simplified(pdfText(printed)).contains(PrintTestBase::description(12)));
    }

    // Three copies collated must reach the engine as three calls of one copy; uncollated as one
    // call of three.
    void copiesReachThePrinter_data() {
        QTest::addColumn<bool>("collate");
        QTest::addColumn<QList<int>>("jobCopies");
        QTest::newRow("collated: one job per copy") << true << QList<int>{1, 1, 1};
        QTest::newRow("uncollated: one job of three") << false << QList<int>{3};
    }
    // Six items are filled and the request expects two pages; the engine's record and the
    // scheduler's jobs must both match jobCopies.
    void copiesReachThePrinter() {
        QFETCH(bool, collate);
        QFETCH(QList<int>, jobCopies);
        fillItems(6);
        QVERIFY(PrintVA89Fill(context(), PrintTestBase::kDokkod, 1, 6));
        const QSet<int> before = CupsQueue::completedJobs();
        CountingEngine engine(context());
        PrintRunRequest request;
        request.copies = 3;
        request.collate = collate;
        request.expectedPages = 2;
        QVERIFY(PrintListRun(context(), engine, request));
        QCOMPARE(engine.printedCopies, jobCopies);
        const QList<int> jobs =
            CupsQueue::waitForNewJobs(before, static_cast<int>(jobCopies.size()));
        QCOMPARE(jobs.size(), jobCopies.size());
        for (int i = 0; i < jobs.size(); ++i) {
            const QString copies = cups_.jobAttribute(jobs.at(i), QStringLiteral("copies"));
            // A job with no copies attribute is counted as one copy.
            QCOMPARE(copies.isEmpty() ? 1 : copies.toInt(), jobCopies.at(i));
        }
    }

    // One working and one disabled queue are added beside the test queue; only queues that print
    // may be listed, and the selection must point at the default queue with its configured driver
    // and port.
    void printerListShowsPrintersThatAnswer() {
        addQueue(kSecondQueue, true);
        addQueue(kBrokenQueue, false);
        const auto choice = PrinterList(SystemPrinters());
        QVERIFY(choice.has_value());
        QStringList names;
        for (const PrinterEntry& entry : choice->entries) names << entry.name;
        QVERIFY(names.contains(CupsQueue::name()));
        QVERIFY(names.contains(kSecondQueue));
        QVERIFY(!names.contains(kBrokenQueue));
        QVERIFY(choice->selected >= 0);
        const PrinterEntry& selected = choice->entries.at(choice->selected);
        QCOMPARE(selected.name, CupsQueue::name());
        QCOMPARE(selected.driver, queueDriver());
        QCOMPARE(selected.port, queuePort());
        QCOMPARE(choice->defaultPrinter.name, CupsQueue::name());
    }

    void printerListWithoutAnswers() {
        StandInPrinters printers;
        printers.printers = {
            {{QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("LPT1:")}, false},
            {{QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("LPT2:")}, false}};
        printers.fallback = {QStringLiteral("Alapértelmezett"), QStringLiteral("meghajtó"),
                             QStringLiteral("USB001")};
        auto choice = PrinterList(printers);
        QVERIFY(choice.has_value());
        QCOMPARE(choice->entries.size(), 1);
        QCOMPARE(choice->entries.first().name, QStringLiteral("Alapértelmezett"));
        QCOMPARE(choice->selected, 0);

        // With the printer source broken there is no list at all, not an empty one.
        printers.broken = true;
        QVERIFY(!PrinterList(printers).has_value());
    }

    // Each mode is paired with the title its dialog must show.
    void printerDialogMakesTheChoiceTheDefault_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("title");
        QTest::newRow("setup") << int(PrinterDialogMode::Setup) << "Nyomtató beállítás";
        QTest::newRow("print") << int(PrinterDialogMode::Print) << "Nyomtatás";
    }
    // Cancelling after picking kSecondQueue must leave the default unchanged; accepting the same
    // pick must make kSecondQueue the default, which tearDown undoes.
    void printerDialogMakesTheChoiceTheDefault() {
        QFETCH(int, mode);
        QFETCH(QString, title);
        addQueue(kSecondQueue, true);

        QString shownTitle;
        ModalDriver cancel;
        cancel.then("QPrintDialog", answerPrintDialog(kSecondQueue, false, &shownTitle));
        QVERIFY2(cancel.run([&] { PrinterDialog(nullptr, PrinterDialogMode(mode)); }),
                 qPrintable(cancel.failures.join(u'\n')));
        QCOMPARE(shownTitle, title);
        QCOMPARE(QPrinterInfo::defaultPrinterName(), CupsQueue::name());

        ModalDriver choose;
        choose.then("QPrintDialog", answerPrintDialog(kSecondQueue, true));
        QVERIFY2(choose.run([&] { PrinterDialog(nullptr, PrinterDialogMode(mode)); }),
                 qPrintable(choose.failures.join(u'\n')));
        QCOMPARE(QPrinterInfo::defaultPrinterName(), kSecondQueue);
    }

    // Printer setup from the menu opens the dialog with the print title, keeps the menu busy only
    // while the dialog is up, and shows the banner once.
    void menuPrinterSetup() {
        MenuBusy frame(context());
        int bannerShown = 0;
        frame.showBanner = [&] { ++bannerShown; };
        QString title;
        bool sawMenuBusy = false;
        ModalDriver answer;
        answer.then("QPrintDialog", answerPrintDialog(QString(), false, &title, &sawMenuBusy));
        QVERIFY2(answer.run([&] { MenuPrinterSetup(frame, nullptr); }),
                 qPrintable(answer.failures.join(u'\n')));
        QCOMPARE(title, QStringLiteral("Nyomtatás"));
        QVERIFY(sawMenuBusy);
        QVERIFY(!context().menuBusy);
        QCOMPARE(bannerShown, 1);

        // While another command runs, the menu does nothing: no dialog opens.
        context().menuBusy = true;
        // Given no steps; its run must still succeed after the 200 ms wait.
        ModalDriver unused;
        const bool nothingOpened = unused.run([&] {
            MenuPrinterSetup(frame, nullptr);
            QTest::qWait(200);
        });
        QVERIFY2(nothingOpened, qPrintable(unused.failures.join(u'\n')));
        // MenuPrinterSetup must not clear a busy flag it did not set; it is reset below so later
        // tests start with the menu free.
        QVERIFY(context().menuBusy);
        context().menuBusy = false;
    }

    // Twelve items are set up with PrintFormSet, the print dialog is opened on its own, and two
    // copies are asked for; two jobs must complete and the VA8_9 table must be emptied afterwards.
    void dialogPrintsTheSubmission() {
        addItems(PrintTestBase::numbered(12));
        QVERIFY(PrintFormSet(context(), PrintTestBase::kDokkod));
        const QSet<int> before = CupsQueue::completedJobs();

        frmCegbejPrint dialog(context());
        dialog.show();
        auto* printers = control<QComboBox>(dialog, "cmbNyomtatoNev");
        // Waits until the printer list is filled instead of reading it right after show.
        QTRY_VERIFY(printers->count() > 0);
        QCOMPARE(printers->currentText(), CupsQueue::name());
        QCOMPARE(control<QLabel>(dialog, "DriverNev")->text(), queueDriver());
        QCOMPARE(control<QLabel>(dialog, "OldalakSzama")->text(), QStringLiteral("3"));
        control<QLineEdit>(dialog, "Peldanyszam")->setText(QStringLiteral("2"));
        control<QPushButton>(dialog, "PRINT_REPORT")->click();

        QVERIFY(!dialog.isVisible());
        QVERIFY(prompter().shown.isEmpty());
        const QList<int> jobs = CupsQueue::waitForNewJobs(before, 2);
        QCOMPARE(jobs.size(), 2);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM VA8_9")), 0);
    }

    // What a user does: from the items editor, print the submission, export it
    // to PDF, and write its XML file.
    void fromTheItemsEditor() {
        // Seven items, opened in the editor with work item 2; ConnectEditorOutputs connects the
        // editor's buttons to the print dialog.
        addItems(PrintTestBase::numbered(7));
        ItemsEditorCall call;
        call.workItem = 2;
        call.cegKod = CompanyIndexTable(PrintTestBase::kCegkod);
        call.dokKod = PrintTestBase::kDokkod;
        frmVA8_9 editor(context(), call);
        ConnectEditorOutputs(context(), editor);
        editor.show();
        QTRY_COMPARE(editor.itemCount(), 7);
        // Processes pending events before the click so the window is fully shown when the button
        // is pressed.
        const auto click = [](QWidget* window, const char* button) {
            QCoreApplication::processEvents();
            control<QPushButton>(window, button)->click();
        };

        const QSet<int> before = CupsQueue::completedJobs();
        const QStringList filesBefore = cups_.outputFiles();
        ModalDriver printing;
        printing.then(QStringLiteral("frmCegbejPrint"),
                      [&](QWidget* dialog) { click(dialog, "PRINT_REPORT"); });
        // cmdNyomtat opens the print dialog, and the step presses its print button; seven items
        // must give one job of two pages.
        QVERIFY2(printing.run([&] { click(&editor, "cmdNyomtat"); }),
                 qPrintable(printing.failures.join(u'\n')));
        QCOMPARE(CupsQueue::waitForNewJobs(before, 1).size(), 1);
        QStringList fresh = cups_.outputFiles();
        for (const QString& old : filesBefore) fresh.removeAll(old);
        QCOMPARE(fresh.size(), 1);
        QCOMPARE(pdfPages(cups_.outputFolder() + u'/' + fresh.first()), 2);

        const QString out = folder().scratch(QStringLiteral("kimenet"));
        QVERIFY(QDir().mkpath(out));
        const auto exportAs = [&](const QString& type) {
            // type is captured by value because the outer lambda returns before the step runs; out
            // and click are captured by reference and live through each run.
            return [&, type](QWidget* dialog) {
                QCoreApplication::processEvents();
                control<QPlainTextEdit>(dialog, "txtDataBasePath")->setPlainText(out);
                control<QComboBox>(dialog, "cmbReportType")->setCurrentText(type);
                // The .xml export is started with cmdVB and the .pdf export with cmdCB.
                click(dialog, type == QLatin1String(".xml") ? "cmdVB" : "cmdCB");
            };
        };
        ModalDriver pdf;
        pdf.then(QStringLiteral("frmCegbejPrint"), exportAs(QStringLiteral(".pdf")));
        QVERIFY2(pdf.run([&] { click(&editor, "cmdVB"); }), qPrintable(pdf.failures.join(u'\n')));
        const QString pdfFile = out + QStringLiteral("/NAV_cg26.12.12.pdf");
        QCOMPARE(pdfPages(pdfFile), 2);
        QVERIFY(simplified(pdfText(pdfFile)).contains(PrintTestBase::description(7)));

        prompter().clear();
        // The single message the XML export shows is answered with No in advance.
        prompter().answer(Msg::Answer::No);
        ModalDriver xml;
        xml.then(QStringLiteral("frmCegbejPrint"), exportAs(QStringLiteral(".xml")));
        QVERIFY2(xml.run([&] { click(&editor, "cmdVB"); }), qPrintable(xml.failures.join(u'\n')));
        QVERIFY(QFileInfo::exists(out + QStringLiteral("/NAV_cg26.12.12.xml")));
        QCOMPARE(prompter().shown.size(), 1);
        QVERIFY(prompter().last().text.contains(QStringLiteral("ÁNYK")));
        // After printing and both exports, the VA8_9 table must be empty again.
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM VA8_9")), 0);
    }
};

QTEST_MAIN(PrintingTest)
#include "tst_printing.moc"
