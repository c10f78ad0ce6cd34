// Printing a submission of 1,000 items: laying them out as 200 page rows
// (PrintVA89Fill) against plain SQLite writing the same rows, and exporting the
// 200 pages to PDF and to RTF against plain SQLite reading the same rows into
// a text file. Prints the times, pages per second and the ratios.
//
// ORVENYES_BENCH_OUT=<folder> keeps the exported files there.
#include "BenchRatio.h"
#include "SilentPrompter.h"
#include "core/AppContext.h"
#include "export/PrintVA89.h"
#include "export/ReportPrint.h"
#include "store/Database.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

namespace {

// Raw_FillPages puts five items on each page row, so 1,000 items give 200 pages.
constexpr int kItems = 1000;
constexpr int kPages = kItems / 5;
// The BELEPKOD written on page rows. Raw_FillPages deletes rows of this code and of code 4
// (previousEntryCode), and the exports filter on it.
constexpr int kEntryCode = 5;
// The one document that fillDataFile attaches every item to.
constexpr int kDokkod = 1;

// Returns a fixed day, so every run sees the same date.
class BenchClock : public Clock {
  public:
    QDate today() const override { return QDate(2026, 12, 12); }
};

struct Setup {
    QString dataFolder;
    QString outFolder;
    QString lapok;
    QString report = QStringLiteral(ORVENYES_PROGRAM_FOLDER "/Report/VA8_9.rpt");
};
Setup g_setup;

// One company, one document and 1,000 items, all in one transaction. For item i: LAPTETKOD and
// BK9_01P2 are i, BK9_01S01 is 1000 + i % 9000 (item 1 gives "1001"), BK9_01S04 is true only for
// item 1, and BK9_01T is true for every seventh item. TETTIPKOD 9 is what the raw query filters
// on.
void fillDataFile(const QString& path) {
    Database db(path, Settings{}.databasePassword);
    Transaction transaction(db);
    db.execute(QStringLiteral(
        "INSERT INTO CEGEK (CEGKOD, CEGNEV, CEGJEGYZEKSZAM, ADOSZAM, BIROSAGNEV, TOROLT, CNEV1, "
        "CNEV2, CNEV3) VALUES (1, 'Árvíztűrő', '01-09-123456', '24861359-2-42', '', False, "
        "'Árvíztűrő Tükörfúrógép Kft.', '', '')"));
    db.execute(QStringLiteral(
        "INSERT INTO DOKUMENTUM (CEGKOD, DOKKOD, DOKNEV, DOKDATUM, ALAIRO, HELYSEG, TOROLT) "
        "VALUES (1, 1, 'Nagy beadvány', '2026.12.01', 'Kovács Éva', 'Győr', False)"));
    for (int i = 1; i <= kItems; ++i)
        db.execute(QStringLiteral("INSERT INTO VA8_9Data (LAPTETKOD, CEGKOD, DOKKOD, TETTIPKOD, "
                                  "BK9_01P1, BK9_01P2, BK9_01S01, BK9_01S06, BK9_01S02, BK9_01S03, "
                                  "BK9_01S04, BK9_01S05, BK9_01T, BK9_01S401, BK9_01S402, "
                                  "BK9_01S403, BK9_01S404, TOROLT) VALUES (?, 1, 1, 9, 9, ?, ?, "
                                  "'08', ?, ?, ?, False, ?, 'Engedély', '', '', '2026.11.30', "
                                  "False)"),
                   {i, i, QStringLiteral("%1").arg(1000 + i % 9000),
                    QStringLiteral("Információ-technológiai szaktanácsadás %1").arg(i),
                    QStringLiteral("őrzés és űrlapkitöltés"), i == 1, i % 7 == 0});
    transaction.commit();
}

// A fresh context for each benchmark. The temporary folder serves as both the program folder and
// the data folder, and entry codes 5 and 4 match those that Raw_FillPages clears.
struct Context {
    SilentPrompter prompter;
    BenchClock clock;
    AppContext context;
    Context() : context(ProgramPaths(g_setup.dataFolder), Settings{}, prompter, clock) {
        context.paths().setDataFolder(g_setup.dataFolder);
        context.entryCode = kEntryCode;
        context.previousEntryCode = kEntryCode - 1;
    }
};

// Each iteration lays out all 1,000 items again. On failure, the prompter's last message becomes
// the error.
void Adapter_PrintVA89Fill(benchmark::State& state) {
    Context c;
    for (auto _ : state)
        if (!PrintVA89Fill(c.context, kDokkod, 1, 30000)) {
            state.SkipWithError(c.prompter.last.toStdString().c_str());
            return;
        }
    state.counters["pages"] = kPages;
}

// The same page rows through the plain C interface: the run's old rows
// deleted, the items read in order, 200 rows inserted with one prepared statement.
void Raw_FillPages(benchmark::State& state) {
    // The insert is built once and has 70 parameters: five fixed ones (TOROLT is a literal 0),
    // then 13 per slot. Slot s starts at parameter 6 + 13s, so slot 0 covers 6 to 18 and slot 4
    // covers 58 to 70.
    const QByteArray path = g_setup.lapok.toUtf8();
    const char* const endings[] = {"P1",  "P2", "S01",  "S06",  "S02",  "S03", "S04",
                                   "S05", "T",  "S401", "S402", "S403", "S404"};
    std::string insert = "INSERT INTO VA8_9 (BELEPKOD, LapTetKod, CEGKOD, DOKKOD, BK9_F, TOROLT";
    std::string marks = "?,?,?,?,?,0";
    for (int slot = 1; slot <= 5; ++slot)
        for (const char* end : endings) {
            // Produces names such as BK9_01P1 through BK9_05S404, in the same order as the columns
            // selected below.
            insert += ", BK9_0" + std::to_string(slot) + end;
            marks += ",?";
        }
    insert += ") VALUES (" + marks + ")";
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // Runs before BEGIN, so the delete commits on its own.
        sqlite3_exec(db, "DELETE FROM VA8_9 WHERE BELEPKOD = 5 OR BELEPKOD = 4", nullptr, nullptr,
                     nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* items = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT CEGKOD, DOKKOD, BK9_01P1, BK9_01P2, BK9_01S01, BK9_01S06, "
                           "BK9_01S02, BK9_01S03, BK9_01S04, BK9_01S05, BK9_01T, BK9_01S401, "
                           "BK9_01S402, BK9_01S403, BK9_01S404 FROM VA8_9Data WHERE DOKKOD = 1 "
                           "AND TETTIPKOD = 9 AND TOROLT = 0 ORDER BY BK9_01P2",
                           -1, &items, nullptr);
        sqlite3_stmt* row = nullptr;
        sqlite3_prepare_v2(db, insert.c_str(), -1, &row, nullptr);
        int slot = 0;
        int page = 0;
        bool more = sqlite3_step(items) == SQLITE_ROW;
        while (more) {
            // A new page row. Clearing the bindings leaves the unused slots of a short last page
            // NULL. The page number counts from 1, and company and document come from the page's
            // first item.
            if (slot == 0) {
                sqlite3_reset(row);
                sqlite3_clear_bindings(row);
                sqlite3_bind_int(row, 1, kEntryCode);
                sqlite3_bind_int(row, 2, ++page);
                sqlite3_bind_int(row, 3, sqlite3_column_int(items, 0));
                sqlite3_bind_int(row, 4, sqlite3_column_int(items, 1));
            }
            const int base = 6 + slot * 13;
            for (int c = 0; c < 13; ++c) {
                const int column = c + 2;
                // c = 6 to 8 are select columns 8 to 10 (BK9_01S04, S05 and T). These are stored
                // as 0 or 1; every other value is copied as read.
                if (c >= 6 && c <= 8)
                    sqlite3_bind_int(row, base + c, sqlite3_column_int(items, column) != 0);
                else
                    sqlite3_bind_value(row, base + c, sqlite3_column_value(items, column));
            }
            more = sqlite3_step(items) == SQLITE_ROW;
            // The row is written when five slots are full or the items run out; 1,000 items give
            // exactly 200 full rows.
            if (++slot == 5 || !more) {
                // BK9_F is 1 only on a full page that has more items after it. The last page keeps
                // the NULL left by clear_bindings.
                if (slot == 5 && more) sqlite3_bind_int(row, 5, 1);
                sqlite3_step(row);
                slot = 0;
            }
        }
        sqlite3_finalize(row);
        sqlite3_finalize(items);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
    }
    state.counters["pages"] = kPages;
}

// The pages are filled once before the loop, so only the export is timed. The pages/s counter is
// 200 × iterations divided by the elapsed time.
void exportAs(benchmark::State& state, const QString& extension) {
    Context c;
    if (!PrintVA89Fill(c.context, kDokkod, 1, 30000)) {
        state.SkipWithError("fill");
        return;
    }
    for (auto _ : state)
        if (!ReportExport(c.context, g_setup.report, QStringLiteral("{VA8_9.BELEPKOD}="),
                          kEntryCode, g_setup.outFolder, extension, QStringLiteral("lapok"))) {
            state.SkipWithError(c.prompter.last.toStdString().c_str());
            return;
        }
    state.counters["pages/s"] = benchmark::Counter(static_cast<double>(kPages) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}

void Adapter_ExportPdf(benchmark::State& state) {
    exportAs(state, QStringLiteral(".pdf"));
}
void Adapter_ExportRtf(benchmark::State& state) {
    exportAs(state, QStringLiteral(".rtf"));
}

// The floor of any export: the page rows read through the plain C interface
// and every value written to a text file.
void Raw_PagesToTextFile(benchmark::State& state) {
    const QByteArray path = g_setup.lapok.toUtf8();
    const std::string target = (g_setup.outFolder + QStringLiteral("/raw.txt")).toStdString();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM VA8_9 WHERE BELEPKOD = 5 ORDER BY LapTetKod", -1,
                           &stmt, nullptr);
        std::FILE* file = std::fopen(target.c_str(), "wb");
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const auto* text = sqlite3_column_text(stmt, c);
                if (text) std::fprintf(file, "%s\n", reinterpret_cast<const char*>(text));
            }
        std::fclose(file);
        sqlite3_finalize(stmt);
        sqlite3_close_v2(db);
    }
    state.counters["pages/s"] = benchmark::Counter(static_cast<double>(kPages) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}

// Registration order matters: Raw_PagesToTextFile relies on the page rows that the fill and export
// benchmarks above it have written.
BENCHMARK(Adapter_PrintVA89Fill)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_FillPages)->Unit(benchmark::kMillisecond);
BENCHMARK(Adapter_ExportPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(Adapter_ExportRtf)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_PagesToTextFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Offscreen unless a platform is already set, so the QApplication starts without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    g_setup.dataFolder = dir.path();
    g_setup.lapok = dir.filePath(QStringLiteral("LAPOK.MDB"));
    const QByteArray keep = qgetenv("ORVENYES_BENCH_OUT");
    // Without the variable, output goes to the temporary folder and is removed at exit.
    g_setup.outFolder = keep.isEmpty() ? dir.path() : QString::fromLocal8Bit(keep);
    QDir().mkpath(g_setup.outFolder);
    if (!QFile::copy(QStringLiteral(ORVENYES_PROGRAM_FOLDER "/NETWORK/KMTCEGDB/LAPOK.MDB"),
                     g_setup.lapok)) {
        std::fprintf(stderr, "LAPOK.MDB nem található a programkönyvtárban\n");
        return 1;
    }
    // Adds owner write permission in case the copy carries over the source's read-only permission,
    // since fillDataFile and the fills write to this file.
    QFile::setPermissions(g_setup.lapok, QFile::permissions(g_setup.lapok) | QFile::WriteOwner);
    fillDataFile(g_setup.lapok);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto t = [&](const char* name) { return reporter.median(name); };
    // Converts a median in ms to pages per second; for example, 400 ms gives 200 × 1000 / 400 =
    // 500. It returns 0 when there is no time.
    const auto perSecond = [](double ms) { return ms > 0 ? kPages * 1000.0 / ms : 0.0; };
    std::printf("\n%d items, %d pages\n", kItems, kPages);
    const double fill =
        reporter.printRatio("PrintVA89Fill", "Adapter_PrintVA89Fill", "Raw_FillPages");
    const double pdf = reporter.printRatio("ExportPdf", "Adapter_ExportPdf", "Raw_PagesToTextFile");
    const double rtf = reporter.printRatio("ExportRtf", "Adapter_ExportRtf", "Raw_PagesToTextFile");
    std::printf("PrintVA89Fill      %8.2f ms   raw SQLite %8.2f ms   ratio %.1fx\n",
                t("Adapter_PrintVA89Fill"), t("Raw_FillPages"), fill);
    std::printf("PDF export         %8.2f ms   %8.0f pages/s   ratio to raw %.1fx\n",
                t("Adapter_ExportPdf"), perSecond(t("Adapter_ExportPdf")), pdf);
    std::printf("RTF export         %8.2f ms   %8.0f pages/s   ratio to raw %.1fx\n",
                t("Adapter_ExportRtf"), perSecond(t("Adapter_ExportRtf")), rtf);
    std::printf("raw rows to text   %8.2f ms   %8.0f pages/s\n", t("Raw_PagesToTextFile"),
                perSecond(t("Raw_PagesToTextFile")));
    return 0;
}
