/*
 * Shows the Companies08 list in a ListView and lets the user print it or write it to a PDF. The
 * list is read once, in the constructor, into companies_. Both outputs build Companies08Pages from
 * that same vector and today's text, so the output is what was read when the window opened. The
 * PDF path picks a folder, asks the FileDialogs object for a file, checks and confirms the target,
 * remembers the folder and then writes. setFileDialogs may swap the dialog object, while the owned
 * system dialog object stays alive as the default.
 */
#include "register/frmCegek08.h"

#include "core/AppContext.h"
#include "core/BusyIndicator.h"
#include "export/ExportTarget.h"
#include "export/FileDialogs.h"
#include "export/PagedOutput.h"
#include "reference/ListSource.h"
#include "reference/ListView.h"
#include "register/Companies08Pages.h"
#include "register/DateRoutines.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Used as the extension of the proposed name, as the dialog's file type, and as the extension that
// CompleteExportName ensures.
const QString kPdf = QStringLiteral(".pdf");

// The widths of the columns of Companies08::kCaptions, as wide as their
// contents usually are.
constexpr int kWidths[] = {230, 110, 190, 85, 270, 70};
constexpr int kCodesColumn = 4;
constexpr int kCountColumn = 5;

// "Cegek_TEAOR08_" + the day as yy.mm.dd, as the export names carry the day.
QString proposedName(const QDate& day) {
    return QStringLiteral("Cegek_TEAOR08_") + day.toString(QStringLiteral("yy.MM.dd")) + kPdf;
}

// Adds a 30 px minimum height to every button built through MakeButton here.
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QString& toolTip) {
    auto* button = MakeButton(parent, name, caption, toolTip);
    button->setMinimumHeight(30);
    return button;
}

}  // namespace

// systemFileDialogs_ is declared before fileDialogs_, so it is constructed first and the pointer
// taken from it is valid.
frmCegek08::frmCegek08(AppContext& context, QWidget* parent)
    : FormWindow({QStringLiteral("frmCegek08"), Companies08::kTitle}, parent),
      context_(context),
      systemFileDialogs_(std::make_unique<SystemFileDialogs>()),
      fileDialogs_(systemFileDialogs_.get()) {
    buildWindow();
    load();
}

frmCegek08::~frmCegek08() = default;

void frmCegek08::buildWindow() {
    auto* layout = new QVBoxLayout(this);
    lvCegek08 = new ListView(this);
    lvCegek08->setObjectName(QStringLiteral("lvCegek08"));
    lvCegek08->setColumns(Companies08::kCaptions);
    for (int c = 0; c < lvCegek08->columnCount(); ++c) lvCegek08->setColumnWidth(c, kWidths[c]);
    lvCegek08->rows().setAlignment(kCountColumn, Qt::AlignRight);
    lvCegek08->rows().setTextAsToolTip(kCodesColumn);
    layout->addWidget(lvCegek08, 1);

    auto* notes = new QHBoxLayout;
    lblCegekSzama = new QLabel(this);
    lblCegekSzama->setObjectName(QStringLiteral("lblCegekSzama"));
    lblJelmagyarazat = new QLabel(Companies08::kSplitLegend, this);
    lblJelmagyarazat->setObjectName(QStringLiteral("lblJelmagyarazat"));
    notes->addWidget(lblCegekSzama);
    notes->addStretch(1);
    notes->addWidget(lblJelmagyarazat);
    layout->addLayout(notes);

    auto* buttons = new QHBoxLayout;
    // The printer name is read once, when the window is built, and is not updated later.
    const QString printer = QPrinterInfo::defaultPrinterName();
    lblNyomtato = new QLabel(printer.isEmpty() ? QStringLiteral("Nincs alapértelmezett nyomtató.")
                                               : QStringLiteral("Nyomtató: ") + printer,
                             this);
    lblNyomtato->setObjectName(QStringLiteral("lblNyomtato"));
    cmdNyomtatas = makeButton(this, QStringLiteral("cmdNyomtatas"), QStringLiteral("&Nyomtatás"),
                              QStringLiteral("A lista nyomtatása az alapértelmezett nyomtatóra"));
    cmdPDF = makeButton(this, QStringLiteral("cmdPDF"), QStringLiteral("&PDF"),
                        QStringLiteral("A lista mentése PDF fájlba"));
    cmdBezar = makeButton(this, QStringLiteral("cmdBezar"), QStringLiteral("&Bezár"),
                          QStringLiteral("Vissza a nyilvántartáshoz"));
    buttons->addWidget(lblNyomtato, 1);
    for (QPushButton* button : {cmdNyomtatas, cmdPDF, cmdBezar}) buttons->addWidget(button);
    layout->addLayout(buttons);

    connect(cmdNyomtatas, &QPushButton::clicked, this, &frmCegek08::print);
    connect(cmdPDF, &QPushButton::clicked, this, &frmCegek08::exportPdf);
    connect(cmdBezar, &QPushButton::clicked, this, &QDialog::accept);
    resize(sizeHint());
}

// A failed read and an empty list both leave no rows and disable printing and PDF; only the label
// tells them apart. Cells are added company by company in column order, and ListRowTexts is sized
// by the column count.
void frmCegek08::load() {
    const std::optional<std::vector<Company08>> read = Companies08::Read(context_);
    companies_ = read.value_or(std::vector<Company08>());
    auto rows = std::make_shared<ListRowTexts>(lvCegek08->columnCount());
    for (const Company08& company : companies_)
        for (const QString& cell : company.cells()) rows->addCell(cell.toUtf8());
    lvCegek08->showRows(std::move(rows), true);
    if (!read)
        lblCegekSzama->setText(QStringLiteral("A lista nem olvasható be."));
    else if (companies_.empty())
        lblCegekSzama->setText(Companies08::kNone);
    else
        lblCegekSzama->setText(QStringLiteral("Cégek száma: ") +
                               QString::number(companies_.size()));
    for (QPushButton* button : {cmdNyomtatas, cmdPDF}) button->setEnabled(!companies_.empty());
    // The first row is selected only when there is one.
    if (lvCegek08->rowCount() > 0) lvCegek08->setCurrentRow(0);
}

void frmCegek08::print() {
    const Companies08Pages pages(companies_, TodayText(context_.clock()));
    // The busy indicator lasts for the whole PrintDocument call and ends when busy goes out of
    // scope.
    const BusyScope busy(context_.busyIndicator());
    PrintDocument(context_, pages);
}

void frmCegek08::exportPdf() {
    QString folder = RememberedExportFolder(context_);
    // A remembered folder that is empty or no longer a directory gives way to the day's export
    // folder. If that is empty too, nothing happens.
    if (folder.isEmpty() || !QFileInfo(QDir::fromNativeSeparators(folder)).isDir())
        folder = DayExportFolder(context_);
    if (folder.isEmpty()) return;

    const QDate today = context_.clock().today();
    FileDialogRequest request;
    request.folder = folder;
    request.proposedName = proposedName(today);
    request.type = kPdf;
    const std::optional<QString> chosen = fileDialogs_->chooseFile(this, request);
    if (!chosen) return;

    const QFileInfo file(QDir::fromNativeSeparators(*chosen));
    const QString target = file.absolutePath();
    // The chosen name is completed with the .pdf extension and today's day, and the target
    // directory comes from the chosen path.
    const QString name = CompleteExportName(file.fileName(), kPdf, today);
    // A target that will be refused is not worth the question about overwriting it.
    if (!ExportTargetAccepted(context_, ExportTargetPath(target, name))) return;
    if (!ConfirmOverwrite(context_, target, name)) return;
    // The folder is remembered only after the target has been accepted and overwriting confirmed,
    // so a cancel leaves the old folder.
    RememberExportFolder(context_, target);
    const Companies08Pages pages(companies_, TodayText(context_.clock()));
    const BusyScope busy(context_.busyIndicator());
    ExportDocumentPdf(context_, pages, ExportTargetPath(target, name));
}
