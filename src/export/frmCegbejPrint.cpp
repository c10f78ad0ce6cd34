/*
 * A dialog that either prints the submission's print list or exports it to a file, set by its mode
 * before it is shown. The constructor builds the widgets and wires the buttons; firstShown queues
 * firstActivation, which reads the print list and the item range, counts pages and applies print
 * or export mode. The xml button goes through ExportTargetCheck, NavXmlRun and AnykOpen, while the
 * other file types and printing share runOutput, which fills the VA89 item table around
 * PrintListRun when the document has TEÁOR items. One Progress object serves both kinds of run,
 * drawing on the dialog's bar, status label and the printer panel's page count.
 */
#include "export/frmCegbejPrint.h"

#include "app/WaitCursor.h"
#include "app/WindowRoutines.h"
#include "core/AppContext.h"
#include "export/ExportTarget.h"
#include "export/FileDialogs.h"
#include "export/NavXmlRun.h"
#include "export/PrintList.h"
#include "export/PrintListRun.h"
#include "export/PrintProgress.h"
#include "export/PrintVA89.h"
#include "export/PrinterPanel.h"
#include "export/ReportEngine.h"
#include "export/XmlExportProgress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shown for a lost printer, for an empty printer name at print time and for any exception caught
// in runOutput, whether printing or exporting.
const QString kPrinterTrouble =
    QStringLiteral("A nyomtatóval valami baj van, nem tudok vele kommunikálni!");
// Olive with white text marks the export fields the user may edit; grey marks them locked in print
// mode.
const QColor kOlive(128, 128, 0);
const QColor kGrey(192, 192, 192);

// Sets both the edit colours (Base, Text) and the button colours (Button, ButtonText), so one call
// colours a line edit or a combo box alike.
void paintBox(QWidget* widget, const QColor& background, const QColor& text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, background);
    palette.setColor(QPalette::ButtonText, text);
    widget->setPalette(palette);
}

// Maps the combo box's file type to the report engine's format code; .rtf and any other text fall
// to 35, the same code runOutput keeps for printing.
int formatCodeOf(const QString& type) {
    if (type == QLatin1String(".pdf")) return 31;
    if (type == QLatin1String(".doc")) return 14;
    if (type == QLatin1String(".xml")) return 37;
    return 35;
}

}  // namespace

// The dialog's progress bar, status line and page counter as the runs see them.
class frmCegbejPrint::Progress final : public PrintProgress, public XmlExportProgress {
  public:
    // Created in the dialog's constructor and handed to both the print runs and the xml run
    // through the two interfaces it implements.
    explicit Progress(frmCegbejPrint& dialog) : dialog_(dialog) {}

    void showBar(bool visible) override { dialog_.ProgressBar1->setVisible(visible); }
    void setRange(int minimum, int maximum) override {
        // The max keeps the range from being inverted: setRange(0, -1) gives the range 0..0.
        dialog_.ProgressBar1->setRange(minimum, std::max(minimum, maximum));
    }
    void setValue(int value) override {
        dialog_.ProgressBar1->setValue(value);
        // Runs the pending events so the bar repaints while a long run blocks the event loop; user
        // input is left queued, so clicks cannot start a second run meanwhile.
        letWindowsRun();
    }
    void showStatus(bool visible) override { dialog_.Label2->setVisible(visible); }
    void setStatus(const QString& text) override {
        dialog_.Label2->setText(text);
        letWindowsRun();
    }
    void pagesPrepared(int pageRows) override {
        // The panel shows the pages of the other sheets plus the item pages this run has prepared.
        dialog_.printerPanel_->setPages(dialog_.otherSheets_ + pageRows);
        letWindowsRun();
    }
    void exported(const QString& /*label*/, int itemsWalked, int itemsTotal) override {
        // Drawn once per percent: a repaint per item would cost more than the export.
        const int total = std::max(1, itemsTotal);
        const int walked = std::min(itemsWalked, total);
        const int percent = static_cast<int>(qint64(walked) * 100 / total);
        // Skips only when the range is already set, the whole percent has not changed and this is
        // not the last item: with 2000 items, walked 10 gives 0% (skipped), walked 20 gives 1%
        // (drawn), walked 2000 is always drawn so the bar ends full.
        if (dialog_.ProgressBar1->maximum() == total && percent == shownPercent_ && walked != total)
            return;
        shownPercent_ = percent;
        dialog_.ProgressBar1->setRange(0, total);
        dialog_.ProgressBar1->setValue(walked);
        letWindowsRun();
    }

  private:
    static void letWindowsRun() {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    frmCegbejPrint& dialog_;
    // Starts at -1 so the first call of exported always draws.
    int shownPercent_ = -1;
};

frmCegbejPrint::frmCegbejPrint(AppContext& context, QWidget* parent)
    : FormWindow({QStringLiteral("frmCegbejPrint"), QStringLiteral("Nyomtatás és fájlexport"),
                  Frame::Standard, false, true},
                 parent),
      context_(context),
      systemFileDialogs_(std::make_unique<SystemFileDialogs>()),
      programEngine_(std::make_unique<ProgramReportEngine>(context)),
      progress_(std::make_unique<Progress>(*this)) {
    // The handlers call through these pointers; they start at the dialog's own default file
    // dialogs and report engine.
    fileDialogs_ = systemFileDialogs_.get();
    engine_ = programEngine_.get();
    // Creates every widget the other methods use, so it must come before anything that touches
    // them.
    buildControls();
    controlsBuilt();
}

frmCegbejPrint::~frmCegbejPrint() = default;

void frmCegbejPrint::setPrinterSource(const PrinterSource& source) {
    printerPanel_->setPrinterSource(source);
}

// Lays the export group out on the left over three grid rows, the printer panel's three frames on
// the right, and the bottom group across both columns.
void frmCegbejPrint::buildControls() {
    const auto named = [](auto* widget, const char* name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };

    // The file export area.
    frameExport = named(new QGroupBox(QStringLiteral("Fájlexport"), this), "frameExport");
    lblExportCim = named(
        new QLabel(QStringLiteral("Örvényes (13T201T űrlap-XML) és egyéb fájlexport"), frameExport),
        "lblExportCim");
    QFont heading = lblExportCim->font();
    heading.setBold(true);
    lblExportCim->setFont(heading);
    cmbReportType = named(new QComboBox(frameExport), "cmbReportType");
    cmbReportType->addItems({QStringLiteral(".xml"), QStringLiteral(".pdf"), QStringLiteral(".doc"),
                             QStringLiteral(".rtf")});
    txtDataBasePath = named(new QPlainTextEdit(frameExport), "txtDataBasePath");
    txtDataBasePath->setReadOnly(true);
    // Three text lines plus a margin, so a long wrapped folder path stays visible.
    txtDataBasePath->setFixedHeight(txtDataBasePath->fontMetrics().lineSpacing() * 3 + 10);
    chkShowPanel =
        named(new QCheckBox(QStringLiteral("A könyvtár panel nem jelenik meg"), frameExport),
              "chkShowPanel");
    cmdBrowse = named(new QPushButton(QStringLiteral("..."), frameExport), "cmdBrowse");
    cmdBrowse->setToolTip(QStringLiteral("Az XML fájl mentési könyvtárának megváltoztatása"));
    cmdBrowse->setAutoDefault(false);
    txtExpFileName = named(new QLineEdit(frameExport), "txtExpFileName");
    auto* exportLayout = new QVBoxLayout(frameExport);
    exportLayout->addWidget(lblExportCim);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(QStringLiteral("Fájl tipusa:"), frameExport));
    typeRow->addWidget(cmbReportType);
    typeRow->addStretch();
    exportLayout->addLayout(typeRow);
    exportLayout->addWidget(
        new QLabel(QStringLiteral("Az export -mentés- könyvtár elérési útja"), frameExport));
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(txtDataBasePath, 1);
    folderRow->addWidget(cmdBrowse, 0, Qt::AlignTop);
    exportLayout->addLayout(folderRow);
    exportLayout->addWidget(chkShowPanel);
    exportLayout->addWidget(new QLabel(QStringLiteral("Export fájl neve:"), frameExport));
    exportLayout->addWidget(txtExpFileName);
    exportLayout->addStretch();

    printerPanel_ = new PrinterPanel(context_, this);
    // A lost printer disables the print button and warns the user.
    connect(printerPanel_, &PrinterPanel::printerLost, this, &frmCegbejPrint::printerLost);

    // The bottom: progress, status and the buttons.
    frameBottom = named(new QGroupBox(this), "frameBottom");
    ProgressBar1 = named(new QProgressBar(frameBottom), "ProgressBar1");
    ProgressBar1->setVisible(false);
    Label2 = named(new QLabel(frameBottom), "Label2");
    PRINT_REPORT = named(new QPushButton(QStringLiteral("&Nyomtat"), frameBottom), "PRINT_REPORT");
    cmdVB = named(new QPushButton(QStringLiteral("&Örvényes"), frameBottom), "cmdVB");
    // Left without text: typeChanged labels it after the chosen type, such as "PDF export".
    cmdCB = named(new QPushButton(frameBottom), "cmdCB");
    Megsem = named(new QPushButton(QStringLiteral("&Mégse"), frameBottom), "Megsem");
    // With autoDefault off no button becomes the default merely by having focus, so Enter in the
    // file name does not press one.
    for (QPushButton* button : {PRINT_REPORT, cmdVB, cmdCB, Megsem}) button->setAutoDefault(false);
    auto* bottomLayout = new QVBoxLayout(frameBottom);
    bottomLayout->addWidget(ProgressBar1);
    bottomLayout->addWidget(Label2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {PRINT_REPORT, cmdVB, cmdCB, Megsem}) buttons->addWidget(button);
    bottomLayout->addLayout(buttons);

    auto* grid = new QGridLayout(this);
    grid->addWidget(frameExport, 0, 0, 3, 1);
    grid->addWidget(printerPanel_->printerFrame(), 0, 1);
    grid->addWidget(printerPanel_->rangeFrame(), 1, 1);
    grid->addWidget(printerPanel_->copiesFrame(), 2, 1);
    grid->addWidget(frameBottom, 3, 0, 1, 2);
    setMinimumWidth(720);

    connect(cmbReportType, &QComboBox::currentTextChanged, this, &frmCegbejPrint::typeChanged);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmCegbejPrint::browse);
    connect(cmdVB, &QPushButton::clicked, this, &frmCegbejPrint::xmlExport);
    connect(cmdCB, &QPushButton::clicked, this, &frmCegbejPrint::fileExport);
    connect(PRINT_REPORT, &QPushButton::clicked, this, &frmCegbejPrint::print);
    connect(Megsem, &QPushButton::clicked, this, &QDialog::reject);
}

void frmCegbejPrint::firstShown() {
    // Set up once the window's event loop runs, so that a failure can close it.
    QMetaObject::invokeMethod(this, &frmCegbejPrint::firstActivation, Qt::QueuedConnection);
}

// Resets the counts, checks the printers in print mode, then reads the print list: an empty list
// closes with a warning, a listed one sets dokkod_, the page count and the item range, and any
// other state leaves ready false. pending holds the message for the step that failed, first the
// print form table, then the TEÁOR items once their range is read. The message is shown after the
// block, once the wait cursor is gone.
void frmCegbejPrint::firstActivation() {
    Messages& messages = context_.messages();
    QString pending = QStringLiteral("A <<PRINTFORM>> tábla nem olvasható!");
    {
        const WaitCursor wait;
        pagesBefore_ = 0;
        otherSheets_ = 0;
        hasTeaor_ = false;
        printerPanel_->clearCounts();
        Label2->clear();

        if (!exportMode_ && !printerPanel_->fillPrinters()) {
            PRINT_REPORT->setEnabled(false);
            messages.error(QStringLiteral("Nem tudok kommunikálni a nyomtatóval, ellenőrízze!"),
                           Messages::warningTitle());
            // A dialog with no usable printer closes at once in print mode; export mode skips this
            // check.
            closeDialog();
            return;
        }

        const PrintListSummary list = ReadPrintList(context_);
        if (list.state == PrintListSummary::State::Empty) {
            messages.show(QStringLiteral("Nincs nyomtatható tétel!"), Messages::warningTitle(),
                          Msg::Icon::Exclamation);
            closeDialog();
            return;
        }
        bool ready = list.state == PrintListSummary::State::Listed;
        if (ready) {
            dokkod_ = list.dokkod;
            otherSheets_ = list.otherSheets;
            hasTeaor_ = list.hasTeaor;
            int pages = otherSheets_;
            if (hasTeaor_) {
                pending = QStringLiteral("A <<TEÁOR>> tételek előkészítése nem sikerült!");
                const TeaorItemRange range = ReadTeaorItemRange(context_, dokkod_);
                ready = range.readable;
                if (range.count == 0) {
                    printerPanel_->hideRange();
                } else {
                    printerPanel_->offerRange(range.first, range.last);
                    // Item pages are rounded up: 45 items at 20 per page give (45 + 19) / 20 = 3
                    // pages.
                    pages += (range.count + kItemsPerPage - 1) / kItemsPerPage;
                }
            }
            pagesBefore_ = pages;
            printerPanel_->setPages(pages);
        }

        cmbReportType->setCurrentText(QStringLiteral(".xml"));
        // The default name is set before the mode is applied, so export mode can prefix it with
        // NAV_.
        txtExpFileName->setText(DefaultExportName(context_.clock().today(), type()));
        if (exportMode_)
            applyExportMode();
        else
            applyPrintMode();
        if (ready) return;
    }
    messages.error(pending, Messages::warningTitle());
}

// Locks and greys the export area and file name, leaving only the print button and the printer
// setup in use.
void frmCegbejPrint::applyPrintMode() {
    printerPanel_->setSetupEnabled(true);
    frameExport->setEnabled(false);
    cmdBrowse->setEnabled(false);
    txtDataBasePath->setEnabled(false);
    PRINT_REPORT->setVisible(true);
    cmdVB->setVisible(false);
    cmdCB->setVisible(false);
    frameBottom->setTitle(QString());
    txtExpFileName->clear();
    txtExpFileName->setReadOnly(true);
    paintBox(txtExpFileName, kGrey, palette().color(QPalette::Text));
    paintBox(cmbReportType, kGrey, palette().color(QPalette::Text));
    cmbReportType->setEnabled(false);
    printerPanel_->focusCopies();
}

// Disables the printer setup and frames, unlocks the export fields in olive and shows only the xml
// button until another type is chosen.
void frmCegbejPrint::applyExportMode() {
    printerPanel_->setSetupEnabled(false);
    frameExport->setEnabled(true);
    txtDataBasePath->setEnabled(true);
    cmdBrowse->setEnabled(true);
    PRINT_REPORT->setVisible(false);
    txtExpFileName->setReadOnly(false);
    paintBox(txtExpFileName, kOlive, Qt::white);
    cmbReportType->setEnabled(true);
    paintBox(cmbReportType, kOlive, Qt::white);
    cmbReportType->setCurrentText(QStringLiteral(".xml"));
    cmdVB->setVisible(true);
    cmdVB->setText(QStringLiteral("&Örvényes"));
    cmdCB->setVisible(false);
    frameBottom->setTitle(QStringLiteral("Az export típusa:"));
    // The prefix is added only when absent, so applying the mode twice does not double it.
    if (!txtExpFileName->text().startsWith(QLatin1String("NAV_")))
        txtExpFileName->setText(QStringLiteral("NAV_") + txtExpFileName->text());
    printerPanel_->setFramesEnabled(false);

    // An empty folder field takes the remembered export folder, or the day's export folder when
    // none is remembered; a folder already shown is kept.
    if (folder().isEmpty()) {
        QString remembered = RememberedExportFolder(context_);
        if (remembered.isEmpty()) remembered = DayExportFolder(context_);
        setFolder(remembered);
    }
    txtExpFileName->setFocus();
}

QString frmCegbejPrint::type() const {
    return cmbReportType->currentText();
}

// Returned trimmed, in the native separators it is displayed with; callers that need a path for
// QFileInfo convert it back first.
QString frmCegbejPrint::folder() const {
    return txtDataBasePath->toPlainText().trimmed();
}

void frmCegbejPrint::setFolder(const QString& folder) {
    txtDataBasePath->setPlainText(QDir::toNativeSeparators(folder));
}

void frmCegbejPrint::closeDialog() {
    done(QDialog::Rejected);
}

// Shows the xml button for .xml and the other button otherwise (".pdf" gives "PDF export"), and
// replaces the file name with the default for the new type, dropping whatever was typed.
void frmCegbejPrint::typeChanged() {
    const QString t = type();
    const bool xml = t == QLatin1String(".xml");
    cmdVB->setVisible(xml);
    cmdCB->setVisible(!xml);
    if (!xml) cmdCB->setText(t.mid(1).toUpper() + QStringLiteral(" export"));
    frameBottom->setTitle(QStringLiteral("Az export típusa:"));
    txtExpFileName->setText(DefaultExportName(context_.clock().today(), t));
}

// With the panel checkbox set the dialog proposes no name; a folder that is not an existing
// directory falls back to the export root.
void frmCegbejPrint::browse() {
    FileDialogRequest request;
    request.openForm = chkShowPanel->isChecked();
    request.folder = QDir::fromNativeSeparators(folder());
    if (!QFileInfo(request.folder).isDir()) request.folder = context_.paths().exportRoot();
    request.proposedName = request.openForm ? QString() : txtExpFileName->text();
    request.type = type();
    const auto chosen = fileDialogs_->chooseFile(this, request);
    if (!chosen) return;

    const QFileInfo file(QDir::fromNativeSeparators(*chosen));
    QString name = file.fileName();
    // A chosen name without the type's extension gets it appended: "adat" becomes "adat.xml".
    if (name.size() < 5 || !name.endsWith(type(), Qt::CaseInsensitive)) name += type();
    setFolder(file.absolutePath());
    txtExpFileName->setText(name);
    if (!QFileInfo::exists(ExportTargetPath(file.absolutePath(), name))) return;
    // Only a warning here: the export asks again before it overwrites.
    context_.messages().ask(
        {QStringLiteral("A célfájl %1 már létezik!\nA művelet folytatása a fájl felülírásával jár!")
             .arg(QDir::toNativeSeparators(ExportTargetPath(file.absolutePath(), name))),
         QStringLiteral("Figyelem!"), Msg::Icon::Question, Msg::Buttons::CancelTryContinue,
         Msg::Answer::Cancel, false});
}

void frmCegbejPrint::printerLost() {
    context_.messages().error(kPrinterTrouble, QStringLiteral("FIGYELEM!"));
    PRINT_REPORT->setEnabled(false);
}

// ExportTargetCheck may rewrite the name, which goes back into the field whatever the verdict. A
// missing folder moves focus to the browse button and a declined overwrite to the name field. Only
// a successful NavXmlRun opens the written file and accepts the dialog; a failed run leaves the
// dialog open.
void frmCegbejPrint::xmlExport() {
    const QString target = folder();
    QString name = txtExpFileName->text();
    const ExportTargetVerdict verdict = ExportTargetCheck(context_, target, name, type());
    txtExpFileName->setText(name);
    if (verdict == ExportTargetVerdict::FolderMissing) {
        cmdBrowse->setFocus();
        return;
    }
    if (verdict == ExportTargetVerdict::Declined) {
        txtExpFileName->setFocus();
        return;
    }
    // The Progress object is passed once for each of its two progress interfaces.
    if (!NavXmlRun(context_, target, name, progress_.get(), progress_.get())) return;
    AnykOpen(context_, QStringLiteral(".XML"), target, name);
    done(QDialog::Accepted);
}

void frmCegbejPrint::fileExport() {
    runOutput(true);
}

void frmCegbejPrint::print() {
    runOutput(false);
}

// Printing keeps format code 35; exporting first requires an existing folder, remembers it,
// completes the file name and asks before overwriting. Then the item range must be accepted, the
// VA89 item table is filled for that range when the document has TEÁOR items, and the run reads
// copies, collation and expected pages from the printer panel.
void frmCegbejPrint::runOutput(bool exporting) {
    Messages& messages = context_.messages();
    try {
        PrintRunRequest request;
        request.exporting = exporting;
        request.formatCode = 35;
        if (exporting) {
            const QString target = folder();
            if (target.isEmpty() || !QFileInfo(QDir::fromNativeSeparators(target)).isDir()) {
                messages.error(QStringLiteral(" Az export könyvtár létrehozása <<%1>> nem sikeült!")
                                   .arg(target),
                               Messages::warningTitle());
                cmdBrowse->setFocus();
                return;
            }
            RememberExportFolder(context_, target);
            request.formatCode = formatCodeOf(type());
            const QString name =
                CompleteExportName(txtExpFileName->text(), type(), context_.clock().today());
            txtExpFileName->setText(name);
            if (!ConfirmOverwrite(context_, target, name)) {
                txtExpFileName->setFocus();
                return;
            }
            request.exportFolder = target;
            request.exportFileName = name;
        }
        if (!printerPanel_->rangeAccepted()) return;
        // The filled table is cleared when the fill fails, when printing stops for a missing
        // printer and after the run.
        if (hasTeaor_ && !PrintVA89Fill(context_, dokkod_, printerPanel_->firstItem(),
                                        printerPanel_->lastItem(), progress_.get())) {
            PrintVA89Clear(context_);
            return;
        }
        request.copies = printerPanel_->copies();
        request.collate = printerPanel_->collate();
        request.expectedPages = printerPanel_->pages();
        // Checked only after the range and the fill, so the table filled just above is cleared
        // before the dialog closes.
        if (!exporting && printerPanel_->printerName().isEmpty()) {
            messages.error(kPrinterTrouble, QStringLiteral("FIGYELEM!"));
            if (hasTeaor_) PrintVA89Clear(context_);
            closeDialog();
            return;
        }
        PrintListRun(context_, *engine_, request, progress_.get());
        if (hasTeaor_) PrintVA89Clear(context_);
        done(QDialog::Accepted);
    } catch (const std::exception&) {
        messages.error(kPrinterTrouble, QStringLiteral("FIGYELEM!"));
        closeDialog();
    }
}

// The mode is set before the dialog is shown, as firstActivation reads exportMode_ when it first
// runs.
void ShowPrintExportDialog(AppContext& context, QWidget* parent, bool exportMode) {
    frmCegbejPrint dialog(context, parent);
    dialog.setExportMode(exportMode);
    ShowCentered(&dialog, {}, 1);
}
