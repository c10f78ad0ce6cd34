/*
 * Runs the TEÁOR 03 to TEÁOR 08 conversion dialog, which can also hand ticked classes back to its
 * caller. Two TeaorSearchFrame objects start searches. The old one, by code or name, fills
 * OLDTALALAT and, for a code search, fills TALALAT with the converted 08 classes. The new one, by
 * code, name or words, fills TALALAT only. Each search empties both result lists first and counts
 * its rows on its frame's progress bar. When callProg equals kEditorCall, TALALAT rows get tick
 * boxes and frameNAV appears. storeIntoSubmission then closes with Accepted, and the caller reads
 * the ticks, date and withdrawn flag through the public accessors.
 */
#include "reference/frmTEAOR_NEW_OLD.h"

#include "app/KeyFilters.h"
#include "core/AppContext.h"
#include "reference/FillList.h"
#include "reference/ListView.h"
#include "reference/TeaorLists.h"
#include "reference/TeaorSearchFrame.h"
#include "reference/TeaorStoreFrame.h"
#include "reference/TeaorWordSearch.h"
#include "reference/TickList.h"
#include "reference/frmTEAOR_Leiras.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kCodeCaption = QStringLiteral("TEÁOR");
const QString kNameCaption = QStringLiteral("Tevékenységi kör");
const QString kEditorCall = QStringLiteral("VA8_9");
const QString kMatchCaption = QStringLiteral("Egyező szavak");
// The word search ranks every class that shares a word; past the first few
// dozen they are no longer what the user meant.
constexpr int kWordHitLimit = 50;
// Index of the third column of TALALAT, which only the word search shows.
constexpr int kMatchColumn = 2;
// "Leírásban": the third place of the 08 search.
constexpr int kWordsPlace = 2;

QRadioButton* makeOption(QWidget* parent, const QString& name, const QString& caption) {
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    return option;
}

ListView* makeList(QWidget* parent, const QString& name, const QString& tip) {
    auto* list = new ListView(parent);
    list->setObjectName(name);
    list->setToolTip(tip);
    list->setMinimumSize(360, 140);
    list->header()->setSectionsClickable(true);
    return list;
}

// Captions for a list with the given column count, with the marked column in «». headerCaptions(3,
// 1) gives the code caption, «name» and the match caption; a marked index of -1 or past the end
// marks none.
QStringList headerCaptions(int columns, int marked) {
    QStringList captions{kCodeCaption, kNameCaption};
    if (columns > kMatchColumn) captions << kMatchCaption;
    if (marked >= 0 && marked < captions.size())
        captions[marked] = u'«' + captions.at(marked) + u'»';
    return captions;
}

// Uses the list's current column count, so TALALAT gets three captions only while the match column
// is shown.
void setHeaderCaptions(ListView* list, int marked) {
    const QStringList captions = headerCaptions(list->columnCount(), marked);
    for (int column = 0; column < captions.size(); ++column)
        list->setCaption(column, captions.at(column));
}

}  // namespace

frmTEAOR_NEW_OLD::frmTEAOR_NEW_OLD(AppContext& context, QWidget* parent)
    : FormWindow({QStringLiteral("frmTEAOR_NEW_OLD"), QStringLiteral("TEÁOR fordítókulcs"),
                  Frame::CloseBox, true, true},
                 parent),
      context_(context) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildSearchFrames());
    layout->addWidget(buildLists(), 1);
    layout->addWidget(buildBottom());
    wire();
    controlsBuilt(QSize(1000, 720));
    loadLists();
}

QWidget* frmTEAOR_NEW_OLD::buildSearchFrames() {
    auto* row = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    // The old frame starts on the code place, the new one on the name place.
    oldFind_ = new TeaorSearchFrame(context_, QStringLiteral("TEÁOR 03 fordítás TEÁOR 08-ra"),
                                    QStringLiteral("Old"), QStringLiteral("&Keresés indítása..."),
                                    TeaorSearchFrame::Code, this);
    newFind_ =
        new TeaorSearchFrame(context_, QStringLiteral("TEÁOR 08 keresése"), QStringLiteral("New"),
                             QStringLiteral("Keresés &indítása..."), TeaorSearchFrame::Name, this);
    oldFind_->field()->setToolTip(QStringLiteral("Példa: 1912"));
    newFind_->field()->setToolTip(QStringLiteral("Példa: vallás OR számítás"));
    // The word search binds the text as quoted words: any character may be typed.
    newFind_->addPlace(QStringLiteral("Leírásban"),
                       QStringLiteral("Keresés szavakra a szakágazatok nevében és leírásában, a "
                                      "legjobb találatok elöl. Példa: könyvelés és adótanácsadás"),
                       KeyRule::AnyText);
    rowLayout->addWidget(oldFind_, 1);
    rowLayout->addWidget(newFind_, 1);
    return row;
}

QWidget* frmTEAOR_NEW_OLD::buildLists() {
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    const QString describe = QStringLiteral("TEÁOR magyarázat dupla kattintással !");
    const auto framed = [this, panel, grid](const QString& caption, ListView* list, int row,
                                            int column) {
        auto* box = new QGroupBox(caption, panel);
        box->setObjectName(QStringLiteral("frame") + list->objectName());
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->addWidget(list);
        grid->addWidget(box, row, column);
        // Every framed list starts as ascending, so its first header click sorts it descending.
        sortOrders_.insert(list, Qt::AscendingOrder);
    };
    OLDTEAOR =
        makeList(panel, QStringLiteral("OLDTEAOR"), QStringLiteral("Keresés dupla kattintással !"));
    TEAOR = makeList(panel, QStringLiteral("TEAOR"), describe);
    OLDTALALAT = makeList(panel, QStringLiteral("OLDTALALAT"), describe);
    TALALAT = makeList(panel, QStringLiteral("TALALAT"), describe);
    framed(QStringLiteral("TEÁOR 03"), OLDTEAOR, 0, 0);
    framed(QStringLiteral("TEÁOR 08"), TEAOR, 0, 1);
    framed(QStringLiteral("TEÁOR 03 találat"), OLDTALALAT, 1, 0);
    framed(QStringLiteral("TEÁOR 08 találat (pipálja ki a tárolandó tételeket)"), TALALAT, 1, 1);
    return panel;
}

QWidget* frmTEAOR_NEW_OLD::buildBottom() {
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* noteRow = new QHBoxLayout;
    auto* note = new QLabel(
        QStringLiteral("A TEÁOR 03 kódok szerinti keresés esetén a rendszer a megfelelő TEÁOR 08 "
                       "kódokat automatikusan csak akkor származtatja, ha a keresés kód szerint "
                       "történik (."),
        panel);
    note->setObjectName(QStringLiteral("lblMegjegyzes"));
    // Part of the sentence, not a choice: it stays selected whatever the click.
    auto* noteCode = makeOption(panel, QStringLiteral("optMegjegyzesKod"), QStringLiteral("Kód)"));
    noteCode->setChecked(true);
    noteCode->setFocusPolicy(Qt::NoFocus);
    noteRow->addWidget(note);
    noteRow->addWidget(noteCode);
    noteRow->addStretch(1);
    layout->addLayout(noteRow);

    auto* bottomRow = new QHBoxLayout;
    // frameNAV stays hidden unless firstShown sees callProg equal to kEditorCall.
    frameNAV = new TeaorStoreFrame(context_, panel);
    frameNAV->hide();
    bottomRow->addWidget(frameNAV);
    bottomRow->addStretch(1);
    cmdVissza = MakeButton(panel, QStringLiteral("cmdVissza"), QStringLiteral("&Vissza"),
                           QStringLiteral("Vissza a főprogramhoz"));
    bottomRow->addWidget(cmdVissza);
    layout->addLayout(bottomRow);
    return panel;
}

void frmTEAOR_NEW_OLD::wire() {
    // One search at a time: entering a box empties the other.
    connect(oldFind_, &TeaorSearchFrame::entered, this, [this] { newFind_->field()->clear(); });
    connect(newFind_, &TeaorSearchFrame::entered, this, [this] { oldFind_->field()->clear(); });
    // Both searches start only through the frames' searchRequested signals; their bool results are
    // not used here.
    connect(oldFind_, &TeaorSearchFrame::searchRequested, this, [this] { LogikaiKeresesOld(); });
    connect(newFind_, &TeaorSearchFrame::searchRequested, this, [this] { LogikaiKeresesNew(); });
    connect(cmdVissza, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(frameNAV, &TeaorStoreFrame::storePressed, this, &frmTEAOR_NEW_OLD::storeIntoSubmission);

    // A double-click on an OLDTEAOR row searches its code as an old code; the other lists open the
    // class description instead.
    connect(OLDTEAOR, &ListView::rowDoubleClicked, this,
            [this](int row) { oldRowDoubleClicked(OLDTEAOR->text(row, 0)); });
    connect(TEAOR, &ListView::rowDoubleClicked, this,
            [this](int row) { showDescription(TEAOR->text(row, 0), true); });
    connect(TALALAT, &ListView::rowDoubleClicked, this,
            [this](int row) { showDescription(TALALAT->text(row, 0), true); });
    // Its tool tip has always promised the description of the 03 class.
    connect(OLDTALALAT, &ListView::rowDoubleClicked, this,
            [this](int row) { showDescription(OLDTALALAT->text(row, 0), false); });
    // Each header click goes to sortByHeader together with the list it belongs to, since the
    // list's own sorting is off.
    for (ListView* list : {OLDTEAOR, TEAOR, OLDTALALAT, TALALAT})
        connect(list->header(), &QHeaderView::sectionClicked, this,
                [this, list](int column) { sortByHeader(list, column); });
}

void frmTEAOR_NEW_OLD::loadLists() {
    // The flag picks which list is read: true for OLDTEAOR, false for TEAOR.
    FillList(context_, TeaorLists::conversionList(context_.paths(), true), OLDTEAOR);
    FillList(context_, TeaorLists::conversionList(context_.paths(), false), TEAOR);
    for (ListView* list : {OLDTALALAT, TALALAT}) {
        // The result lists start with two columns and column 0 marked «» as the sort column. The
        // widths are a sixth and five sevenths of the list, so 620 pixels give 100 and 443.
        list->setColumns(headerCaptions(2, 0));
        list->setColumnWidth(0, qRound(list->width() / 6.2));
        list->setColumnWidth(1, qRound(list->width() / 1.4));
    }
    // The header clicks sort these lists; the list itself does not.
    for (ListView* list : {OLDTEAOR, TEAOR, OLDTALALAT, TALALAT}) {
        list->setSortingEnabled(false);
        // Switching the list's own sorting off makes the header deaf as well.
        list->header()->setSectionsClickable(true);
    }
}

// changeDate, withdrawn and tickedClasses are read by the caller after done(QDialog::Accepted);
// the first two come from frameNAV, the last from TALALAT's ticks.
QString frmTEAOR_NEW_OLD::changeDate() const {
    return frameNAV->changeDate();
}

bool frmTEAOR_NEW_OLD::withdrawn() const {
    return frameNAV->withdrawn();
}

std::vector<TeaorClass> frmTEAOR_NEW_OLD::tickedClasses() const {
    return TickList::tickedClasses(TALALAT);
}

void frmTEAOR_NEW_OLD::firstShown() {
    // Only when callProg is kEditorCall: tickBoxes_ makes addRow give later TALALAT rows a box,
    // while showTickBoxes gives one to the rows already there.
    if (callProg == kEditorCall) {
        tickBoxes_ = true;
        TickList::showTickBoxes(TALALAT);
        frameNAV->show();
    }
    oldFind_->field()->setFocus();
}

void frmTEAOR_NEW_OLD::emptyResults() {
    OLDTALALAT->clearRows();
    TALALAT->clearRows();
}

// Only TALALAT rows get a tick box, and only after firstShown has set tickBoxes_.
void frmTEAOR_NEW_OLD::addRow(ListView* list, const QStringList& texts) {
    const int row = list->addRow(texts);
    if (list == TALALAT && tickBoxes_) list->rows().addTickBox(row);
}

// step is shared by reference, so two calls on one bar count on from each other instead of
// restarting at 1.
void frmTEAOR_NEW_OLD::addRows(ListView* list, const std::vector<TeaorClass>& classes,
                               QProgressBar* bar, int& step) {
    for (const TeaorClass& found : classes) {
        addRow(list, {found.code, found.name});
        bar->setValue(++step);
    }
}

// The no-hit row has an empty code, which showDescription skips on a double-click.
void frmTEAOR_NEW_OLD::addNoHitRow(ListView* list) {
    addRow(list, {QString(), NoHitText()});
}

// Returns false without touching the lists when FindOld gives no result. Otherwise both result
// lists are emptied and refilled, and the return is true only when 03 classes were found.
bool frmTEAOR_NEW_OLD::LogikaiKeresesOld() {
    QLineEdit* txtOldFind = oldFind_->field();
    QProgressBar* prgOld = oldFind_->progressBar();
    const QString text = txtOldFind->text();
    const bool byCode = oldFind_->place() == TeaorSearchFrame::Code;
    const std::optional<TeaorSearch::OldResult> result =
        TeaorSearch::FindOld(context_, text, byCode);
    if (!result) {
        txtOldFind->setFocus();
        return false;
    }
    emptyResults();
    showMatchColumn(false);
    if (result->found.empty()) {
        txtOldFind->clear();
        addNoHitRow(OLDTALALAT);
    }
    // The range is at least 1, so it never becomes 0..0, which QProgressBar shows as a busy
    // indicator. A code search with 3 found and 5 converted gets 0..8: OLDTALALAT moves the bar to
    // 3 and TALALAT moves it on to 8.
    prgOld->setRange(
        0, std::max<int>(1, static_cast<int>(result->found.size() + result->converted.size())));
    prgOld->setValue(0);
    prgOld->show();
    int step = 0;
    addRows(OLDTALALAT, result->found, prgOld, step);
    // Converted 08 classes are listed only for a code search, then sorted by code in ascending
    // order.
    if (byCode) {
        addRows(TALALAT, result->converted, prgOld, step);
        TALALAT->sortRows(0, Qt::AscendingOrder);
    }
    prgOld->reset();
    prgOld->hide();
    oldFind_->searchDone();
    return !result->found.empty();
}

bool frmTEAOR_NEW_OLD::LogikaiKeresesNew() {
    // The words place goes to findByWords; the code and name places stay here and share FindNew,
    // told apart by its last argument.
    if (newFind_->place() == kWordsPlace) return findByWords();
    QLineEdit* txtNewFind = newFind_->field();
    QProgressBar* prgNew = newFind_->progressBar();
    const std::optional<std::vector<TeaorClass>> found = TeaorSearch::FindNew(
        context_, txtNewFind->text(), newFind_->place() == TeaorSearchFrame::Code);
    if (!found) {
        txtNewFind->setFocus();
        return false;
    }
    emptyResults();
    // An earlier word search may have left three columns; this puts TALALAT back to two.
    showMatchColumn(false);
    if (found->empty()) {
        txtNewFind->clear();
        addNoHitRow(TALALAT);
    }
    prgNew->setRange(0, std::max<int>(1, static_cast<int>(found->size())));
    prgNew->setValue(0);
    prgNew->show();
    int step = 0;
    addRows(TALALAT, *found, prgNew, step);
    prgNew->reset();
    prgNew->hide();
    newFind_->searchDone();
    return !found->empty();
}

// Works like LogikaiKeresesNew but ranked: at most kWordHitLimit hits, each with its matched words
// in a third column.
bool frmTEAOR_NEW_OLD::findByWords() {
    QLineEdit* txtNewFind = newFind_->field();
    QProgressBar* prgNew = newFind_->progressBar();
    const std::optional<std::vector<TeaorWordHit>> hits =
        TeaorWordSearch::Find(context_, txtNewFind->text(), kWordHitLimit);
    if (!hits) {
        txtNewFind->setFocus();
        return false;
    }
    emptyResults();
    showMatchColumn(true);
    if (hits->empty()) {
        txtNewFind->clear();
        addNoHitRow(TALALAT);
    }
    prgNew->setRange(0, std::max<int>(1, static_cast<int>(hits->size())));
    prgNew->setValue(0);
    prgNew->show();
    // In the order of rank, which no header click has changed yet.
    int step = 0;
    for (const TeaorWordHit& hit : *hits) {
        addRow(TALALAT, {hit.code, hit.name, MatchedWordsText(hit)});
        prgNew->setValue(++step);
    }
    // Row 0 is the best hit; an empty result leaves the no-hit row unselected.
    if (!hits->empty()) TALALAT->setCurrentRow(0);
    prgNew->reset();
    prgNew->hide();
    newFind_->searchDone();
    return !hits->empty();
}

// The matched words need a column of their own; the other searches show two.
void frmTEAOR_NEW_OLD::showMatchColumn(bool shown) {
    // Returns early when the column count is already right, so repeated searches of one kind keep
    // TALALAT's widths and header mark; a change marks column 0 again.
    const int columns = shown ? kMatchColumn + 1 : kMatchColumn;
    if (TALALAT->columnCount() == columns) return;
    TALALAT->setColumns(headerCaptions(columns, 0));
    TALALAT->rows().setTextAsToolTip(shown ? kMatchColumn : -1);
    const int width = TALALAT->width();
    TALALAT->setColumnWidth(0, qRound(width / 6.2));
    // With the match column, a 660-pixel list gets 106, 300 and 254 pixels; without it, 106 and
    // 471.
    TALALAT->setColumnWidth(1, qRound(shown ? width / 2.2 : width / 1.4));
    if (shown) TALALAT->setColumnWidth(kMatchColumn, qRound(width / 2.6));
}

void frmTEAOR_NEW_OLD::sortByHeader(ListView* list, int column) {
    // The order is kept per list, not per column. Each click flips it, so clicking column 1 after
    // column 0 sorts column 1 in the reverse of the order just used.
    const Qt::SortOrder order = sortOrders_.value(list, Qt::AscendingOrder) == Qt::AscendingOrder
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    sortOrders_.insert(list, order);
    list->sortRows(column, order);
    // The «» mark moves to the clicked column.
    setHeaderCaptions(list, column);
}

void frmTEAOR_NEW_OLD::oldRowDoubleClicked(const QString& code) {
    // Only a code search can take a double-clicked code; with the name place chosen, the result
    // lists are emptied instead.
    if (oldFind_->place() != TeaorSearchFrame::Code) {
        emptyResults();
        return;
    }
    oldFind_->field()->setText(code.trimmed());
    LogikaiKeresesOld();
}

void frmTEAOR_NEW_OLD::showDescription(const QString& code, bool edition08) {
    // The row of a search without hits has no class to describe.
    if (code.trimmed().isEmpty()) return;
    // 08 codes are described from the "TEAOR" table, 03 codes from "OLDTEAOR".
    ShowTeaorDescription(context_, code.trimmed(),
                         edition08 ? QStringLiteral("TEAOR") : QStringLiteral("OLDTEAOR"),
                         edition08, this);
}

void frmTEAOR_NEW_OLD::storeIntoSubmission() {
    // An empty TALALAT means no search has filled it since it was last emptied. The code of
    // TEAOR's current row is then searched as a 08 code, and if it is found, every hit is ticked.
    if (TALALAT->rowCount() == 0) {
        newFind_->field()->setText(TEAOR->text(TEAOR->currentRow(), 0).trimmed());
        newFind_->choosePlace(TeaorSearchFrame::Code);
        if (LogikaiKeresesNew()) TickList::tickAll(TALALAT, true);
    }
    // callerClipImport is written only when the caller gave a place for it.
    if (callerClipImport != nullptr) *callerClipImport = QStringLiteral("1");
    // Hidden, not closed: the caller reads the ticks, the date and the box.
    done(QDialog::Accepted);
}
