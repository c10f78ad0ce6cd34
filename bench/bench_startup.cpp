// From the program's start to its login window: a new process shows the
// splash, the check window and the login in order on a program folder of its
// own, beside a baseline process that shows three plain windows and looks at
// the same files. Loading the libraries and starting the toolkit count in both.
#include "BenchRatio.h"
#include "ProgramFolderCopy.h"
#include "SilentPrompter.h"
#include "app/Startup.h"
#include "app/WindowRoutines.h"
#include "app/frmFOFORM.h"
#include "app/frmLogin.h"
#include "core/AppContext.h"
#include "update/MainWindowUpdate.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <cstring>

namespace {

const char* const kChildStartup = "--child-start-to-login";
const char* const kChildPlain = "--child-plain-windows";
constexpr double kTargetMs = 500;

struct Fixture {
    QTemporaryDir dir;
    QString programFolder;
    QString self;
};

Fixture* g_fixture = nullptr;

// The program's own start, as its main function runs it, up to the moment the
// login window is on screen.
void startToLogin(const QString& programFolder) {
    SilentPrompter prompter;
    SystemClock clock;
    ProgramPaths paths(programFolder);
    AppContext context(paths, Settings::readFrom(paths.networkIni()), prompter, clock);
    frmFOFORM mainWindow(context);
    MainWindowUpdate update(context, mainWindow);
    Startup startup(context);
    startup.openLogin = [&context] {
        frmLogin login(context);
        ShowCentered(&login);
        QCoreApplication::processEvents();
        return false;
    };
    startup.run();
}

// The floor under it: three plain windows shown one after the other and the
// five files start-up looks for.
void plainWindows(const QString& programFolder) {
    const ProgramPaths paths(programFolder);
    for (const QString& file :
         {paths.tipsIni(), paths.cegbejPDb(), paths.cegbejDb(), paths.feteorDb(), paths.kmtDb()})
        benchmark::DoNotOptimize(QFileInfo(file).isFile());
    for (int i = 0; i < 3; ++i) {
        QDialog window;
        window.show();
        QCoreApplication::processEvents();
        window.close();
    }
}

void runChild(benchmark::State& state, const char* mode) {
    for (auto _ : state) {
        QProcess child;
        QElapsedTimer clock;
        clock.start();
        child.start(g_fixture->self, {QString::fromLatin1(mode), g_fixture->programFolder});
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            state.SkipWithError("A gyermekfolyamat nem futott le.");
            break;
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    }
}

void Process_StartToLogin(benchmark::State& state) {
    runChild(state, kChildStartup);
}

void Process_PlainWindows(benchmark::State& state) {
    runChild(state, kChildPlain);
}

BENCHMARK(Process_StartToLogin)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(Process_PlainWindows)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

int runAsChild(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    if (std::strcmp(argv[1], kChildStartup) == 0)
        startToLogin(folder);
    else
        plainWindows(folder);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 &&
        (std::strcmp(argv[1], kChildStartup) == 0 || std::strcmp(argv[1], kChildPlain) == 0))
        return runAsChild(argc, argv);

    QApplication app(argc, argv);
    Fixture fixture;
    fixture.self = QCoreApplication::applicationFilePath();
    fixture.programFolder = fixture.dir.filePath(QStringLiteral("program"));
    if (!copyTree(QStringLiteral(ORVENYES_PROGRAM_FOLDER), fixture.programFolder)) {
        std::fprintf(stderr, "A programkönyvtár nem másolható: %s\n", ORVENYES_PROGRAM_FOLDER);
        return 1;
    }
    // The first start writes the templates; the figures are those of every later one.
    startToLogin(fixture.programFolder);
    g_fixture = &fixture;

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    reporter.printRatio("StartToLoginProcess", "Process_StartToLogin/iterations:10/manual_time",
                        "Process_PlainWindows/iterations:10/manual_time");
    const double process = reporter.median("Process_StartToLogin/iterations:10/manual_time");
    if (process > 0)
        std::printf("indítástól a belépésig %.0f ms (cél: %.0f ms alatt)\n", process, kTargetMs);
    benchmark::Shutdown();
    return 0;
}
