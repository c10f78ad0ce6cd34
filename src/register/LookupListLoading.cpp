#include "register/LookupListLoading.h"

#include "app/frmCegbeTolt.h"
#include "core/AppContext.h"
#include "reference/ListView.h"
#include "reference/PickerLists.h"
#include "reference/frmTORZSTEAORSZVAR.h"

void LoadLookupListsWithProgress(AppContext& context, frmTORZSTEAORSZVAR& picker) {
    if (picker.listvHELYSEG()->rowCount() > 0) {
        // Only the signatory list can still be empty, rightly so when there are
        // no signatories; it is small and loads without a progress window.
        LoadLookupLists(context, picker);
        return;
    }
    frmCegbeTolt progress(context.paths());
    progress.setText(QStringLiteral("Adatelőkészítés..."));
    progress.load();
    LoadLookupLists(context, picker, progress.progressBar());
}
