// Opening the register browser on a large register (9,999 companies, 30,000
// submissions) against plain SQLite reading the same two register queries from
// the same file.
#include "BenchRatio.h"
#include "SilentPrompter.h"
#include "core/AppContext.h"
#include "register/RegisterTreeData.h"
#include "register/frmCegbej.h"
#include "store/Database.h"
#include "store/OpenDataFile.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kCompanies = 9999;
constexpr int kSubmissions = 30000;

struct Fixture {
    QString lapok;
    std::unique_ptr<AppContext> context;
};

Fixture* g_fixture = nullptr;

// Company names that spread over the alphabet, accented initials among them,
// so that sorting the tree does real work.
QString companyName(int code) {
    // The initial is chosen by (code × 7) mod 10 and the number by (code × 7919) mod 100000. Code
    // 1 gives "Szember 7919 Kft." and code 2 gives "Gember 15838 Kft.".
    static const QStringList initials{
        QStringLiteral("Á"), QStringLiteral("B"), QStringLiteral("Cs"), QStringLiteral("É"),
        QStringLiteral("G"), QStringLiteral("K"), QStringLiteral("Ö"),  QStringLiteral("Sz"),
        QStringLiteral("Ü"), QStringLiteral("Zs")};
    return initials.at((code * 7) % initials.size()) +
           QStringLiteral("ember %1 Kft.").arg((code * 7919) % 100000);
}

// All rows go in one transaction. Every fiftieth company and every fortieth submission get a true
// deleted flag. Submission n belongs to company (n × 31) mod 9999 + 1, so submission 1 goes to
// company 32 and every company code stays between 1 and 9999.
void fillRegister(AppContext& context) {
    Database db = openDataFile(context, context.paths().lapokDb());
    Transaction transaction(db);
    for (int code = 1; code <= kCompanies; ++code)
        db.execute(QStringLiteral("INSERT INTO CEGEK VALUES (?, ?, '01-09-563718', "
                                  "'24861359-2-42', '', ?, ?, '', '')"),
                   {code, companyName(code), code % 50 == 0, companyName(code)});
    for (int code = 1; code <= kSubmissions; ++code)
        db.execute(QStringLiteral("INSERT INTO DOKUMENTUM VALUES (?, ?, ?, '2026.03.05', "
                                  "'Minta Elek', 'Budapest', ?)"),
                   {(code * 31) % kCompanies + 1, code,
                    QStringLiteral("TEÁOR változás %1").arg(code), code % 40 == 0});
    transaction.commit();
}

// The counter averages the child count of the first top-level node per iteration.
void OpenBrowser(benchmark::State& state) {
    int nodes = 0;
    for (auto _ : state) {
        auto browser = std::make_unique<frmCegbej>(*g_fixture->context);
        browser->show();
        nodes += browser->tree()->topLevelItem(0)->childCount();
        // Closing is not part of opening.
        state.PauseTiming();
        browser.reset();
        state.ResumeTiming();
    }
    state.counters["companies"] = benchmark::Counter(nodes, benchmark::Counter::kAvgIterations);
}

// Every column is fetched as text so SQLite does the conversion. The row count is added to the
// caller's counter.
void readAll(sqlite3* db, const char* sql, int columns, int& rows) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
        ++rows;
    }
    sqlite3_finalize(stmt);
}

// The connection is opened and closed inside the loop, so that cost is timed along with both
// queries.
void Raw_TwoQueries(benchmark::State& state) {
    const QByteArray path = g_fixture->lapok.toUtf8();
    int rows = 0;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        readAll(db, "SELECT CEGNEV, ADOSZAM, CEGKOD, TOROLT FROM CEGEK WHERE TOROLT=0", 4, rows);
        readAll(db,
                "SELECT DOKNEV, DOKDATUM, CEGKOD, DOKKOD, TOROLT FROM DOKUMENTUM WHERE TOROLT=0", 5,
                rows);
        sqlite3_close_v2(db);
    }
    state.counters["rows"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
}

// Part of opening that plain SQLite does not do: putting the companies into
// Hungarian alphabetical order (the browser does it while its second connection
// reads the submissions).
void HungarianOrder(benchmark::State& state) {
    // The register is read once outside the loop, so only the sorting is timed.
    const RegisterContents contents = ReadRegister(*g_fixture->context).value();
    for (auto _ : state) benchmark::DoNotOptimize(CompaniesInTreeOrder(contents.companies));
}

BENCHMARK(OpenBrowser)->Unit(benchmark::kMillisecond);
BENCHMARK(HungarianOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_TwoQueries)->Unit(benchmark::kMillisecond);

}  // namespace

// The LAPOK copy goes to a temporary data folder while the delivered program folder stays in use.
// It is given owner read and write permission so that fillRegister can write to it before any
// benchmark runs.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const ProgramPaths delivered(QStringLiteral(ORVENYES_PROGRAM_FOLDER));
    const QString data = dir.filePath(QStringLiteral("adat"));
    Fixture fixture;
    fixture.lapok = ProgramPaths::lapokDbIn(data);
    if (!QDir().mkpath(data) || !QFile::copy(delivered.sourceLapokDb(), fixture.lapok)) {
        std::fprintf(stderr, "LAPOK.MDB nem található a programkönyvtárban\n");
        return 1;
    }
    QFile::setPermissions(fixture.lapok, QFile::ReadOwner | QFile::WriteOwner);
    SilentPrompter prompter;
    SystemClock clock;
    fixture.context = std::make_unique<AppContext>(delivered, Settings{}, prompter, clock);
    fixture.context->paths().setDataFolder(data);
    fillRegister(*fixture.context);
    g_fixture = &fixture;

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Opening the browser measured against the two raw queries.
    const double ratio = reporter.printRatio("OpenBrowser", "OpenBrowser", "Raw_TwoQueries");
    if (ratio > 0)
        std::printf(
            "Register browser, %d companies and %d submissions: ours %.1f ms, raw %.1f ms, "
            "ratio %.2f (target <= 2)\n",
            kCompanies, kSubmissions, reporter.median("OpenBrowser"),
            reporter.median("Raw_TwoQueries"), ratio);
    std::printf(
        "putting the companies in Hungarian order, done while the submissions are read: "
        "%.1f ms\n",
        reporter.median("HungarianOrder"));
    g_fixture = nullptr;
    return 0;
}
