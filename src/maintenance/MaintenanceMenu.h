#pragma once

class AppContext;
class MenuBusy;
class MergeProgress;
class QWidget;

// The "Szervíz" menu entries "Javítás" and "Tömörítés" of the main window: after
// the question, each runs on LAPOK.MDB and then BLOKKOD.MDB of the data folder
// under the command frame, with the progress window frmCegbeTolt, and reports
// one result per file. Nothing happens while another command runs or when the
// user answers No.
void mnuJavitas_Click(AppContext& context, MenuBusy& menuBusy);
void mnuTomorites_Click(AppContext& context, MenuBusy& menuBusy);

// The administrator's "Adatbázis egyesítés": appends the older data set of the
// program folder's Local folder under the command frame, with progress as the
// main window's code frame shows it. Nothing happens while another command runs.
void mnuAdatbazisEgyesites_Click(AppContext& context, MenuBusy& menuBusy, MergeProgress& progress);
// Switches the register between TEÁOR'08 and TEÁOR'25, administrator only.
void mnuTeaorValtozat_Click(AppContext& context, MenuBusy& menuBusy);
// "Mentés/Visszatöltés": the backup dialog frmSaveLoad, under the command frame.
void mnuMentes_Click(AppContext& context, MenuBusy& menuBusy, QWidget* parent);
// "Nyomtató file leürítés" (administrator): after the question, empties the
// print tables of every user with the banner pane out of the way.
void mnuNyomtatoLeurites_Click(AppContext& context, MenuBusy& menuBusy);
// "Belépő kódok" (administrator): shows the previous and the current entry
// code of this program copy, then refreshes the banner pane.
void mnuBelepoKodok_Click(AppContext& context, MenuBusy& menuBusy);
