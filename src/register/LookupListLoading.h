#pragma once

class AppContext;
class frmTORZSTEAORSZVAR;

// Fills the picker's place and signatory lists when they are empty, showing
// the progress window "Adatelőkészítés..." while the place list loads. Lists
// that already have rows are not read again.
void LoadLookupListsWithProgress(AppContext& context, frmTORZSTEAORSZVAR& picker);
