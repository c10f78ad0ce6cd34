#pragma once

class AppContext;
class QProgressBar;
class frmTORZSTEAORSZVAR;

// Loads the picker's place list (IRSZAM of Feteor.mdb) and signatory list (the
// live rows of TJOGKEPV in the data folder's LAPOK.MDB) once per run: a list
// that already has rows is left as it is. The register windows call it when
// they load, with their progress bar. Returns true when the place list has rows;
// the signatory list may rightly be empty.
bool LoadLookupLists(AppContext& context, frmTORZSTEAORSZVAR& picker,
                     QProgressBar* progress = nullptr);

// Fills the picker's TEÁOR list of the edition in use, or of the one before it
// when old is true, by the picker's classification, when it is empty. Returns
// true when the list has rows.
bool LoadTeaorList(AppContext& context, frmTORZSTEAORSZVAR& picker, bool old,
                   QProgressBar* progress = nullptr);

// Reads the picker's signatory list again, after persons were added, changed
// or deleted. Returns true when the list has rows.
bool ReloadSignatoryList(AppContext& context, frmTORZSTEAORSZVAR& picker);
