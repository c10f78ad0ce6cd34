#pragma once

#include "items/ItemTarget.h"
#include "reference/TeaorSearch.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class AppContext;
class Database;
class Messages;

// "Átsorolás TEÁOR'25-re": a company's TEÁOR'08 activities made into items of
// TEÁOR'25 through KSH's key (TeaorKey0825). A class with one target converts
// by itself; for a class that split only the company knows which of the new
// classes it really does, so the user ticks them, none ticked beforehand.
//
// The TEÁOR'08 items stay as they are: the conversion adds, it never changes
// or withdraws what the submission holds, so that the user can still see both
// and withdraw the old items when the new ones are right. Nothing depends on
// the register's classification: an old register converts a submission too.
namespace TeaorConversion25 {

// A TEÁOR'08 code as a source names it, with what its item carried.
struct SourceCode {
    QString code;
    bool mainActivity = false;   // BK9_01S04 of the item
    bool publicBenefit = false;  // BK9_01S05 of the item
    QString permit;              // BK9_01S401 of the item
};

// The codes of a submission's live TEÁOR'08 items that are not withdrawn (a
// withdrawn activity is not the company's any more), by serial number; items
// without a code are left aside. Nothing after a failure, which is reported.
std::optional<std::vector<SourceCode>> ReadSubmissionCodes(AppContext& context, int dokKod);

// The class codes a pasted text names: four digits, or two and two around a
// dot ("62.01"), that are not part of a longer number or of a date. Each as
// often as the text names it.
std::vector<SourceCode> CodesInText(const QString& text);

// One TEÁOR'08 code of the plan and what the key makes of it.
struct PlanEntry {
    enum class Kind {
        Automatic,  // one target: converts by itself
        Choice,     // the class split: the user ticks the targets the company does
        Unknown,    // not in the key: left
    };

    QString oldCode;
    QString oldName;                  // as the lists show it; empty when no TEÁOR'08 class
    std::vector<TeaorClass> targets;  // by code; names with their break mark
    bool mainActivity = false;        // any of the source's items of this code had it
    bool publicBenefit = false;
    QString permit;  // the first the source's items of this code gave
    int listed = 1;  // how many times the source named the code

    Kind kind() const;
};

// What a source converts to: each TEÁOR'08 code once, in the source's order,
// and the TEÁOR'25 classes the submission already holds (live, not
// withdrawn), which are not stored again.
struct Plan {
    std::vector<PlanEntry> entries;
    QSet<QString> held;
};

// The plan of the sources for the submission dokKod, on the reference file
// and the submission's items. Nothing after a failure, which is reported.
std::optional<Plan> MakePlan(AppContext& context, int dokKod,
                             const std::vector<SourceCode>& sources);
// The same on an open reference file; held stays empty. Throws DbError.
Plan PlanIn(Database& feteor, const std::vector<SourceCode>& sources);

// The user's word on a class that split: the targets ticked, and which of
// them becomes the main activity (empty for none). The main choice counts
// only where the source's item was the main activity.
struct SplitChoice {
    QStringList ticked;
    QString mainTarget;
};
using Choices = QHash<QString, SplitChoice>;  // by TEÁOR'08 code

// One TEÁOR'25 item to store.
struct NewItem {
    TeaorClass target;
    QStringList from;  // the TEÁOR'08 codes it comes from
    bool mainActivity = false;
    bool publicBenefit = false;
    QString permit;
    qint64 serial = 0;    // set once stored
    qint32 itemCode = 0;  // set once stored
};

// What a conversion did, for the closing summary.
struct Outcome {
    struct Line {
        QString oldCode;
        QStringList newCodes;  // stored, by code
        QString mainTarget;    // the one that carries the main-activity mark, or empty
    };
    struct HeldTarget {
        QString newCode;
        QString oldCode;
    };

    std::vector<NewItem> items;  // each TEÁOR'25 class once, in the plan's order
    std::vector<Line> automatic;
    std::vector<Line> chosen;
    QStringList unknown;   // codes the key does not know
    QStringList unchosen;  // split classes with nothing ticked
    std::vector<HeldTarget> held;
    QStringList repeated;  // codes the source named more than once, converted once
};

// The items the plan and the choices give, held classes left out. A target
// two TEÁOR'08 classes lead to is stored once, as the main activity when
// either says so.
Outcome Resolve(const Plan& plan, const Choices& choices, const QSet<QString>& held);

// The checks before storing, said to the user: a change date that is no day,
// a main activity chosen among targets left unticked, nothing to store; split
// classes left without a tick are named and the user asked whether to leave
// them. True when the store may go on.
bool ConfirmChoices(Messages& messages, const Plan& plan, const Choices& choices,
                    const QString& changeDate);

// Stores the items as new items of the submission: year "25", serial numbers
// on from the submission's highest, the lines from the TEÁOR'25 name split as
// every import splits it, the change date given; every item row and index row
// in one transaction over both files. Classes the submission holds by the time
// of storing are left out. Returns what was done (no items when nothing was
// left to store), or nothing after a failure, which is reported and leaves the
// files as they were.
std::optional<Outcome> Store(AppContext& context, const ItemTarget& target, const Plan& plan,
                             const Choices& choices, const QString& changeDate, bool sheetRowKnown);

// The closing summary: what was converted, what was chosen, what was left.
QString SummaryText(const Outcome& outcome);

// A TEÁOR name as read, without its break mark.
QString PlainName(const QString& name);

// The title of the conversion's messages.
QString Title();

}  // namespace TeaorConversion25
