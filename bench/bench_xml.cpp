// The 13T201T export of a submission of 10,000 items (--items=N for another
// count, e.g. 100000 to see that memory stays flat), against plain SQLite
// reading the same rows and writing a file of the same size in one write.
// Prints time, peak memory and the ratios.
#include "BenchRatio.h"
#include "SilentPrompter.h"
#include "core/AppContext.h"
#include "export/XmlExport.h"
#include "store/Database.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <fstream>
#include <map>
#include <string>

namespace {

// Number of item rows fillDataFile writes; takeItemCount sets it before anything runs, and never
// below 1.
int g_items = 10000;
// Document key given to XmlExport; it matches the DOKKOD 1 under which fillDataFile stores the
// document and all its items, and the DOKKOD=1 of the raw queries.
constexpr int kDokkod = 1;

// A clock fixed to one day, so every export run sees the same date.
class BenchClock : public Clock {
  public:
    QDate today() const override { return QDate(2013, 1, 15); }
};

// State shared by main and the benchmarks: folder is the temporary directory, lapok the filled
// copy of the data file in it, and exportSize the size of the last export, 0 until
// Adapter_XmlExport has run. Raw_ReadAndWrite sizes its output from exportSize.
struct Setup {
    QString folder;
    QString lapok;
    QString exportName = QStringLiteral("NAV_cg13.01.15.xml");
    qint64 exportSize = 0;
};
Setup g_setup;

// Resident memory figures of this process in kB, from /proc/self/status (Linux).
long statusKb(const char* key) {
    // The prefix carries the colon, so "VmRSS" cannot match a longer key. stol skips the spaces
    // after it and stops at " kB", e.g. "VmHWM:    51234 kB" gives 51234. A missing file or key
    // gives 0.
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return std::stol(line.substr(prefix.size()));
    return 0;
}

// Starts a fresh high-water mark so that each run's peak is its own; memory the
// previous run freed goes back to the system first, so neither run lives off the other's heap.
void resetPeak() {
#ifdef __GLIBC__
    // Hands the heap's free memory back to the system, so resident size drops before the new mark
    // is set.
    malloc_trim(0);
#endif
    // On Linux, writing 5 here resets VmHWM to the current resident size.
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

// peakKb is VmHWM after a benchmark's loop; growthKb is that peak minus VmRSS read just before the
// loop, e.g. 80000 before and 95000 peak gives 15000.
struct Memory {
    long peakKb = 0;
    long growthKb = 0;
};
// Keyed by benchmark name. The library can call a benchmark function more than once, and each call
// overwrites the entry, so the last call's figures remain.
std::map<std::string, Memory> g_memory;

// Writes one company, one document and g_items items in a single transaction. Every item has
// CEGKOD 1, DOKKOD 1, TETTIPKOD 9 and TOROLT False, the rows that both the export and the raw
// queries select.
void fillDataFile(const QString& path) {
    Database db(path, Settings{}.databasePassword);
    Transaction transaction(db);
    db.execute(
        QStringLiteral("INSERT INTO CEGEK (CEGKOD, CEGNEV, CEGJEGYZEKSZAM, ADOSZAM, "
                       "BIROSAGNEV, TOROLT, CNEV1, CNEV2, CNEV3) VALUES (1, 'Példa', "
                       "'01-09-123456', '24861359-2-42', '', False, 'Példa & Társa Kft.', "
                       "'', '')"));
    db.execute(
        QStringLiteral("INSERT INTO DOKUMENTUM (CEGKOD, DOKKOD, DOKNEV, DOKDATUM, ALAIRO, "
                       "HELYSEG, TOROLT) VALUES (1, 1, 'Nagy beadvány', '2013.01.15', "
                       "'Kovács Éva', 'Budapest', False)"));
    // Bound in order to LAPTETKOD, BK9_01P2, BK9_01S01, S02, S03, S04 and BK9_01T. BK9_01P2 is i,
    // so ordering by it follows insertion. S01 cycles 1000 to 9999 (i 8999 gives 9999, i 9000
    // gives 1000). S03 carries an ampersand that XML must escape. S04 is true only for the first
    // item, and T for every seventh.
    for (int i = 1; i <= g_items; ++i)
        db.execute(QStringLiteral("INSERT INTO VA8_9Data (LAPTETKOD, CEGKOD, DOKKOD, TETTIPKOD, "
                                  "BK9_01P1, BK9_01P2, BK9_01S01, BK9_01S06, BK9_01S02, BK9_01S03, "
                                  "BK9_01S04, BK9_01S05, BK9_01T, BK9_01S401, BK9_01S402, "
                                  "BK9_01S403, BK9_01S404, TOROLT) VALUES (?, 1, 1, 9, 9, ?, ?, "
                                  "'08', ?, ?, ?, False, ?, '', '', '', '2013.01.10', False)"),
                   {i, i, QStringLiteral("%1").arg(1000 + i % 9000),
                    QStringLiteral("Információ-technológiai szaktanácsadás %1").arg(i),
                    QStringLiteral("és egyéb szolgáltatás & tanácsadás"), i == 1, i % 7 == 0});
    transaction.commit();
}

// The context is built outside the timed loop. Its data folder is pointed at the temporary folder
// holding the filled LAPOK.MDB.
void Adapter_XmlExport(benchmark::State& state) {
    static const char* const kName = "Adapter_XmlExport";
    SilentPrompter prompter;
    BenchClock clock;
    ProgramPaths paths(g_setup.folder);
    AppContext context(paths, Settings{}, prompter, clock);
    context.paths().setDataFolder(g_setup.folder);
    // Reset before reading VmRSS, so the resident size before and the peak start from the same
    // point.
    resetPeak();
    const long before = statusKb("VmRSS");
    for (auto _ : state)
        if (!XmlExport(context, g_setup.folder, g_setup.exportName, kDokkod)) {
            state.SkipWithError(prompter.last.toStdString().c_str());
            return;
        }
    const long peak = statusKb("VmHWM");
    g_memory[kName] = {peak, peak - before};
    state.counters["peak_kB"] = static_cast<double>(peak);
    // Each iteration rewrites the same file, so this is the last export's size; the raw baseline
    // pads or cuts its output to it.
    g_setup.exportSize = QFileInfo(g_setup.folder + u'/' + g_setup.exportName).size();
}

// Reads every column of the same three row sets as text and concatenates them. It then pads or
// truncates the text to the export's size and writes it with a single fwrite.
void Raw_ReadAndWrite(benchmark::State& state) {
    static const char* const kName = "Raw_ReadAndWrite";
    const QByteArray path = g_setup.lapok.toUtf8();
    const std::string target = (g_setup.folder + QStringLiteral("/raw.xml")).toStdString();
    resetPeak();
    const long before = statusKb("VmRSS");
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        std::string document;
        // Reserving the full size up front avoids regrowth, so peak memory stays near one file's
        // size.
        document.reserve(static_cast<size_t>(g_setup.exportSize));
        for (const char* sql :
             {"SELECT * FROM DOKUMENTUM WHERE TOROLT=0 AND DOKKOD=1",
              "SELECT * FROM CEGEK WHERE TOROLT=0 AND CEGKOD=1",
              "SELECT * FROM VA8_9Data WHERE TOROLT=0 AND DOKKOD=1 AND TETTIPKOD=9 "
              "ORDER BY BK9_01P2"}) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                    const auto* text = sqlite3_column_text(stmt, c);
                    // NULL columns give a null pointer and add nothing.
                    if (text) document.append(reinterpret_cast<const char*>(text));
                }
            sqlite3_finalize(stmt);
        }
        sqlite3_close_v2(db);
        // Shorter text is padded with spaces and longer text is cut, e.g. 1.2 MB of text against a
        // 3 MB export gets 1.8 MB of spaces.
        document.resize(static_cast<size_t>(g_setup.exportSize), ' ');
        std::FILE* file = std::fopen(target.c_str(), "wb");
        std::fwrite(document.data(), 1, document.size(), file);
        std::fclose(file);
    }
    const long peak = statusKb("VmHWM");
    g_memory[kName] = {peak, peak - before};
    state.counters["peak_kB"] = static_cast<double>(peak);
}

// The export's own query through the data engine alone, to show what share of
// the export the engine's recordset takes.
void Adapter_ReadItems(benchmark::State& state) {
    // The file is opened inside the loop, so opening counts in the time, as it does in the raw
    // baseline.
    for (auto _ : state) {
        Database db(g_setup.lapok, Settings{}.databasePassword);
        const Recordset items = db.openRecordset(
            QStringLiteral("SELECT * FROM VA8_9Data WHERE TOROLT=False And DOKKOD=1 And "
                           "TETTIPKOD = 9 ORDER BY BK9_01P2;"));
        benchmark::DoNotOptimize(items.recordCount());
    }
}

// The export runs first: the baseline writes a file of the size it produced.
BENCHMARK(Adapter_XmlExport)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_ReadAndWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(Adapter_ReadItems)->Unit(benchmark::kMillisecond);

}  // namespace

// Takes --items=N out of the arguments before the benchmark library sees them.
void takeItemCount(int& argc, char** argv) {
    // Compacts argv in place and keeps argv[0]; the +8 skips "--items=". E.g. "bench --items=500
    // --benchmark_filter=X" leaves argc 2 and g_items 500. An unreadable number or 0 gives 1.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--items=", 0) == 0)
            g_items = std::max(1, std::atoi(argument.c_str() + 8));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
}

int main(int argc, char** argv) {
    // Runs before QCoreApplication and benchmark::Initialize, so neither of them sees the option.
    takeItemCount(argc, argv);
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_setup.folder = dir.path();
    g_setup.lapok = dir.filePath(QStringLiteral("LAPOK.MDB"));
    if (!QFile::copy(QStringLiteral(ORVENYES_PROGRAM_FOLDER "/NETWORK/KMTCEGDB/LAPOK.MDB"),
                     g_setup.lapok)) {
        std::fprintf(stderr, "LAPOK.MDB nem található a programkönyvtárban\n");
        return 1;
    }
    // The copy can carry the source's read-only permission; owner write lets fillDataFile write to
    // it.
    QFile::setPermissions(g_setup.lapok, QFile::permissions(g_setup.lapok) | QFile::WriteOwner);
    fillDataFile(g_setup.lapok);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Prints one row per clock: the three medians in milliseconds, export over raw, and read over
    // raw. E.g. export 300, raw 150 and read 90 give ratio 2.00 and 0.60 x raw. Nothing is printed
    // unless all three are positive.
    const auto line = [&](const char* what, RatioReporter::Clock clock) {
        const double exported =
            reporter.median("Adapter_XmlExport", benchmark::kMillisecond, clock);
        const double raw = reporter.median("Raw_ReadAndWrite", benchmark::kMillisecond, clock);
        const double read = reporter.median("Adapter_ReadItems", benchmark::kMillisecond, clock);
        if (exported > 0 && raw > 0 && read > 0)
            std::printf(
                "%-7s export %9.2f ms  raw %9.2f ms  ratio %.2f (target <= 2); "
                "engine read alone %.2f ms = %.2f x raw\n",
                what, exported, raw, exported / raw, read, read / raw);
    };
    // operator[] inserts zeroed figures for a benchmark that did not run, so its columns read 0.
    const Memory a = g_memory["Adapter_XmlExport"];
    const Memory r = g_memory["Raw_ReadAndWrite"];
    std::printf("%d items, file %lld bytes\n", g_items, static_cast<long long>(g_setup.exportSize));
    reporter.printRatio("XmlExport", "Adapter_XmlExport", "Raw_ReadAndWrite");
    reporter.printRatio("ReadItems", "Adapter_ReadItems", "Raw_ReadAndWrite");
    line("time", RatioReporter::Clock::Real);
    line("cpu", RatioReporter::Clock::Cpu);
    // A raw peak of 0 prints a ratio of 0.00 rather than dividing by zero.
    std::printf("peak    export %9ld kB  raw %9ld kB  ratio %.2f\n", a.peakKb, r.peakKb,
                r.peakKb > 0 ? static_cast<double>(a.peakKb) / static_cast<double>(r.peakKb) : 0.0);
    std::printf("growth  export %9ld kB  raw %9ld kB  (peak above the resident size before)\n",
                a.growthKb, r.growthKb);
    return 0;
}
