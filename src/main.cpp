#include "app/AppContext.h"
#include "app/MessageBoxPrompter.h"
#include "app/Startup.h"
#include "app/WindowRoutines.h"
#include "app/frmLogin.h"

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
    if (qtTexts.load(QStringLiteral("qtbase_hu"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    MessageBoxPrompter prompter;
    SystemClock clock;
    ProgramPaths paths(QCoreApplication::applicationDirPath());
    AppContext context(paths, Settings::readFrom(paths.networkIni()), prompter, clock);

    Startup startup(context);
    startup.openLogin = [&context] {
        frmLogin login(context);
        return ShowCentered(&login, {}, 1) == QDialog::Accepted;
    };
    // The main window takes over after a successful login once it exists;
    // until then the run ends here either way.
    startup.run();
    return 0;
}
