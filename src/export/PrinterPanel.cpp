/*
 * Builds and runs the printer, TEÁOR range and copies areas of the print and export dialog, all
 * created as children of the dialog widget, with the panel itself a child QObject of it. The
 * dialog reads typed numbers back through valueOf, which takes only leading digits, and checks the
 * range with rangeAccepted against the last sequence number that offerRange stored in lastFound_.
 * printers_ keeps the PrinterList entries in combo order, so an activated index maps straight to
 * its driver and port.
 */
#include "export/PrinterPanel.h"

#include "app/KeyFilters.h"
#include "core/AppContext.h"
#include "export/PrinterDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <stdexcept>

namespace {

const QString kWarning = QStringLiteral("FIGYELEM!");

template <typename Widget>
Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The value of a digits-only box as the program reads it: leading digits, 0 for none.
int valueOf(const QString& text) {
    // Reading stops at the first non-digit or once the value passes 100000, which keeps it far
    // from int overflow: "12a3" gives 12 and " 007 " gives 7.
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
        // Sheet k sits k*8 px right and k*4 px down; drawing from k=2 down to 0 leaves sheet 0 on
        // top, and stack s, sheet k shows character s*3+k of order.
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

}  // namespace

PrinterPanel::PrinterPanel(AppContext& context, QWidget* dialog)
    : QObject(dialog), context_(context), dialog_(dialog) {
    // The widgets must exist before the key filters and connections refer to them; the closing
    // copiesChanged call sets the collate box for the initial "1", which disables it.
    buildPrinterFrame(dialog);
    buildRangeFrame(dialog);
    buildCopiesFrame(dialog);
    for (QLineEdit* box : {txtTeaorTol, txtTeaorIg, Peldanyszam})
        KeyFilter::install(context_, KeyRule::DigitsOnly, box);
    connect(Peldanyszam, &QLineEdit::textChanged, this, &PrinterPanel::copiesChanged);
    connect(chkLevalogat, &QCheckBox::toggled, this, &PrinterPanel::collateToggled);
    connect(cmbNyomtatoNev, &QComboBox::activated, this, &PrinterPanel::printerChosen);
    connect(cmdPrintSetup, &QPushButton::clicked, this, &PrinterPanel::printerSetup);
    copiesChanged();
}

void PrinterPanel::buildPrinterFrame(QWidget* dialog) {
    framePrinter =
        named(new QGroupBox(QStringLiteral("Nyomtatás (alapértelmezett nyomtató)"), dialog),
              "framePrinter");
    cmbNyomtatoNev = named(new QComboBox(framePrinter), "cmbNyomtatoNev");
    DriverNev = named(new QLabel(framePrinter), "DriverNev");
    cmdPrintSetup =
        named(new QPushButton(QStringLiteral("&Beállítás..."), framePrinter), "cmdPrintSetup");
    cmdPrintSetup->setToolTip(QStringLiteral("KERES"));
    // Keeps the setup button from becoming the dialog's default button when it gets focus.
    cmdPrintSetup->setAutoDefault(false);
    auto* layout = new QFormLayout(framePrinter);
    layout->addRow(QStringLiteral("Név:"), cmbNyomtatoNev);
    layout->addRow(QStringLiteral("Driver:"), DriverNev);
    layout->addRow(QString(), cmdPrintSetup);
}

void PrinterPanel::buildRangeFrame(QWidget* dialog) {
    frameTolig =
        named(new QGroupBox(QStringLiteral("Nyomtatási tartomány [TEÁOR]"), dialog), "frameTolig");
    txtTeaorTol = named(new QLineEdit(frameTolig), "txtTeaorTol");
    txtTeaorIg = named(new QLineEdit(frameTolig), "txtTeaorIg");
    for (QLineEdit* box : {txtTeaorTol, txtTeaorIg}) box->setMaxLength(5);
    auto* layout = new QFormLayout(frameTolig);
    layout->addRow(QStringLiteral("Kezdő sorszám:"), txtTeaorTol);
    layout->addRow(QStringLiteral("Záró sorszám:"), txtTeaorIg);
}

void PrinterPanel::buildCopiesFrame(QWidget* dialog) {
    framePeldany = named(new QGroupBox(QStringLiteral("Nyomatok"), dialog), "framePeldany");
    Peldanyszam = named(new QLineEdit(QStringLiteral("1"), framePeldany), "Peldanyszam");
    // Three digits allow up to 999, which copies() caps at 255.
    Peldanyszam->setMaxLength(3);
    OldalakSzama = named(new QLabel(framePeldany), "OldalakSzama");
    chkLevalogat =
        named(new QCheckBox(QStringLiteral("Leválogatás"), framePeldany), "chkLevalogat");
    chkLevalogat->setChecked(true);
    imgLevalogat = named(new QLabel(framePeldany), "imgLevalogat");
    imgLevalogat->setPixmap(copiesPicture(true));
    // Both pictures sit in the row; collateToggled shows exactly one of them, starting with the
    // collated one.
    imgNemLevalogat = named(new QLabel(framePeldany), "imgNemLevalogat");
    imgNemLevalogat->setPixmap(copiesPicture(false));
    imgNemLevalogat->setVisible(false);
    auto* layout = new QFormLayout(framePeldany);
    layout->addRow(QStringLiteral("Példányszám:"), Peldanyszam);
    layout->addRow(QStringLiteral("Oldalak száma:"), OldalakSzama);
    auto* collateRow = new QHBoxLayout;
    collateRow->addWidget(chkLevalogat);
    collateRow->addWidget(imgLevalogat);
    collateRow->addWidget(imgNemLevalogat);
    collateRow->addStretch();
    layout->addRow(collateRow);
}

bool PrinterPanel::fillPrinters() {
    const auto choice = PrinterList(*source_);
    // When the printers cannot be asked, the combo and printers_ keep their previous contents.
    if (!choice) return false;
    printers_ = choice->entries;
    cmbNyomtatoNev->clear();
    for (const PrinterEntry& printer : printers_) cmbNyomtatoNev->addItem(printer.name);
    // A selected index of -1 leaves the combo with no current item, so printerName() is then
    // empty; the driver line still shows the default printer.
    cmbNyomtatoNev->setCurrentIndex(choice->selected);
    showPrinter(choice->defaultPrinter);
    return true;
}

void PrinterPanel::showPrinter(const PrinterEntry& printer) {
    DriverNev->setText(printer.driver);
    DriverNev->setToolTip(printer.port);
}

void PrinterPanel::printerChosen(int index) {
    if (index < 0 || index >= printers_.size()) return;
    showPrinter(printers_.at(index));
}

void PrinterPanel::printerSetup() {
    try {
        PrinterDialog(dialog_, PrinterDialogMode::Setup);
        // The area's caption promises the default printer; show the one chosen.
        if (!fillPrinters()) throw std::runtime_error("printer list");
    } catch (const std::exception&) {
        emit printerLost();
    }
}

QString PrinterPanel::printerName() const {
    return cmbNyomtatoNev->currentText();
}

void PrinterPanel::setSetupEnabled(bool enabled) {
    cmdPrintSetup->setEnabled(enabled);
}

void PrinterPanel::setFramesEnabled(bool enabled) {
    for (QGroupBox* frame : {framePrinter, framePeldany, frameTolig}) frame->setEnabled(enabled);
}

void PrinterPanel::clearCounts() {
    // With lastFound_ at 0, rangeAccepted rejects any closing number above 0 while the range area
    // is visible.
    lastFound_ = 0;
    OldalakSzama->setText(QStringLiteral("0"));
    txtTeaorTol->setText(QStringLiteral("0"));
    txtTeaorIg->setText(QStringLiteral("0"));
}

void PrinterPanel::setPages(int pages) {
    OldalakSzama->setText(QString::number(pages));
}

int PrinterPanel::pages() const {
    return valueOf(OldalakSzama->text());
}

void PrinterPanel::offerRange(int first, int last) {
    frameTolig->setVisible(true);
    // The offered last number becomes the upper limit that rangeAccepted enforces.
    lastFound_ = last;
    txtTeaorTol->setText(QString::number(first));
    txtTeaorIg->setText(QString::number(last));
}

void PrinterPanel::hideRange() {
    frameTolig->setVisible(false);
    // A hidden range area makes rangeAccepted pass without checking.
    frameTolig->setEnabled(false);
}

int PrinterPanel::firstItem() const {
    return valueOf(txtTeaorTol->text());
}

int PrinterPanel::lastItem() const {
    return valueOf(txtTeaorIg->text());
}

bool PrinterPanel::rangeAccepted() {
    // Visibility is judged relative to the dialog, so the check does not depend on whether the
    // dialog itself is on screen.
    if (!frameTolig->isVisibleTo(dialog_)) return true;
    Messages& messages = context_.messages();
    // The box at fault takes the value put in its place, and the focus.
    const auto putRight = [](QLineEdit* box, const QString& value) {
        box->setText(value);
        box->setFocus();
        return false;
    };
    const int first = firstItem();
    const int last = lastItem();
    // The checks run in this order and stop at the first fault. With 7 and 3 the closing box gets
    // "7"; a start or end below 1 is reset to "0" without a message; with lastFound_ 40 and an end
    // of 55 the closing box gets "40" with a message.
    if (first > last) {
        messages.error(QStringLiteral("A záró sorszám nem lehet kisebb mint a kezdő sorszám"),
                       kWarning);
        return putRight(txtTeaorIg, txtTeaorTol->text());
    }
    if (first < 1) return putRight(txtTeaorTol, QStringLiteral("0"));
    if (last > lastFound_) {
        messages.error(QStringLiteral("A záró sorszám nem lehet nagyobb mint %1").arg(lastFound_),
                       kWarning);
        return putRight(txtTeaorIg, QString::number(lastFound_));
    }
    if (last < 1) return putRight(txtTeaorIg, QStringLiteral("0"));
    return true;
}

int PrinterPanel::copies() const {
    const QString typed = Peldanyszam->text().trimmed();
    // An empty box means one copy; otherwise the value is capped at 255, so "300" gives 255 and
    // "0" gives 0.
    return typed.isEmpty() ? 1 : std::min(valueOf(typed), 255);
}

bool PrinterPanel::collate() const {
    return chkLevalogat->isChecked();
}

void PrinterPanel::focusCopies() {
    Peldanyszam->setFocus();
}

void PrinterPanel::copiesChanged() {
    const QString text = Peldanyszam->text();
    // A non-empty text reading below 1, such as "0" or "00", is replaced by "1"; that setText
    // raises textChanged again, and the second call sets the collate box.
    if (!text.isEmpty() && valueOf(text) < 1) {
        Peldanyszam->setText(QStringLiteral("1"));
        return;
    }
    // Collating only matters for two or more copies, so the box is enabled only then; an empty box
    // disables it.
    chkLevalogat->setEnabled(valueOf(text) > 1);
}

void PrinterPanel::collateToggled() {
    imgLevalogat->setVisible(chkLevalogat->isChecked());
    imgNemLevalogat->setVisible(!chkLevalogat->isChecked());
}
