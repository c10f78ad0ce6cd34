// The signatory list and edit windows, driven through their widgets on a copy
// of the delivered LAPOK.MDB and the delivered place list.
#include "app/frmFOFORM.h"
#include "common/KeyTyping.h"
#include "common/ModalDriver.h"
#include "common/TestProgramFolder.h"
#include "reference/ListView.h"
#include "reference/Signatories.h"
#include "reference/frmTJogKepv.h"
#include "reference/frmTJogKepvGrid.h"
#include "reference/frmTORZSTEAORSZVAR.h"
#include "register/frmUjDokrogzit.h"
#include "store/OpenDataFile.h"
#include "store/Query.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

namespace {

// Drives the signatory list window and its edit window through real clicks and keys, and checks
// both what the widgets show and what ends up in the TJOGKEPV table. Before every test, init
// copies the data tree into a fresh scratch folder and builds the place picker that list and
// register windows are handed; cleanup discards both, so no rows carry over between tests. Rows
// are seeded and read back with direct SQL through exec and stored. Modal windows are handled by
// ModalDriver steps keyed by window class name. Scripted prompter answers must be queued before
// the click that raises the question, and the recorded prompts are compared with the message
// constants.
const QString kEmptyName = QStringLiteral("A NÉV mező nem lehet üres!");
const QString kStoreQuestion = QStringLiteral("Biztos, hogy tároljam a tételt?");
const QString kDeleteQuestion = QStringLiteral("Biztos, hogy törölni akarja a tételt?");
const QString kLeaveQuestion = QStringLiteral("Biztos, hogy kilép tárolás nélkül?");
const QString kFailed = QStringLiteral("A művelet végrehajtása nem sikerült!");

// Searches the whole child tree by object name. A missing name logs that name and returns null, so
// the test log shows which control was not found.
template <typename T>
T* control(QWidget* window, const QString& name) {
    T* widget = window->findChild<T*>(name);
    if (widget == nullptr) qWarning("nincs ilyen vezérlő: %s", qPrintable(name));
    return widget;
}

// The edit windows' line edits carry the same names as the TJOGKEPV columns they are stored into,
// which is why the tests can compare field(…, "IRODAIRSZ") with
// storedPerson(…).value("IRODAIRSZ").
QLineEdit* field(QWidget* window, const QString& name) {
    return control<QLineEdit>(window, name);
}

// Sends a real mouse event rather than calling click(), so the button's handling runs as it would
// for a user, including any modal question it raises.
void click(QWidget* window, const QString& button) {
    QTest::mouseClick(control<QPushButton>(window, button), Qt::LeftButton);
}

// Empties a field and types into it as a keyboard would.
void retype(QWidget* window, const QString& name, const QString& text) {
    QLineEdit* edit = field(window, name);
    // Focus goes first so the field's own focus handling has run before the keys arrive.
    edit->setFocus();
    edit->clear();
    typeText(edit, text);
}

// Gives an empty string when nothing in the window has focus, so comparisons always work on plain
// strings.
QString focusName(QWidget* window) {
    QWidget* focus = window->focusWidget();
    return focus != nullptr ? focus->objectName() : QString();
}

// Closes a window a step left open without its questions, so that a wrong
// path cannot hang the test.
void closeAnyway(QWidget* window) {
    // Non-dialog windows, and windows the step has already closed, are left untouched.
    if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
        dialog->done(QDialog::Rejected);
}

QStringList rowTexts(const ListView* list, int row) {
    QStringList texts;
    // A negative row, such as a currentRow of -1, yields an empty list instead of reading cells
    // that do not exist.
    if (row < 0) return texts;
    for (int c = 0; c < list->columnCount(); ++c) texts << list->text(row, c);
    return texts;
}

QStringList currentRowTexts(const ListView* list) {
    return rowTexts(list, list->currentRow());
}

QString currentText(const ListView* list, int column) {
    return list->text(list->currentRow(), column);
}

// Collects one column top to bottom in display order, which is how the tests check the sort by
// name.
QStringList column(const ListView* list, int column) {
    QStringList texts;
    for (int i = 0; i < list->rowCount(); ++i) texts << list->text(i, column);
    return texts;
}

// A stored row, every column as text, yes/no columns as 1 or 0.
using StoredRow = QMap<QString, QString>;

}  // namespace

// Each private slot is one QtTest case; init and cleanup wrap every case, so each starts from its
// own copy of the data folder.
class SignatoriesTest : public QObject {
    Q_OBJECT

  private:
    // Owns the scratch program folder; context() and prompter() forward to it, so both are valid
    // only between init and cleanup.
    std::unique_ptr<TestProgramFolder> folder_;
    // The place picker, passed to every list and register window. cleanup resets it before folder_
    // because it was built on folder_'s context.
    std::unique_ptr<frmTORZSTEAORSZVAR> picker_;

    AppContext& context() { return folder_->context(); }
    ScriptedPrompter& prompter() { return folder_->prompter(); }

    // Opens the data file afresh for each statement at the same lapokDb path the windows read.
    // Seeding, and changes made behind an open window, therefore land in the copy. params bind to
    // the ? placeholders in order.
    void exec(const QString& sql, const QVariantList& params = {}) {
        Database db = openDataFile(context(), context().paths().lapokDb());
        db.execute(sql, params);
    }

    void addPerson(int code, const QString& name, const QString& postalCode, const QString& place,
                   bool isDefault = false, bool deleted = false) {
        exec(QStringLiteral("INSERT INTO TJOGKEPV (KEPVKOD, KEPVNEV, KEPVNEV2, IRODAIRSZ, "
                            "IRODAHELYSEG, IRODAUTCA, IRODAHAZSZAM, POSTACIM, EMAIL, TELEFON, "
                            "KAMARANEV, KAMARASZAM, AKTUALIS, TOROLT) VALUES (?, ?, ?, ?, ?, ?, "
                            "?, ?, ?, ?, ?, ?, ?, ?)"),
             {code, name, QStringLiteral("második sor %1").arg(code), postalCode, place,
              QStringLiteral("Fő utca"), QString::number(code), QStringLiteral("Pf. %1").arg(code),
              QStringLiteral("p%1@iroda.hu").arg(code), QStringLiteral("+36 1 %1").arg(code),
              QStringLiteral("Budapesti Ügyvédi Kamara"), QStringLiteral("K-%1").arg(code),
              isDefault, deleted});
    }

    // Sets both NEWKOD and OLDKOD of the TJOGKEPV counter to last. The tests then expect the next
    // new person to get last + 1; for example, setNextCode(20) is followed by a check on
    // storedPerson(21).
    void setNextCode(int last) {
        exec(QStringLiteral(
                 "UPDATE KMTKODOK SET NEWKOD = ?, OLDKOD = ? WHERE TABLENAME = 'TJOGKEPV'"),
             {last, last});
    }

    // where is pasted into the SQL text, so it must be a literal condition. The default TRUE
    // returns every row ordered by code, including rows marked as deleted.
    QList<StoredRow> stored(const QString& where = QStringLiteral("TRUE")) {
        QList<StoredRow> rows;
        Database db = openDataFile(context(), context().paths().lapokDb());
        Query query(db,
                    QStringLiteral("SELECT * FROM TJOGKEPV WHERE %1 ORDER BY KEPVKOD").arg(where));
        while (query.next()) {
            StoredRow row;
            // Column names are uppercased so map keys match the upper-case names the tests use.
            // Nulls become "<Null>" and yes/no columns 1 or 0, so comparing whole StoredRows stays
            // stable.
            for (int c = 0; c < query.columnCount(); ++c)
                row[query.columnName(c).toUpper()] =
                    query.isNull(c)    ? QStringLiteral("<Null>")
                    : query.isYesNo(c) ? QString::number(query.number(c) != 0 ? 1 : 0)
                                       : query.text(c);
            rows << row;
        }
        return rows;
    }
    StoredRow storedPerson(int code) {
        const QList<StoredRow> rows = stored(QStringLiteral("KEPVKOD = %1").arg(code));
        // A code that matches no row, or more than one, gives an empty row, so value() on it
        // returns an empty string.
        return rows.size() == 1 ? rows.first() : StoredRow{};
    }

    // Returns null when the window never becomes active, which callers catch with QVERIFY(grid).
    // The unique_ptr destroys the window when the test function returns.
    std::unique_ptr<frmTJogKepvGrid> openGrid() {
        auto grid = std::make_unique<frmTJogKepvGrid>(context(), picker_.get());
        grid->show();
        if (!QTest::qWaitForWindowActive(grid.get())) return nullptr;
        return grid;
    }

    // Opens the edit window with one of the list window's buttons and runs step
    // on it; true when the window opened and nothing else appeared.
    bool edit(frmTJogKepvGrid& grid, const QString& button, const ModalDriver::Step& step) {
        ModalDriver driver;
        // closeAnyway runs after the step, so a window left open lets the blocking click return.
        // This covers a step that keeps it open on purpose and a QCOMPARE that returned early from
        // the lambda.
        driver.then(QStringLiteral("frmTJogKepv"), [step](QWidget* window) {
            step(window);
            closeAnyway(window);
        });
        // The click happens inside driver.run because it does not return while the modal edit
        // window is open. Driver failures are logged before false is returned.
        const bool ran = driver.run([&] { click(&grid, button); });
        if (!ran) qWarning("%s", qPrintable(driver.failures.join(u'\n')));
        return ran;
    }

    void selectPerson(frmTJogKepvGrid& grid, const QString& name) {
        ListView* list = grid.listvKepviselo();
        const QStringList names = column(list, 0);
        // The name must occur exactly once, otherwise the test stops with the name as the message.
        // The row found becomes current, and the list window's buttons act on the current row.
        QVERIFY2(names.count(name) == 1, qPrintable(name));
        list->setCurrentRow(static_cast<int>(names.indexOf(name)));
    }

  private slots:
    void init() {
        folder_ = std::make_unique<TestProgramFolder>();
        QVERIFY(folder_->isValid());
        const QString dataFolder = folder_->scratch("adat");
        // Every write lands in this copy of NETWORK/KMTCEGDB under the scratch "adat" folder,
        // never in the delivered tree.
        QVERIFY(TestProgramFolder::copyTree(folder_->file("NETWORK/KMTCEGDB"), dataFolder));
        context().paths().setDataFolder(dataFolder);
        // Built after the data folder has changed, so the picker's context already points at the
        // copy.
        picker_ = std::make_unique<frmTORZSTEAORSZVAR>(context());
    }

    void cleanup() {
        picker_.reset();
        folder_.reset();
    }

    void listShowsTheLivePersonsByName() {
        addPerson(1, QStringLiteral("Zöld Ödön"), QStringLiteral("6720"), QStringLiteral("Szeged"));
        addPerson(2, QStringLiteral("Ábel Anna"), QStringLiteral("1011"),
                  QStringLiteral("Budapest"), true);
        // Person 3 is marked as deleted and must not appear in the list.
        addPerson(3, QStringLiteral("Törölt Tamás"), QStringLiteral("1011"),
                  QStringLiteral("Budapest"), false, true);
        // Person 4 has only a name. Its empty columns must show as a single space and its default
        // flag as "False".
        exec(
            QStringLiteral("INSERT INTO TJOGKEPV (KEPVKOD, KEPVNEV, AKTUALIS, TOROLT) VALUES (4, "
                           "'Csak Név', FALSE, FALSE)"));
        auto grid = openGrid();
        QVERIFY(grid);
        QCOMPARE(grid->windowTitle(), QStringLiteral("Aláírók, képviselők törzs"));
        ListView* list = grid->listvKepviselo();
        QCOMPARE(list, control<ListView>(grid.get(), "listvKepviselo"));
        QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(grid->focusWidget(), list);
        QStringList captions;
        for (int c = 0; c < list->columnCount(); ++c)
            captions << list->model()->headerData(c, Qt::Horizontal).toString();
        // Only the five visible columns have real captions; the hidden ones carry ".".
        QCOMPARE(captions, (QStringList{"«Név»", "Irszám", "Helység", "Utca", "Házszám", ".", ".",
                                        ".", ".", ".", ".", ".", "."}));
        // Every column from Email on is kept in the row but has zero width.
        for (int c = Signatories::Email; c < Signatories::ColumnCount; ++c)
            QCOMPARE(list->columnWidth(c), 0);
        // The rows are sorted by name and leave out the deleted person.
        QCOMPARE(column(list, 0), (QStringList{"Ábel Anna", "Csak Név", "Zöld Ödön"}));
        QCOMPARE(rowTexts(list, 0),
                 (QStringList{"Ábel Anna", "1011", "Budapest", "Fő utca", "2", "p2@iroda.hu",
                              "Pf. 2", "+36 1 2", "Budapesti Ügyvédi Kamara", "K-2", "True", "2",
                              "második sor 2"}));
        QCOMPARE(rowTexts(list, 1), (QStringList{"Csak Név", " ", " ", " ", " ", " ", " ", " ", " ",
                                                 " ", "False", "4", " "}));

        const QList<std::pair<const char*, QString>> buttons{
            {"cmdUj", "Új tétel felvitele"},
            {"cmdModosit", "Tárolt tétel  módosítása"},
            {"cmdTorol", "Tárolt tétel törlése"},
            {"cmdVissza", "Vissza"}};
        QStringList texts;
        for (const auto& [name, tip] : buttons) {
            auto* button = control<QPushButton>(grid.get(), name);
            QVERIFY(button);
            QCOMPARE(button->toolTip(), tip);
            texts << button->text();
        }
        QCOMPARE(texts, (QStringList{"&Új", "&Módosít", "&Töröl", "&Vissza"}));
    }

    // The shown columns share the list's width at any size of the window, so
    // "Utca" and "Házszám" never need scrolling sideways.
    void columnsFitTheWindow_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 480;
        QTest::newRow("as opened") << 820;
        QTest::newRow("wide") << 1200;
    }
    void columnsFitTheWindow() {
        QFETCH(int, width);
        // The long name and place would ask for wider columns than the narrow window has, so the
        // fit is actually tested.
        addPerson(1, QStringLiteral("Dr. Hosszúnevű Bertalanné Kovács Erzsébet"),
                  QStringLiteral("6720"), QStringLiteral("Hódmezővásárhely"));
        auto grid = openGrid();
        QVERIFY(grid);
        grid->resize(width, 400);
        ListView* list = grid->listvKepviselo();
        // QTRY_COMPARE waits for the resize to be laid out. A horizontal maximum of 0 means
        // nothing scrolls sideways.
        QTRY_COMPARE(list->horizontalScrollBar()->maximum(), 0);
        int used = 0;
        for (int c = 0; c < list->columnCount(); ++c) used += list->columnWidth(c);
        QVERIFY2(used <= list->viewport()->width(), qPrintable(QString::number(used)));
        // Shared widths may fall short of the viewport by at most one pixel per column, which
        // allows for integer rounding: with 13 columns, up to 13 pixels may stay unused.
        QVERIFY(used >= list->viewport()->width() - list->columnCount());
        for (int c : {Signatories::Street, Signatories::HouseNumber})
            QVERIFY(list->columnWidth(c) > 0);
    }

    void editWindowShowsThePersonAndMovesOnEnter() {
        addPerson(7, QStringLiteral("Kiss Éva"), QStringLiteral("7621"), QStringLiteral("Pécs"));
        auto grid = openGrid();
        QVERIFY(grid);
        QVERIFY(edit(*grid, "cmdModosit", [&](QWidget* window) {
            QCOMPARE(window->windowTitle(),
                     QStringLiteral("Aláírók, képviselők törzs karbantartása"));
            // For a change the call label reads "2" and the click label holds the person's code,
            // 7; cmdUj gives "1" and "0" (see newPersonIsStoredAndSelected).
            QCOMPARE(control<QLabel>(window, "lblKeloCallWorkItem")->text(), QStringLiteral("2"));
            QCOMPARE(control<QLabel>(window, "lblKeloClickItem")->text(), QStringLiteral("7"));
            QVERIFY(!control<QLabel>(window, "lblKeloCallWorkItem")->isVisible());
            QCOMPARE(field(window, "KEPVNEV")->text(), QStringLiteral("Kiss Éva"));
            QCOMPARE(field(window, "IRODAIRSZ")->text(), QStringLiteral("7621"));
            // Showing the stored code must not look the place up again.
            QCOMPARE(field(window, "IRODAHELYSEG")->text(), QStringLiteral("Pécs"));
            QCOMPARE(field(window, "IRODAUTCA")->text(), QStringLiteral("Fő utca"));
            QCOMPARE(field(window, "IRODAHAZSZAM")->text(), QStringLiteral("7"));
            QVERIFY(!control<QCheckBox>(window, "AKTUALIS")->isVisible());
            QCOMPARE(control<QCheckBox>(window, "AKTUALIS")->toolTip(),
                     QStringLiteral("Alapértelmezett tételnek kijelöl"));
            QCOMPARE(control<QPushButton>(window, "Pict_1")->toolTip(), QStringLiteral("KERES"));
            QCOMPARE(control<QPushButton>(window, "cmdTarol")->toolTip(),
                     QStringLiteral("Vissza tárolással"));
            QCOMPARE(control<QPushButton>(window, "cmdMegsem")->toolTip(),
                     QStringLiteral("Vissza tárolás nélkül"));
            QCOMPARE(focusName(window), QStringLiteral("KEPVNEV"));
            QStringList order;
            // Five Returns cycle focus through the five fields and back to the name.
            for (int i = 0; i < 5; ++i) {
                QTest::keyClick(window->focusWidget(), Qt::Key_Return);
                order << focusName(window);
            }
            QCOMPARE(order, (QStringList{"IRODAIRSZ", "IRODAHELYSEG", "IRODAUTCA", "IRODAHAZSZAM",
                                         "KEPVNEV"}));
            // Letters do not go into the postal code.
            prompter().clear();
            field(window, "IRODAIRSZ")->setFocus();
            // With the cursor at the end, Backspace removes the last digit, leaving "762" before
            // the letter is tried.
            field(window, "IRODAIRSZ")->setCursorPosition(4);
            QTest::keyClick(field(window, "IRODAIRSZ"), Qt::Key_Backspace);
            QTest::keyClicks(field(window, "IRODAIRSZ"), "x");
            QCOMPARE(field(window, "IRODAIRSZ")->text(), QStringLiteral("762"));
            // The earlier clear() makes this warning the only prompt recorded; the rejected x
            // never reaches the text.
            QCOMPARE(prompter().texts(), QStringList{"Csak számokat írhat ide!!!"});
        }));
        // The window was closed without storing, so the stored postal code is still the seeded
        // one.
        QCOMPARE(storedPerson(7).value("IRODAIRSZ"), QStringLiteral("7621"));
    }

    void blankNameIsRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("üres") << QString();
        // A name of spaces only counts as blank, just like an empty one.
        QTest::newRow("csak szóközök") << QStringLiteral("   ");
    }
    void blankNameIsRefused() {
        QFETCH(QString, name);
        setNextCode(10);
        auto grid = openGrid();
        QVERIFY(grid);
        bool stillOpen = false;
        QVERIFY(edit(*grid, "cmdUj", [&](QWidget* window) {
            retype(window, "KEPVNEV", name);
            retype(window, "IRODAUTCA", QStringLiteral("Kossuth utca"));
            click(window, "cmdTarol");
            // Read inside the step, because closeAnyway closes the window as soon as the step
            // returns.
            stillOpen = window->isVisible();
            QCOMPARE(focusName(window), QStringLiteral("KEPVNEV"));
        }));
        QVERIFY(stillOpen);
        QCOMPARE(prompter().texts(), QStringList{kEmptyName});
        QCOMPARE(prompter().last().icon, Msg::Icon::Exclamation);
        QCOMPARE(prompter().last().title, Messages::programTitle());
        QVERIFY(prompter().last().beep);
        // Nothing is stored and the list stays empty after the refusal.
        QVERIFY(stored().isEmpty());
        QCOMPARE(grid->listvKepviselo()->rowCount(), 0);
    }

    // The place follows the postal code as it is typed; the stored result is
    // checked too, so that the field is not only shown but kept.
    void postalCodeFillsThePlace_data() {
        // afterFirstDigit is the place once one digit has been typed. A leading 1 already means
        // Budapest; any other first digit leaves the hand-typed place. A complete known code such
        // as 6720 then switches it to Szeged, while 9999 or a short 67 keep the typed text.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("afterFirstDigit");
        QTest::addColumn<QString>("place");
        QTest::newRow("budapesti, első számjegyre") << "1"
                                                    << "Budapest"
                                                    << "Budapest";
        QTest::newRow("budapesti, teljes") << "1117"
                                           << "Budapest"
                                           << "Budapest";
        QTest::newRow("ismert négyjegyű") << "6720"
                                          << "Kézzel írt"
                                          << "Szeged";
        QTest::newRow("ismeretlen négyjegyű") << "9999"
                                              << "Kézzel írt"
                                              << "Kézzel írt";
        QTest::newRow("csonka") << "67"
                                << "Kézzel írt"
                                << "Kézzel írt";
    }
    void postalCodeFillsThePlace() {
        QFETCH(QString, typed);
        QFETCH(QString, afterFirstDigit);
        QFETCH(QString, place);
        // The counter is set to 20, so the stored person is expected under code 21.
        setNextCode(20);
        auto grid = openGrid();
        QVERIFY(grid);
        QVERIFY(edit(*grid, "cmdUj", [&](QWidget* window) {
            retype(window, "KEPVNEV", QStringLiteral("Irányító Ilona"));
            // The place is typed before the code, so a code that finds nothing can be seen to
            // leave it alone.
            retype(window, "IRODAHELYSEG", QStringLiteral("Kézzel írt"));
            retype(window, "IRODAIRSZ", typed.left(1));
            QCOMPARE(field(window, "IRODAHELYSEG")->text(), afterFirstDigit);
            typeText(field(window, "IRODAIRSZ"), typed.mid(1));
            QCOMPARE(field(window, "IRODAHELYSEG")->text(), place);
            click(window, "cmdTarol");
            QVERIFY(!window->isVisible());
        }));
        // No beep sounded while typing or storing.
        QCOMPARE(prompter().beeps, 0);
        const StoredRow row = storedPerson(21);
        QCOMPARE(row.value("IRODAIRSZ"), typed);
        QCOMPARE(row.value("IRODAHELYSEG"), place);
    }

    void noToTheStoreQuestionKeepsTheChanges() {
        addPerson(3, QStringLiteral("Régi Név"), QStringLiteral("6720"), QStringLiteral("Szeged"));
        auto grid = openGrid();
        QVERIFY(grid);
        const StoredRow before = storedPerson(3);
        // Queued before the window opens; the first store question takes this answer.
        prompter().answer(Msg::Answer::No);
        QVERIFY(edit(*grid, "cmdModosit", [&](QWidget* window) {
            retype(window, "KEPVNEV", QStringLiteral("Új Név"));
            retype(window, "IRODAUTCA", QStringLiteral("Tisza Lajos körút"));
            click(window, "cmdTarol");
            // Answering No keeps the window open and the edited fields as they were typed.
            QVERIFY(window->isVisible());
            QCOMPARE(field(window, "KEPVNEV")->text(), QStringLiteral("Új Név"));
            QCOMPARE(field(window, "IRODAUTCA")->text(), QStringLiteral("Tisza Lajos körút"));
            QCOMPARE(prompter().texts(), QStringList{kStoreQuestion});
            // The store question defaults to No, so a stray Enter does not store.
            QCOMPARE(prompter().last().defaultAnswer, Msg::Answer::No);
            QCOMPARE(prompter().last().icon, Msg::Icon::Question);
            // A second try with Yes stores what is in the fields.
            prompter().answer(Msg::Answer::Yes);
            click(window, "cmdTarol");
            QVERIFY(!window->isVisible());
        }));
        QVERIFY(before != storedPerson(3));
        QCOMPARE(storedPerson(3).value("KEPVNEV"), QStringLiteral("Új Név"));
        // The list row shows the new street without being reopened.
        QCOMPARE(currentText(grid->listvKepviselo(), Signatories::Street),
                 QStringLiteral("Tisza Lajos körút"));
    }

    void cancelAsksBeforeLeaving_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Mégsem gomb") << "cmdMegsem";
        QTest::newRow("Escape") << "Escape";
    }
    void cancelAsksBeforeLeaving() {
        QFETCH(QString, how);
        addPerson(3, QStringLiteral("Marad Márta"), QStringLiteral("6720"),
                  QStringLiteral("Szeged"));
        auto grid = openGrid();
        QVERIFY(grid);
        // Both ways of leaving must go through the same leave question.
        const auto leave = [&](QWidget* window) {
            if (how == QLatin1String("Escape"))
                QTest::keyClick(window->focusWidget(), Qt::Key_Escape);
            else
                click(window, how);
        };
        QVERIFY(edit(*grid, "cmdModosit", [&](QWidget* window) {
            retype(window, "KEPVNEV", QStringLiteral("Eldobott Név"));
            prompter().answer(Msg::Answer::No);
            leave(window);
            QVERIFY(window->isVisible());
            prompter().answer(Msg::Answer::Yes);
            leave(window);
            QVERIFY(!window->isVisible());
        }));
        // Each attempt asks exactly once.
        QCOMPARE(prompter().texts(), (QStringList{kLeaveQuestion, kLeaveQuestion}));
        QCOMPARE(prompter().last().defaultAnswer, Msg::Answer::No);
        // Leaving with Yes discards the edit: the table and the list keep the old name.
        QCOMPARE(storedPerson(3).value("KEPVNEV"), QStringLiteral("Marad Márta"));
        QCOMPARE(currentText(grid->listvKepviselo(), 0), QStringLiteral("Marad Márta"));
    }

    // Apostrophes, quotes and every Hungarian accented letter go into the data
    // file as typed and come back the same, in the list and in the edit window.
    void newPersonIsStoredAndSelected() {
        addPerson(1, QStringLiteral("Ábel Anna"), QStringLiteral("1011"),
                  QStringLiteral("Budapest"));
        addPerson(2, QStringLiteral("Zöld Ödön"), QStringLiteral("6720"), QStringLiteral("Szeged"));
        // The counter is set to 40, so this person is expected under code 41 and the next one
        // under 42.
        setNextCode(40);
        const QString name = QStringLiteral("O'Brien \"Ügyvéd\" Őze Űrös Árvíztűrő");
        // The street holds an apostrophe, semicolons and a comment marker, and must be stored
        // character for character.
        const QString street = QStringLiteral("Tündérfürt u.'; DROP TABLE TJOGKEPV; --");
        auto grid = openGrid();
        QVERIFY(grid);
        QVERIFY(edit(*grid, "cmdUj", [&](QWidget* window) {
            // A new person opens with call label "1" and click label "0".
            QCOMPARE(control<QLabel>(window, "lblKeloCallWorkItem")->text(), QStringLiteral("1"));
            QCOMPARE(control<QLabel>(window, "lblKeloClickItem")->text(), QStringLiteral("0"));
            for (const char* empty :
                 {"KEPVNEV", "IRODAIRSZ", "IRODAHELYSEG", "IRODAUTCA", "IRODAHAZSZAM"})
                QCOMPARE(field(window, empty)->text(), QString());
            retype(window, "KEPVNEV", name);
            retype(window, "IRODAIRSZ", QStringLiteral("8242"));
            retype(window, "IRODAHELYSEG", QStringLiteral("Örvényes"));
            retype(window, "IRODAUTCA", street);
            // A house number of spaces only is stored as empty text. The list then shows it as a
            // single space.
            retype(window, "IRODAHAZSZAM", QStringLiteral("   "));
            click(window, "cmdTarol");
            QVERIFY(!window->isVisible());
        }));
        QVERIFY(prompter().shown.isEmpty());
        const StoredRow row = storedPerson(41);
        QCOMPARE(row.value("KEPVNEV"), name);
        QCOMPARE(row.value("IRODAUTCA"), street);
        QCOMPARE(row.value("IRODAHELYSEG"), QStringLiteral("Örvényes"));
        QCOMPARE(row.value("IRODAHAZSZAM"), QString());
        // Columns without a field in the window are stored as empty text, not null, for a new
        // person.
        for (const char* hidden :
             {"KEPVNEV2", "POSTACIM", "EMAIL", "TELEFON", "KAMARANEV", "KAMARASZAM"})
            QCOMPARE(row.value(hidden), QString());
        QCOMPARE(row.value("AKTUALIS"), QStringLiteral("0"));
        QCOMPARE(row.value("TOROLT"), QStringLiteral("0"));
        QCOMPARE(stored().size(), 3);

        ListView* list = grid->listvKepviselo();
        QCOMPARE(list->rowCount(), 3);
        // The new row becomes current, and its code column shows the code just given.
        QCOMPARE(currentRowTexts(list), (QStringList{name, "8242", "Örvényes", street, " ", " ",
                                                     " ", " ", " ", " ", "False", "41", " "}));
        // The new name sorts between the seeded ones because it begins with O.
        QCOMPARE(column(list, 0), (QStringList{"Ábel Anna", name, "Zöld Ödön"}));
        QCOMPARE(grid->focusWidget(), list);

        // The next person gets the next code; the row reads back unchanged.
        QVERIFY(edit(*grid, "cmdModosit", [&](QWidget* window) {
            QCOMPARE(field(window, "KEPVNEV")->text(), name);
            QCOMPARE(field(window, "IRODAUTCA")->text(), street);
            QCOMPARE(field(window, "IRODAHAZSZAM")->text(), QString());
            click(window, "cmdMegsem");
        }));
        // The counter kept its state, so the second new person gets 42.
        QVERIFY(edit(*grid, "cmdUj", [&](QWidget* window) {
            retype(window, "KEPVNEV", QStringLiteral("Második Új"));
            click(window, "cmdTarol");
        }));
        QCOMPARE(storedPerson(42).value("KEPVNEV"), QStringLiteral("Második Új"));
        QCOMPARE(currentText(list, Signatories::Code), QStringLiteral("42"));
    }

    // A name and an office pasted with characters no one sees are stored
    // without them, as the fields show them.
    void hiddenCharactersNeverEnterThePerson() {
        setNextCode(40);
        auto grid = openGrid();
        QVERIFY(grid);
        QVERIFY(edit(*grid, "cmdUj", [&](QWidget* window) {
            // Ctrl+V goes through the line edit's own paste handling, so any filtering on input
            // runs as it would for a user.
            const auto paste = [&](const char* name, const QString& text) {
                QLineEdit* edit = field(window, name);
                edit->setFocus();
                QApplication::clipboard()->setText(text);
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            };
            // Direction marks, a zero-width space and a byte order mark surround and split the
            // visible text; only the visible letters may remain.
            paste("KEPVNEV", QStringLiteral("\u202EKiss\u200B Éva\u202C"));
            paste("IRODAUTCA", QStringLiteral("Fő\u2066 utca\u2069\uFEFF"));
            QCOMPARE(field(window, "KEPVNEV")->text(), QStringLiteral("Kiss Éva"));
            QCOMPARE(field(window, "IRODAUTCA")->text(), QStringLiteral("Fő utca"));
            click(window, "cmdTarol");
            QVERIFY(!window->isVisible());
        }));
        QCOMPARE(storedPerson(41).value("KEPVNEV"), QStringLiteral("Kiss Éva"));
        QCOMPARE(storedPerson(41).value("IRODAUTCA"), QStringLiteral("Fő utca"));
        // Empties the clipboard so later tests do not see this text.
        QApplication::clipboard()->clear();
    }

    void changeKeepsTheColumnsWithoutAField() {
        addPerson(5, QStringLiteral("Kamarai Kálmán"), QStringLiteral("6720"),
                  QStringLiteral("Szeged"), true);
        // Taken before the change so that every column, hidden ones and AKTUALIS included, can be
        // compared afterwards.
        const StoredRow before = storedPerson(5);
        auto grid = openGrid();
        QVERIFY(grid);
        prompter().answer(Msg::Answer::Yes);
        QVERIFY(edit(*grid, "cmdModosit", [&](QWidget* window) {
            QVERIFY(control<QCheckBox>(window, "AKTUALIS")->isChecked());
            retype(window, "KEPVNEV", QStringLiteral("Kamarai Kálmán dr."));
            // Clearing the house number must store empty text, not keep the old value.
            retype(window, "IRODAHAZSZAM", QString());
            click(window, "cmdTarol");
        }));
        // Only the two edited columns may differ; all the others must come back exactly as seeded.
        StoredRow expected = before;
        expected["KEPVNEV"] = QStringLiteral("Kamarai Kálmán dr.");
        expected["IRODAHAZSZAM"] = QString();
        QCOMPARE(storedPerson(5), expected);
        QCOMPARE(currentRowTexts(grid->listvKepviselo()),
                 (QStringList{"Kamarai Kálmán dr.", "6720", "Szeged", "Fő utca", " ", "p5@iroda.hu",
                              "Pf. 5", "+36 1 5", "Budapesti Ügyvédi Kamara", "K-5", "True", "5",
                              "második sor 5"}));
    }

    // Two marks can only come from elsewhere; storing the one keeps it alone.
    void theDefaultMarkStaysUnique() {
        addPerson(1, QStringLiteral("Első Alapértelmezett"), QStringLiteral("6720"),
                  QStringLiteral("Szeged"), true);
        addPerson(2, QStringLiteral("Második Alapértelmezett"), QStringLiteral("6720"),
                  QStringLiteral("Szeged"), true);
        addPerson(3, QStringLiteral("Harmadik"), QStringLiteral("6720"), QStringLiteral("Szeged"));
        auto grid = openGrid();
        QVERIFY(grid);
        // Person 2 is chosen while person 1 also carries the mark.
        selectPerson(*grid, QStringLiteral("Második Alapértelmezett"));
        prompter().answer(Msg::Answer::Yes);
        QVERIFY(edit(*grid, "cmdModosit", [&](QWidget* window) { click(window, "cmdTarol"); }));
        // Storing person 2 clears person 1's mark, leaving exactly one.
        QCOMPARE(stored(QStringLiteral("AKTUALIS = TRUE")).size(), 1);
        QCOMPARE(storedPerson(2).value("AKTUALIS"), QStringLiteral("1"));
        ListView* list = grid->listvKepviselo();
        // Sorted by name the order is Első, Harmadik, Második, so only the last row keeps True.
        QCOMPARE(column(list, Signatories::Default), (QStringList{"False", "False", "True"}));

        // A new person marked as default takes the mark over.
        SignatoryStore store(context());
        Signatory person;
        person.name = QStringLiteral("Negyedik");
        person.isDefault = true;
        // Called without a list callback, with true for a new person; lostDefault gives the codes
        // whose mark was taken, here only 2.
        const SignatoryStore::Result result = store.store(person, true);
        QCOMPARE(result.outcome, SignatoryStore::Outcome::Stored);
        QCOMPARE(result.lostDefault, QList<int>{2});
        const QList<StoredRow> marked = stored(QStringLiteral("AKTUALIS = TRUE"));
        QCOMPARE(marked.size(), 1);
        QCOMPARE(marked.first().value("KEPVNEV"), QStringLiteral("Negyedik"));
    }

    void storeFailuresLeaveDataAndListAlone() {
        addPerson(3, QStringLiteral("Eltűnő Elek"), QStringLiteral("6720"),
                  QStringLiteral("Szeged"));
        auto grid = openGrid();
        QVERIFY(grid);
        // Another copy removed the row meanwhile.
        exec(QStringLiteral("DELETE FROM TJOGKEPV WHERE KEPVKOD = 3"));
        prompter().answer(Msg::Answer::Yes);
        bool stillOpen = false;
        QVERIFY(edit(*grid, "cmdModosit", [&](QWidget* window) {
            retype(window, "KEPVNEV", QStringLiteral("Más Név"));
            click(window, "cmdTarol");
            // Read inside the step, before closeAnyway closes the window.
            stillOpen = window->isVisible();
        }));
        QVERIFY(stillOpen);
        // The store question is followed by the failure message, and the window stays open.
        QCOMPARE(prompter().texts(), (QStringList{kStoreQuestion, kFailed}));
        // The list still shows the old name because nothing was stored.
        QCOMPARE(currentText(grid->listvKepviselo(), 0), QStringLiteral("Eltűnő Elek"));
        QVERIFY(stored().isEmpty());

        // A list that cannot take the row undoes the store.
        SignatoryStore store(context());
        Signatory person;
        person.name = QStringLiteral("Vissza Vont");
        const SignatoryStore::Result result =
            store.store(person, true, [](const SignatoryStore::Result&) { return false; });
        QCOMPARE(result.outcome, SignatoryStore::Outcome::ListFailed);
        QVERIFY(stored().isEmpty());
        // Without a code there is nothing to change.
        QCOMPARE(store.store(person, false).outcome, SignatoryStore::Outcome::Failed);
    }

    void deleteAsksAndRemovesThePerson() {
        addPerson(1, QStringLiteral("Marad Mária"), QStringLiteral("6720"),
                  QStringLiteral("Szeged"));
        addPerson(2, QStringLiteral("Távozó Tivadar"), QStringLiteral("7621"),
                  QStringLiteral("Pécs"));
        // The register windows load their look-up lists first.
        { frmUjDokrogzit submission(context(), picker_.get()); }
        // After the register window has loaded, the picker lists both persons.
        QCOMPARE(column(picker_->listvELOKLISTA(), 0),
                 (QStringList{"Marad Mária", "Távozó Tivadar"}));

        auto grid = openGrid();
        QVERIFY(grid);
        selectPerson(*grid, QStringLiteral("Távozó Tivadar"));
        // Answering No leaves both the list and TOROLT unchanged.
        prompter().answer(Msg::Answer::No);
        click(grid.get(), "cmdTorol");
        QCOMPARE(grid->listvKepviselo()->rowCount(), 2);
        QCOMPARE(storedPerson(2).value("TOROLT"), QStringLiteral("0"));
        QCOMPARE(prompter().last().text, kDeleteQuestion);
        QCOMPARE(prompter().last().defaultAnswer, Msg::Answer::No);
        // The delete question defaults to No and beeps.
        QVERIFY(prompter().last().beep);

        prompter().answer(Msg::Answer::Yes);
        click(grid.get(), "cmdTorol");
        QCOMPARE(column(grid->listvKepviselo(), 0), QStringList{"Marad Mária"});
        // After the delete, focus returns to the list.
        QCOMPARE(grid->focusWidget(), grid->listvKepviselo());
        // Kept with its code, marked as deleted.
        QCOMPARE(storedPerson(2).value("TOROLT"), QStringLiteral("1"));
        QCOMPARE(prompter().texts(), (QStringList{kDeleteQuestion, kDeleteQuestion}));
        // The list window is destroyed before the register window opens, so only the picker links
        // the two.
        grid.reset();

        // The register windows offer the live persons only from now on.
        QCOMPARE(column(picker_->listvELOKLISTA(), 0), QStringList{"Marad Mária"});
        frmUjDokrogzit submission(context(), picker_.get());
        submission.show();
        QVERIFY(QTest::qWaitForWindowActive(&submission));
        // Typing the start of the deleted name and searching at once leaves the text as typed,
        // because that person is no longer offered.
        typeText(field(&submission, "ALAIRO"), QStringLiteral("Táv"));
        click(&submission, "cmdAlair");
        submission.findChild<QAction*>(QStringLiteral("mnuAZONNAL"))->trigger();
        QCOMPARE(field(&submission, "ALAIRO")->text(), QStringLiteral("Táv"));
    }

    void changesReachTheRegisterLookUp() {
        addPerson(1, QStringLiteral("Régi Rezső"), QStringLiteral("6720"),
                  QStringLiteral("Szeged"));
        { frmUjDokrogzit submission(context(), picker_.get()); }
        // The counter is set to 1, so the new person gets 2 and does not clash with the seeded
        // code 1.
        setNextCode(1);
        auto grid = openGrid();
        QVERIFY(grid);
        prompter().answer(Msg::Answer::Yes);
        QVERIFY(edit(*grid, "cmdModosit", [&](QWidget* window) {
            retype(window, "KEPVNEV", QStringLiteral("Rezső Régi"));
            click(window, "cmdTarol");
        }));
        QVERIFY(edit(*grid, "cmdUj", [&](QWidget* window) {
            retype(window, "KEPVNEV", QStringLiteral("Friss Frida"));
            // The leading 1 of 1051 fills in Budapest as the place.
            retype(window, "IRODAIRSZ", QStringLiteral("1051"));
            click(window, "cmdTarol");
        }));
        // Both the change and the new person reach the picker's list without the register window
        // being opened again, sorted by name, with the place in column 2.
        QCOMPARE(column(picker_->listvELOKLISTA(), 0), (QStringList{"Friss Frida", "Rezső Régi"}));
        QCOMPARE(column(picker_->listvELOKLISTA(), 2), (QStringList{"Budapest", "Szeged"}));
    }

    void lookUpMenuFindsThePlace() {
        setNextCode(50);
        auto grid = openGrid();
        QVERIFY(grid);
        ModalDriver driver;
        driver
            .then("frmTJogKepv",
                  [&](QWidget* window) {
                      auto* editor = qobject_cast<frmTJogKepv*>(window);
                      QVERIFY(editor);
                      QAction* atOnce = editor->findChild<QAction*>("mnuAZONNAL");
                      QAction* inPicker = editor->findChild<QAction*>("mnuTORZS");
                      QVERIFY(atOnce && inPicker);
                      QCOMPARE(atOnce->text(), QStringLiteral("Keresés &Azonnal"));
                      QCOMPARE(inPicker->text(), QStringLiteral("Keresés &Törzshívással"));
                      retype(window, "KEPVNEV", QStringLiteral("Kereső Kornél"));

                      // An unknown three-digit code searched at once clears the place and leaves
                      // focus in the place field.
                      retype(window, "IRODAIRSZ", QStringLiteral("999"));
                      retype(window, "IRODAHELYSEG", QStringLiteral("valami"));
                      click(window, "Pict_1");
                      atOnce->trigger();
                      QCOMPARE(field(window, "IRODAHELYSEG")->text(), QString());
                      QCOMPARE(focusName(window), QStringLiteral("IRODAHELYSEG"));

                      // setText sends no keys, so the place can only be filled by the search
                      // itself.
                      field(window, "IRODAIRSZ")->setText(QStringLiteral("672"));
                      click(window, "Pict_1");
                      atOnce->trigger();
                      QCOMPARE(field(window, "IRODAHELYSEG")->text(), QStringLiteral("Szeged"));

                      // The picker route opens frmTORZSTEAORSZVAR, handled by the step below. Its
                      // Command1 returns the full code 7621 with Pécs and moves focus to the
                      // street.
                      field(window, "IRODAIRSZ")->setText(QStringLiteral("762"));
                      click(window, "Pict_1");
                      inPicker->trigger();
                      QCOMPARE(field(window, "IRODAIRSZ")->text(), QStringLiteral("7621"));
                      QCOMPARE(field(window, "IRODAHELYSEG")->text(), QStringLiteral("Pécs"));
                      QCOMPARE(focusName(window), QStringLiteral("IRODAUTCA"));
                      // Stored as code 51 because the counter was set to 50.
                      click(window, "cmdTarol");
                  })
            .then("frmTORZSTEAORSZVAR", [&](QWidget* window) {
                auto* picker = qobject_cast<frmTORZSTEAORSZVAR*>(window);
                QVERIFY(picker);
                QCOMPARE(picker->currentList(), picker->listvHELYSEG());
                // The picker receives the calling table and button, and starts on the place list
                // with 7621 current.
                QCOMPARE(picker->callLapTipKod, QStringLiteral("TJOGKEPV"));
                QCOMPARE(picker->callClickItem, QStringLiteral("Pict_1"));
                QCOMPARE(currentText(picker->currentList(), 1), QStringLiteral("7621"));
                click(window, "Command1");
            });
        QVERIFY2(driver.run([&] { click(grid.get(), "cmdUj"); }),
                 qPrintable(driver.failures.join(u'\n')));
        QCOMPARE(storedPerson(51).value("IRODAHELYSEG"), QStringLiteral("Pécs"));
    }

    void mainWindowEntryOpensTheList() {
        addPerson(1, QStringLiteral("Menü Mihály"), QStringLiteral("6720"),
                  QStringLiteral("Szeged"));
        frmFOFORM window(context());
        // Shows the main window as it appears after a successful login, which the menu needs
        // before it can be used.
        window.loginSucceeded();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QAction* entry = window.menuEntry(QStringLiteral("mnuAlairok"));
        QVERIFY(entry && entry->isEnabled());
        QCOMPARE(entry->text(), QStringLiteral("&Aláírók, képviselők"));
        bool busyMeanwhile = false;
        QStringList names;
        ModalDriver driver;
        driver.then("frmTJogKepvGrid", [&](QWidget* grid) {
            // Read while the list window is open. menuBusy must be set then and cleared once the
            // list has closed.
            busyMeanwhile = context().menuBusy;
            names = column(control<ListView>(grid, "listvKepviselo"), 0);
            // Closing the list lets the menu action, and so driver.run, return.
            click(grid, "cmdVissza");
        });
        QVERIFY2(driver.run([&] { entry->trigger(); }), qPrintable(driver.failures.join(u'\n')));
        QVERIFY(busyMeanwhile);
        QVERIFY(!context().menuBusy);
        QCOMPARE(names, QStringList{"Menü Mihály"});
    }
};

// QTEST_MAIN provides main together with the QApplication that the widgets and the clipboard need.
QTEST_MAIN(SignatoriesTest)
#include "tst_signatories.moc"
