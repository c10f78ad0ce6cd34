#pragma once

#include "items/ItemValues.h"
#include "reference/TeaorSearch.h"

#include <QString>
#include <optional>
#include <vector>

class Messages;

// The plain text the items editor exchanges with word processors through the
// clipboard: one line per item, "⟨code⟩ '⟨year⟩    ⟨line 1⟩ ⟨line 2⟩" and its
// tags, each line after CR LF.
namespace ClipboardText {

inline constexpr QStringView kLineEnd = u"\r\n";

// One item's line, without its line end. The code is padded to four
// characters, the year written " '08" (five blanks when there is none); the
// permit, a set change date and the withdrawn mark follow as tags, each after
// four blanks.
QString exportLine(const ItemValues& item);

// The text of the items in the order given: each line after CR LF, none after
// the last. An item whose code is empty text (not even a blank) is left out.
QString exportText(const std::vector<ItemValues>& items);

// Text as it comes from another program, made fit to store as descriptions:
// lone LF line ends become CR LF (the system clipboard of the platform may end
// lines with LF alone), tabs become blanks, and every other hidden character
// (WithoutHiddenChars) is dropped: the tax authority's XML cannot carry
// control characters, and the bidirectional and zero-width ones would make
// the printed text differ from the stored one.
QString cleanIncoming(const QString& text);

// One item read from the clipboard, for the clipboard import list.
struct ReadItem {
    QString code;
    QString year;
    QString line1;
    QString line2;
};

// The chosen TEÁOR master list as the reader looks things up in it.
class MasterLookup {
  public:
    virtual ~MasterLookup() = default;
    // The class whose code begins with the text; nothing for a miss.
    virtual std::optional<TeaorClass> findCode(const QString& code) = 0;
    // The class whose description begins with the text; an empty text finds
    // the class selected in the list.
    virtual std::optional<TeaorClass> findDescription(const QString& text) = 0;
};

// Reads a list whose lines begin with TEÁOR codes, from the text as the
// clipboard gave it: the first four characters of each line are looked up,
// the rest of the line is not used. A miss asks "Értelmetlen TEÁOR: …"
// whether to go on; No ends the reading with what was read so far. A code
// holding a hidden character is never looked up as the characters left
// would read: the line is refused with a question whether to go on. The items
// found take year, the year of the edition master holds.
std::vector<ReadItem> readByNumbers(Messages& messages, const QString& text, MasterLookup& master,
                                    const QString& year);

// Reads plain activity texts, from the text as the clipboard gave it, cleaned
// (cleanIncoming): one paragraph per activity (paragraphs end at a blank
// line), each looked up by the beginning of its first line; a miss asks
// whether to go on and keeps the item without a code on Yes.
std::vector<ReadItem> readByDescriptions(Messages& messages, const QString& text,
                                         MasterLookup& master, const QString& year);

}  // namespace ClipboardText
