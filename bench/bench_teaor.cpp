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
#include <sqlite3.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

AppContext* g_context = nullptr;

const QString kTwoTerms = QStringLiteral("termesztése növény");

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
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

// The same statement shape with SQLite's own LIKE, which folds only ASCII
// letters: the baseline does no Hungarian case folding.
void Raw_TwoTerms(benchmark::State& state) {
    const QByteArray path = g_context->paths().feteorDb().toUtf8();
    size_t rows = 0;
    for (auto _ : state)
        rows += RawReadRows(path.constData(),
                            "SELECT * FROM TEAOR WHERE ( Magyarázat LIKE ?)  AND ( Magyarázat "
                            "LIKE ?) ORDER BY TEAOR",
                            {"%termesztése%", "%növény%"}, {1, 2});
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

void Fill_ConversionLists(benchmark::State& state) {
    ListView oldList;
    ListView newList;
    oldList.resize(470, 230);
    newList.resize(470, 230);
    const ListDefinition old03 = TeaorLists::conversionList(g_context->paths(), true);
    const ListDefinition new08 = TeaorLists::conversionList(g_context->paths(), false);
    int rows = 0;
    for (auto _ : state) {
        FillList(*g_context, old03, &oldList);
        FillList(*g_context, new08, &newList);
        rows += oldList.rowCount() + newList.rowCount();
        state.PauseTiming();
        oldList.clearRows();
        newList.clearRows();
        state.ResumeTiming();
    }
    state.counters["rows"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
}

void Raw_ConversionLists(benchmark::State& state) {
    const QByteArray path = g_context->paths().feteorDb().toUtf8();
    int rows = 0;
    for (auto _ : state) {
        for (const char* sql :
             {"SELECT Magyarázat,KOD FROM OLDTEAOR WHERE length(KOD) = 4 ORDER BY KOD",
              "SELECT Magyarázat,TEAOR FROM TEAOR WHERE length(TEAOR) = 4 ORDER BY TEAOR"}) {
            sqlite3* db = nullptr;
            sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, 0));
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, 1));
                ++rows;
            }
            sqlite3_finalize(stmt);
            sqlite3_close_v2(db);
        }
    }
    state.counters["rows"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
}

void Fill_KeyLists(benchmark::State& state) {
    ListView oldList;
    ListView newList;
    oldList.resize(520, 260);
    newList.resize(520, 260);
    const ListDefinition old08 = TeaorLists::keyList08(g_context->paths());
    const ListDefinition new25 = TeaorLists::keyList25(g_context->paths());
    int rows = 0;
    for (auto _ : state) {
        FillList(*g_context, old08, &oldList);
        FillList(*g_context, new25, &newList);
        rows += oldList.rowCount() + newList.rowCount();
        state.PauseTiming();
        oldList.clearRows();
        newList.clearRows();
        state.ResumeTiming();
    }
    state.counters["rows"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
}

// The lists' own statements, the conversion column worked out by SQLite as well.
void Raw_KeyLists(benchmark::State& state) {
    const QByteArray path = g_context->paths().feteorDb().toUtf8();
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
    state.counters["rows"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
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
