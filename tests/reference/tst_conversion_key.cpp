// The 03 to 08 conversion key: the logical search language, the searches on
// the delivered reference data (with a few classes of the test's own), the
// window driven by its control names, and storing from the items editor.
#include "common/KeyTyping.h"
#include "items/ItemsTestBase.h"
#include "items/TeaorImportCalls.h"
#include "items/frmVA8_9.h"
#include "reference/TeaorSearch.h"
#include "reference/TeaorTestTools.h"
#include "reference/TeaorWordSearch.h"
#include "reference/frmTEAOR_NEW_OLD.h"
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

namespace {

using Kind = ExpressionFault::Kind;

// The text the result list shows in its second column when a search finds nothing.
const QString kNoHit = QStringLiteral("Sajnos nem találtam rekordot");

// One TEÁOR 08 row, read straight from the table: its code and its description.
struct Class {
    QString code;
    QString name;
};

}  // namespace

// Each slot works on the test's own copy of the reference and data files through context(),
// prompter() and data() from ItemsTestBase.
class ConversionKeyTest : public ItemsTestBase {
    Q_OBJECT

  private:
    // Every TEÁOR 08 class of the test's reference file, read without the
    // search, so that a result can be checked against the rows themselves.
    std::vector<Class> all08() {
        std::vector<Class> classes;
        Database db = openDataFile(context(), context().paths().feteorDb());
        Query query(db, QStringLiteral("SELECT TEAOR, Magyarázat FROM TEAOR"));
        // Only rows whose TEAOR value is exactly four characters are kept. They are then sorted by
        // code, the order the searches return.
        while (query.next())
            if (query.text(0).size() == 4) classes.push_back({query.text(0), query.text(1)});
        std::sort(classes.begin(), classes.end(),
                  [](const Class& a, const Class& b) { return a.code < b.code; });
        return classes;
    }

    // The expected result of a search: the sorted codes of the classes the predicate keeps.
    QStringList codesWhere(const std::function<bool(const Class&)>& keep) {
        QStringList codes;
        for (const Class& c : all08())
            if (keep(c)) codes << c.code;
        return codes;
    }

    static QStringList codesOf(const std::vector<TeaorClass>& classes) {
        QStringList codes;
        for (const TeaorClass& c : classes) codes << c.code;
        return codes;
    }

    // The 03 class 1912 of the test's own, with two 08 classes in the key
    // (written out of order) and one the TEÁOR 08 list does not have.
    void add1912() {
        // A 03 class added to OLDTEAOR so its key rows in OLDNEW have something to convert from.
        feteor(context(), QStringLiteral("INSERT INTO OLDTEAOR (KOD, Magyarázat) VALUES (?, ?)"),
               {QStringLiteral("1912"), QStringLiteral("Bőrdíszmű gyártása")});
        // The key rows are inserted as 1520, 9999, 1512. The tests expect 1512, 1520, so the
        // result is sorted by code, and 9999 has no TEÁOR 08 class and is dropped.
        for (const char* newCode : {"1520", "9999", "1512"})
            feteor(context(), QStringLiteral("INSERT INTO OLDNEW (REGI, UJ) VALUES ('1912', ?)"),
                   {QString::fromLatin1(newCode)});
    }

    // callProg is set before show because the window uses it. With "VA8_9", frameNAV is visible
    // and storing is possible. The function returns nullptr when the window never becomes active,
    // so the caller's QVERIFY fails instead of driving a window without focus.
    std::unique_ptr<frmTEAOR_NEW_OLD> openWindow(const QString& callProg = {}) {
        auto window = std::make_unique<frmTEAOR_NEW_OLD>(context());
        window->callProg = callProg;
        window->show();
        if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
        return window;
    }

  private slots:
    // Each word becomes a bound "*word*" pattern behind "( M LIKE ?) ". Neighbouring words and "+"
    // join with AND, "-" joins with OR, and lowercase "and not" counts as operators. A double
    // blank adds an empty "**" term. Mixed-case "And" is an ordinary term.
    void likeWhereBindsEachTerm_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clause");
        QTest::addColumn<QStringList>("patterns");
        const QString term = QStringLiteral("( M LIKE ?) ");
        QTest::newRow("tool tip example")
            << "vallás OR számítás"
            << " WHERE " + term + " OR " + term << QStringList{"*vallás*", "*számítás*"};
        QTest::newRow("neighbours joined by AND")
            << "a b"
            << " WHERE " + term + " AND " + term << QStringList{"*a*", "*b*"};
        QTest::newRow("plus and minus") << "a + b - c"
                                        << " WHERE " + term + " AND " + term + " OR " + term
                                        << QStringList{"*a*", "*b*", "*c*"};
        QTest::newRow("not first") << "NOT a"
                                   << " WHERE  NOT " + term << QStringList{"*a*"};
        QTest::newRow("and not") << "a and not b"
                                 << " WHERE " + term + " AND  NOT " + term
                                 << QStringList{"*a*", "*b*"};
        QTest::newRow("two blanks give an empty term")
            << "a  b"
            << " WHERE " + term + " AND " + term + " AND " + term
            << QStringList{"*a*", "**", "*b*"};
        QTest::newRow("mixed case is a term") << "a And b"
                                              << " WHERE " + term + " AND " + term + " AND " + term
                                              << QStringList{"*a*", "*And*", "*b*"};
        QTest::newRow("apostrophe stays a value") << "O'Brien"
                                                  << " WHERE " + term << QStringList{"*O'Brien*"};
        // The wildcard characters * ? # [ are wrapped in brackets so they match only themselves.
        // For example, "10*?" binds "*10[*][?]*".
        QTest::newRow("wildcards match themselves")
            << "10*? #[x"
            << " WHERE " + term + " AND " + term << QStringList{"*10[*][?]*", "*[#][[]x*"};
        // Empty text gives a bare " WHERE " with no parameters. rejectedExpressionsAreNamed shows
        // that the engine refuses it.
        QTest::newRow("empty text has no words") << ""
                                                 << " WHERE " << QStringList{};
    }
    void likeWhereBindsEachTerm() {
        QFETCH(QString, text);
        QFETCH(QString, clause);
        QFETCH(QStringList, patterns);
        const LikeWhere where = BuildLikeWhere(text, QStringLiteral("M"));
        QCOMPARE(where.clause, clause);
        QStringList bound;
        for (const QVariant& p : where.params) bound << p.toString();
        QCOMPARE(bound, patterns);
        // No apostrophe ever appears in the clause, because every value is bound rather than
        // written into the SQL.
        QVERIFY(!where.clause.contains(u'\''));
    }

    // The check names exactly the expressions the engine refuses: each one is
    // also run against the engine.
    void rejectedExpressionsAreNamed_data() {
        // The kind is stored as an int. Rows with an empty message check only the kind, not the
        // text.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << int(Kind::Empty)
                               << "Nincs mit keresni: írjon be legalább egy keresendő szót!";
        QTest::newRow("ends in AND")
            << "vallás AND" << int(Kind::OperatorAtEnd)
            << "A keresés nem végződhet a(z) AND műveleti szóval!\nÍrjon utána egy keresendő "
               "szót, vagy törölje a műveleti szót.";
        QTest::newRow("ends in minus") << "vallás -" << int(Kind::OperatorAtEnd) << QString();
        QTest::newRow("ends in NOT") << "vallás not" << int(Kind::OperatorAtEnd) << QString();
        QTest::newRow("NOT alone between terms")
            << "vallás NOT számítás" << int(Kind::NotBetweenTerms)
            << "A NOT nem állhat egyedül két keresendő szó között (vallás NOT számítás)!\n"
               "Helyesen: vallás AND NOT számítás";
        QTest::newRow("starts with OR")
            << "OR vallás" << int(Kind::OperatorWithoutTerm)
            << "A(z) OR műveleti szó előtt nincs keresendő szó!\nA keresés nem kezdődhet AND "
               "vagy OR szóval, és két műveleti szó csak NOT előtt állhat egymás mellett.";
        QTest::newRow("two operators")
            << "a AND OR b" << int(Kind::OperatorWithoutTerm) << QString();
        QTest::newRow("NOT before AND")
            << "a NOT AND b" << int(Kind::OperatorWithoutTerm) << QString();
        QTest::newRow("and not") << "a AND NOT b" << int(Kind::None) << QString();
        QTest::newRow("not not") << "NOT NOT a" << int(Kind::None) << QString();
        QTest::newRow("or not") << "a OR NOT b c" << int(Kind::None) << QString();
        QTest::newRow("trailing blank") << "vallás " << int(Kind::None) << QString();
    }
    void rejectedExpressionsAreNamed() {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(QString, message);
        const ExpressionFault fault = CheckSearchExpression(text);
        QCOMPARE(int(fault.kind), kind);
        if (!message.isEmpty()) QCOMPARE(ExpressionFaultText(fault), message);

        // The same text is built into a real query on TEAOR. The engine must refuse it (DbError)
        // exactly when the check reports a fault, so the check and the engine agree row by row.
        const LikeWhere where = BuildLikeWhere(text, QStringLiteral("Magyarázat"));
        bool refused = false;
        try {
            Database db = openDataFile(context(), context().paths().feteorDb());
            // Each term ends with a blank, and so does a bare " WHERE ", so "ORDER BY" can follow
            // directly. For the empty text this gives " WHERE ORDER BY", which the engine refuses.
            Query query(db, "SELECT * FROM TEAOR" + where.clause + "ORDER BY TEAOR", where.params);
            query.next();
        } catch (const DbError&) {
            refused = true;
        }
        QCOMPARE(refused, kind != int(Kind::None));
    }

    // Each case's expected codes are worked out from the rows themselves, using case-insensitive
    // substring tests. "GYÁRTÁSA" in capitals shows that the search ignores case.
    void nameSearchFollowsTheOperators() {
        const auto contains = [](const Class& c, const char* word) {
            return c.name.contains(QString::fromUtf8(word), Qt::CaseInsensitive);
        };
        struct Case {
            const char* text;
            std::function<bool(const Class&)> keep;
        };
        const std::vector<Case> cases{
            {"oktatás OR javítás",
             [&](const Class& c) { return contains(c, "oktatás") || contains(c, "javítás"); }},
            {"termesztése gabona",
             [&](const Class& c) { return contains(c, "termesztése") && contains(c, "gabona"); }},
            {"NOT gyártása", [&](const Class& c) { return !contains(c, "gyártása"); }},
            {"GYÁRTÁSA and not ital",
             [&](const Class& c) { return contains(c, "gyártása") && !contains(c, "ital"); }},
        };
        for (const Case& c : cases) {
            // With false as the last argument the text is searched in the names;
            // codeSearchesDifferByEdition passes true to search by code.
            const auto found = TeaorSearch::FindNew(context(), QString::fromUtf8(c.text), false);
            QVERIFY2(found, c.text);
            const QStringList expected = codesWhere(c.keep);
            // An empty expectation would let an empty search result pass, so each case must keep
            // at least one class.
            QVERIFY2(!expected.isEmpty(), c.text);
            QCOMPARE(codesOf(*found), expected);
        }
        QVERIFY(prompter().shown.isEmpty());
    }

    void codeSearchesDifferByEdition() {
        // TEÁOR 08: part of a code finds every code containing it.
        const auto found = TeaorSearch::FindNew(context(), QStringLiteral("011"), true);
        QVERIFY(found);
        const QStringList expected =
            codesWhere([](const Class& c) { return c.code.contains(QStringLiteral("011")); });
        // Both 0111 (starting with 011) and 2011 (holding it inside) must be found, so this is a
        // substring search, not a prefix search.
        QVERIFY(expected.contains(QStringLiteral("0111")) && expected.contains("2011"));
        QCOMPARE(codesOf(*found), expected);

        // TEÁOR 03: only a whole code.
        QVERIFY(!TeaorSearch::FindOld(context(), QStringLiteral("011"), true));
        QCOMPARE(prompter().last().text,
                 QStringLiteral("Csak teljes kódot adhat meg (4 számjegy)!"));
        QCOMPARE(prompter().last().title, QStringLiteral("FIGYELEM!"));
        QCOMPARE(prompter().last().icon, Msg::Icon::Critical);
    }

    // Three classes are added whose names hold an apostrophe, a percent sign and an asterisk. 9902
    // is there to catch "100%" if it were ever read as a pattern, because "1000" would then match.
    void termsFindTheirCharactersLiterally() {
        for (const auto& [code, name] :
             std::vector<std::pair<const char*, const char*>>{{"9901", "Kovács' bolt 100% tiszta"},
                                                              {"9902", "1000 forintos bolt"},
                                                              {"9903", "Csillag*os 10*es"}})
            feteor(context(),
                   QStringLiteral("INSERT INTO TEAOR (KOD, TEAOR, Magyarázat) VALUES (?, ?, ?)"),
                   {QString::fromLatin1(code), QString::fromLatin1(code), QString::fromUtf8(name)});
        const auto codes = [this](const QString& text) {
            const auto found = TeaorSearch::FindNew(context(), text, false);
            return found ? codesOf(*found) : QStringList{QStringLiteral("elutasítva")};
        };
        QCOMPARE(codes(QStringLiteral("Kovács'")), QStringList{"9901"});
        QCOMPARE(codes(QStringLiteral("100%")), QStringList{"9901"});
        // "10*" finds only the name with a literal asterisk. It does not find "100%", which a
        // wildcard would also match.
        QCOMPARE(codes(QStringLiteral("10*")), QStringList{"9903"});
        // The words of an injection are terms like any other: only the class
        // whose name holds an apostrophe is found, not every row.
        QCOMPARE(codes(QStringLiteral("' OR 1=1 OR '")), QStringList{"9901"});
        QVERIFY(prompter().shown.isEmpty());
    }

    // A search by 03 code returns the 03 class found and the TEÁOR 08 classes its key rows lead
    // to.
    void oldCodeDerivesItsNewClasses() {
        add1912();
        const auto byCode = TeaorSearch::FindOld(context(), QStringLiteral("1912"), true);
        QVERIFY(byCode);
        QCOMPARE(codesOf(byCode->found), QStringList{"1912"});
        // 9999 is not a TEÁOR 08 class: left out without a word.
        QCOMPARE(codesOf(byCode->converted), (QStringList{"1512", "1520"}));
        QVERIFY(prompter().shown.isEmpty());

        // The words of a name lead to the 03 classes only.
        const auto byName = TeaorSearch::FindOld(context(), QStringLiteral("Bőrdíszmű"), false);
        QVERIFY(byName);
        QCOMPARE(codesOf(byName->found), QStringList{"1912"});
        QVERIFY(byName->converted.empty());

        // The delivered key: footwear goes to four classes.
        const auto delivered = TeaorSearch::FindOld(context(), QStringLiteral("1930"), true);
        QVERIFY(delivered);
        QCOMPARE(codesOf(delivered->converted), (QStringList{"1520", "1629", "2219", "2229"}));
    }

    void windowConvertsByCodeAndRefusesKeys() {
        add1912();
        auto window = openWindow();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("TEÁOR fordítókulcs"));
        // frameNAV, the part used for storing, is hidden because no callProg was set.
        QVERIFY(!control<QGroupBox>(*window, "frameNAV")->isVisible());
        // The full 03 list is long; the 08 list holds every class that all08 reads.
        QVERIFY(list(*window, "OLDTEAOR")->rowCount() > 500);
        QCOMPARE(list(*window, "TEAOR")->rowCount(), int(all08().size()));
        // The « » marks show the column the list is sorted by.
        QCOMPARE(caption(list(*window, "TEAOR"), 0), QStringLiteral("«TEÁOR»"));
        QCOMPARE(caption(list(*window, "TALALAT"), 0), QStringLiteral("«TEÁOR»"));

        auto* oldFind = control<QLineEdit>(*window, "txtOldFind");
        // The window opens with focus in the 03 search box.
        QCOMPARE(window->focusWidget(), static_cast<QWidget*>(oldFind));
        // In code mode each letter is refused with a message while the digits stay, so "19x12"
        // becomes "1912".
        typeText(oldFind, QStringLiteral("19x12"));
        QCOMPARE(oldFind->text(), QStringLiteral("1912"));
        QCOMPARE(prompter().last().text, QStringLiteral("Csak számokat írhat ide!!!"));
        prompter().clear();
        enter(oldFind);
        QCOMPARE(column(list(*window, "OLDTALALAT")), QStringList{"1912"});
        QCOMPARE(column(list(*window, "TALALAT")), (QStringList{"1512", "1520"}));
        // After a search the box text is selected, and the progress bar is hidden again.
        QCOMPARE(oldFind->selectedText(), QStringLiteral("1912"));
        QVERIFY(!control<QProgressBar>(*window, "prgOld")->isVisible());

        // By name, letters pass and an apostrophe does not.
        choose(*window, "optOldHol(1)");
        typeText(oldFind, QStringLiteral("Bőr'"));
        QCOMPARE(oldFind->text(), QStringLiteral("Bőr"));
        QCOMPARE(prompter().last().text, QStringLiteral("Csak betűket és számokat írhat ide!!!"));
        QCOMPARE(prompter().last().title, QStringLiteral("FIGYELEM !"));
        click(*window, "cmdOldFind");
        QCOMPARE(column(list(*window, "OLDTALALAT")), QStringList{"1912"});
        QCOMPARE(list(*window, "TALALAT")->rowCount(), 0);

        // Entering one search box empties the other.
        auto* newFind = control<QLineEdit>(*window, "txtNewFind");
        newFind->setFocus();
        QVERIFY(oldFind->text().isEmpty());
    }

    // A refused search shows one message, keeps the typed text and leaves the previous results in
    // the list.
    void rejectedSearchKeepsTextAndResult() {
        auto window = openWindow();
        QVERIFY(window);
        auto* newFind = control<QLineEdit>(*window, "txtNewFind");
        newFind->setFocus();
        typeText(newFind, QStringLiteral("vallás"));
        enter(newFind);
        const QStringList before = column(list(*window, "TALALAT"));
        QVERIFY(!before.isEmpty());

        prompter().clear();
        newFind->setText(QStringLiteral("vallás AND"));
        click(*window, "cmdNewFind");
        QCOMPARE(prompter().shown.size(), 1);
        QVERIFY(prompter().last().text.startsWith("A keresés nem végződhet a(z) AND"));
        QCOMPARE(newFind->text(), QStringLiteral("vallás AND"));
        QCOMPARE(column(list(*window, "TALALAT")), before);

        // A search without hits says so in the list and empties the box.
        newFind->setText(QStringLiteral("xyzxyz"));
        enter(newFind);
        QCOMPARE(column(list(*window, "TALALAT"), 1), QStringList{kNoHit});
        QVERIFY(newFind->text().isEmpty());
    }

    // In code mode, a double click on a 03 row copies its code into the search box and runs the
    // search.
    void doubleClicksSearchAndDescribe() {
        auto window = openWindow();
        QVERIFY(window);
        ListView* oldList = list(*window, "OLDTEAOR");
        doubleClickRow(oldList, rowWithCode(oldList, QStringLiteral("1930")));
        QCOMPARE(control<QLineEdit>(*window, "txtOldFind")->text(), QStringLiteral("1930"));
        QCOMPARE(column(list(*window, "TALALAT")), (QStringList{"1520", "1629", "2219", "2229"}));

        // With "Tevékenységi kör" chosen a double click only empties the results.
        choose(*window, "optOldHol(1)");
        doubleClickRow(oldList, rowWithCode(oldList, QStringLiteral("0111")));
        QCOMPARE(list(*window, "OLDTALALAT")->rowCount(), 0);
        QCOMPARE(list(*window, "TALALAT")->rowCount(), 0);
        // Returns to code mode and searches 1930 again, so OLDTALALAT has a row for the third
        // description below.
        choose(*window, "optOldHol(0)");
        doubleClickRow(oldList, rowWithCode(oldList, QStringLiteral("1930")));

        QStringList headings;
        QStringList legal;
        // Each description window that opens adds its heading and legal text, checks that the text
        // field is read-only, and closes with cmdVissza so the next double click can open another.
        const auto describe = [&](QWidget* description) {
            headings << control<QLabel>(description, "lblTEAORSzoveg")->text();
            legal << control<QPlainTextEdit>(description, "txtTEAOR_JOG")->toPlainText();
            QVERIFY(control<QPlainTextEdit>(description, "txtTEAOR_IGEN")->isReadOnly());
            click(*description, "cmdVissza");
        };
        // The driver expects three modal description windows in a row, one for each double click
        // below.
        ModalDriver driver;
        driver.then("frmTEAOR_Leiras", describe)
            .then("frmTEAOR_Leiras", describe)
            .then("frmTEAOR_Leiras", describe);
        // If the run fails, the driver's failures, the prompter's messages and the headings seen
        // so far are joined into the failure text.
        QVERIFY2(driver.run([&] {
            ListView* found = list(*window, "TALALAT");
            doubleClickRow(found, rowWithCode(found, QStringLiteral("1629")));
            ListView* all = list(*window, "TEAOR");
            doubleClickRow(all, rowWithCode(all, QStringLiteral("0111")));
            ListView* oldFound = list(*window, "OLDTALALAT");
            doubleClickRow(oldFound, 0);
        }),
                 qPrintable(driver.failures.join(u'\n') + prompter().texts().join(u'\n') +
                            headings.join(u'\n')));
        QCOMPARE(headings.size(), 3);
        QVERIFY2(headings.at(0).startsWith("[TEÁOR 08] 1629 - "), qPrintable(headings.at(0)));
        QVERIFY2(headings.at(1).startsWith("[TEÁOR 08] 0111 - "), qPrintable(headings.at(1)));
        QVERIFY2(headings.at(2).startsWith("[TEÁOR 03] 1930 - "), qPrintable(headings.at(2)));
        // The two TEÁOR 08 descriptions show "..." as legal text; the 03 description shows
        // nothing.
        QCOMPARE(legal, (QStringList{"...", "...", ""}));
    }

    // Each click on the same header reverses the order and moves the « » mark to that column.
    // Going back to column 0 here leaves the codes in falling order.
    void headerClicksFlipTheOrder() {
        auto window = openWindow();
        QVERIFY(window);
        ListView* all = list(*window, "TEAOR");
        clickHeader(all, 1);
        QCOMPARE(caption(all, 0), QStringLiteral("TEÁOR"));
        QCOMPARE(caption(all, 1), QStringLiteral("«Tevékenységi kör»"));
        const QStringList descending = column(all, 1);
        clickHeader(all, 1);
        QStringList ascending = column(all, 1);
        std::reverse(ascending.begin(), ascending.end());
        QCOMPARE(ascending, descending);
        clickHeader(all, 0);
        QCOMPARE(caption(all, 0), QStringLiteral("«TEÁOR»"));
        QCOMPARE(caption(all, 1), QStringLiteral("Tevékenységi kör"));
        // Compares the first two codes, so the list is sorted from highest to lowest code.
        QCOMPARE(all->text(0, 0) > all->text(1, 0), true);
    }

    // With no search done, cmdBeadvany takes the selected row of the full list. It sets the
    // caller's marker to "1", hides the window, switches to optNewHol(0), and leaves that one
    // class in the result list, ticked.
    void storingTakesTheSelectedClassWhenNothingWasFound() {
        QString mark = QStringLiteral("0");
        auto window = openWindow(QStringLiteral("VA8_9"));
        QVERIFY(window);
        window->callerClipImport = &mark;
        QVERIFY(control<QGroupBox>(*window, "frameNAV")->isVisible());
        ListView* all = list(*window, "TEAOR");
        all->setCurrentRow(rowWithCode(all, QStringLiteral("0112")));
        click(*window, "cmdBeadvany");
        QCOMPARE(mark, QStringLiteral("1"));
        QVERIFY(window->isHidden());
        QVERIFY(control<QRadioButton>(*window, "optNewHol(0)")->isChecked());
        QCOMPARE(column(window->resultList()), QStringList{"0112"});
        QCOMPARE(window->tickedClasses().size(), size_t(1));

        // "&Vissza" after ticking stores nothing.
        QString untouched = QStringLiteral("0");
        auto again = openWindow(QStringLiteral("VA8_9"));
        QVERIFY(again);
        again->callerClipImport = &untouched;
        control<QLineEdit>(*again, "txtOldFind")->setText(QStringLiteral("1930"));
        QVERIFY(again->LogikaiKeresesOld());
        QCOMPARE(tickedCount(again->resultList()), 0);
        tick(again->resultList(), 0);
        click(*again, "cmdVissza");
        QCOMPARE(untouched, QStringLiteral("0"));
    }

    // "Leírásban": the words of what a company does, searched by the word
    // search, listed by rank with the matched words in a third column.
    void windowSearchesByDescriptionWords() {
        QString mark = QStringLiteral("0");
        auto window = openWindow(QStringLiteral("VA8_9"));
        QVERIFY(window);
        window->callerClipImport = &mark;
        auto* newFind = control<QLineEdit>(*window, "txtNewFind");
        auto* byWords = control<QRadioButton>(*window, "optNewHol(2)");
        QCOMPARE(byWords->text(), QStringLiteral("Leírásban"));
        // Name search is the mode chosen when the window opens, and choosing a mode moves focus to
        // the 08 box.
        QVERIFY(control<QRadioButton>(*window, "optNewHol(1)")->isChecked());
        choose(*window, "optNewHol(2)");
        QCOMPARE(window->focusWidget(), static_cast<QWidget*>(newFind));
        // Its text is bound as words, never pasted: every key passes.
        const QString question = QStringLiteral("könyvelés, adótanácsadás \"*");
        typeText(newFind, question);
        QCOMPARE(newFind->text(), question);
        QVERIFY(prompter().shown.isEmpty());
        enter(newFind);

        ListView* found = list(*window, "TALALAT");
        QCOMPARE(found->columnCount(), 3);
        QCOMPARE(caption(found, 2), QStringLiteral("Egyező szavak"));
        // The same question, run through TeaorWordSearch::Find with 50 as its limit argument,
        // gives the order the list must show.
        const std::optional<std::vector<TeaorWordHit>> ranked =
            TeaorWordSearch::Find(context(), question, 50);
        QVERIFY(ranked && !ranked->empty());
        QStringList rankedCodes;
        for (const TeaorWordHit& hit : *ranked) rankedCodes << hit.code;
        QCOMPARE(column(found), rankedCodes);
        QCOMPARE(found->text(0, 0), QStringLiteral("6920"));
        QCOMPARE(found->text(0, 2), MatchedWordsText(ranked->front()));
        QVERIFY(found->text(0, 2).contains(QStringLiteral("könyvelés")));
        QVERIFY(found->text(0, 2).contains(QStringLiteral("adótanácsadás")));
        // The searched text stays in the box, selected.
        QCOMPARE(newFind->selectedText(), question);

        // Nothing to search for: refused, and the list stays.
        newFind->setText(QStringLiteral("?!"));
        enter(newFind);
        QCOMPARE(prompter().last().text,
                 TeaorWordSearch::RefusalText(TeaorWordSearch::Refusal::NoWords));
        QCOMPARE(found->text(0, 0), QStringLiteral("6920"));
        prompter().clear();

        // A word nothing holds: the row that says so.
        newFind->setText(QStringLiteral("xyzqwv"));
        enter(newFind);
        QCOMPARE(column(found, 1), QStringList{kNoHit});
        QCOMPARE(newFind->text(), QString());

        // The ticked classes go into the submission as ever.
        newFind->setText(QStringLiteral("fodrászat"));
        enter(newFind);
        QCOMPARE(found->text(0, 0), QStringLiteral("9602"));
        tick(found, 0);
        click(*window, "cmdBeadvany");
        QCOMPARE(mark, QStringLiteral("1"));
        QCOMPARE(window->tickedClasses().size(), size_t(1));
        QCOMPARE(window->tickedClasses().front().code, QStringLiteral("9602"));

        // The name search keeps its two columns and its letter filter.
        window->show();
        choose(*window, "optNewHol(1)");
        newFind->clear();
        // Name mode refuses the comma, and its results have only two columns.
        typeText(newFind, QStringLiteral("fodrász,"));
        QCOMPARE(prompter().last().text, QStringLiteral("Csak betűket és számokat írhat ide!!!"));
        enter(newFind);
        QCOMPARE(found->columnCount(), 2);
        QCOMPARE(column(found), QStringList{"9602"});
    }

    // The wizard as the user runs it from the items editor: the ticked 08
    // classes become items, except one the submission already holds.
    void editorStoresTheTickedConversions() {
        // Item 1520 is stored first, so the wizard must skip it as a class the submission already
        // holds.
        addItem({.serial = 7, .code = QStringLiteral("1520"), .line1 = QStringLiteral("Lábbeli")});
        frmVA8_9 editor(context(), call());
        ConnectTeaorImports(context(), editor);
        editor.show();
        QVERIFY(QTest::qWaitForWindowActive(&editor));

        ModalDriver driver;
        driver.then("frmTEAOR_NEW_OLD", [&](QWidget* wizard) {
            auto* find = control<QLineEdit>(wizard, "txtOldFind");
            typeText(find, QStringLiteral("1930"));
            enter(find);
            ListView* found = list(*wizard, "TALALAT");
            // Ticks the first three of the four 1930 results (1520, 1629, 2219) and leaves 2229
            // unticked.
            for (int i = 0; i < found->rowCount(); ++i) tick(found, i, i < 3);
            control<QLineEdit>(wizard, "BK9_01S404")->setText(QStringLiteral("2026.03.01"));
            click(*wizard, "cmdBeadvany");
        });
        QVERIFY2(driver.run([&] { click(editor, "cmdVarazslo"); }),
                 qPrintable(driver.failures.join(u'\n')));

        // 1520 is held already; 2229 was not ticked.
        QCOMPARE(data().count("SELECT * FROM VA8_9Data WHERE TOROLT = FALSE"), 3);
        // The two new rows carry 8 and 9 in BK9_01P2, after the existing item's serial 7. They
        // also have 08 in BK9_01S06 and the date typed into the wizard.
        QCOMPARE(data()
                     .value("SELECT group_concat(BK9_01S01 || '/' || BK9_01P2 || '/' || "
                            "BK9_01S06 || '/' || BK9_01S404, ' ') FROM (SELECT * FROM VA8_9Data "
                            "WHERE LAPTETKOD > 101 ORDER BY BK9_01P2)")
                     .toString(),
                 QStringLiteral("1629/8/08/2026.03.01 2219/9/08/2026.03.01"));
        // The index table holds one entry per stored row.
        QCOMPARE(data().indexValue("SELECT COUNT(*) FROM " + indexTable()).toInt(), 3);
        QCOMPARE(column(editor.itemList(), 1), (QStringList{"1520", "1629", "2219"}));
        QCOMPARE(editor.clipImport, QStringLiteral("1"));

        // Left through "&Vissza": nothing more is stored.
        ModalDriver leave;
        leave.then("frmTEAOR_NEW_OLD", [&](QWidget* wizard) {
            auto* find = control<QLineEdit>(wizard, "txtOldFind");
            typeText(find, QStringLiteral("1930"));
            enter(find);
            tick(TeaorTest::list(*wizard, "TALALAT"), 3);
            click(*wizard, "cmdVissza");
        });
        QVERIFY2(leave.run([&] { click(editor, "cmdVarazslo"); }),
                 qPrintable(leave.failures.join(u'\n')));
        QCOMPARE(data().count("SELECT * FROM VA8_9Data WHERE TOROLT = FALSE"), 3);
        QCOMPARE(editor.clipImport, QStringLiteral("0"));
        // Closes the editor through its own button so the test ends with no window left open.
        editor.findChild<QPushButton*>("cmdVissza")->click();
    }
};

// Builds main with a QApplication and runs every private slot of ConversionKeyTest.
QTEST_MAIN(ConversionKeyTest)
#include "tst_conversion_key.moc"
