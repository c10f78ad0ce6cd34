/*
 * Records the TEÁOR items of one submission: a list of stored items with a button bar beside it
 * and an entry panel below. The mode object modes_ turns each button press into a step. perform
 * then dispatches that step to entering a new, changed or deleted item, storing, cancelling,
 * browsing, renumbering, or to callbacks the caller set for printing, export, import and the
 * wizard. A store checks the values, makes sure the sheet row exists once, writes through
 * ItemStore and applies the result to the list. The constructor builds the controls and loads the
 * TEÁOR lists. firstShown loads the items, or ends the window when the classification or the items
 * could not be read.
 */
#include "items/frmVA8_9.h"

#include "app/WindowRoutines.h"
#include "app/frmCegbeTolt.h"
#include "core/AppContext.h"
#include "items/ItemButtonBar.h"
#include "items/ItemChecks.h"
#include "items/ItemEditorLook.h"
#include "items/ItemEntryPanel.h"
#include "items/ItemList.h"
#include "items/ItemListView.h"
#include "items/ItemProgressFrame.h"
#include "items/ItemRenumber.h"
#include "items/ItemStore.h"
#include "items/frmAtsorolas25.h"
#include "reference/ListView.h"
#include "reference/PickerLists.h"
#include "reference/frmTORZSTEAORSZVAR.h"
#include "register/DateRoutines.h"
#include "register/RegisterClassification.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel* makeLabel(QWidget* parent, const QString& text, const QString& name) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// True only for a focus-in caused by the mouse, Tab, Backtab or a shortcut. Focus moved by code
// carries another reason, so showMode's own setFocus is not taken as the user taking the list.
bool byUser(const QEvent* event) {
    if (event->type() != QEvent::FocusIn) return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
           reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

}  // namespace

// A picker of the window's own is made only when the caller gives none. picker_ then points at
// whichever one is in use.
frmVA8_9::frmVA8_9(AppContext& context, const ItemsEditorCall& call, frmTORZSTEAORSZVAR* picker,
                   QWidget* parent)
    : FormWindow({QStringLiteral("frmVA8_9"), QStringLiteral("TEÁOR tételek rögzítése."),
                  Frame::NoCloseBox, true, true},
                 parent),
      callCegKod(call.cegKod),
      callDokKod(call.dokKod),
      callLapTipKod(call.lapTipKod),
      callLapBkKod(call.lapBkKod),
      callLapKod(call.lapKod),
      callWorkItem(call.workItem),
      context_(context),
      ownPicker_(picker != nullptr ? nullptr : std::make_unique<frmTORZSTEAORSZVAR>(context)),
      picker_(picker != nullptr ? picker : ownPicker_.get()) {
    buildWindow();
    applyFonts();
    connect(buttons_, &ItemButtonBar::pressed, this, &frmVA8_9::press);
    // Another source may take or give back the master list choice.
    connect(buttons_, &ItemButtonBar::importSourceChosen, this,
            [this] { buttons_->apply(modes_.controls(importSource())); });
    connect(entry_, &ItemEntryPanel::storePressed, this, [this] { press(ItemButton::Store); });
    connect(entry_, &ItemEntryPanel::cancelPressed, this, [this] { press(ItemButton::Cancel); });
    connect(listvTEAOR, &ItemListView::rowPicked, this, &frmVA8_9::rowClicked);
    listvTEAOR->installEventFilter(this);
    controlsBuilt();
    // The window takes the fixed size of its contents.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    layout()->activate();
    listvTEAOR->buildColumns();
    // The entry panel starts locked, and its fields are not cleared.
    LockFields(false);
    useRegisterClassification();
    // Before the window runs, so that the progress window's pending messages
    // meet no half-opened editor.
    loadTeaorLists();
}

frmVA8_9::~frmVA8_9() = default;

// The editions offered and checked are the register's, read as the window
// opens: another workstation may have switched it since this one started.
void frmVA8_9::useRegisterClassification() {
    const std::optional<TeaorClassification> read = RegisterClassification::Read(context_);
    // When the register cannot be read, the picker keeps its own classification for the editions
    // shown, and classificationUnread_ makes firstShown end the window.
    classificationUnread_ = !read;
    if (read) picker_->useClassification(*read);
    const TeaorClassification classification = picker_->teaorClassification();
    current_ = TeaorClassifications::CurrentEdition(classification);
    older_ = TeaorClassifications::OlderEdition(classification);
    entry_->useEditions(current_, older_);
    // The buttons are named after the years of the current and older editions.
    buttons_->nameEditions(current_.year, older_.year);
}

void frmVA8_9::buildWindow() {
    auto* layout = new QVBoxLayout(this);

    auto* countRow = new QHBoxLayout;
    lblTeaorTetel1 = makeLabel(this, QStringLiteral("Tételek:"), QStringLiteral("lblTeaorTetel1"));
    lblTeaorTetel2 = makeLabel(this, QStringLiteral("0"), QStringLiteral("lblTeaorTetel2"));
    countRow->addWidget(lblTeaorTetel1);
    countRow->addWidget(lblTeaorTetel2);
    countRow->addStretch(1);
    layout->addLayout(countRow);

    auto* middle = new QHBoxLayout;
    listvTEAOR = new ItemListView(this);
    buttons_ = new ItemButtonBar(this);
    middle->addWidget(listvTEAOR, 0, Qt::AlignTop);
    middle->addWidget(buttons_);
    layout->addLayout(middle);

    entry_ = new ItemEntryPanel(context_, *picker_, callLapTipKod, this);
    layout->addWidget(entry_);

    frameFETEORTOLT = new ItemProgressFrame(this);
}

void frmVA8_9::applyFonts() {
    QFont captions(QStringLiteral("MS Sans Serif"));
    captions.setBold(true);
    for (QWidget* widget : findChildren<QWidget*>()) {
        // Only widgets of this window are changed. A child that is a window of its own keeps its
        // fonts.
        if (widget->window() != this) continue;
        if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
            qobject_cast<QGroupBox*>(widget))
            widget->setFont(captions);
    }
    QFont fields(QStringLiteral("Fixedsys"));
    // The TypeWriter hint asks for a fixed-pitch fallback when the named font is not installed.
    fields.setStyleHint(QFont::TypeWriter);
    entry_->setFieldFont(fields);
}

bool frmVA8_9::eventFilter(QObject* watched, QEvent* event) {
    // Whenever the user takes the list, the window browses again.
    if (watched == listvTEAOR && byUser(event) && !browsing_) BrowseMode();
    return FormWindow::eventFilter(watched, event);
}

void frmVA8_9::showEvent(QShowEvent* event) {
    FormWindow::showEvent(event);
    activated();
}

void frmVA8_9::changeEvent(QEvent* event) {
    FormWindow::changeEvent(event);
    // ActivationChange arrives both when the window gains activation and when it loses it. Only
    // gaining activation runs activated.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) activated();
}

void frmVA8_9::activated() {
    // Whole-row selection and the item count are set again each time the window is shown or
    // activated.
    listvTEAOR->selectWholeRows();
    refreshItemCount();
}

void frmVA8_9::firstShown() {
    // The remembered date fills the dates of items that have none, so it is
    // set before the first item is shown.
    setRememberedDate(TodayText(context_.clock()));
    // The Master source is chosen before BrowseMode, because showMode asks modes_ for the controls
    // of the current import source.
    buttons_->chooseImportSource(ImportSource::Master);
    // Without the register's classification the checks would not know their list.
    if (classificationUnread_ || !LoadList()) {
        // Closed once the window runs, so that a modal run ends at once.
        QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
        return;
    }
    BrowseMode();
    LockFields(false);
}

void frmVA8_9::loadTeaorLists() {
    // The lists are read only when one of the picker's two lists is empty. A picker that already
    // holds both is reused as it is.
    if (picker_->listvTEAOR()->rowCount() > 0 && picker_->listvOLDTEAOR()->rowCount() > 0) return;
    frmCegbeTolt progress(context_.paths());
    progress.setText(QStringLiteral("Adatelőkészítés..."));
    progress.load();
    // The two calls differ only in the flag, and both report on the same progress bar.
    LoadTeaorList(context_, *picker_, false, progress.progressBar());
    LoadTeaorList(context_, *picker_, true, progress.progressBar());
}

ItemTarget frmVA8_9::target() const {
    return ItemTargetOf(callCegKod, callDokKod, callLapBkKod);
}

QTreeWidget* frmVA8_9::itemList() const {
    return listvTEAOR;
}

int frmVA8_9::itemCount() const {
    return listvTEAOR->count();
}

qint64 frmVA8_9::nextSerialNumber() const {
    return listvTEAOR->nextSerialNumber();
}

QString frmVA8_9::rememberedDate() const {
    return entry_->rememberedDate();
}

void frmVA8_9::setRememberedDate(const QString& date) {
    entry_->setRememberedDate(date);
}

bool frmVA8_9::oldTeaorStyle() const {
    return buttons_->olderEditionChosen();
}

frmVA8_9::ImportSource frmVA8_9::importSource() const {
    return buttons_->importSource();
}

ItemProgress frmVA8_9::progress() {
    return frameFETEORTOLT->display();
}

void frmVA8_9::refreshItemCount() {
    lblTeaorTetel2->setText(QString::number(itemCount()));
}

bool frmVA8_9::LoadList() {
    std::vector<QStringList> rows;
    const ItemProgress display = progress();
    {
        // Two progress runs are used: one step for reading, then one step per row plus one for
        // filling. The first run ends at the closing brace, before the second begins.
        const ProgressRun running(display, 1);
        std::optional<std::vector<QStringList>> read = ReadItemList(context_, callDokKod);
        if (!read) {
            // On a failed read the list is left as it was, and false makes the caller end the
            // window.
            context_.messages().error(QStringLiteral("Az adatok betöltése nem sikerült!"),
                                      Messages::warningTitle());
            return false;
        }
        rows = std::move(*read);
    }
    const ProgressRun running(display, static_cast<int>(rows.size()) + 1);
    listvTEAOR->setRows(rows, running);
    refreshItemCount();
    return true;
}

void frmVA8_9::showMode() {
    const ItemControls controls = modes_.controls(importSource());
    // The list goes first: disabling it while it has the focus moves the focus.
    listvTEAOR->setEnabled(controls.list);
    ItemEditorLook::paintLocked(listvTEAOR, !controls.list);
    buttons_->apply(controls);
    if (controls.list) listvTEAOR->setFocus();
    entry_->setLocked(!controls.entry);
    // When both the list and the entry are enabled, the code field takes the focus last.
    if (controls.entry) entry_->focusCode();
}

void frmVA8_9::BrowseMode() {
    // browsing_ is set true for the length of the call and restored on return, even when the call
    // returns early.
    const QScopedValueRollback browsing(browsing_, true);
    modes_.browse();
    showMode();
    // The current row is shown in the entry panel, or the first row when none is current. With an
    // empty list the panel keeps what it shows.
    if (const QTreeWidgetItem* row = listvTEAOR->currentOrFirst())
        entry_->showItem(ItemListView::valuesOf(row));
}

void frmVA8_9::LockFields(bool clear) {
    if (clear) entry_->clear();
    entry_->setLocked(true);
}

void frmVA8_9::EntryMode(bool clear) {
    if (clear) entry_->clear();
    // Only a new item gets the next serial number. A change keeps the serial shown.
    if (mode() == ItemMode::New) entry_->startNewItem(nextSerialNumber());
    showMode();
}

void frmVA8_9::rowClicked(QTreeWidgetItem* row) {
    // Clicks are ignored outside Browse mode, so an entry in progress is not overwritten.
    if (row == nullptr || mode() != ItemMode::Browse) return;
    entry_->showItem(ItemListView::valuesOf(row));
    // The clicked item's change date becomes the remembered date, and the panel follows the item's
    // year.
    entry_->rememberChangeDate();
    entry_->followItemYear();
}

void frmVA8_9::press(ItemButton button) {
    // modes_ chooses the step from the button and the current item count.
    perform(modes_.press(button, itemCount()), button);
}

void frmVA8_9::perform(const ItemStep& step, ItemButton button) {
    switch (step.action) {
        case ItemAction::None:
            return;
        case ItemAction::Refuse:
            context_.messages().show(step.refusal, Messages::warningTitle(), step.icon);
            return;
        case ItemAction::Leave:
            return leave();
        case ItemAction::EnterNew:
            return newItem();
        case ItemAction::EnterChange:
            return modifyItem();
        case ItemAction::EnterDelete:
            return deleteItem();
        case ItemAction::Store:
            return storeItem();
        case ItemAction::Cancel:
            return cancelEntry();
        case ItemAction::Browse:
            BrowseMode();
            // The panel is locked, but its fields keep the item BrowseMode showed.
            LockFields(false);
            return;
        case ItemAction::AskRenumber:
            return renumber();
        case ItemAction::RunElsewhere:
            return runElsewhere(button);
    }
}

void frmVA8_9::newItem() {
    // An item code of 0 marks a new item for CheckItem and VA8_9Replace.
    itemCode_ = 0;
    EntryMode(true);
}

void frmVA8_9::modifyItem() {
    EntryMode(false);
    itemCode_ = listvTEAOR->currentItemCode();
    entry_->chooseEditionForChange();
}

// A delete has no editing step: the store runs at once, and storeInHand asks for confirmation.
void frmVA8_9::deleteItem() {
    EntryMode(false);
    itemCode_ = listvTEAOR->currentItemCode();
    storeItem();
}

void frmVA8_9::cancelEntry() {
    BrowseMode();
    LockFields(true);
}

void frmVA8_9::storeItem() {
    const ItemMode mode = modes_.mode();
    // In Browse mode there is nothing in hand to store.
    if (mode == ItemMode::Browse) return;
    const StoreOutcome outcome = storeInHand(mode);
    // storeEnded turns the outcome into the next step, which is performed as if Store had been
    // pressed. The count is refreshed only after a real store.
    perform(modes_.storeEnded(outcome), ItemButton::Store);
    if (outcome == StoreOutcome::Stored) refreshItemCount();
}

StoreOutcome frmVA8_9::storeInHand(ItemMode mode) {
    ItemValues values = entry_->values();
    if (mode == ItemMode::Delete) {
        // A delete skips the checks and asks only for confirmation, with No as the default.
        if (!context_.messages().askYesNo(QStringLiteral("Biztos hogy kitörli a tételt?"),
                                          Messages::programTitle(), Msg::Answer::No, true))
            return StoreOutcome::Abandoned;
    } else {
        const CheckResult checked = CheckItem(context_.messages(), values, mode, itemCode_,
                                              listvTEAOR->listedItems(), entry_->currentEdition());
        // The year is written back even when the check fails, so the panel shows the year the
        // check settled on.
        entry_->setYear(values.year);
        if (checked == CheckResult::Abandoned) return StoreOutcome::Abandoned;
        if (checked != CheckResult::Pass) {
            // A declined code or text makes room for another go at the same number.
            if (checked == CheckResult::Declined && mode == ItemMode::New)
                entry_->setSerial(nextSerialNumber());
            entry_->focusRefused(checked);
            // Kept leaves the entry open, with the focus on the refused field.
            return StoreOutcome::Kept;
        }
    }

    // Every store writes the remembered date into the two hidden dates.
    entry_->rememberChangeDate();
    entry_->stampHiddenDates();
    // Only the two hidden dates are taken from the stamped panel. Every other value stays as
    // CheckItem left it.
    const ItemValues stamped = entry_->values();
    values.date402 = stamped.date402;
    values.date403 = stamped.date403;

    ItemStore store(context_, target());
    store.setProgress(progress());
    // After a failed write, a new item is given the next serial number again, and the entry stays
    // open.
    const auto failed = [this, mode] {
        if (mode == ItemMode::New) entry_->setSerial(nextSerialNumber());
        return StoreOutcome::Kept;
    };
    if (!sheetRowKnown_) {
        // A store that is bound to fail on the missing index table must not
        // leave a sheet row behind.
        if (!store.indexTableExists() || !store.VA8_9Lap_Ensure()) return failed();
        // Once the row exists, later stores skip the index table check.
        sheetRowKnown_ = true;
    }
    const qint32 code = store.VA8_9Replace(mode, itemCode_, values);
    // A returned code of 0 means the write did not happen.
    if (code == 0) return failed();
    // The list row is updated with the item code the store returned.
    Teaor_Refress(code);
    return StoreOutcome::Stored;
}

bool frmVA8_9::Teaor_Refress(qint32 FressLapTetKod) {
    // Eight progress steps: two are shown before the list is updated and all eight after.
    const ProgressRun running(progress(), 8);
    running.setValue(2);
    // The current mode is passed with the stored values and the code, so the list knows what the
    // store did to the row.
    if (!listvTEAOR->applyStore(mode(), ItemListRow(entry_->values(), FressLapTetKod))) {
        context_.messages().error(QStringLiteral("A lista frissítése nem sikerült!"),
                                  Messages::warningTitle());
        return false;
    }
    running.setValue(8);
    refreshItemCount();
    return true;
}

bool frmVA8_9::ClipTeaor_Refress(qint32 ClipFressLapTetKod, const QString& CliptxtBK9_01P2,
                                 const QString& CliptxtBK9_01S01, const QString& CliptxtBK9_01S06,
                                 const QString& CliptxtBK9_01S02, const QString& CliptxtBK9_01S03,
                                 const QString& CliptxtBK9_01S404, bool CliptxtBK9_01T,
                                 bool CliptxtBK9_01S05) {
    // Builds an item from the caller's separate fields. The hidden dates 402 and 403 keep their
    // default values. The item is added with the code the store gave it, and the function always
    // returns true.
    ItemValues values;
    values.serial = CliptxtBK9_01P2;
    values.code = CliptxtBK9_01S01;
    values.year = CliptxtBK9_01S06;
    values.line1 = CliptxtBK9_01S02;
    values.line2 = CliptxtBK9_01S03;
    values.date404 = CliptxtBK9_01S404;
    values.withdrawn = CliptxtBK9_01T;
    values.publicBenefit = CliptxtBK9_01S05;
    listvTEAOR->addImported(values, ClipFressLapTetKod);
    refreshItemCount();
    return true;
}

void frmVA8_9::leave() {
    // The picker is hidden and, when the caller set the callback, the companion windows are closed
    // before the window ends as accepted.
    picker_->hide();
    if (closeCompanions) closeCompanions(*this);
    done(QDialog::Accepted);
}

void frmVA8_9::runElsewhere(ItemButton button) {
    // Each button runs the caller's callback only when one is set. Convert25 is handled by this
    // code itself, and any other button does nothing.
    switch (button) {
        case ItemButton::Print:
            if (printItems) printItems(*this);
            return;
        case ItemButton::NavXml:
            if (exportXml) exportXml(*this);
            return;
        case ItemButton::ToClipboard:
            if (exportToClipboard) exportToClipboard(*this);
            return;
        case ItemButton::Import:
            if (importItems) importItems(*this, importSource());
            return;
        case ItemButton::Wizard:
            if (runWizard) runWizard(*this);
            return;
        case ItemButton::Convert25:
            ConvertItemsTo25(context_, *this);
            return;
        default:
            return;
    }
}

void frmVA8_9::renumber() {
    // The default answer is No.
    if (context_.messages().askYesNo(QStringLiteral("Biztos hogy újrasorszámozzam a tételeket?"),
                                     Messages::programTitle(), Msg::Answer::No, true)) {
        const int listed = itemCount();
        const QString message =
            VA8_9Renumber(context_, target(), QStringLiteral("1"), listed, progress());
        // A walk that stopped half-way has renumbered some rows too.
        if (listed > 1 && !LoadList()) {
            // When the list cannot be read again, the window ends once the event loop runs.
            QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
            return;
        }
        if (!message.isEmpty())
            context_.messages().show(message, Messages::warningTitle(), Msg::Icon::Exclamation);
    }
    // After every answer, including No, the list repaints and the window returns to browsing with
    // the fields locked.
    listvTEAOR->viewport()->update();
    BrowseMode();
    LockFields(false);
}

void OpenItemsEditor(AppContext& context, const ItemsEditorCall& call, frmTORZSTEAORSZVAR* picker,
                     QWidget* parent, const std::function<void(frmVA8_9&)>& prepare) {
    // The editor lives on the stack for the length of the modal run. prepare lets the caller set
    // callbacks and state on it before it shows.
    frmVA8_9 editor(context, call, picker, parent);
    if (prepare) prepare(editor);
    ShowCentered(&editor, {}, 1);
}

ItemsEditorOpener ItemsEditorOpenerFor(AppContext& context, frmTORZSTEAORSZVAR* picker,
                                       QWidget* parent, std::function<void(frmVA8_9&)> prepare) {
    // The context is captured by reference, so it must outlive the opener. The picker and parent
    // pointers and a copy of prepare are kept inside the returned function.
    return [&context, picker, parent, prepare](const ItemsEditorCall& call) {
        OpenItemsEditor(context, call, picker, parent, prepare);
    };
}
