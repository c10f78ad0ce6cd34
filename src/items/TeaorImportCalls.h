#pragma once

class AppContext;
class TextClipboard;
class frmVA8_9;

// The items editor's ways to bring in many items at once. "TEÁOR import" runs
// the source chosen under it: the clipboard, the TEÁOR master list of the
// edition chosen with TEAOR_Style, or another submission; "Teáo&r varázsló"
// takes the classes of the conversion key. Each opens its window modally and,
// when the user stored there, adds the chosen rows as new items of the
// submission through the common import store.
void ImportFromMasterList(AppContext& context, frmVA8_9& editor);
void ImportFromOtherSubmission(AppContext& context, frmVA8_9& editor);
void ImportFromClipboard(AppContext& context, frmVA8_9& editor, TextClipboard& clipboard);
void RunTeaorWizard(AppContext& context, frmVA8_9& editor);

// Where every path that adds items ends: browse mode with the fields emptied
// and the last item selected.
void FinishImport(frmVA8_9& editor);

// "V&ágólapra": the editor's items as text lines on the clipboard.
void ExportToClipboard(AppContext& context, frmVA8_9& editor, TextClipboard& clipboard);

// Gives the editor's import, wizard and clipboard buttons their work, with the
// system clipboard; buttons already given work by the caller keep it.
void ConnectTeaorImports(AppContext& context, frmVA8_9& editor);
