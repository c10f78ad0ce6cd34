#pragma once

#include "register/RegisterTreeData.h"

#include <QString>

class AppContext;

// The rules of the register browser that do not depend on its widgets.

// Which action buttons a selected node allows, and the captions of the change
// and delete buttons.
struct RegisterButtons {
    bool newCompany = false;     // cmdNew
    bool newSubmission = false;  // cmdDokNew
    bool openSheets = false;     // cmdLapok
    bool exportXml = false;      // cmdNyomtat
    bool changeDelete = false;   // cmdModosit and cmdTorol
    QString changeCaption;
    QString deleteCaption;
};

namespace RegisterCaptions {
inline const QString kCompanyChange = QStringLiteral("&Cég(fa) módosítás");
inline const QString kCompanyDelete = QStringLiteral("&Cég(fa) törlés");
inline const QString kSubmissionChange = QStringLiteral("&Dokum.(fa) módosítás");
inline const QString kSubmissionDelete = QStringLiteral("&Dokumentum(fa) törlés");
}  // namespace RegisterCaptions

RegisterButtons ButtonsForNode(RegisterNodes::Kind kind);

// A node clicked: the current codes and RegisterTarget follow it.
void TakeNodeState(AppContext& context, const QString& key);

// The caller codes of the main window's guided flows; with one of them the
// browser opens on CurrentCegkod and CurrentDokkod.
bool IsGuidedFlowCaller(const QString& callProg);

// The target of "Új űrlap készítése": a company selected (cmdNew enabled)
// gets the submission itself, a submission selected gives its company.
int NewSubmissionTarget(bool newCompanyEnabled);
