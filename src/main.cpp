#include "app/AppContext.h"
#include "app/MessageBoxPrompter.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    MessageBoxPrompter prompter;
    SystemClock clock;
    ProgramPaths paths(QCoreApplication::applicationDirPath());
    AppContext context(paths, Settings::readFrom(paths.networkIni()), prompter, clock);
    return 0;
}
