#include "export/frmCegbejPrint.h"

#include "core/AppContext.h"
#include "app/KeyFilters.h"
#include "app/WindowRoutines.h"
#include "export/ExportTarget.h"
#include "export/FileDialogs.h"
#include "export/NavXmlRun.h"
#include "export/PrintList.h"
#include "export/PrintListRun.h"
#include "export/PrintProgress.h"
#include "export/PrintVA89.h"
#include "export/PrinterDialog.h"
#include "export/ReportEngine.h"
#include "export/XmlExportProgress.h"
#include "reference/HighlightActiveControl.h"
#include "app/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("Figyelem");
const QString kPrinterTrouble =
    QStringLiteral("A nyomtatóval valami baj van, nem tudok vele kommunikálni!");
const QColor kOlive(128, 128, 0);
const QColor kGrey(192, 192, 192);

void paintBox(QWidget* widget, const QColor& background, const QColor& text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, background);
    palette.setColor(QPalette::ButtonText, text);
    widget->setPalette(palette);
}

// The value of a digits-only box as the program reads it: leading digits, 0 for none.
int valueOf(const QString& text) {
    int value = 0;
    for (const QChar c : text.trimmed()) {
        if (!c.isDigit() || value > 100000) break;
        value = value * 10 + c.digitValue();
    }
    return value;
}

// Three little sheets numbered as the copies come out of the printer.
QPixmap copiesPicture(bool collated) {
    QPixmap picture(96, 40);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QString order = collated ? QStringLiteral("123123") : QStringLiteral("112233");
    for (int stack = 0; stack < 2; ++stack) {
        for (int sheet = 2; sheet >= 0; --sheet) {
            const QRect page(4 + stack * 48 + sheet * 8, 4 + sheet * 4, 22, 28);
            painter.setPen(Qt::black);
            painter.setBrush(Qt::white);
            painter.drawRect(page);
            painter.drawText(page, Qt::AlignCenter, order.mid(stack * 3 + sheet, 1));
        }
    }
    return picture;
}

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
    explicit Progress(frmCegbejPrint& dialog) : dialog_(dialog) {}

    void showBar(bool visible) override { dialog_.ProgressBar1->setVisible(visible); }
    void setRange(int minimum, int maximum) override {
        dialog_.ProgressBar1->setRange(minimum, std::max(minimum, maximum));
    }
    void setValue(int value) override {
        dialog_.ProgressBar1->setValue(value);
        letWindowsRun();
    }
    void showStatus(bool visible) override { dialog_.Label2->setVisible(visible); }
    void setStatus(const QString& text) override {
        dialog_.Label2->setText(text);
        letWindowsRun();
    }
    void pagesPrepared(int pageRows) override {
        dialog_.OldalakSzama->setText(QString::number(dialog_.otherSheets_ + pageRows));
        letWindowsRun();
    }
    void exported(const QString& /*label*/, int itemsWalked, int itemsTotal) override {
        dialog_.ProgressBar1->setRange(0, std::max(1, itemsTotal));
        dialog_.ProgressBar1->setValue(std::min(itemsWalked, std::max(1, itemsTotal)));
        letWindowsRun();
    }

  private:
    static void letWindowsRun() {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    frmCegbejPrint& dialog_;
};

frmCegbejPrint::frmCegbejPrint(AppContext& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      systemFileDialogs_(std::make_unique<SystemFileDialogs>()),
      programEngine_(std::make_unique<ProgramReportEngine>(context)),
      systemPrinters_(std::make_unique<SystemPrinters>()),
      progress_(std::make_unique<Progress>(*this)) {
    fileDialogs_ = systemFileDialogs_.get();
    engine_ = programEngine_.get();
    printerSource_ = systemPrinters_.get();
    setObjectName(QStringLiteral("frmCegbejPrint"));
    setWindowTitle(QStringLiteral("Nyomtatás és fájlexport"));
    buildControls();
    ForgetActiveControl(this);
    HighlightOnFocus(this);
}

frmCegbejPrint::~frmCegbejPrint() = default;

void frmCegbejPrint::buildControls() {
    const auto named = [](auto* widget, const char* name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };

    // The file export area.
    frameExport = named(new QGroupBox(QStringLiteral("Fájlexport"), this), "frameExport");
    lblExportCim = named(
        new QLabel(QStringLiteral("Örvényes (12T201T űrlap-XML) és egyéb fájlexport"), frameExport),
        "lblExportCim");
    QFont heading = lblExportCim->font();
    heading.setBold(true);
    lblExportCim->setFont(heading);
    cmbReportType = named(new QComboBox(frameExport), "cmbReportType");
    cmbReportType->addItems({QStringLiteral(".xml"), QStringLiteral(".pdf"), QStringLiteral(".doc"),
                             QStringLiteral(".rtf")});
    txtDataBasePath = named(new QPlainTextEdit(frameExport), "txtDataBasePath");
    txtDataBasePath->setReadOnly(true);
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

    // The printer area.
    framePrinter =
        named(new QGroupBox(QStringLiteral("Nyomtatás (alapértelmezett nyomtató)"), this),
              "framePrinter");
    cmbNyomtatoNev = named(new QComboBox(framePrinter), "cmbNyomtatoNev");
    DriverNev = named(new QLabel(framePrinter), "DriverNev");
    cmdPrintSetup =
        named(new QPushButton(QStringLiteral("&Beállítás..."), framePrinter), "cmdPrintSetup");
    cmdPrintSetup->setToolTip(QStringLiteral("KERES"));
    cmdPrintSetup->setAutoDefault(false);
    auto* printerLayout = new QFormLayout(framePrinter);
    printerLayout->addRow(QStringLiteral("Név:"), cmbNyomtatoNev);
    printerLayout->addRow(QStringLiteral("Driver:"), DriverNev);
    printerLayout->addRow(QString(), cmdPrintSetup);

    // The range of items.
    frameTolig =
        named(new QGroupBox(QStringLiteral("Nyomtatási tartomány [TEÁOR]"), this), "frameTolig");
    txtTeaorTol = named(new QLineEdit(frameTolig), "txtTeaorTol");
    txtTeaorIg = named(new QLineEdit(frameTolig), "txtTeaorIg");
    for (QLineEdit* box : {txtTeaorTol, txtTeaorIg}) box->setMaxLength(5);
    auto* rangeLayout = new QFormLayout(frameTolig);
    rangeLayout->addRow(QStringLiteral("Kezdő sorszám:"), txtTeaorTol);
    rangeLayout->addRow(QStringLiteral("Záró sorszám:"), txtTeaorIg);

    // Copies.
    framePeldany = named(new QGroupBox(QStringLiteral("Nyomatok"), this), "framePeldany");
    Peldanyszam = named(new QLineEdit(QStringLiteral("1"), framePeldany), "Peldanyszam");
    Peldanyszam->setMaxLength(3);
    OldalakSzama = named(new QLabel(framePeldany), "OldalakSzama");
    chkLevalogat =
        named(new QCheckBox(QStringLiteral("Leválogatás"), framePeldany), "chkLevalogat");
    chkLevalogat->setChecked(true);
    imgLevalogat = named(new QLabel(framePeldany), "imgLevalogat");
    imgLevalogat->setPixmap(copiesPicture(true));
    imgNemLevalogat = named(new QLabel(framePeldany), "imgNemLevalogat");
    imgNemLevalogat->setPixmap(copiesPicture(false));
    imgNemLevalogat->setVisible(false);
    auto* copiesLayout = new QFormLayout(framePeldany);
    copiesLayout->addRow(QStringLiteral("Példányszám:"), Peldanyszam);
    copiesLayout->addRow(QStringLiteral("Oldalak száma:"), OldalakSzama);
    auto* collateRow = new QHBoxLayout;
    collateRow->addWidget(chkLevalogat);
    collateRow->addWidget(imgLevalogat);
    collateRow->addWidget(imgNemLevalogat);
    collateRow->addStretch();
    copiesLayout->addRow(collateRow);

    // The bottom: progress, status and the buttons.
    frameBottom = named(new QGroupBox(this), "frameBottom");
    ProgressBar1 = named(new QProgressBar(frameBottom), "ProgressBar1");
    ProgressBar1->setVisible(false);
    Label2 = named(new QLabel(frameBottom), "Label2");
    PRINT_REPORT = named(new QPushButton(QStringLiteral("&Nyomtat"), frameBottom), "PRINT_REPORT");
    cmdVB = named(new QPushButton(QStringLiteral("&Örvényes"), frameBottom), "cmdVB");
    cmdCB = named(new QPushButton(frameBottom), "cmdCB");
    Megsem = named(new QPushButton(QStringLiteral("&Mégse"), frameBottom), "Megsem");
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
    grid->addWidget(framePrinter, 0, 1);
    grid->addWidget(frameTolig, 1, 1);
    grid->addWidget(framePeldany, 2, 1);
    grid->addWidget(frameBottom, 3, 0, 1, 2);
    setMinimumWidth(720);

    for (QLineEdit* box : {txtTeaorTol, txtTeaorIg, Peldanyszam})
        KeyFilter::install(context_, KeyRule::DigitsOnly, box);

    connect(cmbReportType, &QComboBox::currentTextChanged, this, &frmCegbejPrint::typeChanged);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmCegbejPrint::browse);
    connect(Peldanyszam, &QLineEdit::textChanged, this, &frmCegbejPrint::copiesChanged);
    connect(chkLevalogat, &QCheckBox::toggled, this, &frmCegbejPrint::collateToggled);
    connect(cmbNyomtatoNev, &QComboBox::activated, this, &frmCegbejPrint::printerChosen);
    connect(cmdPrintSetup, &QPushButton::clicked, this, &frmCegbejPrint::printerSetup);
    connect(cmdVB, &QPushButton::clicked, this, &frmCegbejPrint::xmlExport);
    connect(cmdCB, &QPushButton::clicked, this, &frmCegbejPrint::fileExport);
    connect(PRINT_REPORT, &QPushButton::clicked, this, &frmCegbejPrint::print);
    connect(Megsem, &QPushButton::clicked, this, &QDialog::reject);
    copiesChanged();
}

void frmCegbejPrint::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (activated_) return;
    activated_ = true;
    // Set up once the window's event loop runs, so that a failure can close it.
    QMetaObject::invokeMethod(this, &frmCegbejPrint::firstActivation, Qt::QueuedConnection);
}

void frmCegbejPrint::firstActivation() {
    Messages& messages = context_.messages();
    QString pending = QStringLiteral("A <<PRINTFORM>> tábla nem olvasható!");
    {
        const WaitCursor wait;
        pagesBefore_ = 0;
        otherSheets_ = 0;
        hasTeaor_ = false;
        teaorFirstFound_ = 0;
        teaorLastFound_ = 0;
        OldalakSzama->setText(QStringLiteral("0"));
        Label2->clear();
        txtTeaorTol->setText(QStringLiteral("0"));
        txtTeaorIg->setText(QStringLiteral("0"));

        if (!exportMode_ && !fillPrinters()) {
            PRINT_REPORT->setEnabled(false);
            messages.error(QStringLiteral("Nem tudok kommunikálni a nyomtatóval, ellenőrízze!"),
                           kTitle);
            closeDialog();
            return;
        }

        const PrintListSummary list = ReadPrintList(context_);
        if (list.state == PrintListSummary::State::Empty) {
            messages.show(QStringLiteral("Nincs nyomtatható tétel!"), kTitle,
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
                    frameTolig->setVisible(false);
                    frameTolig->setEnabled(false);
                } else {
                    frameTolig->setVisible(true);
                    teaorFirstFound_ = range.first;
                    teaorLastFound_ = range.last;
                    txtTeaorTol->setText(QString::number(range.first));
                    txtTeaorIg->setText(QString::number(range.last));
                    pages += (range.count + kItemsPerPage - 1) / kItemsPerPage;
                }
            }
            pagesBefore_ = pages;
            OldalakSzama->setText(QString::number(pages));
        }

        cmbReportType->setCurrentText(QStringLiteral(".xml"));
        txtExpFileName->setText(DefaultExportName(context_.clock().today(), type()));
        if (exportMode_)
            applyExportMode();
        else
            applyPrintMode();
        if (ready) return;
    }
    messages.error(pending, kTitle);
}

bool frmCegbejPrint::fillPrinters() {
    const auto choice = PrinterList(*printerSource_);
    if (!choice) return false;
    printers_ = choice->entries;
    cmbNyomtatoNev->clear();
    for (const PrinterEntry& printer : printers_) cmbNyomtatoNev->addItem(printer.name);
    cmbNyomtatoNev->setCurrentIndex(choice->selected);
    DriverNev->setText(choice->defaultPrinter.driver);
    DriverNev->setToolTip(choice->defaultPrinter.port);
    return true;
}

void frmCegbejPrint::applyPrintMode() {
    cmdPrintSetup->setEnabled(true);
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
    Peldanyszam->setFocus();
}

void frmCegbejPrint::applyExportMode() {
    cmdPrintSetup->setEnabled(false);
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
    if (!txtExpFileName->text().startsWith(QLatin1String("NAV_")))
        txtExpFileName->setText(QStringLiteral("NAV_") + txtExpFileName->text());
    framePrinter->setEnabled(false);
    framePeldany->setEnabled(false);
    frameTolig->setEnabled(false);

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

QString frmCegbejPrint::folder() const {
    return txtDataBasePath->toPlainText().trimmed();
}

void frmCegbejPrint::setFolder(const QString& folder) {
    txtDataBasePath->setPlainText(QDir::toNativeSeparators(folder));
}

void frmCegbejPrint::closeDialog() {
    done(QDialog::Rejected);
}

void frmCegbejPrint::typeChanged() {
    const QString t = type();
    const bool xml = t == QLatin1String(".xml");
    cmdVB->setVisible(xml);
    cmdCB->setVisible(!xml);
    if (!xml) cmdCB->setText(t.mid(1).toUpper() + QStringLiteral(" export"));
    frameBottom->setTitle(QStringLiteral("Az export típusa:"));
    txtExpFileName->setText(DefaultExportName(context_.clock().today(), t));
}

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

void frmCegbejPrint::copiesChanged() {
    const QString text = Peldanyszam->text();
    if (!text.isEmpty() && valueOf(text) < 1) {
        Peldanyszam->setText(QStringLiteral("1"));
        return;
    }
    chkLevalogat->setEnabled(valueOf(text) > 1);
}

void frmCegbejPrint::collateToggled() {
    imgLevalogat->setVisible(chkLevalogat->isChecked());
    imgNemLevalogat->setVisible(!chkLevalogat->isChecked());
}

void frmCegbejPrint::printerChosen(int index) {
    if (index < 0 || index >= printers_.size()) return;
    DriverNev->setText(printers_.at(index).driver);
    DriverNev->setToolTip(printers_.at(index).port);
}

void frmCegbejPrint::printerSetup() {
    try {
        PrinterDialog(this, PrinterDialogMode::Setup);
        // The area's caption promises the default printer; show the one chosen.
        if (!fillPrinters()) throw std::runtime_error("printer list");
    } catch (const std::exception&) {
        context_.messages().error(kPrinterTrouble, QStringLiteral("FIGYELEM!"));
        PRINT_REPORT->setEnabled(false);
    }
}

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

bool frmCegbejPrint::rangeAccepted() {
    if (!frameTolig->isVisibleTo(this)) return true;
    Messages& messages = context_.messages();
    const int first = valueOf(txtTeaorTol->text());
    const int last = valueOf(txtTeaorIg->text());
    if (first > last) {
        messages.error(QStringLiteral("A záró sorszám nem lehet kisebb mint a kezdő sorszám"),
                       QStringLiteral("FIGYELEM!"));
        txtTeaorIg->setText(txtTeaorTol->text());
        txtTeaorIg->setFocus();
        return false;
    }
    if (first < 1) {
        txtTeaorTol->setText(QStringLiteral("0"));
        txtTeaorTol->setFocus();
        return false;
    }
    if (last > teaorLastFound_) {
        messages.error(
            QStringLiteral("A záró sorszám nem lehet nagyobb mint %1").arg(teaorLastFound_),
            QStringLiteral("FIGYELEM!"));
        txtTeaorIg->setText(QString::number(teaorLastFound_));
        txtTeaorIg->setFocus();
        return false;
    }
    if (last < 1) {
        txtTeaorIg->setText(QStringLiteral("0"));
        txtTeaorIg->setFocus();
        return false;
    }
    return true;
}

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
                               kTitle);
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
        if (!rangeAccepted()) return;
        if (hasTeaor_ && !PrintVA89Fill(context_, dokkod_, valueOf(txtTeaorTol->text()),
                                        valueOf(txtTeaorIg->text()), progress_.get())) {
            PrintVA89Clear(context_);
            return;
        }
        const QString copies = Peldanyszam->text().trimmed();
        request.copies = copies.isEmpty() ? 1 : std::min(valueOf(copies), 255);
        request.collate = chkLevalogat->isChecked();
        request.expectedPages = valueOf(OldalakSzama->text());
        if (!exporting && cmbNyomtatoNev->currentText().isEmpty()) {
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

void ShowPrintExportDialog(AppContext& context, QWidget* parent, bool exportMode) {
    frmCegbejPrint dialog(context, parent);
    dialog.setExportMode(exportMode);
    ShowCentered(&dialog, {}, 1);
}
