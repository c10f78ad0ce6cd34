/*
 * Sets up the Qt application with Hungarian defaults and builds the run's shared context from the
 * program paths, the network settings, a message-box prompter and the system clock. It then
 * creates the main window and its update helper, and hands control to Startup. Startup opens the
 * login through a callback that, on success, enables the main window and shows its start tips. The
 * event loop starts only when Startup reports that the run should go on.
 */
#include "app/MessageBoxPrompter.h"
#include "app/Startup.h"
#include "app/StrayClickGuard.h"
#include "app/WaitCursor.h"
#include "app/WindowRoutines.h"
#include "app/frmFOFORM.h"
#include "app/frmLogin.h"
#include "core/AppContext.h"
#include "update/MainWindowUpdate.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Örvényes"));
    QApplication::setApplicationName(QStringLiteral("Örvényes"));
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    QTranslator qtTexts;
    // When the Qt translation cannot be loaded, the run goes on with Qt's own untranslated texts.
    if (qtTexts.load(QStringLiteral("qtbase_hu"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    // Installed on the application object, so the guard sees the events of every window.
    StrayClickGuard strayClicks;
    app.installEventFilter(&strayClicks);
    MessageBoxPrompter prompter;
    SystemClock clock;
    ProgramPaths paths(QCoreApplication::applicationDirPath());
    AppContext context(paths, Settings::readFrom(paths.networkIni()), prompter, clock);
    WaitCursorIndicator waitCursor;
    context.setBusyIndicator(waitCursor);

    // The main window exists from the start, disabled; the login hands over to it.
    frmFOFORM mainWindow(context);
    MainWindowUpdate update(context, mainWindow);
    Startup startup(context);
    // Returns false when the login dialog is closed without being accepted; only an accepted login
    // reaches the main window's handover.
    startup.openLogin = [&context, &mainWindow] {
        frmLogin login(context);
        if (ShowCentered(&login, {}, 1) != QDialog::Accepted) return false;
        mainWindow.loginSucceeded();
        mainWindow.openStartTips();
        return true;
    };
    // A false run ends the program with exit code 0, without entering the event loop.
    if (!startup.run()) return 0;
    return app.exec();
}
