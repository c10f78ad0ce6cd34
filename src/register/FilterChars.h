#pragma once

#include <QChar>
#include <QString>

// Mode 1 keeps only the digits "0" to "9" of the text; any other mode removes
// every occurrence of character. A text of blanks only gives empty text.
QString FilterChars(const QString& text, QChar character, int mode);
