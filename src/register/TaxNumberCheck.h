#pragma once

#include <QString>

class Messages;

// The tax number check of company records. digits is the tax field reduced to
// its digits (FilterChars(text, '-', 1)). An empty name or empty digits are
// accepted unchecked. Otherwise the number must have 11 digits, and its eighth
// digit must be the check digit of the first seven (weights 9, 7, 3, 1, 9, 7, 3:
// 10 minus the last digit of the weighted sum, or 0 when that digit is 0).
// Returns 1 when the number is wrong, 0 otherwise; with show above 0 a wrong
// number has been reported to the user.
int CheckTaxNumber(Messages& messages, const QString& name, const QString& digits, int show);
