/*
 * Shows the items read from the clipboard in a four-column list, sorted by code, so the user can
 * check them before the caller stores them. The caller adds rows one at a time with
 * listvClipTEAOR_Set and then runs the window. The user may remove the current row or every
 * repeated code, and may set a change date and a withdrawn box. store and cancel write "1" or "0"
 * into the caller's mark, when one is set, and end the window as accepted or rejected. The caller
 * then reads the list, changeDate and withdrawn. The item count label is refreshed when the window
 * shows and after each removal.
 */
#include "items/frmClipImport.h"

#include "core/AppContext.h"
#include "items/ItemValues.h"
#include "reference/GridLines.h"
#include "reference/HighlightActiveControl.h"
#include "reference/ListView.h"
#include "register/MaskedLineEdit.h"
#include "register/PickDate.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Each column's share of the viewport width, applied when the headings are built. With a 600-pixel
// viewport the code column gets 54 pixels, the year column 30, and each text column 270.
const QList<double> kWidths{0.09, 0.05, 0.45, 0.45};

// The code as the list shows it: a single blank stands for no code.
QString codeCell(const QString& code) {
    const QString trimmed = code.trimmed();
    // A code that is blank, or that NumericValue reads as zero (such as "0000"), is shown as a
    // single blank. Any other code keeps its untrimmed text.
    if (trimmed.isEmpty() || NumericValue(trimmed) == 0) return QStringLiteral(" ");
    return code;
}

QString cell(const QString& text) {
    // Empty texts also become a blank, so every cell holds some text.
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

}  // namespace

frmClipImport::frmClipImport(AppContext& context, QWidget* parent)
    : FormWindow({QStringLiteral("frmClipImport"), QStringLiteral("Vágólap adatainak importálása"),
                  Frame::NoCloseBox, true, true},
                 parent),
      context_(context) {
    buildWindow();
    controlsBuilt(QSize(900, 600));
}

void frmClipImport::buildWindow() {
    auto* layout = new QVBoxLayout(this);
    lblTetel = new QLabel(this);
    lblTetel->setObjectName(QStringLiteral("lblTetel"));
    layout->addWidget(lblTetel);

    auto* middle = new QHBoxLayout;
    listvClipTEAOR = new ListView(this);
    listvClipTEAOR->setObjectName(QStringLiteral("listvClipTEAOR"));
    listvClipTEAOR->setMinimumSize(600, 280);
    listvClipTEAOR->setItemDelegate(new GridLines(listvClipTEAOR));
    middle->addWidget(listvClipTEAOR, 1);
    auto* buttons = new QVBoxLayout;
    cmdTarol = MakeButton(this, QStringLiteral("cmdTarol"), QStringLiteral("&Tárol"),
                          QStringLiteral("Vissza tárolással"));
    cmdMegsem = MakeButton(this, QStringLiteral("cmdMegsem"), QStringLiteral("&Mégsem"),
                           QStringLiteral("Vissza tárolás nélkül"));
    cmdTorol = MakeButton(this, QStringLiteral("cmdTorol"), QStringLiteral("Tételt tö&röl"),
                          QStringLiteral("Tárolt tétel törlése"));
    cmdIsmetlesTorol =
        MakeButton(this, QStringLiteral("cmdIsmetlesTorol"), QStringLiteral("&Ismétlések törlése"),
                   QStringLiteral("Tárolt tétel törlése"));
    for (QPushButton* button : {cmdTarol, cmdMegsem, cmdTorol, cmdIsmetlesTorol})
        buttons->addWidget(button);
    buttons->addStretch(1);
    middle->addLayout(buttons);
    layout->addLayout(middle, 1);

    auto* change = new QGroupBox(this);
    change->setObjectName(QStringLiteral("frameValtozas"));
    auto* changeRow = new QHBoxLayout(change);
    changeRow->addWidget(new QLabel(QStringLiteral("A változás időpontja:"), change));
    BK9_01S404 = new MaskedLineEdit(QStringLiteral("9999.99.99;_"), change);
    BK9_01S404->setObjectName(QStringLiteral("BK9_01S404"));
    BK9_01S404->setCaretToStartOnFocus(true);
    BK9_01S404->setFixedWidth(110);
    cmdDate1 = MakeButton(change, QStringLiteral("cmdDate1"), QStringLiteral("..."),
                          QStringLiteral("KERES"));
    cmdDate1->setFixedWidth(30);
    changeRow->addWidget(BK9_01S404);
    changeRow->addWidget(cmdDate1);
    changeRow->addSpacing(30);
    BK9_01T = new QCheckBox(QStringLiteral("Törölve:"), change);
    BK9_01T->setObjectName(QStringLiteral("BK9_01T"));
    // Right-to-left places the check box after its caption.
    BK9_01T->setLayoutDirection(Qt::RightToLeft);
    changeRow->addWidget(BK9_01T);
    changeRow->addStretch(1);
    layout->addWidget(change);

    auto* hint = new QLabel(
        QStringLiteral("A lista az importálandó tételeket mutatja. Ha a tételeket le akarja "
                       "tárolni, akkor a [Tárol] gombot , egyébként a [Mégsem] gombot kell "
                       "választania. A [Töröl] és az [Ismétlések törlése] gombokkal a lista "
                       "tételeiből törölhet."),
        this);
    hint->setObjectName(QStringLiteral("lblHint"));
    hint->setWordWrap(true);
    layout->addWidget(hint);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    layout->addWidget(ProgressBar1);

    // Lets eventFilter catch Enter in the date field.
    BK9_01S404->installEventFilter(this);
    connect(cmdTarol, &QPushButton::clicked, this, &frmClipImport::store);
    connect(cmdMegsem, &QPushButton::clicked, this, &frmClipImport::cancel);
    connect(cmdTorol, &QPushButton::clicked, this, &frmClipImport::removeRow);
    connect(cmdIsmetlesTorol, &QPushButton::clicked, this, &frmClipImport::removeRepeats);
    // PickDate writes the chosen date into the date field.
    connect(cmdDate1, &QPushButton::clicked, this, [this] { PickDate(context_, BK9_01S404); });
}

QString frmClipImport::changeDate() const {
    return BK9_01S404->maskedText();
}

bool frmClipImport::withdrawn() const {
    return BK9_01T->isChecked();
}

bool frmClipImport::listvClipTEAOR_Set(bool wmListAddElso, const QString& wmtxtBK9_01S01,
                                       const QString& wmtxtBK9_01S06, const QString& wmtxtBK9_01S02,
                                       const QString& wmtxtBK9_01S03) {
    // A false flag marks the first item of a reading: the headings are set again and the column
    // widths are recomputed before the row is added.
    if (!wmListAddElso) {
        listvClipTEAOR->setColumns({QStringLiteral("«TEÁOR»"), QStringLiteral("Év"),
                                    QStringLiteral("Szöveg"), QStringLiteral("Szöveg")});
        // At least 600 pixels are used, so a viewport that is not laid out yet still gives usable
        // columns.
        const int width = std::max(listvClipTEAOR->viewport()->width(), 600);
        for (int i = 0; i < kWidths.size(); ++i)
            listvClipTEAOR->header()->resizeSection(i, static_cast<int>(kWidths.at(i) * width));
    }
    listvClipTEAOR->addRow({codeCell(wmtxtBK9_01S01), cell(wmtxtBK9_01S06), cell(wmtxtBK9_01S02),
                            cell(wmtxtBK9_01S03)});
    // The list is sorted by code after every add, which keeps equal codes next to each other.
    // removeRepeats relies on this order. The first row is made current.
    listvClipTEAOR->sortRows(0, Qt::AscendingOrder);
    listvClipTEAOR->setCurrentRow(0);
    return true;
}

void frmClipImport::refreshCount() {
    lblTetel->setText(QStringLiteral("Tétel: %1").arg(listvClipTEAOR->rowCount()));
}

void frmClipImport::showEvent(QShowEvent* event) {
    FormWindow::showEvent(event);
    listvClipTEAOR->setFocus();
    HighlightActiveControl(this, listvClipTEAOR);
    refreshCount();
}

bool frmClipImport::eventFilter(QObject* watched, QEvent* event) {
    // Enter or Return in the date field is consumed and moves the focus to the list. All other
    // keys and widgets go on to the base filter.
    if (watched == BK9_01S404 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            listvClipTEAOR->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmClipImport::store() {
    // The default answer is No. Declining keeps the window open and gives the focus back to the
    // list.
    if (!context_.messages().askYesNo(QStringLiteral("Biztos hogy tároljam az import tételeket?"),
                                      Messages::programTitle(), Msg::Answer::No, true)) {
        listvClipTEAOR->setFocus();
        return;
    }
    // The mark is written before done, because the caller checks it once the window has ended.
    if (callerClipImport != nullptr) *callerClipImport = QStringLiteral("1");
    // Hidden, not closed: the caller reads the list, the date and the box.
    done(QDialog::Accepted);
}

void frmClipImport::cancel() {
    if (callerClipImport != nullptr) *callerClipImport = QStringLiteral("0");
    done(QDialog::Rejected);
}

void frmClipImport::removeRow() {
    // The default answer here is Yes. Only the current row is removed, and the count is refreshed
    // whatever the answer.
    if (context_.messages().askYesNo(QStringLiteral("Biztos hogy töröljem a listából a tételt?"),
                                     Messages::programTitle(), Msg::Answer::Yes, true)) {
        listvClipTEAOR->removeRow(listvClipTEAOR->currentRow());
    }
    refreshCount();
    listvClipTEAOR->setFocus();
}

void frmClipImport::removeRepeats() {
    const int count = listvClipTEAOR->rowCount();
    // Each pass either removes a row or moves past one, so the walk takes exactly as many steps as
    // there were rows at the start.
    ProgressBar1->setRange(0, count + 1);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    int row = 0;
    int walked = 0;
    QString keptCode;
    // The row count is read again on each pass, because every removal shortens the list.
    while (row < listvClipTEAOR->rowCount()) {
        const QString code = listvClipTEAOR->text(row, 0);
        // Each row is compared with the last kept code, not with the row above it as first read.
        // Sorted codes A, A, A, B leave A and B. Row 0 is always kept. The comparison is on the
        // shown text, so rows whose code shows as a blank count as repeats of one another.
        if (row > 0 && code == keptCode) {
            listvClipTEAOR->removeRow(row);
        } else {
            keptCode = code;
            ++row;
        }
        ProgressBar1->setValue(++walked);
        // Every 64 steps, pending events except user input are processed. The bar repaints during
        // a long walk, but clicks cannot start other work in the middle of it.
        if (walked % 64 == 0) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ProgressBar1->hide();
    refreshCount();
}
