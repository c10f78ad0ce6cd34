/*
 * Edits one signatory of the list window. The constructor builds the fields and reads the place
 * list into the picker. setCall then picks new ("1") or change ("2"), and firstShown fills the
 * fields from the list's current row or leaves them empty. Postal code edits and the look-up menu
 * fill the place from that place list. store checks the name and hands the person to
 * SignatoryStore with updateList as its callback, so the list row changes inside the store; on a
 * failed outcome undoList puts the list back from backup_ before the message.
 */
#include "reference/frmTJogKepv.h"

#include "app/KeyFilters.h"
#include "core/AppContext.h"
#include "reference/FillList.h"
#include "reference/ListDefinition.h"
#include "reference/ListFind.h"
#include "reference/ListView.h"
#include "reference/frmTORZSTEAORSZVAR.h"
#include "register/EntryFieldBehaviour.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Work item values for setCall. kNew is also the label's start value, so a window shown without
// setCall works as a new person.
const QString kNew = QStringLiteral("1");
const QString kChange = QStringLiteral("2");
// Both go to the picker in the two searches: kCallerCode as callLapTipKod and as lookUp's caller,
// kClickItem as callClickItem. kClickItem is also Pict_1's object name.
const QString kCallerCode = QStringLiteral("TJOGKEPV");
const QString kClickItem = QStringLiteral("Pict_1");
const QString kFailed = QStringLiteral("A művelet végrehajtása nem sikerült!");
// The column of the place list that holds the postal codes.
constexpr int kPostalCodeColumn = 1;

// A signatory's name and office go onto the form as stored.
QLineEdit* lineEdit(QWidget* parent, const QString& name, int maxLength) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // A length of 0 leaves Qt's own maximum, as hiddenField uses it, so the hidden values keep
    // whatever the list row holds.
    if (maxLength > 0) edit->setMaxLength(maxLength);
    DropHiddenChars(edit);
    return edit;
}

QLineEdit* hiddenField(QWidget* parent, const QString& name) {
    QLineEdit* edit = lineEdit(parent, name, 0);
    edit->hide();
    return edit;
}

QLabel* smallCaption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    // The captions under the address fields are 85% of the label's normal point size, e.g. 10 pt
    // becomes 8.5 pt.
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    return label;
}

QStringList textsOf(const ListView* list, int row) {
    QStringList texts;
    // Every column in column order, hidden ones too: the form that fromListRow reads and that the
    // backup puts back.
    for (int c = 0; c < list->columnCount(); ++c) texts << list->text(row, c);
    return texts;
}

// The row moves to its place when the sorted column changes, so the row is
// held by an index that follows it.
void setTexts(ListView* list, const QPersistentModelIndex& row, const QStringList& texts) {
    // Writes only as many columns as texts holds, and nothing once the row is gone and the index
    // has turned invalid.
    for (int c = 0; c < texts.size() && row.isValid(); ++c)
        list->setText(row.row(), c, texts.at(c));
}

}  // namespace

frmTJogKepv::frmTJogKepv(AppContext& context, ListView* list, frmTORZSTEAORSZVAR& picker,
                         QProgressBar* progress, QWidget* parent)
    : FormWindow(
          {QStringLiteral("frmTJogKepv"), QStringLiteral("Aláírók, képviselők törzs karbantartása"),
           Frame::Standard, false, true},
          parent),
      context_(context),
      list_(list),
      picker_(picker) {
    // buildWindow must come first: controlsBuilt runs once every control exists.
    buildWindow();
    controlsBuilt();
    // The place list is read anew for every person: the automatic place and
    // both searches work on it.
    FillList(context_, LookupLists::placeList(context_.paths()), picker_.listvHELYSEG(), progress);
}

void frmTJogKepv::buildWindow() {
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Aláíró, képviselő adatai:"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);

    KEPVNEV = lineEdit(frame, QStringLiteral("KEPVNEV"), Signatories::kNameLength);
    grid->addWidget(new QLabel(QStringLiteral("Neve:"), frame), 0, 0);
    grid->addWidget(KEPVNEV, 0, 1, 1, 4);

    IRODAIRSZ = lineEdit(frame, QStringLiteral("IRODAIRSZ"), Signatories::kPostalCodeLength);
    IRODAIRSZ->setMaximumWidth(60);
    // Only digits reach the postal code, which the place look-up searches in column
    // kPostalCodeColumn of the place list.
    KeyFilter::install(context_, KeyRule::DigitsOnly, IRODAIRSZ);
    Pict_1 = new QPushButton(QStringLiteral("..."), frame);
    Pict_1->setObjectName(kClickItem);
    Pict_1->setToolTip(QStringLiteral("KERES"));
    // The button stays out of the focus chain and never becomes the default, so the Enter chain
    // below runs through the fields only.
    Pict_1->setAutoDefault(false);
    Pict_1->setFocusPolicy(Qt::NoFocus);
    IRODAHELYSEG = lineEdit(frame, QStringLiteral("IRODAHELYSEG"), Signatories::kPlaceLength);
    IRODAUTCA = lineEdit(frame, QStringLiteral("IRODAUTCA"), Signatories::kStreetLength);
    IRODAHAZSZAM = lineEdit(frame, QStringLiteral("IRODAHAZSZAM"), Signatories::kHouseNumberLength);
    IRODAHAZSZAM->setMaximumWidth(90);
    auto* postal = new QHBoxLayout;
    postal->addWidget(IRODAIRSZ);
    postal->addWidget(Pict_1);
    grid->addWidget(new QLabel(QStringLiteral("Címe:"), frame), 1, 0);
    grid->addLayout(postal, 1, 1);
    grid->addWidget(IRODAHELYSEG, 1, 2);
    grid->addWidget(IRODAUTCA, 1, 3);
    grid->addWidget(IRODAHAZSZAM, 1, 4);
    grid->addWidget(smallCaption(QStringLiteral("város, község"), frame), 2, 2);
    grid->addWidget(smallCaption(QStringLiteral("út, utca"), frame), 2, 3);
    grid->addWidget(smallCaption(QStringLiteral("házszám"), frame), 2, 4);

    // Values without a field on the window: they carry the list row through a change.
    AKTUALIS = new QCheckBox(QStringLiteral("Alapértelmezett"), frame);
    AKTUALIS->setObjectName(QStringLiteral("AKTUALIS"));
    AKTUALIS->setToolTip(QStringLiteral("Alapértelmezett tételnek kijelöl"));
    AKTUALIS->hide();
    KEPVNEV2 = hiddenField(frame, QStringLiteral("KEPVNEV2"));
    POSTACIM = hiddenField(frame, QStringLiteral("POSTACIM"));
    EMAIL = hiddenField(frame, QStringLiteral("EMAIL"));
    TELEFON = hiddenField(frame, QStringLiteral("TELEFON"));
    KAMARANEV = hiddenField(frame, QStringLiteral("KAMARANEV"));
    KAMARASZAM = hiddenField(frame, QStringLiteral("KAMARASZAM"));
    // Start values: a new person with code "0" until setCall replaces them.
    lblKeloCallWorkItem = new QLabel(kNew, this);
    lblKeloCallWorkItem->setObjectName(QStringLiteral("lblKeloCallWorkItem"));
    lblKeloCallWorkItem->hide();
    lblKeloClickItem = new QLabel(QStringLiteral("0"), this);
    lblKeloClickItem->setObjectName(QStringLiteral("lblKeloClickItem"));
    lblKeloClickItem->hide();
    layout->addWidget(frame);

    cmdTarol = new QPushButton(QStringLiteral("&Tárol"), this);
    cmdTarol->setObjectName(QStringLiteral("cmdTarol"));
    cmdTarol->setToolTip(QStringLiteral("Vissza tárolással"));
    cmdMegsem = new QPushButton(QStringLiteral("&Mégsem"), this);
    cmdMegsem->setObjectName(QStringLiteral("cmdMegsem"));
    cmdMegsem->setToolTip(QStringLiteral("Vissza tárolás nélkül"));
    // Neither button becomes the default when it has the focus, so Enter in a field neither stores
    // nor leaves.
    for (QPushButton* button : {cmdTarol, cmdMegsem}) button->setAutoDefault(false);
    layout->addLayout(MakeButtonRow({cmdTarol, cmdMegsem}));

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("mnuKereses"));
    QAction* atOnce = menu_->addAction(QStringLiteral("Keresés &Azonnal"));
    atOnce->setObjectName(QStringLiteral("mnuAZONNAL"));
    QAction* inPicker = menu_->addAction(QStringLiteral("Keresés &Törzshívással"));
    inPicker->setObjectName(QStringLiteral("mnuTORZS"));

    // Enter walks name, postal code, place, street and house number, then back to the name.
    MoveFocusOnEnter(KEPVNEV, [this] { return IRODAIRSZ; });
    MoveFocusOnEnter(IRODAIRSZ, [this] { return IRODAHELYSEG; });
    MoveFocusOnEnter(IRODAHELYSEG, [this] { return IRODAUTCA; });
    MoveFocusOnEnter(IRODAUTCA, [this] { return IRODAHAZSZAM; });
    MoveFocusOnEnter(IRODAHAZSZAM, [this] { return KEPVNEV; });
    // textChanged fires for setText too; postalCodeChanged drops the calls that showPerson makes,
    // so a stored place is not overwritten on opening.
    connect(IRODAIRSZ, &QLineEdit::textChanged, this, &frmTJogKepv::postalCodeChanged);
    // The menu opens just below the button's left corner.
    connect(Pict_1, &QPushButton::clicked, this,
            [this] { menu_->popup(Pict_1->mapToGlobal(QPoint(0, Pict_1->height()))); });
    connect(atOnce, &QAction::triggered, this, &frmTJogKepv::searchAtOnce);
    connect(inPicker, &QAction::triggered, this, &frmTJogKepv::searchInPicker);
    connect(cmdTarol, &QPushButton::clicked, this, &frmTJogKepv::store);
    connect(cmdMegsem, &QPushButton::clicked, this, &frmTJogKepv::reject);
}

void frmTJogKepv::setCall(const QString& workItem, const QString& code) {
    lblKeloCallWorkItem->setText(workItem);
    lblKeloClickItem->setText(code);
}

void frmTJogKepv::firstShown() {
    Signatory person;
    // Only a change reads the current row; a new person, a missing list or no selected row all
    // start from a default Signatory.
    if (lblKeloCallWorkItem->text() == kChange && list_ != nullptr) {
        const int row = list_->currentRow();
        if (row >= 0) person = Signatories::fromListRow(textsOf(list_, row));
    }
    showPerson(person);
    // From here on the postal code is the user's: each change fills the place.
    personShown_ = true;
    KEPVNEV->setFocus();
}

void frmTJogKepv::showPerson(const Signatory& s) {
    KEPVNEV->setText(s.name);
    IRODAIRSZ->setText(s.postalCode);
    IRODAHELYSEG->setText(s.place);
    IRODAUTCA->setText(s.street);
    IRODAHAZSZAM->setText(s.houseNumber);
    AKTUALIS->setChecked(s.isDefault);
    KEPVNEV2->setText(s.name2);
    POSTACIM->setText(s.postalAddress);
    EMAIL->setText(s.email);
    TELEFON->setText(s.phone);
    KAMARANEV->setText(s.chamberName);
    KAMARASZAM->setText(s.chamberNumber);
}

Signatory frmTJogKepv::person() const {
    Signatory s;
    // The code comes from setCall's text; a non-numeric text turns into 0, the same as the "0" of
    // a new person.
    s.code = lblKeloClickItem->text().trimmed().toInt();
    s.name = KEPVNEV->text();
    s.postalCode = IRODAIRSZ->text();
    s.place = IRODAHELYSEG->text();
    s.street = IRODAUTCA->text();
    s.houseNumber = IRODAHAZSZAM->text();
    s.isDefault = AKTUALIS->isChecked();
    s.name2 = KEPVNEV2->text();
    s.postalAddress = POSTACIM->text();
    s.email = EMAIL->text();
    s.phone = TELEFON->text();
    s.chamberName = KAMARANEV->text();
    s.chamberNumber = KAMARASZAM->text();
    return s;
}

void frmTJogKepv::postalCodeChanged() {
    if (!personShown_) return;
    const QString code = IRODAIRSZ->text();
    // Signatories decides from the code whether the place is Budapest, must be looked up, or stays
    // as typed.
    switch (Signatories::placeFromPostalCode(code)) {
        case Signatories::PlaceFromCode::Budapest:
            IRODAHELYSEG->setText(Signatories::budapest());
            return;
        case Signatories::PlaceFromCode::LookUp: {
            QString text = code;
            ListView* places = picker_.listvHELYSEG();
            // On a hit the place name is read from column 0 of the place list's current row; a
            // miss leaves the place field unchanged.
            if (ListFind(context_.messages(), text, places, false, kPostalCodeColumn) &&
                places->currentRow() >= 0)
                IRODAHELYSEG->setText(places->text(places->currentRow(), 0));
            return;
        }
        case Signatories::PlaceFromCode::Keep:
            return;
    }
}

void frmTJogKepv::searchAtOnce() {
    menu_->hide();
    picker_.callLapTipKod = kCallerCode;
    picker_.callClickItem = kClickItem;
    picker_.findControll = false;
    QString text = IRODAIRSZ->text();
    ListView* places = picker_.listvHELYSEG();
    // An empty code would count as found and take whichever row is selected.
    const bool found = !text.trimmed().isEmpty() &&
                       ListFind(context_.messages(), text, places, false, kPostalCodeColumn);
    // Unlike postalCodeChanged, a miss here clears the place.
    IRODAHELYSEG->setText(found ? places->text(places->currentRow(), 0) : QString());
    IRODAHELYSEG->setFocus();
}

void frmTJogKepv::searchInPicker() {
    menu_->hide();
    // The picker gets the typed postal code and searches column kPostalCodeColumn; the focus then
    // moves on to the street.
    picker_.lookUp(this, kCallerCode, kClickItem, IRODAIRSZ->text(), false, kPostalCodeColumn);
    picker_.findControll = false;
    IRODAUTCA->setFocus();
}

int frmTJogKepv::rowOf(int code) const {
    if (list_ == nullptr) return -1;
    const QString text = QString::number(code);
    // Linear search on the trimmed Code column: code 12 matches " 12" but not "012".
    for (int row = 0; row < list_->rowCount(); ++row)
        if (list_->text(row, Signatories::Code).trimmed() == text) return row;
    return -1;
}

bool frmTJogKepv::updateList(const SignatoryStore::Result& result) {
    // The backup is taken anew on each call and marked taken before any exit, so undoList knows
    // the callback ran.
    backup_ = {};
    backup_.taken = true;
    if (list_ == nullptr) return false;
    backup_.current = list_->currentIndex();
    const QStringList texts = Signatories::listRow(result.stored);
    if (lblKeloCallWorkItem->text() == kNew) {
        const int row = list_->addRow(texts);
        // The index is taken before the check; after a failed add it is invalid and undoList
        // removes nothing.
        backup_.added = list_->rows().index(row, 0);
        if (row < 0) return false;
        list_->setCurrentRow(row);
        list_->scrollToRow(row);
    } else {
        const int row = rowOf(result.stored.code);
        if (row < 0) return false;
        // A persistent index keeps pointing at the row even when setTexts moves it by changing the
        // sorted column.
        const QPersistentModelIndex changed = list_->rows().index(row, 0);
        backup_.rows.append({changed, textsOf(list_, row)});
        setTexts(list_, changed, texts);
    }
    // Every person who lost the default mark gets "False" in the Default column, each row saved
    // first.
    for (const int code : result.lostDefault) {
        if (const int row = rowOf(code); row >= 0) {
            backup_.rows.append({list_->rows().index(row, 0), textsOf(list_, row)});
            list_->setText(row, Signatories::Default, QStringLiteral("False"));
        }
    }
    return true;
}

void frmTJogKepv::undoList() {
    if (!backup_.taken || list_ == nullptr) return;
    // Reverse order lets the earliest saved texts win: when the changed row also lost the default,
    // its second backup holds the changed texts and is written first, then the first backup brings
    // back the original.
    for (auto it = backup_.rows.crbegin(); it != backup_.rows.crend(); ++it)
        setTexts(list_, it->first, it->second);
    // The added row is found through its persistent index, because sorting may have moved it.
    if (backup_.added.isValid()) list_->removeRow(backup_.added.row());
    if (backup_.current.isValid()) list_->setCurrentIndex(backup_.current);
    backup_ = {};
}

void frmTJogKepv::store() {
    Messages& messages = context_.messages();
    const QString title = Messages::programTitle();
    // An empty or blank name stops the store before anything is written.
    if (KEPVNEV->text().trimmed().isEmpty()) {
        messages.show(QStringLiteral("A NÉV mező nem lehet üres!"), title, Msg::Icon::Exclamation,
                      true);
        KEPVNEV->setFocus();
        return;
    }
    // Every work item other than "2" is stored as new; only a change asks for confirmation, and a
    // No leaves everything as it was.
    const bool isNew = lblKeloCallWorkItem->text() != kChange;
    if (!isNew) {
        if (!messages.askYesNo(QStringLiteral("Biztos, hogy tároljam a tételt?"), title,
                               Msg::Answer::No, true))
            return;
    }
    // Cleared so that an outcome reached without a callback call finds nothing to undo.
    backup_ = {};
    SignatoryStore signatories(context_);
    const SignatoryStore::Result result = signatories.store(
        person(), isNew, [this](const SignatoryStore::Result& r) { return updateList(r); });
    switch (result.outcome) {
        case SignatoryStore::Outcome::Stored:
            // On success the backup is dropped and the window closes with accept, so stored()
            // reads true for the caller.
            backup_ = {};
            stored_ = true;
            accept();
            return;
        case SignatoryStore::Outcome::ListFailed:
            // Both failures put the list back first and then tell the user; the window stays open
            // for another try.
            undoList();
            messages.show(QStringLiteral("A grid frissítése nem sikerült, hívja a programozót!"),
                          title, Msg::Icon::Exclamation);
            return;
        case SignatoryStore::Outcome::Failed:
            undoList();
            messages.show(kFailed, title, Msg::Icon::Exclamation);
            return;
    }
}

void frmTJogKepv::reject() {
    // Closes only after a Yes.
    if (context_.messages().askYesNo(QStringLiteral("Biztos, hogy kilép tárolás nélkül?"),
                                     Messages::programTitle(), Msg::Answer::No, true))
        FormWindow::reject();
}
