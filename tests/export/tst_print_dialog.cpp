// The print and export dialog: set-up in both modes, the file types, the
// folder and name checks, the XML export with the offer to open ÁNYK, the file
// export, the range and copies boxes, and the printer area, with the outside
// world answered by stand-ins (file dialog, printers, report engine) or, for
// ÁNYK, by a real launcher script of the test's own.
#include "PrintStandIns.h"
#include "PrintTestBase.h"
#include "PrintTools.h"
#include "common/FileHelpers.h"
#include "common/KeyTyping.h"
#include "core/IniFile.h"
#include "export/ExportTarget.h"
#include "export/FileDialogs.h"
#include "export/NavXmlRun.h"
#include "export/PrintList.h"
#include "export/PrinterList.h"
#include "export/ReportEngine.h"
#include "export/frmCegbejPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Records every request so tests can inspect folder, proposed name, type and form kind, and
// returns the preset answer; an empty optional acts as a cancelled dialog.
class StandInFileDialogs : public FileDialogs {
  public:
    std::optional<QString> chooseFile(QWidget*, const FileDialogRequest& request) override {
        requests << request;
        return answer;
    }
    std::optional<QString> answer;
    QList<FileDialogRequest> requests;
};

}  // namespace

class PrintDialogTest : public PrintTestBase {
    Q_OBJECT

  private:
    // Owned here and reset in tearDown(), so each test builds a fresh dialog.
    std::unique_ptr<frmCegbejPrint> dialog_;
    StandInFileDialogs files_;
    StandInPrinters printers_;
    RecordingEngine engine_;
    QString out_;

    frmCegbejPrint* dialog() { return dialog_.get(); }
    QLineEdit* nameBox() { return control<QLineEdit>(dialog(), "txtExpFileName"); }
    QPlainTextEdit* folderBox() { return control<QPlainTextEdit>(dialog(), "txtDataBasePath"); }

    // Opens the dialog as its caller does, after the print list was filled,
    // and lets its set-up run.
    void open(bool exportMode, int items = 12) {
        // With items set to 0 no item rows are added, but the print list is still filled.
        if (items > 0) addItems(PrintTestBase::numbered(items));
        // The dialog is expected to read this print list while it sets itself up; without it, it
        // closes, as emptyPrintListCloses shows.
        QVERIFY(PrintFormSet(context(), PrintTestBase::kDokkod));
        dialog_ = std::make_unique<frmCegbejPrint>(context());
        // The mode and all outside services are set before show(), because set-up runs once the
        // dialog is shown.
        dialog_->setExportMode(exportMode);
        dialog_->setFileDialogs(files_);
        dialog_->setPrinterSource(printers_);
        dialog_->setReportEngine(engine_);
        dialog_->show();
        // Two rounds of event processing, so events posted during the first round are handled as
        // well.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    void useFolder(const QString& folder) {
        // Native separators, the same form the dialog itself puts in this box.
        folderBox()->setPlainText(QDir::toNativeSeparators(folder));
    }
    QString stubLauncher() {
        // A launcher that writes down what it was started with.
        const QString launcher = context().paths().anykLauncher();
        // The record sits in the scratch area, where the test can wait for it to appear.
        const QString record = folder().scratch(QStringLiteral("anyk.txt"));
        QFile script(launcher);
        if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate)) return QString();
        // The script writes its argument count and first argument to a .tmp file and then renames
        // it, so the record shows up complete; the waiting check never reads a half-written file.
        script.write(
            QStringLiteral("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '%1.tmp'\nmv '%1.tmp' '%1'\n")
                .arg(record)
                .toUtf8());
        script.close();
        // The launcher must be executable for the dialog to start it; an empty return means the
        // script could not be written.
        QFile::setPermissions(launcher, QFile::permissions(launcher) | QFileDevice::ExeOwner);
        return record;
    }

    // The test object outlives each test, so the recorders and printer lists are replaced here
    // instead of keeping what the previous test left.
    void setUp() override {
        PrintTestBase::setUp();
        out_ = folder().scratch(QStringLiteral("kimenet"));
        QVERIFY(QDir().mkpath(out_));
        files_ = StandInFileDialogs();
        engine_ = RecordingEngine();
        printers_ = StandInPrinters();
        // Three installed printers; the second has false in its second member, and printModeSetUp
        // expects only two names in the list.
        printers_.printers = {
            {{QStringLiteral("Irodai"), QStringLiteral("HP LaserJet"),
              QStringLiteral("socket://10.0.0.5")},
             true},
            {{QStringLiteral("Rossz"), QStringLiteral("Ismeretlen"), QStringLiteral("LPT1:")},
             false},
            {{QStringLiteral("PDF"), QStringLiteral("Generic CUPS-PDF Printer"),
              QStringLiteral("cups-pdf:/")},
             true}};
        // The reported default is the PDF printer, which print mode then preselects.
        printers_.fallback = printers_.printers.last().entry;
    }
    void tearDown() override { dialog_.reset(); }

  private slots:

    // Items exist, but PrintFormSet is never called, so the print list is empty; the dialog must
    // hide itself during set-up and show only the warning.
    void emptyPrintListCloses() {
        addItems(PrintTestBase::numbered(2));
        dialog_ = std::make_unique<frmCegbejPrint>(context());
        dialog_->setPrinterSource(printers_);
        dialog_->show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(!dialog_->isVisible());
        QCOMPARE(prompter().texts(), QStringList{QStringLiteral("Nincs nyomtatható tétel!")});
        QCOMPARE(prompter().last().icon, Msg::Icon::Exclamation);
        QCOMPARE(prompter().last().title, QStringLiteral("Figyelem"));
    }

    void exportModeSetUp() {
        open(true);
        QVERIFY(dialog_->isVisible());
        QCOMPARE(dialog_->windowTitle(), QStringLiteral("Nyomtatás és fájlexport"));
        // Export mode opens without any message.
        QVERIFY(prompter().shown.isEmpty());
        QCOMPARE(nameBox()->text(), QStringLiteral("NAV_cg26.12.12.xml"));
        QVERIFY(!nameBox()->isReadOnly());
        QCOMPARE(control<QComboBox>(dialog(), "cmbReportType")->currentText(),
                 QStringLiteral(".xml"));
        QVERIFY(control<QPushButton>(dialog(), "cmdVB")->isVisibleTo(dialog_.get()));
        QCOMPARE(control<QPushButton>(dialog(), "cmdVB")->text(), QStringLiteral("&Örvényes"));
        QVERIFY(!control<QPushButton>(dialog(), "cmdCB")->isVisibleTo(dialog_.get()));
        QVERIFY(!control<QPushButton>(dialog(), "PRINT_REPORT")->isVisibleTo(dialog_.get()));
        QCOMPARE(control<QGroupBox>(dialog(), "frameBottom")->title(),
                 QStringLiteral("Az export típusa:"));
        QVERIFY(!control<QGroupBox>(dialog(), "framePrinter")->isEnabled());
        QVERIFY(!control<QGroupBox>(dialog(), "framePeldany")->isEnabled());
        QVERIFY(!control<QGroupBox>(dialog(), "frameTolig")->isEnabled());
        QVERIFY(control<QPushButton>(dialog(), "cmdBrowse")->isEnabled());
        // No folder remembered: the day's export folder, made for the occasion.
        const QString day = folder().file(QStringLiteral("Export/2026.12.12"));
        QVERIFY(QFileInfo(day).isDir());
        QCOMPARE(folderBox()->toPlainText(), QDir::toNativeSeparators(day));
        QCOMPARE(dialog_->focusWidget(), nameBox());
    }

    void exportFolderComesFromSettings() {
        // Writes the remembered folder before opening; the dialog must show it and must not create
        // the dated folder.
        QVERIFY(
            IniFile(context().paths().networkIni())
                .write(QStringLiteral("ExportDatabase"), QStringLiteral("ExportDataBase"), out_));
        open(true);
        QCOMPARE(folderBox()->toPlainText(), out_);
        QVERIFY(!QFileInfo::exists(folder().file(QStringLiteral("Export/2026.12.12"))));
    }

    void printModeSetUp() {
        open(false);
        QVERIFY(dialog_->isVisible());
        auto* list = control<QComboBox>(dialog(), "cmbNyomtatoNev");
        // Three printers are installed but only two are listed, the entry with false left out; the
        // current one is PDF because it is the default.
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->itemText(0), QStringLiteral("Irodai"));
        QCOMPARE(list->currentText(), QStringLiteral("PDF"));
        QCOMPARE(control<QLabel>(dialog(), "DriverNev")->text(),
                 QStringLiteral("Generic CUPS-PDF Printer"));
        list->setCurrentIndex(0);
        // setCurrentIndex() does not emit activated(), and the driver label changes only on this
        // signal, so it is emitted by hand.
        emit list->activated(0);
        QCOMPARE(control<QLabel>(dialog(), "DriverNev")->text(), QStringLiteral("HP LaserJet"));
        QCOMPARE(control<QLabel>(dialog(), "DriverNev")->toolTip(),
                 QStringLiteral("socket://10.0.0.5"));

        // The range covers all 12 items and OldalakSzama shows 3 pages for them.
        QCOMPARE(control<QLineEdit>(dialog(), "txtTeaorTol")->text(), QStringLiteral("1"));
        QCOMPARE(control<QLineEdit>(dialog(), "txtTeaorIg")->text(), QStringLiteral("12"));
        QCOMPARE(control<QLabel>(dialog(), "OldalakSzama")->text(), QStringLiteral("3"));
        QVERIFY(nameBox()->text().isEmpty());
        QVERIFY(nameBox()->isReadOnly());
        // In print mode the name box is read-only and drawn with a grey base.
        QCOMPARE(nameBox()->palette().color(QPalette::Base), QColor(192, 192, 192));
        QVERIFY(!control<QComboBox>(dialog(), "cmbReportType")->isEnabled());
        QVERIFY(control<QPushButton>(dialog(), "PRINT_REPORT")->isVisibleTo(dialog_.get()));
        QVERIFY(!control<QPushButton>(dialog(), "cmdVB")->isVisibleTo(dialog_.get()));
        QVERIFY(!control<QPushButton>(dialog(), "cmdCB")->isVisibleTo(dialog_.get()));
        QVERIFY(control<QGroupBox>(dialog(), "frameBottom")->title().isEmpty());
        QVERIFY(!control<QPushButton>(dialog(), "cmdBrowse")->isEnabled());
        QCOMPARE(dialog_->focusWidget(), control<QLineEdit>(dialog(), "Peldanyszam"));
    }

    void printerTrouble() {
        // installed() now throws, and the dialog must close with a critical message instead of
        // opening.
        printers_.broken = true;
        open(false);
        QVERIFY(!dialog_->isVisible());
        QCOMPARE(prompter().texts(),
                 QStringList{QStringLiteral("Nem tudok kommunikálni a nyomtatóval, ellenőrízze!")});
        QCOMPARE(prompter().last().icon, Msg::Icon::Critical);
        QCOMPARE(prompter().last().title, QStringLiteral("Figyelem"));
    }

    void submissionWithoutItemsHidesTheRange() {
        // With no items the range box is hidden and the page count is 0.
        open(false, 0);
        QVERIFY(dialog_->isVisible());
        QVERIFY(!control<QGroupBox>(dialog(), "frameTolig")->isVisibleTo(dialog_.get()));
        QCOMPARE(control<QLabel>(dialog(), "OldalakSzama")->text(), QStringLiteral("0"));
    }

    void typeChangesButtonAndName_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("caption");
        QTest::newRow("pdf") << ".pdf"
                             << "PDF export";
        QTest::newRow("doc") << ".doc"
                             << "DOC export";
        QTest::newRow("rtf") << ".rtf"
                             << "RTF export";
        QTest::newRow("xml") << ".xml"
                             << "";
    }
    void typeChangesButtonAndName() {
        QFETCH(QString, type);
        QFETCH(QString, caption);
        open(true);
        auto* types = control<QComboBox>(dialog(), "cmbReportType");
        // Starting from .rtf makes every row a real change, including .xml, which is already
        // current at open; setting the same text again emits no change.
        types->setCurrentText(QStringLiteral(".rtf"));
        types->setCurrentText(type);
        // The name keeps its base and takes the chosen type as its ending.
        QCOMPARE(nameBox()->text(), QStringLiteral("NAV_cg26.12.12") + type);
        // File types show cmdCB with the row's caption; only .xml shows cmdVB.
        QCOMPARE(control<QPushButton>(dialog(), "cmdCB")->isVisibleTo(dialog_.get()),
                 !caption.isEmpty());
        QCOMPARE(control<QPushButton>(dialog(), "cmdVB")->isVisibleTo(dialog_.get()),
                 caption.isEmpty());
        if (!caption.isEmpty()) QCOMPARE(control<QPushButton>(dialog(), "cmdCB")->text(), caption);
        QCOMPARE(control<QGroupBox>(dialog(), "frameBottom")->title(),
                 QStringLiteral("Az export típusa:"));
    }

    void xmlNameIsCompleted_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        // An empty name falls back to the default name, a name without an ending gets .xml added,
        // and an existing .XML ending is kept in its own case.
        QTest::newRow("short name") << "a"
                                    << "a.xml";
        QTest::newRow("capital type kept") << "adat.XML"
                                           << "adat.XML";
        QTest::newRow("empty") << ""
                               << "NAV_cg26.12.12.xml";
        QTest::newRow("other ending") << "adatok"
                                      << "adatok.xml";
    }
    void xmlNameIsCompleted() {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        open(true);
        useFolder(out_);
        nameBox()->setText(typed);
        prompter().answer(Msg::Answer::No);  // not into ÁNYK
        control<QPushButton>(dialog(), "cmdVB")->click();
        QVERIFY(!dialog_->isVisible());
        // Exactly one file is written, under the completed name.
        QCOMPARE(QDir(out_).entryList(QDir::Files), QStringList{written});
        // The written file must hold the form identifier 13T201T.
        QVERIFY(TestFiles::contents(out_ + u'/' + written).contains("13T201T"));
        QCOMPARE(prompter().texts(),
                 QStringList{QStringLiteral("A NAV 13T201T XML fájlt a(z) [%1] eléréssel "
                                            "létrehoztam!\nMegnyissam az XML fájlt az ÁNYK program "
                                            "meghívásával a beküldéshez?")
                                 .arg(QDir::toNativeSeparators(out_ + u'/' + written))});
        QCOMPARE(prompter().last().title, QStringLiteral("FIGYELEM !"));
        QCOMPARE(prompter().last().buttons, Msg::Buttons::YesNo);
    }

    void existingTargetAsksFirst() {
        open(true);
        useFolder(out_);
        // The target is created with old contents before the click, so the overwrite question must
        // come first.
        nameBox()->setText(QStringLiteral("adat.xml"));
        const QString target = out_ + QStringLiteral("/adat.xml");
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("régi");
        old.close();
        // The No answer leaves the old contents and keeps the dialog open with the focus back on
        // the name box.
        prompter().answer(Msg::Answer::No);
        control<QPushButton>(dialog(), "cmdVB")->click();
        QVERIFY(dialog_->isVisible());
        QCOMPARE(TestFiles::contents(target), QByteArray("régi"));
        QCOMPARE(prompter().texts(),
                 QStringList{QStringLiteral("A célfájl %1 már létezik! A művelet folytatása a fájl "
                                            "felülírásával jár!\nFolytassam a műveletet?")
                                 .arg(QDir::toNativeSeparators(target))});
        QCOMPARE(prompter().last().icon, Msg::Icon::Question);
        QCOMPARE(prompter().last().defaultAnswer, Msg::Answer::No);
        QCOMPARE(prompter().last().title, QStringLiteral("Figyelem!"));
        QCOMPARE(dialog_->focusWidget(), nameBox());

        prompter().clear();
        // Answers are used in order: Yes allows the overwrite, No declines the ÁNYK offer that
        // follows.
        prompter().answer(Msg::Answer::Yes);
        prompter().answer(Msg::Answer::No);
        control<QPushButton>(dialog(), "cmdVB")->click();
        QVERIFY(!dialog_->isVisible());
        QVERIFY(TestFiles::contents(target).contains("13T201T"));
    }

    void missingFolderIsRefused() {
        open(true);
        // The folder path is in the scratch area but never created.
        const QString missing = folder().scratch(QStringLiteral("nincs"));
        useFolder(missing);
        // An XML export to a missing folder is refused with a critical message and the dialog
        // stays open.
        control<QPushButton>(dialog(), "cmdVB")->click();
        QVERIFY(dialog_->isVisible());
        QCOMPARE(prompter().texts(),
                 QStringList{QStringLiteral("A %1 könyvtár nem elérhető, válasszon másikat!")
                                 .arg(QDir::toNativeSeparators(missing))});
        QCOMPARE(prompter().last().icon, Msg::Icon::Critical);

        prompter().clear();
        // File types take a different path: they report that the export folder could not be
        // created, move the focus to cmdBrowse and never call the report engine.
        control<QComboBox>(dialog(), "cmbReportType")->setCurrentText(QStringLiteral(".pdf"));
        control<QPushButton>(dialog(), "cmdCB")->click();
        QVERIFY(dialog_->isVisible());
        QCOMPARE(prompter().texts(),
                 QStringList{QStringLiteral(" Az export könyvtár létrehozása <<%1>> nem sikeült!")
                                 .arg(QDir::toNativeSeparators(missing))});
        QCOMPARE(dialog_->focusWidget(), control<QPushButton>(dialog(), "cmdBrowse"));
        QCOMPARE(engine_.exports(), 0);
    }

    void anykStartsWithTheFile() {
        const QString record = stubLauncher();
        QVERIFY(!record.isEmpty());
        open(true);
        useFolder(out_);
        prompter().answer(Msg::Answer::Yes);
        control<QPushButton>(dialog(), "cmdVB")->click();
        QVERIFY(!dialog_->isVisible());
        // The launcher may finish after the click has returned, so the test waits up to 30 seconds
        // for the record to appear.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(record), 30000);
        // The record reads 1|… : the launcher got one argument, holding cmd:open.xml, a blank and
        // the native path, so the path travels as a single argument.
        QCOMPARE(QString::fromUtf8(TestFiles::contents(record)),
                 QStringLiteral("1|cmd:open.xml ") +
                     QDir::toNativeSeparators(out_ + QStringLiteral("/NAV_cg26.12.12.xml")));
        // Only the ÁNYK offer was shown; a successful start adds no further message.
        QCOMPARE(prompter().shown.size(), 1);
    }

    void exportHeadingNamesTheFormWritten() {
        open(true);
        QStringList texts;
        // Collects every label's text, so the heading is found without depending on a control
        // name.
        for (const QLabel* label : dialog_->findChildren<QLabel*>()) texts << label->text();
        QVERIFY(texts.contains(QStringLiteral("Örvényes (13T201T űrlap-XML) és egyéb fájlexport")));
    }

    // The real launcher hands ÁNYK a copy when the path holds a blank; the user
    // is told which file ÁNYK shows and where the original is.
    void anykOpensACopyOfAPathWithBlanks() {
        const QString exportFolder = folder().scratch(QStringLiteral("kiss peter/NAV export"));
        QVERIFY(QDir().mkpath(exportFolder));
        // Both the folder and its parent contain blanks, so the path given to the launcher has
        // blanks in it.
        const QString name = QStringLiteral("NAV_cg13.01.15.xml");
        QFile xml(exportFolder + u'/' + name);
        QVERIFY(xml.open(QIODevice::WriteOnly));
        xml.write("<nyomtatvanyok/>");
        xml.close();
        const QString copy = folder().scratch(QStringLiteral("masolat.xml"));
        QFile script(context().paths().anykLauncher());
        QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // This launcher prints the copy's path on standard output, and AnykOpen shows that path to
        // the user.
        script.write(QStringLiteral("#!/bin/sh\necho '%1'\n").arg(copy).toUtf8());
        script.close();
        prompter().answer(Msg::Answer::Yes);
        AnykOpen(context(), QStringLiteral(".XML"), exportFolder, name);
        // Two messages in all, the last being the information naming the copy and the original.
        QCOMPARE(prompter().shown.size(), 2);
        const Message& told = prompter().last();
        QCOMPARE(told.icon, Msg::Icon::Information);
        QCOMPARE(
            told.text,
            QStringLiteral("Az ÁNYK nem tud szóközt tartalmazó elérési utat megnyitni, ezért a "
                           "fájl másolatát nyitja meg:\n%1\n\nAz eredeti fájl helye:\n%2")
                .arg(QDir::toNativeSeparators(copy),
                     QDir::toNativeSeparators(exportFolder + u'/' + name)));
    }

    void anykThatCannotStart_data() {
        QTest::addColumn<bool>("launcherMissing");
        QTest::newRow("launcher missing") << true;
        QTest::newRow("launcher finds no ÁNYK") << false;
    }

    void anykThatCannotStart() {
        QFETCH(bool, launcherMissing);
        const QString launcher = context().paths().anykLauncher();
        if (launcherMissing) {
            // One row deletes the launcher outright; the other row makes it print an error and
            // exit with status 1.
            QVERIFY(QFile::remove(launcher));
        } else {
            QFile script(launcher);
            QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
            script.write(
                "#!/bin/sh\necho 'Az ÁNYK program nem található ezen a gépen.' >&2\nexit 1\n");
        }
        open(true);
        useFolder(out_);
        prompter().answer(Msg::Answer::Yes);
        control<QPushButton>(dialog(), "cmdVB")->click();
        // Both cases still close the dialog, since the XML was written, and then show the same
        // critical message after the ÁNYK offer.
        QVERIFY(!dialog_->isVisible());
        QCOMPARE(prompter().shown.size(), 2);
        QCOMPARE(
            prompter().last().text,
            QStringLiteral("A megjelenítés nem sikerült!\nLehet, hogy nem elérhető a "
                           "megjelenítő program (ÁNYK -> C:\\Program Files\\abevjava)!\nKérjük, "
                           "hogy telepítse az ÁNYK programot, vagy a megfelelő beállításokhoz "
                           "(Maravon\\ORVENYES\\Export\\abevjava_start.bat) hívja a "
                           "programozót: 06 301 555 010!"));
        QCOMPARE(prompter().last().icon, Msg::Icon::Critical);
        QCOMPARE(prompter().last().title, QStringLiteral("FIGYELEM!"));
    }

    void anykCommandLine_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("argument");
#ifdef Q_OS_WIN
        // Windows paths apply only on Windows; the other two rows run on every platform.
        QTest::newRow("windows") << "C:\\X"
                                 << "cmd:open.xml C:\\X\\f.xml";
#endif
        QTest::newRow("posix") << "/X"
                               << "cmd:open.xml /X/f.xml";
        // A trailing separator on the folder must not lead to a doubled separator in the path.
        QTest::newRow("trailing separator") << "/X/"
                                            << "cmd:open.xml /X/f.xml";
    }
    void anykCommandLine() {
        QFETCH(QString, folder);
        QFETCH(QString, argument);
        const AnykCall call = AnykCommand(context().paths(), folder, QStringLiteral("f.xml"));
        QCOMPARE(call.arguments, QStringList{argument});
        QCOMPARE(call.program, context().paths().anykLauncher());
        // The command line is the native launcher path followed by the argument in double quotes.
        QCOMPARE(call.commandLine(), QDir::toNativeSeparators(context().paths().anykLauncher()) +
                                         QStringLiteral(" \"") + argument + u'"');
    }

    void fileExportWritesAndRemembers() {
        open(true);
        useFolder(out_);
        control<QComboBox>(dialog(), "cmbReportType")->setCurrentText(QStringLiteral(".doc"));
        // The real ProgramReportEngine replaces the recorder here, so an actual file is produced.
        ProgramReportEngine engine(context());
        dialog_->setReportEngine(engine);
        control<QPushButton>(dialog(), "cmdCB")->click();
        QVERIFY(!dialog_->isVisible());
        const QString file = out_ + QStringLiteral("/NAV_cg26.12.12.doc");
        QCOMPARE(prompter().texts(),
                 QStringList{QStringLiteral("Az export fájlt a(z) [%1] eléréssel létrehoztam!")
                                 .arg(QDir::toNativeSeparators(file))});
        // The .doc output is read as RTF through unrtf, and its text must hold the company name
        // and the last item's description.
        const QString text = simplified(rtfText(file));
        QVERIFY(text.contains(PrintTestBase::companyName()));
        QVERIFY(text.contains(PrintTestBase::description(12)));
        // The folder is stored under ExportDatabase; the read goes through nullTrim before the
        // comparison.
        QCOMPARE(IniFile::nullTrim(
                     IniFile(context().paths().networkIni())
                         .read(QStringLiteral("ExportDatabase"), QStringLiteral("ExportDatabase"))),
                 out_);
        // No VA8_9 page rows are left behind after the export.
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM VA8_9")), 0);
    }

    void browseChoosesFolderAndName() {
        open(true);
        useFolder(out_);
        // The chosen path's folder and base name go into the two boxes, and the type's ending is
        // added to the name.
        files_.answer = folder().scratch(QStringLiteral("masik/adat"));
        control<QPushButton>(dialog(), "cmdBrowse")->click();
        QCOMPARE(files_.requests.size(), 1);
        // By default a save form is requested, with the current folder, the default name and the
        // current type.
        QVERIFY(!files_.requests.first().openForm);
        QCOMPARE(files_.requests.first().folder, out_);
        QCOMPARE(files_.requests.first().proposedName, QStringLiteral("NAV_cg26.12.12.xml"));
        QCOMPARE(files_.requests.first().type, QStringLiteral(".xml"));
        QCOMPARE(folderBox()->toPlainText(),
                 QDir::toNativeSeparators(folder().scratch(QStringLiteral("masik"))));
        QCOMPARE(nameBox()->text(), QStringLiteral("adat.xml"));
        QVERIFY(prompter().shown.isEmpty());

        // The open form proposes no name; an existing file is pointed out.
        QFile existing(out_ + QStringLiteral("/meglevo.xml"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        // Ticking chkShowPanel asks for an open form, which proposes no name.
        control<QCheckBox>(dialog(), "chkShowPanel")->setChecked(true);
        files_.answer = out_ + QStringLiteral("/meglevo.xml");
        control<QPushButton>(dialog(), "cmdBrowse")->click();
        QVERIFY(files_.requests.last().openForm);
        QVERIFY(files_.requests.last().proposedName.isEmpty());
        QCOMPARE(nameBox()->text(), QStringLiteral("meglevo.xml"));
        QCOMPARE(prompter().shown.size(), 1);
        // Picking an existing file only warns, with Cancel, Try again and Continue buttons.
        QCOMPARE(prompter().last().buttons, Msg::Buttons::CancelTryContinue);
        QCOMPARE(prompter().last().title, QStringLiteral("Figyelem!"));
        QVERIFY(prompter().last().text.startsWith(QStringLiteral("A célfájl ")));

        // Cancelling changes nothing; a folder that is gone starts in Export.
        files_.answer.reset();
        // Cancelling leaves the name unchanged; because the folder in the box does not exist, the
        // request starts in exportRoot().
        useFolder(folder().scratch(QStringLiteral("eltunt")));
        control<QPushButton>(dialog(), "cmdBrowse")->click();
        QCOMPARE(files_.requests.last().folder, context().paths().exportRoot());
        QCOMPARE(nameBox()->text(), QStringLiteral("meglevo.xml"));
    }

    void rangeIsCorrected() {
        open(false);
        auto* first = control<QLineEdit>(dialog(), "txtTeaorTol");
        auto* last = control<QLineEdit>(dialog(), "txtTeaorIg");
        auto* print = control<QPushButton>(dialog(), "PRINT_REPORT");

        first->setText(QStringLiteral("8"));
        // An end below the start is reset to the start (8 to 5 becomes 8 to 8), and the focus
        // moves to the end box; nothing is printed.
        last->setText(QStringLiteral("5"));
        print->click();
        QCOMPARE(
            prompter().texts(),
            QStringList{QStringLiteral("A záró sorszám nem lehet kisebb mint a kezdő sorszám")});
        QCOMPARE(prompter().last().title, QStringLiteral("FIGYELEM!"));
        QCOMPARE(prompter().last().icon, Msg::Icon::Critical);
        QCOMPARE(last->text(), QStringLiteral("8"));
        QCOMPARE(dialog_->focusWidget(), last);
        QVERIFY(engine_.printedCopies().isEmpty());
        QVERIFY(dialog_->isVisible());

        prompter().clear();
        first->setText(QStringLiteral("3"));
        // An end past the item count is clamped to it: 20 becomes 12.
        last->setText(QStringLiteral("20"));
        print->click();
        QCOMPARE(prompter().texts(),
                 QStringList{QStringLiteral("A záró sorszám nem lehet nagyobb mint 12")});
        QCOMPARE(last->text(), QStringLiteral("12"));

        prompter().clear();
        // A start of 0 is refused without any message; the focus moves to the start box and
        // nothing is printed or left in VA8_9.
        first->setText(QStringLiteral("0"));
        print->click();
        QVERIFY(prompter().shown.isEmpty());
        QCOMPARE(first->text(), QStringLiteral("0"));
        QCOMPARE(dialog_->focusWidget(), first);
        QVERIFY(engine_.printedCopies().isEmpty());
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM VA8_9")), 0);

        first->setText(QStringLiteral("3"));
        // Items 3 to 12 print once, with one copy and kEntryCode as the key; the page count drops
        // from 3 to 2 and the page rows are removed afterwards.
        print->click();
        QVERIFY(!dialog_->isVisible());
        QCOMPARE(engine_.printedCopies(), QList<int>{1});
        QCOMPARE(engine_.printedKeys(), QList<int>{PrintTestBase::kEntryCode});
        QCOMPARE(control<QLabel>(dialog(), "OldalakSzama")->text(), QStringLiteral("2"));
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM VA8_9")), 0);
    }

    void copiesAndCollation() {
        open(false);
        auto* copies = control<QLineEdit>(dialog(), "Peldanyszam");
        auto* collate = control<QCheckBox>(dialog(), "chkLevalogat");
        QCOMPARE(copies->text(), QStringLiteral("1"));
        // With one copy, collation is ticked but cannot be changed; it becomes changeable only
        // when more than one copy is asked for.
        QVERIFY(collate->isChecked());
        QVERIFY(!collate->isEnabled());
        copies->setText(QStringLiteral("3"));
        QVERIFY(collate->isEnabled());
        // 0 is replaced by 1, which disables collation again.
        copies->setText(QStringLiteral("0"));
        QCOMPARE(copies->text(), QStringLiteral("1"));
        QVERIFY(!collate->isEnabled());

        copies->setFocus();
        copies->selectAll();
        // Typing a letter keeps the old value and shows a message that only digits are allowed.
        typeText(copies, QStringLiteral("x"));
        QCOMPARE(copies->text(), QStringLiteral("1"));
        QCOMPARE(prompter().texts(), QStringList{QStringLiteral("Csak számokat írhat ide!!!")});

        QVERIFY(control<QLabel>(dialog(), "imgLevalogat")->isVisibleTo(dialog_.get()));
        copies->setText(QStringLiteral("2"));
        // Unticking collation swaps the two collation images.
        collate->setChecked(false);
        QVERIFY(!control<QLabel>(dialog(), "imgLevalogat")->isVisibleTo(dialog_.get()));
        QVERIFY(control<QLabel>(dialog(), "imgNemLevalogat")->isVisibleTo(dialog_.get()));

        control<QPushButton>(dialog(), "PRINT_REPORT")->click();
        // The print must carry exactly two copies, uncollated.
        QCOMPARE(engine_.printedCopies(), QList<int>{2});
        QVERIFY(!engine_.collated());
    }

    void noPrinterNameCloses() {
        // No printers and an empty default: the dialog still opens, but the print button closes it
        // with a message and prints nothing.
        printers_.printers.clear();
        printers_.fallback = PrinterEntry();
        open(false);
        QVERIFY(dialog_->isVisible());
        control<QPushButton>(dialog(), "PRINT_REPORT")->click();
        QVERIFY(!dialog_->isVisible());
        QCOMPARE(prompter().texts(),
                 QStringList{
                     QStringLiteral("A nyomtatóval valami baj van, nem tudok vele kommunikálni!")});
        QCOMPARE(prompter().last().title, QStringLiteral("FIGYELEM!"));
        QVERIFY(engine_.printedCopies().isEmpty());
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM VA8_9")), 0);
    }

    void cancelDoesNothing() {
        open(true);
        useFolder(out_);
        // Cancel closes the dialog without writing a file or showing a message.
        control<QPushButton>(dialog(), "Megsem")->click();
        QVERIFY(!dialog_->isVisible());
        QVERIFY(QDir(out_).entryList(QDir::Files).isEmpty());
        QVERIFY(prompter().shown.isEmpty());
    }
};

// QTEST_MAIN creates a full application object, which the dialog's widgets need.
QTEST_MAIN(PrintDialogTest)
#include "tst_print_dialog.moc"
