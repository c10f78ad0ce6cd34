#pragma once

#include "register/RegisterForm.h"

class AppContext;

// The stores of the guided entry windows, without a confirmation question.

// Stores a new company with its index table; WorkCegkod names it afterwards.
// On failure nothing is stored, WorkCegkod is 0 and "Nem sikerült a cég
// tárolása!" has been shown. The values are stored as given.
bool StoreNewCompany(AppContext& context, const CompanyFields& company);

// Stores a new submission of the company WorkCegkod; WorkDokkod names it
// afterwards. On failure nothing is stored, WorkDokkod is 0 and "Nem sikerült a
// beadvány tárolása!" has been shown.
bool StoreNewSubmission(AppContext& context, const SubmissionFields& submission);

// How a guided entry window's "Tárol" ends.
enum class GuidedStoreEnd { Stored, KeepEditing, LeaveUnstored };

// After one of the stores above: WindowResult becomes Stored when it stored;
// after a failure the user is asked whether to leave without storing, and
// WindowResult becomes Nothing when they do.
GuidedStoreEnd EndGuidedStore(AppContext& context, bool stored);
