#pragma once

#include "register/RegisterForm.h"

class AppContext;

// Register actions and targets, as the register browser passes them.
namespace RegisterAction {
inline constexpr int New = 1;
inline constexpr int Modify = 2;
inline constexpr int OpenSheets = 3;
inline constexpr int Delete = 4;
inline constexpr int Print = 5;
inline constexpr int Choose = 6;
}  // namespace RegisterAction

namespace RegisterTarget {
inline constexpr int Company = 1;     // the selected company, or the tree root
inline constexpr int Submission = 2;  // the selected submission
inline constexpr int Sheet = 3;       // a sheet node; for a new submission: of the selected company
}  // namespace RegisterTarget

// Readies a register action on CurrentCegkod / CurrentDokkod before
// frmCEGBEUJCEG is shown: loads the window's fields and caption into form and
// resolves the work and current codes (actions 1 to 3). Action 4 deletes the
// selected company (with all its submissions) or submission after the user
// confirmed "Biztos, hogy törölni kívánja?"; the success mark tells whether it
// was confirmed. Actions 5 and 6 do nothing.
// Returns false after reporting "Létrehozási hiba - Kérem hívja a programozót!"
// for an unknown action or target, or for any failure of the data file.
bool RegisterPrepare(AppContext& context, int action, int target, RegisterForm& form);
