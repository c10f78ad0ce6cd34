// Storing one new TEÁOR item (VA8_9Replace with its key allocation) against
// plain SQLite making the same commits, and opening the items editor on a
// submission of 1,000 items against plain SQLite reading the same rows into a
// list of the same columns.
#include "BenchRatio.h"
#include "RawItemStore.h"
#include "SilentPrompter.h"
#include "core/AppContext.h"
#include "items/ItemStore.h"
#include "items/frmVA8_9.h"
#include "reference/PickerLists.h"
#include "reference/frmTORZSTEAORSZVAR.h"
#include "register/CompanyIndex.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>

namespace {

using namespace std::chrono_literals;

// The raw SQL writes CEGKOD 12 and the table KMT_0012 literally, so a change here needs those
// statements changed too.
constexpr int kCompany = 12;
// Stored items go to submission 5 and the listed ones to 6, so the rows the store benchmarks keep
// adding never enter the list the editor benchmarks open.
constexpr int kStoreSubmission = 5;
constexpr int kListSubmission = 6;
// The count the benchmark names and printed summaries also speak of.
constexpr int kListedItems = 1000;

// Shared state built once by prepare; dir owns every copied file, and the raw pair is kept apart
// from the files the context uses. prompter and clock are declared before context, so they outlive
// it.
struct Fixture {
    QTemporaryDir dir;
    SilentPrompter prompter;
    SystemClock clock;
    std::unique_ptr<AppContext> context;
    QString rawLapok;
    QString rawBlokkod;
};

// Points at main's Fixture from before the first benchmark runs; null until then.
Fixture* g_fixture = nullptr;

// The values Raw_NewItem writes: serial 7 and code 0111 appear there as literals, while line1,
// line2, permit and date404 are bound.
ItemValues sampleItem() {
    ItemValues values;
    values.serial = QStringLiteral("7");
    values.code = QStringLiteral("0111");
    values.year = QStringLiteral("08");
    values.line1 = QStringLiteral("Gabonaféle (kivéve: rizs), hüvelyes növény, ");
    values.line2 = QStringLiteral("olajos mag termesztése");
    values.permit = QStringLiteral("engedély");
    values.date402 = values.date403 = values.date404 = QStringLiteral("2026.12.12");
    return values;
}

// The ItemStore is built once, outside the loop, with the given pause; every iteration stores
// another new item with the same values, so the file grows by one item per iteration. A return of
// 0 counts as failure and stops the run.
void StoreItem(benchmark::State& state, std::chrono::milliseconds pause) {
    ItemStore store(*g_fixture->context,
                    ItemTargetOf(CompanyIndexTable(kCompany), kStoreSubmission, "29"), pause);
    const ItemValues values = sampleItem();
    for (auto _ : state) {
        if (store.VA8_9Replace(ItemMode::New, 0, values) == 0) {
            state.SkipWithError("A tétel tárolása nem sikerült.");
            break;
        }
    }
}

// No pause: this is the figure compared with Raw_NewItem, whose key pair does not pause either.
void Store_NewItem(benchmark::State& state) {
    StoreItem(state, 0ms);
}
// Pauses between the confirming reads as KeyAllocation does by default; printed beside the ratio,
// never part of it.
void Store_NewItemWithPauses(benchmark::State& state) {
    StoreItem(state, KeyAllocation::kDefaultPause);
}

// The same work on plain SQLite: both files opened, the index table looked
// for, the key pair, then the item row and the index row, each file in one
// transaction, the index file committed first.
void Raw_NewItem(benchmark::State& state) {
    // Converted once; the arrays must outlive every step, because bindText binds with
    // SQLITE_STATIC.
    const ItemValues values = sampleItem();
    const QByteArray line1 = values.line1.toUtf8();
    const QByteArray line2 = values.line2.toUtf8();
    const QByteArray permit = values.permit.toUtf8();
    const QByteArray date = values.date404.toUtf8();
    for (auto _ : state) {
        RawDb lapok(g_fixture->rawLapok);
        RawDb blokkod(g_fixture->rawBlokkod);
        // Looked up in every iteration; a missing table stops the run with an error instead of
        // timing failed inserts.
        sqlite3_stmt* tables = blokkod.prepare(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'KMT_0012'");
        const bool found = sqlite3_step(tables) == SQLITE_ROW;
        sqlite3_finalize(tables);
        if (!found) {
            state.SkipWithError("Hiányzik az indextábla.");
            break;
        }
        // Runs before either BEGIN IMMEDIATE here: its own connections take immediate transactions
        // on the lapok file, and would wait up to kBusyTimeoutMs behind a lock held by lapok. The
        // code it returns is used directly as LAPTETKOD.
        const sqlite3_int64 code = rawKeyPair(g_fixture->rawLapok);

        // The item row is written before the index row, yet the index file commits first.
        lapok.exec("BEGIN IMMEDIATE");
        sqlite3_stmt* item = lapok.prepare(
            "INSERT INTO VA8_9Data (LAPTETKOD, CEGKOD, DOKKOD, TETTIPKOD, TOROLT, BK9_01P1, "
            "BK9_01P2, BK9_01S01, BK9_01S06, BK9_01S02, BK9_01S03, BK9_01S04, BK9_01S05, "
            "BK9_01T, BK9_01S401, BK9_01S402, BK9_01S403, BK9_01S404) VALUES (?, 12, 5, 9, 0, 9, "
            "7, '0111', '08', ?, ?, 0, 0, 0, ?, ?, ?, ?)");
        sqlite3_bind_int64(item, 1, code);
        bindText(item, 2, line1.constData());
        bindText(item, 3, line2.constData());
        bindText(item, 4, permit.constData());
        // Parameters 5 to 7 put the one date into BK9_01S402, S403 and S404; parameter 4, the
        // permit, fills BK9_01S401.
        for (int i = 5; i <= 7; ++i) bindText(item, i, date.constData());
        sqlite3_step(item);
        sqlite3_finalize(item);

        blokkod.exec("BEGIN IMMEDIATE");
        sqlite3_stmt* index = blokkod.prepare(
            "INSERT INTO KMT_0012 (TIPUSKOD, LAPTETKOD, LAPBKKOD, BK_P1, BK_P2, MEZONEV, TOROLVE, "
            "TOROLT) VALUES ('VA8_9', ?, '29', 9, 7, 'BK9_01', 0, 0)");
        sqlite3_bind_int64(index, 1, code);
        sqlite3_step(index);
        sqlite3_finalize(index);
        blokkod.exec("COMMIT");
        lapok.exec("COMMIT");
    }
}

// Times building and showing the editor for the listed submission, and also its destruction at the
// end of the loop body, which comes after ResumeTiming; only hide is left out. itemCount is
// summed, so with kAvgIterations the counter shows the items per opening, 1,000 when every listed
// row is loaded.
void OpenEditor(benchmark::State& state, frmTORZSTEAORSZVAR* picker) {
    ItemsEditorCall call;
    call.cegKod = CompanyIndexTable(kCompany);
    call.dokKod = kListSubmission;
    int rows = 0;
    for (auto _ : state) {
        frmVA8_9 editor(*g_fixture->context, call, picker);
        editor.show();
        rows += editor.itemCount();
        state.PauseTiming();
        editor.hide();
        state.ResumeTiming();
    }
    state.counters["rows"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
}

// The run's picker, its TEÁOR lists loaded once, as the program keeps it.
void Editor_Open1000(benchmark::State& state) {
    // The picker lives for the whole benchmark; LoadTeaorList runs once with false and once with
    // true before timing starts, so no opening pays for the lists.
    frmTORZSTEAORSZVAR picker(*g_fixture->context);
    LoadTeaorList(*g_fixture->context, picker, false);
    LoadTeaorList(*g_fixture->context, picker, true);
    OpenEditor(state, &picker);
}

// A picker of the editor's own, so the TEÁOR lists are loaded at every opening.
void Editor_Open1000OwnPicker(benchmark::State& state) {
    OpenEditor(state, nullptr);
}

// Plain SQLite reading the same 1,000 rows into a list of thirteen columns.
void Raw_Read1000IntoList(benchmark::State& state) {
    // The file the editor reads, the context's copy holding the 1,000 listed rows, not the raw
    // pair.
    const QString lapok = g_fixture->context->paths().lapokDb();
    int rows = 0;
    for (auto _ : state) {
        // Built and destroyed inside the loop, taking its items with it, so each iteration times a
        // fresh widget.
        QTreeWidget list;
        list.setColumnCount(13);
        RawDb db(lapok);
        // Thirteen columns, filtered and ordered in SQL; TOROLT = 0 keeps all the rows
        // addListedItems writes, since it writes 0 there for each of them.
        sqlite3_stmt* stmt = db.prepare(
            "SELECT BK9_01P2,BK9_01S01,BK9_01S06,BK9_01S02,BK9_01S03,BK9_01S04,BK9_01S05,BK9_01T,"
            "BK9_01S401,BK9_01S402,BK9_01S403,BK9_01S404,LAPTETKOD FROM VA8_9Data WHERE DOKKOD = 6 "
            "AND TETTIPKOD = 9 AND TOROLT = 0 ORDER BY BK9_01P2");
        QList<QTreeWidgetItem*> items;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList texts;
            // A NULL column makes sqlite3_column_text return a null pointer, which fromUtf8 turns
            // into an empty text.
            for (int c = 0; c < 13; ++c)
                texts << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
            items << new QTreeWidgetItem(texts);
        }
        sqlite3_finalize(stmt);
        list.addTopLevelItems(items);
        // Sorts by the texts in column 0, not by the numeric order the SQL already returned.
        list.sortItems(0, Qt::AscendingOrder);
        rows += list.topLevelItemCount();
        // Shown inside the timing, as the editor is.
        list.show();
    }
    state.counters["rows"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
}

BENCHMARK(Store_NewItem)->Unit(benchmark::kMillisecond);
BENCHMARK(Store_NewItemWithPauses)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_NewItem)->Unit(benchmark::kMillisecond);
BENCHMARK(Editor_Open1000)->Unit(benchmark::kMillisecond);
BENCHMARK(Editor_Open1000OwnPicker)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_Read1000IntoList)->Unit(benchmark::kMillisecond);

// The && chain stops at the first step that fails, and QFile::copy fails when the target exists,
// so each folder can be filled only once. Owner read and write is set on both copies so that they
// can be written whatever the source files' permissions are.
bool copyDataFiles(const ProgramPaths& built, const QString& folder) {
    return QDir().mkpath(folder) &&
           QFile::copy(built.sourceLapokDb(), ProgramPaths::lapokDbIn(folder)) &&
           QFile::copy(built.sourceBlokkodDb(), ProgramPaths::blokkodDbIn(folder)) &&
           QFile::setPermissions(ProgramPaths::lapokDbIn(folder),
                                 QFile::ReadOwner | QFile::WriteOwner) &&
           QFile::setPermissions(ProgramPaths::blokkodDbIn(folder),
                                 QFile::ReadOwner | QFile::WriteOwner);
}

// A submission of 1,000 items with their index rows, written in one go.
void addListedItems(const QString& lapok, const QString& blokkod) {
    // Row i gets LAPTETKOD 100000 + i, serial i and code 1000 + i % 9000, which for i up to 1,000
    // runs from 1001 to 2000; every tenth row, 100 in all, gets BK9_01T = -1. Each index row pairs
    // the same LAPTETKOD with the serial.
    RawDb items(lapok);
    RawDb index(blokkod);
    // Plain BEGIN on both files, so all 2,000 inserts land in one commit per file.
    items.exec("BEGIN");
    index.exec("BEGIN");
    sqlite3_stmt* item = items.prepare(
        "INSERT INTO VA8_9Data (LAPTETKOD, CEGKOD, DOKKOD, TETTIPKOD, TOROLT, BK9_01P1, "
        "BK9_01P2, BK9_01S01, BK9_01S06, BK9_01S02, BK9_01S03, BK9_01S04, BK9_01S05, BK9_01T, "
        "BK9_01S401, BK9_01S402, BK9_01S403, BK9_01S404) VALUES (?, 12, 6, 9, 0, 9, ?, ?, '08', "
        "'Gabonaféle (kivéve: rizs), hüvelyes növény, ', 'olajos mag termesztése', 0, 0, ?, '', "
        "'2026.12.12', '2026.12.12', '2026.12.12')");
    sqlite3_stmt* row =
        index.prepare("INSERT INTO KMT_0012 VALUES ('VA8_9', ?, '29', 9, ?, 'BK9_01', 0, 0)");
    for (int i = 1; i <= kListedItems; ++i) {
        const QByteArray code = QByteArray::number(1000 + i % 9000);
        sqlite3_bind_int(item, 1, 100000 + i);
        sqlite3_bind_int(item, 2, i);
        // SQLITE_TRANSIENT because code is destroyed at the end of each pass; SQLite keeps its own
        // copy of the text.
        sqlite3_bind_text(item, 3, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(item, 4, i % 10 == 0 ? -1 : 0);
        sqlite3_step(item);
        sqlite3_reset(item);
        sqlite3_bind_int(row, 1, 100000 + i);
        sqlite3_bind_int(row, 2, i);
        sqlite3_step(row);
        sqlite3_reset(row);
    }
    sqlite3_finalize(item);
    sqlite3_finalize(row);
    // Here the item file commits first, the reverse of Raw_NewItem.
    items.exec("COMMIT");
    index.exec("COMMIT");
}

bool prepare(Fixture& f) {
    const ProgramPaths built(QStringLiteral(ORVENYES_PROGRAM_FOLDER));
    // A program folder of its own: opening a file leaves its lock file beside it.
    ProgramPaths paths(f.dir.filePath(QStringLiteral("program")));
    if (!QDir().mkpath(paths.kmtFolder()) || !QFile::copy(built.feteorDb(), paths.feteorDb()))
        return false;
    paths.setDataFolder(f.dir.filePath(QStringLiteral("adat")));
    const QString raw = f.dir.filePath(QStringLiteral("nyers"));
    if (!copyDataFiles(built, paths.dataFolder()) || !copyDataFiles(built, raw)) return false;
    f.rawLapok = ProgramPaths::lapokDbIn(raw);
    f.rawBlokkod = ProgramPaths::blokkodDbIn(raw);
    f.context = std::make_unique<AppContext>(paths, Settings{}, f.prompter, f.clock);
    f.context->entryCode = 1;
    f.context->workCegkod = kCompany;
    if (!EnsureCompanyIndex(*f.context)) return false;
    RawDb(f.rawBlokkod)
        .exec(
            "CREATE TABLE KMT_0012(TIPUSKOD TEXT (10) NOT NULL, LAPTETKOD LONG NOT NULL, "
            "LAPBKKOD TEXT (20) NOT NULL, BK_P1 SHORT NOT NULL, BK_P2 SHORT NOT NULL, MEZONEV "
            "TEXT (20) NOT NULL, TOROLVE BYTE, TOROLT BIT);"
            "CREATE INDEX KMT_0012_LAPTETKOD ON KMT_0012(LapTetKod);");
    // The listed items go into the context's own files, which the editor and Raw_Read1000IntoList
    // both read; the raw pair never receives them.
    addListedItems(paths.lapokDb(), paths.blokkodDb());
    // addListedItems reports no failure, so prepare succeeds once the index table is in place.
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Set before QApplication is built, because the platform is chosen then; a value already in
    // the environment is left as it is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's remarks on window stacking would bury the figures.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        // Only critical and fatal messages reach stderr; debug, info and warning messages are
        // dropped.
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    // QApplication rather than QCoreApplication, because the benchmarks build widgets; made before
    // the Fixture, so it outlives it.
    QApplication app(argc, argv);
    Fixture fixture;
    if (!prepare(fixture)) {
        std::fprintf(stderr, "Az adatfájlok nem készíthetők elő: %s\n", ORVENYES_PROGRAM_FOLDER);
        return 1;
    }
    g_fixture = &fixture;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // Only the store benchmark without pauses enters the ratio against the target of 1.5; the
    // median with pauses is printed on the same line.
    const double storeRatio = reporter.printRatio("NewItem", "Store_NewItem", "Raw_NewItem");
    if (storeRatio > 0)
        std::printf(
            "Új tétel tárolása (VA8_9Replace kódkéréssel): %.2f ms, nyers SQLite ugyanazokkal a "
            "véglegesítésekkel: %.2f ms, arány %.2f (cél <= 1.5) -> %s; a kódkérés szüneteivel "
            "%.2f ms\n",
            reporter.median("Store_NewItem"), reporter.median("Raw_NewItem"), storeRatio,
            storeRatio <= 1.5 ? "teljesül" : "NEM teljesül",
            reporter.median("Store_NewItemWithPauses"));
    // The editor with the shared picker is the side compared with the raw list; the own-picker
    // median is printed alongside it without a ratio of its own.
    const double openRatio =
        reporter.printRatio("Open1000", "Editor_Open1000", "Raw_Read1000IntoList");
    if (openRatio > 0)
        std::printf(
            "A szerkesztő megnyitása 1000 tétellel: %.2f ms (saját TEÁOR-listákkal %.2f ms), "
            "nyers SQLite ugyanazokkal a sorokkal listába: %.2f ms, arány %.2f\n",
            reporter.median("Editor_Open1000"), reporter.median("Editor_Open1000OwnPicker"),
            reporter.median("Raw_Read1000IntoList"), openRatio);
    return 0;
}
