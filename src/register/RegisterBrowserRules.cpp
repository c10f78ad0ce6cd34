/*
 * Maps the register tree's node kinds to the browser's button states and to the current codes in
 * AppContext, without touching widgets. ButtonsForNode decides what the button side offers for a
 * node, and TakeNodeState records the node in the context. NewSubmissionTarget reads an enabled
 * cmdNew back as the sign that a company node is selected.
 */
#include "register/RegisterBrowserRules.h"

#include "core/AppContext.h"
#include "register/RegisterPrepare.h"

RegisterButtons ButtonsForNode(RegisterNodes::Kind kind) {
    using RegisterNodes::Kind;
    // Everything starts off with company captions; a submission is the only kind that changes
    // them.
    RegisterButtons buttons;
    buttons.changeCaption = RegisterCaptions::kCompanyChange;
    buttons.deleteCaption = RegisterCaptions::kCompanyDelete;
    switch (kind) {
        case Kind::Root:
        case Kind::Unknown:
            buttons.newCompany = true;
            break;
        case Kind::Company:
            buttons.newCompany = true;
            buttons.newSubmission = true;
            buttons.changeDelete = true;
            break;
        case Kind::Submission:
            buttons.newSubmission = true;
            buttons.openSheets = true;
            buttons.exportXml = true;
            buttons.changeDelete = true;
            buttons.changeCaption = RegisterCaptions::kSubmissionChange;
            buttons.deleteCaption = RegisterCaptions::kSubmissionDelete;
            break;
    }
    return buttons;
}

void TakeNodeState(AppContext& context, const QString& key) {
    using RegisterNodes::Kind;
    switch (RegisterNodes::kindOfKey(key)) {
        // Root and unknown keys leave the current codes as they were.
        case Kind::Root:
        case Kind::Unknown:
            context.registerTarget = RegisterTarget::Company;
            break;
        case Kind::Company:
            context.currentCegkod = RegisterNodes::codeOfKey(key);
            context.registerTarget = RegisterTarget::Company;
            break;
        case Kind::Submission:
            // Only the submission code is taken; currentCegkod keeps the company set by an earlier
            // click.
            context.currentDokkod = RegisterNodes::codeOfKey(key);
            context.registerTarget = RegisterTarget::Submission;
            break;
    }
}

bool IsGuidedFlowCaller(const QString& callProg) {
    // Exact, case-sensitive comparison with the four caller codes.
    return callProg == QLatin1String("BTNUJBEADVANY") ||
           callProg == QLatin1String("BTNTAROLTBEADVANY") ||
           callProg == QLatin1String("BTNUJCEGHEZ") || callProg == QLatin1String("BTNTAROLTCEGHEZ");
}

int NewSubmissionTarget(bool newCompanyEnabled) {
    // A submission node is the only kind with cmdNew disabled, so false here means a submission is
    // selected.
    return newCompanyEnabled ? RegisterTarget::Sheet : RegisterTarget::Submission;
}
