#include "reference/frmTJogKepv.h"

#include "app/KeyFilters.h"
#include "core/AppContext.h"
#include "reference/FillList.h"
#include "reference/HighlightActiveControl.h"
#include "reference/ListDefinition.h"
#include "reference/ListFind.h"
#include "reference/ListItem.h"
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
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kNew = QStringLiteral("1");
const QString kChange = QStringLiteral("2");
const QString kCallerCode = QStringLiteral("TJOGKEPV");
const QString kClickItem = QStringLiteral("Pict_1");
const QString kFailed = QStringLiteral("A művelet végrehajtása nem sikerült!");
// The column of the place list that holds the postal codes.
constexpr int kPostalCodeColumn = 1;

QLineEdit* lineEdit(QWidget* parent, const QString& name, int maxLength) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (maxLength > 0) edit->setMaxLength(maxLength);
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
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    return label;
}

QStringList textsOf(const QTreeWidgetItem* item) {
    QStringList texts;
    for (int c = 0; c < item->treeWidget()->columnCount(); ++c) texts << item->text(c);
    return texts;
}

void setTexts(QTreeWidgetItem* item, const QStringList& texts) {
    for (int c = 0; c < texts.size(); ++c) item->setText(c, texts.at(c));
}

}  // namespace

frmTJogKepv::frmTJogKepv(AppContext& context, QTreeWidget* list, frmTORZSTEAORSZVAR& picker,
                         QProgressBar* progress, QWidget* parent)
    : QDialog(parent), context_(context), list_(list), picker_(picker) {
    setObjectName(QStringLiteral("frmTJogKepv"));
    setWindowTitle(QStringLiteral("Aláírók, képviselők törzs karbantartása"));
    buildWindow();
    ForgetActiveControl(this);
    HighlightOnFocus(this);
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
    KeyFilter::install(context_, KeyRule::DigitsOnly, IRODAIRSZ);
    Pict_1 = new QPushButton(QStringLiteral("..."), frame);
    Pict_1->setObjectName(kClickItem);
    Pict_1->setToolTip(QStringLiteral("KERES"));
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
    for (QPushButton* button : {cmdTarol, cmdMegsem}) button->setAutoDefault(false);
    layout->addLayout(MakeButtonRow({cmdTarol, cmdMegsem}));

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("mnuKereses"));
    QAction* atOnce = menu_->addAction(QStringLiteral("Keresés &Azonnal"));
    atOnce->setObjectName(QStringLiteral("mnuAZONNAL"));
    QAction* inPicker = menu_->addAction(QStringLiteral("Keresés &Törzshívással"));
    inPicker->setObjectName(QStringLiteral("mnuTORZS"));

    MoveFocusOnEnter(KEPVNEV, [this] { return IRODAIRSZ; });
    MoveFocusOnEnter(IRODAIRSZ, [this] { return IRODAHELYSEG; });
    MoveFocusOnEnter(IRODAHELYSEG, [this] { return IRODAUTCA; });
    MoveFocusOnEnter(IRODAUTCA, [this] { return IRODAHAZSZAM; });
    MoveFocusOnEnter(IRODAHAZSZAM, [this] { return KEPVNEV; });
    connect(IRODAIRSZ, &QLineEdit::textChanged, this, &frmTJogKepv::postalCodeChanged);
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

void frmTJogKepv::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (activated_) return;
    firstActivation();
}

void frmTJogKepv::firstActivation() {
    Signatory person;
    if (lblKeloCallWorkItem->text() == kChange && list_ != nullptr) {
        const QTreeWidgetItem* row = list_->currentItem();
        if (row != nullptr) person = Signatories::fromListRow(textsOf(row));
    }
    showPerson(person);
    // From here on the postal code is the user's: each change fills the place.
    activated_ = true;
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
    if (!activated_) return;
    const QString code = IRODAIRSZ->text();
    switch (Signatories::placeFromPostalCode(code)) {
        case Signatories::PlaceFromCode::Budapest:
            IRODAHELYSEG->setText(Signatories::budapest());
            return;
        case Signatories::PlaceFromCode::LookUp: {
            QString text = code;
            QTreeWidget* places = picker_.listvHELYSEG();
            if (ListFind(context_.messages(), text, places, false, kPostalCodeColumn))
                if (const QTreeWidgetItem* row = places->currentItem())
                    IRODAHELYSEG->setText(row->text(0));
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
    QTreeWidget* places = picker_.listvHELYSEG();
    // An empty code would count as found and take whichever row is selected.
    const bool found = !text.trimmed().isEmpty() &&
                       ListFind(context_.messages(), text, places, false, kPostalCodeColumn);
    const QTreeWidgetItem* row = found ? places->currentItem() : nullptr;
    IRODAHELYSEG->setText(row != nullptr ? row->text(0) : QString());
    IRODAHELYSEG->setFocus();
}

void frmTJogKepv::searchInPicker() {
    menu_->hide();
    picker_.lookUp(this, kCallerCode, kClickItem, IRODAIRSZ->text(), false, kPostalCodeColumn);
    picker_.findControll = false;
    IRODAUTCA->setFocus();
}

QTreeWidgetItem* frmTJogKepv::rowOf(int code) const {
    if (list_ == nullptr) return nullptr;
    const QString text = QString::number(code);
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list_->topLevelItem(i);
        if (item->text(Signatories::Code).trimmed() == text) return item;
    }
    return nullptr;
}

bool frmTJogKepv::updateList(const SignatoryStore::Result& result) {
    backup_ = {};
    backup_.taken = true;
    if (list_ == nullptr) return false;
    backup_.current = list_->currentItem();
    const QStringList texts = Signatories::listRow(result.stored);
    if (lblKeloCallWorkItem->text() == kNew) {
        auto* item = new ListItem(texts);
        list_->addTopLevelItem(item);
        backup_.added = item;
        if (list_->indexOfTopLevelItem(item) < 0) return false;
        list_->setCurrentItem(item);
        list_->scrollToItem(item);
    } else {
        QTreeWidgetItem* item = rowOf(result.stored.code);
        if (item == nullptr) return false;
        backup_.rows.append({item, textsOf(item)});
        setTexts(item, texts);
    }
    for (const int code : result.lostDefault) {
        if (QTreeWidgetItem* item = rowOf(code)) {
            backup_.rows.append({item, textsOf(item)});
            item->setText(Signatories::Default, QStringLiteral("False"));
        }
    }
    return true;
}

void frmTJogKepv::undoList() {
    if (!backup_.taken || list_ == nullptr) return;
    for (auto it = backup_.rows.crbegin(); it != backup_.rows.crend(); ++it)
        setTexts(it->first, it->second);
    delete backup_.added;
    if (backup_.current != nullptr) list_->setCurrentItem(backup_.current);
    backup_ = {};
}

void frmTJogKepv::store() {
    Messages& messages = context_.messages();
    const QString title = Messages::programTitle();
    if (KEPVNEV->text().trimmed().isEmpty()) {
        messages.show(QStringLiteral("A NÉV mező nem lehet üres!"), title, Msg::Icon::Exclamation,
                      true);
        KEPVNEV->setFocus();
        return;
    }
    const bool isNew = lblKeloCallWorkItem->text() != kChange;
    if (!isNew) {
        if (!messages.askYesNo(QStringLiteral("Biztos, hogy tároljam a tételt?"), title,
                               Msg::Answer::No, true))
            return;
    }
    backup_ = {};
    SignatoryStore signatories(context_);
    const SignatoryStore::Result result = signatories.store(
        person(), isNew, [this](const SignatoryStore::Result& r) { return updateList(r); });
    switch (result.outcome) {
        case SignatoryStore::Outcome::Stored:
            backup_ = {};
            stored_ = true;
            accept();
            return;
        case SignatoryStore::Outcome::ListFailed:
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
    if (context_.messages().askYesNo(QStringLiteral("Biztos, hogy kilép tárolás nélkül?"),
                                     Messages::programTitle(), Msg::Answer::No, true))
        QDialog::reject();
}
