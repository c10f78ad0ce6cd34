/*
 * A modal window listing TEÁOR classes with tick boxes, a four-digit quick search, a change date
 * and a withdrawn flag, and, in import form, the import choices. The caller fills the list and
 * sets callProg and callerClipImport before showing it; each show turns the tick boxes on, and a
 * non-empty callProg ticks every row. "&Tárol" asks for confirmation, writes "1" through
 * callerClipImport and accepts; "&Mégsem" writes "0" and rejects. The window is only hidden, so
 * the caller then reads tickedClasses, changeDate, withdrawn, replaceChosen and keepSerialNumbers.
 * Enter in the search or date box is caught by eventFilter.
 */
#include "reference/frmTeaorTorzs.h"

#include "app/KeyFilters.h"
#include "core/AppContext.h"
#include "reference/ListFind.h"
#include "reference/ListView.h"
#include "reference/TickList.h"
#include "register/MaskedLineEdit.h"
#include "register/PickDate.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Both the main Return key and the keypad Enter count.
bool isEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

frmTeaorTorzs::frmTeaorTorzs(AppContext& context, QWidget* parent)
    : FormWindow({QStringLiteral("frmTeaorTorzs"), QStringLiteral("TEÁOR 08 jegyzék"),
                  Frame::NoCloseBox, true, true},
                 parent),
      context_(context) {
    buildWindow();
    // The caller fills the list before showing the window; its columns take
    // their widths from the list's laid-out width.
    controlsBuilt(QSize(900, 640));
}

void frmTeaorTorzs::buildWindow() {
    auto* layout = new QVBoxLayout(this);

    Kereses_ = new QGroupBox(QStringLiteral("Keresés /TEÁOR 08 szám/"), this);
    Kereses_->setObjectName(QStringLiteral("Kereses"));
    auto* searchRow = new QHBoxLayout(Kereses_);
    strKeres = new QLineEdit(Kereses_);
    strKeres->setObjectName(QStringLiteral("strKeres"));
    strKeres->setToolTip(QStringLiteral("TEAOR szám (négy számjegy)"));
    // Together with the digits-only key filter, the box holds at most four digits; searchButton
    // rejects fewer.
    strKeres->setMaxLength(4);
    strKeres->setFixedWidth(80);
    cmdKeres = MakeButton(Kereses_, QStringLiteral("cmdKeres"), QStringLiteral("&OK"),
                          QStringLiteral("Keresés indítása"));
    searchRow->addWidget(strKeres);
    searchRow->addWidget(cmdKeres);
    searchRow->addStretch(1);
    layout->addWidget(Kereses_);

    auto* middle = new QHBoxLayout;
    listvTEAOR_ = new ListView(this);
    listvTEAOR_->setObjectName(QStringLiteral("listvTEAOR"));
    listvTEAOR_->setMinimumSize(560, 260);
    middle->addWidget(listvTEAOR_, 1);
    auto* buttons = new QVBoxLayout;
    cmdTarol = MakeButton(this, QStringLiteral("cmdTarol"), QStringLiteral("&Tárol"),
                          QStringLiteral("Vissza tárolással"));
    cmdMegsem = MakeButton(this, QStringLiteral("cmdMegsem"), QStringLiteral("&Mégsem"),
                           QStringLiteral("Vissza tárolás nélkül"));
    cmdKijelEmel = MakeButton(this, QStringLiteral("cmdKijelEmel"), QStringLiteral("&Kijelölés"),
                              QStringLiteral("A listában kipipálja a tételeket"));
    cmdDelPipaTalalat =
        MakeButton(this, QStringLiteral("cmdDelPipaTalalat"), QStringLiteral("&Uncheck"),
                   QStringLiteral("A tételek kijelölését megzsünteti"));
    for (QPushButton* button : {cmdTarol, cmdMegsem, cmdKijelEmel, cmdDelPipaTalalat})
        buttons->addWidget(button);
    buttons->addStretch(1);
    middle->addLayout(buttons);
    layout->addLayout(middle, 1);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    layout->addWidget(ProgressBar1);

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
    BK9_01T->setToolTip(QStringLiteral("Kattint"));
    // Right to left puts the tick box after its "Törölve:" text.
    BK9_01T->setLayoutDirection(Qt::RightToLeft);
    changeRow->addWidget(BK9_01T);
    changeRow->addStretch(1);
    layout->addWidget(change);

    frameImport = new QGroupBox(this);
    frameImport->setObjectName(QStringLiteral("frameImport"));
    auto* importColumn = new QVBoxLayout(frameImport);
    optReplace = new QRadioButton(
        QStringLiteral("A régi TEÁOR tételeket törli, csak a mostani tételek lesznek érvényesek."),
        frameImport);
    optReplace->setObjectName(QStringLiteral("optImport(0)"));
    optAdd = new QRadioButton(QStringLiteral("A korábban már letárolt TEÁOR tételekhez hozzáadja "
                                             "ezeket a tételeket."),
                              frameImport);
    optAdd->setObjectName(QStringLiteral("optImport(1)"));
    // Adding is the choice that cannot lose items.
    optAdd->setChecked(true);
    auto* hint = new QLabel(
        QStringLiteral("Ha a dátumot üresen hagyja, akkor az eredeti dátumokat emeli át a "
                       "program. Kitöltés esetén minden tételhez az itt megadott dátum lesz "
                       "hozzárendelve."),
        frameImport);
    hint->setObjectName(QStringLiteral("lblImportHint"));
    hint->setWordWrap(true);
    chkSorszam = new QCheckBox(QStringLiteral("Tételsorszámok megtartása"), frameImport);
    chkSorszam->setObjectName(QStringLiteral("chkSorszam"));
    importColumn->addWidget(optReplace);
    importColumn->addWidget(optAdd);
    importColumn->addWidget(hint);
    importColumn->addWidget(chkSorszam);
    // Stays hidden until showSubmissionImport.
    frameImport->hide();
    layout->addWidget(frameImport);

    KeyFilter::install(context_, KeyRule::DigitsOnly, strKeres);
    // After the key filter, so that only the keys it lets through arrive here.
    strKeres->installEventFilter(this);
    // Enter in the date box moves to the list instead of pressing a button.
    BK9_01S404->installEventFilter(this);
    connect(cmdKeres, &QPushButton::clicked, this, &frmTeaorTorzs::searchButton);
    connect(cmdKijelEmel, &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(cmdDelPipaTalalat, &QPushButton::clicked, this, [this] { tickAll(false); });
    connect(cmdTarol, &QPushButton::clicked, this, &frmTeaorTorzs::store);
    connect(cmdMegsem, &QPushButton::clicked, this, &frmTeaorTorzs::cancel);
    connect(cmdDate1, &QPushButton::clicked, this, [this] { PickDate(context_, BK9_01S404); });
}

// The date as the masked box gives it; the caller reads it after the window ends.
QString frmTeaorTorzs::changeDate() const {
    return BK9_01S404->maskedText();
}

bool frmTeaorTorzs::withdrawn() const {
    return BK9_01T->isChecked();
}

// Read by the caller after the window ends, since finish hides the window without clearing the
// ticks.
std::vector<TeaorClass> frmTeaorTorzs::tickedClasses() const {
    return TickList::tickedClasses(listvTEAOR_);
}

// Nothing here shows the search group again, so once called, the window keeps its import form for
// later shows.
void frmTeaorTorzs::showSubmissionImport() {
    Kereses_->hide();
    frameImport->show();
}

// False unless the user picks it, since the add option starts checked.
bool frmTeaorTorzs::replaceChosen() const {
    return optReplace->isChecked();
}

bool frmTeaorTorzs::keepSerialNumbers() const {
    return chkSorszam->isChecked();
}

void frmTeaorTorzs::showEvent(QShowEvent* event) {
    FormWindow::showEvent(event);
    activated();
}

// Runs on every show, so with callProg set every row is ticked again on each show, replacing the
// user's earlier ticks.
void frmTeaorTorzs::activated() {
    TickList::showTickBoxes(listvTEAOR_);
    if (!callProg.isEmpty()) TickList::tickAll(listvTEAOR_, true);
    listvTEAOR_->setFocus();
}

// Only Enter is handled; every other event goes on to the dialog's own filter. Enter in the search
// box searches, and Enter in the date box moves the focus to the list.
bool frmTeaorTorzs::eventFilter(QObject* watched, QEvent* event) {
    if (!isEnter(event)) return QDialog::eventFilter(watched, event);
    if (watched == strKeres)
        quickSearch();
    else
        listvTEAOR_->setFocus();
    // Taken here, so that no button of the dialog sees it.
    return true;
}

// Focus returns to the list so that its found row can be ticked or moved from at once.
void frmTeaorTorzs::quickSearch() {
    ListFind(context_.messages(), strKeres, listvTEAOR_, true);
    listvTEAOR_->setFocus();
}

// An empty box passes the check and searches; "123" is refused with a message and "1234" searches.
// The length is taken after trimming, while the empty test uses the raw text.
void frmTeaorTorzs::searchButton() {
    const QString text = strKeres->text().trimmed();
    if (!strKeres->text().isEmpty() && text.size() < 4) {
        context_.messages().show(QStringLiteral("A számjegyek száma nem lehet kevesebb négynél!"),
                                 Messages::programTitle(), Msg::Icon::Exclamation);
        return;
    }
    quickSearch();
}

void frmTeaorTorzs::tickAll(bool tick) {
    // The progress bar is handed in for the button-driven tick; the tick-all on show passes none.
    TickList::tickAll(listvTEAOR_, tick, ProgressBar1);
    listvTEAOR_->setFocus();
}

void frmTeaorTorzs::store() {
    // The default answer is No; on No the window stays open with the focus on the list.
    if (!context_.messages().askYesNo(QStringLiteral("Biztos hogy tároljam a tétel(eke)t?"),
                                      Messages::programTitle(), Msg::Answer::No, true)) {
        listvTEAOR_->setFocus();
        return;
    }
    finish(QStringLiteral("1"));
}

void frmTeaorTorzs::cancel() {
    finish(QStringLiteral("0"));
}

void frmTeaorTorzs::finish(const QString& mark) {
    // callerClipImport may be null, and then only the dialog result tells the outcome; only store
    // passes "1", so only it accepts.
    if (callerClipImport != nullptr) *callerClipImport = mark;
    // Hidden, not closed: the caller reads the ticks, the date and the box.
    done(mark == QLatin1String("1") ? QDialog::Accepted : QDialog::Rejected);
}
