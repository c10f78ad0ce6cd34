#pragma once

#include <QString>

class Messages;
class QLineEdit;
class ListView;

// The quick search of the lists: selects the first row, in the order of the
// search column, whose first column (or, when column is another one, any column
// but the first) begins with the trimmed text, without regard to case. The
// list's own sort state is restored afterwards.
// A miss with beepAndShorten beeps and drops the text's last character, so that
// the text always matches something while the user types; the selection stays.
// suppress skips the search, for a list the caller has already positioned.
// An empty text (or no field) counts as found and changes nothing; a text of
// blanks only finds nothing. Returns true when a row is selected for the text.
bool ListFind(Messages& messages, QLineEdit* field, ListView* list, bool beepAndShorten,
              int column = 0, bool suppress = false);

// The same for a text that is not in a field; a shortened text is written back.
bool ListFind(Messages& messages, QString& text, ListView* list, bool beepAndShorten,
              int column = 0, bool suppress = false);
