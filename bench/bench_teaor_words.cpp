// The TEÁOR word search: one ranked search of a two-word question against a
// plain LIKE scan of the same texts (names, what belongs, what does not), in
// TEÁOR 08 and in TEÁOR 25 (whose texts are those of its word index), and
// building the word index as the generator does against an FTS5 index of the
// raw texts without the Hungarian word work, each in the same run on copies
// of the delivered Feteor.mdb.
#include "BenchRatio.h"
#include "RawRead.h"
#include "SilentPrompter.h"
#include "core/AppContext.h"
#include "reference/TeaorWordIndex.h"
#include "reference/TeaorWordSearch.h"
#include "store/OpenDataFile.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

AppContext* g_context = nullptr;
QString g_buildCopy;

const QString kQuestion = QStringLiteral("könyvelés és adótanácsadás");

void Search_Words(benchmark::State& state) {
    size_t rows = 0;
    for (auto _ : state) {
        const auto hits = TeaorWordSearch::Find(*g_context, kQuestion, 10);
        if (!hits || hits->empty()) {
            state.SkipWithError("a keresés nem talált");
            return;
        }
        rows += hits->size();
    }
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

// Every class whose name, description or exclusions contain either word,
// with SQLite's own LIKE (ASCII case folding only, no accents, no ranking).
void Raw_LikeScan(benchmark::State& state) {
    const QByteArray path = g_context->paths().feteorDb().toUtf8();
    size_t rows = 0;
    for (auto _ : state)
        rows += RawReadRows(path.constData(),
                            "SELECT KOD, Magyarázat FROM TEAOR WHERE length(KOD) = 4 AND ("
                            "Magyarázat LIKE ?1 OR IDE_TARTOZIK LIKE ?1 OR NEM_TARTOZIK LIKE ?1 OR "
                            "Magyarázat LIKE ?2 OR IDE_TARTOZIK LIKE ?2 OR NEM_TARTOZIK LIKE ?2)",
                            {"%könyvelés%", "%adótanácsadás%"}, {0, 1});
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

void Search_Words25(benchmark::State& state) {
    size_t rows = 0;
    for (auto _ : state) {
        const auto hits =
            TeaorWordSearch::Find(*g_context, kQuestion, 10, TeaorClassification::Teaor25);
        if (!hits || hits->empty()) {
            state.SkipWithError("a keresés nem talált");
            return;
        }
        rows += hits->size();
    }
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

// TEÁOR 25 has no contents of its own: its texts are the columns of its index.
void Raw_LikeScan25(benchmark::State& state) {
    const QByteArray path = g_context->paths().feteorDb().toUtf8();
    size_t rows = 0;
    for (auto _ : state)
        rows += RawReadRows(path.constData(),
                            "SELECT KOD, NEV FROM TEAOR25SZAVAK WHERE "
                            "NEV LIKE ?1 OR IDE LIKE ?1 OR NEM LIKE ?1 OR KOZ LIKE ?1 OR "
                            "NEV LIKE ?2 OR IDE LIKE ?2 OR NEM LIKE ?2 OR KOZ LIKE ?2",
                            {"%könyvelés%", "%adótanácsadás%"}, {0, 1});
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

void Build_WordIndex(benchmark::State& state) {
    for (auto _ : state) {
        try {
            Database db(g_buildCopy, g_context->settings().databasePassword,
                        Database::OpenMode::Exclusive);
            Transaction transaction(db);
            TeaorWordIndex::fill(db);
            transaction.commit();
        } catch (const DbError& error) {
            state.SkipWithError(qPrintable(error.text()));
            return;
        }
    }
}

// The same table filled with the texts as they are: unicode61 alone.
void Raw_BuildIndex(benchmark::State& state) {
    const QByteArray path = g_buildCopy.toUtf8();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        const int rc = sqlite3_exec(
            db,
            "BEGIN; DELETE FROM TEAORSZAVAK; "
            "INSERT INTO TEAORSZAVAK (KOD, NEV, IDE, NEM) SELECT KOD, Magyarázat, IDE_TARTOZIK, "
            "NEM_TARTOZIK FROM TEAOR WHERE length(KOD) = 4; "
            "INSERT INTO TEAORSZAVAK (TEAORSZAVAK) VALUES ('optimize'); COMMIT;",
            nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
        if (rc != SQLITE_OK) {
            state.SkipWithError("a nyers index nem készült el");
            return;
        }
    }
}

BENCHMARK(Search_Words)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_LikeScan)->Unit(benchmark::kMillisecond);
BENCHMARK(Search_Words25)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_LikeScan25)->Unit(benchmark::kMillisecond);
BENCHMARK(Build_WordIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_BuildIndex)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // A program folder of the run's own, so that the lock files of the reads
    // stay out of the built one, and a second copy for the index builds.
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("KMT"));
    const QString built = QStringLiteral(ORVENYES_PROGRAM_FOLDER "/KMT/Feteor.mdb");
    g_buildCopy = dir.filePath(QStringLiteral("Build.mdb"));
    if (!QFile::copy(built, dir.filePath(QStringLiteral("KMT/Feteor.mdb"))) ||
        !QFile::copy(built, g_buildCopy)) {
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
    reporter.printComparison("WordSearch", "Search_Words", "Raw_LikeScan",
                             "< 1, faster than the scan");
    reporter.printComparison("WordSearch25", "Search_Words25", "Raw_LikeScan25", "<= 2");
    reporter.printComparison("WordIndexBuild", "Build_WordIndex", "Raw_BuildIndex",
                             "at build time only");
    g_context = nullptr;
    return 0;
}
