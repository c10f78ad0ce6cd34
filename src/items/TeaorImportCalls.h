#pragma once

class AppContext;
class frmVA8_9;

// The items editor's two ways to take ticked TEÁOR classes: "TEÁOR import"
// with "Törzsből" (the master list of the edition chosen with TEAOR_Style) and
// "Teáo&r varázsló" (the conversion key). Each opens its window modally, and
// when the user stored there, adds the ticked classes as new items of the
// submission with the window's change date and "Törölve:" box.
void ImportFromMasterList(AppContext& context, frmVA8_9& editor);
void RunTeaorWizard(AppContext& context, frmVA8_9& editor);

// Gives the editor's "Teáo&r varázsló" and the "Törzsből" source of "TEÁOR
// import" their work; buttons already given work by the caller keep it.
void ConnectTeaorImports(AppContext& context, frmVA8_9& editor);
