#pragma once

#include "core/Settings.h"

#include <QDate>
#include <QString>

// The day's service word: accepted at login in place of the stored password and
// opening the service menu entries. Built afresh at every start, never stored.
QString ServiceWord(const QDate& today, const Settings& settings);

// The calendar year of the run as four digits; new submission dates must fall in it.
QString WorkingYear(const QDate& today);
