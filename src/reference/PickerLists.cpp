/*
 * Fills the picker window's lookup lists through FillList, skipping any list that already has
 * rows, so each is read only while it is empty. Which TEÁOR list is filled, and from which table,
 * follows from the old flag and the picker's classification. The signatory list can be read again
 * whether or not it has rows.
 */
#include "reference/PickerLists.h"

#include "core/AppContext.h"
#include "reference/FillList.h"
#include "reference/ListDefinition.h"
#include "reference/ListView.h"
#include "reference/frmTORZSTEAORSZVAR.h"

namespace {

bool fillWhenEmpty(AppContext& context, const ListDefinition& definition, ListView* list,
                   QProgressBar* progress) {
    // A list with rows counts as loaded and keeps those rows.
    if (list->rowCount() > 0) return true;
    return FillList(context, definition, list, progress);
}

}  // namespace

bool LoadLookupLists(AppContext& context, frmTORZSTEAORSZVAR& picker, QProgressBar* progress) {
    const bool places = fillWhenEmpty(context, LookupLists::placeList(context.paths()),
                                      picker.listvHELYSEG(), progress);
    fillWhenEmpty(context, LookupLists::signatoryList(context.paths()), picker.listvELOKLISTA(),
                  progress);
    // Only the place list decides the result; the signatory list's outcome is not reported.
    return places;
}

bool LoadTeaorList(AppContext& context, frmTORZSTEAORSZVAR& picker, bool old,
                   QProgressBar* progress) {
    ListView* list = old ? picker.listvOLDTEAOR() : picker.listvTEAOR();
    const TeaorClassification classification = picker.teaorClassification();
    const TeaorListEdition edition = old ? TeaorClassifications::OlderEdition(classification)
                                         : TeaorClassifications::CurrentEdition(classification);
    return fillWhenEmpty(context, LookupLists::teaorListOf(context.paths(), edition.table), list,
                         progress);
}

// Unlike the loads above, this always reads, replacing the rows shown, and shows no progress bar.
bool ReloadSignatoryList(AppContext& context, frmTORZSTEAORSZVAR& picker) {
    return FillList(context, LookupLists::signatoryList(context.paths()), picker.listvELOKLISTA());
}
