// Key allocation: an uncontended NewCode+ReleaseCode pair against plain SQLite
// doing the same reads and commits without pauses, and the throughput of four
// program copies (key driver processes) contending for one table's lock.
#include "BenchRatio.h"
#include "ProgramFolderCopy.h"
#include "SilentPrompter.h"
#include "core/AppContext.h"
#include "store/KeyAllocation.h"
#include "store/OpenDataFile.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>

namespace {

// Passed to sqlite3_busy_timeout by RawKeys, so a raw connection that finds the file locked keeps
// retrying for up to 15 seconds before a statement gives up as busy.
constexpr int kBusyTimeoutMs = 15000;
// Pauses in one uncontended pair: between the three confirming reads.
constexpr int kPausesPerPair = 2;
// Four driver processes, each asked for 50 codes, so one contended repetition asks for 200 codes
// on the same table row.
constexpr int kContenders = 4;
constexpr int kCodesPerContender = 50;

// The KMTKODOK row that every benchmark here takes and releases codes from; RawKeys::read binds
// the same name as a literal.
const QString kTable = QStringLiteral("CEGEK");

// Shared by all benchmarks through g_fixture. AppContext receives prompter and clock by reference,
// and they are declared before context, so context is destroyed first. All files live under dir
// and go away with it.
struct Fixture {
    QTemporaryDir dir;
    // Comes from the build. It is the source of both LAPOK copies and of the key driver
    // executable.
    QString builtProgramFolder = QStringLiteral(ORVENYES_PROGRAM_FOLDER);
    // A second, separate copy of the database used only by Raw_Pair, so raw runs and allocation
    // runs never touch each other's code counters.
    QString rawLapok;
    SilentPrompter prompter;
    SystemClock clock;
    std::unique_ptr<AppContext> context;
};

// Set by main before any benchmark runs.
Fixture* g_fixture = nullptr;
// Written by Contended_FourProcesses and read by main after the run. It stays 0 when that
// benchmark is filtered out, and main then skips its contention line.
double g_contendedCodesPerSecond = 0;
int g_contendedRetries = 0;

// Builds two data folders under the temporary folder, "adat" for the AppContext and "nyers" for
// raw SQLite, each with its own copy of the source LAPOK database. It returns false if a folder
// cannot be made or a copy fails, and main then exits with code 1.
bool prepare(Fixture& f) {
    const ProgramPaths built(f.builtProgramFolder);
    ProgramPaths paths(f.dir.filePath(QStringLiteral("program")));
    paths.setDataFolder(f.dir.filePath(QStringLiteral("adat")));
    if (!QDir().mkpath(paths.dataFolder()) || !QFile::copy(built.sourceLapokDb(), paths.lapokDb()))
        return false;
    // Shares the program folder and differs only in its data folder; it is used only to derive the
    // raw database path.
    ProgramPaths raw(paths.programFolder());
    raw.setDataFolder(f.dir.filePath(QStringLiteral("nyers")));
    f.rawLapok = raw.lapokDb();
    if (!QDir().mkpath(raw.dataFolder()) || !QFile::copy(built.sourceLapokDb(), f.rawLapok))
        return false;
    f.context = std::make_unique<AppContext>(paths, Settings{}, f.prompter, f.clock);
    // Holder code 1, the same BELEPKOD value that Raw_Pair writes when it marks the row locked.
    f.context->entryCode = 1;
    return true;
}

// Shared body of both allocation benchmarks; only the pause between the confirming reads differs.
// A returned code of 0 or a failed release ends the run with an error, so a broken allocation
// reports no time.
void KeyPair(benchmark::State& state, std::chrono::milliseconds pause) {
    AppContext& context = *g_fixture->context;
    // Every run starts low so that the 16-bit codes never run out.
    openDataFile(context, context.paths().lapokDb())
        .execute(QStringLiteral("UPDATE KMTKODOK SET NEWKOD = 0, OLDKOD = 0 WHERE TABLENAME = ?"),
                 {kTable});
    KeyAllocation keys(context, pause);
    for (auto _ : state) {
        const int code = keys.newCode(kTable);
        if (code == 0 || !keys.releaseCode(kTable, code)) {
            state.SkipWithError("A kódkérés nem sikerült.");
            break;
        }
    }
}

// With the default pause. The gap between this one and the pauseless run is the cost of the
// pauses.
void Keys_Pair(benchmark::State& state) {
    KeyPair(state, KeyAllocation::kDefaultPause);
}
// Zero pause: the pure database cost of a pair, which main also compares with Raw_Pair.
void Keys_PairWithoutPauses(benchmark::State& state) {
    KeyPair(state, std::chrono::milliseconds(0));
}

// The same statements the allocation runs, on plain SQLite.
class RawKeys {
  public:
    // Opens read-write without the create flag. The busy timeout makes a locked file wait instead
    // of failing at once.
    explicit RawKeys(const QByteArray& path) {
        sqlite3_open_v2(path.constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    }
    ~RawKeys() { sqlite3_close_v2(db_); }
    RawKeys(const RawKeys&) = delete;
    RawKeys& operator=(const RawKeys&) = delete;

    // Values of the matching row. All fields stay zero or false when no row matches, and the loop
    // in read keeps the last row if several match.
    struct Row {
        sqlite3_int64 rowid = 0;
        sqlite3_int64 newKod = 0;
        bool lock = false;
        int holder = 0;
    };

    // Prepares, steps and finalizes a fresh statement on every call, so preparation cost is
    // counted each time. TABLENAME and OLDKOD are selected but not stored.
    Row read() {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_,
                           "SELECT _rowid_, TABLENAME, NEWKOD, OLDKOD, TRANSLOCK, BELEPKOD "
                           "FROM KMTKODOK WHERE TABLENAME = ?",
                           -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, "CEGEK", -1, SQLITE_STATIC);
        Row row;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            row.rowid = sqlite3_column_int64(stmt, 0);
            row.newKod = sqlite3_column_int64(stmt, 2);
            row.lock = sqlite3_column_int(stmt, 4) != 0;
            row.holder = sqlite3_column_int(stmt, 5);
        }
        sqlite3_finalize(stmt);
        return row;
    }

    // One short transaction: the row read again inside it, then one update.
    void write(const char* sql, std::initializer_list<sqlite3_int64> values) {
        // IMMEDIATE takes the write lock at BEGIN, so the busy wait happens there, and no other
        // writer can change the row between the re-read and the update.
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        read();
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
        int index = 0;
        // SQLite parameters count from 1, so ++index binds the first value to ?1. For example, {1,
        // rowid} sets BELEPKOD = 1 and _rowid_ = rowid.
        for (const sqlite3_int64 value : values) sqlite3_bind_int64(stmt, ++index, value);
        sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }

  private:
    sqlite3* db_ = nullptr;
};

// A pair on plain SQLite. The first connection reads the row, marks it locked with holder 1, reads
// three more times without pausing, then stores OLDKOD = previous NEWKOD and NEWKOD + 1. A second
// connection clears the lock. Each block opens and closes its own connection, so that cost is
// timed too.
void Raw_Pair(benchmark::State& state) {
    const QByteArray path = g_fixture->rawLapok.toUtf8();
    for (auto _ : state) {
        sqlite3_int64 code = 0;
        {
            RawKeys keys(path);
            const RawKeys::Row row = keys.read();
            keys.write("UPDATE KMTKODOK SET TRANSLOCK = -1, BELEPKOD = ? WHERE _rowid_ = ?",
                       {1, row.rowid});
            for (int i = 0; i < 3; ++i) benchmark::DoNotOptimize(keys.read());
            // For example, NEWKOD 41 gives code 42, and OLDKOD becomes 41.
            code = row.newKod + 1;
            keys.write("UPDATE KMTKODOK SET OLDKOD = ?, NEWKOD = ? WHERE _rowid_ = ?",
                       {row.newKod, code, row.rowid});
        }
        {
            RawKeys keys(path);
            const RawKeys::Row row = keys.read();
            keys.write("UPDATE KMTKODOK SET TRANSLOCK = 0 WHERE _rowid_ = ?", {row.rowid});
        }
        benchmark::DoNotOptimize(code);
    }
}

// Four program copies, each a key driver process with a program folder of its
// own, taking and releasing codes of one table at the same time.
void Contended_FourProcesses(benchmark::State& state) {
    // The one data folder that all four drivers share; contention is on its single LAPOK file.
    const QString dataFolder = g_fixture->dir.filePath(QStringLiteral("versengo"));
    const QString driver = g_fixture->builtProgramFolder + QStringLiteral("/orvenyes-keydriver");
    const ProgramPaths built(g_fixture->builtProgramFolder);
    // Every repetition starts from fresh copies and leaves none behind: a copy
    // of the previous one would make the tree copy fail, and the lock and key
    // state it holds would skew the next.
    QStringList copies;
    // Runs on every exit, including the early return after a failed tree copy.
    const auto removeCopies = qScopeGuard([&] {
        for (const QString& copy : copies) QDir(copy).removeRecursively();
        QDir(dataFolder).removeRecursively();
    });
    for (int i = 0; i < kContenders; ++i) {
        copies << g_fixture->dir.filePath(QStringLiteral("masolat%1").arg(i));
        QDir(copies.last()).removeRecursively();
        if (!copyTree(g_fixture->builtProgramFolder, copies.last())) {
            state.SkipWithError("A programkönyvtár nem másolható.");
            return;
        }
    }
    // Static, so the pattern is compiled once. It captures the retry count from the stats line a
    // driver writes to stderr.
    static const QRegularExpression retriesLine(QStringLiteral("Újrapróbálkozások: (\\d+)"));
    for (auto _ : state) {
        QDir(dataFolder).removeRecursively();
        ProgramPaths data(g_fixture->builtProgramFolder);
        data.setDataFolder(dataFolder);
        QDir().mkpath(dataFolder);
        QFile::copy(built.sourceLapokDb(), data.lapokDb());
        std::array<QProcess, kContenders> drivers;
        // Started before the first process starts, so process startup is part of the measured
        // time.
        QElapsedTimer clock;
        clock.start();
        // Each driver gets the stats flag, its own program folder copy, the shared data folder,
        // the table and the number of codes to take.
        for (int i = 0; i < kContenders; ++i)
            drivers[i].start(driver, {QStringLiteral("--stats"), copies.at(i), dataFolder, kTable,
                                      QString::number(kCodesPerContender)});
        int codes = 0;
        int retries = 0;
        for (QProcess& p : drivers) {
            // Waits without a time limit, so every process has finished before the array of
            // QProcess objects is destroyed.
            p.waitForFinished(-1);
            // Each newline on stdout counts as one code. For example, 200 lines over 4 seconds
            // gives 50 codes/s.
            codes += static_cast<int>(p.readAllStandardOutput().count('\n'));
            const auto m = retriesLine.match(QString::fromUtf8(p.readAllStandardError()));
            if (m.hasMatch()) retries += m.captured(1).toInt();
            // Marks the run as failed but keeps waiting for and summing the remaining drivers.
            if (p.exitCode() != 0) state.SkipWithError("Egy versengő folyamat hibával állt le.");
        }
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        // With UseManualTime, the reported time is this wall-clock span of the processes, not the
        // benchmark thread's own timing.
        state.SetIterationTime(seconds);
        g_contendedCodesPerSecond = codes / seconds;
        g_contendedRetries = retries;
        state.counters["codes_per_s"] = g_contendedCodesPerSecond;
        state.counters["retries"] = retries;
    }
}

BENCHMARK(Keys_Pair)->Unit(benchmark::kMillisecond);
BENCHMARK(Keys_PairWithoutPauses)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_Pair)->Unit(benchmark::kMillisecond);
// One iteration only: each one copies a fresh data file and starts four processes.
BENCHMARK(Contended_FourProcesses)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// prepare must succeed before benchmark::Initialize. Otherwise no benchmark would have a database
// to run on.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Fixture fixture;
    if (!prepare(fixture)) {
        std::fprintf(stderr, "A LAPOK.MDB nem található a programkönyvtárban: %s\n",
                     ORVENYES_PROGRAM_FOLDER);
        return 1;
    }
    g_fixture = &fixture;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // Medians in milliseconds. The verdict is printed only when both the pair median and the raw
    // median are positive.
    const double pair = reporter.median("Keys_Pair");
    const double bare = reporter.median("Keys_PairWithoutPauses");
    const double raw = reporter.median("Raw_Pair");
    reporter.printRatio("Pair", "Keys_Pair", "Raw_Pair");
    reporter.printRatio("PairWithoutPauses", "Keys_PairWithoutPauses", "Raw_Pair");
    // The target allows twice the raw pair plus one pair's two pauses. For example, raw 3 ms with
    // 20 ms of pauses lets a pair pass at up to 26 ms.
    const double pauses = kPausesPerPair * double(KeyAllocation::kDefaultPause.count());
    if (raw > 0 && pair > 0) {
        std::printf("NewCode+ReleaseCode %.2f ms (szünetek nélkül %.2f ms), nyers SQLite %.2f ms\n",
                    pair, bare, raw);
        std::printf(
            "arány: %.2f, szünetek nélkül %.2f; cél: legfeljebb 2 x nyers + %.0f ms "
            "szünet = %.2f ms -> %s\n",
            pair / raw, bare / raw, pauses, 2 * raw + pauses,
            pair <= 2 * raw + pauses ? "teljesül" : "NEM teljesül");
    }
    // The uncontended rate is 1000 / pair; for example, 25 ms per pair gives 40 codes/s.
    if (g_contendedCodesPerSecond > 0)
        std::printf(
            "%d versengő folyamat: %.1f kód/s, %d újrapróbálkozás (egyetlen programpéldány "
            "verseny nélkül: %.1f kód/s)\n",
            kContenders, g_contendedCodesPerSecond, g_contendedRetries,
            pair > 0 ? 1000.0 / pair : 0.0);
    return 0;
}
