#pragma once

#include "register/ItemsEditorCall.h"

class AppContext;
class QWidget;
class frmTORZSTEAORSZVAR;
class frmVA8_9;

// Gives the items editor its "&Nyomtat" and "&NAV-XML fájl" work: the
// submission goes into the print list (PrintFormSet) and the print and export
// dialog opens, in print or in export mode. Buttons already given work by the
// editor's caller keep it.
void ConnectEditorOutputs(AppContext& context, frmVA8_9& editor);

// Opens the items editor for a call, with its outputs and its TEÁOR imports
// connected (ConnectTeaorImports), and returns when it has closed.
ItemsEditorOpener EditorOpener(AppContext& context, frmTORZSTEAORSZVAR* picker, QWidget* parent);
