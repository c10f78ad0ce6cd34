/*
 * Handlers of the "Szervíz" menu entries. Each one returns at once while MenuBusy reports another
 * command running, asks first where the work is destructive, and holds MenuBusy for the length of
 * the work. Repair and compaction use context.paths().isServer() to choose between the two shared
 * files and the database server. They collect one result text per file and show the texts only
 * after the progress window closes. The merge, the backup dialog, the print-file purge and the
 * classification switch hand over to their own routines.
 */
#include "maintenance/MaintenanceMenu.h"

#include "app/MenuBusy.h"
#include "app/WindowRoutines.h"
#include "app/frmCegbeTolt.h"
#include "core/AppContext.h"
#include "maintenance/DataMerge.h"
#include "maintenance/DbMaintenance.h"
#include "maintenance/PrintFilePurge.h"
#include "maintenance/frmSaveLoad.h"
#include "register/RegisterClassification.h"

#include <QProgressBar>
#include <functional>

namespace {

const QString kQuestionTitle = QStringLiteral("FIGZELEM! Központi adatbázis művelet!");

struct SharedFile {
    QString shortName;
    QString path;
};

// Asks first, then runs `work` on both shared files with the progress window
// up. The results are shown once the progress window is gone: it stays on top,
// and a message under it would wait unseen.
void runOnSharedFiles(AppContext& context, MenuBusy& menuBusy, const QString& question,
                      const QString& progressText,
                      const std::function<QString(const SharedFile&)>& work) {
    // Both checks come before the Hold. A click while busy does nothing, and a No returns without
    // ever marking the menu busy.
    if (menuBusy.busy()) return;
    if (!context.messages().askYesNo(question, kQuestionTitle, Msg::Answer::No)) return;

    const MenuBusy::Hold hold(menuBusy);
    QStringList results;
    {
        frmCegbeTolt progress(context.paths());
        progress.setText(progressText);
        // Range 0 to 2, with the value raised before each file: 1 while LAPOK.MDB is worked on, 2
        // while BLOKKOD.MDB is.
        progress.progressBar()->setRange(0, 2);
        progress.load();
        const ProgramPaths& paths = context.paths();
        const SharedFile files[] = {{QStringLiteral("Lapok"), paths.lapokDb()},
                                    {QStringLiteral("Blokkod"), paths.blokkodDb()}};
        int number = 0;
        for (const SharedFile& file : files) {
            progress.progressBar()->setValue(++number);
            // The second file is worked on even when the first failed, and a text is kept for
            // each.
            results << work(file);
        }
        progress.close();
    }
    for (const QString& result : results) DbMaintenanceReport(context, result);
}

// On a database server: after the question, one piece of work with the
// progress window up, then its result.
void runOnServer(AppContext& context, MenuBusy& menuBusy, const QString& question,
                 const QString& progressText, const std::function<QString(AppContext&)>& work) {
    if (menuBusy.busy()) return;
    if (!context.messages().askYesNo(question, kQuestionTitle, Msg::Answer::No)) return;
    const MenuBusy::Hold hold(menuBusy);
    QString result;
    {
        frmCegbeTolt progress(context.paths());
        progress.setText(progressText);
        // A range of 0 to 0 makes QProgressBar show a busy indicator, since the server work
        // reports no steps.
        progress.progressBar()->setRange(0, 0);
        progress.load();
        result = work(context);
        progress.close();
    }
    DbMaintenanceReport(context, result);
}

}  // namespace

void mnuJavitas_Click(AppContext& context, MenuBusy& menuBusy) {
    // On a server there is no file to repair, so the server check reindexes instead and its text
    // is shown through runOnServer.
    if (context.paths().isServer()) {
        runOnServer(
            context, menuBusy,
            QStringLiteral("A nyilvántartás adatbázis-kiszolgálón van: a kiszolgáló maga "
                           "gondoskodik az adatfájljai épségéről. A program most minden táblát "
                           "végigolvas, és újraépíti az indexeket (REINDEX). A művelet megkezdése "
                           "előtt mindenki lépjen ki a programból! KEZDHETEM AZ ELLENŐRZÉST?"),
            QStringLiteral("A kiszolgálón levő nyilvántartás ellenőrzése folyamatban..."),
            &ServerCheckResultText);
        return;
    }
    runOnSharedFiles(
        context, menuBusy,
        QStringLiteral("A művelet megkezdése előt mindenki lépjen ki a programból! KEZDHETEM A "
                       "JAVÍTÁST?"),
        QStringLiteral("Adatbázis javítása folyamatban..."), [&context](const SharedFile& file) {
            // showMessages is false, so DbRepair stays silent; its result is turned into text here
            // and shown only after the progress window closes.
            return DbRepairResultText(file.path, DbRepair(context, file.path, false));
        });
}

void mnuTomorites_Click(AppContext& context, MenuBusy& menuBusy) {
    if (context.paths().isServer()) {
        runOnServer(
            context, menuBusy,
            QStringLiteral("A nyilvántartás adatbázis-kiszolgálón van, ahol nincs tömöríthető "
                           "adatfájl: a program a kiszolgálóval felszabadíttatja a törölt sorok "
                           "helyét, és frissítteti a statisztikáit (VACUUM ANALYZE). Közben a "
                           "többiek dolgozhatnak. KEZDHETEM A KARBANTARTÁST?"),
            QStringLiteral("A kiszolgálón levő nyilvántartás karbantartása folyamatban..."),
            &ServerUpkeepResultText);
        return;
    }
    runOnSharedFiles(
        context, menuBusy,
        QStringLiteral("A művelet megkezdése előt mindenki lépjen ki a programból! KEZDHETEM A "
                       "TÖMÖRÍTÉST?"),
        QStringLiteral("Adatbázis tömörítése folyamatban..."), [&context](const SharedFile& file) {
            // As with repair, compaction reports nothing itself; shortName names the file in the
            // message.
            return DbCompactResultText(file.shortName,
                                       DbCompact(context, file.shortName, file.path, false));
        });
}

void mnuAdatbazisEgyesites_Click(AppContext& context, MenuBusy& menuBusy, MergeProgress& progress) {
    if (menuBusy.busy()) return;
    const MenuBusy::Hold hold(menuBusy);
    // The result is not used here; the two-argument constructor selects the window mode, which
    // asks and reports on its own.
    DataMerge(context, progress).run();
}

void mnuMentes_Click(AppContext& context, MenuBusy& menuBusy, QWidget* parent) {
    if (menuBusy.busy()) return;
    // The dialog copies the files of a data folder. A server's register is
    // saved whole, while everyone works on, by the server's own tools.
    if (context.paths().isServer()) {
        context.messages().show(
            QStringLiteral("A nyilvántartás adatbázis-kiszolgálón van, ezért a program nem "
                           "fájlonként menti és tölti vissza. A mentést és a visszatöltést a "
                           "kiszolgáló rendszergazdája végzi a kiszolgáló eszközeivel (pg_dump, "
                           "pg_restore)."),
            QStringLiteral("Mentés/Visszatöltés"), Msg::Icon::Information);
        return;
    }
    const MenuBusy::Hold hold(menuBusy);
    frmSaveLoad dialog(context, parent);
    ShowCentered(&dialog, {}, 1);
}

void mnuNyomtatoLeurites_Click(AppContext& context, MenuBusy& menuBusy) {
    // The entry is shown only to the administrator; the right is checked here too.
    if (menuBusy.busy() || !context.administrator) return;
    if (!context.messages().askYesNo(
            QStringLiteral("Most senki nem nyomtathat! Biztos hogy kiürítsem a nyomtató file-t?"),
            QStringLiteral("Figyelem!"), Msg::Answer::No, true))
        return;
    const MenuBusy::Hold hold(menuBusy);
    PurgePrintFile(context);
}

void mnuBelepoKodok_Click(AppContext& context, MenuBusy& menuBusy) {
    // Neither checks nor holds MenuBusy, so the codes can be shown while another command runs.
    context.messages().show(QStringLiteral("Régi kód: %1 ;   Új kód: %2")
                                .arg(context.previousEntryCode)
                                .arg(context.entryCode),
                            QStringLiteral("Belépő kódok"), Msg::Icon::Critical);
    // showBanner is called only when it is set, so a MenuBusy without a banner callback skips the
    // refresh.
    if (menuBusy.showBanner) menuBusy.showBanner();
}

void mnuTeaorValtozat_Click(AppContext& context, MenuBusy& menuBusy) {
    // The entry is shown only to the administrator; the right is checked here too.
    if (menuBusy.busy() || !context.administrator) return;
    const MenuBusy::Hold hold(menuBusy);
    // Runs under the Hold, so no other menu command can start while the switch is in progress.
    RegisterClassification::AskAndSwitch(context);
}
