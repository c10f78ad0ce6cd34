/*
 * A modal picker that shows one of nine stacked lists, with a quick search box, the details of the
 * selected row and buttons to choose or cancel. Callers enter through lookUp or offerWordHits,
 * which record the caller window, its sheet type and its click item, preselect a row and run the
 * window. On every show, activate maps the sheet type and click item through modeFor to a mode,
 * and AktualisListview brings that mode's list forward. choose hands the current row to writeBack,
 * which reads the same two call values to pick the caller's field names. choose, cancel and reject
 * all end in finish, which clears the call state and sets megsem before the window ends.
 */
#include "reference/frmTORZSTEAORSZVAR.h"

#include "app/WindowRoutines.h"
#include "core/AppContext.h"
#include "items/ItemTables.h"
#include "reference/CallerFields.h"
#include "reference/HighlightActiveControl.h"
#include "reference/ListFind.h"
#include "reference/ListView.h"
#include "reference/TeaorSplit.h"
#include "reference/TeaorWordSearch.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The mode names that modeFor returns and that listFor and AktualisListview compare against;
// modeFor never returns kOrszag or kKozterulet, so those lists come forward only when an outside
// caller passes the mode to AktualisListview.
const QString kTorlendoUj = QStringLiteral("TORLENDOUJ");
const QString kElokLista = QStringLiteral("ELOKLISTA");
const QString kTeaor = QStringLiteral("TEAOR");
const QString kHelyseg = QStringLiteral("HELYSEG");
const QString kOrszag = QStringLiteral("ORSZAG");
const QString kKozterulet = QStringLiteral("KOZTERULET");

// The click item that asks for a place; it is shared by the register callers and by TJOGKEPV,
// which copy the place row into different fields.
const QString kPlaceClick = QStringLiteral("Pict_1");
// Room for the first few matched words; the tool tip holds them all.
constexpr int kMatchedWordsWidth = 160;
// The signatory button's click item; modeFor and writeBack honour it only for register callers.
const QString kSignatoryClick = QStringLiteral("Pict_KepvNev");

// The two sheet types that share the place and signatory look-ups and the HELYSEG and ALAIRO
// copy-back fields.
bool isRegisterCaller(const QString& lapTipKod) {
    return lapTipKod == QLatin1String("CEGBEUJCEG") || lapTipKod == QLatin1String("UJDOKROGZIT");
}

// The row of the VA8_9 sheet a look-up belongs to ("Pict9_03" and "Pict9_03S01"
// are row 3), 0 when the click item is not one of the sheet's, and whether it
// asked for the TEÁOR code.
struct SheetRow {
    // 1 to 6 for a sheet click item, 0 when the item did not match.
    int row = 0;
    // True when the item carried the "S01" suffix, which asks for the TEÁOR code rather than the
    // register row.
    bool teaorCode = false;
};

// "Pict9_04S01" gives {4, true} and "Pict9_04" gives {4, false}; "Pict9_07" or "Pict_1" fail the
// pattern and give {0, false}, because the pattern admits only one digit from 1 to 6.
SheetRow sheetRowOf(const QString& clickItem) {
    static const QRegularExpression pattern(QStringLiteral("^Pict9_0([1-6])(S01)?$"));
    const QRegularExpressionMatch match = pattern.match(clickItem);
    if (!match.hasMatch()) return {};
    return {match.captured(1).toInt(), match.capturedLength(2) > 0};
}

// For the TEÁOR sheet type, "Pict9_02" gives TORLENDOUJ and "Pict9_02S01" gives TEAOR;
// "CEGBEUJCEG" with "Pict_KepvNev" gives ELOKLISTA. TJOGKEPV has only the place look-up, and any
// other pair gives an empty string, which activate takes to mean that no list is switched.
QString modeFor(const QString& lapTipKod, const QString& clickItem) {
    if (lapTipKod == TeaorSheetType()) {
        const SheetRow sheet = sheetRowOf(clickItem);
        if (sheet.row == 0) return {};
        return sheet.teaorCode ? kTeaor : kTorlendoUj;
    }
    if (lapTipKod == QLatin1String("TJOGKEPV") && clickItem == kPlaceClick) return kHelyseg;
    if (isRegisterCaller(lapTipKod)) {
        if (clickItem == kPlaceClick) return kHelyseg;
        if (clickItem == kSignatoryClick) return kElokLista;
    }
    return {};
}

// Column n of a row as the copy-back and details rules count them, from 1.
QString column(const QStringList& row, int n) {
    return row.value(n - 1);
}

}  // namespace

frmTORZSTEAORSZVAR::frmTORZSTEAORSZVAR(AppContext& context, QWidget* parent)
    : FormWindow({QStringLiteral("frmTORZSTEAORSZVAR"), QStringLiteral("TEÁOR törzs"),
                  Frame::Standard, false, true},
                 parent),
      context_(context) {
    buildWindow();
    controlsBuilt();
    // Callers fill the lists before the window is first shown, and the columns
    // take their widths from the list's width: lay the window out now. The stack
    // sizes only its current page, so the others get the same size here.
    resize(780, 560);
    layout()->activate();
    for (int i = 0; i < lists_->count(); ++i)
        lists_->widget(i)->setGeometry(lists_->contentsRect());
}

// Every list becomes a page of the stack. A row change refreshes the details only when the list is
// the page shown and no search is running; during a search, ListFind moves the row and
// refreshDetails fills the boxes itself afterwards. A double click does the same as "&Kiválaszt".
ListView* frmTORZSTEAORSZVAR::addList(const QString& name) {
    auto* list = new ListView(lists_);
    list->setObjectName(name);
    lists_->addWidget(list);
    connect(list, &ListView::currentRowChanged, this, [this, list] {
        if (list == currentList() && !searching_) refreshDetails(false);
    });
    connect(list, &ListView::rowDoubleClicked, this, &frmTORZSTEAORSZVAR::choose);
    return list;
}

void frmTORZSTEAORSZVAR::buildWindow() {
    auto* layout = new QVBoxLayout(this);

    lists_ = new QStackedWidget(this);
    lists_->setObjectName(QStringLiteral("frameLists"));
    // The order of the addList calls fixes the stack's page order; listvTEAOR_, added first,
    // becomes the current page until a mode picks another.
    listvTEAOR_ = addList(QStringLiteral("listvTEAOR"));
    listvOLDTEAOR_ = addList(QStringLiteral("listvOLDTEAOR"));
    listvFETEOR_ = addList(QStringLiteral("listvFETEOR"));
    listvHELYSEG_ = addList(QStringLiteral("listvHELYSEG"));
    listvELOKLISTA_ = addList(QStringLiteral("listvELOKLISTA"));
    listvTORLENDOUJ_ = addList(QStringLiteral("listvTORLENDOUJ"));
    listvORSZAG_ = addList(QStringLiteral("listvORSZAG"));
    listvKozterulet_ = addList(QStringLiteral("listvKozterulet"));
    listvTEAORSZAVAK_ = addList(QStringLiteral("listvTEAORSZAVAK"));
    layout->addWidget(lists_, 1);

    frameDetails_ = new QGroupBox(QStringLiteral("A listában kijelölt tétel részletei:"), this);
    frameDetails_->setObjectName(QStringLiteral("Frame1"));
    auto* details = new QGridLayout(frameDetails_);
    Label1 = new QLabel(frameDetails_);
    Label1->setObjectName(QStringLiteral("Label1"));
    details->addWidget(Label1, 0, 0, 1, 2);
    // The detail boxes are only for display; refreshDetails fills them with columns of the
    // selected row.
    const auto detailBox = [this](const QString& name) {
        auto* box = new QLineEdit(frameDetails_);
        box->setObjectName(name);
        box->setReadOnly(true);
        return box;
    };
    Text2 = detailBox(QStringLiteral("Text2"));
    Text2->setMaximumWidth(120);
    Text3 = detailBox(QStringLiteral("Text3"));
    Text4 = detailBox(QStringLiteral("Text4"));
    Text5 = detailBox(QStringLiteral("Text5"));
    details->addWidget(Text2, 1, 0);
    details->addWidget(Text3, 1, 1);
    details->addWidget(Text4, 2, 0, 1, 2);
    details->addWidget(Text5, 3, 0, 1, 2);
    layout->addWidget(frameDetails_);

    auto* frameSearch = new QGroupBox(
        QStringLiteral("Gyorskeresés (gépelje be a keresendő betűket, számokat):"), this);
    frameSearch->setObjectName(QStringLiteral("Frame2"));
    auto* search = new QHBoxLayout(frameSearch);
    Text1 = new QLineEdit(frameSearch);
    Text1->setObjectName(QStringLiteral("Text1"));
    search->addWidget(Text1);
    layout->addWidget(frameSearch);
    // Every edit of the search box, whether typed or set by code, reaches searchChanged.
    connect(Text1, &QLineEdit::textChanged, this, &frmTORZSTEAORSZVAR::searchChanged);

    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const QString& name, const QString& text) {
        QPushButton* b = MakeButton(this, name, text);
        buttons->addWidget(b);
        return b;
    };
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("&Kiválaszt"));
    Command1->setToolTip(QStringLiteral("Vissza kiválasztással"));
    Command1->setDefault(true);
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("&Mégsem"));
    Command2->setToolTip(QStringLiteral("Vissza KIVÁLASZTÁS NÉLKÜL"));
    buttons->addStretch(1);
    cmdUj = button(QStringLiteral("cmdUj"), QStringLiteral("Ú&j"));
    cmdModosit = button(QStringLiteral("cmdModosit"), QStringLiteral("&Módosít"));
    // AktualisListview disables both buttons again on every switch of list.
    cmdUj->setEnabled(false);
    cmdModosit->setEnabled(false);
    layout->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &frmTORZSTEAORSZVAR::choose);
    connect(Command2, &QPushButton::clicked, this, &frmTORZSTEAORSZVAR::cancel);
}

// Asking for the classification already in use keeps the filled lists as they are; a switch
// empties both TEÁOR lists, and they stay empty until their loader fills them again.
void frmTORZSTEAORSZVAR::useClassification(TeaorClassification classification) {
    if (classification == classification_) return;
    classification_ = classification;
    listvTEAOR_->clearRows();
    listvOLDTEAOR_->clearRows();
}

// qobject_cast gives null if the current page were not a ListView, and the callers check for that.
ListView* frmTORZSTEAORSZVAR::currentList() const {
    return qobject_cast<ListView*>(lists_->currentWidget());
}

// TEÁOR mode checks its flags in the same order as AktualisListview (FETEOR, then word hits, then
// old or new edition), so the list lookUp preselects in is the one that is shown. For example,
// with both teaorElokLista and oldTeaor set, the FETEOR list wins.
ListView* frmTORZSTEAORSZVAR::listFor(const QString& lapTipKod, const QString& clickItem) const {
    const QString mode = modeFor(lapTipKod, clickItem);
    if (mode == kTeaor) {
        if (teaorElokLista) return listvFETEOR_;
        if (teaorSzavak) return listvTEAORSZAVAK_;
        return oldTeaor ? listvOLDTEAOR_ : listvTEAOR_;
    }
    if (mode == kTorlendoUj) return listvTORLENDOUJ_;
    if (mode == kElokLista) return listvELOKLISTA_;
    if (mode == kHelyseg) return listvHELYSEG_;
    return nullptr;
}

void frmTORZSTEAORSZVAR::AktualisListview(const QString& mode) {
    // The boxes are cleared before the mode is checked, so an unknown mode still blanks the
    // details.
    for (QLineEdit* box : {Text2, Text3, Text4, Text5}) box->clear();
    struct View {
        ListView* list;
        QString caption;
        QString label;
    };
    View view{nullptr, {}, {}};
    const QString teaorLabel = QStringLiteral("TEÁOR szám és megnevezés");
    if (mode == kTeaor && teaorElokLista)
        view = {listvFETEOR_, QStringLiteral("FETEOR lista"), teaorLabel};
    else if (mode == kTeaor && teaorSzavak)
        view = {listvTEAORSZAVAK_,
                TeaorClassifications::CurrentEdition(classification_).caption +
                    QStringLiteral(" javaslatok a leírás szavai szerint"),
                teaorLabel};
    else if (mode == kTeaor && oldTeaor)
        view = {listvOLDTEAOR_, QStringLiteral("RÉGI TEÁOR törzs"), teaorLabel};
    else if (mode == kTeaor)
        view = {listvTEAOR_, QStringLiteral("Új TEÁOR törzs"), teaorLabel};
    else if (mode == kTorlendoUj)
        view = {listvTORLENDOUJ_, QStringLiteral("ÉRVÉNYBEN LÉVŐ TÉMAKÖRÖK"),
                QStringLiteral("Bírósági azonosító,Tartalom")};
    else if (mode == kElokLista)
        view = {listvELOKLISTA_, QStringLiteral("Előkészítő listák"),
                QStringLiteral("Lista dátuma,Cég neve")};
    else if (mode == kHelyseg)
        view = {listvHELYSEG_, QStringLiteral("HELYSÉGEK törzs"),
                QStringLiteral("Irányítószám, Helység")};
    else if (mode == kOrszag)
        view = {listvORSZAG_, QStringLiteral("ORSZÁGOK törzs"),
                QStringLiteral("Betűjel és Ország név")};
    else if (mode == kKozterulet)
        view = {listvKozterulet_, QStringLiteral("KÖZTERÜLET törzs"),
                QStringLiteral("Közterület neve")};
    // An unknown mode leaves the page, caption and label as they were.
    if (view.list == nullptr) return;
    lists_->setCurrentWidget(view.list);
    cmdUj->setEnabled(false);
    cmdModosit->setEnabled(false);
    Label1->setText(view.label);
    setWindowTitle(view.caption);
    view.list->setFocus();
    // No search here: the details come from whatever row the caller or lookUp made current.
    refreshDetails(false);
}

void frmTORZSTEAORSZVAR::showEvent(QShowEvent* event) {
    FormWindow::showEvent(event);
    // Running on every show lets each lookUp's call parameters choose the list anew, even though
    // the window is reused.
    activate();
    // A dialog shown before its window is active hands its focus widget a
    // Tab-like focus event, and a line edit selects all its text on that; the
    // user's first key would then replace the start text instead of adding to it.
    QTimer::singleShot(0, this, [this] {
        Text1->deselect();
        Text1->setCursorPosition(static_cast<int>(Text1->text().size()));
    });
}

void frmTORZSTEAORSZVAR::activate() {
    // Register callers' signatory button is the only pair for which modeFor gives ELOKLISTA, so
    // the generic caption and label that AktualisListview set are overwritten with the signatory
    // wording.
    const QString mode = modeFor(callLapTipKod, callClickItem);
    if (!mode.isEmpty()) AktualisListview(mode);
    if (mode == kElokLista) {
        setWindowTitle(QStringLiteral("ALÁÍRÓK (KÉPVISELŐK)"));
        Label1->setText(QStringLiteral("Helység, név stb..."));
    }
    // The cursor goes to the end of any start text that lookUp wrote, so typing extends it.
    Text1->setCursorPosition(static_cast<int>(Text1->text().size()));
    Text1->setFocus();
    HighlightActiveControl(this, Text1);
    // Whatever the caller positioned is in place now; from here on every change
    // of the search box is the user's and must search, even when the caller's
    // start text equalled the box's old text and so changed nothing.
    findControll = false;
}

void frmTORZSTEAORSZVAR::searchChanged() {
    // Skips the textChanged that ListFind itself causes when it shortens the box after a miss.
    if (searching_) return;
    refreshDetails(true);
}

// With searching set, ListFind first moves the list's current row by the box's text, and
// findControll is reset after one use. The row is then spread over the four boxes in an order set
// per list. For a place row {A, B}, Text2 shows B and Text3 shows A, so the postal code comes
// before the name, and Text4 and Text5 are emptied.
void frmTORZSTEAORSZVAR::refreshDetails(bool searching) {
    ListView* list = currentList();
    if (searching) {
        // A miss shortens the search box, which would start another search.
        searching_ = true;
        ListFind(context_.messages(), Text1, list, true, 0, findControll);
        searching_ = false;
        findControll = false;
    }
    // With no list or no selected row, the boxes keep their text; AktualisListview clears them
    // whenever the list is switched.
    if (list == nullptr || list->currentRow() < 0) return;
    const QStringList row = list->rowTexts(list->currentRow());
    QStringList shown;
    if (list == listvHELYSEG_)
        shown = {column(row, 2), column(row, 1)};
    else if (list == listvELOKLISTA_)
        shown = {column(row, 2), column(row, 1), column(row, 3), column(row, 4)};
    else if (list == listvTORLENDOUJ_)
        shown = {column(row, 1), column(row, 2), column(row, 3), column(row, 4)};
    else if (list == listvTEAOR_ || list == listvOLDTEAOR_ || list == listvTEAORSZAVAK_)
        shown = {column(row, 2), column(row, 1)};
    else if (list == listvFETEOR_)
        shown = {column(row, 1), column(row, 2)};
    const QList<QLineEdit*> boxes{Text2, Text3, Text4, Text5};
    // shown.value(i) is empty past the rule's length, so unused boxes are cleared; the ORSZAG and
    // Kozterulet lists have no rule and blank all four.
    for (int i = 0; i < boxes.size(); ++i) boxes.at(i)->setText(shown.value(i));
}

// Writes into fields of callerWindow found by name, and returns false when the call pair is
// unknown or the TEÁOR text cannot be split, so that choose ends the window as cancelled. Sheet
// fields take the row number into their names: row 3 writes "BK9_03S01", "BK9_03S02" and so on.
bool frmTORZSTEAORSZVAR::writeBack(const QStringList& row) const {
    const CallerFields fields(callerWindow);
    if (callLapTipKod == TeaorSheetType()) {
        const SheetRow sheet = sheetRowOf(callClickItem);
        if (sheet.row == 0) return false;
        const QString prefix = QStringLiteral("BK9_0%1").arg(sheet.row);
        const auto field = [&prefix](const char* suffix) { return prefix + QLatin1String(suffix); };
        if (sheet.teaorCode) {
            const bool feteor = currentList() == listvFETEOR_;
            // SplitTeaorText gets the code first and the name second. The TEÁOR and word lists
            // hold the name then the code, and FETEOR holds the code then the name, hence the
            // swap.
            const std::optional<TeaorText> text =
                feteor ? SplitTeaorText(column(row, 1), column(row, 2))
                       : SplitTeaorText(column(row, 2), column(row, 1));
            if (!text) return false;
            fields.setText(field("S01"), text->code);
            fields.setText(field("S02"), text->line1);
            fields.setText(field("S03"), text->line2);
            return true;
        }
        // The TORLENDOUJ row: columns 2 to 4 fill the three text fields, and column 1 goes to P2.
        fields.setText(field("S01"), column(row, 2));
        fields.setText(field("S02"), column(row, 3));
        fields.setText(field("S03"), column(row, 4));
        // Any text other than exactly "False", an empty cell included, ticks the box.
        fields.setChecked(field("S04"), column(row, 5) != QLatin1String("False"));
        fields.setChecked(field("S05"), column(row, 6) != QLatin1String("False"));
        fields.setText(field("P2"), column(row, 1));
        return true;
    }
    if (isRegisterCaller(callLapTipKod) && callClickItem == kPlaceClick) {
        // The place list's first column, the place name, is the register's HELYSEG field.
        fields.setText(QStringLiteral("HELYSEG"), column(row, 1));
        return true;
    }
    if (isRegisterCaller(callLapTipKod) && callClickItem == kSignatoryClick) {
        // From a signatory row, column 1 goes to the signatory field and column 3 to the place
        // field.
        fields.setText(QStringLiteral("ALAIRO"), column(row, 1));
        fields.setText(QStringLiteral("HELYSEG"), column(row, 3));
        return true;
    }
    if (callLapTipKod == QLatin1String("TJOGKEPV") && callClickItem == kPlaceClick) {
        // The postal code is column 2 and the place name is column 1, the same order
        // refreshDetails shows.
        fields.setText(QStringLiteral("IRODAIRSZ"), column(row, 2));
        fields.setText(QStringLiteral("IRODAHELYSEG"), column(row, 1));
        return true;
    }
    return false;
}

void frmTORZSTEAORSZVAR::choose() {
    const ListView* list = currentList();
    // -1 stands for "no row", so writeBack is never called without a selection.
    const int row = list != nullptr ? list->currentRow() : -1;
    const bool written = row >= 0 && writeBack(list->rowTexts(row));
    // With no row to take nothing was chosen, and the caller must not take the
    // untouched fields for a choice.
    finish(!written);
}

void frmTORZSTEAORSZVAR::cancel() {
    finish(true);
}

void frmTORZSTEAORSZVAR::reject() {
    // Escape and the close box come here, so they also clear the call state and set megsem through
    // finish.
    cancel();
}

// Clears the call pair so that a later show without lookUp finds no mode. oldTeaor and
// teaorElokLista are left as they are, and lookUp and offerWordHits set them on each call. megsem
// is set before done so that lookUp can read it once ShowCentered returns.
void frmTORZSTEAORSZVAR::finish(bool cancelled) {
    callClickItem.clear();
    callLapTipKod.clear();
    findControll = false;
    teaorSzavak = false;
    megsem = cancelled;
    // Hidden, not closed: the lists keep their rows for the next look-up.
    done(cancelled ? QDialog::Rejected : QDialog::Accepted);
}

bool frmTORZSTEAORSZVAR::lookUp(QWidget* caller, const QString& lapTipKod, const QString& clickItem,
                                const QString& fieldText, bool old, int searchColumn) {
    callerWindow = caller;
    callClickItem = clickItem;
    findControll = false;
    callLapTipKod = lapTipKod;
    teaorElokLista = false;
    oldTeaor = old;
    // The caller's text goes to ListFind as a copy, and the unchanged fieldText is what reaches
    // the search box.
    QString text = fieldText;
    const bool found =
        ListFind(context_.messages(), text, listFor(lapTipKod, clickItem), false, searchColumn);
    // Set while the start text is written, so that the search this causes receives findControll as
    // true from refreshDetails.
    findControll = true;
    // A matched start text, for example "Szeg", lands in the box with the cursor at its end; when
    // nothing matched, the box starts empty.
    Text1->setText(found ? fieldText : QString());
    ShowCentered(this, {}, 1);
    findControll = false;
    // megsem is true after a cancel or a choice that wrote nothing, so the result is true only
    // when a row was written.
    return !megsem;
}

bool frmTORZSTEAORSZVAR::offerWordHits(QWidget* caller, const QString& lapTipKod,
                                       const QString& clickItem,
                                       const std::vector<TeaorWordHit>& hits) {
    callerWindow = caller;
    callClickItem = clickItem;
    callLapTipKod = lapTipKod;
    teaorElokLista = false;
    oldTeaor = false;
    // Makes listFor and AktualisListview pick the word list in TEÁOR mode; it is reset after the
    // window ends, and again in finish.
    teaorSzavak = true;
    ListView* list = listvTEAORSZAVAK_;
    // The columns of the TEÁOR lists, so that details and copy-back read it as
    // one of them, and the words that made each class an offer, in full in
    // the tool tip.
    list->setColumns({QStringLiteral("«Tevékenységi kör»"), QStringLiteral("TEÁOR"),
                      QStringLiteral("Egyező szavak")});
    list->rows().setTextAsToolTip(2);
    // The window is laid out only when shown: the name takes what the code
    // and the matched words leave.
    QHeaderView* header = list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(2, QHeaderView::Interactive);
    // A starting width only; the interactive mode lets the user drag the column wider to read more
    // words.
    list->setColumnWidth(2, kMatchedWordsWidth);
    for (const TeaorWordHit& hit : hits) list->addRow({hit.name, hit.code, MatchedWordsText(hit)});
    // The first hit, the best one, is selected; with no hits nothing is selected, and "&Kiválaszt"
    // writes nothing and returns as cancelled.
    if (list->rowCount() > 0) list->setCurrentRow(0);
    // The offer starts at the best class; the search box is the user's.
    findControll = true;
    Text1->clear();
    ShowCentered(this, {}, 1);
    findControll = false;
    teaorSzavak = false;
    return !megsem;
}
