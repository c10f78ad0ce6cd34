/*
 * Builds and runs the TEÁOR'08 to TEÁOR'25 lookup dialog: a search frame with four places, two
 * full lists and two result lists. Every search, typed or started by a double-click, goes through
 * Find, which asks TeaorKey0825::Find and passes the result to showResult. oldFound_ keeps the
 * conversions of TALALAT08 row by row, so a click on row n shows the targets of oldFound_[n] in
 * TALALAT25. The key filter on txtFind follows the chosen place, set by whereChosen on a user
 * click and by findCode before a double-click's code search.
 */
#include "reference/frmTEAOR0825.h"

#include "app/KeyFilters.h"
#include "core/AppContext.h"
#include "reference/FillList.h"
#include "reference/ListView.h"
#include "reference/TeaorLists.h"
#include "reference/frmTEAOR_Leiras.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kCodeCaption = QStringLiteral("TEÁOR");
const QString kNameCaption = QStringLiteral("Tevékenységi kör");
const QString kTargetCaption = QStringLiteral("TEÁOR'25");
const QString kFoundHeading = QStringLiteral("TEÁOR'25 találat");
// A split class stands out wherever it is asked about.
const QString kChoiceStyle = QStringLiteral("color: #a00000; font-weight: bold;");

ListView* makeList(QWidget* parent, const QString& name, const QString& tip) {
    auto* list = new ListView(parent);
    list->setObjectName(name);
    list->setToolTip(tip);
    list->setMinimumSize(360, 140);
    return list;
}

// True only for a key press of Return or the keypad's Enter; every other event, key releases
// included, gives false.
bool isEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The heading over the targets of one TEÁOR'08 class.
QString targetsHeading(const TeaorConversion& conversion) {
    // A conversion that is not split gets the plain heading; a split one names its number of
    // targets, so three targets put 3 in place of %2.
    const QString code = conversion.from.code;
    if (!conversion.isSplit())
        return QStringLiteral("A(z) %1 TEÁOR'08 szakágazat helyébe egy TEÁOR'25 szakágazat lép:")
            .arg(code);
    return QStringLiteral(
               "A(z) %1 TEÁOR'08 szakágazat %2 TEÁOR'25 szakágazatra vált szét. Válasszon: csak "
               "az(oka)t vegye fel, amely(ek)et a cég ténylegesen végzi!")
        .arg(code)
        .arg(conversion.targets.size());
}

}  // namespace

// The order matters: wire needs the widgets that both build methods create, and loadLists comes
// last because it fills the full lists and sizes the result columns from the lists' current
// widths.
frmTEAOR0825::frmTEAOR0825(AppContext& context, QWidget* parent)
    : FormWindow({QStringLiteral("frmTEAOR0825"),
                  QStringLiteral("TEÁOR'08 → TEÁOR'25 fordítókulcs"), Frame::CloseBox, true, true},
                 parent),
      context_(context) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildSearchFrame());
    layout->addWidget(buildLists(), 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    cmdVissza = MakeButton(this, QStringLiteral("cmdVissza"), QStringLiteral("&Vissza"),
                           QStringLiteral("Vissza a főprogramhoz"));
    bottom->addWidget(cmdVissza);
    layout->addLayout(bottom);
    wire();
    controlsBuilt(QSize(1100, 760));
    loadLists();
}

QWidget* frmTEAOR0825::buildSearchFrame() {
    auto* box = new QGroupBox(QStringLiteral("Keresés a fordítókulcsban"), this);
    box->setObjectName(QStringLiteral("frameFind"));
    auto* grid = new QGridLayout(box);
    txtFind = new QLineEdit(box);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->setToolTip(QStringLiteral("Példa: 6201, vagy szavakkal: vallás OR számítás"));
    // The field spans columns 0 to 4 and the button takes column 5; the places fill columns 1 to 4
    // of the row below, after the label.
    grid->addWidget(txtFind, 0, 0, 1, 5);
    cmdFind = MakeButton(box, QStringLiteral("cmdFind"), QStringLiteral("&Keresés indítása..."),
                         QStringLiteral("Keresés indítása"));
    grid->addWidget(cmdFind, 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("Hol?"), box), 1, 0);
    const auto option = [box, grid](const QString& name, const QString& caption, int column) {
        auto* button = new QRadioButton(caption, box);
        button->setObjectName(name);
        grid->addWidget(button, 1, column);
        return button;
    };
    optOldCode = option(QStringLiteral("optHol(0)"), QStringLiteral("TEÁOR'08 kód"), 1);
    optNewCode = option(QStringLiteral("optHol(1)"), QStringLiteral("TEÁOR'25 kód"), 2);
    optNames = option(QStringLiteral("optHol(2)"), kNameCaption, 3);
    optNames->setToolTip(
        QStringLiteral("Keresés a két jegyzék megnevezéseiben. Példa: vallás OR számítás"));
    optWords = option(QStringLiteral("optHol(3)"), QStringLiteral("Leírásban"), 4);
    optWords->setToolTip(
        QStringLiteral("Keresés szavakra a két jegyzék szakágazatainak nevében és leírásában, a "
                       "legjobb találatok elöl. Példa: könyvelés és adótanácsadás"));
    auto* group = new QButtonGroup(box);
    for (QRadioButton* button : {optOldCode, optNewCode, optNames, optWords})
        group->addButton(button);
    // Checking OldCode at start matches the DigitsOnly rule that wire installs on txtFind.
    optOldCode->setChecked(true);
    return box;
}

QWidget* frmTEAOR0825::buildLists() {
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto framed = [panel, grid](const QString& caption, QWidget* content, int row,
                                      int column) {
        auto* box = new QGroupBox(caption, panel);
        box->setObjectName(QStringLiteral("frame") + content->objectName());
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->addWidget(content);
        grid->addWidget(box, row, column);
        return box;
    };
    TEAOR08 = makeList(panel, QStringLiteral("TEAOR08"),
                       QStringLiteral("TEÁOR'25 megfelelők dupla kattintással !"));
    TEAOR25 = makeList(panel, QStringLiteral("TEAOR25"),
                       QStringLiteral("TEÁOR'08 előzmények dupla kattintással !"));
    TALALAT08 = makeList(panel, QStringLiteral("TALALAT08"),
                         QStringLiteral("Kattintásra a TEÁOR'25 megfelelők, dupla kattintásra a "
                                        "TEÁOR magyarázat !"));
    TALALAT25 = makeList(panel, QStringLiteral("TALALAT25"),
                         QStringLiteral("TEÁOR'08 előzmények dupla kattintással !"));
    framed(QStringLiteral("TEÁOR'08"), TEAOR08, 0, 0);
    framed(QStringLiteral("TEÁOR'25"), TEAOR25, 0, 1);
    framed(QStringLiteral("TEÁOR'08 találat"), TALALAT08, 1, 0);

    auto* targets = new QWidget(panel);
    targets->setObjectName(QStringLiteral("Megfelelok"));
    auto* targetsLayout = new QVBoxLayout(targets);
    targetsLayout->setContentsMargins(0, 0, 0, 0);
    lblValasztas = new QLabel(kFoundHeading, targets);
    lblValasztas->setObjectName(QStringLiteral("lblValasztas"));
    lblValasztas->setWordWrap(true);
    targetsLayout->addWidget(lblValasztas);
    targetsLayout->addWidget(TALALAT25, 1);
    framed(QStringLiteral("TEÁOR'25 megfelelők"), targets, 1, 1);
    return panel;
}

void frmTEAOR0825::wire() {
    filter_ = KeyFilter::install(context_, KeyRule::DigitsOnly, txtFind);
    // After the key filter, so that only the keys it lets through arrive here.
    txtFind->installEventFilter(this);
    // clicked is not emitted by setChecked, so the checks made in buildSearchFrame and findCode
    // never run whereChosen.
    for (QRadioButton* option : {optOldCode, optNewCode, optNames, optWords})
        connect(option, &QRadioButton::clicked, this, &frmTEAOR0825::whereChosen);
    connect(cmdFind, &QPushButton::clicked, this, [this] { Find(); });
    connect(cmdVissza, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    // A double-click in a full list or in TALALAT25 searches the code in its first column; TEAOR08
    // searches it as an old code, the other two as a new code.
    connect(TEAOR08, &ListView::rowDoubleClicked, this,
            [this](int row) { findCode(TEAOR08->text(row, 0), TeaorKey0825::KeySearch::OldCode); });
    connect(TEAOR25, &ListView::rowDoubleClicked, this,
            [this](int row) { findCode(TEAOR25->text(row, 0), TeaorKey0825::KeySearch::NewCode); });
    connect(TALALAT25, &ListView::rowDoubleClicked, this, [this](int row) {
        findCode(TALALAT25->text(row, 0), TeaorKey0825::KeySearch::NewCode);
    });
    // A single click in TALALAT08 shows that row's targets, looked up by row index in oldFound_; a
    // double-click opens the description of its 08 class instead.
    connect(TALALAT08, &ListView::rowClicked, this, &frmTEAOR0825::showTargetsOf);
    connect(TALALAT08, &ListView::rowDoubleClicked, this,
            [this](int row) { describeOld(TALALAT08->text(row, 0)); });
}

void frmTEAOR0825::loadLists() {
    FillList(context_, TeaorLists::keyList08(context_.paths()), TEAOR08);
    FillList(context_, TeaorLists::keyList25(context_.paths()), TEAOR25);
    TALALAT08->setColumns({kCodeCaption, kNameCaption, kTargetCaption});
    TALALAT25->setColumns({kCodeCaption, kNameCaption});
    // As wide as the full lists above them.
    for (ListView* list : {TALALAT08, TALALAT25}) {
        // TALALAT08 gets 0.14, 0.45 and 0.38 of its width and TALALAT25 0.14 and 0.83; a 400-pixel
        // TALALAT08 gives 56, 180 and 152.
        list->setColumnWidth(0, qRound(list->width() * 0.14));
        list->setColumnWidth(1, qRound(list->width() * (list == TALALAT08 ? 0.45 : 0.83)));
    }
    TALALAT08->setColumnWidth(2, qRound(TALALAT08->width() * 0.38));
}

void frmTEAOR0825::firstShown() {
    txtFind->setFocus();
}

// Enter in txtFind runs Find whatever its outcome; every other event, and every event of another
// object, goes on to QDialog::eventFilter.
bool frmTEAOR0825::eventFilter(QObject* watched, QEvent* event) {
    if (watched != txtFind || !isEnter(event)) return QDialog::eventFilter(watched, event);
    Find();
    // Taken here, so that no button of the dialog sees it.
    return true;
}

TeaorKey0825::KeySearch frmTEAOR0825::chosenSearch() const {
    if (optNewCode->isChecked()) return TeaorKey0825::KeySearch::NewCode;
    if (optNames->isChecked()) return TeaorKey0825::KeySearch::Names;
    if (optWords->isChecked()) return TeaorKey0825::KeySearch::Words;
    return TeaorKey0825::KeySearch::OldCode;
}

// Runs on a user's click of a place: the key rule follows the kind of text that place searches,
// and the old text is selected so that typing replaces it.
void frmTEAOR0825::whereChosen() {
    switch (chosenSearch()) {
        case TeaorKey0825::KeySearch::OldCode:
        case TeaorKey0825::KeySearch::NewCode:
            filter_->setRule(KeyRule::DigitsOnly);
            break;
        case TeaorKey0825::KeySearch::Names:
            filter_->setRule(KeyRule::LettersDigitsOnly);
            break;
        case TeaorKey0825::KeySearch::Words:
            // The word search binds the text as quoted words: any character may be typed.
            filter_->setRule(KeyRule::AnyText);
            break;
    }
    txtFind->setFocus();
    txtFind->selectAll();
}

// With no result the search did not run and both result lists stay as they were; focus returns to
// the field either way, and the text is selected only after a result is shown.
bool frmTEAOR0825::Find() {
    const TeaorKey0825::KeySearch by = chosenSearch();
    const std::optional<TeaorKey0825::KeySearchResult> result =
        TeaorKey0825::Find(context_, txtFind->text(), by);
    txtFind->setFocus();
    if (!result) return false;
    showResult(*result, by);
    txtFind->selectAll();
    // True when the result has a class in either list; false for a search that ran but found none.
    return !result->oldClasses.empty() || !result->newClasses.empty();
}

void frmTEAOR0825::findCode(const QString& code, TeaorKey0825::KeySearch by) {
    // The row of a search without hits has no class to look up.
    if (code.trimmed().isEmpty()) return;
    (by == TeaorKey0825::KeySearch::NewCode ? optNewCode : optOldCode)->setChecked(true);
    // The setChecked above emits no clicked, so the rule that whereChosen would set is set here;
    // both code places use DigitsOnly.
    filter_->setRule(KeyRule::DigitsOnly);
    txtFind->setText(code.trimmed());
    Find();
}

// TALALAT08 gets oldClasses unless a new code found no class. TALALAT25 then gets the targets of
// the first 08 class for an old code, the found class under a heading with its code for a new
// code, and every found class under the plain heading for names and words.
void frmTEAOR0825::showResult(const TeaorKey0825::KeySearchResult& result,
                              TeaorKey0825::KeySearch by) {
    using By = TeaorKey0825::KeySearch;
    // A code that is no class leaves the other list empty: it has nothing to show for it.
    if (by == By::NewCode && result.newClasses.empty()) {
        oldFound_.clear();
        TALALAT08->clearRows();
    } else {
        showOldClasses(result.oldClasses);
    }
    switch (by) {
        case By::OldCode:
            // No 08 class: the heading and its style are reset, and TALALAT25 is emptied without a
            // no-hit row, since TALALAT08 already shows one.
            if (result.oldClasses.empty()) {
                lblValasztas->setText(kFoundHeading);
                lblValasztas->setStyleSheet(QString());
                TALALAT25->clearRows();
            } else {
                showTargetsOf(0);
            }
            return;
        case By::NewCode:
            // The heading quotes the first new class's code; an empty result keeps the plain
            // heading and gets a no-hit row from showNewClasses.
            showNewClasses(result.newClasses,
                           result.newClasses.empty()
                               ? kFoundHeading
                               : QStringLiteral("A(z) %1 TEÁOR'25 szakágazat; a TEÁOR'08 "
                                                "találat: amely szakágazatokból származik.")
                                     .arg(result.newClasses.front().code));
            return;
        case By::Names:
        case By::Words:
            showNewClasses(result.newClasses, kFoundHeading);
            return;
    }
}

void frmTEAOR0825::showOldClasses(const std::vector<TeaorConversion>& classes) {
    // The copy is whole, so row i of TALALAT08 and oldFound_[i] hold the same conversion; the
    // no-hit row has no entry, so showTargetsOf ignores a click on it.
    oldFound_ = classes;
    TALALAT08->clearRows();
    if (classes.empty()) {
        TALALAT08->addRow({QString(), NoHitText(), QString()});
        return;
    }
    for (const TeaorConversion& found : classes)
        TALALAT08->addRow({found.from.code, found.from.name, TeaorKey0825::ConversionText(found)});
    TALALAT08->setCurrentRow(0);
}

void frmTEAOR0825::showNewClasses(const std::vector<TeaorClass>& classes, const QString& heading) {
    // The style is cleared on every call, so the split marking of a previous class does not stay;
    // showTargetsOf sets it again after this call when it is needed.
    lblValasztas->setText(heading);
    lblValasztas->setStyleSheet(QString());
    TALALAT25->clearRows();
    if (classes.empty()) {
        TALALAT25->addRow({QString(), NoHitText()});
        return;
    }
    for (const TeaorClass& found : classes) TALALAT25->addRow({found.code, found.name});
    TALALAT25->setCurrentRow(0);
}

void frmTEAOR0825::showTargetsOf(int oldRow) {
    // Any row outside oldFound_ is ignored, such as -1 or the no-hit row 0 of an empty result.
    if (oldRow < 0 || oldRow >= static_cast<int>(oldFound_.size())) return;
    const TeaorConversion& conversion = oldFound_[static_cast<size_t>(oldRow)];
    showNewClasses(conversion.targets, targetsHeading(conversion));
    // Applied after showNewClasses, which selected row 0 and cleared the style; a split overrides
    // both.
    if (conversion.isSplit()) {
        lblValasztas->setStyleSheet(kChoiceStyle);
        // A choice is the user's: no target is the selected one.
        TALALAT25->setCurrentRow(-1);
    }
}

void frmTEAOR0825::describeOld(const QString& code) {
    // Old classes are described from the "TEAOR" table as edition 08; an empty code, as on a
    // no-hit row, opens nothing.
    if (code.trimmed().isEmpty()) return;
    ShowTeaorDescription(context_, code.trimmed(), QStringLiteral("TEAOR"), true, this);
}
