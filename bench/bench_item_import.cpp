// Importing all TEÁOR 08 classes of the master list ticked at once (the
// common import store, with a code taken for every item) against plain SQLite
// writing the same item and index rows in one transaction per file.
#include "BenchRatio.h"
#include "RawItemStore.h"
#include "SilentPrompter.h"
#include "core/AppContext.h"
#include "items/ItemImport.h"
#include "register/CompanyIndex.h"
#include "store/KeyAllocation.h"
#include "store/OpenDataFile.h"
#include "store/Query.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The raw SQL writes CEGKOD 12 and the table KMT_0012 literally, so a change here needs those
// statements changed as well.
constexpr int kCompany = 12;
// Written literally as DOKKOD 5 in the raw item insert.
constexpr int kSubmission = 5;

// State shared by both benchmarks and built once by prepare. dir owns every copied file and
// removes them when the Fixture is destroyed at the end of main. rawLapok and rawBlokkod name a
// separate pair of copies, so the raw baseline never adds rows to the files the import works on.
// prompter and clock are declared before context, so they outlive it.
struct Fixture {
    QTemporaryDir dir;
    SilentPrompter prompter;
    SystemClock clock;
    std::unique_ptr<AppContext> context;
    QString rawLapok;
    QString rawBlokkod;
    std::vector<ImportSourceRow> classes;
};

// Points at main's Fixture from before the first benchmark runs; null until then.
Fixture* g_fixture = nullptr;

// Every import adds all the classes again, numbered on from the last.
void Import_AllClasses(benchmark::State& state) {
    const ItemTarget target = ItemTargetOf(CompanyIndexTable(kCompany), kSubmission, "29");
    ImportChoices choices;
    choices.rememberedDate = QStringLiteral("2026.12.12");
    // The highest serial so far, carried over so that each iteration numbers on from the last:
    // with 500 classes the first run starts from 0 with sheetRowKnown false, and the second from
    // 500 with it true.
    qint64 highest = 0;
    for (auto _ : state) {
        choices.highestSerial = highest;
        choices.sheetRowKnown = highest > 0;
        const auto stored = VA9Import_Replace(*g_fixture->context, target, g_fixture->classes,
                                              ImportMode::List, choices);
        // A missing result, or one with fewer rows than classes, stops the benchmark with an error
        // instead of timing a partial import.
        if (!stored || stored->size() != g_fixture->classes.size()) {
            state.SkipWithError("Az import nem sikerült.");
            break;
        }
        highest += static_cast<qint64>(stored->size());
    }
    // A plain counter: the rows one import writes, not averaged over iterations.
    state.counters["rows"] = static_cast<double>(g_fixture->classes.size());
}

// Plain SQLite: the codes reserved with one key pair, then every item row and
// index row, each file in one transaction, the index file committed first.
// The key pair waits between its confirming reads as the allocation does:
// those pauses are the locking protocol every workstation keeps, not cost.
void Raw_ImportAllClasses(benchmark::State& state) {
    struct Row {
        QByteArray code;
        QByteArray line1;
    };
    std::vector<Row> rows;
    // Texts are converted outside the timed loop; line1 keeps the first 50 UTF-16 units of the
    // description. The arrays stay in rows for the whole benchmark, which the SQLITE_STATIC
    // binding in bindText requires.
    for (const ImportSourceRow& source : g_fixture->classes)
        rows.push_back({source.columns.at(0).toUtf8(), source.columns.at(1).left(50).toUtf8()});
    // Carried across iterations, as highest is in Import_AllClasses, so the serials keep rising.
    sqlite3_int64 serial = 0;
    for (auto _ : state) {
        RawDb lapok(g_fixture->rawLapok);
        RawDb blokkod(g_fixture->rawBlokkod);
        // The key pair runs on its own connections before either transaction here begins; begun
        // after BEGIN IMMEDIATE on lapok, its own immediate transactions would wait up to
        // kBusyTimeoutMs for that lock. Each key reserves a block of codes: a key of 3 gives
        // 30001, 30002 and so on.
        sqlite3_int64 code = rawKeyPair(g_fixture->rawLapok, KeyAllocation::kDefaultPause) * 10000;
        // Both write locks are taken before any row is written, the index file's first.
        blokkod.exec("BEGIN IMMEDIATE");
        lapok.exec("BEGIN IMMEDIATE");
        sqlite3_stmt* item = lapok.prepare(
            "INSERT INTO VA8_9Data (LAPTETKOD, CEGKOD, DOKKOD, TETTIPKOD, TOROLT, BK9_01P1, "
            "BK9_01P2, BK9_01S01, BK9_01S06, BK9_01S02, BK9_01S03, BK9_01S404, BK9_01T) VALUES "
            "(?, 12, 5, 9, 0, 9, ?, ?, '08', ?, '', '2026.12.12', 0)");
        sqlite3_stmt* index = blokkod.prepare(
            "INSERT INTO KMT_0012 (TIPUSKOD, LAPTETKOD, LAPBKKOD, BK_P1, BK_P2, MEZONEV, TOROLVE, "
            "TOROLT) VALUES ('VA8_9', ?, '29', 9, ?, 'BK9_01', 0, 0)");
        // sqlite3_reset keeps the bindings, yet each pass rebinds all four item parameters and
        // both index parameters; the values that never change are literals in the SQL.
        for (const Row& row : rows) {
            ++code;
            ++serial;
            sqlite3_bind_int64(item, 1, code);
            sqlite3_bind_int64(item, 2, serial);
            bindText(item, 3, row.code.constData());
            bindText(item, 4, row.line1.constData());
            sqlite3_step(item);
            sqlite3_reset(item);
            sqlite3_bind_int64(index, 1, code);
            sqlite3_bind_int64(index, 2, serial);
            sqlite3_step(index);
            sqlite3_reset(index);
        }
        sqlite3_finalize(item);
        sqlite3_finalize(index);
        blokkod.exec("COMMIT");
        lapok.exec("COMMIT");
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}

// Unit only sets how the console shows the times; the reporter turns every time into nanoseconds
// before comparing.
BENCHMARK(Import_AllClasses)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_ImportAllClasses)->Unit(benchmark::kMillisecond);

// The && chain stops at the first step that fails, and QFile::copy fails when the target already
// exists, so each folder can be filled only once. Owner read and write is set on both copies so
// that they can be written whatever the source files' permissions are.
bool copyDataFiles(const ProgramPaths& built, const QString& folder) {
    return QDir().mkpath(folder) &&
           QFile::copy(built.sourceLapokDb(), ProgramPaths::lapokDbIn(folder)) &&
           QFile::copy(built.sourceBlokkodDb(), ProgramPaths::blokkodDbIn(folder)) &&
           QFile::setPermissions(ProgramPaths::lapokDbIn(folder),
                                 QFile::ReadOwner | QFile::WriteOwner) &&
           QFile::setPermissions(ProgramPaths::blokkodDbIn(folder),
                                 QFile::ReadOwner | QFile::WriteOwner);
}

// The ticked rows of the TEÁOR 08 master list: code and description.
bool readClasses(Fixture& f) {
    Database feteor = openDataFile(*f.context, f.context->paths().feteorDb());
    // The four ? of the pattern are built with QString(4, u'?') rather than spelled in a literal.
    Query classes(feteor, QStringLiteral("SELECT KOD, Magyarázat FROM TEAOR WHERE KOD LIKE '") +
                              QString(4, u'?') + QStringLiteral("';"));
    while (classes.next()) f.classes.push_back({{classes.text(0), classes.text(1)}, true});
    // No rows counts as failure, so main stops before benchmarking an empty import.
    return !f.classes.empty();
}

bool prepare(Fixture& f) {
    // The built program folder is only read: every file used is copied into dir first.
    const ProgramPaths built(QStringLiteral(ORVENYES_PROGRAM_FOLDER));
    // A program folder of its own: opening a file leaves its lock file beside it.
    ProgramPaths paths(f.dir.filePath(QStringLiteral("program")));
    // The fixture's own program folder needs only the KMT folder with Feteor.mdb, which
    // readClasses opens.
    if (!QDir().mkpath(paths.kmtFolder()) || !QFile::copy(built.feteorDb(), paths.feteorDb()))
        return false;
    // The engine side's data files go to adat and the raw baseline's to nyers: two independent
    // copies of the same source files.
    paths.setDataFolder(f.dir.filePath(QStringLiteral("adat")));
    const QString raw = f.dir.filePath(QStringLiteral("nyers"));
    if (!copyDataFiles(built, paths.dataFolder()) || !copyDataFiles(built, raw)) return false;
    f.rawLapok = ProgramPaths::lapokDbIn(raw);
    f.rawBlokkod = ProgramPaths::blokkodDbIn(raw);
    // Built only once every file is in place.
    f.context = std::make_unique<AppContext>(paths, Settings{}, f.prompter, f.clock);
    f.context->entryCode = 1;
    f.context->workCegkod = kCompany;
    // The raw blokkod copy is not reached through the context, so its KMT_0012 table and LAPTETKOD
    // index are created below by hand, one sqlite3_exec running both statements; the temporary
    // RawDb closes the connection as soon as that statement ends.
    if (!EnsureCompanyIndex(*f.context)) return false;
    RawDb(f.rawBlokkod)
        .exec(
            "CREATE TABLE KMT_0012(TIPUSKOD TEXT (10) NOT NULL, LAPTETKOD LONG NOT NULL, "
            "LAPBKKOD TEXT (20) NOT NULL, BK_P1 SHORT NOT NULL, BK_P2 SHORT NOT NULL, MEZONEV "
            "TEXT (20) NOT NULL, TOROLVE BYTE, TOROLT BIT);"
            "CREATE INDEX KMT_0012_LAPTETKOD ON KMT_0012(LapTetKod);");
    return readClasses(f);
}

}  // namespace

int main(int argc, char** argv) {
    // Built before the Fixture, so it is destroyed after it.
    QCoreApplication app(argc, argv);
    Fixture fixture;
    if (!prepare(fixture)) {
        std::fprintf(stderr, "Az adatfájlok nem készíthetők elő: %s\n", ORVENYES_PROGRAM_FOLDER);
        return 1;
    }
    // Set only after prepare succeeds, so a benchmark never sees a half-built fixture.
    g_fixture = &fixture;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Compares real-time medians; the summary line then marks the target of 2 as met or not.
    const double ratio =
        reporter.printRatio("ImportAllClasses", "Import_AllClasses", "Raw_ImportAllClasses");
    if (ratio > 0)
        std::printf(
            "%zu TEÁOR 08 osztály importja: %.2f ms, nyers SQLite ugyanazokkal a sorokkal: "
            "%.2f ms, arány %.2f (cél <= 2) -> %s\n",
            fixture.classes.size(), reporter.median("Import_AllClasses"),
            reporter.median("Raw_ImportAllClasses"), ratio,
            ratio <= 2.0 ? "teljesül" : "NEM teljesül");
    return 0;
}
