#pragma once

#include <QString>

// The login name and password are kept in CEGNET.INI in a scrambled form so
// that they cannot be read at a glance. This is concealment, not encryption.
//
// Each character of the text becomes a group of ten: the character followed by
// nine filler characters, whose arrangement cycles with the character's
// position and differs between login names (mode "0", also an empty mode) and
// passwords (mode "1").
QString ScrambleText(const QString& text, const QString& mode);

// The text back from its scrambled form: the first character of every complete
// group. A stored value of at most ten characters gives its first character, an
// empty or blank one gives empty text.
QString UnscrambleText(const QString& text);
