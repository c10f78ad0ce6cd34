// Renumbering through the editor's "Újra sorszám" button: the order of the
// engine (withdrawn items first, then by code), the rows written in the items
// table and the company's index table, and what is shown afterwards.
#include "ItemsTestBase.h"
#include "common/RawSql.h"
#include "items/ItemList.h"
#include "items/ItemRenumber.h"
#include "items/frmVA8_9.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// One planned item of a data set: the serial it holds before renumbering, its TEÁOR code, and the
// withdrawn and deleted flags, passed to addItem in that order.
struct Planned {
    qint64 serial;
    QString code;
    bool withdrawn;
    bool deleted;
};

}  // namespace

// Registers QList<Planned> as a metatype, which QTest::addColumn and QFETCH need to carry the data
// sets below.
Q_DECLARE_METATYPE(QList<Planned>)

class ItemRenumberTest : public ItemsTestBase {
    Q_OBJECT

  private:
    // Builds the editor for the fixture's default call and shows it. Returns null when the window
    // never becomes active, so each caller QVERIFYs the result before clicking anything.
    std::unique_ptr<frmVA8_9> open() {
        auto window = std::make_unique<frmVA8_9>(context(), ItemsTestBase::call());
        window->show();
        if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
        return window;
    }

    void clickRenumber(frmVA8_9& window) {
        QTest::mouseClick(control<QPushButton>(window, "cmdUjraSorszam"), Qt::LeftButton);
    }

    // Collects one column of the top-level rows, in the order the list shows them.
    QStringList listed(const frmVA8_9& window, int column) {
        QStringList texts;
        const QTreeWidget* items = window.itemList();
        for (int i = 0; i < items->topLevelItemCount(); ++i)
            texts << items->topLevelItem(i)->text(column);
        return texts;
    }

  private slots:
    // Each "expected" list gives the serial each planned item must hold afterwards, in insertion
    // order. In "by code" the codes sort 0111, 0112, 4511, so item 2 gets 1, item 1 gets 2 and
    // item 3 gets 3. A withdrawn item comes before any code. A deleted item keeps its 8 and is not
    // counted. The repeated 9 and the gap at 5 are dropped. An empty code sorts before "0111".
    void itemsAreNumberedInTheEnginesOrder_data() {
        QTest::addColumn<QList<Planned>>("items");
        QTest::addColumn<QList<qint64>>("expected");
        QTest::newRow("by code") << QList<Planned>{{1, "0112", false, false},
                                                   {2, "0111", false, false},
                                                   {3, "4511", false, false}}
                                 << QList<qint64>{2, 1, 3};
        QTest::newRow("withdrawn first")
            << QList<Planned>{{1, "0111", false, false}, {2, "9609", true, false}}
            << QList<qint64>{2, 1};
        QTest::newRow("deleted items keep their numbers")
            << QList<Planned>{{8, "0111", false, true},
                              {4, "4511", false, false},
                              {9, "0112", false, false}}
            << QList<qint64>{8, 2, 1};
        QTest::newRow("gaps and repeats") << QList<Planned>{{5, "4511", false, false},
                                                            {9, "0112", false, false},
                                                            {9, "0111", false, false}}
                                          << QList<qint64>{3, 2, 1};
        QTest::newRow("an item without code first")
            << QList<Planned>{{1, "0111", false, false}, {2, "", false, false}}
            << QList<qint64>{2, 1};
    }
    void itemsAreNumberedInTheEnginesOrder() {
        QFETCH(QList<Planned>, items);
        QFETCH(QList<qint64>, expected);
        // Item keys returned by addItem, in the same order as "expected".
        QList<qint32> codes;
        for (const Planned& item : items)
            codes << addItem({item.serial, item.code, QStringLiteral("tétel ") + item.code,
                              item.withdrawn, QStringLiteral("08"), item.deleted});
        auto window = open();
        QVERIFY(window);
        // The answer is queued before the click, because the question is asked inside the click
        // handler.
        prompter().answer(Msg::Answer::Yes);
        clickRenumber(*window);

        // Exactly two messages: the question, then the success text. The single-item case and a
        // failure show a different second text.
        QCOMPARE(prompter().texts(), (QStringList{"Biztos hogy újrasorszámozzam a tételeket?",
                                                  "A művelet végrehajtása sikerült!"}));
        // The question is checked on its own: program title, question icon, No as default, and a
        // beep.
        const Message& question = prompter().shown.first();
        QCOMPARE(question.title, Messages::programTitle());
        QCOMPARE(question.icon, Msg::Icon::Question);
        QCOMPARE(question.defaultAnswer, Msg::Answer::No);
        QVERIFY(question.beep);
        QCOMPARE(prompter().last().icon, Msg::Icon::Exclamation);
        QCOMPARE(prompter().last().title, QStringLiteral("Figyelem"));

        // Both stores are checked, the item table and the company index table, so a renumber that
        // writes only one of them fails here.
        for (int i = 0; i < codes.size(); ++i) {
            QCOMPARE(serialOf(codes.at(i)), expected.at(i));
            QCOMPARE(indexSerialOf(codes.at(i)), expected.at(i));
        }
        // The list is read again: numbers 1, 2, 3 … in order.
        QStringList numbers;
        // The list is read again from the file, so its first column must read the run 1 to
        // itemCount as SerialCell gives it. Deleted items are not listed, so they make no gap in
        // the run.
        for (int i = 1; i <= window->itemCount(); ++i) numbers << SerialCell(i);
        QCOMPARE(listed(*window, 0), numbers);
        // Afterwards the window is in browse state: New is enabled and the store button is
        // disabled.
        QVERIFY(control<QPushButton>(*window, "cmdNew")->isEnabled());
        QVERIFY(!control<QPushButton>(*window, "cmdTAROL")->isEnabled());
    }

    // A No shows only the question and leaves serials 5 and 9 as they were.
    void answeringNoChangesNothing() {
        const qint32 first = addItem({5, "4511", "a"});
        const qint32 second = addItem({9, "0111", "b"});
        auto window = open();
        QVERIFY(window);
        prompter().answer(Msg::Answer::No);
        clickRenumber(*window);
        QCOMPARE(prompter().texts(), QStringList{"Biztos hogy újrasorszámozzam a tételeket?"});
        QCOMPARE(serialOf(first), qint64(5));
        QCOMPARE(serialOf(second), qint64(9));
    }

    // With one item the question is still asked, but the second message points to the change
    // button. Serial 5 stays, shown right-justified as "    5".
    void singleItemIsLeftToTheChangeButton() {
        const qint32 code = addItem({5, "4511", "egyetlen"});
        auto window = open();
        QVERIFY(window);
        prompter().answer(Msg::Answer::Yes);
        clickRenumber(*window);
        QCOMPARE(prompter().texts(),
                 (QStringList{"Biztos hogy újrasorszámozzam a tételeket?",
                              "1 db. tétel sorszámának átírására használja a [Módosít] "
                              "nyomógombot!"}));
        QCOMPARE(serialOf(code), qint64(5));
        QCOMPARE(listed(*window, 0), QStringList{"    5"});
    }

    // The engine fails on the third row: the message names it, and every
    // item and index row keeps its old number, the two before it too.
    void engineFailureLeavesEveryNumber() {
        const qint32 a = addItem({7, "0111", "a"});
        const qint32 b = addItem({8, "0112", "b"});
        const qint32 c = addItem({6, "1200", "c"});
        const qint32 d = addItem({4, "4511", "d"});
        // The trigger aborts any update of item c's row in the LAPOK file. By code the order is a
        // (0111) → 1, b (0112) → 2, c (1200) → 3. So c fails third, after a and b were already
        // renumbered, and the message names it as "[6 -> 3]".
        QVERIFY(rawExec(context().paths().lapokDb(),
                        QByteArray("CREATE TRIGGER refuse BEFORE UPDATE ON VA8_9Data WHEN "
                                   "NEW.LAPTETKOD = ") +
                            QByteArray::number(c) + " BEGIN SELECT RAISE(ABORT, 'no'); END;"));
        auto window = open();
        QVERIFY(window);
        prompter().answer(Msg::Answer::Yes);
        clickRenumber(*window);
        // The question plus the failure message; no success message follows.
        QCOMPARE(prompter().shown.size(), 2);
        QVERIFY2(prompter().last().text.startsWith(
                     QStringLiteral("A(z) [6 -> 3] sorszámú tétel átsorszámozása nem sikerült, a "
                                    "folyamat megszakadt!") +
                     kNothingStored),
                 qPrintable(prompter().last().text));
        QCOMPARE(prompter().last().icon, Msg::Icon::Exclamation);
        // Old serials per item. a and b were changed before c failed, yet both must be back at 7
        // and 8 in both tables, so the whole run is rolled back.
        const QList<qint64> old{7, 8, 6, 4};
        const QList<qint32> codes{a, b, c, d};
        for (int i = 0; i < codes.size(); ++i) {
            QCOMPARE(serialOf(codes.at(i)), old.at(i));
            QCOMPARE(indexSerialOf(codes.at(i)), old.at(i));
        }
        // What the list shows is what the file holds.
        QCOMPARE(listed(*window, 1), (QStringList{"4511", "1200", "0111", "0112"}));
    }

    // Calls VA8_9Renumber directly, without the window.
    void missingIndexRowsAreSkippedAndAMissingTableTouchesNothing() {
        const qint32 a = addItem({7, "0112", "a"});
        const qint32 b = addItem({8, "0111", "b"});
        // Removes a's index row, so the engine meets an item without one.
        data().execIndex(QStringLiteral("DELETE FROM KMT_0012 WHERE LAPTETKOD = ?"), {a});
        // Target for the fixture's index table, submission 5 and "29".
        const ItemTarget target = ItemTargetOf(ItemsTestBase::indexTable(), 5, "29");
        // An empty start text numbers from 1: b (0111) gets 1 and a (0112) gets 2. The missing
        // index row of a is skipped without failing the run.
        QCOMPARE(VA8_9Renumber(context(), target, QString(), 2),
                 QStringLiteral("A művelet végrehajtása sikerült!"));
        QCOMPARE(serialOf(b), qint64(1));
        QCOMPARE(serialOf(a), qint64(2));

        // A start text of "10" numbers from 10, so b gets 10 in both the item table and the index
        // table.
        QCOMPARE(VA8_9Renumber(context(), target, QStringLiteral("10"), 2),
                 QStringLiteral("A művelet végrehajtása sikerült!"));
        QCOMPARE(serialOf(b), qint64(10));
        QCOMPARE(indexSerialOf(b), qint64(10));

        // An unknown index table returns the missing-table text, and b keeps 10, so nothing is
        // written before the table check.
        QCOMPARE(VA8_9Renumber(context(), ItemTargetOf("KMT_0099", 5, "29"), "1", 2),
                 QStringLiteral("Hiányzik az KMT_0099 adattábla!!!"));
        QCOMPARE(serialOf(b), qint64(10));
        // With 0 as the last argument the call returns an empty string.
        QCOMPARE(VA8_9Renumber(context(), target, "1", 0), QString());
        // The direct calls return their texts and show none of them.
        QVERIFY(prompter().shown.isEmpty());
    }
};

QTEST_MAIN(ItemRenumberTest)
#include "tst_item_renumber.moc"
