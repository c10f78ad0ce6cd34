/*
 * Converts a company's TEÁOR'08 activities to TEÁOR'25 items in a modal window. The constructor
 * builds and wires the controls, fills the company's submissions and preselects the first one
 * other than the edited one. firstShown reads the default source right away, and each read goes
 * through readSource to MakePlan and showPlan. showPlan draws each TEÁOR'08 code as a top-level
 * row with its targets as children; only the targets of a split class get check boxes, and
 * tickChanged keeps their main-activity ticks consistent. store gathers the ticks with choices(),
 * checks them with ConfirmChoices, stores through TeaorConversion25::Store, shows the summary and
 * accepts; ConvertItemsTo25 drives this from the items editor.
 */
#include "items/frmAtsorolas25.h"

#include "app/WindowRoutines.h"
#include "core/AppContext.h"
#include "items/ImportSources.h"
#include "items/TeaorImportCalls.h"
#include "items/frmVA8_9.h"
#include "reference/FillList.h"
#include "reference/ListView.h"
#include "reference/TeaorKey0825.h"
#include "register/MaskedLineEdit.h"
#include "register/PickDate.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using TeaorConversion25::PlanEntry;

// The column of the submission list that holds the submission's code.
constexpr int kDokKodColumn = 2;
const QString kMark = QStringLiteral("X");

// Shown for an automatic entry whose target the submission already holds, and for each held target
// row.
const QString kHeld = QStringLiteral("Már szerepel a beadványban – kimarad");

// The state column of a code's row: for an automatic entry it checks whether the entry's first
// target is already held; for a split class it shows the key's own conversion text.
QString stateText(const PlanEntry& entry, const QSet<QString>& held) {
    switch (entry.kind()) {
        case PlanEntry::Kind::Automatic:
            if (held.contains(entry.targets.front().code)) return kHeld;
            return QStringLiteral("Egy az egyben átsorolódik");
        case PlanEntry::Kind::Choice:
            return TeaorKey0825::ConversionText({{entry.oldCode, entry.oldName}, entry.targets});
        case PlanEntry::Kind::Unknown:
            return QStringLiteral("Nincs a kulcsban – kimarad");
    }
    return {};
}

// The line above the plan, e.g. five codes of which three convert by themselves, one splits and
// one is unknown give "5 TEÁOR'08 kód: 3 …, 1 …, 1 …".
QString planText(const TeaorConversion25::Plan& plan) {
    if (plan.entries.empty()) return QStringLiteral("A forrásban nincs TEÁOR'08 kód.");
    int automatic = 0;
    int choice = 0;
    int unknown = 0;
    for (const PlanEntry& entry : plan.entries) {
        switch (entry.kind()) {
            case PlanEntry::Kind::Automatic:
                ++automatic;
                break;
            case PlanEntry::Kind::Choice:
                ++choice;
                break;
            case PlanEntry::Kind::Unknown:
                ++unknown;
                break;
        }
    }
    return QStringLiteral(
               "%1 TEÁOR'08 kód: %2 egy az egyben átsorolódik, %3 szétválik (válasszon!), %4 "
               "nincs a kulcsban.")
        .arg(plan.entries.size())
        .arg(automatic)
        .arg(choice)
        .arg(unknown);
}

}  // namespace

frmAtsorolas25::frmAtsorolas25(AppContext& context, const ItemTarget& target, QWidget* parent)
    : FormWindow({QStringLiteral("frmAtsorolas25"), TeaorConversion25::Title(), Frame::CloseBox,
                  true, true},
                 parent),
      context_(context),
      target_(target) {
    buildWindow();
    wire();
    controlsBuilt();
    // The submission list holds the company's submissions, the edited one among them.
    FillList(context_, ImportSources::submissions(context_.paths(), target_.cegKod), lwBeadvany);
    // Another submission is what the option is for; the first one that is not this.
    for (int row = 0; row < lwBeadvany->rowCount(); ++row) {
        if (lwBeadvany->text(row, kDokKodColumn).toInt() == target_.dokKod) continue;
        lwBeadvany->setCurrentRow(row);
        break;
    }
    // Sets the enabled state for the default option, this submission: both the list and the text
    // box start disabled.
    sourceChosen();
}

void frmAtsorolas25::buildWindow() {
    auto* layout = new QVBoxLayout(this);

    auto* sources = new QGroupBox(QStringLiteral("A TEÁOR'08 kódok forrása"), this);
    sources->setObjectName(QStringLiteral("frameForras"));
    auto* grid = new QGridLayout(sources);
    optThis_ = new QRadioButton(QStringLiteral("Ebből a beadványból"), sources);
    optThis_->setObjectName(QStringLiteral("optForras(0)"));
    optOther_ = new QRadioButton(QStringLiteral("A cég másik beadványából:"), sources);
    optOther_->setObjectName(QStringLiteral("optForras(1)"));
    optText_ = new QRadioButton(QStringLiteral("Beillesztett TEÁOR'08 kódokból:"), sources);
    optText_->setObjectName(QStringLiteral("optForras(2)"));
    auto* group = new QButtonGroup(sources);
    // The group makes the three options exclusive, so exactly one source is checked at a time.
    for (QRadioButton* option : {optThis_, optOther_, optText_}) group->addButton(option);
    optThis_->setChecked(true);
    lwBeadvany = new ListView(sources);
    lwBeadvany->setObjectName(QStringLiteral("lwBeadvany"));
    lwBeadvany->setMinimumHeight(90);
    txtKodok = new QPlainTextEdit(sources);
    txtKodok->setObjectName(QStringLiteral("txtKodok"));
    txtKodok->setToolTip(QStringLiteral("Példa: 4791, 6201 vagy 47.91"));
    txtKodok->setTabChangesFocus(true);
    txtKodok->setMaximumHeight(70);
    cmdBeolvas = MakeButton(sources, QStringLiteral("cmdBeolvas"), QStringLiteral("&Beolvasás"),
                            QStringLiteral("A kiválasztott forrás TEÁOR'08 kódjainak beolvasása"));
    grid->addWidget(optThis_, 0, 0);
    grid->addWidget(optOther_, 1, 0, Qt::AlignTop);
    grid->addWidget(lwBeadvany, 1, 1);
    grid->addWidget(optText_, 2, 0, Qt::AlignTop);
    grid->addWidget(txtKodok, 2, 1);
    grid->addWidget(cmdBeolvas, 2, 2, Qt::AlignBottom);
    grid->setColumnStretch(1, 1);
    layout->addWidget(sources);

    lblTerv = new QLabel(this);
    lblTerv->setObjectName(QStringLiteral("lblTerv"));
    layout->addWidget(lblTerv);
    lvTerv = new QTreeWidget(this);
    lvTerv->setObjectName(QStringLiteral("lvTerv"));
    lvTerv->setHeaderLabels({QStringLiteral("TEÁOR'08"), QStringLiteral("TEÁOR'25"),
                             QStringLiteral("Megnevezés"), QStringLiteral("Főtev."),
                             QStringLiteral("Átsorolás")});
    lvTerv->setMinimumSize(900, 320);
    lvTerv->setRootIsDecorated(true);
    lvTerv->setAllColumnsShowFocus(true);
    lvTerv->header()->resizeSection(OldCode, 110);
    lvTerv->header()->resizeSection(NewCode, 90);
    lvTerv->header()->resizeSection(Name, 430);
    lvTerv->header()->resizeSection(Main, 60);
    layout->addWidget(lvTerv, 1);
    auto* hint = new QLabel(
        QStringLiteral("A szétváló szakágazatoknál csak azokat az új szakágazatokat jelölje ki, "
                       "amelyeket a cég ténylegesen végez! Előre egyik sincs kijelölve. Ahol a "
                       "régi szakágazat főtevékenység volt, a Főtev. oszlopban jelölje meg, melyik "
                       "új szakágazat lesz a főtevékenység (vagy egyik sem). A TEÁOR'08 tételek "
                       "változatlanul megmaradnak."),
        this);
    hint->setObjectName(QStringLiteral("lblSugo"));
    hint->setWordWrap(true);
    QPalette palette = hint->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    hint->setPalette(palette);
    layout->addWidget(hint);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("A változás időpontja:"), this));
    // The mask takes a year, month and day as digits; changeDate returns the masked text and
    // ConfirmChoices checks whether it is a real day.
    msbDatum = new MaskedLineEdit(QStringLiteral("9999.99.99;_"), this);
    msbDatum->setObjectName(QStringLiteral("msbDatum"));
    msbDatum->setCaretToStartOnFocus(true);
    msbDatum->setFixedWidth(110);
    cmdDatum = MakeButton(this, QStringLiteral("cmdDatum"), QStringLiteral("..."),
                          QStringLiteral("KERES"));
    cmdDatum->setFixedWidth(30);
    bottom->addWidget(msbDatum);
    bottom->addWidget(cmdDatum);
    bottom->addStretch(1);
    cmdTarol = MakeButton(this, QStringLiteral("cmdTarol"), QStringLiteral("&Tárol"),
                          QStringLiteral("Az átsorolt TEÁOR'25 tételek tárolása"));
    cmdMegse = MakeButton(this, QStringLiteral("cmdMegse"), QStringLiteral("&Mégse"),
                          QStringLiteral("Vissza tárolás nélkül"));
    bottom->addWidget(cmdTarol);
    bottom->addWidget(cmdMegse);
    layout->addLayout(bottom);
}

void frmAtsorolas25::wire() {
    for (QRadioButton* option : {optThis_, optOther_, optText_})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on) sourceChosen();
        });
    connect(cmdBeolvas, &QPushButton::clicked, this, [this] { readSource(); });
    connect(lwBeadvany, &ListView::rowDoubleClicked, this, [this] { readSource(); });
    // itemChanged also fires on changes made by code, which is why tickChanged watches ticking_.
    connect(lvTerv, &QTreeWidget::itemChanged, this, &frmAtsorolas25::tickChanged);
    connect(cmdDatum, &QPushButton::clicked, this, [this] { PickDate(context_, msbDatum); });
    connect(cmdTarol, &QPushButton::clicked, this, &frmAtsorolas25::store);
    // Cancel leaves stored_ false, so ConvertItemsTo25 does not touch the editor.
    connect(cmdMegse, &QPushButton::clicked, this, &QDialog::reject);
}

void frmAtsorolas25::firstShown() {
    // Shows the plan of the default source, this submission, as soon as the window opens.
    readSource();
    lvTerv->setFocus();
}

void frmAtsorolas25::setChangeDate(const QString& date) {
    msbDatum->setText(date);
}

QString frmAtsorolas25::changeDate() const {
    return msbDatum->maskedText();
}

void frmAtsorolas25::sourceChosen() {
    lwBeadvany->setEnabled(optOther_->isChecked());
    txtKodok->setEnabled(optText_->isChecked());
    if (optText_->isChecked()) txtKodok->setFocus();
}

// Returns false after every failure, which is already reported, and then leaves plan_ and the tree
// as they were.
bool frmAtsorolas25::readSource() {
    std::vector<TeaorConversion25::SourceCode> codes;
    if (optText_->isChecked()) {
        codes = TeaorConversion25::CodesInText(txtKodok->toPlainText());
        if (codes.empty()) {
            context_.messages().show(
                QStringLiteral("A beillesztett szövegben nincs TEÁOR'08 kód (négy számjegy, "
                               "például 4791 vagy 47.91)."),
                TeaorConversion25::Title(), Msg::Icon::Exclamation);
            return false;
        }
    } else {
        // The default source is the edited submission; the other-submission option takes the code
        // from the current list row.
        int dokKod = target_.dokKod;
        if (optOther_->isChecked()) {
            const int row = lwBeadvany->currentRow();
            if (row < 0) {
                context_.messages().show(
                    QStringLiteral("Jelölje ki a beadványt, amelynek TEÁOR'08 tételeit átsorolja!"),
                    TeaorConversion25::Title(), Msg::Icon::Exclamation);
                return false;
            }
            dokKod = lwBeadvany->text(row, kDokKodColumn).toInt();
        }
        std::optional<std::vector<TeaorConversion25::SourceCode>> read =
            TeaorConversion25::ReadSubmissionCodes(context_, dokKod);
        if (!read) return false;
        codes = std::move(*read);
    }
    // The plan is always made against the edited submission, so its held classes are those of the
    // target even when the codes come from another submission or from text.
    std::optional<TeaorConversion25::Plan> plan =
        TeaorConversion25::MakePlan(context_, target_.dokKod, codes);
    if (!plan) return false;
    plan_ = std::move(*plan);
    showPlan();
    return true;
}

void frmAtsorolas25::showPlan() {
    // Filling sets check states, which would call tickChanged through itemChanged; ticking_ stays
    // true for the whole fill and goes back to its old value at scope end.
    const QScopedValueRollback ticking(ticking_, true);
    lvTerv->clear();
    for (const PlanEntry& entry : plan_.entries) {
        auto* row = new QTreeWidgetItem(lvTerv);
        row->setText(OldCode, entry.oldCode);
        row->setText(Name, TeaorConversion25::PlainName(entry.oldName));
        if (entry.mainActivity) row->setText(Main, kMark);
        row->setText(State, stateText(entry, plan_.held));
        // Split classes stand out in bold dark red because they need the user's ticks.
        if (entry.kind() == PlanEntry::Kind::Choice) {
            QFont bold = row->font(State);
            bold.setBold(true);
            row->setFont(State, bold);
            row->setForeground(State, QColor(0xa0, 0, 0));
        }
        addTargets(row, entry);
        row->setExpanded(true);
    }
    lblTerv->setText(planText(plan_));
}

void frmAtsorolas25::addTargets(QTreeWidgetItem* row, const PlanEntry& entry) {
    const bool choice = entry.kind() == PlanEntry::Kind::Choice;
    for (const TeaorClass& target : entry.targets) {
        auto* child = new QTreeWidgetItem(row);
        child->setText(NewCode, target.code);
        child->setText(Name, TeaorConversion25::PlainName(target.name));
        // A held target gets no check box and is disabled, so choices() skips it and it cannot be
        // stored twice.
        if (plan_.held.contains(target.code)) {
            // Already an item of the submission: nothing to choose.
            child->setText(State, kHeld);
            child->setFlags(child->flags() & ~Qt::ItemIsEnabled);
            continue;
        }
        if (!choice) {
            // An automatic target carries the main-activity mark over from its source item as
            // plain text.
            child->setText(State, QStringLiteral("Automatikus"));
            if (entry.mainActivity) child->setText(Main, kMark);
            continue;
        }
        child->setFlags(child->flags() | Qt::ItemIsUserCheckable);
        // The choice is the company's: nothing is ticked beforehand.
        child->setCheckState(NewCode, Qt::Unchecked);
        // The main-activity box appears only where the source item was the main activity, so
        // elsewhere no target can become the main one.
        if (entry.mainActivity) child->setCheckState(Main, Qt::Unchecked);
    }
}

void frmAtsorolas25::tickChanged(QTreeWidgetItem* row, int column) {
    QTreeWidgetItem* parent = row->parent();
    // Only target rows matter, not code rows; a change made here is not handled a second time.
    if (ticking_ || parent == nullptr) return;
    const QScopedValueRollback ticking(ticking_, true);
    // Ticking main on one target unticks main on its ticked-for-main siblings and ticks the target
    // itself, e.g. of three targets with main on the first, ticking the second clears the first's
    // main and ticks the second's code.
    if (column == Main && row->checkState(Main) == Qt::Checked) {
        // One class takes the main activity, and it is one the company does.
        for (int i = 0; i < parent->childCount(); ++i) {
            QTreeWidgetItem* sibling = parent->child(i);
            // Siblings without a main box (held ones, or those of a non-main entry) have no
            // check-state data and are left alone.
            if (sibling != row && sibling->data(Main, Qt::CheckStateRole).isValid())
                sibling->setCheckState(Main, Qt::Unchecked);
        }
        row->setCheckState(NewCode, Qt::Checked);
    } else if (column == NewCode && row->checkState(NewCode) == Qt::Unchecked &&
               row->data(Main, Qt::CheckStateRole).isValid()) {
        row->setCheckState(Main, Qt::Unchecked);
    }
}

// Collects the user's ticks by TEÁOR'08 code; only checkable target rows count, so held and
// automatic targets never appear.
TeaorConversion25::Choices frmAtsorolas25::choices() const {
    TeaorConversion25::Choices chosen;
    for (int i = 0; i < lvTerv->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = lvTerv->topLevelItem(i);
        TeaorConversion25::SplitChoice choice;
        for (int j = 0; j < row->childCount(); ++j) {
            const QTreeWidgetItem* child = row->child(j);
            if (!child->data(NewCode, Qt::CheckStateRole).isValid()) continue;
            if (child->checkState(NewCode) == Qt::Checked) choice.ticked << child->text(NewCode);
            if (child->data(Main, Qt::CheckStateRole).isValid() &&
                child->checkState(Main) == Qt::Checked)
                choice.mainTarget = child->text(NewCode);
        }
        // A split class with nothing ticked gets no entry; ConfirmChoices and Store see it as
        // unchosen.
        if (!choice.ticked.isEmpty() || !choice.mainTarget.isEmpty())
            chosen.insert(row->text(OldCode), choice);
    }
    return chosen;
}

void frmAtsorolas25::store() {
    const TeaorConversion25::Choices chosen = choices();
    // When the checks fail or the user declines, the window stays open with the ticks as they
    // were.
    if (!TeaorConversion25::ConfirmChoices(context_.messages(), plan_, chosen, changeDate()))
        return;
    const std::optional<TeaorConversion25::Outcome> outcome =
        TeaorConversion25::Store(context_, target_, plan_, chosen, changeDate(), sheetRowKnown_);
    // A failure has been told, and nothing was stored: the user may try again or leave.
    if (!outcome) return;
    // stored_ is true only when at least one item was stored; the summary is shown either way
    // before the window closes.
    stored_ = !outcome->items.empty();
    context_.messages().show(TeaorConversion25::SummaryText(*outcome), TeaorConversion25::Title(),
                             Msg::Icon::Information);
    accept();
}

// Opens the conversion for the editor's submission with the editor's remembered date and sheet-row
// state, and updates the editor only when something was stored.
void ConvertItemsTo25(AppContext& context, frmVA8_9& editor) {
    frmAtsorolas25 window(context, editor.target(), &editor);
    window.setChangeDate(editor.rememberedDate());
    window.setSheetRowKnown(editor.sheetRowKnown());
    ShowCentered(&window, {}, 1);
    if (!window.stored()) return;
    editor.setSheetRowKnown(true);
    editor.setRememberedDate(window.changeDate());
    // Store wrote the rows straight to the files, so the editor's list is read again rather than
    // appended to.
    editor.LoadList();
    FinishImport(editor);
}
