// The TEÁOR master list window with its tick boxes, the class description
// window, the edition routine, and the items editor's "Törzsből" import.
#include "common/KeyTyping.h"
#include "items/ItemsTestBase.h"
#include "items/TeaorImportCalls.h"
#include "items/frmVA8_9.h"
#include "reference/FillList.h"
#include "reference/TeaorLists.h"
#include "reference/TeaorSearch.h"
#include "reference/TeaorTestTools.h"
#include "reference/frmTEAOR_Leiras.h"
#include "reference/frmTeaorTorzs.h"
#include "store/Query.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace TeaorTest;

// Drives the master list window (frmTeaorTorzs), the class description window and the items editor
// frmVA8_9 against the test data of ItemsTestBase. Messages go to prompter(), which records each
// one shown and gives back an answer set before the click that asks.
class TeaorListsTest : public ItemsTestBase {
    Q_OBJECT

  private:
    // Fills the list from TeaorLists::masterList, which gives the 03 edition when old is true and
    // the 08 one otherwise. It returns nullptr if the fill fails or the window never becomes
    // active, so each test's QVERIFY(window) stops early instead of reading an empty list.
    std::unique_ptr<frmTeaorTorzs> openMaster(bool old = false, const QString& callProg = {}) {
        auto window = std::make_unique<frmTeaorTorzs>(context());
        // callProg is set before the list is filled and shown. The second half of
        // masterListShowsClassesWithTickBoxes shows that a named caller gets every row ticked.
        window->callProg = callProg;
        if (!FillList(context(), TeaorLists::masterList(context().paths(), old),
                      window->listvTEAOR()))
            return nullptr;
        window->show();
        // The focus checks and the typed keys in the tests need an active window.
        if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
        return window;
    }

    // The code in column 0 of the current row is how the tests tell whether a search moved the
    // selection.
    QString selectedCode(const frmTeaorTorzs& window) { return currentText(window.listvTEAOR()); }

    // Opens the Feteor database on each call and binds code as the single parameter. It returns
    // column 0 of the first row, or an empty QString when no row matches. This lets expected names
    // come from the same data the windows read.
    QString feteorText(const QString& sql, const QString& code) {
        Database db = openDataFile(context(), context().paths().feteorDb());
        Query query(db, sql, {code});
        return query.next() ? query.text(0) : QString();
    }

  private slots:
    // An edition comes from the table name: TEAOR gives "08" and OLDTEAOR gives "03". Any other
    // table falls back to "08", and an empty name gives two blanks.
    void editionFollowsTheTable_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("edition");
        QTest::newRow("08") << "TEAOR"
                            << "08";
        QTest::newRow("03") << "OLDTEAOR"
                            << "03";
        QTest::newRow("other table") << "IRSZAM"
                                     << "08";
        QTest::newRow("none") << ""
                              << "  ";
    }
    // Each row is checked with a code and without one, so the edition must not depend on the code.
    void editionFollowsTheTable() {
        QFETCH(QString, table);
        QFETCH(QString, edition);
        QCOMPARE(TeaorEdition(table, QStringLiteral("0111")), edition);
        QCOMPARE(TeaorEdition(table, QString()), edition);
    }

    void masterListShowsClassesWithTickBoxes() {
        auto window = openMaster();
        QVERIFY(window);
        ListView* rows = window->listvTEAOR();
        // openMaster() without arguments opens the 08 list, hence the 08 title.
        QCOMPARE(window->windowTitle(), QStringLiteral("TEÁOR 08 jegyzék"));
        QCOMPARE(caption(rows, 0), QStringLiteral("«TEÁOR»"));
        QCOMPARE(caption(rows, 1), QStringLiteral("Tevékenységi kör"));
        QCOMPARE(rows->text(0, 0), QStringLiteral("0111"));
        // Every code in column 0 has exactly four characters.
        for (const QString& code : column(rows)) QCOMPARE(code.size(), 4);
        QVERIFY(rows->model()->flags(rows->model()->index(0, 0)) & Qt::ItemIsUserCheckable);
        QCOMPARE(tickedCount(rows), 0);
        QCOMPARE(window->focusWidget(), static_cast<QWidget*>(rows));
        // An empty date field shows its input mask placeholders.
        QCOMPARE(control<QLineEdit>(*window, "BK9_01S404")->displayText(),
                 QStringLiteral("____.__.__"));

        // A caller that names itself gets every row ticked.
        auto ticked = openMaster(true, QStringLiteral("CEGDOKIMPORT"));
        QVERIFY(ticked);
        // This is the 03 list opened with the CEGDOKIMPORT caller, and every one of its rows is
        // ticked.
        QCOMPARE(tickedCount(ticked->listvTEAOR()), ticked->listvTEAOR()->rowCount());
    }

    void searchBoxTakesDigitsAndSearchesByPrefix() {
        auto window = openMaster();
        QVERIFY(window);
        auto* search = control<QLineEdit>(*window, "strKeres");
        // Four digits is the longest a class code can be.
        QCOMPARE(search->maxLength(), 4);
        search->setFocus();
        // The letter is rejected with a warning and the digits stay, so "0a1" becomes "01".
        typeText(search, QStringLiteral("0a1"));
        QCOMPARE(search->text(), QStringLiteral("01"));
        QCOMPARE(prompter().last().text, QStringLiteral("Csak számokat írhat ide!!!"));
        QCOMPARE(prompter().last().icon, Msg::Icon::Exclamation);
        // The messages are cleared so that the next checks see only what the button click shows.
        prompter().clear();

        // "&OK" wants four digits; Enter searches with two.
        window->listvTEAOR()->setCurrentRow(40);
        // The code is recorded before the click so the test can prove that a refused search leaves
        // the selection alone.
        const QString before = selectedCode(*window);
        click(*window, "cmdKeres");
        QCOMPARE(prompter().texts(), QStringList{"A számjegyek száma nem lehet kevesebb négynél!"});
        QCOMPARE(prompter().last().title, Messages::programTitle());
        QCOMPARE(selectedCode(*window), before);
        search->setFocus();
        // Enter accepts a two-digit prefix. "01" selects the first class that begins with it,
        // 0111, and the focus moves to the list.
        enter(search);
        QCOMPARE(selectedCode(*window), QStringLiteral("0111"));
        QCOMPARE(window->focusWidget(), static_cast<QWidget*>(window->listvTEAOR()));

        // Four digits that begin no class: a beep, the last digit goes, the
        // selection stays.
        prompter().clear();
        // No class begins with "0190". The search beeps once, drops the last digit to "019" and
        // keeps 0111 selected from the Enter search above.
        search->setText(QStringLiteral("0190"));
        click(*window, "cmdKeres");
        QCOMPARE(prompter().beeps, 1);
        QCOMPARE(search->text(), QStringLiteral("019"));
        QCOMPARE(selectedCode(*window), QStringLiteral("0111"));
        search->setText(QStringLiteral("4711"));
        click(*window, "cmdKeres");
        QCOMPARE(selectedCode(*window), QStringLiteral("4711"));
    }

    void tickAllAndUntickAllShowTheirProgress() {
        auto window = openMaster();
        QVERIFY(window);
        ListView* rows = window->listvTEAOR();
        const int count = rows->rowCount();
        // Starting on row 5 with row 2 already ticked checks two things: that tick-all still ends
        // with every row ticked, and that the current row comes back afterwards.
        rows->setCurrentRow(5);
        tick(rows, 2);
        auto* bar = control<QProgressBar>(*window, "ProgressBar1");
        int highest = 0;
        int rowsVisited = 0;
        // The bar is hidden once the work ends, so the highest value is caught while it runs.
        connect(bar, &QProgressBar::valueChanged, this,
                [&](int value) { highest = std::max(highest, value); });
        // Tick-all moves the current row, so counting row changes shows the rows were visited one
        // by one.
        connect(rows, &ListView::currentRowChanged, this, [&] { ++rowsVisited; });

        click(*window, "cmdKijelEmel");
        QCOMPARE(tickedCount(rows), count);
        // The maximum is one more than the row count, and the bar's value reaches it.
        QCOMPARE(bar->maximum(), count + 1);
        QCOMPARE(highest, count + 1);
        QVERIFY(rowsVisited >= count - 1);
        // The bar is hidden again when the work is done.
        QVERIFY(!bar->isVisible());
        QCOMPARE(rows->currentRow(), 5);
        QCOMPARE(window->focusWidget(), static_cast<QWidget*>(rows));

        // Untick-all also leaves the current row where it was, row 5.
        click(*window, "cmdDelPipaTalalat");
        QCOMPARE(tickedCount(rows), 0);
        QCOMPARE(rows->currentRow(), 5);
    }

    void storingAsksAndCancellingLeavesTheMark() {
        // callerClipImport points at a QString owned by the caller. A confirmed store sets it to
        // "1"; a refused store or cancelling leaves the "0".
        QString mark = QStringLiteral("0");
        auto window = openMaster();
        QVERIFY(window);
        window->callerClipImport = &mark;
        tick(window->listvTEAOR(), 0);

        // The answer is set before the click, because the question is asked inside the click.
        prompter().answer(Msg::Answer::No);
        // Storing asks first, with Yes and No buttons, No as the default, a question icon and a
        // beep.
        click(*window, "cmdTarol");
        const Message& asked = prompter().last();
        QCOMPARE(asked.text, QStringLiteral("Biztos hogy tároljam a tétel(eke)t?"));
        QCOMPARE(asked.buttons, Msg::Buttons::YesNo);
        QCOMPARE(asked.defaultAnswer, Msg::Answer::No);
        QCOMPARE(asked.icon, Msg::Icon::Question);
        QVERIFY(asked.beep);
        QCOMPARE(mark, QStringLiteral("0"));
        QVERIFY(window->isVisible());

        // Cancelling hides the window and does not delete it, and the mark stays "0".
        click(*window, "cmdMegsem");
        QCOMPARE(mark, QStringLiteral("0"));
        QVERIFY(window->isHidden());
        // Hidden, not gone: the caller can still read the ticks.
        QCOMPARE(window->tickedClasses().size(), size_t(1));

        // In this second window nothing is ticked, yet a Yes still sets the mark to "1" and hides
        // the window.
        auto stored = openMaster();
        QVERIFY(stored);
        stored->callerClipImport = &mark;
        prompter().answer(Msg::Answer::Yes);
        click(*stored, "cmdTarol");
        QCOMPARE(mark, QStringLiteral("1"));
        QVERIFY(stored->isHidden());

        // Enter in the date field goes to the list.
        auto dated = openMaster();
        QVERIFY(dated);
        auto* date = control<QLineEdit>(*dated, "BK9_01S404");
        date->setFocus();
        // Enter in the date field moves the focus to the list instead of storing.
        enter(date);
        QCOMPARE(dated->focusWidget(), static_cast<QWidget*>(dated->listvTEAOR()));
    }

    void descriptionShowsTheClassOfItsEdition() {
        // The IDE_TARTOZIK text of 0111 is the expected text of the first description. It must not
        // be empty, or the test could not tell it from an empty box.
        const QString belongs = feteorText(
            QStringLiteral("SELECT IDE_TARTOZIK FROM TEAOR WHERE KOD = ?"), QStringLiteral("0111"));
        QVERIFY(!belongs.isEmpty());
        QStringList seen;
        // For each description window this records the title, the label and the IGEN and JOG
        // boxes, and checks that all three boxes are read-only. It then clicks cmdVissza, which
        // lets the ShowTeaorDescription call return.
        const auto read = [&](QWidget* window) {
            seen << window->windowTitle() << control<QLabel>(window, "lblTEAORSzoveg")->text()
                 << control<QPlainTextEdit>(window, "txtTEAOR_IGEN")->toPlainText()
                 << control<QPlainTextEdit>(window, "txtTEAOR_JOG")->toPlainText();
            for (const char* box : {"txtTEAOR_IGEN", "txtTEAOR_NEM", "txtTEAOR_JOG"})
                QVERIFY(control<QPlainTextEdit>(window, box)->isReadOnly());
            click(*window, "cmdVissza");
        };
        // ModalDriver pairs each expected modal window class with a handler, in order. run()
        // executes the lambda and returns false with its failures listed; these become the verify
        // message.
        ModalDriver driver;
        // There are two handlers because two descriptions are shown, one after the other.
        driver.then("frmTEAOR_Leiras", read).then("frmTEAOR_Leiras", read);
        QVERIFY2(driver.run([&] {
            ShowTeaorDescription(context(), QStringLiteral("0111"), QStringLiteral("TEAOR"), true);
            ShowTeaorDescription(context(), QStringLiteral("1930"), QStringLiteral("OLDTEAOR"),
                                 false);
        }),
                 qPrintable(driver.failures.join(u'\n')));
        const QString name08 = feteorText(
            QStringLiteral("SELECT Magyarázat FROM TEAOR WHERE KOD = ?"), QStringLiteral("0111"));
        const QString name03 =
            feteorText(QStringLiteral("SELECT Magyarázat FROM OLDTEAOR WHERE KOD = ?"),
                       QStringLiteral("1930"));
        // The 08 call, with true, shows the IGEN text and "..." in JOG. The 03 call, with false,
        // leaves both boxes empty. Both titles are empty.
        QCOMPARE(seen,
                 (QStringList{QString(), "[TEÁOR 08] 0111 - " + name08, belongs, "...", QString(),
                              "[TEÁOR 03] 1930 - " + name03, QString(), QString()}));
        // Only the two classification tables can be named.
        QVERIFY(!ReadTeaorDescription(context(), QStringLiteral("0111"), QStringLiteral("CEGEK"),
                                      true));
    }

    // "TEÁOR import" with "Törzsből" from the items editor: three ticked rows
    // become items numbered on from the highest, with the window's date and box.
    void editorStoresTheTickedMasterRows() {
        // An existing item with serial 7 makes the new items continue from 8.
        addItem({.serial = 7, .code = QStringLiteral("0111"), .line1 = QStringLiteral("Gabona")});
        frmVA8_9 editor(context(), call());
        // Connects the editor's import button to the TEÁOR imports. The first import option is
        // checked by default, so the button opens the master list.
        ConnectTeaorImports(context(), editor);
        editor.show();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        QVERIFY(control<QRadioButton>(editor, "optImport(1)")->isChecked());

        QString caption;
        QString frame;
        ModalDriver driver;
        // Codes are found with rowWithCode and not by row index, so the test does not depend on
        // where they sit in the list. The date and the check box are set before storing, because
        // the new items take them over.
        driver.then("frmTeaorTorzs", [&](QWidget* window) {
            caption = window->windowTitle();
            frame = control<QGroupBox>(window, "Kereses")->title();
            ListView* rows = TeaorTest::list(*window, "listvTEAOR");
            for (const char* code : {"4711", "0113", "6201"})
                tick(rows, rowWithCode(rows, QString::fromLatin1(code)));
            control<QLineEdit>(window, "BK9_01S404")->setText(QStringLiteral("2026.02.03"));
            control<QCheckBox>(window, "BK9_01T")->setChecked(true);
            prompter().answer(Msg::Answer::Yes);
            click(*window, "cmdTarol");
        });
        QVERIFY2(driver.run([&] { click(editor, "cmdImport"); }),
                 qPrintable(driver.failures.join(u'\n')));
        QCOMPARE(caption, QStringLiteral("TEÁOR 08 jegyzék"));
        QCOMPARE(frame, QStringLiteral("Keresés /TEÁOR 08 szám/"));

        const QString line = feteorText(
            QStringLiteral("SELECT Magyarázat FROM TEAOR WHERE KOD = ?"), QStringLiteral("4711"));
        // The serials follow the list order (0113, 4711, 6201), not the tick order. Each item has
        // edition 08, the window's date, and -1 in BK9_01T for the ticked box.
        QCOMPARE(data()
                     .value("SELECT group_concat(BK9_01P2 || '/' || BK9_01S01 || '/' || "
                            "BK9_01S06 || '/' || BK9_01S404 || '/' || BK9_01T, ' ') FROM "
                            "(SELECT * FROM VA8_9Data WHERE LAPTETKOD > 101 ORDER BY BK9_01P2)")
                     .toString(),
                 QStringLiteral("8/0113/08/2026.02.03/-1 9/4711/08/2026.02.03/-1 "
                                "10/6201/08/2026.02.03/-1"));
        // The stored line is the name cut at its first underscore; for example, "abc_def" would be
        // stored as "abc".
        QCOMPARE(
            data().value("SELECT BK9_01S02 FROM VA8_9Data WHERE BK9_01S01 = '4711'").toString(),
            line.contains(u'_') ? line.left(line.indexOf(u'_')) : line);
        // Each new item also has an index row with TOROLVE 1.
        QCOMPARE(data()
                     .indexValue("SELECT group_concat(BK_P2 || '/' || TOROLVE, ' ') FROM " +
                                 indexTable() + " WHERE LAPTETKOD > 101")
                     .toString(),
                 QStringLiteral("8/1 9/1 10/1"));
        // The editor's list holds the old item and the three new ones, ordered by code.
        QCOMPARE(column(editor.itemList(), 1), (QStringList{"0111", "0113", "4711", "6201"}));
        // The editor keeps the window's date for its next use.
        QCOMPARE(editor.rememberedDate(), QStringLiteral("2026.02.03"));

        // Cancelled, or stored with nothing ticked: nothing more is stored.
        ModalDriver cancel;
        // The first handler ticks a row and then cancels. The second stores with nothing ticked.
        // Each click on cmdImport uses up one handler, in order.
        cancel.then("frmTeaorTorzs", [&](QWidget* window) {
            tick(TeaorTest::list(*window, "listvTEAOR"), 0);
            click(*window, "cmdMegsem");
        });
        cancel.then("frmTeaorTorzs", [&](QWidget* window) {
            prompter().answer(Msg::Answer::Yes);
            click(*window, "cmdTarol");
        });
        QVERIFY2(cancel.run([&] {
            click(editor, "cmdImport");
            click(editor, "cmdImport");
        }),
                 qPrintable(cancel.failures.join(u'\n')));
        // The one earlier item and the three imported ones stay the only rows.
        QCOMPARE(data().count("SELECT * FROM VA8_9Data"), 4);

        // The TEÁOR 03 master list gives items of year 03.
        click(editor, "TEAOR_Style(1)");
        ModalDriver old;
        old.then("frmTeaorTorzs", [&](QWidget* window) {
            caption = window->windowTitle();
            frame = control<QGroupBox>(window, "Kereses")->title();
            ListView* rows = TeaorTest::list(*window, "listvTEAOR");
            // Only 1930 is ticked in the 03 list.
            tick(rows, rowWithCode(rows, QStringLiteral("1930")));
            prompter().answer(Msg::Answer::Yes);
            click(*window, "cmdTarol");
        });
        QVERIFY2(old.run([&] { click(editor, "cmdImport"); }),
                 qPrintable(old.failures.join(u'\n')));
        QCOMPARE(caption, QStringLiteral("TEÁOR 03 jegyzék"));
        QCOMPARE(frame, QStringLiteral("Keresés /TEÁOR 03 szám/"));
        // The 03 item has edition 03 and takes serial 11, carrying on from 10.
        QCOMPARE(data()
                     .value("SELECT BK9_01S06 || '/' || BK9_01P2 FROM VA8_9Data WHERE "
                            "BK9_01S01 = '1930'")
                     .toString(),
                 QStringLiteral("03/11"));
        // The editor is closed before it goes out of scope at the end of the test.
        editor.findChild<QPushButton*>("cmdVissza")->click();
    }
};

// QTEST_MAIN supplies the main() that runs every private slot of TeaorListsTest as a test.
QTEST_MAIN(TeaorListsTest)
#include "tst_teaor_lists.moc"
