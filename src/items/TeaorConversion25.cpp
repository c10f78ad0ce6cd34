/*
 * Converts a submission's TEÁOR'08 items into new TEÁOR'25 items and leaves the old items
 * untouched. Source codes come from ReadSubmissionCodes or CodesInText. MakePlan looks each code
 * up in the conversion key and notes the '25 classes the submission already holds, and the user
 * ticks targets for classes that split. ConfirmChoices checks the date and the ticks. Store
 * resolves the plan again against the classes held at that moment, then inserts one item and one
 * index row per new class in one transaction with fresh codes and serials. SummaryText turns the
 * resulting Outcome into the report.
 */
#include "items/TeaorConversion25.h"

#include "core/AppContext.h"
#include "core/Messages.h"
#include "items/ItemFiles.h"
#include "items/ItemStore.h"
#include "items/ItemTables.h"
#include "reference/TeaorBreak.h"
#include "reference/TeaorKey0825.h"
#include "reference/TeaorSplit.h"
#include "register/DateRoutines.h"
#include "register/FilterChars.h"
#include "store/KeyAllocation.h"
#include "store/OpenDataFile.h"
#include "store/Query.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

const QString kTitle = QStringLiteral("Átsorolás TEÁOR'25-re");
// Compared with BK9_01S06 after trimming, so a year stored with blanks still matches.
const QString kYear08 = QStringLiteral("08");
const QString kYear25 = QStringLiteral("25");
constexpr int kItemBlock = 9;

// The import windows' words for a change date that names no day.
void reportWrongDate(Messages& messages) {
    messages.error(QStringLiteral("A változás dátuma nem létező nap, kérjük, hogy javítsa: "
                                  "évévévév.hóhó.napnap legyen!"),
                   Messages::warningTitle());
}

QString joined(const QStringList& codes) {
    return codes.join(QStringLiteral(", "));
}

// The classes the submission holds as live TEÁOR'25 items that are not withdrawn.
QSet<QString> heldClasses(Database& lapok, int dokKod) {
    QSet<QString> held;
    Query items(lapok,
                QStringLiteral("SELECT BK9_01S01, BK9_01S06 FROM VA8_9Data WHERE DOKKOD = ? AND "
                               "TETTIPKOD = 9 AND TOROLT = FALSE AND (BK9_01T IS NULL OR "
                               "BK9_01T = FALSE);"),
                {dokKod});
    while (items.next())
        if (items.text(1).trimmed() == kYear25) held.insert(items.text(0).trimmed());
    return held;
}

// Covers every live block-9 item, of either year and withdrawn or not, so new serials follow all
// of them; a negative maximum counts as 0.
qint64 highestSerial(Database& lapok, int dokKod) {
    Query highest(lapok,
                  QStringLiteral("SELECT MAX(BK9_01P2) FROM VA8_9Data WHERE DOKKOD = ? AND "
                                 "TETTIPKOD = 9 AND TOROLT = FALSE;"),
                  {dokKod});
    return highest.next() ? std::max<qint64>(0, highest.number(0)) : 0;
}

// Adds a target to the items, or joins it to the item a class before it gave.
void addItem(std::vector<TeaorConversion25::NewItem>& items, const TeaorClass& target,
             const TeaorConversion25::PlanEntry& entry, bool mainActivity) {
    // Two old classes with the same target give one item: if 0111 and 0112 both lead to one class,
    // its item lists both in from. The marks are ORed, and the first non-empty permit is kept.
    const auto same = std::find_if(items.begin(), items.end(), [&](const auto& item) {
        return item.target.code == target.code;
    });
    if (same == items.end()) {
        TeaorConversion25::NewItem item;
        item.target = target;
        item.from = QStringList{entry.oldCode};
        item.mainActivity = mainActivity;
        item.publicBenefit = entry.publicBenefit;
        item.permit = entry.permit;
        items.push_back(std::move(item));
        return;
    }
    same->from << entry.oldCode;
    same->mainActivity = same->mainActivity || mainActivity;
    same->publicBenefit = same->publicBenefit || entry.publicBenefit;
    if (same->permit.isEmpty()) same->permit = entry.permit;
}

// The split classes the user left without a tick.
QStringList unchosenOf(const TeaorConversion25::Plan& plan,
                       const TeaorConversion25::Choices& choices) {
    // Only Choice entries count; a ticked code that is not among the entry's targets does not make
    // it chosen.
    QStringList unchosen;
    for (const auto& entry : plan.entries) {
        if (entry.kind() != TeaorConversion25::PlanEntry::Kind::Choice) continue;
        const QStringList ticked = choices.value(entry.oldCode).ticked;
        const bool any = std::any_of(entry.targets.begin(), entry.targets.end(),
                                     [&](const TeaorClass& t) { return ticked.contains(t.code); });
        if (!any) unchosen << entry.oldCode;
    }
    return unchosen;
}

void insertItem(Database& files, ItemIndexRows& index, const ItemTarget& target,
                const TeaorConversion25::NewItem& item, const QString& date) {
    // When SplitTeaorText gives nothing, both description lines stay empty; otherwise each line is
    // cut to kLineWidth after hidden characters are removed.
    TeaorText text;
    if (const std::optional<TeaorText> split = SplitTeaorText(item.target.code, item.target.name))
        text = *split;
    // New items are written not withdrawn and not deleted, with the change date in BK9_01S404
    // only; BK9_01S402 and BK9_01S403 stay unset.
    files.execute(
        QStringLiteral("INSERT INTO VA8_9DATA (LAPTETKOD, CEGKOD, DOKKOD, TETTIPKOD, BK9_01P1, "
                       "BK9_01P2, BK9_01S01, BK9_01S06, BK9_01S02, BK9_01S03, BK9_01S04, "
                       "BK9_01S05, BK9_01T, BK9_01S401, BK9_01S404, TOROLT) VALUES (?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?, ?, FALSE, ?, ?, FALSE)"),
        {item.itemCode, target.cegKod, target.dokKod, kItemBlock, kItemBlock, item.serial,
         item.target.code, kYear25, WithoutHiddenChars(text.line1).left(TeaorBreak::kLineWidth),
         WithoutHiddenChars(text.line2).left(TeaorBreak::kLineWidth), item.mainActivity,
         item.publicBenefit, WithoutHiddenChars(item.permit), date});
    index.add(item.itemCode, target.lapBkKod, item.serial, false);
}

// For example, old code 4711 with new codes 4711 and 4719, where 4711 is the main target, gives
// "4711 → 4711 (főtevékenység), 4719".
QString lineText(const TeaorConversion25::Outcome::Line& line) {
    QStringList targets;
    for (const QString& code : line.newCodes)
        targets << (code == line.mainTarget ? code + QStringLiteral(" (főtevékenység)") : code);
    return line.oldCode + QStringLiteral(" → ") + joined(targets);
}

}  // namespace

namespace TeaorConversion25 {

QString Title() {
    return kTitle;
}

// Removes only the first underscore: "ab_c_d" gives "abc_d", and a name without one comes back
// unchanged.
QString PlainName(const QString& name) {
    const qsizetype mark = name.indexOf(u'_');
    return mark < 0 ? name : name.left(mark) + name.mid(mark + 1);
}

// No target means the code is not in the key; one target converts without asking; two or more need
// the user's ticks.
PlanEntry::Kind PlanEntry::kind() const {
    if (targets.empty()) return Kind::Unknown;
    return targets.size() == 1 ? Kind::Automatic : Kind::Choice;
}

// Only live, not withdrawn block-9 items of year "08" with a non-empty code are read, ordered by
// serial and then item code. An empty vector means there is nothing to convert; nullopt means the
// engine failed and the user was told.
std::optional<std::vector<SourceCode>> ReadSubmissionCodes(AppContext& context, int dokKod) {
    try {
        Database lapok = openDataFile(context, context.paths().lapokDb());
        Query items(lapok,
                    QStringLiteral("SELECT BK9_01S01, BK9_01S06, BK9_01S04, BK9_01S05, BK9_01S401 "
                                   "FROM VA8_9Data WHERE DOKKOD = ? AND TETTIPKOD = 9 AND TOROLT = "
                                   "FALSE AND (BK9_01T IS NULL OR BK9_01T = FALSE) ORDER BY "
                                   "BK9_01P2, LAPTETKOD;"),
                    {dokKod});
        std::vector<SourceCode> codes;
        while (items.next()) {
            const QString code = items.text(0).trimmed();
            if (code.isEmpty() || items.text(1).trimmed() != kYear08) continue;
            codes.push_back(
                {code, items.value(2).toBool(), items.value(3).toBool(), items.text(4).trimmed()});
        }
        return codes;
    } catch (const DbError& error) {
        context.messages().error(
            QStringLiteral("A beadvány TEÁOR tételeit nem sikerült beolvasni!") +
                EngineReasonLine(error.text()),
            Messages::warningTitle());
        return std::nullopt;
    }
}

std::vector<SourceCode> CodesInText(const QString& text) {
    // Not after a digit or a digit and a dot, not before a digit or a dot and
    // a digit: "2025.01.15" names no class, "6201." at a sentence's end does.
    static const QRegularExpression code(
        QStringLiteral(R"((?<!\d|\d\.)(\d{2})\.?(\d{2})(?!\d|\.\d))"));
    std::vector<SourceCode> codes;
    // Each match gives the four digits without the dot, so "62.01" gives "6201". A code written
    // twice yields two sources, which PlanIn counts in listed.
    for (auto match = code.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        SourceCode source;
        source.code = found.captured(1) + found.captured(2);
        codes.push_back(std::move(source));
    }
    return codes;
}

// A repeated code only raises listed and ORs its marks into the first entry, and the key is looked
// up once per code. A code the key lacks keeps empty targets and so becomes Unknown.
Plan PlanIn(Database& feteor, const std::vector<SourceCode>& sources) {
    Plan plan;
    for (const SourceCode& source : sources) {
        const auto same =
            std::find_if(plan.entries.begin(), plan.entries.end(),
                         [&](const PlanEntry& e) { return e.oldCode == source.code; });
        if (same != plan.entries.end()) {
            ++same->listed;
            same->mainActivity = same->mainActivity || source.mainActivity;
            same->publicBenefit = same->publicBenefit || source.publicBenefit;
            if (same->permit.isEmpty()) same->permit = source.permit;
            continue;
        }
        PlanEntry entry;
        entry.oldCode = source.code;
        entry.mainActivity = source.mainActivity;
        entry.publicBenefit = source.publicBenefit;
        entry.permit = source.permit;
        if (std::optional<TeaorConversion> conversion =
                TeaorKey0825::ConvertIn(feteor, source.code)) {
            entry.oldName = conversion->from.name;
            entry.targets = std::move(conversion->targets);
        }
        plan.entries.push_back(std::move(entry));
    }
    return plan;
}

std::optional<Plan> MakePlan(AppContext& context, int dokKod,
                             const std::vector<SourceCode>& sources) {
    try {
        const BusyScope busy(context.busyIndicator());
        Plan plan;
        {
            // The inner scope closes the key file before LAPOK is opened.
            Database feteor = openDataFile(context, context.paths().feteorDb());
            plan = PlanIn(feteor, sources);
        }
        Database lapok = openDataFile(context, context.paths().lapokDb());
        plan.held = heldClasses(lapok, dokKod);
        return plan;
    } catch (const DbError& error) {
        context.messages().error(QStringLiteral("Az átsorolás előkészítése nem sikerült!") +
                                     EngineReasonLine(error.text()),
                                 Messages::warningTitle());
        return std::nullopt;
    }
}

// Works entry by entry. For a single-target entry, that target is the main activity when the
// source was one; for a split entry, the user's main target counts only if it is ticked and the
// source was a main activity. For example, targets A and B both ticked, B as main, and A already
// held give a held note for A, one main item B, and the chosen line "old → B".
Outcome Resolve(const Plan& plan, const Choices& choices, const QSet<QString>& held) {
    Outcome outcome;
    for (const PlanEntry& entry : plan.entries) {
        if (entry.listed > 1) outcome.repeated << entry.oldCode;
        std::vector<TeaorClass> taken;
        QString main;
        switch (entry.kind()) {
            case PlanEntry::Kind::Unknown:
                outcome.unknown << entry.oldCode;
                continue;
            case PlanEntry::Kind::Automatic:
                taken = entry.targets;
                if (entry.mainActivity) main = taken.front().code;
                break;
            case PlanEntry::Kind::Choice: {
                const SplitChoice choice = choices.value(entry.oldCode);
                for (const TeaorClass& target : entry.targets)
                    if (choice.ticked.contains(target.code)) taken.push_back(target);
                if (taken.empty()) {
                    outcome.unchosen << entry.oldCode;
                    continue;
                }
                if (entry.mainActivity && choice.ticked.contains(choice.mainTarget))
                    main = choice.mainTarget;
                break;
            }
        }
        Outcome::Line line{entry.oldCode, {}, {}};
        for (const TeaorClass& target : taken) {
            if (held.contains(target.code)) {
                outcome.held.push_back({target.code, entry.oldCode});
                continue;
            }
            addItem(outcome.items, target, entry, target.code == main);
            line.newCodes << target.code;
            if (target.code == main) line.mainTarget = main;
        }
        if (line.newCodes.isEmpty()) continue;
        (entry.kind() == PlanEntry::Kind::Automatic ? outcome.automatic : outcome.chosen)
            .push_back(std::move(line));
    }
    return outcome;
}

bool ConfirmChoices(Messages& messages, const Plan& plan, const Choices& choices,
                    const QString& changeDate) {
    // The checks run in a fixed order: a real date, then each split main activity's chosen main
    // target ticked, then at least one item to store, and last the question about unchosen splits.
    if (NormalizeDateText(changeDate).isEmpty()) {
        reportWrongDate(messages);
        return false;
    }
    for (const PlanEntry& entry : plan.entries) {
        if (entry.kind() != PlanEntry::Kind::Choice || !entry.mainActivity) continue;
        const SplitChoice choice = choices.value(entry.oldCode);
        // A main target left unset passes; only one that is set but not ticked stops the
        // confirmation.
        if (choice.mainTarget.isEmpty() || choice.ticked.contains(choice.mainTarget)) continue;
        messages.error(QStringLiteral("A(z) %1 TEÁOR'08 szakágazatnál főtevékenységnek jelölt "
                                      "%2 TEÁOR'25 szakágazat nincs kijelölve átsorolásra!")
                           .arg(entry.oldCode, choice.mainTarget),
                       Messages::warningTitle());
        return false;
    }
    const QStringList unchosen = unchosenOf(plan, choices);
    // Resolved against the classes held when the plan was made; Store resolves once more against
    // the current ones.
    if (Resolve(plan, choices, plan.held).items.empty()) {
        messages.show(unchosen.isEmpty()
                          ? QStringLiteral("Nincs tárolható TEÁOR'25 tétel: a forrás TEÁOR'08 "
                                           "kódjaiból nem adódik olyan új szakágazat, amely még "
                                           "nincs a beadványban.")
                          : QStringLiteral("Nincs tárolható TEÁOR'25 tétel: a szétváló "
                                           "szakágazatoknál (%1) jelölje ki azokat az új "
                                           "szakágazatokat, amelyeket a cég ténylegesen végez!")
                                .arg(joined(unchosen)),
                      kTitle, Msg::Icon::Exclamation);
        return false;
    }
    if (unchosen.isEmpty()) return true;
    // The default answer is No, which returns the user to the choices.
    return messages.askYesNo(
        QStringLiteral("Ezeknél a szétváló TEÁOR'08 szakágazatoknál nem jelölt ki TEÁOR'25 "
                       "szakágazatot: %1\nKihagyjam őket az átsorolásból?\n(Igen: kimaradnak; "
                       "Nem: visszatér a választáshoz.)")
            .arg(joined(unchosen)),
        kTitle, Msg::Answer::No);
}

std::optional<Outcome> Store(AppContext& context, const ItemTarget& target, const Plan& plan,
                             const Choices& choices, const QString& changeDate,
                             bool sheetRowKnown) {
    const QString date = NormalizeDateText(changeDate);
    if (date.isEmpty()) {
        reportWrongDate(context.messages());
        return std::nullopt;
    }
    const BusyScope busy(context.busyIndicator());
    try {
        Database files = OpenItemFiles(context);
        ItemIndexRows index(files, target.table());
        if (!index.exist()) {
            ReportMissingIndexTable(context, target.indexTableName);
            return std::nullopt;
        }
        // Looked at again: another copy may have stored a class since the plan was made.
        Outcome outcome = Resolve(plan, choices, heldClasses(files, target.dokKod));
        // With nothing new to store, the outcome comes back without a sheet row being made or
        // codes being taken.
        if (outcome.items.empty()) return outcome;

        ItemStore store(context, target);
        if (!sheetRowKnown && !store.VA8_9Lap_Ensure()) return std::nullopt;
        // Taken before the rows are written: the key table lives in LAPOK.MDB,
        // which the writes below hold until they commit.
        const int count = static_cast<int>(outcome.items.size());
        KeyAllocation keys(context);
        // The count codes run from first to first + count - 1; with first 120 and 3 items they are
        // 120, 121 and 122, and the key row is released with 122.
        const qint32 first = keys.newCodesLong(ItemKeyName(), count);
        if (first == 0 || !keys.releaseCodeLong(ItemKeyName(), first + count - 1))
            return std::nullopt;

        // One transaction over both files: every item row and index row, or none.
        Transaction transaction(files);
        // Read inside the transaction; with a highest serial of 5, two new items get 6 and 7, in
        // the order of outcome.items.
        qint64 serial = highestSerial(files, target.dokKod);
        qint32 code = first;
        for (NewItem& item : outcome.items) {
            item.serial = ++serial;
            item.itemCode = code++;
            insertItem(files, index, target, item, date);
        }
        transaction.commit();
        return outcome;
    } catch (const DbError& error) {
        context.messages().error(
            ItemWriteFailureText(QStringLiteral("Az átsorolás nem sikerült!"), error),
            Messages::warningTitle());
        return std::nullopt;
    }
}

// The count line always comes first and the note about the old items always last; each other
// section appears only when it has lines and is set off by a blank line.
QString SummaryText(const Outcome& outcome) {
    QStringList text;
    text << (outcome.items.empty()
                 ? QStringLiteral("Az átsorolás nem adott új tételt a beadványhoz.")
                 : QStringLiteral("Az átsorolás kész: %1 TEÁOR'25 tétel került a beadványba.")
                       .arg(outcome.items.size()));
    const auto section = [&text](const QString& heading, const QStringList& lines) {
        if (lines.isEmpty()) return;
        text << QString() << heading;
        text << lines;
    };
    QStringList automatic;
    for (const Outcome::Line& line : outcome.automatic) automatic << lineText(line);
    section(QStringLiteral("Átsorolva (egy az egyben):"), automatic);
    QStringList chosen;
    for (const Outcome::Line& line : outcome.chosen) chosen << lineText(line);
    section(QStringLiteral("Választás szerint:"), chosen);
    QStringList left;
    for (const QString& code : outcome.unknown)
        left << code + QStringLiteral(" – nincs a TEÁOR'08 → TEÁOR'25 kulcsban");
    for (const QString& code : outcome.unchosen)
        left << code + QStringLiteral(" – szétváló szakágazat, nem jelölt ki új szakágazatot");
    for (const Outcome::HeldTarget& held : outcome.held)
        left << QStringLiteral(
                    "%1 (a(z) %2 helyett) – már szerepel a beadványban TEÁOR'25 "
                    "tételként")
                    .arg(held.newCode, held.oldCode);
    section(QStringLiteral("Kimaradt:"), left);
    if (!outcome.repeated.isEmpty())
        text << QString()
             << QStringLiteral("Többször szerepelt, egyszer sorolva át: ") +
                    joined(outcome.repeated);
    text << QString()
         << QStringLiteral(
                "A TEÁOR'08 tételeket a program nem változtatta meg; ha már nem "
                "kellenek, a tételszerkesztőben visszavonhatók vagy törölhetők.");
    return text.join(u'\n');
}

}  // namespace TeaorConversion25
