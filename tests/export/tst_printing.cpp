// Printing through a real CUPS scheduler (started by tests/cups/start-cups.sh)
// with a cups-pdf queue as the default printer: printed jobs, their copies and
// pages, the printer list and the system printer dialog, and the print and
// export dialog printing a submission from start to end.
#include "CupsQueue.h"
#include "PrintTestData.h"
#include "app/EditorOutputs.h"
#include "app/MenuBusy.h"
#include "common/ModalDriver.h"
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
#include <QTimer>
#include <QtTest>

namespace {

// The real engine, with every call it gets written down.
class CountingEngine : public ReportEngine {
  public:
    explicit CountingEngine(AppContext& context) : engine_(context) {}
    bool print(const QString& reportFile, const QString& prefix, std::optional<int> key, int copies,
               bool collate) override {
        printedCopies << copies;
        return engine_.print(reportFile, prefix, key, copies, collate);
    }
    bool exportFile(const QString& reportFile, const QString& prefix, std::optional<int> key,
                    const QString& folder, const QString& extension,
                    const QString& baseName) override {
        return engine_.exportFile(reportFile, prefix, key, folder, extension, baseName);
    }
    QList<int> printedCopies;

  private:
    ProgramReportEngine engine_;
};

class StandInPrinters : public PrinterSource {
  public:
    QList<InstalledPrinter> printers;
    PrinterEntry fallback;
    bool broken = false;
    QList<InstalledPrinter> installed() const override {
        if (broken) throw std::runtime_error("spooler");
        return printers;
    }
    PrinterEntry defaultPrinter() const override { return fallback; }
};

// Answers the system printer dialog as soon as it is up: picks printer (when
// given) and accepts, or cancels. Remembers the dialog's title.
class PrintDialogAnswer : public QObject {
  public:
    PrintDialogAnswer(const QString& printer, bool accept) : printer_(printer), accept_(accept) {
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { tryAnswer(); });
        timer_.start();
    }
    QString title;
    bool answered = false;
    bool sawMenuBusy = false;
    AppContext* context = nullptr;

  private:
    void tryAnswer() {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        timer_.stop();
        title = dialog->windowTitle();
        if (context != nullptr) sawMenuBusy = context->menuBusy;
        if (!printer_.isEmpty()) {
            auto* list = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            if (list != nullptr) list->setCurrentIndex(list->findText(printer_));
        }
        answered = true;
        if (accept_)
            dialog->accept();
        else
            dialog->reject();
    }
    QString printer_;
    bool accept_;
    QTimer timer_;
};

const QString kSecondQueue = QStringLiteral("OrvenyesMasik");
const QString kBrokenQueue = QStringLiteral("OrvenyesHibas");

}  // namespace

class PrintingTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<TestProgramFolder> folder_;
    std::unique_ptr<PrintTestData> data_;

    AppContext& context() { return folder_->context(); }
    ScriptedPrompter& prompter() { return folder_->prompter(); }

    void fillItems(int count) {
        data_->putInPrintList();
        data_->addItems(PrintTestData::numbered(count));
    }

    static void addQueue(const QString& name, bool working) {
        int code = -1;
        runTool(QStringLiteral("lpadmin"),
                {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                 QStringLiteral("cups-pdf:/"), QStringLiteral("-m"),
                 QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_noopt.ppd")},
                &code);
        QCOMPARE(code, 0);
        if (!working) {
            runTool(QStringLiteral("cupsdisable"), {name}, &code);
            QCOMPARE(code, 0);
        }
    }
    static void removeQueue(const QString& name) {
        runTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name});
    }

  private slots:
    void initTestCase() {
        const QString script = QFINDTESTDATA("../cups/start-cups.sh");
        QVERIFY2(!script.isEmpty(), "tests/cups/start-cups.sh");
        const QString failure = CupsQueue::start(script);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(QPrinterInfo::defaultPrinterName(), CupsQueue::name());
    }
    void init() {
        folder_ = std::make_unique<TestProgramFolder>();
        QVERIFY(folder_->isValid());
        data_ = std::make_unique<PrintTestData>(*folder_);
        QVERIFY(data_->isValid());
        data_->addRegister();
    }
    void cleanup() {
        data_.reset();
        folder_.reset();
        removeQueue(kSecondQueue);
        removeQueue(kBrokenQueue);
        MakeDefaultPrinter(CupsQueue::name());
    }

    void printedSheetReachesThePrinter() {
        fillItems(12);
        QVERIFY(PrintVA89Fill(context(), PrintTestData::kDokkod, 1, 12));
        const QSet<int> before = CupsQueue::completedJobs();
        const QStringList filesBefore = CupsQueue::outputFiles();
        QVERIFY(ReportPrint(context(), context().paths().reportFile(QStringLiteral("VA8_9")),
                            QStringLiteral("{VA8_9.BELEPKOD}="), PrintTestData::kEntryCode, 1,
                            false));
        QVERIFY(prompter().shown.isEmpty());
        const QList<int> jobs = CupsQueue::waitForNewJobs(before, 1);
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(CupsQueue::jobAttribute(jobs.first(), QStringLiteral("job-name")),
                 QStringLiteral("TEÁOR változások (VA8_9)"));
        QStringList fresh = CupsQueue::outputFiles();
        for (const QString& old : filesBefore) fresh.removeAll(old);
        QCOMPARE(fresh.size(), 1);
        // cups-pdf renders again through Ghostscript: the pages are there, the text layer is not.
        QCOMPARE(pdfPages(CupsQueue::outputFolder() + u'/' + fresh.first()), 3);
    }

    void copiesReachThePrinter_data() {
        QTest::addColumn<bool>("collate");
        QTest::addColumn<QList<int>>("jobCopies");
        QTest::newRow("collated: one job per copy") << true << QList<int>{1, 1, 1};
        QTest::newRow("uncollated: one job of three") << false << QList<int>{3};
    }
    void copiesReachThePrinter() {
        QFETCH(bool, collate);
        QFETCH(QList<int>, jobCopies);
        fillItems(6);
        QVERIFY(PrintVA89Fill(context(), PrintTestData::kDokkod, 1, 6));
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
            const QString copies = CupsQueue::jobAttribute(jobs.at(i), QStringLiteral("copies"));
            QCOMPARE(copies.isEmpty() ? 1 : copies.toInt(), jobCopies.at(i));
        }
    }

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
        QCOMPARE(selected.driver, QStringLiteral("Generic CUPS-PDF Printer (w/ options)"));
        QCOMPARE(selected.port, QStringLiteral("cups-pdf:/"));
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

        printers.broken = true;
        QVERIFY(!PrinterList(printers).has_value());
    }

    void printerDialogMakesTheChoiceTheDefault_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("title");
        QTest::newRow("setup") << int(PrinterDialogMode::Setup) << "Nyomtató beállítás";
        QTest::newRow("print") << int(PrinterDialogMode::Print) << "Nyomtatás";
    }
    void printerDialogMakesTheChoiceTheDefault() {
        QFETCH(int, mode);
        QFETCH(QString, title);
        addQueue(kSecondQueue, true);

        PrintDialogAnswer cancel(kSecondQueue, false);
        PrinterDialog(nullptr, PrinterDialogMode(mode));
        QVERIFY(cancel.answered);
        QCOMPARE(cancel.title, title);
        QCOMPARE(QPrinterInfo::defaultPrinterName(), CupsQueue::name());

        PrintDialogAnswer choose(kSecondQueue, true);
        PrinterDialog(nullptr, PrinterDialogMode(mode));
        QVERIFY(choose.answered);
        QCOMPARE(QPrinterInfo::defaultPrinterName(), kSecondQueue);
    }

    void menuPrinterSetup() {
        MenuBusy frame(context());
        int bannerShown = 0;
        frame.showBanner = [&] { ++bannerShown; };
        PrintDialogAnswer answer(QString(), false);
        answer.context = &context();
        MenuPrinterSetup(frame, nullptr);
        QVERIFY(answer.answered);
        QCOMPARE(answer.title, QStringLiteral("Nyomtatás"));
        QVERIFY(answer.sawMenuBusy);
        QVERIFY(!context().menuBusy);
        QCOMPARE(bannerShown, 1);

        // While another command runs, the menu does nothing.
        context().menuBusy = true;
        PrintDialogAnswer unused(QString(), false);
        MenuPrinterSetup(frame, nullptr);
        QTest::qWait(200);
        QVERIFY(!unused.answered);
        QVERIFY(context().menuBusy);
        context().menuBusy = false;
    }

    void dialogPrintsTheSubmission() {
        data_->addItems(PrintTestData::numbered(12));
        QVERIFY(PrintFormSet(context(), PrintTestData::kDokkod));
        const QSet<int> before = CupsQueue::completedJobs();

        frmCegbejPrint dialog(context());
        dialog.show();
        QTRY_VERIFY(dialog.findChild<QComboBox*>(QStringLiteral("cmbNyomtatoNev"))->count() > 0);
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("cmbNyomtatoNev"));
        QCOMPARE(printers->currentText(), CupsQueue::name());
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("DriverNev"))->text(),
                 QStringLiteral("Generic CUPS-PDF Printer (w/ options)"));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("OldalakSzama"))->text(),
                 QStringLiteral("3"));
        dialog.findChild<QLineEdit*>(QStringLiteral("Peldanyszam"))->setText(QStringLiteral("2"));
        dialog.findChild<QPushButton*>(QStringLiteral("PRINT_REPORT"))->click();

        QVERIFY(!dialog.isVisible());
        QVERIFY(prompter().shown.isEmpty());
        const QList<int> jobs = CupsQueue::waitForNewJobs(before, 2);
        QCOMPARE(jobs.size(), 2);
        QCOMPARE(data_->count(QStringLiteral("SELECT * FROM VA8_9")), 0);
    }

    // What a user does: from the items editor, print the submission, export it
    // to PDF, and write its XML file.
    void fromTheItemsEditor() {
        data_->addItems(PrintTestData::numbered(7));
        ItemsEditorCall call;
        call.workItem = 2;
        call.cegKod = CompanyIndexTable(PrintTestData::kCegkod);
        call.dokKod = PrintTestData::kDokkod;
        frmVA8_9 editor(context(), call);
        ConnectEditorOutputs(context(), editor);
        editor.show();
        QTRY_COMPARE(editor.itemCount(), 7);
        const auto click = [](QWidget* window, const char* button) {
            QCoreApplication::processEvents();
            window->findChild<QPushButton*>(QLatin1String(button))->click();
        };

        const QSet<int> before = CupsQueue::completedJobs();
        const QStringList filesBefore = CupsQueue::outputFiles();
        ModalDriver printing;
        printing.then(QStringLiteral("frmCegbejPrint"),
                      [&](QWidget* dialog) { click(dialog, "PRINT_REPORT"); });
        QVERIFY2(printing.run([&] { click(&editor, "cmdNyomtat"); }),
                 qPrintable(printing.failures.join(u'\n')));
        QCOMPARE(CupsQueue::waitForNewJobs(before, 1).size(), 1);
        QStringList fresh = CupsQueue::outputFiles();
        for (const QString& old : filesBefore) fresh.removeAll(old);
        QCOMPARE(fresh.size(), 1);
        QCOMPARE(pdfPages(CupsQueue::outputFolder() + u'/' + fresh.first()), 2);

        const QString out = folder_->scratch(QStringLiteral("kimenet"));
        QVERIFY(QDir().mkpath(out));
        const auto exportAs = [&](const QString& type) {
            return [&, type](QWidget* dialog) {
                QCoreApplication::processEvents();
                dialog->findChild<QPlainTextEdit*>(QStringLiteral("txtDataBasePath"))
                    ->setPlainText(out);
                dialog->findChild<QComboBox*>(QStringLiteral("cmbReportType"))
                    ->setCurrentText(type);
                click(dialog, type == QLatin1String(".xml") ? "cmdVB" : "cmdCB");
            };
        };
        ModalDriver pdf;
        pdf.then(QStringLiteral("frmCegbejPrint"), exportAs(QStringLiteral(".pdf")));
        QVERIFY2(pdf.run([&] { click(&editor, "cmdVB"); }), qPrintable(pdf.failures.join(u'\n')));
        const QString pdfFile = out + QStringLiteral("/NAV_cg26.12.12.pdf");
        QCOMPARE(pdfPages(pdfFile), 2);
        QVERIFY(simplified(pdfText(pdfFile)).contains(PrintTestData::description(7)));

        prompter().clear();
        prompter().answer(Msg::Answer::No);
        ModalDriver xml;
        xml.then(QStringLiteral("frmCegbejPrint"), exportAs(QStringLiteral(".xml")));
        QVERIFY2(xml.run([&] { click(&editor, "cmdVB"); }), qPrintable(xml.failures.join(u'\n')));
        QVERIFY(QFileInfo::exists(out + QStringLiteral("/NAV_cg26.12.12.xml")));
        QCOMPARE(prompter().shown.size(), 1);
        QVERIFY(prompter().last().text.contains(QStringLiteral("ÁNYK")));
        QCOMPARE(data_->count(QStringLiteral("SELECT * FROM VA8_9")), 0);
    }
};

QTEST_MAIN(PrintingTest)
#include "tst_printing.moc"
