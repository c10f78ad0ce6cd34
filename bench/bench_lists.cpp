// Filling the picker's lists, the TEÁOR 25 list, and one keystroke of the
// quick search, each against plain SQLite reading the same rows from the same
// file.
#include "BenchRatio.h"
#include "ProgramFolderCopy.h"
#include "RawRead.h"
#include "SilentPrompter.h"
#include "core/AppContext.h"
#include "reference/FillList.h"
#include "reference/ListDefinition.h"
#include "reference/ListFind.h"
#include "reference/ListSource.h"
#include "reference/ListView.h"
#include "reference/TeaorLists.h"
#include "store/Database.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>

namespace {

struct Fixture {
    QString feteor;
    std::unique_ptr<AppContext> context;
};

Fixture* g_fixture = nullptr;

// The lists are filled once per run into an empty list, so emptying the list
// of the previous iteration is left out of the time.
void fill(benchmark::State& state, const ListDefinition& definition) {
    ListView list;
    list.resize(760, 400);
    int rows = 0;
    for (auto _ : state) {
        FillList(*g_fixture->context, definition, &list);
        rows += list.rowCount();
        state.PauseTiming();
        list.clearRows();
        state.ResumeTiming();
    }
    state.counters["rows"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
}

void rawRead(benchmark::State& state, const char* sql) {
    const QByteArray path = g_fixture->feteor.toUtf8();
    int rows = 0;
    for (auto _ : state) rows += RawReadRows(path.constData(), sql, {}, {0, 1});
    state.counters["rows"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
}

void FillList_Places(benchmark::State& state) {
    fill(state, LookupLists::placeList(g_fixture->context->paths()));
}

void Raw_Places(benchmark::State& state) {
    rawRead(state, "SELECT HELYSEGEK, IRSZ FROM IRSZAM");
}

void FillList_Teaor08(benchmark::State& state) {
    fill(state, LookupLists::teaorList(g_fixture->context->paths(), false));
}

void Raw_Teaor08(benchmark::State& state) {
    rawRead(state, "SELECT Magyarázat, KOD FROM TEAOR WHERE KOD LIKE '____'");
}

// The 651 classes of TEÁOR 25 as the 08 -> 25 key window lists them.
void FillList_Teaor25(benchmark::State& state) {
    fill(state, TeaorLists::keyList25(g_fixture->context->paths()));
}

void Raw_Teaor25(benchmark::State& state) {
    rawRead(state, "SELECT KOD, Magyarázat FROM TEAOR25 WHERE KOD LIKE '____' ORDER BY KOD");
}

// One typed character over the whole place list; "z" lies near the end of the
// list, so the search walks most of it.
void ListFind_OneChar(benchmark::State& state) {
    ListView list;
    list.resize(760, 400);
    FillList(*g_fixture->context, LookupLists::placeList(g_fixture->context->paths()), &list);
    for (auto _ : state) {
        QString text = QStringLiteral("z");
        benchmark::DoNotOptimize(ListFind(g_fixture->context->messages(), text, &list, true));
    }
}

void Raw_OneChar(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(g_fixture->feteor.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT HELYSEGEK FROM IRSZAM WHERE HELYSEGEK LIKE 'z%' "
                           "ORDER BY HELYSEGEK LIMIT 1",
                           -1, &stmt, nullptr);
        if (sqlite3_step(stmt) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
}

// The program keeps Feteor.mdb open between fills; these two read the place
// rows on a file already open, to show what reading costs beyond stepping.
void ReadRows_OpenFile(benchmark::State& state) {
    Database db(g_fixture->feteor, g_fixture->context->settings().databasePassword);
    const QStringList fields{QStringLiteral("HELYSEGEK"), QStringLiteral("IRSZ")};
    for (auto _ : state)
        benchmark::DoNotOptimize(ListSource::readRows(db, QStringLiteral("IRSZAM"), fields));
}

void Raw_OpenFile(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(g_fixture->feteor.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT HELYSEGEK, IRSZ FROM IRSZAM", -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 0));
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 1));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
}

BENCHMARK(ReadRows_OpenFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(Raw_OpenFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(FillList_Places)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_Places)->Unit(benchmark::kMillisecond);
BENCHMARK(FillList_Teaor08)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_Teaor08)->Unit(benchmark::kMillisecond);
BENCHMARK(FillList_Teaor25)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_Teaor25)->Unit(benchmark::kMillisecond);
BENCHMARK(ListFind_OneChar)->Unit(benchmark::kMicrosecond);
BENCHMARK(Raw_OneChar)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A program folder of its own: the program keeps its Feteor.mdb open
    // between list fills, and reading it leaves a lock file beside it.
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("program"));
    if (!copyTree(QStringLiteral(ORVENYES_PROGRAM_FOLDER), program)) {
        std::fprintf(stderr, "A programkönyvtár nem másolható\n");
        return 1;
    }
    Fixture fixture;
    SilentPrompter prompter;
    SystemClock clock;
    fixture.context =
        std::make_unique<AppContext>(ProgramPaths(program), Settings{}, prompter, clock);
    fixture.feteor = fixture.context->paths().feteorDb();
    g_fixture = &fixture;

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printComparison("Places", "FillList_Places", "Raw_Places", "<= 2",
                             benchmark::kMicrosecond);
    reporter.printComparison("Teaor08", "FillList_Teaor08", "Raw_Teaor08", "<= 2",
                             benchmark::kMicrosecond);
    reporter.printComparison("Teaor25", "FillList_Teaor25", "Raw_Teaor25", "<= 2",
                             benchmark::kMicrosecond);
    reporter.printComparison("RowsOnOpenFile", "ReadRows_OpenFile", "Raw_OpenFile", "none",
                             benchmark::kMicrosecond);
    reporter.printComparison("OneChar", "ListFind_OneChar", "Raw_OneChar", "none",
                             benchmark::kMicrosecond);
    const double find = reporter.median("ListFind_OneChar");
    if (find > 0)
        std::printf("ListFind of one character: %.3f ms (target < 16 ms, one frame)\n", find);
    g_fixture = nullptr;
    return 0;
}
