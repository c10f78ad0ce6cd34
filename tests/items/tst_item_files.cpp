// The writes over both shared item files: an item row in LAPOK.MDB and its
// index row in BLOKKOD.MDB are stored together or not at all. Another program
// copy, a real second process, is reading LAPOK.MDB when a write is about to
// commit, so that the commit of LAPOK.MDB fails; afterwards neither file holds
// any of the write, and the user was told that nothing was stored.
#include "common/HoldingCopy.h"
#include "items/ItemImport.h"
#include "items/ItemRenumber.h"
#include "items/ItemStore.h"
#include "items/ItemsFixture.h"

#include <QCoreApplication>
#include <QtTest>

#include <optional>

namespace {

using namespace std::chrono_literals;

enum class WritePath { NewItem, DeletedItem, Import, Renumber, DeleteAll };

}  // namespace

Q_DECLARE_METATYPE(WritePath)

class ItemFilesTest : public ItemsLogicTestBase {
    Q_OBJECT

  private:
    ItemTarget target() const {
        return ItemTargetOf(indexTable(), kSubmission, QStringLiteral("29"));
    }

    // Every row of both files that the item writes touch.
    QString bothFiles() {
        return data()
                   .value(QStringLiteral(
                       "SELECT group_concat(LAPTETKOD || ':' || BK9_01P2 || ':' || BK9_01S01 || "
                       "':' || TOROLT, ' ') FROM (SELECT * FROM VA8_9Data ORDER BY LAPTETKOD)"))
                   .toString() +
               QStringLiteral(" | ") +
               data()
                   .indexValue(QStringLiteral("SELECT group_concat(LAPTETKOD || ':' || BK_P2 || "
                                              "':' || TOROLT, ' ') FROM (SELECT * FROM ") +
                               indexTable() + QStringLiteral(" ORDER BY LAPTETKOD)"))
                   .toString();
    }

    static ItemValues newValues() {
        ItemValues values;
        values.serial = QStringLiteral("12");
        values.code = QStringLiteral("4711");
        values.year = QStringLiteral("08");
        values.line1 = QStringLiteral("Élelmiszer jellegű ");
        values.line2 = QStringLiteral("bolti vegyes kiskereskedelem");
        values.date404 = QStringLiteral("2026.02.03");
        return values;
    }

    // Runs the write; its progress display sees each stage. Returns the
    // message the write gave: the renumbering returns it, the others show it.
    std::optional<QString> write(WritePath path, qint32 firstItem, const ItemProgress& progress) {
        ItemStore store(context(), target(), 0ms);
        store.setProgress(progress);
        bool done = false;
        switch (path) {
            case WritePath::NewItem:
                done = store.VA8_9Replace(ItemMode::New, 0, newValues()) != 0;
                break;
            case WritePath::DeletedItem:
                done = store.VA8_9Replace(ItemMode::Delete, firstItem, newValues()) != 0;
                break;
            case WritePath::Import: {
                std::vector<ImportSourceRow> rows;
                for (int i = 1; i <= 10; ++i)
                    rows.push_back({{QString::number(4700 + i), QStringLiteral("08"),
                                     QStringLiteral("Bolti kiskereskedelem"), QStringLiteral(" ")},
                                    false});
                ImportChoices choices;
                choices.highestSerial = 9;
                choices.replaceExisting = true;
                done = VA9Import_Replace(context(), target(), rows, ImportMode::List, choices,
                                         progress)
                           .has_value();
                break;
            }
            case WritePath::Renumber: {
                const QString said =
                    VA8_9Renumber(context(), target(), QStringLiteral("1"), 3, progress);
                if (said == QStringLiteral("A művelet végrehajtása sikerült!")) return std::nullopt;
                return said;
            }
            case WritePath::DeleteAll:
                done = store.VA8_9Data_DeleteAll();
                break;
        }
        if (done) return std::nullopt;
        return prompter().texts().join(QStringLiteral("\n----\n"));
    }

  private slots:
    void anotherCopyReadingLapokAtTheCommitStoresNothing_data() {
        QTest::addColumn<WritePath>("path");
        QTest::addColumn<int>("holdFrom");
        QTest::addColumn<QString>("headline");
        // The new item's code is taken, and its key row in LAPOK.MDB written,
        // before the rows: the other copy starts reading after that.
        QTest::newRow("új tétel") << WritePath::NewItem << 12 << "A tétel tárolása nem sikerült!";
        QTest::newRow("tétel törlése")
            << WritePath::DeletedItem << 12 << "A tétel törlése nem sikerült!";
        QTest::newRow("import a régi tételek helyére")
            << WritePath::Import << 5 << "Az adatimport nem sikerült!";
        QTest::newRow("újrasorszámozás")
            << WritePath::Renumber << 2 << "A tételek átsorszámozása nem sikerült!";
        QTest::newRow("a beadvány összes tételének törlése")
            << WritePath::DeleteAll << 2 << "A VA8_9Data tételek törlése nem sikerült!";
    }
    void anotherCopyReadingLapokAtTheCommitStoresNothing() {
        QFETCH(WritePath, path);
        QFETCH(int, holdFrom);
        QFETCH(QString, headline);
        const qint32 first =
            addItem({.serial = 9, .code = QStringLiteral("0112"), .line1 = QStringLiteral("Rizs")});
        addItem({.serial = 5, .code = QStringLiteral("0111"), .line1 = QStringLiteral("Gabona")});
        addItem({.serial = 9, .code = QStringLiteral("4511"), .line1 = QStringLiteral("Autó")});
        // The import's sheet row is made before its writes begin.
        QVERIFY(ItemStore(context(), target(), 0ms).VA8_9Lap_Ensure());
        const QString before = bothFiles();

        std::optional<HoldingCopy> other;
        ItemProgress progress;
        progress.onValue = [&](int value) {
            if (value >= holdFrom && !other)
                other.emplace(context().paths().lapokDb(), HoldingCopy::Hold::Reading);
        };
        const std::optional<QString> said = write(path, first, progress);
        QVERIFY(other && other->started());
        QVERIFY(other->running());
        other.reset();

        QVERIFY2(said, "the write went through while another copy was reading");
        QVERIFY2(said->startsWith(headline + kNothingStored), qPrintable(*said));
        if (path != WritePath::Renumber) {
            QCOMPARE(prompter().shown.size(), 1);
            QCOMPARE(prompter().last().icon, Msg::Icon::Critical);
            QCOMPARE(prompter().last().title, QStringLiteral("Figyelem"));
        }
        QVERIFY2(said->contains(QStringLiteral("\nAz adatbázis-kezelő válasza: ")),
                 qPrintable(*said));
        QCOMPARE(bothFiles(), before);

        // Once the other copy has gone, the same write goes through, in both files.
        prompter().clear();
        QVERIFY(!write(path, first, {}));
        QVERIFY(prompter().shown.isEmpty());
        const QString after = bothFiles();
        QVERIFY(after != before);
        const QStringList halves = after.split(QStringLiteral(" | "));
        const QStringList old = before.split(QStringLiteral(" | "));
        QVERIFY2(halves.at(0) != old.at(0) && halves.at(1) != old.at(1), qPrintable(after));
    }
};

int main(int argc, char* argv[]) {
    if (HoldingCopy::runIfAsked(argc, argv)) return 0;
    QCoreApplication app(argc, argv);
    ItemFilesTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_item_files.moc"
