// "Átsorolás TEÁOR'25-re": the plan the key gives for a source's TEÁOR'08
// codes, what the choices resolve to, the checks before storing, and the
// window opened from the items editor, which stores everything in one
// transaction over both files or nothing.
#include "items/ItemsTestBase.h"
#include "items/TeaorConversion25.h"
#include "items/frmVA8_9.h"
#include "reference/TeaorTestTools.h"
#include "register/RegisterClassification.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace TeaorTest;
using namespace TeaorConversion25;

// Registering these types lets the data functions put them in QTest columns and lets QFETCH read
// them back, which QTest requires for any type it holds in a data row.
Q_DECLARE_METATYPE(TeaorConversion25::Plan)
Q_DECLARE_METATYPE(TeaorConversion25::Choices)
Q_DECLARE_METATYPE(TeaorClassification)

namespace {

// Every success summary checked below ends with this paragraph, so the expected texts append it
// rather than repeat it.
const QString kSummaryEnd = QStringLiteral(
    "\n\nA TEÁOR'08 tételeket a program nem változtatta meg; ha már nem kellenek, a "
    "tételszerkesztőben visszavonhatók vagy törölhetők.");

// Each target's name is "Név " plus its code, so tests that only compare codes need no real names;
// listed counts how often the source named the code, and a value above 1 is what Resolve reports
// as repeated.
PlanEntry entry(const QString& code, const QStringList& targets, bool main = false,
                int listed = 1) {
    PlanEntry made;
    made.oldCode = code;
    for (const QString& target : targets) made.targets.push_back({target, "Név " + target});
    made.mainActivity = main;
    made.listed = listed;
    return made;
}

// Held codes are TEÁOR'25 classes the submission already has, so Resolve leaves any target among
// them out of the stored items.
Plan planOf(std::vector<PlanEntry> entries, const QStringList& held = {}) {
    Plan plan;
    plan.entries = std::move(entries);
    for (const QString& code : held) plan.held.insert(code);
    return plan;
}

// "6210*(6201)": an item's class, its main mark, and where it comes from.
QString itemsText(const Outcome& outcome) {
    // Each item reads as its new code, a "*" when it carries the main mark, and its TEÁOR'08
    // sources in brackets; a target reached from 4932 and 7911 with the mark reads
    // "5232*(4932,7911)".
    QStringList texts;
    for (const NewItem& item : outcome.items)
        texts << item.target.code + (item.mainActivity ? "*" : "") + "(" + item.from.join(u',') +
                     ")";
    return texts.join(u' ');
}

// Joins four fields in a fixed order, unknown|unchosen|held|repeated, with each held target
// written as new<old; "|||" therefore means nothing was left, and "9999|||6201" means an unknown
// code plus a repeated one.
QString leftText(const Outcome& outcome) {
    QStringList held;
    for (const Outcome::HeldTarget& target : outcome.held)
        held << target.newCode + "<" + target.oldCode;
    return QStringList{outcome.unknown.join(u','), outcome.unchosen.join(u','), held.join(u','),
                       outcome.repeated.join(u',')}
        .join(u'|');
}

// The plan as the window's list shows it: a line per TEÁOR'08 class, its
// targets after it, "[x]" or "[ ]" for a tick box, "{ }" for a main box.
QStringList planRows(const QTreeWidget* list) {
    // A cell with no check-state data returns empty rather than "[ ]", so a row without a box is
    // told apart from an unticked one.
    const auto box = [](const QTreeWidgetItem* row, int column, const QString& open,
                        const QString& close) -> QString {
        if (!row->data(column, Qt::CheckStateRole).isValid()) return {};
        return open + (row->checkState(column) == Qt::Checked ? "x" : " ") + close;
    };
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list->topLevelItem(i);
        // Column 3 of a TEÁOR'08 row holds its main-activity text; the space is added only when
        // there is one, so "6201 X" and a plain "4932" both come out tidy.
        const QString main = row->text(3).isEmpty() ? QString() : " " + row->text(3);
        rows << row->text(0) + main + " | " + row->text(4);
        for (int j = 0; j < row->childCount(); ++j) {
            const QTreeWidgetItem* target = row->child(j);
            QString line = box(target, 1, "[", "]") + target->text(1);
            // A target's column 3 may hold text, a main box, or neither; each non-empty one is
            // appended, giving rows such as "[x]6310 {x}".
            for (const QString& main : {target->text(3), box(target, 3, "{", "}")})
                if (!main.isEmpty()) line += " " + main;
            // Trimming drops the trailing space when column 4 is empty, so "[ ]4933 | " becomes "[
            // ]4933 |".
            rows << (line + " | " + target->text(4)).trimmed();
        }
    }
    return rows;
}

// Finds the first TEÁOR'08 row with oldCode and then its child whose column 1 equals newCode;
// returns nullptr when either is missing, which some callers check with QVERIFY and others use
// directly.
QTreeWidgetItem* targetRow(const QTreeWidget* list, const QString& oldCode,
                           const QString& newCode) {
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list->topLevelItem(i);
        if (row->text(0) != oldCode) continue;
        for (int j = 0; j < row->childCount(); ++j)
            if (row->child(j)->text(1) == newCode) return row->child(j);
    }
    return nullptr;
}

}  // namespace

// Each test builds its items through the base's addItem and data(), drives the editor and the
// conversion window, and reads answers and messages through prompter().
class TeaorConversionTest : public ItemsTestBase {
    Q_OBJECT

  private:
    // A second submission of kCompany, used as the other source and checked afterwards to still
    // hold only its own two items.
    static constexpr int kOtherSubmission = 6;

    // "serial/code/year/main/line1|line2" of the live TEÁOR'25 items.
    QString items25() {
        // Only live TEÁOR'25 rows of kSubmission are listed, ordered by serial; the main mark
        // appears in the expected text as -1 for set and 0 for unset.
        return data()
            .value(QStringLiteral(
                       "SELECT group_concat(BK9_01P2 || '/' || BK9_01S01 || '/' || BK9_01S06 || "
                       "'/' || BK9_01S04 || '/' || BK9_01S02 || '|' || BK9_01S03, ' ; ') FROM "
                       "(SELECT * FROM VA8_9Data WHERE DOKKOD = ? AND TOROLT = FALSE AND "
                       "BK9_01S06 = '25' ORDER BY BK9_01P2)"),
                   {kSubmission})
            .toString();
    }
    // Counts TEÁOR'25 rows across every submission and regardless of TOROLT, so any stray insert
    // shows up.
    int count25() {
        return data().count(QStringLiteral("SELECT * FROM VA8_9Data WHERE BK9_01S06 = '25'"));
    }
    // Counts rows in the index table of the second file, the one the conversion must write in the
    // same transaction as the items.
    int indexRows() { return data().indexCount(QStringLiteral("SELECT * FROM ") + indexTable()); }

    // The source of most cases: a main activity that converts by itself, a
    // class that split in two, a code the key does not know, and a withdrawn
    // class, which is no longer the company's.
    void addSourceItems() {
        // The serials are 1, 3, 7 and 5, so the highest is 7 and the conversion's items are
        // expected to start at 8.
        addItem({.serial = 1,
                 .code = QStringLiteral("6201"),
                 .line1 = QStringLiteral("Számítógépes programozás")});
        // Run when only the 6201 row exists, so it sets the main mark on that item alone.
        data().exec(
            QStringLiteral("UPDATE VA8_9Data SET BK9_01S04 = TRUE WHERE BK9_01S01 = '6201'"));
        addItem({.serial = 3,
                 .code = QStringLiteral("4932"),
                 .line1 = QStringLiteral("Taxis személyszállítás")});
        addItem(
            {.serial = 7, .code = QStringLiteral("9999"), .line1 = QStringLiteral("Ismeretlen")});
        addItem({.serial = 5,
                 .code = QStringLiteral("6311"),
                 .line1 = QStringLiteral("Adatfeldolgozás"),
                 .withdrawn = true});
    }

    // Returns nullptr when the window never becomes active, and every caller stops with QVERIFY on
    // that.
    std::unique_ptr<frmVA8_9> openEditor() {
        auto editor = std::make_unique<frmVA8_9>(context(), call());
        editor->show();
        if (!QTest::qWaitForWindowActive(editor.get())) return nullptr;
        return editor;
    }

    // Runs the editor's button with the steps for the conversion window.
    bool convert(frmVA8_9& editor, const std::function<void(QWidget*)>& step) {
        // The step runs once the window named frmAtsorolas25 appears after the button is clicked;
        // on failure the driver's messages are logged and false is returned so the caller's
        // QVERIFY fails.
        ModalDriver driver;
        driver.then("frmAtsorolas25", step);
        const bool ran = driver.run([&] { click(editor, "cmdAtsorolas25"); });
        if (!ran) qWarning("%s", qPrintable(driver.failures.join(u'\n')));
        return ran;
    }

  private slots:
    // The key's word on each TEÁOR'08 code, from the delivered reference file:
    // each code once, in the source's order, however often it was named.
    void planFromTheKey_data() {
        // Each expected line reads "old kind targets", with ">" for a one-target class, "?" for a
        // split and "!" for a code the key lacks, and " (Nx)" added when the source named it N
        // times.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("plan");
        QTest::newRow("one target") << "6201" << QStringList{"6201 > 6210"};
        QTest::newRow("split in two") << "4932" << QStringList{"4932 ? 4933,5232"};
        QTest::newRow("split in three") << "6311" << QStringList{"6311 ? 6020,6039,6310"};
        QTest::newRow("unknown code") << "9999" << QStringList{"9999 !"};
        // "62.01" counts as 6201, so 6201 is listed twice but shown once, after 4932, in the order
        // codes first appear.
        QTest::newRow("named twice, in the source's order")
            << "4932, 6201; 62.01 9999"
            << QStringList{"4932 ? 4933,5232", "6201 > 6210 (2x)", "9999 !"};
    }
    void planFromTheKey() {
        QFETCH(QString, text);
        QFETCH(QStringList, plan);
        // The codes go through CodesInText first, so this also shows that the plan merges the
        // repeats that CodesInText keeps.
        const std::optional<Plan> made = MakePlan(context(), kSubmission, CodesInText(text));
        QVERIFY(made);
        QStringList shown;
        for (const PlanEntry& e : made->entries) {
            QStringList targets;
            for (const TeaorClass& target : e.targets) targets << target.code;
            const QString kind = e.kind() == PlanEntry::Kind::Automatic ? ">"
                                 : e.kind() == PlanEntry::Kind::Choice  ? "?"
                                                                        : "!";
            // For an unknown code the targets are empty, and trimming removes the trailing space
            // so "9999 ! " reads "9999 !".
            shown << QStringLiteral("%1 %2 %3%4")
                         .arg(e.oldCode, kind, targets.join(u','),
                              e.listed > 1 ? QStringLiteral(" (%1x)").arg(e.listed) : QString())
                         .trimmed();
        }
        QCOMPARE(shown, plan);
        // Building a plan shows no message of any kind.
        QVERIFY(prompter().shown.isEmpty());
    }

    // What a pasted text names: class codes, never parts of numbers or dates.
    void codesInText_data() {
        // Dotted forms come back as four digits, repeats stay in order, and digits that belong to
        // a longer number or a date yield nothing.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("list") << "4791, 6201" << QStringList{"4791", "6201"};
        QTest::newRow("dotted") << "62.01 és 47.91" << QStringList{"6201", "4791"};
        QTest::newRow("sentence end") << "Kód: 6201." << QStringList{"6201"};
        QTest::newRow("lines, repeated")
            << "6201\n6201\r\n4932" << QStringList{"6201", "6201", "4932"};
        QTest::newRow("a date") << "2025.01.15" << QStringList{};
        QTest::newRow("longer numbers") << "62011 12.3456 1234567" << QStringList{};
        QTest::newRow("beside words") << "TEÁOR 4932-es, (6311)" << QStringList{"4932", "6311"};
    }
    void codesInText() {
        QFETCH(QString, text);
        QFETCH(QStringList, codes);
        QStringList found;
        for (const SourceCode& code : CodesInText(text)) found << code.code;
        QCOMPARE(found, codes);
    }

    // What the plan and the user's ticks resolve to: main marks, held
    // classes, shared targets, and what is left.
    void resolve_data() {
        // items uses the itemsText format and left uses leftText's four fields.
        QTest::addColumn<Plan>("plan");
        QTest::addColumn<Choices>("choices");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("left");
        // A one-target class passes the source's main mark to its target without any choice.
        QTest::newRow("one target carries the main mark")
            << planOf({entry("6201", {"6210"}, true)}) << Choices{} << "6210*(6201)"
            << "|||";
        // Choices maps a TEÁOR'08 code to its ticked targets and the target the user gave the main
        // mark.
        QTest::newRow("split: the ticked ones, main as the user says")
            << planOf({entry("6311", {"6020", "6039", "6310"}, true)})
            << Choices{{"6311", {{"6020", "6310"}, "6310"}}} << "6020(6311) 6310*(6311)"
            << "|||";
        // Even though 4933 is named as main, the source was not the main activity, so no "*"
        // appears.
        QTest::newRow("split: no main mark where the source had none")
            << planOf({entry("4932", {"4933", "5232"})}) << Choices{{"4932", {{"4933"}, "4933"}}}
            << "4933(4932)"
            << "|||";
        // 6210 is not among 4932's targets, so the tick is ignored and 4932 is counted as
        // unchosen.
        QTest::newRow("split: a code that is no target is no choice")
            << planOf({entry("4932", {"4933", "5232"})}) << Choices{{"4932", {{"6210"}, {}}}} << ""
            << "|4932||";
        QTest::newRow("split: nothing ticked is left")
            << planOf({entry("4932", {"4933", "5232"})}) << Choices{} << ""
            << "|4932||";
        // 6201's only target and the ticked 5232 are both held, so each is reported as new<old and
        // only 4933 is stored.
        QTest::newRow("held class not stored again")
            << planOf({entry("6201", {"6210"}), entry("4932", {"4933", "5232"})}, {"6210", "5232"})
            << Choices{{"4932", {{"4933", "5232"}, {}}}} << "4933(4932)"
            << "||6210<6201,5232<4932|";
        // 5232 is reached from both the ticked split and 7911's automatic conversion; it becomes
        // one item listing both sources, with the main mark that 7911 brings.
        QTest::newRow("shared target stored once")
            << planOf({entry("4932", {"4933", "5232"}), entry("7911", {"5232"}, true)})
            << Choices{{"4932", {{"5232"}, {}}}} << "5232*(4932,7911)"
            << "|||";
        // The unknown code goes in the first field and the code listed twice in the last, yet the
        // code listed twice still converts once.
        QTest::newRow("unknown and repeated codes")
            << planOf({entry("9999", {}), entry("6201", {"6210"}, false, 2)}) << Choices{}
            << "6210(6201)"
            << "9999|||6201";
    }
    void resolve() {
        QFETCH(Plan, plan);
        QFETCH(Choices, choices);
        QFETCH(QString, items);
        QFETCH(QString, left);
        // The plan's own held set is passed, so the same codes decide both what is left and what
        // is stored.
        const Outcome outcome = Resolve(plan, choices, plan.held);
        QCOMPARE(itemsText(outcome), items);
        QCOMPARE(leftText(outcome), left);
    }

    // The checks before storing, each said once; a split class left without
    // a tick is the user's to leave (Yes) or to go back to (No).
    void checksBeforeStoring_data() {
        // answer is the prompter's canned reply to any question; goesOn is what ConfirmChoices
        // returns; said is the one message expected, or empty for none.
        QTest::addColumn<Plan>("plan");
        QTest::addColumn<Choices>("choices");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<QString>("said");
        const Plan mixed = planOf({entry("6201", {"6210"}), entry("4932", {"4933", "5232"})});
        // Everything chosen and a real date: no question is asked, so the No answer is never used.
        QTest::newRow("all chosen") << mixed << Choices{{"4932", {{"5232"}, {}}}} << "2026.02.03"
                                    << int(Msg::Answer::No) << true << "";
        // A day that does not exist stops storing before any question, whatever the answer would
        // be.
        QTest::newRow("no such day")
            << mixed << Choices{{"4932", {{"5232"}, {}}}} << "2026.02.30" << int(Msg::Answer::Yes)
            << false
            << "A változás dátuma nem létező nap, kérjük, hogy javítsa: évévévév.hóhó.napnap "
               "legyen!";
        // The unfilled date mask passes the date check here, and Yes lets the untouched split be
        // left out.
        QTest::newRow("left split, leave it")
            << mixed << Choices{} << "____.__.__" << int(Msg::Answer::Yes) << true
            << "Ezeknél a szétváló TEÁOR'08 szakágazatoknál nem jelölt ki TEÁOR'25 szakágazatot: "
               "4932\nKihagyjam őket az átsorolásból?\n(Igen: kimaradnak; Nem: visszatér a "
               "választáshoz.)";
        QTest::newRow("left split, go back")
            << mixed << Choices{} << "2026.02.03" << int(Msg::Answer::No) << false
            << "Ezeknél a szétváló TEÁOR'08 szakágazatoknál nem jelölt ki TEÁOR'25 szakágazatot: "
               "4932\nKihagyjam őket az átsorolásból?\n(Igen: kimaradnak; Nem: visszatér a "
               "választáshoz.)";
        // The main mark on 6310, which is not ticked, stops storing even with Yes as the answer.
        QTest::newRow("main among the unticked")
            << planOf({entry("6311", {"6020", "6310"}, true)})
            << Choices{{"6311", {{"6020"}, "6310"}}} << "2026.02.03" << int(Msg::Answer::Yes)
            << false
            << "A(z) 6311 TEÁOR'08 szakágazatnál főtevékenységnek jelölt 6310 TEÁOR'25 "
               "szakágazat nincs kijelölve átsorolásra!";
        // When the unticked split is the only thing that could be stored, the check stops outright
        // instead of asking whether to leave it.
        QTest::newRow("only splits, nothing ticked")
            << planOf({entry("4932", {"4933", "5232"}), entry("9999", {})}) << Choices{}
            << "2026.02.03" << int(Msg::Answer::Yes) << false
            << "Nincs tárolható TEÁOR'25 tétel: a szétváló szakágazatoknál (4932) jelölje ki "
               "azokat az új szakágazatokat, amelyeket a cég ténylegesen végez!";
        // When every target is already held, nothing could be stored, so this stops with its own
        // text.
        QTest::newRow("everything held")
            << planOf({entry("6201", {"6210"})}, {"6210"}) << Choices{} << "2026.02.03"
            << int(Msg::Answer::Yes) << false
            << "Nincs tárolható TEÁOR'25 tétel: a forrás TEÁOR'08 kódjaiból nem adódik olyan új "
               "szakágazat, amely még nincs a beadványban.";
    }
    void checksBeforeStoring() {
        QFETCH(Plan, plan);
        QFETCH(Choices, choices);
        QFETCH(QString, date);
        QFETCH(int, answer);
        QFETCH(bool, goesOn);
        QFETCH(QString, said);
        // The answer is set before the call because ConfirmChoices may ask during it; the column
        // holds an int, so it is cast back.
        prompter().answer(static_cast<Msg::Answer>(answer));
        QCOMPARE(ConfirmChoices(context().messages(), plan, choices, date), goesOn);
        QCOMPARE(prompter().texts(), said.isEmpty() ? QStringList{} : QStringList{said});
    }

    // "&Mégse" and Esc leave the window without storing anything, ticks or none.
    void cancelStoresNothing_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Mégse") << false;
        QTest::newRow("Esc") << true;
    }
    void cancelStoresNothing() {
        QFETCH(bool, byEscape);
        addSourceItems();
        // Taken before the editor opens, so any index row written by the window would change the
        // count.
        const int indexBefore = indexRows();
        auto editor = openEditor();
        QVERIFY(editor);
        QVERIFY(control<QPushButton>(*editor, "cmdAtsorolas25")->isEnabled());
        QVERIFY(convert(*editor, [&](QWidget* window) {
            auto* plan = control<QTreeWidget>(window, "lvTerv");
            QTreeWidgetItem* target = targetRow(plan, "4932", "4933");
            QVERIFY(target);
            // Ticking a target first shows that ticks alone store nothing when the window is left.
            target->setCheckState(1, Qt::Checked);
            if (byEscape)
                QTest::keyClick(window, Qt::Key_Escape);
            else
                click(*window, "cmdMegse");
        }));
        QCOMPARE(count25(), 0);
        QCOMPARE(indexRows(), indexBefore);
        // The editor still lists the four source items, the withdrawn one included.
        QCOMPARE(editor->itemCount(), 4);
        QVERIFY(prompter().shown.isEmpty());
    }

    // The whole path from the editor, in a register of either classification:
    // the plan shown with KSH's names and nothing ticked, the question about
    // a split class left unticked, then the store of a one-target class with
    // its main mark and a split class with two ticked targets, an unknown
    // code named in the summary, the TEÁOR'08 items as they were, and the
    // editor's list read again.
    void confirmationStoresEverything_data() {
        // The same path must hold in a register of either classification, so each row switches the
        // register before adding the items.
        QTest::addColumn<TeaorClassification>("classification");
        QTest::newRow("TEÁOR'08 register") << TeaorClassification::Teaor08;
        QTest::newRow("TEÁOR'25 register") << TeaorClassification::Teaor25;
    }
    void confirmationStoresEverything() {
        QFETCH(TeaorClassification, classification);
        QVERIFY(RegisterClassification::Switch(context(), classification));
        addSourceItems();
        auto editor = openEditor();
        QVERIFY(editor);
        QStringList shown;
        QString heading;
        QString nameOf4933;
        int questions = 0;
        QVERIFY(convert(*editor, [&](QWidget* window) {
            QCOMPARE(window->windowTitle(), QStringLiteral("Átsorolás TEÁOR'25-re"));
            auto* plan = control<QTreeWidget>(window, "lvTerv");
            shown = planRows(plan);
            heading = control<QLabel>(window, "lblTerv")->text();
            // Column 2 holds the target's name from the key, read while the window is open and
            // compared after it closes.
            nameOf4933 = targetRow(plan, "4932", "4933")->text(2);

            // Nothing ticked: the question, and No goes back to the choice.
            prompter().answer(Msg::Answer::No);
            // With 4932 unticked, storing asks its question; No keeps the window open and writes
            // nothing.
            click(*window, "cmdTarol");
            questions = prompter().shown.size();
            QCOMPARE(count25(), 0);
            QVERIFY(window->isVisible());
            // Clearing here leaves the final summary as the only text compared later.
            prompter().clear();

            targetRow(plan, "4932", "4933")->setCheckState(1, Qt::Checked);
            targetRow(plan, "4932", "5232")->setCheckState(1, Qt::Checked);
            click(*window, "cmdTarol");
        }));
        // The withdrawn 6311 has no row, 6201 shows its main mark as "X", and the two split
        // targets start unticked.
        QCOMPARE(shown, (QStringList{"6201 X | Egy az egyben átsorolódik", "6210 X | Automatikus",
                                     "4932 | 2 szakágazatra vált szét – válasszon!", "[ ]4933 |",
                                     "[ ]5232 |", "9999 | Nincs a kulcsban – kimarad"}));
        QCOMPARE(heading, QStringLiteral("3 TEÁOR'08 kód: 1 egy az egyben átsorolódik, 1 "
                                         "szétválik (válasszon!), 1 nincs a kulcsban."));
        QCOMPARE(nameOf4933,
                 QStringLiteral("Igény szerinti személyszállítási szolgáltatás gépjárművezetővel"));
        QCOMPARE(questions, 1);

        // The unknown 9999 is reported in the summary only; it never caused a question.
        QCOMPARE(prompter().texts(),
                 QStringList{"Az átsorolás kész: 3 TEÁOR'25 tétel került a beadványba.\n\n"
                             "Átsorolva (egy az egyben):\n6201 → 6210 (főtevékenység)\n\n"
                             "Választás szerint:\n4932 → 4933, 5232\n\n"
                             "Kimaradt:\n9999 – nincs a TEÁOR'08 → TEÁOR'25 kulcsban" +
                             kSummaryEnd});
        QCOMPARE(prompter().last().icon, Msg::Icon::Information);
        // Numbered on from the submission's highest, the withdrawn item's 5 below it.
        QCOMPARE(items25(),
                 QStringLiteral("8/6210/25/-1/Számítógépes programozás| ; "
                                "9/4933/25/0/Igény szerinti személyszállítási szolgáltatás "
                                "|gépjárművezetővel ; "
                                "10/5232/25/0/Személyszállítási szolgáltatás közvetítése|"));
        // All three new items carry the same date, the company, TETTIPKOD 9 and BK9_01T false.
        QCOMPARE(data().count("SELECT * FROM VA8_9Data WHERE BK9_01S06 = '25' AND BK9_01S404 = "
                              "'2026.12.12' AND CEGKOD = ? AND TETTIPKOD = 9 AND BK9_01T = FALSE",
                              {kCompany}),
                 3);
        // Each item with its index row, under the same code and number.
        const QString stored =
            data()
                .value(
                    "SELECT group_concat(LAPTETKOD || '/' || BK9_01P2, ' ') FROM (SELECT * "
                    "FROM VA8_9Data WHERE BK9_01S06 = '25' ORDER BY BK9_01P2)")
                .toString();
        // Three slashes mean each of the three items has a non-null LAPTETKOD, since a null would
        // drop its pair from group_concat.
        QCOMPARE(stored.count(u'/'), 3);
        // The live index rows from serial 8 on must show the same LAPTETKOD and number pairs, so
        // both files agree item by item.
        QCOMPARE(data()
                     .indexValue("SELECT group_concat(LAPTETKOD || '/' || BK_P2, ' ') FROM "
                                 "(SELECT * FROM " +
                                 indexTable() +
                                 " WHERE BK_P2 >= 8 AND TOROLT = FALSE AND TOROLVE = 0 AND "
                                 "LAPBKKOD = '29' AND TIPUSKOD = 'VA8_9' AND MEZONEV = 'BK9_01' "
                                 "AND BK_P1 = 9 ORDER BY BK_P2)")
                     .toString(),
                 stored);
        // All four TEÁOR'08 source rows, the withdrawn one included, stay live and unchanged.
        QCOMPARE(data().count("SELECT * FROM VA8_9Data WHERE BK9_01S06 = '08' AND TOROLT = FALSE "
                              "AND BK9_01S01 IN ('6201', '4932', '9999', '6311')"),
                 4);
        QCOMPARE(sheetRows(), 1);
        // The reloaded list shows the source items and then the new ones, all in serial order: 1,
        // 3, 5, 7, then 8, 9, 10.
        QCOMPARE(column(editor->itemList(), 1),
                 (QStringList{"6201", "4932", "6311", "9999", "6210", "4933", "5232"}));
        // After reloading, the selection rests on the last stored item.
        QCOMPARE(editor->itemList()->currentItem()->text(1), QStringLiteral("5232"));
        QCOMPARE(control<QLabel>(*editor, "lblTeaorTetel2")->text(), QStringLiteral("7"));
    }

    // A split class that was the main activity: the user gives the mark to
    // one ticked class; giving it ticks the class, taking the tick takes it.
    void splitMainActivityIsChosen() {
        // Only one item exists, so the unfiltered UPDATE marks just it as the main activity.
        addItem({.serial = 2, .code = QStringLiteral("6311"), .line1 = QStringLiteral("Adat")});
        data().exec(QStringLiteral("UPDATE VA8_9Data SET BK9_01S04 = TRUE"));
        auto editor = openEditor();
        QVERIFY(editor);
        QStringList afterMain;
        QStringList afterUntick;
        QVERIFY(convert(*editor, [&](QWidget* window) {
            auto* plan = control<QTreeWidget>(window, "lvTerv");
            // Giving the main mark to 6039 ticks it; moving the mark to 6310 takes it from 6039
            // but leaves 6039 ticked.
            targetRow(plan, "6311", "6039")->setCheckState(3, Qt::Checked);
            targetRow(plan, "6311", "6310")->setCheckState(3, Qt::Checked);
            afterMain = planRows(plan);
            // Taking the tick from 6310 also takes its main mark, so no target holds the mark.
            targetRow(plan, "6311", "6310")->setCheckState(1, Qt::Unchecked);
            afterUntick = planRows(plan);
            // Giving the mark to 6020 ticks it, and 6310 is ticked again, so 6020, 6039 and 6310
            // are stored with the mark on 6020.
            targetRow(plan, "6311", "6020")->setCheckState(3, Qt::Checked);
            targetRow(plan, "6311", "6310")->setCheckState(1, Qt::Checked);
            click(*window, "cmdTarol");
        }));
        // mid(1) skips the 6311 row itself and keeps only its targets.
        QCOMPARE(afterMain.mid(1),
                 (QStringList{"[ ]6020 { } |", "[x]6039 { } |", "[x]6310 {x} |"}));
        QCOMPARE(afterUntick.mid(1),
                 (QStringList{"[ ]6020 { } |", "[x]6039 { } |", "[ ]6310 { } |"}));
        QCOMPARE(data()
                     .value("SELECT group_concat(BK9_01S01 || '/' || BK9_01S04, ' ') FROM "
                            "(SELECT * FROM VA8_9Data WHERE BK9_01S06 = '25' ORDER BY BK9_01P2)")
                     .toString(),
                 QStringLiteral("6020/-1 6039/0 6310/0"));
        QVERIFY(prompter().last().text.contains("6311 → 6020 (főtevékenység), 6039, 6310\n"));
    }

    // The other sources: another submission of the company, and pasted codes;
    // a class the submission already holds is shown, not offered, and left.
    void otherSourcesAndHeldClasses() {
        // The title given here is the text the submission list is expected to show.
        data().addSubmission(kCompany, kOtherSubmission, QStringLiteral("korábbi"));
        addItem({.serial = 1,
                 .code = QStringLiteral("6201"),
                 .line1 = QStringLiteral("Programozás"),
                 .dokkod = kOtherSubmission});
        addItem({.serial = 2,
                 .code = QStringLiteral("4932"),
                 .line1 = QStringLiteral("Taxi"),
                 .dokkod = kOtherSubmission});
        // A TEÁOR'25 item already in the current submission, so 6210 is held for any source that
        // leads to it.
        addItem({.serial = 4,
                 .code = QStringLiteral("6210"),
                 .line1 = QStringLiteral("Számítógépes programozás"),
                 .year = QStringLiteral("25")});
        auto editor = openEditor();
        QVERIFY(editor);
        QStringList fromThis;
        QStringList fromOther;
        QStringList fromText;
        QString noCodes;
        QVERIFY(convert(*editor, [&](QWidget* window) {
            auto* plan = control<QTreeWidget>(window, "lvTerv");
            // The current submission has no TEÁOR'08 item, so the plan from it is empty.
            fromThis = planRows(plan);
            // Option 1 takes another submission of the company, and the list opens on the one
            // added above.
            choose(*window, "optForras(1)");
            ListView* submissions = list(*window, "lwBeadvany");
            QCOMPARE(currentText(submissions), QStringLiteral("korábbi"));
            click(*window, "cmdBeolvas");
            fromOther = planRows(plan);

            choose(*window, "optForras(2)");
            // A text with only a date gives no code, so reading it shows a message instead of a
            // plan.
            control<QPlainTextEdit>(window, "txtKodok")->setPlainText("nincs benne kód 2025.01.15");
            click(*window, "cmdBeolvas");
            noCodes = prompter().texts().join(u'\n');
            prompter().clear();
            // 6201 is named twice; it will be reported as repeated, and its only target is already
            // held.
            control<QPlainTextEdit>(window, "txtKodok")->setPlainText("6201, 4791 és 6201");
            click(*window, "cmdBeolvas");
            fromText = planRows(plan);
            // The held class is all 6201 gives: nothing new from it.
            targetRow(plan, "4791", "4792")->setCheckState(1, Qt::Checked);
            click(*window, "cmdTarol");
        }));
        QCOMPARE(fromThis, QStringList{});
        // A held class and its target show with no tick box, so they cannot be chosen.
        QCOMPARE(fromOther, (QStringList{"6201 | Már szerepel a beadványban – kimarad",
                                         "6210 | Már szerepel a beadványban – kimarad",
                                         "4932 | 2 szakágazatra vált szét – válasszon!",
                                         "[ ]4933 |", "[ ]5232 |"}));
        QCOMPARE(noCodes, QStringLiteral("A beillesztett szövegben nincs TEÁOR'08 kód (négy "
                                         "számjegy, például 4791 vagy 47.91)."));
        // Two rows for 6201 and its held target, one for 4791 and one for each of its 32 targets.
        QCOMPARE(fromText.size(), 2 + 1 + 32);
        QCOMPARE(fromText.at(2), QStringLiteral("4791 | 32 szakágazatra vált szét – válasszon!"));
        // The new item takes serial 5, after the held item's 4.
        QCOMPARE(data()
                     .value("SELECT group_concat(BK9_01P2 || '/' || BK9_01S01, ' ') FROM "
                            "VA8_9Data WHERE BK9_01S06 = '25' AND DOKKOD = ?",
                            {kSubmission})
                     .toString(),
                 QStringLiteral("4/6210 5/4792"));
        QCOMPARE(prompter().texts(),
                 QStringList{"Az átsorolás kész: 1 TEÁOR'25 tétel került a beadványba.\n\n"
                             "Választás szerint:\n4791 → 4792\n\n"
                             "Kimaradt:\n6210 (a(z) 6201 helyett) – már szerepel a beadványban "
                             "TEÁOR'25 tételként\n\n"
                             "Többször szerepelt, egyszer sorolva át: 6201" +
                             kSummaryEnd});
        // The other submission still holds only its two items, so reading from it wrote nothing
        // there.
        QCOMPARE(data().count("SELECT * FROM VA8_9Data WHERE DOKKOD = ?", {kOtherSubmission}), 2);
    }

    // A class another workstation stored while the window was open is looked
    // at again when storing: it is left, and the summary says so.
    void classStoredMeanwhileIsLeft() {
        addItem({.serial = 1,
                 .code = QStringLiteral("6201"),
                 .line1 = QStringLiteral("Számítógépes programozás")});
        auto editor = openEditor();
        QVERIFY(editor);
        QVERIFY(convert(*editor, [&](QWidget* window) {
            // Added while the window is open, after the plan was built, so only a check made at
            // storing time can see it.
            addItem({.serial = 2,
                     .code = QStringLiteral("6210"),
                     .line1 = QStringLiteral("Számítógépes programozás"),
                     .year = QStringLiteral("25")});
            click(*window, "cmdTarol");
        }));
        QCOMPARE(prompter().texts(),
                 QStringList{"Az átsorolás nem adott új tételt a beadványhoz.\n\nKimaradt:\n6210 "
                             "(a(z) 6201 helyett) – már szerepel a beadványban TEÁOR'25 tételként" +
                             kSummaryEnd});
        // The only TEÁOR'25 row is the one added meanwhile; the conversion added none.
        QCOMPARE(count25(), 1);
        QCOMPARE(editor->itemCount(), 1);
    }

    // A failure in the second file on the second item: neither file keeps
    // anything of the conversion, the user is told, and the window stays for
    // another try or Mégse.
    void failureStoresNothing() {
        addSourceItems();
        const int indexBefore = indexRows();
        const int itemsBefore = data().count("SELECT * FROM VA8_9Data");
        // The conversion stores 6210 and 4933 as serials 8 and 9, so this trigger lets the first
        // index insert through and fails the second; both files must then undo the first item as
        // well.
        data().execIndex(QStringLiteral("CREATE TRIGGER fail_second BEFORE INSERT ON ") +
                         indexTable() +
                         " WHEN NEW.BK_P2 = 9 BEGIN SELECT RAISE(ABORT, 'lemez megtelt'); END");
        auto editor = openEditor();
        QVERIFY(editor);
        bool stayed = false;
        QVERIFY(convert(*editor, [&](QWidget* window) {
            auto* plan = control<QTreeWidget>(window, "lvTerv");
            targetRow(plan, "4932", "4933")->setCheckState(1, Qt::Checked);
            click(*window, "cmdTarol");
            // Read before Mégse, to show that the failure leaves the window open for another try.
            stayed = window->isVisible();
            click(*window, "cmdMegse");
        }));
        QVERIFY(stayed);
        // A single message: the critical error, with no question before it, since 4932 was ticked.
        QCOMPARE(prompter().shown.size(), 1);
        QCOMPARE(prompter().last().icon, Msg::Icon::Critical);
        // QVERIFY2 prints the actual text when the start does not match.
        QVERIFY2(prompter().last().text.startsWith("Az átsorolás nem sikerült!" + kNothingStored),
                 qPrintable(prompter().last().text));
        // The trigger's own error text is passed on to the user.
        QVERIFY(prompter().last().text.contains("lemez megtelt"));
        QCOMPARE(data().count("SELECT * FROM VA8_9Data"), itemsBefore);
        QCOMPARE(indexRows(), indexBefore);
        QCOMPARE(editor->itemCount(), 4);
    }
};

// QTEST_MAIN provides main(), and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TeaorConversionTest)
#include "tst_teaor_conversion.moc"
