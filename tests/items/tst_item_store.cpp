// The item store on real data files: the sheet row, storing, changing and
// deleting items across the three stores, the failures that must leave the
// files as they were, and the deletion of a submission's items.
#include "common/RawSql.h"
#include "items/ItemStore.h"
#include "items/ItemsFixture.h"

#include <QDir>
#include <QtTest>

#include <functional>

namespace {

using namespace std::chrono_literals;

// A prompter that lets a test act at the moment a question is asked, as
// another program copy would meanwhile.
class ActingPrompter : public Prompter {
  public:
    // Called with each message; when it is empty, show answers with the message's default.
    std::function<Msg::Answer(const Message&)> act;
    QStringList texts;
    // Records every text and returns act's answer, so a test can change the files while the store
    // is waiting for that answer.
    Msg::Answer show(const Message& message) override {
        texts << message.text;
        return act ? act(message) : message.defaultAnswer;
    }
    // Beeps do nothing here.
    void beep() override {}
};

// Values for a new item: two description lines, the main-activity and public-benefit flags set,
// not withdrawn, a permit with leading and trailing blanks and an apostrophe, and three dates. The
// row checks below expect the permit stored exactly as given, blanks and apostrophe included.
ItemValues sampleValues() {
    ItemValues values;
    values.serial = QStringLiteral("7");
    values.code = QStringLiteral("0111");
    values.year = QStringLiteral("08");
    values.line1 = QStringLiteral("Gabonaféle (kivéve: rizs), hüvelyes növény, ");
    values.line2 = QStringLiteral("olajos mag termesztése");
    values.mainActivity = true;
    values.publicBenefit = true;
    values.withdrawn = false;
    values.permit = QStringLiteral(" O'Brien engedélye ");
    values.date402 = QStringLiteral("2026.12.01");
    values.date403 = QStringLiteral("2026.12.01");
    values.date404 = QStringLiteral("2026.12.02");
    return values;
}

}  // namespace

class ItemStoreTest : public ItemsLogicTestBase {
    Q_OBJECT

  private:
    // A store for the given index table, the fixture's submission and "29", with a 0ms duration.
    // Tests pass another table name to reach the missing-table path.
    ItemStore store(const QString& table = ItemsLogicTestBase::indexTable()) {
        return ItemStore(context(), ItemTargetOf(table, ItemsLogicTestBase::kSubmission, "29"),
                         0ms);
    }

    // Reads the item row as one string joined with '|', so a single comparison checks every column
    // in the order listed, with TOROLT last.
    QString itemRow(qint32 code) {
        return data()
            .value(QStringLiteral(
                       "SELECT CEGKOD & '|' & DOKKOD & '|' & TETTIPKOD & '|' & BK9_01P1 & '|' & "
                       "BK9_01P2 & '|' & BK9_01S01 & '|' & BK9_01S06 & '|' & BK9_01S02 & '|' & "
                       "BK9_01S03 & '|' & BK9_01S04 & '|' & BK9_01S05 & '|' & BK9_01T & '|' & "
                       "BK9_01S401 & '|' & BK9_01S402 & '|' & BK9_01S403 & '|' & BK9_01S404 & "
                       "'|' & TOROLT FROM VA8_9Data WHERE LAPTETKOD = ?"),
                   {code})
            .toString();
    }
    // Does the same for the item's row in the fixture's index table, again with TOROLT last.
    QString indexRow(qint32 code) {
        return data()
            .indexValue(QStringLiteral("SELECT TIPUSKOD & '|' & LAPBKKOD & '|' & BK_P1 & '|' & "
                                       "BK_P2 & '|' & MEZONEV & '|' & TOROLVE & '|' & TOROLT "
                                       "FROM ") +
                            ItemsLogicTestBase::indexTable() +
                            QStringLiteral(" WHERE LAPTETKOD = ?"),
                        {code})
            .toString();
    }

  private slots:
    // Which existing LAPOK row leads to which print number for the new VA8_9 sheet of submission
    // 5. A live sheet of submission 5 with print number 3 gives 4. A sheet without a number, a
    // deleted VA8_9 sheet, or a sheet of submission 6 leaves the new number at 1.
    void sheetRowIsMadeOnceWithTheNextPrintNumber_data() {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<int>("expected");
        QTest::newRow("no sheet") << "" << 1;
        QTest::newRow("another live sheet")
            << "INSERT INTO LAPOK VALUES (5, 'EA1', 0, 3, FALSE)" << 4;
        QTest::newRow("sheet without number") << "INSERT INTO LAPOK (DOKKOD, TIPUSKOD) VALUES "
                                                 "(5, 'EA1')"
                                              << 1;
        QTest::newRow("deleted VA8_9 sheet")
            << "INSERT INTO LAPOK VALUES (5, 'VA8_9', 0, 6, TRUE)" << 1;
        QTest::newRow("other submission")
            << "INSERT INTO LAPOK VALUES (6, 'VA8_9', 0, 2, FALSE)" << 1;
    }
    void sheetRowIsMadeOnceWithTheNextPrintNumber() {
        QFETCH(QString, existing);
        QFETCH(int, expected);
        // An empty text means there is no sheet row before the call.
        if (!existing.isEmpty()) data().exec(existing);
        const QString live = QStringLiteral(
            "SELECT PRINTSORSZAM FROM LAPOK WHERE DOKKOD = 5 AND TIPUSKOD = 'VA8_9' AND TOROLT "
            "= FALSE");
        // The first call makes exactly one live VA8_9 sheet row, with LAPTETKOD 0 and the expected
        // print number.
        QVERIFY(store().VA8_9Lap_Ensure());
        QCOMPARE(data().count(live), 1);
        QCOMPARE(data().value(live).toInt(), expected);
        QCOMPARE(data()
                     .value(QStringLiteral("SELECT LAPTETKOD FROM LAPOK WHERE DOKKOD = 5 AND "
                                           "TIPUSKOD = 'VA8_9' AND TOROLT = FALSE"))
                     .toInt(),
                 0);
        // After the row is made, the LAPOK key row reads "1/0".
        QCOMPARE(data().keyRow("LAPOK"), QStringLiteral("1/0"));

        // A second call finds the row: still one row, the key row unchanged, and no message.
        QVERIFY(store().VA8_9Lap_Ensure());
        QCOMPARE(data().count(live), 1);
        QCOMPARE(data().keyRow("LAPOK"), QStringLiteral("1/0"));
        QVERIFY(prompter().shown.isEmpty());
    }

    // Another copy holds the "LAPOK" lock and makes the row meanwhile: the
    // second look inside the lock finds it, and no second row is made.
    void sheetRowMadeByAnotherCopyMeanwhileIsNotDoubled() {
        // Marks the LAPOK lock as held by entry code 3, so the copy with entry code 7 below finds
        // it taken.
        data().exec(QStringLiteral(
            "UPDATE KMTKODOK SET TRANSLOCK = TRUE, BELEPKOD = 3 WHERE TABLENAME = 'LAPOK'"));
        ActingPrompter acting;
        // A second context on the same files, with the acting prompter and its own entry code.
        AppContext copy(context().paths(), Settings::readFrom(context().paths().networkIni()),
                        acting, clock());
        copy.entryCode = 7;
        // While the lock question is open, the other copy makes the sheet row and frees the lock.
        // The Yes then lets the store try again.
        acting.act = [this](const Message&) {
            data().exec(QStringLiteral("INSERT INTO LAPOK VALUES (5, 'VA8_9', 0, 1, FALSE)"));
            data().exec(
                QStringLiteral("UPDATE KMTKODOK SET TRANSLOCK = FALSE, BELEPKOD = 0 "
                               "WHERE TABLENAME = 'LAPOK'"));
            return Msg::Answer::Yes;
        };
        ItemStore store(copy, ItemTargetOf(ItemsLogicTestBase::indexTable(), 5, "29"), 0ms);
        // Ensure succeeds after one question, finds the row the other copy made, and leaves the
        // key row at "1/0".
        QVERIFY(store.VA8_9Lap_Ensure());
        QCOMPARE(acting.texts,
                 QStringList{"A LAPOK táblát a 3 folyamatosan zárolja! Folytatja a próbálkozást?"});
        QCOMPARE(sheetRows(), 1);
        QCOMPARE(data().keyRow("LAPOK"), QStringLiteral("1/0"));
    }

    // A No to the lock question makes Ensure return false, with no row made.
    void refusedSheetLockMakesNoRow() {
        data().exec(QStringLiteral(
            "UPDATE KMTKODOK SET TRANSLOCK = TRUE, BELEPKOD = 3 WHERE TABLENAME = 'LAPOK'"));
        prompter().answer(Msg::Answer::No);
        QVERIFY(!store().VA8_9Lap_Ensure());
        QCOMPARE(prompter().texts(),
                 QStringList{"A LAPOK táblát a 3 folyamatosan zárolja! Folytatja a próbálkozást?"});
        QCOMPARE(sheetRows(), 0);
    }

    // The progress hooks record the maximum, each step and the finish.
    void newItemIsWrittenIntoItemAndIndexRow() {
        QList<int> steps;
        int maximum = 0;
        bool finished = false;
        ItemStore writer = store();
        writer.setProgress(
            {[&](int m) { maximum = m; }, [&](int v) { steps << v; }, [&] { finished = true; }});
        // Code 0 with New asks for a new key; the first one given out is 1.
        const qint32 code = writer.VA8_9Replace(ItemMode::New, 0, sampleValues());
        QCOMPARE(code, 1);
        // Flags are stored as -1 for true and 0 for false: main activity and public benefit -1,
        // withdrawn 0. The final 0 is TOROLT.
        QCOMPARE(itemRow(code),
                 QStringLiteral("12|5|9|9|7|0111|08|Gabonaféle (kivéve: rizs), hüvelyes növény, "
                                "|olajos mag termesztése|-1|-1|0| O'Brien engedélye "
                                "|2026.12.01|2026.12.01|2026.12.02|0"));
        // The index row carries the type, the target's "29", serial 7 and the field name, with
        // both trailing flags at 0.
        QCOMPARE(indexRow(code), QStringLiteral("VA8_9|29|9|7|BK9_01|0|0"));
        QCOMPARE(data().keyRow("VA8_9DATA"), QStringLiteral("1/0"));
        // The maximum is 18 and the steps come in twos, 2 to 18, nine in all; the finish hook
        // runs.
        QCOMPARE(maximum, 18);
        QCOMPARE(steps, (QList<int>{2, 4, 6, 8, 10, 12, 14, 16, 18}));
        QVERIFY(finished);
        QVERIFY(prompter().shown.isEmpty());

        // A second New on the same store gets key 2 and a second row.
        QCOMPARE(writer.VA8_9Replace(ItemMode::New, 0, sampleValues()), 2);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM VA8_9Data")), 2);
    }

    // A change keeps the key. Serial 30000, withdrawn set and main activity cleared give flags 0,
    // -1, -1 in the item row and 1 in the index row's withdrawn column.
    void changeRewritesTheItemAndItsIndexRow() {
        const qint32 code = addItem({3, "4511", "régi szöveg"});
        ItemValues values = sampleValues();
        values.serial = QStringLiteral("30000");
        values.withdrawn = true;
        values.mainActivity = false;
        QCOMPARE(store().VA8_9Replace(ItemMode::Change, code, values), code);
        QCOMPARE(itemRow(code),
                 QStringLiteral("12|5|9|9|30000|0111|08|Gabonaféle (kivéve: rizs), hüvelyes "
                                "növény, |olajos mag termesztése|0|-1|-1| O'Brien engedélye "
                                "|2026.12.01|2026.12.01|2026.12.02|0"));
        QCOMPARE(indexRow(code), QStringLiteral("VA8_9|29|9|30000|BK9_01|1|0"));
        // A change takes no new key: the key row reads the item's code followed by "/0".
        QCOMPARE(data().keyRow("VA8_9DATA"), QString::number(code) + QStringLiteral("/0"));
    }

    // The sheet row is made first, so the test can see that a delete leaves it in place.
    void deleteMarksItemAndIndexRowAndKeepsTheSheet() {
        QVERIFY(store().VA8_9Lap_Ensure());
        const qint32 code = addItem({1, "0111", "első"});
        const qint32 other = addItem({2, "0112", "második"});
        // Delete sets TOROLT to -1 in both rows and keeps serial 1. The other item stays live and
        // the sheet row stays.
        QCOMPARE(store().VA8_9Replace(ItemMode::Delete, code, sampleValues()), code);
        QVERIFY(itemRow(code).endsWith(QStringLiteral("|-1")));
        QCOMPARE(serialOf(code), qint64(1));
        QVERIFY(indexRow(code).endsWith(QStringLiteral("|-1")));
        QVERIFY(itemRow(other).endsWith(QStringLiteral("|0")));
        QCOMPARE(data().count(QStringLiteral(
                     "SELECT * FROM LAPOK WHERE DOKKOD = 5 AND TIPUSKOD = 'VA8_9' AND "
                     "TOROLT = FALSE")),
                 1);
        // A deleted item cannot be deleted or changed again.
        QCOMPARE(store().VA8_9Replace(ItemMode::Delete, code, sampleValues()), 0);
        // The second delete returns 0 and shows the damaged-table message.
        QCOMPARE(prompter().texts(),
                 QStringList{"A <<VA8_9Data>> tábla rekordjai sérültek...hívja a programozót!"});
    }

    // Each name here must be reported as missing: an unknown table, a three-digit number, SQL text
    // after the name, and lower case.
    void missingIndexTableStopsEveryStore_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("mode");
        QTest::newRow("no such company table, new") << "KMT_0099" << int(ItemMode::New);
        QTest::newRow("no such company table, change") << "KMT_0099" << int(ItemMode::Change);
        QTest::newRow("no such company table, delete") << "KMT_0099" << int(ItemMode::Delete);
        QTest::newRow("three digits") << "KMT_012" << int(ItemMode::New);
        QTest::newRow("text after the name") << "KMT_0012 WHERE 1=1" << int(ItemMode::New);
        QTest::newRow("lower case") << "kmt_0012" << int(ItemMode::New);
    }
    // In every mode the store returns 0 with a critical message. The item row, its index row, the
    // row count and the key row stay as they were.
    void missingIndexTableStopsEveryStore() {
        QFETCH(QString, table);
        QFETCH(int, mode);
        const qint32 code = addItem({4, "0111", "első"});
        const QString before = itemRow(code);
        QCOMPARE(store(table).VA8_9Replace(ItemMode(mode), code, sampleValues()), 0);
        QCOMPARE(prompter().texts(),
                 QStringList{QStringLiteral("Hiányzik az %1 adattábla!!!").arg(table)});
        QCOMPARE(prompter().last().icon, Msg::Icon::Critical);
        QCOMPARE(prompter().last().title, QStringLiteral("Figyelem"));
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM VA8_9Data")), 1);
        QCOMPARE(itemRow(code), before);
        QCOMPARE(indexRow(code), QStringLiteral("VA8_9|29|9|4|BK9_01|0|0"));
        QCOMPARE(data().keyRow("VA8_9DATA"), QString::number(code) + QStringLiteral("/0"));
    }

    // With the index table emptied, changing an existing item returns 0 and names the damaged
    // company table, and the item row is back as before.
    void changedItemWithoutIndexRowIsReportedAndRolledBack() {
        const qint32 code = addItem({4, "0111", "első"});
        data().execIndex(QStringLiteral("DELETE FROM ") + ItemsLogicTestBase::indexTable());
        const QString before = itemRow(code);
        QCOMPARE(store().VA8_9Replace(ItemMode::Change, code, sampleValues()), 0);
        QCOMPARE(prompter().texts(),
                 QStringList{"A cég kód táblája megsérült...hívja a programozót!"});
        QCOMPARE(itemRow(code), before);
    }

    // The engine fails on the index row: the item row written before it in the
    // other file is rolled back too, and the user is told that nothing was stored.
    void engineFailureStoresNothing() {
        // Makes every insert into the index table in the BLOKKOD file fail.
        QVERIFY(rawExec(context().paths().blokkodDb(),
                        "CREATE TRIGGER refuse BEFORE INSERT ON KMT_0012 BEGIN "
                        "SELECT RAISE(ABORT, 'no'); END;"));
        // The New fails after the item row was written, and exactly one message is shown.
        QCOMPARE(store().VA8_9Replace(ItemMode::New, 0, sampleValues()), 0);
        QCOMPARE(prompter().shown.size(), 1);
        QVERIFY(prompter().last().text.startsWith(QStringLiteral("A tétel tárolása nem sikerült!") +
                                                  kNothingStored));
        // The text ends with the engine's "no" and, in parentheses, the LAPOK file path in native
        // separators.
        QVERIFY(prompter().last().text.endsWith(
            QStringLiteral("no (") + QDir::toNativeSeparators(context().paths().lapokDb()) + u')'));
        // Neither file keeps a row.
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM VA8_9Data")), 0);
        QCOMPARE(data().indexCount(QStringLiteral("SELECT * FROM KMT_0012")), 0);
        // The code stays used, and its key row free.
        QCOMPARE(data().keyRow("VA8_9DATA"), QStringLiteral("1/0"));
    }

    // Four items: three of the fixture's submission, among them a withdrawn one and one added with
    // 8 in place of the default 9. The fourth is other, added with 9 and 6 in the last two places.
    void deleteAllMarksEveryItemOfTheSubmission() {
        const qint32 live = addItem({1, "0111", "élő"});
        const qint32 withdrawn = addItem({2, "0112", "visszavont", true});
        const qint32 block8 = addItem({3, "0113", "8-as blokk", false, "08", false, 8});
        const qint32 other = addItem({1, "0111", "másik", false, "08", false, 9, 6});
        int rows = 0;
        ItemStore writer = store();
        // Only the maximum hook is set; the step and finish hooks stay empty.
        writer.setProgress({[&](int m) { rows = m; }, {}, {}});
        QVERIFY(writer.VA8_9Data_DeleteAll());
        // The maximum is 3, the three items of the submission, whatever their withdrawn flag or
        // that 8.
        QCOMPARE(rows, 3);
        for (const qint32 code : {live, withdrawn, block8}) {
            QVERIFY2(itemRow(code).endsWith(QStringLiteral("|-1")), qPrintable(itemRow(code)));
            QVERIFY(indexRow(code).endsWith(QStringLiteral("|-1")));
        }
        // other keeps TOROLT 0 in both tables, and no message is shown.
        QVERIFY(itemRow(other).endsWith(QStringLiteral("|0")));
        QVERIFY(indexRow(other).endsWith(QStringLiteral("|0")));
        QVERIFY(prompter().shown.isEmpty());
    }

    // A missing index table makes DeleteAll return false with the missing-table message, and no
    // row is marked.
    void deleteAllWithoutIndexTableChangesNothing() {
        const qint32 code = addItem({1, "0111", "élő"});
        QVERIFY(!store(QStringLiteral("KMT_0099")).VA8_9Data_DeleteAll());
        QCOMPARE(prompter().texts(), QStringList{"Hiányzik az KMT_0099 adattábla!!!"});
        QVERIFY(itemRow(code).endsWith(QStringLiteral("|0")));
    }

    // The engine fails on an index row or on an item row: the message names
    // the step, and both files keep every row as it was.
    void deleteAllFailureNamesTheStepAndRollsBack_data() {
        // Which file gets the trigger: "LAPOK" picks the item file, any other text the BLOKKOD
        // file.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("trigger");
        QTest::addColumn<QString>("headline");
        QTest::newRow("index row") << "BLOKKOD"
                                   << QByteArray(
                                          "CREATE TRIGGER refuse BEFORE UPDATE ON KMT_0012 "
                                          "BEGIN SELECT RAISE(ABORT, 'no'); END;")
                                   << "A KMT_0012 adattábla tételeinek törlése nem sikerült!";
        // The item-row trigger fires only for code 0112. The first item's update is let through,
        // so the rollback has to undo a row that was written.
        QTest::newRow("item row") << "LAPOK"
                                  << QByteArray(
                                         "CREATE TRIGGER refuse BEFORE UPDATE ON VA8_9Data "
                                         "WHEN NEW.BK9_01S01 = '0112' BEGIN SELECT "
                                         "RAISE(ABORT, 'no'); END;")
                                  << "A VA8_9Data tételek törlése nem sikerült!";
    }
    void deleteAllFailureNamesTheStepAndRollsBack() {
        QFETCH(QString, file);
        QFETCH(QByteArray, trigger);
        QFETCH(QString, headline);
        const qint32 first = addItem({1, "0111", "élő"});
        const qint32 second = addItem({2, "0112", "másik"});
        QVERIFY(rawExec(file == QLatin1String("LAPOK") ? context().paths().lapokDb()
                                                       : context().paths().blokkodDb(),
                        trigger.constData()));
        // DeleteAll returns false and shows one critical message that begins with the data set's
        // headline.
        QVERIFY(!store().VA8_9Data_DeleteAll());
        QCOMPARE(prompter().shown.size(), 1);
        QVERIFY2(prompter().last().text.startsWith(headline + kNothingStored),
                 qPrintable(prompter().last().text));
        QCOMPARE(prompter().last().icon, Msg::Icon::Critical);
        // Both items keep TOROLT 0 in both files.
        for (const qint32 code : {first, second}) {
            QVERIFY(itemRow(code).endsWith(QStringLiteral("|0")));
            QVERIFY(indexRow(code).endsWith(QStringLiteral("|0")));
        }
    }
};

QTEST_MAIN(ItemStoreTest)
#include "tst_item_store.moc"
