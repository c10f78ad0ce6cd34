#pragma once

class AppContext;
class MenuBusy;

// The "Szervíz" menu entries "Javítás" and "Tömörítés" of the main window: after
// the question, each runs on LAPOK.MDB and then BLOKKOD.MDB of the data folder
// under the command frame, with the progress window frmCegbeTolt, and reports
// one result per file. Nothing happens while another command runs or when the
// user answers No.
void mnuJavitas_Click(AppContext& context, MenuBusy& menuBusy);
void mnuTomorites_Click(AppContext& context, MenuBusy& menuBusy);
