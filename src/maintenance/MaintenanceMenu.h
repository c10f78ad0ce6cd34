#pragma once

class AppContext;
class MenuBusy;
class MergeProgress;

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
