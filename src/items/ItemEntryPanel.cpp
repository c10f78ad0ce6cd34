/*
 * Builds the entry panel of one item and keeps its behaviour: build creates and lays out every
 * field, ItemLookups is then handed the code, year, description and older-edition widgets, and
 * wire connects buttons, menu actions, radios and marks and installs the key and Enter filters.
 * The window moves data in and out through values, showItem and clear, which read and write the
 * fields as ItemValues. The unseen msbUresDate holds a remembered date that fills every date an
 * item lacks, so rememberChangeDate or setRememberedDate must run before clear, showItem or
 * stampHiddenDates for those to pick up a new date. Enter walks the fields through eventFilter,
 * triggering look-ups on the way.
 */
#include "items/ItemEntryPanel.h"

#include "app/FormWindow.h"
#include "app/KeyFilters.h"
#include "items/ItemEditorLook.h"
#include "items/ItemLookups.h"
#include "register/DateRoutines.h"
#include "register/EntryFieldBehaviour.h"
#include "register/MaskedLineEdit.h"
#include "register/PickDate.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

namespace {

// Year, month and day digits separated by dots, with an underscore for each blank position.
const QString kDateMask = QStringLiteral("9999.99.99;_");
const QColor kHint(Qt::red);

// limit becomes the field's maximum length, so a serial field of 5 can hold up to 99999 even
// though CheckItem refuses anything above 30000.
QLineEdit* makeField(QWidget* parent, const QString& name, int limit, const QString& tip = {}) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMaxLength(limit);
    field->setToolTip(tip);
    return field;
}

MaskedLineEdit* makeDateField(QWidget* parent, const QString& name) {
    auto* field = new MaskedLineEdit(kDateMask, parent);
    field->setObjectName(name);
    field->setCaretToStartOnFocus(true);
    return field;
}

QLabel* makeLabel(QWidget* parent, const QString& text, const QString& name = {}) {
    auto* label = new QLabel(text, parent);
    if (!name.isEmpty()) label->setObjectName(name);
    return label;
}

// Both the main Return key and the keypad Enter count. Key releases and all other event types do
// not.
bool isEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A blank date, or the mask's blank, leaves the field untouched ("____.__.__").
void setDate(MaskedLineEdit* field, const QString& date) {
    // An empty text and the mask's blank form both clear the field, so a blank date is never set
    // as literal text.
    if (date.trimmed().isEmpty() || date == DateRoutines::kBlankMask)
        field->clear();
    else
        field->setText(date);
}

}  // namespace

ItemEntryPanel::ItemEntryPanel(AppContext& context, frmTORZSTEAORSZVAR& picker,
                               const QString& lapTipKod, QWidget* parent)
    : QGroupBox(parent), context_(context) {
    setObjectName(QStringLiteral("frameTetel"));
    build();
    // ItemLookups receives the field pointers that build has just created, so it can only be made
    // after build.
    lookups_ = std::make_unique<ItemLookups>(
        context_, picker, lapTipKod,
        ItemLookups::Fields{BK9_01S01, BK9_01S06, BK9_01S02, BK9_01S03, Option1_03});
    // wire runs last because its lambdas and the Enter filter call lookups_, which must already
    // exist when the first event arrives.
    wire();
}

ItemEntryPanel::~ItemEntryPanel() = default;

void ItemEntryPanel::build() {
    auto* grid = new QGridLayout(this);

    grid->addWidget(makeLabel(this, QStringLiteral("SORSZÁM:")), 0, 0);
    grid->addWidget(makeLabel(this, QStringLiteral("A cég tevékenysége :")), 0, 1, 1, 4);

    // Limited to five characters, and wire restricts it to digits.
    BK9_01P2 = makeField(this, QStringLiteral("BK9_01P2"), 5, QStringLiteral("Sorszám"));
    BK9_01P2->setFixedWidth(70);
    grid->addWidget(BK9_01P2, 1, 0);

    auto* codeRow = new QHBoxLayout;
    BK9_01S01 = makeField(this, QStringLiteral("BK9_01S01"), 4, QStringLiteral("TEÁOR"));
    BK9_01S01->setFixedWidth(60);
    Pict9_01S01 = new QToolButton(this);
    Pict9_01S01->setObjectName(QStringLiteral("Pict9_01S01"));
    Pict9_01S01->setText(QStringLiteral("..."));
    Pict9_01S01->setToolTip(QStringLiteral("KERES"));
    // InstantPopup makes the button open its menu at once; the button has no action of its own.
    Pict9_01S01->setPopupMode(QToolButton::InstantPopup);
    mnuVA8_9 = new QMenu(this);
    mnuVA8_9->setObjectName(QStringLiteral("mnuVA8_9"));
    mnuAZONNAL = mnuVA8_9->addAction(QStringLiteral("Keresés&Azonnal"));
    mnuAZONNAL->setObjectName(QStringLiteral("mnuAZONNAL"));
    mnuTORZS = mnuVA8_9->addAction(QStringLiteral("Keresés&Törzshívással"));
    mnuTORZS->setObjectName(QStringLiteral("mnuTORZS"));
    Pict9_01S01->setMenu(mnuVA8_9);
    // The two-character year is selected whole when it gains focus, so typing replaces it; see
    // eventFilter.
    BK9_01S06 = makeField(this, QStringLiteral("BK9_01S06"), 2, QStringLiteral("Év"));
    BK9_01S06->setFixedWidth(36);
    codeRow->addWidget(BK9_01S01);
    codeRow->addWidget(Pict9_01S01);
    codeRow->addWidget(makeLabel(this, QStringLiteral("'"), QStringLiteral("lblAposztrof")));
    codeRow->addWidget(BK9_01S06);
    Option1_08 = new QRadioButton(QStringLiteral("TEÁOR 08"), this);
    Option1_08->setObjectName(QStringLiteral("Option1(1)"));
    Option1_08->setToolTip(QStringLiteral("Új tevékenységi körökből választ"));
    Option1_03 = new QRadioButton(QStringLiteral("TEÁOR 03"), this);
    Option1_03->setObjectName(QStringLiteral("Option1(2)"));
    Option1_03->setToolTip(QStringLiteral("Régi tevékenységi körökből választ"));
    // A fresh panel starts on the edition new items are recorded in.
    Option1_08->setChecked(true);
    codeRow->addSpacing(20);
    codeRow->addWidget(Option1_08);
    codeRow->addWidget(Option1_03);
    codeRow->addStretch(1);
    grid->addLayout(codeRow, 1, 1, 1, 4);

    BK9_01S02 = makeField(this, QStringLiteral("BK9_01S02"), 50, QStringLiteral("Tevékenység"));
    BK9_01S03 = makeField(this, QStringLiteral("BK9_01S03"), 50, QStringLiteral("Tevékenység"));
    BK9_01S02->setMinimumWidth(470);
    // The descriptions go onto the form and the printouts as stored; the code
    // keeps what is pasted, for the checks to refuse a hidden character.
    DropHiddenChars(BK9_01S02);
    DropHiddenChars(BK9_01S03);
    grid->addWidget(BK9_01S02, 2, 1, 1, 4);
    grid->addWidget(BK9_01S03, 3, 1, 1, 4);

    grid->addWidget(makeLabel(this, QStringLiteral("Működési engedély:")), 4, 0);
    BK9_01S401 = makeField(this, QStringLiteral("BK9_01S401"), 35);
    DropHiddenChars(BK9_01S401);
    grid->addWidget(BK9_01S401, 4, 1);
    grid->addWidget(makeLabel(this, QStringLiteral("A változás időpontja:")), 4, 2);
    auto* dateRow = new QHBoxLayout;
    BK9_01S404 = makeDateField(this, QStringLiteral("BK9_01S404"));
    BK9_01S404->setFixedWidth(110);
    cmd04Date3 = MakeButton(this, QStringLiteral("cmd04Date3"), QStringLiteral("..."),
                            QStringLiteral("KERES"));
    cmd04Date3->setFixedWidth(30);
    dateRow->addWidget(BK9_01S404);
    dateRow->addWidget(cmd04Date3);
    dateRow->addStretch(1);
    grid->addLayout(dateRow, 4, 3, 1, 2);

    BK9_01S04 = new QCheckBox(QStringLiteral("Új főtevékenység:"), this);
    BK9_01S04->setObjectName(QStringLiteral("BK9_01S04"));
    // RightToLeft puts the caption before the box.
    BK9_01S04->setLayoutDirection(Qt::RightToLeft);
    BK9_01T = new QCheckBox(QStringLiteral("Törölve:"), this);
    BK9_01T->setObjectName(QStringLiteral("BK9_01T"));
    BK9_01T->setLayoutDirection(Qt::RightToLeft);
    auto* marks = new QHBoxLayout;
    marks->addWidget(BK9_01S04);
    marks->addSpacing(30);
    marks->addWidget(BK9_01T);
    marks->addStretch(1);
    grid->addLayout(marks, 5, 1, 1, 4);

    // Item values the window carries without showing them.
    BK9_01S05 = new QCheckBox(this);
    // Never shown, but values reads it and showItem and clear set it, so the item's flag survives
    // a change.
    BK9_01S05->setObjectName(QStringLiteral("BK9_01S05"));
    BK9_01S05->hide();
    BK9_01S402 = makeDateField(this, QStringLiteral("BK9_01S402"));
    BK9_01S402->hide();
    BK9_01S403 = makeDateField(this, QStringLiteral("BK9_01S403"));
    BK9_01S403->hide();
    // Holds the remembered date that blank dates take; it is never shown.
    msbUresDate = makeDateField(this, QStringLiteral("msbUresDate"));
    msbUresDate->hide();

    auto* hint1 = makeLabel(
        this,
        QStringLiteral("(A TEÁOR szám megadása, vagy a megnevezés mezőbe néhány betű beírása és "
                       "az ENTER megnyomása után a teljes TEÁOR szöveg beemelhető. Hasonló "
                       "eredményt ad a TEÁOR szám melletti nyomógomb megnyomása is.)"),
        QStringLiteral("lblSugo1"));
    auto* hint2 = makeLabel(
        this,
        QStringLiteral("A tevékenységi körök leggyorsabb beviteli módja, ha meghívja a TEÁOR "
                       "törzset, vagy ha a Word-ből a vágólapra kiexportált TEÁOR szövegeket "
                       "beimportálja. A műveletetek a [TEÁOR Import] nyomógomb (fent) "
                       "megnyomásával kezdeményezhetők."),
        QStringLiteral("lblSugo2"));
    // Both hints are wrapped and drawn in red through WindowText.
    for (QLabel* hint : {hint1, hint2}) {
        hint->setWordWrap(true);
        QPalette palette = hint->palette();
        palette.setColor(QPalette::WindowText, kHint);
        hint->setPalette(palette);
    }
    grid->addWidget(hint1, 6, 0, 1, 5);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(hint2, 1);
    cmdTAROL = MakeButton(this, QStringLiteral("cmdTAROL"), QStringLiteral("&Tárol"));
    cmdMEGSEM = MakeButton(this, QStringLiteral("cmdMEGSEM"), QStringLiteral("&Mégsem"),
                           QStringLiteral("Vissza tárolás nélkül"));
    bottom->addWidget(cmdTAROL);
    bottom->addWidget(cmdMEGSEM);
    grid->addLayout(bottom, 7, 0, 1, 5);
    // Column 4 takes up any extra width, so the serial column keeps its size.
    grid->setColumnStretch(4, 1);
}

void ItemEntryPanel::wire() {
    connect(cmdTAROL, &QPushButton::clicked, this, &ItemEntryPanel::storePressed);
    connect(cmdMEGSEM, &QPushButton::clicked, this, &ItemEntryPanel::cancelPressed);
    // The date picker is handed the change date field directly.
    connect(cmd04Date3, &QPushButton::clicked, this, [this] { PickDate(context_, BK9_01S404); });
    connect(mnuAZONNAL, &QAction::triggered, this, &ItemEntryPanel::immediateLookUp);
    // After the master-list pick, focus goes to the first description line whether or not a code
    // was chosen.
    connect(mnuTORZS, &QAction::triggered, this, [this] {
        lookups_->pickCode(window());
        BK9_01S02->setFocus();
    });

    // Only the user's choice changes the fields; the window follows a loaded
    // item's year without touching them.
    connect(Option1_08, &QRadioButton::clicked, this, [this] {
        // Choosing the edition in use also clears the withdrawn mark. Choosing the older one below
        // changes only the year.
        BK9_01S06->setText(current_.year);
        BK9_01T->setChecked(false);
    });
    connect(Option1_03, &QRadioButton::clicked, this, [this] { BK9_01S06->setText(older_.year); });
    // clicked fires only on user interaction, not on setChecked. So showItem can still load an
    // item with both marks set, and neither handler clears the other.
    connect(BK9_01S04, &QCheckBox::clicked, this, [this](bool on) {
        if (on) BK9_01T->setChecked(false);
    });
    connect(BK9_01T, &QCheckBox::clicked, this, [this](bool on) {
        if (on) BK9_01S04->setChecked(false);
    });

    // Serial, code and year take digits only.
    for (QLineEdit* field : {BK9_01P2, BK9_01S01, BK9_01S06})
        KeyFilter::install(context_, KeyRule::DigitsOnly, field);
    // Installed after the key filters, so Enter is seen here first.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             BK9_01P2, BK9_01S01, BK9_01S06, BK9_01S02, BK9_01S03, BK9_01S401, BK9_01S404})
        widget->installEventFilter(this);
}

// Enter moves serial → code → first description line → second line → permit → change date →
// serial. A non-empty code runs the immediate look-up before moving on, and Enter in the first
// description line looks up its text. The code field skips straight to the first description line
// when empty, and Enter in the year also goes there.
bool ItemEntryPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == BK9_01S06 && event->type() == QEvent::FocusIn) {
        // Deferred to the event loop so that the mouse press that gave the focus does not place
        // the cursor and drop the selection. Returning false lets the field handle its focus as
        // usual.
        QTimer::singleShot(0, BK9_01S06, &QLineEdit::selectAll);
        return false;
    }
    // Everything except Enter, including key releases, goes to the base handler.
    if (!isEnter(event)) return QGroupBox::eventFilter(watched, event);
    if (watched == BK9_01P2) {
        BK9_01S01->setFocus();
    } else if (watched == BK9_01S01) {
        if (BK9_01S01->text().isEmpty())
            BK9_01S02->setFocus();
        else
            immediateLookUp();
    } else if (watched == BK9_01S06) {
        BK9_01S02->setFocus();
    } else if (watched == BK9_01S02) {
        // Moves on to the second line whatever the text look-up found.
        lookups_->findText(window());
        BK9_01S03->setFocus();
    } else if (watched == BK9_01S03) {
        BK9_01S401->setFocus();
    } else if (watched == BK9_01S401) {
        BK9_01S404->setFocus();
    } else if (watched == BK9_01S404) {
        BK9_01P2->setFocus();
    }
    // Taken here, so that no button of the dialog sees it.
    return true;
}

// The captions replace the built-in "TEÁOR 08"/"TEÁOR 03". The years are then used by the radio
// clicks, startNewItem, chooseEditionForChange and followItemYear.
void ItemEntryPanel::useEditions(const TeaorListEdition& current, const TeaorListEdition& older) {
    current_ = current;
    older_ = older;
    Option1_08->setText(current_.caption);
    Option1_03->setText(older_.caption);
}

// Dates are read as masked text, the form CheckItem normalises. The hidden fields BK9_01S05,
// BK9_01S402 and BK9_01S403 are read like the visible ones.
ItemValues ItemEntryPanel::values() const {
    ItemValues values;
    values.serial = BK9_01P2->text();
    values.code = BK9_01S01->text();
    values.year = BK9_01S06->text();
    values.line1 = BK9_01S02->text();
    values.line2 = BK9_01S03->text();
    values.mainActivity = BK9_01S04->isChecked();
    values.publicBenefit = BK9_01S05->isChecked();
    values.withdrawn = BK9_01T->isChecked();
    values.permit = BK9_01S401->text();
    values.date402 = BK9_01S402->maskedText();
    values.date403 = BK9_01S403->maskedText();
    values.date404 = BK9_01S404->maskedText();
    return values;
}

void ItemEntryPanel::showItem(const ItemValues& values) {
    BK9_01P2->setText(values.serial);
    BK9_01S01->setText(values.code);
    BK9_01S06->setText(values.year);
    BK9_01S02->setText(values.line1);
    BK9_01S03->setText(values.line2);
    BK9_01T->setChecked(values.withdrawn);
    BK9_01S04->setChecked(values.mainActivity);
    BK9_01S05->setChecked(values.publicBenefit);
    BK9_01S401->setText(values.permit);
    // Only an empty date is replaced. If the remembered date is itself blank, setDate clears the
    // field.
    const auto dateOr = [this](const QString& date) {
        return date.isEmpty() ? rememberedDate() : date;
    };
    setDate(BK9_01S402, dateOr(values.date402));
    setDate(BK9_01S403, dateOr(values.date403));
    setDate(BK9_01S404, dateOr(values.date404));
}

void ItemEntryPanel::clear() {
    for (QLineEdit* field : {BK9_01P2, BK9_01S01, BK9_01S06, BK9_01S02, BK9_01S03, BK9_01S401})
        field->clear();
    // BK9_01S05 is cleared as well, although the user never sees it.
    for (QCheckBox* box : {BK9_01S04, BK9_01S05, BK9_01T}) box->setChecked(false);
    const QString remembered = rememberedDate();
    for (MaskedLineEdit* date : {BK9_01S402, BK9_01S403, BK9_01S404}) setDate(date, remembered);
}

// Text and date fields are disabled and painted grey. Buttons, the look-up and the marks are only
// disabled, and the edition radios are hidden rather than disabled.
void ItemEntryPanel::setLocked(bool locked) {
    for (QWidget* field :
         std::initializer_list<QWidget*>{BK9_01P2, BK9_01S01, BK9_01S06, BK9_01S02, BK9_01S03,
                                         BK9_01S401, BK9_01S402, BK9_01S403, BK9_01S404}) {
        field->setEnabled(!locked);
        ItemEditorLook::paintLocked(field, locked);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{Pict9_01S01, cmd04Date3, cmdTAROL,
                                                            cmdMEGSEM, BK9_01S04, BK9_01T})
        control->setEnabled(!locked);
    Option1_08->setVisible(!locked);
    Option1_03->setVisible(!locked);
}

void ItemEntryPanel::setFieldFont(const QFont& font) {
    // The cast gives the initializer list one element type. The hidden dates are left out because
    // they are never shown.
    for (QLineEdit* field : {BK9_01P2, BK9_01S01, BK9_01S06, BK9_01S02, BK9_01S03, BK9_01S401,
                             static_cast<QLineEdit*>(BK9_01S404)})
        field->setFont(font);
}

// The year is set here directly because setChecked does not emit clicked, so the Option1(1)
// handler does not run.
void ItemEntryPanel::startNewItem(qint64 serial) {
    setSerial(serial);
    Option1_08->setChecked(true);
    BK9_01S06->setText(current_.year);
    BK9_01T->setChecked(false);
}

void ItemEntryPanel::setSerial(qint64 serial) {
    BK9_01P2->setText(QString::number(serial));
}

void ItemEntryPanel::setYear(const QString& year) {
    BK9_01S06->setText(year);
}

// For example, a year equal to older_.year checks Option1(2), any other non-empty year checks
// Option1(1), and an empty year leaves the choice as it was.
void ItemEntryPanel::chooseEditionForChange() {
    const QString year = BK9_01S06->text();
    if (!year.isEmpty()) (year == older_.year ? Option1_03 : Option1_08)->setChecked(true);
}

// Unlike chooseEditionForChange, an empty year differs from the current edition's year, so it
// checks Option1(2).
void ItemEntryPanel::followItemYear() {
    (BK9_01S06->text() == current_.year ? Option1_08 : Option1_03)->setChecked(true);
}

void ItemEntryPanel::focusCode() {
    BK9_01S01->setFocus();
}

// Pass and Abandoned leave the focus where it is. A declined question and a hidden character both
// go back to the code.
void ItemEntryPanel::focusRefused(CheckResult refused) {
    switch (refused) {
        case CheckResult::SerialTooLarge:
            BK9_01P2->setFocus();
            return;
        case CheckResult::TextMissing:
            BK9_01S02->setFocus();
            return;
        case CheckResult::DateInvalid:
            BK9_01S404->setFocus();
            return;
        case CheckResult::CodeHidden:
        case CheckResult::Declined:
            BK9_01S01->setFocus();
            return;
        case CheckResult::Pass:
        case CheckResult::Abandoned:
            return;
    }
}

QString ItemEntryPanel::rememberedDate() const {
    return msbUresDate->maskedText();
}

void ItemEntryPanel::setRememberedDate(const QString& date) {
    setDate(msbUresDate, date);
}

// Takes the change date as masked text. A blank date therefore makes the remembered date blank,
// and later blank dates are cleared.
void ItemEntryPanel::rememberChangeDate() {
    setRememberedDate(BK9_01S404->maskedText());
}

// The shown change date BK9_01S404 is not touched here.
void ItemEntryPanel::stampHiddenDates() {
    setDate(BK9_01S402, rememberedDate());
    setDate(BK9_01S403, rememberedDate());
}

TeaorLookup ItemEntryPanel::currentEdition() const {
    return lookups_->currentEdition();
}

// The focus moves to the first description line whether or not the code was found.
void ItemEntryPanel::immediateLookUp() {
    if (!lookups_->findCode()) forgetUnknownCode();
    BK9_01S02->setFocus();
}

// An unknown code leaves nothing of the item it replaced.
void ItemEntryPanel::forgetUnknownCode() {
    BK9_01S02->clear();
    BK9_01S03->clear();
    BK9_01S401->clear();
    // The dates fall back to the remembered date, as in clear.
    for (MaskedLineEdit* date : {BK9_01S402, BK9_01S403, BK9_01S404})
        setDate(date, rememberedDate());
    // Set to the year of the edition in use again when the item is stored.
    if (!Option1_03->isChecked()) BK9_01S06->clear();
}
