/*
 * Runs the guided start flows, which chain windows: choose a company, maybe create one, then a
 * submission, then edit its items and browse the register. The windows are callbacks in windows_
 * that report back through the shared context's windowResult, workCegkod and workDokkod. Each step
 * reads these to go on or to stop. A menu busy hold keeps flows from overlapping, and the
 * context's flow values are cleared when a flow ends.
 */
#include "app/GuidedFlows.h"

#include "app/MenuBusy.h"
#include "core/AppContext.h"
#include "register/CompanyIndex.h"
#include "register/FlowValues.h"

#include <exception>

namespace {

// Puts the flow values back to 0 when a flow ends, whichever way it ends.
class FlowReset {
  public:
    explicit FlowReset(AppContext& context) : context_(context) {}
    ~FlowReset() {
        context_.startFlow = StartFlow::None;
        context_.windowResult = WindowResult::Nothing;
        context_.workCegkod = 0;
        context_.workDokkod = 0;
    }
    FlowReset(const FlowReset&) = delete;
    FlowReset& operator=(const FlowReset&) = delete;

  private:
    AppContext& context_;
};

// An unset window is skipped and changes nothing in the context, so the next check sees the result
// that was there before.
void call(const std::function<void()>& window) {
    if (window) window();
}

}  // namespace

// Names the flow to the register browser; an unknown flow gives an empty string.
QString GuidedFlows::callerCode(int startFlow) {
    switch (startFlow) {
        case StartFlow::NewRequest:
            return QStringLiteral("BTNUJBEADVANY");
        case StartFlow::StoredRequest:
            return QStringLiteral("BTNTAROLTBEADVANY");
        case StartFlow::NewCompany:
            return QStringLiteral("BTNUJCEGHEZ");
        case StartFlow::StoredCompany:
            return QStringLiteral("BTNTAROLTCEGHEZ");
        default:
            return {};
    }
}

GuidedFlows::End GuidedFlows::run(int startFlow) {
    // Refuses a second flow while the menu is busy. hold is built before reset, so it is destroyed
    // after it: the flow values are cleared before the menu is freed, also when an exception
    // leaves.
    if (menuBusy_.busy()) return End::Busy;
    const MenuBusy::Hold hold(menuBusy_);
    const FlowReset reset(context_);
    context_.startFlow = startFlow;
    context_.windowResult = WindowResult::Nothing;
    // Only throws derived from std::exception become Failed. An unknown start flow stops without
    // opening any window.
    try {
        switch (startFlow) {
            case StartFlow::NewRequest:
                return newRequest();
            case StartFlow::StoredRequest:
                return storedRequest();
            case StartFlow::NewCompany:
                return newCompany();
            case StartFlow::StoredCompany:
                return storedCompany();
            default:
                return End::Stopped;
        }
    } catch (const std::exception&) {
        return End::Failed;
    }
}

// Clears the work codes even when there is no browser to open, and returns false only when the
// menu is busy. holdFrame keeps the menu busy while the browser is open.
bool GuidedFlows::openRegister(bool holdFrame) {
    if (menuBusy_.busy()) return false;
    context_.workCegkod = 0;
    context_.workDokkod = 0;
    if (!windows_.registerBrowser) return true;
    if (holdFrame) {
        const MenuBusy::Hold hold(menuBusy_);
        windows_.registerBrowser(QString());
    } else {
        windows_.registerBrowser(QString());
    }
    return true;
}

// A window closed without a choice leaves Nothing or Cancelled, and either one ends the flow.
bool GuidedFlows::ended() const {
    return context_.windowResult == WindowResult::Nothing ||
           context_.windowResult == WindowResult::Cancelled;
}

void GuidedFlows::stop(const QString& text) {
    context_.messages().show(text, QString(), Msg::Icon::Exclamation);
}

GuidedFlows::End GuidedFlows::newRequest() {
    call(windows_.companyChooser);
    if (ended()) return End::Stopped;
    // The chooser can ask for a new company instead; that window must then set the work company.
    if (context_.windowResult == WindowResult::NewAsked) {
        call(windows_.newCompany);
        if (ended()) return End::Stopped;
    }
    return newSubmissionOfWorkCompany(callerCode(StartFlow::NewRequest));
}

GuidedFlows::End GuidedFlows::storedRequest() {
    call(windows_.companyChooser);
    if (ended()) return End::Stopped;
    if (context_.workCegkod == 0) {
        stop(QStringLiteral("Valótlan cégkód, a folyamat leáll!"));
        return End::NoCompany;
    }
    // Clearing the result before the next window keeps the company chooser's result from counting
    // as the submission chooser's.
    context_.windowResult = WindowResult::Nothing;
    call(windows_.submissionChooser);
    if (ended()) return End::Stopped;
    if (context_.workDokkod == 0) {
        stop(QStringLiteral("Valótlan dokkód, a folyamat leáll!"));
        return End::NoSubmission;
    }
    return editAndBrowse(2, callerCode(StartFlow::StoredRequest));
}

GuidedFlows::End GuidedFlows::newCompany() {
    call(windows_.newCompany);
    if (ended()) return End::Stopped;
    return newSubmissionOfWorkCompany(callerCode(StartFlow::NewCompany));
}

GuidedFlows::End GuidedFlows::storedCompany() {
    call(windows_.companyChooser);
    if (ended()) return End::Stopped;
    return newSubmissionOfWorkCompany(callerCode(StartFlow::StoredCompany));
}

GuidedFlows::End GuidedFlows::newSubmissionOfWorkCompany(const QString& callProg) {
    // A zero code after a window that did not cancel means nothing real was chosen, so the flow
    // stops with a message.
    if (context_.workCegkod == 0) {
        stop(QStringLiteral("Valótlan cégkód, a folyamat leáll!"));
        return End::NoCompany;
    }
    context_.windowResult = WindowResult::Nothing;
    call(windows_.newSubmission);
    if (ended()) return End::Stopped;
    if (context_.workDokkod == 0) {
        stop(QStringLiteral("Valótlan dokkód, a folyamat leáll!"));
        return End::NoSubmission;
    }
    return editAndBrowse(1, callProg);
}

// Makes the chosen codes current, opens the editor, then opens the register browser with callProg,
// for example BTNTAROLTBEADVANY for a stored request. A stored submission passes workItem 2 and a
// new one passes 1. Completed is returned whatever the editor did.
GuidedFlows::End GuidedFlows::editAndBrowse(int workItem, const QString& callProg) {
    context_.currentCegkod = context_.workCegkod;
    context_.currentDokkod = context_.workDokkod;
    ItemsEditorCall editorCall;
    editorCall.workItem = workItem;
    editorCall.cegKod = CompanyIndexTable(context_.workCegkod);
    editorCall.dokKod = context_.workDokkod;
    if (windows_.itemsEditor) windows_.itemsEditor(editorCall);
    if (windows_.registerBrowser) windows_.registerBrowser(callProg);
    return End::Completed;
}
