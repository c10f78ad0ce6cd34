// The conversion key windows' work: a two-term name search over TEÁOR 08,
// filling the 03 -> 08 window's TEÁOR 03 and 08 lists, and the 08 -> 25
// window's lists (TEÁOR 08 with what each class becomes, TEÁOR 25), each
// against plain SQLite doing the same on the same file.
#include "BenchRatio.h"
#include "RawRead.h"
#include "SilentPrompter.h"
#include "core/AppContext.h"
#include "reference/FillList.h"
#include "reference/ListView.h"
#include "reference/TeaorLists.h"
#include "reference/TeaorSearch.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

AppContext* g_context = nullptr;

const QString kTwoTerms = QStringLiteral("termesztése növény");

QByteArray feteorPath() {
    return g_context->paths().feteorDb().toUtf8();
}

void countRows(benchmark::State& state, double rows) {
    state.counters["rows"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
}

void Search_TwoTerms(benchmark::State& state) {
    size_t rows = 0;
    for (auto _ : state) {
        const auto found = TeaorSearch::FindNew(*g_context, kTwoTerms, false);
        if (!found) {
            state.SkipWithError("a keresés nem futott le");
            return;
        }
        rows += found->size();
    }
    countRows(state, double(rows));
}

// The same statement shape with SQLite's own LIKE, which folds only ASCII
// letters: the baseline does no Hungarian case folding.
void Raw_TwoTerms(benchmark::State& state) {
    const QByteArray path = feteorPath();
    size_t rows = 0;
    for (auto _ : state)
        rows += RawReadRows(path.constData(),
                            "SELECT * FROM TEAOR WHERE ( Magyarázat LIKE ?)  AND ( Magyarázat "
                            "LIKE ?) ORDER BY TEAOR",
                            {"%termesztése%", "%növény%"}, {1, 2});
    countRows(state, double(rows));
}

// A key window opening: both of its lists filled at the size they are shown
// at, since the columns take their widths from it. Emptying them again is not
// timed.
void FillBothLists(benchmark::State& state, const QSize& size, const ListDefinition& left,
                   const ListDefinition& right) {
    ListView leftList;
    ListView rightList;
    leftList.resize(size);
    rightList.resize(size);
    int rows = 0;
    for (auto _ : state) {
        FillList(*g_context, left, &leftList);
        FillList(*g_context, right, &rightList);
        rows += leftList.rowCount() + rightList.rowCount();
        state.PauseTiming();
        leftList.clearRows();
        rightList.clearRows();
        state.ResumeTiming();
    }
    countRows(state, rows);
}

void Fill_ConversionLists(benchmark::State& state) {
    const ProgramPaths& paths = g_context->paths();
    FillBothLists(state, QSize(470, 230), TeaorLists::conversionList(paths, true),
                  TeaorLists::conversionList(paths, false));
}

void Raw_ConversionLists(benchmark::State& state) {
    const QByteArray path = feteorPath();
    int rows = 0;
    for (auto _ : state) {
        rows += RawReadRows(path.constData(),
                            "SELECT Magyarázat,KOD FROM OLDTEAOR WHERE length(KOD) = 4 ORDER BY "
                            "KOD",
                            {}, {0, 1});
        rows += RawReadRows(path.constData(),
                            "SELECT Magyarázat,TEAOR FROM TEAOR WHERE length(TEAOR) = 4 ORDER BY "
                            "TEAOR",
                            {}, {0, 1});
    }
    countRows(state, rows);
}

void Fill_KeyLists(benchmark::State& state) {
    const ProgramPaths& paths = g_context->paths();
    FillBothLists(state, QSize(520, 260), TeaorLists::keyList08(paths),
                  TeaorLists::keyList25(paths));
}

// The lists' own statements, the conversion column worked out by SQLite as well.
void Raw_KeyLists(benchmark::State& state) {
    const QByteArray path = feteorPath();
    const QByteArray old08 =
        TeaorLists::keyList08(g_context->paths())
            .sql.replace(QStringLiteral("'\?\?\?\?'"), QStringLiteral("'____'"))
            .toUtf8();
    int rows = 0;
    for (auto _ : state) {
        rows += RawReadRows(path.constData(), old08.constData(), {}, {0, 1, 2});
        rows += RawReadRows(path.constData(),
                            "SELECT KOD, Magyarázat FROM TEAOR25 WHERE KOD LIKE '____' ORDER BY "
                            "KOD",
                            {}, {0, 1});
    }
    countRows(state, rows);
}

BENCHMARK(Search_TwoTerms)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_TwoTerms)->Unit(benchmark::kMillisecond);
BENCHMARK(Fill_ConversionLists)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_ConversionLists)->Unit(benchmark::kMillisecond);
BENCHMARK(Fill_KeyLists)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_KeyLists)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A program folder of the run's own, so that the lock files of the reads
    // stay out of the built one.
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("KMT"));
    if (!QFile::copy(QStringLiteral(ORVENYES_PROGRAM_FOLDER "/KMT/Feteor.mdb"),
                     dir.filePath(QStringLiteral("KMT/Feteor.mdb")))) {
        std::fprintf(stderr, "Feteor.mdb nem található a programkönyvtárban\n");
        return 1;
    }
    SilentPrompter prompter;
    SystemClock clock;
    AppContext context(ProgramPaths(dir.path()), Settings{}, prompter, clock);
    g_context = &context;

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printComparison("TwoTermSearch", "Search_TwoTerms", "Raw_TwoTerms", "<= 3");
    reporter.printComparison("ConversionLists", "Fill_ConversionLists", "Raw_ConversionLists",
                             "<= 3");
    reporter.printComparison("KeyLists0825", "Fill_KeyLists", "Raw_KeyLists", "<= 2");
    g_context = nullptr;
    return 0;
}
