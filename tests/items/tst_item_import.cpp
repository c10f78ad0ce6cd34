// The common import store in its modes, and the copy from another submission
// through the items editor's windows.
#include "items/ItemImport.h"
#include "items/ItemsTestBase.h"
#include "items/TeaorImportCalls.h"
#include "items/frmVA8_9.h"
#include "reference/TeaorTestTools.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace TeaorTest;

// Tests for the import that writes TEÁOR items into the current submission. Each test builds items
// and choices and then calls VA9Import_Replace in list, other-submission or conversion mode. It
// checks the stored items, the rows in VA8_9Data and the index table, and the messages the
// prompter recorded. Numbering, held classes, dates, replacing, failure rollback, hidden
// characters and a missing index table are covered. The last test drives the same import through
// the editor and its modal chooser windows.
Q_DECLARE_METATYPE(ImportSourceRow)

class ItemImportTest : public ItemsTestBase {
    Q_OBJECT

  private:
    // Submission code of the second submission that the window-driven copy reads from.
    static constexpr int kSource = 6;

    // Every import in this file writes to this target, built from the base's index table and the
    // current submission.
    ItemTarget target() const {
        return ItemTargetOf(indexTable(), kSubmission, QStringLiteral("29"));
    }

    // Source rows default to ticked; pass false to test what each mode does with rows the user
    // left unticked.
    static ImportSourceRow ticked(const QStringList& columns, bool tick = true) {
        return {columns, tick};
    }

    // Another submission's row as its list shows it.
    static ImportSourceRow otherRow(const QString& serial, const QString& code, bool withdrawn,
                                    const QString& date, bool publicBenefit = false) {
        // Columns are serial padded to five, code, year 08, two description lines, public-benefit
        // mark, withdrawn mark and date. An "X" sets a flag and a blank clears it, which matches
        // the -1 and 0 values read back later.
        return {{serial.rightJustified(5), code, QStringLiteral("08"), QStringLiteral("Első sor"),
                 QStringLiteral("Második sor"), publicBenefit ? QStringLiteral("X") : " ",
                 withdrawn ? QStringLiteral("X") : " ", date},
                true};
    }

    // "serial/code/year/date/withdrawn" of the live items of the submission.
    QString liveItems() {
        // Only rows with TOROLT false are read, ordered by serial and code. Old items that a
        // replacement marks deleted therefore drop out of the string.
        return data()
            .value(QStringLiteral(
                       "SELECT group_concat(BK9_01P2 || '/' || BK9_01S01 || '/' || BK9_01S06 || "
                       "'/' || BK9_01S404 || '/' || BK9_01T, ' ') FROM (SELECT * FROM VA8_9Data "
                       "WHERE DOKKOD = ? AND TOROLT = FALSE ORDER BY BK9_01P2, BK9_01S01)"),
                   {kSubmission})
            .toString();
    }
    // Counts live rows in the index table, which an import has to keep in step with the live rows
    // of VA8_9Data.
    int liveIndexRows() {
        return data()
            .indexValue(QStringLiteral("SELECT COUNT(*) FROM ") + indexTable() +
                        QStringLiteral(" WHERE TOROLT = FALSE"))
            .toInt();
    }

  private slots:
    // Master list rows: only the ticked ones, numbered on from the highest,
    // year 08, the description split at its mark, the date and box of the window.
    void masterRowsTickedAreStored() {
        // The held item sets the highest serial to 7, so the imported rows are numbered 8, 9 and
        // 10.
        addItem({.serial = 7, .code = QStringLiteral("0111"), .line1 = QStringLiteral("Gabona")});
        ImportChoices choices;
        choices.highestSerial = 7;
        choices.rememberedDate = QStringLiteral("2026.02.03");
        // Withdrawn and the remembered date apply to every imported row. The held item keeps its
        // own date and withdrawn 0, while the three new ones get 2026.02.03 and -1.
        choices.withdrawn = true;
        const std::vector<ImportSourceRow> rows{
            ticked({"4711", "Élelmiszer jellegű _bolti vegyes kiskereskedelem"}),
            ticked({"0113", "Zöldségféle"}, false), ticked({"0113", "Zöldségféle"}),
            ticked({"6201", "Számítógépes programozás"})};
        // The unticked 0113 row is dropped, so three rows are stored. The ticked 0113 row right
        // after it still gets serial 9.
        const auto stored = VA9Import_Replace(context(), target(), rows, ImportMode::List, choices);
        QVERIFY(stored);
        QCOMPARE(stored->size(), size_t(3));
        QCOMPARE(liveItems(), QStringLiteral("7/0111/08/2026.01.15/0 8/4711/08/2026.02.03/-1 "
                                             "9/0113/08/2026.02.03/-1 10/6201/08/2026.02.03/-1"));
        // The description splits at its underscore: the text before it, trailing space included,
        // goes to line1, and the rest goes to line2.
        QCOMPARE(stored->front().values.line1, QStringLiteral("Élelmiszer jellegű "));
        QCOMPARE(stored->front().values.line2, QStringLiteral("bolti vegyes kiskereskedelem"));
        // The index count of 4 is the held item plus the three new ones.
        QCOMPARE(liveIndexRows(), 4);
        QCOMPARE(sheetRows(), 1);

        // The '03 list gives year 03; nothing ticked stores nothing and says nothing.
        choices.listYear = QStringLiteral("03");
        // The highest serial must be raised by hand here, because the choices do not follow what
        // was just stored.
        choices.highestSerial = 10;
        QCOMPARE(VA9Import_Replace(context(), target(), {ticked({"1930", "Régi"})},
                                   ImportMode::List, choices)
                     ->front()
                     .values.year,
                 QStringLiteral("03"));
        const auto none = VA9Import_Replace(context(), target(), {ticked({"0112", "Rizs"}, false)},
                                            ImportMode::List, choices);
        // An import with nothing ticked returns an empty result rather than a failure. The table
        // stays at 5 rows (4 plus the '03 row), and no message is shown.
        QVERIFY(none && none->empty());
        QCOMPARE(data().count("SELECT * FROM VA8_9Data"), 5);
        QVERIFY(prompter().shown.isEmpty());
    }

    // The clipboard list is taken whole, tick or none; lines are cut to fifty.
    void clipboardListIsTakenWhole() {
        // Sixty characters is longer than the fifty-character limit, so the cut is visible.
        const QString longLine = QString(60, u'a');
        // Clipboard rows are code, year, line1 and line2. Both rows here are unticked and both are
        // still stored.
        const auto stored = VA9Import_Replace(context(), target(),
                                              {ticked({" ", " ", "Szabad szöveg", " "}, false),
                                               ticked({"0111", "08", longLine, "vége"}, false)},
                                              ImportMode::List, {});
        QVERIFY(stored);
        QCOMPARE(stored->size(), size_t(2));
        // A blank code and a blank second line are stored as empty strings, not as a space.
        QCOMPARE(stored->at(0).values.code, QString());
        QCOMPARE(stored->at(0).values.line2, QString());
        QCOMPARE(stored->at(1).values.line1, longLine.left(50));
        // With default choices the numbering starts at 1: the free-text row gets serial 1 and the
        // long row gets serial 2.
        QCOMPARE(data().count("SELECT * FROM VA8_9Data WHERE BK9_01S01 = '' AND BK9_01P2 = 1"), 1);
        QCOMPARE(data().value("SELECT BK9_01S02 FROM VA8_9Data WHERE BK9_01P2 = 2").toString(),
                 longLine.left(50));
    }

    // On every import path a class the submission already holds is named, and
    // the user leaves it out (Yes) or takes it a second time (No); a class
    // withdrawn by the import is no repeat.
    void heldClassesAreNamedOnEveryPath_data() {
        // Mode is carried as int, so the data table needs no metatype for ImportMode.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<ImportSourceRow>>("rows");
        QTest::addColumn<bool>("skip");
        QTest::addColumn<QString>("stored");
        const QList<ImportSourceRow> master{ticked({"0111", "Gabona"}), ticked({"4711", "Bolt"})};
        const QList<ImportSourceRow> clipboard{ticked({"0111", "08", "Gabona", " "}, false),
                                               ticked({"4711", "08", "Bolt", " "}, false)};
        const QList<ImportSourceRow> other{otherRow("1", "0111", false, "2026.01.15"),
                                           otherRow("2", "4711", false, "2026.01.15")};
        const QList<ImportSourceRow> wizard{ticked({"0111", "Gabona"}), ticked({"4711", "Bolt"})};
        // Every path is run with both answers. Yes leaves 0111 out and stores only 4711, while No
        // stores 0111 a second time and then 4711.
        for (const bool skip : {true, false}) {
            const QString stored = skip ? QStringLiteral("4711") : QStringLiteral("0111 4711");
            const char* answer = skip ? "kihagyja" : "felveszi";
            const int list = int(ImportMode::List);
            QTest::addRow("törzs, %s", answer) << list << master << skip << stored;
            QTest::addRow("vágólap, %s", answer) << list << clipboard << skip << stored;
            QTest::addRow("másik beadvány, %s", answer)
                << int(ImportMode::OtherSubmission) << other << skip << stored;
            QTest::addRow("varázsló, %s", answer)
                << int(ImportMode::Conversion) << wizard << skip << stored;
        }
    }
    void heldClassesAreNamedOnEveryPath() {
        QFETCH(int, mode);
        QFETCH(QList<ImportSourceRow>, rows);
        QFETCH(bool, skip);
        QFETCH(QString, stored);
        // The held 0111 item at serial 1 is the class that every source below repeats.
        addItem({.serial = 1, .code = QStringLiteral("0111"), .line1 = QStringLiteral("Gabona")});
        ImportChoices choices;
        choices.highestSerial = 1;
        // The queued answer is what the single repeat question receives.
        prompter().answer(skip ? Msg::Answer::Yes : Msg::Answer::No);
        const auto items = VA9Import_Replace(context(), target(), {rows.begin(), rows.end()},
                                             ImportMode(mode), choices);
        QVERIFY(items);
        QStringList codes;
        for (const ImportedItem& item : *items) codes << item.values.code;
        QCOMPARE(codes.join(u' '), stored);
        // Only one question is asked, even though it names a held class.
        QCOMPARE(prompter().shown.size(), 1);
        QCOMPARE(prompter().last().text,
                 QStringLiteral("A beadvány már tartalmazza ezeket a TEÁOR számokat: 0111 '08\n"
                                "Kihagyjam őket az importból?\n(Igen: kihagyja őket; Nem: még "
                                "egyszer felveszi őket.)"));
        // Yes is the default answer, so accepting the question as offered leaves repeats out.
        QCOMPARE(prompter().last().defaultAnswer, Msg::Answer::Yes);
        QCOMPARE(data().count("SELECT * FROM VA8_9Data WHERE BK9_01S01 = '0111' AND TOROLT = "
                              "FALSE"),
                 skip ? 1 : 2);
        // Numbered on without a gap.
        QCOMPARE(items->back().values.serial, QString::number(1 + items->size()));

        // Everything held and left out: nothing is stored, and the user is told.
        prompter().clear();
        // This import is given only the first row, whose class 0111 is already held, and the test
        // expects the "no new item" notice with an empty, non-failed result.
        const auto none =
            VA9Import_Replace(context(), target(), {rows.front()}, ImportMode(mode), choices);
        QVERIFY(none && none->empty());
        QCOMPARE(prompter().last().text,
                 QStringLiteral("Nincs új tétel: a beadvány a kiválasztott TEÁOR számokat már "
                                "mind tartalmazza."));
    }

    // The wizard skips a class the submission holds as a live 08 item, unless
    // its "Törölve:" box is ticked.
    void wizardSkipsHeldClassesUnlessWithdrawn() {
        // 0111 is held as a live year-08 item, so the wizard treats it as held.
        addItem({.serial = 1, .code = QStringLiteral("0111"), .line1 = QStringLiteral("Gabona")});
        // 0112 is held only with year 03. Since the test expects it to be stored with year 08, a
        // held class from another year does not count as a repeat.
        addItem({.serial = 2,
                 .code = QStringLiteral("0112"),
                 .line1 = QStringLiteral("Rizs"),
                 .year = QStringLiteral("03")});
        // The list also holds a row with a blank code and an unticked 0113, and neither appears in
        // the first result.
        const std::vector<ImportSourceRow> rows{ticked({"0111", "Gabona"}),
                                                ticked({"0112", "Rizs"}), ticked({" ", ""}),
                                                ticked({"0113", "Zöldség"}, false)};
        ImportChoices choices;
        choices.highestSerial = 2;
        // Without withdrawn, only 0112 is stored.
        auto stored = VA9Import_Replace(context(), target(), rows, ImportMode::Conversion, choices);
        QVERIFY(stored);
        QCOMPARE(stored->size(), size_t(1));
        QCOMPARE(stored->front().values.code, QStringLiteral("0112"));
        QCOMPARE(stored->front().values.year, QStringLiteral("08"));

        // With withdrawn set, three rows are stored. The first is the held 0111, now flagged
        // withdrawn, so a withdrawal is not refused as a repeat.
        choices.withdrawn = true;
        choices.highestSerial = 3;
        stored = VA9Import_Replace(context(), target(), rows, ImportMode::Conversion, choices);
        QCOMPARE(stored->size(), size_t(3));
        QCOMPARE(stored->front().values.code, QStringLiteral("0111"));
        QVERIFY(stored->front().values.withdrawn);
    }

    // Another submission: numbered on from the highest, withdrawn items keep
    // their numbers; with "Tételsorszámok megtartása" every item keeps its own.
    void otherSubmissionNumbering_data() {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<bool>("withdrawAll");
        QTest::addColumn<QString>("serials");
        // The highest serial is 10 and the source serials are 2, 3 (withdrawn) and 5. Numbering on
        // gives 11 and 12 to the live ones, while withdrawn 3 keeps its number.
        QTest::newRow("numbered on") << false << false << "11 3 12";
        // Keeping serial numbers copies 2, 3 and 5 unchanged.
        QTest::newRow("kept") << true << false << "2 3 5";
        // When the choices withdraw every copy, no row counts as withdrawn in the source for
        // numbering, so all three are numbered on as 11, 12 and 13.
        QTest::newRow("all withdrawn") << false << true << "11 12 13";
    }
    void otherSubmissionNumbering() {
        QFETCH(bool, keep);
        QFETCH(bool, withdrawAll);
        QFETCH(QString, serials);
        ImportChoices choices;
        choices.highestSerial = 10;
        choices.keepSerialNumbers = keep;
        choices.withdrawn = withdrawAll;
        // The unfilled date mask keeps each source row's own date on the copies.
        choices.rememberedDate = QStringLiteral("____.__.__");
        const auto stored = VA9Import_Replace(
            context(), target(),
            {otherRow("2", "0111", false, "2025.01.01", true),
             otherRow("3", "0112", true, "2025.02.02"), otherRow("5", "0113", false, " ")},
            ImportMode::OtherSubmission, choices);
        QVERIFY(stored);
        QStringList numbers;
        for (const ImportedItem& item : *stored) numbers << item.values.serial;
        QCOMPARE(numbers.join(u' '), serials);
        // Each pair is BK9_01S05 then the withdrawn flag, in code order. Only 0111 carries the
        // public-benefit mark (-1). With withdrawAll every flag becomes -1; otherwise only the row
        // withdrawn in the source, 0112, has it.
        QCOMPARE(data()
                     .value("SELECT group_concat(BK9_01S05 || BK9_01T, ' ') FROM (SELECT * FROM "
                            "VA8_9Data ORDER BY BK9_01S01)")
                     .toString(),
                 withdrawAll ? QStringLiteral("-1-1 0-1 0-1") : QStringLiteral("-10 0-1 00"));
    }

    // An empty date keeps each item's own date; a date is given to every copy.
    void otherSubmissionDates() {
        // Both rows are live, so the second import asks the repeat question for both classes.
        const std::vector<ImportSourceRow> rows{otherRow("1", "0111", false, "2025.01.01"),
                                                otherRow("2", "0112", false, "2025.02.02")};
        ImportChoices choices;
        choices.rememberedDate = QStringLiteral("____.__.__");
        auto stored =
            VA9Import_Replace(context(), target(), rows, ImportMode::OtherSubmission, choices);
        QCOMPARE(stored->at(0).values.date404, QStringLiteral("2025.01.01"));
        QCOMPARE(stored->at(1).values.date404, QStringLiteral("2025.02.02"));
        // The same classes again, taken a second time at the question.
        choices.rememberedDate = QStringLiteral("2026.03.04");
        // Answering No stores both repeats, which lets the given date be checked on two copies.
        prompter().answer(Msg::Answer::No);
        stored = VA9Import_Replace(context(), target(), rows, ImportMode::OtherSubmission, choices);
        QCOMPARE(stored->size(), size_t(2));
        QCOMPARE(stored->at(0).values.date404, QStringLiteral("2026.03.04"));
        QCOMPARE(stored->at(1).values.date404, QStringLiteral("2026.03.04"));

        // A date typed into the import window that names no real day stores nothing.
        const int before = data().count("SELECT * FROM VA8_9Data");
        // The wrong dates are a month 13 with day 45, a day 30 in February, and a mask filled only
        // partly.
        for (const char* wrong : {"2026.13.45", "2026.02.30", "____.20.26"}) {
            prompter().clear();
            choices.rememberedDate = QString::fromLatin1(wrong);
            // Each wrong date makes the call fail outright, with one message and no change to the
            // row count.
            QVERIFY2(
                !VA9Import_Replace(context(), target(), rows, ImportMode::OtherSubmission, choices),
                wrong);
            QCOMPARE(prompter().shown.size(), 1);
            QVERIFY(prompter().last().text.startsWith("A változás dátuma nem létező nap"));
        }
        QCOMPARE(data().count("SELECT * FROM VA8_9Data"), before);
    }

    // Replacing deletes the old items with their index rows in the same
    // store; a failure on the fifth of ten rows stores none and keeps the old.
    void replaceAndFailureTogether() {
        // Two held items, one with block 8, which the replacement has to retire.
        addItem({.serial = 1, .code = QStringLiteral("9999"), .line1 = QStringLiteral("Régi")});
        addItem({.serial = 2,
                 .code = QStringLiteral("9998"),
                 .line1 = QStringLiteral("Régi"),
                 .block = 8});
        std::vector<ImportSourceRow> rows;
        // Serials 1 to 10 with codes 0001 to 0010. The trigger below aborts the insert of code
        // 0005, the fifth row.
        for (int i = 1; i <= 10; ++i)
            rows.push_back(otherRow(QString::number(i), QString::number(i).rightJustified(4, u'0'),
                                    false, "2025.01.01"));
        ImportChoices choices;
        choices.replaceExisting = true;
        choices.rememberedDate = QStringLiteral("2026.01.01");
        data().exec(
            QStringLiteral("CREATE TRIGGER fail_fifth BEFORE INSERT ON VA8_9Data WHEN "
                           "NEW.BK9_01S01 = '0005' BEGIN SELECT RAISE(ABORT, 'tele'); END"));
        // The failed call leaves exactly the two old rows. The first four inserts and the marking
        // of the old rows are undone together.
        QVERIFY(
            !VA9Import_Replace(context(), target(), rows, ImportMode::OtherSubmission, choices));
        QCOMPARE(data().count("SELECT * FROM VA8_9Data WHERE TOROLT = FALSE"), 2);
        QCOMPARE(data().count("SELECT * FROM VA8_9Data"), 2);
        QCOMPARE(liveIndexRows(), 2);
        QCOMPARE(prompter().shown.size(), 1);
        // One failure message is shown, made of the general import failure text followed by
        // kNothingStored.
        QVERIFY(prompter().last().text.startsWith(QStringLiteral("Az adatimport nem sikerült!") +
                                                  kNothingStored));
        prompter().clear();

        data().exec(QStringLiteral("DROP TRIGGER fail_fifth"));
        // With replaceExisting the numbering starts again from 1, because the old items no longer
        // count.
        const auto stored =
            VA9Import_Replace(context(), target(), rows, ImportMode::OtherSubmission, choices);
        QVERIFY(stored);
        QCOMPARE(stored->front().values.serial, QStringLiteral("1"));
        QCOMPARE(data().count("SELECT * FROM VA8_9Data WHERE TOROLT = FALSE"), 10);
        // The old items are not removed. They stay in the table marked TOROLT, while the index
        // holds only the ten live rows.
        QCOMPARE(data().count("SELECT * FROM VA8_9Data WHERE BK9_01S01 IN ('9999', '9998') AND "
                              "TOROLT = TRUE"),
                 2);
        QCOMPARE(liveIndexRows(), 10);
    }

    // A taken row whose code holds a character no one sees stops the whole
    // import before anything is written: the code is never stored changed.
    // Descriptions lose such characters on their way in.
    void hiddenCharactersInImportedRows() {
        ImportChoices choices;
        choices.rememberedDate = QStringLiteral("____.__.__");
        // U+0001 placed inside a code that is otherwise a valid class.
        ImportSourceRow hidden = otherRow("2", QStringLiteral("01\u00012"), false, "2025.01.01");
        // The valid first row is not stored either: the check covers every taken row before any
        // write.
        QVERIFY(!VA9Import_Replace(context(), target(),
                                   {otherRow("1", "0111", false, "2025.01.01"), hidden},
                                   ImportMode::OtherSubmission, choices));
        // The message shows the bad code with the invisible character written as <U+0001>.
        QCOMPARE(prompter().texts(),
                 QStringList{"Az importálandó tételek között van olyan TEÁOR szám, amely nem "
                             "látható karaktert tartalmaz: [01<U+0001>2]\nA program az ilyen "
                             "számot nem javítja ki magától, ezért egyetlen tételt sem tárolt. "
                             "Javítsa a számot a forrásban, majd ismételje meg az importot."});
        QCOMPARE(prompter().last().icon, Msg::Icon::Critical);
        QCOMPARE(data().count("SELECT * FROM VA8_9Data"), 0);
        QCOMPARE(liveIndexRows(), 0);
        // Nothing reaches the item table, the index or the sheet.
        QCOMPARE(sheetRows(), 0);

        // Left unticked, the row is not imported and its code does not matter.
        prompter().clear();
        // An unticked row is not imported from another submission, so its code is not checked.
        hidden.ticked = false;
        ImportSourceRow texts = otherRow("1", "0111", false, "2025.01.01");
        // The descriptions carry Unicode bidirectional controls and a byte-order mark, which the
        // test expects to be removed when stored.
        texts.columns[3] = QStringLiteral("Első\u202E sor\u202C");
        texts.columns[4] = QStringLiteral("\uFEFFMásodik\u2066 sor\u2069");
        const auto stored = VA9Import_Replace(context(), target(), {texts, hidden},
                                              ImportMode::OtherSubmission, choices);
        QVERIFY(stored);
        QCOMPARE(stored->size(), size_t(1));
        QVERIFY(prompter().shown.isEmpty());
        QCOMPARE(data().value("SELECT BK9_01S02 & '|' & BK9_01S03 FROM VA8_9Data").toString(),
                 QStringLiteral("Első sor|Második sor"));
    }

    // A missing index table is reported and nothing is stored.
    void missingIndexTableIsReported() {
        // Drop the index table so the import finds it missing.
        data().execIndex(QStringLiteral("DROP TABLE ") + indexTable());
        QVERIFY(!VA9Import_Replace(context(), target(), {ticked({"0111", "Gabona"})},
                                   ImportMode::List, {}));
        QCOMPARE(prompter().shown.size(), 1);
        QCOMPARE(prompter().shown.front().text,
                 QStringLiteral("Hiányzik az KMT_0012 adattábla!!!"));
        QCOMPARE(data().count("SELECT * FROM VA8_9Data"), 0);
    }

    // "Másik beadványból" through the windows: the chooser opens on the current
    // company, the source's items come ticked, and replacing leaves only the copies.
    void editorCopiesFromAnotherSubmission() {
        // The source submission is registered under the current company with the code "korábbi",
        // which the chooser lists.
        data().addSubmission(kCompany, kSource, QStringLiteral("korábbi"));
        // The held 0111 item lives in the current submission, and the replacement has to retire
        // it.
        addItem({.serial = 1, .code = QStringLiteral("0111"), .line1 = QStringLiteral("Gabona")});
        // Source item 4 is withdrawn, so its copy keeps serial 4.
        addItem({.serial = 4,
                 .code = QStringLiteral("0112"),
                 .line1 = QStringLiteral("Rizs"),
                 .withdrawn = true,
                 .dokkod = kSource,
                 .date = QStringLiteral("2024.04.04")});
        addItem({.serial = 6,
                 .code = QStringLiteral("0113"),
                 .line1 = QStringLiteral("Zöldség"),
                 .dokkod = kSource,
                 .date = QStringLiteral("2024.06.06")});
        // The editor is wired to the import calls before showing, so cmdImport reaches the
        // other-submission import.
        frmVA8_9 editor(context(), call());
        ConnectTeaorImports(context(), editor);
        editor.show();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        // optImport(2) selects the other-submission source before the import button is pressed.
        choose(editor, "optImport(2)");

        QStringList chooserRows;
        QString caption;
        ModalDriver driver;
        // The handlers run in order as each modal window opens. The chooser shows the current
        // company selected and lists the submissions by code, and the test picks "korábbi".
        driver.then("frmCegDokImport", [&](QWidget* window) {
            ListView* companies = list(*window, "lwCegek");
            chooserRows << currentText(companies);
            ListView* submissions = list(*window, "lwDok");
            chooserRows << column(submissions);
            submissions->setCurrentRow(rowWithCode(submissions, QStringLiteral("korábbi")));
            click(*window, "BtnKivalaszt");
        });
        // The list window opens in import form: search hidden, import frame shown, and both source
        // items ticked.
        driver.then("frmTeaorTorzs", [&](QWidget* window) {
            caption = window->windowTitle();
            QVERIFY(!control<QWidget>(window, "Kereses")->isVisible());
            QVERIFY(control<QWidget>(window, "frameImport")->isVisible());
            ListView* rows = list(*window, "listvTEAOR");
            QCOMPARE(tickedCount(rows), 2);
            QCOMPARE(column(rows, 1), (QStringList{"0112", "0113"}));
            // optImport(0) sets replace. The Yes answer is queued before cmdTarol, for the
            // question that storing asks.
            choose(*window, "optImport(0)");
            prompter().answer(Msg::Answer::Yes);
            click(*window, "cmdTarol");
        });
        // Failures inside the handlers are collected by the driver and reported here.
        QVERIFY2(driver.run([&] { click(editor, "cmdImport"); }),
                 qPrintable(driver.failures.join(u'\n')));
        QCOMPARE(chooserRows, (QStringList{"Minta", "beadvány", "korábbi"}));
        QCOMPARE(caption, QStringLiteral("TEÁOR tételek importálása korábbi beadványból."));
        // Withdrawn keeps its number 4; the other is numbered on from it.
        QCOMPARE(liveItems(), QStringLiteral("4/0112/08/2024.04.04/-1 5/0113/08/2024.06.06/0"));
        QCOMPARE(column(editor.itemList(), 1), (QStringList{"0112", "0113"}));
        // Copying leaves the source submission's two items in place.
        QCOMPARE(data().count("SELECT * FROM VA8_9Data WHERE DOKKOD = ?", {kSource}), 2);

        // "Mégsem" in the chooser ends the import.
        ModalDriver cancel;
        // Cancelling in the chooser must end the import before the list window opens.
        cancel.then("frmCegDokImport", [&](QWidget* window) { click(*window, "BtnMegsem"); });
        QVERIFY2(cancel.run([&] { click(editor, "cmdImport"); }),
                 qPrintable(cancel.failures.join(u'\n')));
        // The count of 3 (retired 0111 plus two copies) is unchanged, so cancelling wrote nothing.
        QCOMPARE(data().count("SELECT * FROM VA8_9Data WHERE DOKKOD = ?", {kSubmission}), 3);
        // Closing through cmdVissza leaves the editor through its own back button, not by
        // destruction alone.
        editor.findChild<QPushButton*>("cmdVissza")->click();
    }
};

QTEST_MAIN(ItemImportTest)
#include "tst_item_import.moc"
