/*
 * Runs the items editor's bulk imports and its clipboard export. Each import path runs inside
 * importPath, which catches a std::exception, reports it, reloads the list and always ends with
 * FinishImport. A path first sets editor.clipImport to "0" and hands a pointer to it to a modal
 * window, which writes the stored mark into it. Only when the mark is there does storeRows pass
 * the window's rows to VA9Import_Replace and bring the editor's list up to date.
 * ConnectTeaorImports sets these paths as the editor's button callbacks, but only where the caller
 * has set none.
 */
#include "items/TeaorImportCalls.h"

#include "app/WindowRoutines.h"
#include "core/AppContext.h"
#include "core/TextClipboard.h"
#include "items/ClipboardText.h"
#include "items/ImportRows.h"
#include "items/ItemImport.h"
#include "items/ItemList.h"
#include "items/SystemClipboard.h"
#include "items/frmCegDokImport.h"
#include "items/frmClipImport.h"
#include "items/frmVA8_9.h"
#include "reference/FillList.h"
#include "reference/ListFind.h"
#include "reference/ListView.h"
#include "reference/PickerLists.h"
#include "reference/TeaorLists.h"
#include "reference/frmTEAOR_NEW_OLD.h"
#include "reference/frmTORZSTEAORSZVAR.h"
#include "reference/frmTeaorTorzs.h"

#include <QApplication>
#include <QCursor>
#include <QGroupBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <exception>

namespace {

// The value a window writes through callerClipImport when the user stored; any other value, such
// as the "0" set before the window opens, means the user left without storing.
const QString kStored = QStringLiteral("1");
const QString kImportFailed = QStringLiteral("Az adatimport nem sikerült!");
// The text of the withdrawn column that marks a withdrawn item; exportValues compares it with the
// trimmed cell.
const QString kMark = QStringLiteral("X");

// The columns of the picker's TEÁOR lists.
constexpr int kNameColumn = 0;
// PickerLookup matches codes on this column and descriptions on kNameColumn, and builds its result
// from both.
constexpr int kCodeColumn = 1;

// Runs the import store on a window's list and brings the editor's list up to
// date: the stored items are added to it, or after a failure (nothing stored)
// and after a replacement it is read again from the data file.
bool storeRows(AppContext& context, frmVA8_9& editor, const ListView* list, ImportMode mode,
               ImportChoices choices) {
    choices.listYear = editor.importEdition().year;
    choices.sheetRowKnown = editor.sheetRowKnown();
    // A replacement removes the old items, so numbering counts from 0; otherwise it counts from
    // the item before the editor's next serial, e.g. a next serial of 8 gives a highest of 7.
    choices.highestSerial = choices.replaceExisting ? 0 : editor.nextSerialNumber() - 1;
    const std::optional<std::vector<ImportedItem>> stored = VA9Import_Replace(
        context, editor.target(), ImportRowsOf(list), mode, choices, editor.progress());
    // A failed store saved nothing, so the list is read again from the data file to match it, and
    // the path reports false.
    if (!stored) {
        editor.LoadList();
        return false;
    }
    // After any successful store the sheet row counts as known from then on.
    editor.setSheetRowKnown(true);
    // The copies took the old items' place, so appending would leave stale rows; the whole list is
    // read again and its result returned.
    if (choices.replaceExisting) return editor.LoadList();
    // Each stored item is added to the editor's list in the order the store returned it, with its
    // new item code and serial.
    for (const ImportedItem& item : *stored) {
        const ItemValues& v = item.values;
        editor.ClipTeaor_Refress(item.code, v.serial, v.code, v.year, v.line1, v.line2, v.date404,
                                 v.withdrawn, v.publicBenefit);
    }
    return true;
}

// An unexpected failure of an import path is reported, and the path ends as
// every other one does.
template <typename Work>
void importPath(AppContext& context, frmVA8_9& editor, Work work) {
    // Only std::exception is caught here; other throws leave the path without FinishImport.
    try {
        work();
    } catch (const std::exception&) {
        context.messages().error(kImportFailed, Messages::warningTitle());
        editor.LoadList();
    }
    // Runs after a normal end, an early return inside work, or a caught failure.
    FinishImport(editor);
}

// The list of another submission's items: eight columns, by serial number.
void fillSubmissionItems(ListView* list, const std::vector<QStringList>& rows) {
    list->setColumns({QStringLiteral("«9/»"), QStringLiteral("TEÁOR"), QStringLiteral("Év"),
                      QStringLiteral("Szöveg"), QStringLiteral("Szöveg"),
                      QStringLiteral("Közhasznú"), QStringLiteral("Törölve"),
                      QStringLiteral("Változás")});
    list->rows().setAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    // Column widths as fractions of the viewport width, with at least 560 pixels assumed; each
    // section is at least 24 pixels, e.g. 0.01 × 560 = 5.6 gives 5, raised to 24.
    const QList<double> widths{0.1, 0.1, 0.03, 0.25, 0.25, 0.01, 0.01, 0.2};
    const int width = std::max(list->viewport()->width(), 560);
    for (int i = 0; i < widths.size(); ++i)
        list->header()->resizeSection(i, std::max(24, static_cast<int>(widths.at(i) * width)));
    for (const QStringList& texts : rows) list->addRow(texts);
    // Rows sorted on the first column, then the first one made current when there are any.
    list->sortRows(0, Qt::AscendingOrder);
    if (list->rowCount() > 0) list->setCurrentRow(0);
}

// ImportFromOtherSubmission stores nothing unless at least one row is ticked, even when the window
// set the stored mark.
bool anyTicked(const ListView* list) {
    for (const ImportSourceRow& row : ImportRowsOf(list))
        if (row.ticked) return true;
    return false;
}

// The chosen master list of the picker, searched the way its quick search does.
class PickerLookup : public ClipboardText::MasterLookup {
  public:
    PickerLookup(Messages& messages, ListView* list) : messages_(messages), list_(list) {}

    std::optional<TeaorClass> findCode(const QString& code) override {
        return find(code, kCodeColumn);
    }
    std::optional<TeaorClass> findDescription(const QString& text) override {
        return find(text, kNameColumn);
    }

  private:
    std::optional<TeaorClass> find(const QString& text, int column) {
        // ListFind gets a local copy of the text.
        QString searched = text;
        if (!ListFind(messages_, searched, list_, false, column)) return std::nullopt;
        const int row = list_->currentRow();
        // A hit that leaves no current row counts as not found.
        if (row < 0) return std::nullopt;
        return TeaorClass{list_->text(row, kCodeColumn), list_->text(row, kNameColumn)};
    }

    Messages& messages_;
    ListView* list_;
};

// Reads an item row's cells into ItemValues for the export; withdrawn is true only when the
// trimmed cell is exactly "X", and the serial and public-benefit fields stay at their defaults.
ItemValues exportValues(const QTreeWidgetItem* row) {
    ItemValues values;
    values.code = row->text(ItemColumn::Code);
    values.year = row->text(ItemColumn::Year);
    values.line1 = row->text(ItemColumn::Line1);
    values.line2 = row->text(ItemColumn::Line2);
    values.permit = row->text(ItemColumn::Permit);
    values.date404 = row->text(ItemColumn::Date404);
    values.withdrawn = row->text(ItemColumn::Withdrawn).trimmed() == kMark;
    return values;
}

}  // namespace

void ImportFromMasterList(AppContext& context, frmVA8_9& editor) {
    importPath(context, editor, [&] {
        const TeaorListEdition edition = editor.importEdition();
        frmTeaorTorzs master(context, &editor);
        {
            // The progress run covers only the loading of the list and ends before the window
            // opens.
            const ProgressRun loading(editor.progress(), 1);
            FillList(context, TeaorLists::masterListOf(context.paths(), edition.table),
                     master.listvTEAOR());
        }
        // An empty master list shows no window; FinishImport still runs.
        if (master.listvTEAOR()->rowCount() == 0) return;
        // Reset before the window opens, so a window closed without storing leaves "0" and the
        // path ends at the check below.
        editor.clipImport = QStringLiteral("0");
        master.callerClipImport = &editor.clipImport;
        master.setWindowTitle(edition.caption + QStringLiteral(" jegyzék"));
        master.Kereses()->setTitle(QStringLiteral("Keresés /%1 szám/").arg(edition.caption));
        ShowCentered(&master, {}, 1);
        if (editor.clipImport != kStored) return;
        editor.repaint();
        // The change date is remembered for the next window before the store is tried, so it
        // survives a failed store as well.
        editor.setRememberedDate(master.changeDate());
        ImportChoices choices;
        choices.rememberedDate = master.changeDate();
        choices.withdrawn = master.withdrawn();
        storeRows(context, editor, master.listvTEAOR(), ImportMode::List, choices);
    });
}

void ImportFromOtherSubmission(AppContext& context, frmVA8_9& editor) {
    importPath(context, editor, [&] {
        QString table;
        QString dokKod;
        {
            // The chooser lives only in this block; an empty table or dokKod after it means the
            // user picked no submission.
            frmCegDokImport chooser(context, editor.callCegKod, QString::number(editor.callDokKod),
                                    &editor);
            ShowCentered(&chooser, {}, 1);
            table = chooser.indexTable();
            dokKod = chooser.dokKod();
        }
        if (table.isEmpty() || dokKod.isEmpty()) return;
        const std::optional<std::vector<QStringList>> items =
            ReadSubmissionItemsForImport(context, static_cast<int>(NumericValue(dokKod)));
        // A failed read (already reported) or a submission with no items ends the path.
        if (!items || items->empty()) return;

        frmTeaorTorzs master(context, &editor);
        fillSubmissionItems(master.listvTEAOR(), *items);
        master.callProg = QStringLiteral("CEGDOKIMPORT");
        master.showSubmissionImport();
        master.setWindowTitle(QStringLiteral("TEÁOR tételek importálása korábbi beadványból."));
        editor.clipImport = QStringLiteral("0");
        master.callerClipImport = &editor.clipImport;
        ShowCentered(&master, {}, 1);
        if (editor.clipImport != kStored || !anyTicked(master.listvTEAOR())) return;
        editor.repaint();
        editor.setRememberedDate(master.changeDate());
        ImportChoices choices;
        choices.rememberedDate = master.changeDate();
        choices.withdrawn = master.withdrawn();
        choices.keepSerialNumbers = master.keepSerialNumbers();
        // The old items go in the transactions that store the copies, so that
        // a failed copy leaves them in place.
        choices.replaceExisting = master.replaceChosen();
        storeRows(context, editor, master.listvTEAOR(), ImportMode::OtherSubmission, choices);
    });
}

void ImportFromClipboard(AppContext& context, frmVA8_9& editor, TextClipboard& clipboard) {
    importPath(context, editor, [&] {
        if (!clipboard.hasText()) return;
        // Each reader takes the text as it came: a code is judged as written.
        const QString text = clipboard.text();
        // The answer picks the reader: Yes reads lines that start with a TEÁOR number, No (the
        // default) matches descriptions against the list.
        const bool byNumbers = context.messages().askYesNo(
            QStringLiteral("Az importált listában a tételek a TEÁOR számmal kezdődnek?\n"
                           "Amennyiben olyan listát importál amelyben nem szerepelnek a TEÁOR "
                           "számok, akkor kérem, hogy válassza a [Nem] választ!"),
            Messages::programTitle(), Msg::Answer::No, true);
        // The picker list loaded and searched follows the editor's TEÁOR style, the old list or
        // the new one.
        const bool old = editor.oldTeaorStyle();
        LoadTeaorList(context, editor.picker(), old);
        PickerLookup lookup(context.messages(),
                            old ? editor.picker().listvOLDTEAOR() : editor.picker().listvTEAOR());
        const std::vector<ClipboardText::ReadItem> items =
            byNumbers ? ClipboardText::readByNumbers(context.messages(), text, lookup,
                                                     editor.importEdition().year)
                      : ClipboardText::readByDescriptions(context.messages(), text, lookup,
                                                          editor.importEdition().year);
        if (items.empty()) return;

        frmClipImport window(context, &editor);
        // The first listvClipTEAOR_Set call gets false and every later one true.
        bool addFirst = false;
        for (const ClipboardText::ReadItem& item : items) {
            window.listvClipTEAOR_Set(addFirst, item.code, item.year, item.line1, item.line2);
            addFirst = true;
        }
        editor.clipImport = QStringLiteral("0");
        window.callerClipImport = &editor.clipImport;
        ShowCentered(&window, {}, 1);
        if (editor.clipImport != kStored) return;
        editor.repaint();
        editor.setRememberedDate(window.changeDate());
        ImportChoices choices;
        choices.rememberedDate = window.changeDate();
        choices.withdrawn = window.withdrawn();
        // The clipboard is cleared only after a successful store, so after a failure the text can
        // be imported again.
        if (storeRows(context, editor, window.list(), ImportMode::List, choices)) clipboard.clear();
    });
}

void RunTeaorWizard(AppContext& context, frmVA8_9& editor) {
    importPath(context, editor, [&] {
        editor.clipImport = QStringLiteral("0");
        frmTEAOR_NEW_OLD wizard(context, &editor);
        wizard.callProg = QStringLiteral("VA8_9");
        wizard.callerClipImport = &editor.clipImport;
        ShowCentered(&wizard, {}, 1);
        if (editor.clipImport != kStored) return;
        // The date is remembered even when the wizard's result list is empty and nothing is
        // stored.
        editor.setRememberedDate(wizard.changeDate());
        if (wizard.resultList()->rowCount() == 0) return;
        ImportChoices choices;
        choices.rememberedDate = wizard.changeDate();
        choices.withdrawn = wizard.withdrawn();
        storeRows(context, editor, wizard.resultList(), ImportMode::Conversion, choices);
    });
}

// Runs outside importPath: it does not end with FinishImport, and a failure leaves no message.
void ExportToClipboard(AppContext& context, frmVA8_9& editor, TextClipboard& clipboard) {
    const BusyScope busy(context.busyIndicator());
    try {
        // Cleared first, so an empty item list leaves an empty clipboard.
        clipboard.clear();
        QTreeWidget* list = editor.itemList();
        if (list->topLevelItemCount() == 0) return;
        // The current item is remembered and the first row made current while the rows are read;
        // after the message the remembered item is made current again.
        QTreeWidgetItem* remembered = list->currentItem();
        list->setCurrentItem(list->topLevelItem(0));
        std::vector<ItemValues> items;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            items.push_back(exportValues(list->topLevelItem(i)));
        clipboard.setText(ClipboardText::exportText(items));
        context.messages().show(
            QStringLiteral("Az adatokat a vágólapra exportáltam!\r\nA megnyitott word "
                           "dokumentumba a BEILLESZT gombbal emelheti be!"),
            Messages::warningTitle(), Msg::Icon::Exclamation);
        if (remembered != nullptr) list->setCurrentItem(remembered);
    } catch (const std::exception&) {
        // An export that failed ends without a word, as it always has.
    }
}

// The callbacks capture context by reference, so context has to outlive the editor's use of them;
// each clipboard call gets its own SystemClipboard.
void ConnectTeaorImports(AppContext& context, frmVA8_9& editor) {
    if (!editor.runWizard)
        editor.runWizard = [&context](frmVA8_9& window) { RunTeaorWizard(context, window); };
    if (!editor.importItems)
        editor.importItems = [&context](frmVA8_9& window, frmVA8_9::ImportSource source) {
            switch (source) {
                case frmVA8_9::ImportSource::Master:
                    ImportFromMasterList(context, window);
                    break;
                case frmVA8_9::ImportSource::OtherSubmission:
                    ImportFromOtherSubmission(context, window);
                    break;
                case frmVA8_9::ImportSource::Clipboard: {
                    SystemClipboard clipboard;
                    ImportFromClipboard(context, window, clipboard);
                    break;
                }
            }
        };
    if (!editor.exportToClipboard)
        editor.exportToClipboard = [&context](frmVA8_9& window) {
            SystemClipboard clipboard;
            ExportToClipboard(context, window, clipboard);
        };
}

void FinishImport(frmVA8_9& editor) {
    editor.BrowseMode();
    editor.LockFields(true);
    QTreeWidget* list = editor.itemList();
    // With an empty list nothing is selected; refreshItemCount runs in either case.
    if (list->topLevelItemCount() > 0) {
        QTreeWidgetItem* last = list->topLevelItem(list->topLevelItemCount() - 1);
        list->setCurrentItem(last);
        list->scrollToItem(last);
    }
    editor.refreshItemCount();
}
