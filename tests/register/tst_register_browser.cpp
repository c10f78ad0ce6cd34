// The register browser on real data files: the tree, the buttons of each node,
// the search, folding, every action with the entry window, the editor and the
// export dialog as the user meets them, and RefreshAndSelect.
#include "common/KeyTyping.h"
#include "common/TestBase.h"
#include "export/PrintList.h"
#include "register/RegisterBrowserRules.h"
#include "register/RegisterTreeData.h"
#include "register/frmCegbej.h"
#include "store/DataFileLock.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

namespace {

// Drives the register browser window end to end against a data file that each test fills itself.
// Helpers open an frmCegbej with its editor and export hooks replaced by recorders, click tree
// nodes where they are drawn, and flatten both the tree and the six node buttons into strings that
// the checks compare. setUp clears the recorded calls and the current company and submission codes
// before each test, so a test sees only what its own clicks produced. Modal forms are answered
// through ModalDriver, and yes/no questions through the scripted prompter, which is given its
// answer before the click that asks. kEnabledFace is the colour expected on each enabled action
// button.
const QColor kEnabledFace(250, 185, 65);

QPushButton* button(QWidget& window, const QString& name) {
    return control<QPushButton>(window, name);
}

// Takes the window by pointer, the form in which a ModalDriver step receives the opened dialog,
// and clicks the named push button in its centre.
void click(QWidget* window, const QString& name) {
    QTest::mouseClick(control<QPushButton>(*window, name), Qt::LeftButton);
}

// The tree as "key: text" lines, children indented, in display order.
QStringList treeLines(const QTreeWidget* tree) {
    QStringList lines;
    // The iterator visits every existing item, expanded or not, parents before children. The lines
    // therefore depend on which nodes exist, not on which are unfolded.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) {
        int depth = 0;
        // Depth is counted by walking up the parents. The root has no parent and prints at depth
        // 0, a company at 1 with two blanks, and a submission at 2 with four blanks.
        for (const QTreeWidgetItem* up = (*it)->parent(); up != nullptr; up = up->parent()) ++depth;
        // keyOf gives the node's key, such as main, CK_1 or DK_10, so a company line reads like "
        // CK_1: Zeusz, 24861359-2-42".
        lines << QString(depth * 2, u' ') + frmCegbej::keyOf(*it) + QStringLiteral(": ") +
                     (*it)->text(0);
    }
    return lines;
}

// Which of the node buttons are enabled, as a string of 0 and 1 in the order
// cmdNew, cmdDokNew, cmdLapok, cmdNyomtat, cmdModosit, cmdTorol.
QString enabledButtons(QWidget& window) {
    QString flags;
    // With this fixed order, "110011" reads as new company and new submission on, sheets and
    // export off, change and delete on.
    for (const char* name :
         {"cmdNew", "cmdDokNew", "cmdLapok", "cmdNyomtat", "cmdModosit", "cmdTorol"})
        flags += button(window, QString::fromLatin1(name))->isEnabled() ? u'1' : u'0';
    return flags;
}

}  // namespace

class RegisterBrowserTest : public TestBase {
    Q_OBJECT

  public:
    RegisterBrowserTest() : TestBase(DataFolder::Own) {}

  private:
    // Each call the browser makes to open the items editor, in order. Tests read cegKod, dokKod
    // and the sheet codes from these entries.
    QList<ItemsEditorCall> editorCalls_;
    // Counts calls of the export dialog hook, which stands in place of a real dialog.
    int exportDialogs_ = 0;

    // Both hooks are replaced before show, so no real editor or export dialog appears during a
    // test. A window that never becomes active yields null, and callers stop at QVERIFY(browser)
    // instead of clicking into it.
    std::unique_ptr<frmCegbej> openBrowser(const QString& callProg = {}) {
        auto browser = std::make_unique<frmCegbej>(context());
        // Set before show, so whatever the window does while showing already sees the caller name;
        // the guided-flow test relies on this.
        browser->callProg = callProg;
        browser->openItemsEditor = [this](const ItemsEditorCall& call) { editorCalls_ << call; };
        browser->openExportDialog = [this](QWidget*) { ++exportDialogs_; };
        browser->show();
        if (!QTest::qWaitForWindowActive(browser.get())) return nullptr;
        return browser;
    }

    // Clicks the item at its drawn place rather than making it current in code, so the browser's
    // own click handling runs. Scrolling first keeps the rectangle's centre inside the viewport. A
    // missing key fails with the key as message. For a submission, callers unfold its company
    // first.
    void select(frmCegbej& browser, const QString& key) {
        QTreeWidgetItem* item = browser.node(key);
        QVERIFY2(item != nullptr, qPrintable(key));
        browser.tree()->scrollToItem(item);
        const QRect place = browser.tree()->visualItemRect(item);
        QTest::mouseClick(browser.tree()->viewport(), Qt::LeftButton, {}, place.center());
        QCOMPARE(browser.tree()->currentItem(), item);
    }

    // Two live companies (one without submissions), a deleted one whose
    // submission row was left live, and submissions in table order.
    void addRegister() {
        data().addCompany(1, QStringLiteral("Zeusz"));
        data().addCompany(2, QStringLiteral("Ábel"));
        data().addCompany(3, QStringLiteral("Béta"));
        // Company 3 is marked deleted after it is inserted, so it never gets a node. Its
        // submission 30 stays live and still counts.
        data().exec(QStringLiteral("UPDATE CEGEK SET TOROLT=TRUE WHERE CEGKOD=3"));
        // Submission 11 is inserted before 10, so the expected tree order of 11 then 10 shows that
        // submissions keep table order rather than code or date order.
        data().addSubmission(1, 11, QStringLiteral("második"), QStringLiteral("2026.02.01"));
        data().addSubmission(1, 10, QStringLiteral("első"), QStringLiteral("2026.01.01"));
        data().addSubmission(3, 30, QStringLiteral("árva"));
        data().addSubmission(2, 20, QStringLiteral("törölt"));
        // Submission 20 is company 2's only one and is marked deleted, which leaves company 2 a
        // leaf without an unfold indicator.
        data().exec(QStringLiteral("UPDATE DOKUMENTUM SET TOROLT=TRUE WHERE DOKKOD=20"));
        // The counters hold the last code handed out. With DOKUMENTUM at 30, the next submission
        // made in these tests gets 31.
        data().setNextCode(QStringLiteral("CEGEK"), 3);
        data().setNextCode(QStringLiteral("DOKUMENTUM"), 30);
    }

    // Runs before each test. Clearing currentCegkod and currentDokkod matters because tests
    // compare them after clicks, and the guided-flow test sets them itself before opening.
    void setUp() override {
        editorCalls_.clear();
        exportDialogs_ = 0;
        context().currentCegkod = 0;
        context().currentDokkod = 0;
    }

  private slots:
    void emptyRegisterShowsOnlyTheRootAndCreatesACompany() {
        auto browser = openBrowser();
        QVERIFY(browser);
        QCOMPARE(browser->windowTitle(), QStringLiteral("Cégek és beadványok"));
        QCOMPARE(treeLines(browser->tree()), QStringList{"main: Ügyfelek - Dokumentumok"});
        QCOMPARE(control<QLabel>(*browser, "lblOsszceg")->text(), QStringLiteral("0"));
        QCOMPARE(control<QLabel>(*browser, "lblOsszdok")->text(), QStringLiteral("0"));
        QCOMPARE(enabledButtons(*browser), QStringLiteral("100000"));
        // An enabled button carries kEnabledFace, while a disabled one keeps the application's
        // default button colour.
        QCOMPARE(button(*browser, "cmdNew")->palette().color(QPalette::Button), kEnabledFace);
        QCOMPARE(button(*browser, "cmdTorol")->palette().color(QPalette::Button),
                 QApplication::palette().color(QPalette::Button));
        QVERIFY(!control<QWidget>(*browser, "frameTOLT")->isVisible());
        QVERIFY(!control<QWidget>(*browser, "lstKeres")->isVisible());

        // The step runs when the frmCEGBEUJCEG form opens from the click. Yes is set before cmdOK
        // because confirming the form asks a question.
        ModalDriver driver;
        driver.then("frmCEGBEUJCEG", [this](QWidget* window) {
            QCOMPARE(window->windowTitle(),
                     QStringLiteral("Új cég és beadvány nyilvántartásba vétele"));
            typeText(control<QLineEdit>(*window, "txtCegnev"), QStringLiteral("Új Kft."));
            prompter().answer(Msg::Answer::Yes);
            click(window, "cmdOK");
        });
        // When the step did not run or a check inside it failed, the driver's collected messages
        // become the failure text.
        QVERIFY2(driver.run([&] { click(browser.get(), "cmdNew"); }),
                 qPrintable(driver.failures.join('\n')));

        QCOMPARE(editorCalls_.size(), 1);
        // Company code 1 reaches the editor in the KMT_0001 form.
        QCOMPARE(editorCalls_.first().cegKod, QStringLiteral("KMT_0001"));
        // The tax number was left unfilled: stored as the mask gives it, shown empty.
        QCOMPARE(treeLines(browser->tree()),
                 (QStringList{"main: Ügyfelek - Dokumentumok", "  CK_1: Új Kft., ",
                              "    DK_1: TEÁOR változás, 2026.12.12"}));
        QCOMPARE(frmCegbej::keyOf(browser->tree()->currentItem()), QStringLiteral("DK_1"));
        QCOMPARE(control<QLabel>(*browser, "lblOsszceg")->text(), QStringLiteral("1"));
        QCOMPARE(control<QLabel>(*browser, "lblOsszdok")->text(), QStringLiteral("1"));
        QCOMPARE(enabledButtons(*browser), QStringLiteral("011111"));
        // Target 2 is the value a selected submission sets, the same as in the submission row of
        // the click test.
        QCOMPARE(context().registerTarget, 2);
        QCOMPARE(context().currentDokkod, 1);

        // The new company can be searched for at once.
        auto* search = control<QLineEdit>(*browser, "strKeres");
        search->setFocus();
        typeText(search, QStringLiteral("új"));
        // Return in the search field runs the search. Lowercase "új" still finds "Új Kft.".
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(frmCegbej::keyOf(browser->tree()->currentItem()), QStringLiteral("CK_1"));
    }

    void treeShowsLiveCompaniesSortedWithTheirSubmissions() {
        addRegister();
        auto browser = openBrowser();
        QVERIFY(browser);
        // A company with submissions offers to unfold, one without is a leaf.
        QCOMPARE(browser->node("CK_1")->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        QCOMPARE(browser->node("CK_2")->childIndicatorPolicy(),
                 QTreeWidgetItem::DontShowIndicatorWhenChildless);
        // pctCollapse unfolds the whole tree, so the submission lines appear under Zeusz.
        QTest::mouseClick(control<QToolButton>(*browser, "pctCollapse"), Qt::LeftButton);
        // Ábel sorts before Zeusz despite its accent. The deleted company 3 has no node, and its
        // live submission 30 has none either.
        QCOMPARE(treeLines(browser->tree()),
                 (QStringList{"main: Ügyfelek - Dokumentumok", "  CK_2: Ábel, 24861359-2-42",
                              "  CK_1: Zeusz, 24861359-2-42", "    DK_11: második, 2026.02.01",
                              "    DK_10: első, 2026.01.01"}));
        QVERIFY(browser->tree()->topLevelItem(0)->isExpanded());
        QCOMPARE(browser->node("CK_2")->childCount(), 0);
        QCOMPARE(control<QLabel>(*browser, "lblOsszceg")->text(), QStringLiteral("2"));
        // The submission counter counts every live submission row, the one
        // left behind by the deleted company among them.
        QCOMPARE(control<QLabel>(*browser, "lblOsszdok")->text(), QStringLiteral("3"));
    }

    void clickingANodeSetsTheButtonsAndTheState_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("remove");
        // target, cegkod and dokkod are the context values that the click leaves: registerTarget
        // is 1 for the root and a company, and 2 for a submission.
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("cegkod");
        QTest::addColumn<int>("dokkod");
        QTest::newRow("gyökér") << "main"
                                << "100000"
                                << "&Cég(fa) módosítás"
                                << "&Cég(fa) törlés" << 1 << 0 << 0;
        QTest::newRow("cég") << "CK_1"
                             << "110011"
                             << "&Cég(fa) módosítás"
                             << "&Cég(fa) törlés" << 1 << 1 << 0;
        // Unfolding the company to reach the submission clicks the company first.
        QTest::newRow("beadvány") << "DK_10"
                                  << "011111"
                                  << "&Dokum.(fa) módosítás"
                                  << "&Dokumentum(fa) törlés" << 2 << 1 << 10;
    }
    void clickingANodeSetsTheButtonsAndTheState() {
        QFETCH(QString, key);
        QFETCH(QString, enabled);
        QFETCH(QString, change);
        QFETCH(QString, remove);
        QFETCH(int, target);
        QFETCH(int, cegkod);
        QFETCH(int, dokkod);
        addRegister();
        auto browser = openBrowser();
        QVERIFY(browser);
        if (key.startsWith(QLatin1String("DK_"))) browser->node("CK_1")->setExpanded(true);
        select(*browser, key);
        QCOMPARE(enabledButtons(*browser), enabled);
        QCOMPARE(button(*browser, "cmdModosit")->text(), change);
        QCOMPARE(button(*browser, "cmdTorol")->text(), remove);
        QCOMPARE(context().registerTarget, target);
        QCOMPARE(context().currentCegkod, cegkod);
        QCOMPARE(context().currentDokkod, dokkod);
        // Each of the first four buttons must wear kEnabledFace exactly when it is enabled. Change
        // and delete are left out of this colour check.
        for (const char* name : {"cmdNew", "cmdDokNew", "cmdLapok", "cmdNyomtat"}) {
            QPushButton* action = button(*browser, QString::fromLatin1(name));
            QCOMPARE(action->palette().color(QPalette::Button) == kEnabledFace,
                     action->isEnabled());
        }
    }

    void searchSelectsTheFirstMatchingNode() {
        addRegister();
        auto browser = openBrowser();
        QVERIFY(browser);
        auto* search = control<QLineEdit>(*browser, "strKeres");
        search->setFocus();
        typeText(search, QStringLiteral("zeu"));
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(frmCegbej::keyOf(browser->tree()->currentItem()), QStringLiteral("CK_1"));
        // A hit moves focus from the search field to the tree.
        QCOMPARE(browser->focusWidget(), browser->tree());
        QCOMPARE(context().currentCegkod, 1);
        QCOMPARE(enabledButtons(*browser), QStringLiteral("110011"));
        // The hidden search list holds the company names in code order.
        auto* names = control<QTreeWidget>(*browser, "lstKeres");
        // Two names only: the deleted company 3 stays out of the search list.
        QCOMPARE(names->topLevelItemCount(), 2);
        QCOMPARE(names->topLevelItem(0)->text(0), QStringLiteral("Zeusz"));
        QCOMPARE(names->topLevelItem(1)->text(0), QStringLiteral("Ábel"));

        // A company name nobody has.
        search->clear();
        search->setFocus();
        typeText(search, QStringLiteral("Omega"));
        click(browser.get(), "cmdKeres");
        // A miss writes the message into the field itself and selects all of it, so the next
        // typing replaces it. The tree keeps the earlier hit selected.
        QCOMPARE(search->text(), QStringLiteral("Nincs találat !"));
        QCOMPARE(search->selectedText(), QStringLiteral("Nincs találat !"));
        QCOMPARE(browser->focusWidget(), search);
        QCOMPARE(frmCegbej::keyOf(browser->tree()->currentItem()), QStringLiteral("CK_1"));

        // Blanks only: nothing happens.
        search->setText(QStringLiteral("   "));
        click(browser.get(), "cmdKeres");
        QCOMPARE(search->text(), QStringLiteral("   "));

        // The letter filter keeps an apostrophe out of the search text.
        search->clear();
        search->setFocus();
        // The filter drops the apostrophe as it is typed and reports once through the prompter.
        typeText(search, QStringLiteral("Á'b"));
        QCOMPARE(search->text(), QStringLiteral("Áb"));
        QCOMPARE(prompter().texts(), QStringList{"Csak betűket és számokat írhat ide!!!"});
        QTest::keyClick(search, Qt::Key_Return);
        // The remaining "Áb" matches Ábel, company 2.
        QCOMPARE(frmCegbej::keyOf(browser->tree()->currentItem()), QStringLiteral("CK_2"));
    }

    void foldButtonsFoldAndUnfoldTheTree() {
        addRegister();
        auto browser = openBrowser();
        QVERIFY(browser);
        select(*browser, "CK_2");
        auto* unfold = control<QToolButton>(*browser, "pctCollapse");
        QTest::mouseClick(unfold, Qt::LeftButton);
        QVERIFY(browser->node("CK_1")->isExpanded());
        // Unfolding everything is not a click on each node.
        QCOMPARE(frmCegbej::keyOf(browser->tree()->currentItem()), QStringLiteral("CK_2"));
        QCOMPARE(context().currentCegkod, 2);

        auto* fold = control<QToolButton>(*browser, "pctExpand");
        // pctExpand folds every company but keeps the root open and selects it. This resets the
        // buttons to the root's set.
        QTest::mouseClick(fold, Qt::LeftButton);
        QVERIFY(!browser->node("CK_1")->isExpanded());
        QVERIFY(browser->node("main")->isExpanded());
        QCOMPARE(frmCegbej::keyOf(browser->tree()->currentItem()), QStringLiteral("main"));
        QCOMPARE(enabledButtons(*browser), QStringLiteral("100000"));

        // Unfolding one node by hand counts as clicking it.
        browser->node("CK_1")->setExpanded(true);
        QCOMPARE(frmCegbej::keyOf(browser->tree()->currentItem()), QStringLiteral("CK_1"));
        QCOMPARE(context().currentCegkod, 1);
        QCOMPARE(enabledButtons(*browser), QStringLiteral("110011"));

        // The fold button holds a "hover" property that is true between an Enter event and the
        // next Leave event.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(fold, &enter);
        QCOMPARE(fold->property("hover").toBool(), true);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(fold, &leave);
        QCOMPARE(fold->property("hover").toBool(), false);
    }

    void deletingTheLastCompanyLeavesOnlyTheRoot() {
        data().addCompany(5, QStringLiteral("Egyetlen"));
        data().addSubmission(5, 7, QStringLiteral("beadvány"));
        auto browser = openBrowser();
        QVERIFY(browser);
        select(*browser, "CK_5");

        // No leaves the company node and its row untouched, and the question has TÖRLÉS as its
        // title.
        prompter().answer(Msg::Answer::No);
        click(browser.get(), "cmdTorol");
        QCOMPARE(prompter().last().title, QStringLiteral("TÖRLÉS"));
        QVERIFY(browser->node("CK_5") != nullptr);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM CEGEK WHERE TOROLT=FALSE")), 1);

        // Yes marks rows as deleted rather than removing them, and the company's submission is
        // marked along with it.
        prompter().answer(Msg::Answer::Yes);
        click(browser.get(), "cmdTorol");
        QCOMPARE(treeLines(browser->tree()), QStringList{"main: Ügyfelek - Dokumentumok"});
        QCOMPARE(enabledButtons(*browser), QStringLiteral("100000"));
        QCOMPARE(control<QLabel>(*browser, "lblOsszceg")->text(), QStringLiteral("0"));
        QCOMPARE(control<QLabel>(*browser, "lblOsszdok")->text(), QStringLiteral("0"));
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM CEGEK WHERE TOROLT=TRUE")), 1);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM DOKUMENTUM WHERE TOROLT=TRUE")), 1);
    }

    void deletingASubmissionRemovesItsNodeAndRecounts() {
        addRegister();
        auto browser = openBrowser();
        QVERIFY(browser);
        browser->node("CK_1")->setExpanded(true);
        select(*browser, "DK_11");
        prompter().answer(Msg::Answer::Yes);
        click(browser.get(), "cmdTorol");
        // The question's two lines are joined with CR LF.
        QCOMPARE(prompter().last().text,
                 QStringLiteral("Biztos, hogy törölni kívánja?\r\nA kijelölt beadványt törlöm!"));
        QVERIFY(browser->node("DK_11") == nullptr);
        QVERIFY(browser->node("DK_10") != nullptr);
        QCOMPARE(control<QLabel>(*browser, "lblOsszdok")->text(), QStringLiteral("2"));
        QCOMPARE(control<QLabel>(*browser, "lblOsszceg")->text(), QStringLiteral("2"));
        // After the delete the company is selected, so the sheet and export buttons are off.
        QVERIFY(!button(*browser, "cmdLapok")->isEnabled());
        QVERIFY(!button(*browser, "cmdNyomtat")->isEnabled());
        // The company of the deleted submission is the one the buttons act on now.
        QCOMPARE(frmCegbej::keyOf(browser->tree()->currentItem()), QStringLiteral("CK_1"));
        QCOMPARE(context().registerTarget, 1);
    }

    void newFormWithASubmissionSelectedBelongsToItsCompany() {
        addRegister();
        auto browser = openBrowser();
        QVERIFY(browser);
        browser->node("CK_1")->setExpanded(true);
        select(*browser, "DK_10");
        context().currentCegkod = 2;  // left from an earlier click elsewhere

        ModalDriver driver;
        driver.then("frmCEGBEUJCEG", [this](QWidget* window) {
            QCOMPARE(window->windowTitle(), QStringLiteral("Új beadvány nyilvántartásba vétele"));
            QCOMPARE(control<QLineEdit>(*window, "txtCegnev")->text(), QStringLiteral("Zeusz"));
            auto* name = control<QLineEdit>(*window, "txtDokument");
            name->clear();
            typeText(name, QStringLiteral("harmadik"));
            prompter().answer(Msg::Answer::Yes);
            click(window, "cmdOK");
        });
        QVERIFY2(driver.run([&] { click(browser.get(), "cmdDokNew"); }),
                 qPrintable(driver.failures.join('\n')));
        // The new row gets code 31, the next after 30. It belongs to company 1, the owner of the
        // selected submission, not to the stale currentCegkod 2.
        QCOMPARE(data().value(QStringLiteral("SELECT CEGKOD FROM DOKUMENTUM WHERE DOKKOD=31")),
                 QVariant(1));
        QCOMPARE(frmCegbej::keyOf(browser->tree()->currentItem()), QStringLiteral("DK_31"));
        QCOMPARE(browser->node("DK_31")->parent(), browser->node("CK_1"));
        QCOMPARE(editorCalls_.size(), 1);
        QCOMPARE(editorCalls_.first().dokKod, 31);
    }

    void changingACompanyRebuildsTheTree() {
        addRegister();
        auto browser = openBrowser();
        QVERIFY(browser);
        select(*browser, "CK_2");
        ModalDriver driver;
        driver.then("frmCEGBEUJCEG", [this](QWidget* window) {
            QCOMPARE(window->windowTitle(), QStringLiteral("Cég nyilvántartási adatok módosítása"));
            auto* name = control<QLineEdit>(*window, "txtCegnev");
            name->clear();
            typeText(name, QStringLiteral("Zsálya"));
            prompter().answer(Msg::Answer::Yes);
            click(window, "cmdOK");
        });
        QVERIFY2(driver.run([&] { click(browser.get(), "cmdModosit"); }),
                 qPrintable(driver.failures.join('\n')));
        // A company node's text is name, comma, blank and tax number, rebuilt from the changed
        // row.
        QCOMPARE(browser->node("CK_2")->text(0), QStringLiteral("Zsálya, 24861359-2-42"));
        // Sorted again: "Zeusz" before "Zsálya" (zs is a letter of its own).
        QCOMPARE(browser->tree()->topLevelItem(0)->indexOfChild(browser->node("CK_2")), 1);
        QCOMPARE(frmCegbej::keyOf(browser->tree()->currentItem()), QStringLiteral("CK_2"));
    }

    void storedSheetOpensTheEditorAndExportFillsThePrintList() {
        addRegister();
        auto browser = openBrowser();
        QVERIFY(browser);
        browser->node("CK_1")->setExpanded(true);
        select(*browser, "DK_10");
        click(browser.get(), "cmdLapok");
        QCOMPARE(editorCalls_.size(), 1);
        const ItemsEditorCall& call = editorCalls_.first();
        // The call carries the selected submission 10, its company as KMT_0001, and the sheet
        // codes the browser passes for that submission.
        QCOMPARE(call.workItem, 2);
        QCOMPARE(call.cegKod, QStringLiteral("KMT_0001"));
        QCOMPARE(call.dokKod, 10);
        QCOMPARE(call.lapTipKod, QStringLiteral("VA8_9"));
        QCOMPARE(call.lapBkKod, QStringLiteral("29"));
        // registerAction records the last action taken: 3 after opening sheets, 5 after export, 6
        // after closing with cmdOK, and 1 for a guided-flow opening.
        QCOMPARE(context().registerAction, 3);

        click(browser.get(), "cmdNyomtat");
        QCOMPARE(exportDialogs_, 1);
        QCOMPARE(context().registerAction, 5);
        // The export writes a print list, which ReadPrintList reads back as Listed for submission
        // 10.
        const PrintListSummary listed = ReadPrintList(context());
        QCOMPARE(listed.state, PrintListSummary::State::Listed);
        QCOMPARE(listed.dokkod, 10);

        click(browser.get(), "cmdOK");
        QVERIFY(!browser->isVisible());
        QCOMPARE(context().registerAction, 6);
    }

    // Opened by a guided flow, the browser shows the flow's submission, and
    // the buttons act on that submission.
    void guidedFlowOpensOnItsSubmission() {
        addRegister();
        context().currentCegkod = 1;
        context().currentDokkod = 10;
        // Passed as callProg. The context codes set above decide which node the window selects on
        // opening.
        auto browser = openBrowser(QStringLiteral("BTNTAROLTBEADVANY"));
        QVERIFY(browser);
        QCOMPARE(frmCegbej::keyOf(browser->tree()->currentItem()), QStringLiteral("DK_10"));
        // The company is unfolded so that its submission can be the current item.
        QVERIFY(browser->node("CK_1")->isExpanded());
        QCOMPARE(enabledButtons(*browser), QStringLiteral("011111"));
        QCOMPARE(context().registerTarget, 2);
        QCOMPARE(context().registerAction, 1);
        QCOMPARE(browser->focusWidget(), browser->tree());
    }

    void refreshAndSelect() {
        addRegister();
        auto browser = openBrowser();
        QVERIFY(browser);
        // Arguments are company code, submission code and two flags; the last flag decides whether
        // a failure message is shown, as the lines below prove.
        QVERIFY(browser->RefreshAndSelect(1, 0, false, true));
        QCOMPARE(frmCegbej::keyOf(browser->tree()->currentItem()), QStringLiteral("CK_1"));
        QVERIFY(browser->node("CK_1")->isExpanded());
        // An unknown company code 99 still returns true and falls back to the root.
        QVERIFY(browser->RefreshAndSelect(99, 0, true, true));
        QCOMPARE(frmCegbej::keyOf(browser->tree()->currentItem()), QStringLiteral("main"));
        // Submission 11 given with company 0 also lands on the root.
        QVERIFY(browser->RefreshAndSelect(0, 11, false, true));
        QCOMPARE(frmCegbej::keyOf(browser->tree()->currentItem()), QStringLiteral("main"));
        QVERIFY(prompter().shown.isEmpty());

        // The data file gone: the selection fails, and says so only when asked.
        QVERIFY(QFile::remove(context().paths().lapokDb()));
        QVERIFY(!browser->RefreshAndSelect(1, 0, true, false));
        QVERIFY(prompter().shown.isEmpty());
        QVERIFY(!browser->RefreshAndSelect(1, 0, true, true));
        QCOMPARE(prompter().texts(), QStringList{"A fa-elem kiválasztása nem sikerült!"});
        QCOMPARE(prompter().last().title, QStringLiteral("Figyelem!"));
        QCOMPARE(prompter().last().icon, Msg::Icon::Exclamation);
        // After the failed read, only the root is left in the tree and the frame stays hidden.
        QCOMPARE(treeLines(browser->tree()), QStringList{"main: Ügyfelek - Dokumentumok"});
        QVERIFY(!control<QWidget>(*browser, "frameTOLT")->isVisible());
    }

    // The submissions are read on a connection and a thread of their own while
    // the companies are put in order: what both read makes one register, a
    // failure on the submissions' side fails the whole read, and neither
    // connection keeps the data file's lock afterwards.
    void registerReadOnTwoConnections() {
        addRegister();
        const QString lapok = context().paths().lapokDb();
        const std::optional<RegisterContents> contents = ReadRegister(context());
        QVERIFY(contents);
        QStringList companies;
        // companiesInTreeOrder pairs each company's cegkod with its shown text, sorted by that
        // text.
        for (const TreeCompany& company : contents->companiesInTreeOrder)
            companies << QString::number(company.cegkod) + u' ' + company.text;
        QCOMPARE(companies, (QStringList{"2 Ábel, 24861359-2-42", "1 Zeusz, 24861359-2-42"}));
        QStringList submissions;
        // Submissions come in table order, with 30 of the deleted company included and the deleted
        // 20 left out. submissionText takes the row index into the parallel text table.
        for (std::size_t i = 0; i < contents->submissions.size(); ++i)
            submissions << QString::number(contents->submissions[i].dokkod) + u' ' +
                               RegisterNodes::submissionText(contents->submissionTexts,
                                                             static_cast<qsizetype>(i));
        QCOMPARE(submissions, (QStringList{"11 második, 2026.02.01", "10 első, 2026.01.01",
                                           "30 árva, 2026.03.05"}));
        // A running copy holds no lock after a successful read, so both connections have let go.
        QVERIFY(!DataFileLock::heldByRunningCopy(lapok));

        data().exec(QStringLiteral("DROP TABLE DOKUMENTUM"));
        // Without the submissions table the whole read returns nothing, and the lock is still
        // released.
        QVERIFY(!ReadRegister(context()));
        QVERIFY(!DataFileLock::heldByRunningCopy(lapok));
    }

    void nodeRules() {
        // A key is a kind prefix, an underscore and a decimal code: CK_1234 gives 1234 and DK_5
        // the submission kind.
        QCOMPARE(RegisterNodes::codeOfKey(QStringLiteral("CK_1234")), 1234);
        QCOMPARE(RegisterNodes::kindOfKey(QStringLiteral("DK_5")), RegisterNodes::Kind::Submission);
        QCOMPARE(NewSubmissionTarget(true), 3);
        QCOMPARE(NewSubmissionTarget(false), 2);
        // BTNUJCEGHEZ counts as a guided-flow caller, while an empty callProg does not.
        QVERIFY(IsGuidedFlowCaller(QStringLiteral("BTNUJCEGHEZ")));
        QVERIFY(!IsGuidedFlowCaller(QString()));
    }
};

// QTEST_MAIN creates a QApplication, which the window tests need.
QTEST_MAIN(RegisterBrowserTest)
#include "tst_register_browser.moc"
