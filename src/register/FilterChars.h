#pragma once

#include <QChar>
#include <QString>

// Mode 1 keeps only the digits "0" to "9" of the text; any other mode removes
// every occurrence of character. A text of blanks only gives empty text.
QString FilterChars(const QString& text, QChar character, int mode);

// A character that is not seen itself but can change what is seen: control
// characters, the bidirectional embeddings, overrides, isolates and marks,
// the zero-width characters and joiners, the line and paragraph separators
// and the byte-order mark. A name holding one is shown (on the screen, on
// paper, on the tax authority's form) otherwise than it is stored.
bool IsHiddenChar(QChar c);

// True when the text holds a hidden character.
bool HasHiddenChars(const QString& text);

// A name or description as it is to be stored: the hidden characters
// removed, a tab read as the blank it was meant to be.
QString WithoutHiddenChars(const QString& text);

// The text for a message: each hidden character written out as "<U+XXXX>",
// so that the user sees where it sits.
QString HiddenCharsShown(const QString& text);
