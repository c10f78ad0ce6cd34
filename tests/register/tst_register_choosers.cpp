// The company and submission choosers of the guided flows on real data files:
// their lists, the buttons hidden by StartFlow, and what each button leaves in
// WindowResult and the work codes.
#include "common/TestBase.h"
#include "reference/ListView.h"
#include "register/frmCegValaszt.h"
#include "register/frmDokValaszt.h"

#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

namespace {

// Presses the named push button with the left mouse button, as a user would, so the chooser's own
// click handler runs.
void click(QWidget& window, const QString& name) {
    QTest::mouseClick(control<QPushButton>(window, name), Qt::LeftButton);
}

// Flattens the list into one string per row, with cells trimmed and joined by '|', so a whole
// listing compares in one QCOMPARE. For example, row 0 of the company chooser reads
// 'Ábel|01-09-563718|2'.
QStringList rows(const ListView* list) {
    QStringList lines;
    for (int i = 0; i < list->rowCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c) cells << list->text(i, c).trimmed();
        lines << cells.join(u'|');
    }
    return lines;
}

// Collects the horizontal header texts in column order, as the list's model reports them.
QStringList captions(const ListView* list) {
    QStringList texts;
    for (int c = 0; c < list->columnCount(); ++c)
        texts << list->model()->headerData(c, Qt::Horizontal).toString();
    return texts;
}

}  // namespace

class RegisterChoosersTest : public TestBase {
    Q_OBJECT

  public:
    RegisterChoosersTest() : TestBase(DataFolder::Own) {}

  private:
    // Shows the chooser and waits until it is the active window. Callers wrap it in QVERIFY, so a
    // window that never activates fails before any control is read and before key presses are sent
    // to it.
    template <typename Chooser>
    bool open(Chooser& chooser) {
        chooser.show();
        return QTest::qWaitForWindowActive(&chooser);
    }

    // Seeds three companies and four submissions. Company 3 and submission 12 are marked deleted,
    // so the list tests can check that only live rows appear. Company 1 keeps two live submissions
    // with different dates, and company 2 keeps one. The four context values are reset so that
    // each test starts with no flow, no result and no work codes.
    void setUp() override {
        data().addCompany(1, QStringLiteral("Zeusz"));
        data().addCompany(2, QStringLiteral("Ábel"));
        data().addCompany(3, QStringLiteral("Törölt"));
        data().exec(QStringLiteral("UPDATE CEGEK SET TOROLT=TRUE WHERE CEGKOD=3"));
        data().addSubmission(1, 10, QStringLiteral("második"), QStringLiteral("2026.02.01"));
        data().addSubmission(1, 11, QStringLiteral("első"), QStringLiteral("2026.01.01"));
        data().addSubmission(1, 12, QStringLiteral("törölt"));
        data().exec(QStringLiteral("UPDATE DOKUMENTUM SET TOROLT=TRUE WHERE DOKKOD=12"));
        data().addSubmission(2, 20, QStringLiteral("másik cégé"));
        context().startFlow = 0;
        context().windowResult = 0;
        context().workCegkod = 0;
        context().workDokkod = 0;
    }

  private slots:
    void companyChooserListsLiveCompaniesAndChooses() {
        QProgressBar progress;
        frmCegValaszt chooser(context(), &progress);
        QVERIFY(open(chooser));
        QCOMPARE(chooser.windowTitle(), QStringLiteral("Cég kiválasztása, létrehozása"));
        auto* list = control<ListView>(chooser, "lwCegek");
        QCOMPARE(captions(list),
                 (QStringList{"«Cég rövid neve»", "Cégjegyzékszám", "Cég belső kódja"}));
        // Ábel (code 2) is expected before Zeusz (code 1), and the deleted company 3 is absent.
        QCOMPARE(rows(list), (QStringList{"Ábel|01-09-563718|2", "Zeusz|01-09-563718|1"}));
        QVERIFY(list->allColumnsShowFocus());
        QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(chooser.focusWidget(), list);
        // The progress bar handed to the chooser stays hidden while the list is shown.
        QVERIFY(!progress.isVisible());
        QVERIFY(control<QLabel>(chooser, "lblMagyarazat")->isVisible());

        // Row 1 is Zeusz in the expected order, so choosing it must leave result 1 and company
        // code 1.
        list->setCurrentRow(1);
        click(chooser, "cmdKivalaszt");
        QVERIFY(!chooser.isVisible());
        QCOMPARE(context().windowResult, 1);
        QCOMPARE(context().workCegkod, 1);
        QVERIFY(prompter().shown.isEmpty());
    }

    void submissionChooserListsTheWorkCompanysSubmissions() {
        // The work company decides whose submissions the chooser lists.
        context().workCegkod = 1;
        frmDokValaszt chooser(context());
        QVERIFY(open(chooser));
        QCOMPARE(chooser.windowTitle(), QStringLiteral("Beadvány kiválasztása, létrehozása"));
        auto* list = control<ListView>(chooser, "lwBeadvanyok");
        QCOMPARE(captions(list),
                 (QStringList{"«Beadvány megnevezése»", "Készítés dátuma", "Belső kód"}));
        // Only company 1's live submissions appear, 11 before 10. Submission 12 is deleted, and
        // submission 20 belongs to company 2.
        QCOMPARE(rows(list), (QStringList{"első|2026.01.01|11", "második|2026.02.01|10"}));
        // No row is set explicitly, so Return chooses the first row, submission 11.
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(!chooser.isVisible());
        QCOMPARE(context().windowResult, 1);
        QCOMPARE(context().workDokkod, 11);
    }

    // With StartFlow 12 and 22 the company chooser offers no new company; with
    // 12 the submission chooser offers no new submission.
    void newButtonsHiddenByTheFlow_data() {
        QTest::addColumn<int>("startFlow");
        QTest::addColumn<bool>("companyNew");
        QTest::addColumn<bool>("submissionNew");
        QTest::newRow("nincs folyamat") << 0 << true << true;
        QTest::newRow("ÚJ kérelem") << 11 << true << true;
        QTest::newRow("TÁROLT kérelem") << 12 << false << false;
        QTest::newRow("ÚJ céghez") << 21 << true << true;
        QTest::newRow("TÁROLT céghez") << 22 << false << true;
    }
    void newButtonsHiddenByTheFlow() {
        QFETCH(int, startFlow);
        QFETCH(bool, companyNew);
        QFETCH(bool, submissionNew);
        context().startFlow = startFlow;
        // Gives the submission chooser a company to list for in every data row.
        context().workCegkod = 1;
        frmCegValaszt companies(context());
        QVERIFY(open(companies));
        QCOMPARE(control<QPushButton>(companies, "cmdUjCeg")->isVisible(), companyNew);
        QCOMPARE(control<QPushButton>(companies, "cmdUjCeg")->text(), QStringLiteral("Új  cég"));
        // The explanatory label is expected to share the new button's visibility.
        QCOMPARE(control<QLabel>(companies, "lblMagyarazat")->isVisible(), companyNew);
        // The company chooser is closed before the submission chooser opens, so that the second
        // window can become active.
        companies.close();
        frmDokValaszt submissions(context());
        QVERIFY(open(submissions));
        QCOMPARE(control<QPushButton>(submissions, "cmdUjBeadvany")->isVisible(), submissionNew);
        QCOMPARE(control<QLabel>(submissions, "lblMagyarazat")->isVisible(), submissionNew);
    }

    void newAndCancelReportThroughWindowResult() {
        frmCegValaszt asking(context());
        QVERIFY(open(asking));
        click(asking, "cmdUjCeg");
        QVERIFY(!asking.isVisible());
        // The new-company button reports result 2, where a choice reports 1, and it leaves the
        // work code at the 0 from setUp.
        QCOMPARE(context().windowResult, 2);
        QCOMPARE(context().workCegkod, 0);

        frmCegValaszt cancelling(context());
        QVERIFY(open(cancelling));
        // The cancel button reports result 3.
        click(cancelling, "cmdMegsem");
        QCOMPARE(context().windowResult, 3);

        context().workCegkod = 1;
        frmDokValaszt escaping(context());
        QVERIFY(open(escaping));
        // Escape counts as cancelling: result 3, and no submission code is set.
        QTest::keyClick(&escaping, Qt::Key_Escape);
        QVERIFY(!escaping.isVisible());
        QCOMPARE(context().windowResult, 3);
        QCOMPARE(context().workDokkod, 0);
    }

    // An empty list answers "Kiválaszt" with its message and stays open.
    void emptyListsRefuseTheChoice() {
        // Company 3 is deleted and has no submissions, so the list is empty. windowResult starts
        // at 7 to show that the refused choice writes 0 into it rather than leaving the old value.
        context().workCegkod = 3;
        context().windowResult = 7;
        frmDokValaszt submissions(context());
        QVERIFY(open(submissions));
        QCOMPARE(control<ListView>(submissions, "lwBeadvanyok")->rowCount(), 0);
        click(submissions, "cmdKivalaszt");
        QVERIFY(submissions.isVisible());
        QCOMPARE(prompter().texts(), QStringList{"Nincs kiválasztott beadvány!"});
        QCOMPARE(prompter().last().icon, Msg::Icon::Exclamation);
        QCOMPARE(context().windowResult, 0);
        QCOMPARE(context().workDokkod, 0);

        prompter().clear();
        // Marks every company deleted, so the company chooser's list is empty too.
        data().exec(QStringLiteral("UPDATE CEGEK SET TOROLT=TRUE"));
        frmCegValaszt companies(context());
        QVERIFY(open(companies));
        click(companies, "cmdKivalaszt");
        QVERIFY(companies.isVisible());
        QCOMPARE(prompter().texts(), QStringList{"Nincs kiválasztott cég!"});
        QCOMPARE(context().windowResult, 0);
    }
};

// A full GUI application is needed because the choosers are shown as real windows.
QTEST_MAIN(RegisterChoosersTest)
#include "tst_register_choosers.moc"
