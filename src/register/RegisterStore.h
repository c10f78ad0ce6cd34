#pragma once

#include "register/RegisterForm.h"

class AppContext;

// Stores what frmCEGBEUJCEG holds, after the window's own checks:
// action 1 target 1 a new company with its first submission (and the company's
// index table), action 1 targets 2 and 3 a new submission of the selected
// submission's or company's company, action 2 the changed company (target 1) or
// submission (target 2). New records are stored only after the user confirmed
// "Elmenti a változásokat?"; their codes stay used either way.
// On success the work and current codes name the stored records and the success
// mark is set; returns true. Every failure has been reported.
bool RegisterStore(AppContext& context, int action, int target, const RegisterForm& form);
