/*
 * Wires the items editor's print and XML export buttons to the print list and the print/export
 * dialog. It also builds an opener that adds this wiring and the TEÁOR imports to every editor it
 * opens.
 */
#include "app/EditorOutputs.h"

#include "core/AppContext.h"
#include "export/PrintList.h"
#include "export/frmCegbejPrint.h"
#include "items/TeaorImportCalls.h"
#include "items/frmVA8_9.h"

void ConnectEditorOutputs(AppContext& context, frmVA8_9& editor) {
    // Only handlers that are still empty get filled. The lambdas hold context by reference, so the
    // context must outlive the editor.
    if (!editor.printItems) {
        editor.printItems = [&context](frmVA8_9& window) {
            if (!PrintFormSet(context, window.callDokKod)) {
                context.messages().error(
                    QStringLiteral("A <<PRINTFORM>> tábla feltöltése nem sikerült!"),
                    Messages::warningTitle());
                return;
            }
            // false opens the dialog in print mode; the export handler passes true.
            ShowPrintExportDialog(context, &window, false);
        };
    }
    if (!editor.exportXml) {
        editor.exportXml = [&context](frmVA8_9& window) {
            // A print list that could not be written ends the export silently.
            if (PrintFormSet(context, window.callDokKod))
                ShowPrintExportDialog(context, &window, true);
        };
    }
}

ItemsEditorOpener EditorOpener(AppContext& context, frmTORZSTEAORSZVAR* picker, QWidget* parent) {
    return ItemsEditorOpenerFor(context, picker, parent, [&context](frmVA8_9& editor) {
        ConnectEditorOutputs(context, editor);
        ConnectTeaorImports(context, editor);
    });
}
