// The steps of the main window's guided flows with stand-in windows that
// answer the way the real ones do (through WindowResult and the work codes):
// which window comes next, what the editor and the browser are called with,
// the stop messages, the command frame and the reset at the end of every path.
#include "app/GuidedFlows.h"
#include "app/MenuBusy.h"
#include "common/LogicTestBase.h"
#include "register/FlowValues.h"

#include <QtTest>
#include <stdexcept>

namespace {

// What a stand-in window does when it is opened: the WindowResult it leaves and
// the code it returns (WorkCegkod for company windows, WorkDokkod for
// submission windows).
struct Answer {
    // Stored by default, so a window with an untouched Answer ends successfully and hands over its
    // code.
    int windowResult = WindowResult::Stored;
    // Written into the context's work code only when windowResult is Stored.
    int code = 0;
};

}  // namespace

class GuidedFlowsTest : public LogicTestBase {
    Q_OBJECT

  private:
    // Recreated in setUp on the current context, with banner hooks that record into bannerEvents_.
    std::unique_ptr<MenuBusy> menuBusy_;
    // Names of the windows in the order the flow opened them, including the items editor and the
    // register browser.
    QStringList opened_;
    QList<ItemsEditorCall> editorCalls_;
    QStringList browserCalls_;
    QStringList bannerEvents_;
    // The window lambdas read these by reference, so a test may change an answer after setUp and
    // before calling flows().
    Answer companyChooser_, submissionChooser_, newCompany_, newSubmission_;
    // Flow values as the windows saw them when they opened.
    QList<int> startFlowSeen_;
    QList<int> windowResultSeen_;

    // The lambda captures the Answer by reference, so it acts on the member's value at the moment
    // the window opens. It logs the flow number and the WindowResult it found before overwriting
    // WindowResult. It then sets workCegkod only for Stored, leaving it untouched for NewAsked or
    // for a window closed without a result.
    std::function<void()> companyWindow(const QString& name, const Answer& answer) {
        return [this, name, &answer] {
            opened_ << name;
            startFlowSeen_ << context().startFlow;
            windowResultSeen_ << context().windowResult;
            context().windowResult = answer.windowResult;
            if (answer.windowResult == WindowResult::Stored) context().workCegkod = answer.code;
        };
    }
    // Works like companyWindow, but hands the code over as workDokkod.
    std::function<void()> submissionWindow(const QString& name, const Answer& answer) {
        return [this, name, &answer] {
            opened_ << name;
            startFlowSeen_ << context().startFlow;
            windowResultSeen_ << context().windowResult;
            context().windowResult = answer.windowResult;
            if (answer.windowResult == WindowResult::Stored) context().workDokkod = answer.code;
        };
    }

    GuidedFlows flows() {
        FlowWindows windows;
        windows.companyChooser = companyWindow(QStringLiteral("frmCegValaszt"), companyChooser_);
        windows.newCompany = companyWindow(QStringLiteral("frmUjCegRogzit"), newCompany_);
        windows.submissionChooser =
            submissionWindow(QStringLiteral("frmDokValaszt"), submissionChooser_);
        windows.newSubmission = submissionWindow(QStringLiteral("frmUjDokrogzit"), newSubmission_);
        // QVERIFY inside the lambda fails the running test if the editor opens without the menu
        // busy flag held.
        windows.itemsEditor = [this](const ItemsEditorCall& call) {
            opened_ << QStringLiteral("frmVA8_9");
            editorCalls_ << call;
            QVERIFY(context().menuBusy);
        };
        windows.registerBrowser = [this](const QString& callProg) {
            opened_ << QStringLiteral("frmCegbej");
            browserCalls_ << callProg;
        };
        // Each call builds a new GuidedFlows sharing the context and the MenuBusy, so each run
        // starts from the current answers.
        return GuidedFlows(context(), *menuBusy_, windows);
    }

    // The state every flow path must leave: all flow values zero, the busy flag dropped, and the
    // banner shown last. value() yields an empty string on an empty list, so a run that never
    // touched the banner fails the last check.
    void verifyReset() {
        QCOMPARE(context().startFlow, 0);
        QCOMPARE(context().windowResult, 0);
        QCOMPARE(context().workCegkod, 0);
        QCOMPARE(context().workDokkod, 0);
        QCOMPARE(context().menuBusy, false);
        QCOMPARE(bannerEvents_.value(bannerEvents_.size() - 1), QStringLiteral("show"));
    }

    void setUp() override {
        menuBusy_ = std::make_unique<MenuBusy>(context());
        menuBusy_->hideBanner = [this] { bannerEvents_ << QStringLiteral("hide"); };
        menuBusy_->showBanner = [this] { bannerEvents_ << QStringLiteral("show"); };
        opened_.clear();
        editorCalls_.clear();
        browserCalls_.clear();
        bannerEvents_.clear();
        startFlowSeen_.clear();
        windowResultSeen_.clear();
        // Each window gets a distinct code so every expected value names its source: 12 the
        // company chooser, 34 the submission chooser, 56 the new company window, 78 the new
        // submission window.
        companyChooser_ = {WindowResult::Stored, 12};
        submissionChooser_ = {WindowResult::Stored, 34};
        newCompany_ = {WindowResult::Stored, 56};
        newSubmission_ = {WindowResult::Stored, 78};
        // The current codes are zeroed so the end values checked in completeFlows can only come
        // from this run.
        context().currentCegkod = 0;
        context().currentDokkod = 0;
    }
    // Released after each test, so the next setUp builds a fresh one with empty banner records.
    void tearDown() override { menuBusy_.reset(); }

  private slots:

    // Every flow walked to its end: the windows in order, the editor's call
    // labels, the current codes and the browser's caller code.
    void completeFlows_data() {
        QTest::addColumn<int>("startFlow");
        QTest::addColumn<bool>("chooserAsksNew");
        QTest::addColumn<QStringList>("windows");
        QTest::addColumn<int>("workItem");
        QTest::addColumn<QString>("cegKod");
        QTest::addColumn<int>("dokKod");
        QTest::addColumn<QString>("callProg");
        QTest::newRow("ÚJ kérelem, tárolt cég")
            << 11 << false
            << QStringList{"frmCegValaszt", "frmUjDokrogzit", "frmVA8_9", "frmCegbej"} << 1
            << "KMT_0012" << 78 << "BTNUJBEADVANY";
        // With the chooser asking for a new company, the new company window opens next. Its code
        // 56 becomes the company code, so the editor is called with KMT_0056 and the submission
        // code 78.
        QTest::newRow("ÚJ kérelem, új cég")
            << 11 << true
            << QStringList{"frmCegValaszt", "frmUjCegRogzit", "frmUjDokrogzit", "frmVA8_9",
                           "frmCegbej"}
            << 1 << "KMT_0056" << 78 << "BTNUJBEADVANY";
        QTest::newRow("TÁROLT kérelem")
            << 12 << false << QStringList{"frmCegValaszt", "frmDokValaszt", "frmVA8_9", "frmCegbej"}
            << 2 << "KMT_0012" << 34 << "BTNTAROLTBEADVANY";
        QTest::newRow("ÚJ céghez")
            << 21 << false
            << QStringList{"frmUjCegRogzit", "frmUjDokrogzit", "frmVA8_9", "frmCegbej"} << 1
            << "KMT_0056" << 78 << "BTNUJCEGHEZ";
        QTest::newRow("TÁROLT céghez")
            << 22 << false
            << QStringList{"frmCegValaszt", "frmUjDokrogzit", "frmVA8_9", "frmCegbej"} << 1
            << "KMT_0012" << 78 << "BTNTAROLTCEGHEZ";
    }
    void completeFlows() {
        QFETCH(int, startFlow);
        QFETCH(bool, chooserAsksNew);
        QFETCH(QStringList, windows);
        QFETCH(int, workItem);
        QFETCH(QString, cegKod);
        QFETCH(int, dokKod);
        QFETCH(QString, callProg);
        // Switches the chooser to NewAsked with no code, so the new company window must follow it.
        if (chooserAsksNew) companyChooser_ = {WindowResult::NewAsked, 0};

        QCOMPARE(flows().run(startFlow), GuidedFlows::End::Completed);

        QCOMPARE(opened_, windows);
        // Every window of the flow saw the flow's number.
        for (int seen : startFlowSeen_) QCOMPARE(seen, startFlow);
        // The editor is opened exactly once per complete flow, and its page fields are the same in
        // every row.
        QCOMPARE(editorCalls_.size(), 1);
        const ItemsEditorCall& call = editorCalls_.first();
        QCOMPARE(call.workItem, workItem);
        QCOMPARE(call.cegKod, cegKod);
        QCOMPARE(call.dokKod, dokKod);
        QCOMPARE(call.lapKod, 1);
        QCOMPARE(call.lapTipKod, QStringLiteral("VA8_9"));
        QCOMPARE(call.lapBkKod, QStringLiteral("29"));
        QCOMPARE(browserCalls_, QStringList{callProg});
        // The company code is the number after the four-character prefix: KMT_0056.mid(4) is 0056,
        // which toInt turns into 56.
        QCOMPARE(context().currentCegkod, cegKod.mid(4).toInt());
        QCOMPARE(context().currentDokkod, dokKod);
        // Exactly one hide and one show, so the frame is held once for the whole flow.
        QCOMPARE(bannerEvents_, (QStringList{"hide", "show"}));
        QVERIFY(prompter().shown.isEmpty());
        verifyReset();
    }

    // Before the submission windows open, WindowResult is 0 again, so that a
    // window closed without a result cannot pass for a stored one.
    void submissionWindowsStartFromNothing() {
        flows().run(StartFlow::StoredRequest);
        // Two entries: the company window and the submission window each saw 0, even though the
        // company window had left Stored behind before the second one opened.
        QCOMPARE(windowResultSeen_, (QList<int>{0, 0}));
        windowResultSeen_.clear();
        flows().run(StartFlow::StoredCompany);
        QCOMPARE(windowResultSeen_, (QList<int>{0, 0}));
    }

    // A window left with 0 or 3 ends the flow there; nothing after it opens.
    void windowsLeftWithoutResult_data() {
        QTest::addColumn<int>("startFlow");
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("windowResult");
        QTest::addColumn<QStringList>("windows");
        QTest::newRow("TÁROLT céghez, Mégsem a cégválasztóban")
            << 22 << "frmCegValaszt" << 3 << QStringList{"frmCegValaszt"};
        QTest::newRow("ÚJ kérelem, cégválasztó eredmény nélkül")
            << 11 << "frmCegValaszt" << 0 << QStringList{"frmCegValaszt"};
        QTest::newRow("ÚJ kérelem, új cég ablak Mégsem")
            << 11 << "frmUjCegRogzit" << 3 << QStringList{"frmCegValaszt", "frmUjCegRogzit"};
        QTest::newRow("ÚJ kérelem, beadvány ablak Mégsem")
            << 11 << "frmUjDokrogzit" << 3 << QStringList{"frmCegValaszt", "frmUjDokrogzit"};
        QTest::newRow("TÁROLT kérelem, beadványválasztó Mégsem")
            << 12 << "frmDokValaszt" << 3 << QStringList{"frmCegValaszt", "frmDokValaszt"};
        QTest::newRow("ÚJ céghez, új cég eredmény nélkül")
            << 21 << "frmUjCegRogzit" << 0 << QStringList{"frmUjCegRogzit"};
        QTest::newRow("ÚJ céghez, beadvány eredmény nélkül")
            << 21 << "frmUjDokrogzit" << 0 << QStringList{"frmUjCegRogzit", "frmUjDokrogzit"};
    }
    void windowsLeftWithoutResult() {
        QFETCH(int, startFlow);
        QFETCH(QString, window);
        QFETCH(int, windowResult);
        QFETCH(QStringList, windows);
        // In the new-request flow, a window after the chooser opens only if the chooser asks for a
        // new company, so the chooser is set to NewAsked first.
        if (startFlow == StartFlow::NewRequest && window != QLatin1String("frmCegValaszt"))
            companyChooser_ = {WindowResult::NewAsked, 0};
        // Picks the Answer of the named window. Any name not matched falls to the new submission
        // window.
        Answer* answer = window == QLatin1String("frmCegValaszt")    ? &companyChooser_
                         : window == QLatin1String("frmUjCegRogzit") ? &newCompany_
                         : window == QLatin1String("frmDokValaszt")  ? &submissionChooser_
                                                                     : &newSubmission_;
        *answer = {windowResult, 0};
        // For the new submission window, the company must come from the chooser instead. The
        // chooser is set back to Stored with code 12, giving the expected path: chooser, then
        // submission window.
        if (startFlow == StartFlow::NewRequest && window == QLatin1String("frmUjDokrogzit"))
            companyChooser_ = {WindowResult::Stored, 12};

        // No editor, browser or message follows: a window left without a result ends the flow
        // quietly.
        QCOMPARE(flows().run(startFlow), GuidedFlows::End::Stopped);
        QCOMPARE(opened_, windows);
        QVERIFY(editorCalls_.isEmpty());
        QVERIFY(browserCalls_.isEmpty());
        QVERIFY(prompter().shown.isEmpty());
        verifyReset();
    }

    // A window that reports success but leaves its code at 0 stops the flow
    // with the flow's warning.
    void zeroCodesStopTheFlow_data() {
        QTest::addColumn<int>("startFlow");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("message");
        const QString company = QStringLiteral("Valótlan cégkód, a folyamat leáll!");
        const QString submission = QStringLiteral("Valótlan dokkód, a folyamat leáll!");
        QTest::newRow("ÚJ kérelem, cég") << 11 << "frmCegValaszt" << company;
        QTest::newRow("ÚJ kérelem, beadvány") << 11 << "frmUjDokrogzit" << submission;
        QTest::newRow("TÁROLT kérelem, cég") << 12 << "frmCegValaszt" << company;
        QTest::newRow("TÁROLT kérelem, beadvány") << 12 << "frmDokValaszt" << submission;
        QTest::newRow("ÚJ céghez, cég") << 21 << "frmUjCegRogzit" << company;
        QTest::newRow("TÁROLT céghez, beadvány") << 22 << "frmUjDokrogzit" << submission;
    }
    void zeroCodesStopTheFlow() {
        QFETCH(int, startFlow);
        QFETCH(QString, window);
        QFETCH(QString, message);
        Answer* answer = window == QLatin1String("frmCegValaszt")    ? &companyChooser_
                         : window == QLatin1String("frmUjCegRogzit") ? &newCompany_
                         : window == QLatin1String("frmDokValaszt")  ? &submissionChooser_
                                                                     : &newSubmission_;
        // Only the code is zeroed. WindowResult stays Stored, so the flow must notice the missing
        // code on its own.
        answer->code = 0;

        const GuidedFlows::End end = flows().run(startFlow);
        // Messages about the company code pair with NoCompany, all others with NoSubmission.
        QCOMPARE(end, message.contains(QStringLiteral("cégkód")) ? GuidedFlows::End::NoCompany
                                                                 : GuidedFlows::End::NoSubmission);
        QCOMPARE(prompter().shown.size(), 1);
        QCOMPARE(prompter().last().text, message);
        QCOMPARE(prompter().last().icon, Msg::Icon::Exclamation);
        // The warning carries no title.
        QCOMPARE(prompter().last().title, QString());
        QVERIFY(editorCalls_.isEmpty());
        QVERIFY(browserCalls_.isEmpty());
        verifyReset();
    }

    // While a command runs, a start button does nothing at all.
    void busyFrameIgnoresTheFlow() {
        // The busy flag is set before any flow runs, as if another command held the frame.
        context().menuBusy = true;
        QCOMPARE(flows().run(StartFlow::NewRequest), GuidedFlows::End::Busy);
        QVERIFY(opened_.isEmpty());
        QVERIFY(bannerEvents_.isEmpty());
        // The flag still belongs to the other command, so the refused run must not clear it.
        QCOMPARE(context().menuBusy, true);
        // openRegister(true) is refused the same way and opens nothing.
        QVERIFY(!flows().openRegister(true));
        QVERIFY(opened_.isEmpty());
    }

    // A run-time error inside a flow ends it silently with the normal reset.
    void errorInAWindowEndsTheFlowSilently() {
        GuidedFlows guided = flows();
        // windows() gives write access to this GuidedFlows' own window set, so only this run uses
        // the throwing window.
        guided.windows().newSubmission = [this] {
            // A code is left behind before the throw, so verifyReset shows that the reset also
            // clears values written by the failing window.
            context().workDokkod = 5;
            throw std::runtime_error("hiba");
        };
        QCOMPARE(guided.run(StartFlow::StoredCompany), GuidedFlows::End::Failed);
        QVERIFY(prompter().shown.isEmpty());
        QVERIFY(editorCalls_.isEmpty());
        verifyReset();
    }

    // "BEADVÁNYOK (nyilvántartás)" clears the work codes; from the button and
    // the menu it holds the frame, from the toolbar it only tests it.
    void registerCommand_data() {
        QTest::addColumn<bool>("holdFrame");
        QTest::newRow("gomb és menü") << true;
        QTest::newRow("eszköztár") << false;
    }
    void registerCommand() {
        QFETCH(bool, holdFrame);
        // Non-zero work codes show that the command clears them before the browser opens.
        context().workCegkod = 3;
        context().workDokkod = 4;
        GuidedFlows guided = flows();
        bool busyInside = false;
        // The browser is checked from inside: an empty caller code, both work codes already 0, and
        // the busy flag captured as it stood during the call.
        guided.windows().registerBrowser = [&](const QString& callProg) {
            QVERIFY(callProg.isEmpty());
            QCOMPARE(context().workCegkod, 0);
            QCOMPARE(context().workDokkod, 0);
            busyInside = context().menuBusy;
        };
        QVERIFY(guided.openRegister(holdFrame));
        QCOMPARE(busyInside, holdFrame);
        // Banner events appear only when the frame is held.
        QCOMPARE(bannerEvents_.isEmpty(), !holdFrame);
        QCOMPARE(context().menuBusy, false);
    }
};

QTEST_MAIN(GuidedFlowsTest)
#include "tst_guided_flows.moc"
