#include "items/TeaorImportCalls.h"

#include "app/WindowRoutines.h"
#include "core/AppContext.h"
#include "items/ClassImport.h"
#include "items/frmVA8_9.h"
#include "reference/FillList.h"
#include "reference/TeaorLists.h"
#include "reference/frmTEAOR_NEW_OLD.h"
#include "reference/frmTeaorTorzs.h"

#include <QGroupBox>
#include <QTreeWidget>

namespace {

const QString kStored = QStringLiteral("1");

void storeClasses(AppContext& context, frmVA8_9& editor, std::vector<TeaorClass> rows,
                  bool conversion, bool withdrawn) {
    if (rows.empty()) return;
    ClassImportRequest request;
    request.rows = std::move(rows);
    request.firstSerial = editor.nextSerialNumber();
    request.changeDate = editor.rememberedDate();
    request.withdrawn = withdrawn;
    request.conversion = conversion;
    request.old03 = editor.oldTeaorStyle();
    request.sheetRowKnown = editor.sheetRowKnown();
    const std::optional<std::vector<ImportedItem>> stored =
        ImportTeaorClasses(context, editor.target(), request, editor.progress());
    if (!stored) {
        // Nothing of the import is stored; the list shows what is.
        editor.LoadList();
        return;
    }
    editor.setSheetRowKnown(true);
    for (const ImportedItem& item : *stored) {
        const ItemValues& v = item.values;
        editor.ClipTeaor_Refress(item.code, v.serial, v.code, v.year, v.line1, v.line2, v.date404,
                                 v.withdrawn, v.publicBenefit);
    }
}

// Every import path ends in browse mode with the fields emptied and the last
// item selected.
void finishImport(frmVA8_9& editor) {
    editor.BrowseMode();
    editor.LockFields(true);
    QTreeWidget* list = editor.itemList();
    if (list->topLevelItemCount() > 0) {
        QTreeWidgetItem* last = list->topLevelItem(list->topLevelItemCount() - 1);
        list->setCurrentItem(last);
        list->scrollToItem(last);
    }
    editor.refreshItemCount();
}

}  // namespace

void ImportFromMasterList(AppContext& context, frmVA8_9& editor) {
    const bool old = editor.oldTeaorStyle();
    frmTeaorTorzs master(context, &editor);
    {
        const ProgressRun loading(editor.progress(), 1);
        FillList(context, TeaorLists::masterList(context.paths(), old), master.listvTEAOR());
    }
    if (master.listvTEAOR()->topLevelItemCount() > 0) {
        editor.clipImport = QStringLiteral("0");
        master.callerClipImport = &editor.clipImport;
        master.setWindowTitle(old ? QStringLiteral("TEÁOR 03 jegyzék")
                                  : QStringLiteral("TEÁOR 08 jegyzék"));
        master.Kereses()->setTitle(old ? QStringLiteral("Keresés /TEÁOR 03 szám/")
                                       : QStringLiteral("Keresés /TEÁOR 08 szám/"));
        ShowCentered(&master, {}, 1);
        if (editor.clipImport == kStored) {
            editor.repaint();
            editor.setRememberedDate(master.changeDate());
            storeClasses(context, editor, master.tickedClasses(), false, master.withdrawn());
        }
    }
    finishImport(editor);
}

void RunTeaorWizard(AppContext& context, frmVA8_9& editor) {
    editor.clipImport = QStringLiteral("0");
    {
        frmTEAOR_NEW_OLD wizard(context, &editor);
        wizard.callProg = QStringLiteral("VA8_9");
        wizard.callerClipImport = &editor.clipImport;
        ShowCentered(&wizard, {}, 1);
        if (editor.clipImport == kStored) {
            editor.setRememberedDate(wizard.changeDate());
            if (wizard.resultList()->topLevelItemCount() > 0)
                storeClasses(context, editor, wizard.tickedClasses(), true, wizard.withdrawn());
        }
    }
    finishImport(editor);
}

void ConnectTeaorImports(AppContext& context, frmVA8_9& editor) {
    if (!editor.runWizard)
        editor.runWizard = [&context](frmVA8_9& window) { RunTeaorWizard(context, window); };
    if (!editor.importItems)
        editor.importItems = [&context](frmVA8_9& window, frmVA8_9::ImportSource source) {
            if (source == frmVA8_9::ImportSource::Master) ImportFromMasterList(context, window);
        };
}
