// Opening a data file and reading the TEÁOR 08 classes through the data engine,
// each against plain SQLite doing the same work on the same file.
#include "BenchRatio.h"
#include "core/Settings.h"
#include "store/Database.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

namespace {

// Set by main to a copy of Feteor.mdb in a temporary folder before any benchmark runs; every
// benchmark in this file opens that copy.
QString g_feteor;
// The password a default-constructed Settings holds; only the engine side passes it, since
// sqlite3_open_v2 takes none.
const QString kPassword = Settings{}.databasePassword;

// Times a whole open and close: the Database is built and destroyed within each iteration.
void Adapter_OpenClose(benchmark::State& state) {
    for (auto _ : state) {
        Database db(g_feteor, kPassword);
        benchmark::DoNotOptimize(&db);
    }
}

void Raw_OpenClose(benchmark::State& state) {
    // Converted once, outside the loop, so only the open and the close are timed.
    const QByteArray path = g_feteor.toUtf8();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        benchmark::DoNotOptimize(db);
        sqlite3_close_v2(db);
    }
}

// The Database is opened once before the loop, so each iteration times only running the query and
// walking its rows.
void Adapter_ClassQuery(benchmark::State& state) {
    Database db(g_feteor, kPassword);
    int rows = 0;
    for (auto _ : state) {
        // The wildcards are written as \? because two question marks can start a trigraph under
        // older C++ standards; the raw side writes the pattern with SQLite's _ wildcard.
        Recordset rs = db.openRecordset(
            QStringLiteral("SELECT Magyarázat,KOD FROM TEAOR WHERE KOD LIKE '\?\?\?\?';"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            benchmark::DoNotOptimize(rs.text(QStringLiteral("KOD")));
            ++rows;
        }
    }
    // kAvgIterations divides the total by the iteration count, so the counter shows rows per run:
    // three runs of 100 rows give 300 / 3 = 100.
    state.counters["rows"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
}

void Raw_ClassQuery(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(g_feteor.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    int rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        // Prepared and finalized in every iteration, just as the engine side opens a new recordset
        // in each one.
        sqlite3_prepare_v2(db, "SELECT Magyarázat,KOD FROM TEAOR WHERE KOD LIKE '____'", -1, &stmt,
                           nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 0));
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 1));
            ++rows;
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
    state.counters["rows"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
}

BENCHMARK(Adapter_OpenClose);
BENCHMARK(Raw_OpenClose);
BENCHMARK(Adapter_ClassQuery);
BENCHMARK(Raw_ClassQuery);

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir dir;
    // The benchmarks work on this copy, so the program folder's file is never opened; the copy
    // goes away with dir when main returns.
    g_feteor = dir.filePath(QStringLiteral("Feteor.mdb"));
    if (!QFile::copy(QStringLiteral(ORVENYES_PROGRAM_FOLDER "/KMT/Feteor.mdb"), g_feteor)) {
        std::fprintf(stderr, "Feteor.mdb nem található a programkönyvtárban\n");
        return 1;
    }
    // Called only after the copy has succeeded; it takes the benchmark flags out of argv.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Each pair's names are the stem behind Adapter_ and Raw_, so a renamed benchmark must be
    // renamed here too; a pair with either side missing prints nothing.
    for (const std::string name : {"OpenClose", "ClassQuery"}) {
        const std::string adapter = "Adapter_" + name;
        const std::string raw = "Raw_" + name;
        const double ratio = reporter.printRatio(name, adapter, raw);
        if (ratio > 0)
            std::printf("%-10s adapter %10.1f ns  raw %10.1f ns  ratio %.2f (target <= 3)\n",
                        name.c_str(), reporter.median(adapter, benchmark::kNanosecond),
                        reporter.median(raw, benchmark::kNanosecond), ratio);
    }
    return 0;
}
