/*
 * Runs the 13T201T XML export of the submission named in the print list and offers to open the
 * result in ÁNYK. NavXmlRun reads the submission code from the print list, turns its error and
 * empty cases into messages, and shows progress around XmlExport. AnykOpen asks the user, builds
 * the launcher call with AnykCommand and runs it, waiting for it to finish. It then reads from the
 * launcher's standard output whether a copy of the file was handed over.
 */
#include "export/NavXmlRun.h"

#include "core/AppContext.h"
#include "export/ExportTarget.h"
#include "export/PrintList.h"
#include "export/PrintProgress.h"
#include "export/XmlExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

bool NavXmlRun(AppContext& context, const QString& folder, const QString& name,
               PrintProgress* progress, XmlExportProgress* xmlProgress) {
    // A negative code means the print list could not be read, and zero means it lists no TEÁOR
    // sheet; only a positive code is exported.
    const int dokkod = PrintListTeaorSubmission(context);
    if (dokkod < 0) {
        context.messages().show(
            QStringLiteral("A NAV 13T201T XML fájlt a(z) [%1] eléréssel nem sikerült létrehozni!")
                .arg(QDir::toNativeSeparators(ExportTargetPath(folder, name))),
            Messages::warningTitle(), Msg::Icon::Exclamation);
        return false;
    }
    if (dokkod == 0) {
        context.messages().show(QStringLiteral("Nincs exportálható adat!"),
                                Messages::warningTitle(), Msg::Icon::Exclamation);
        return false;
    }
    // Both progress objects are optional; with a null pointer the export simply runs without a
    // visible bar.
    if (progress != nullptr) {
        progress->showBar(true);
        progress->showStatus(true);
        progress->setStatus(QStringLiteral("Adatexport folyamatban..."));
    }
    // The folder is passed in with / separators, the form ExportTargetPath uses inside the
    // program.
    const bool written =
        XmlExport(context, QDir::fromNativeSeparators(folder), name, dokkod, xmlProgress);
    // The bar is hidden whether or not the file was written; the status line stays visible but is
    // emptied.
    if (progress != nullptr) {
        progress->showBar(false);
        progress->setStatus(QString());
    }
    return written;
}

QString AnykCall::commandLine() const {
    return QDir::toNativeSeparators(program) + u' ' + u'"' + arguments.join(u' ') + u'"';
}

AnykCall AnykCommand(const ProgramPaths& paths, const QString& folder, const QString& name) {
    // The command word and the path travel as a single argument, so QProcess hands a path with
    // blanks over whole.
    return {paths.anykLauncher(),
            {QStringLiteral("cmd:open.xml ") +
             QDir::toNativeSeparators(ExportTargetPath(folder, name))}};
}

void AnykOpen(AppContext& context, const QString& extension, const QString& folder,
              const QString& name) {
    // ÁNYK opens its XML import files only.
    if (extension.compare(QLatin1String(".xml"), Qt::CaseInsensitive) != 0 ||
        !QFileInfo::exists(ExportTargetPath(folder, name)))
        return;
    Messages& messages = context.messages();
    if (!messages.askYesNo(
            QStringLiteral("A NAV 13T201T XML fájlt a(z) [%1] eléréssel létrehoztam!\nMegnyissam "
                           "az XML fájlt az ÁNYK program meghívásával a beküldéshez?")
                .arg(QDir::toNativeSeparators(ExportTargetPath(folder, name))),
            QStringLiteral("FIGYELEM !")))
        return;
    // Pending events are handled once after the question closes, before the waits below block the
    // event loop for up to a minute.
    QCoreApplication::processEvents();
    const AnykCall call = AnykCommand(context.paths(), folder, name);
    // The launcher starts ÁNYK in the background and returns at once; its exit code
    // tells whether ÁNYK could be found.
    QProcess launcher;
    launcher.setWorkingDirectory(context.paths().exportRoot());
    launcher.start(call.program, call.arguments);
    constexpr int kLauncherWaitMs = 30000;
    // Success needs all four conditions: started within 30 seconds, finished within 30 more, a
    // normal exit and exit code 0. A timeout, a crash or any other code falls through to the error
    // message.
    if (launcher.waitForStarted(kLauncherWaitMs) && launcher.waitForFinished(kLauncherWaitMs) &&
        launcher.exitStatus() == QProcess::NormalExit && launcher.exitCode() == 0) {
        // ÁNYK cannot open a path with blanks; the launcher then hands it a copy
        // and names it, and the user must know which file ÁNYK shows.
        const QString handedOver =
            QString::fromLocal8Bit(launcher.readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
        if (!handedOver.isEmpty())
            messages.show(QStringLiteral("Az ÁNYK nem tud szóközt tartalmazó elérési utat "
                                         "megnyitni, ezért a fájl másolatát nyitja meg:\n%1\n\n"
                                         "Az eredeti fájl helye:\n%2")
                              .arg(QDir::toNativeSeparators(handedOver),
                                   QDir::toNativeSeparators(ExportTargetPath(folder, name))),
                          QStringLiteral("FIGYELEM !"), Msg::Icon::Information);
        // Returning here keeps the error message below for launcher failures only.
        return;
    }
    messages.error(
        QStringLiteral("A megjelenítés nem sikerült!\nLehet, hogy nem elérhető a megjelenítő "
                       "program (ÁNYK -> C:\\Program Files\\abevjava)!\nKérjük, hogy telepítse "
                       "az ÁNYK programot, vagy a megfelelő beállításokhoz "
                       "(Maravon\\ORVENYES\\Export\\abevjava_start.bat) hívja a programozót: 06 "
                       "301 555 010!"),
        QStringLiteral("FIGYELEM!"));
}
