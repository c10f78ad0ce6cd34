/*
 * Lists every company whose latest live submission still holds TEÁOR'08 codes. One pass over the
 * company and submission join in the lapok file keeps each company's latest submission. A second
 * query over the items adds that submission's '08 codes. Companies left with no codes are dropped.
 * The remaining codes are then marked from the split classes of the TEAOR0825 key in the feteor
 * file, and the result is sorted by the program's list key. Any DbError on the way is reported
 * once and turns the result into nullopt, so a read failure can be told apart from an empty list.
 */
#include "register/Companies08.h"

#include "core/AppContext.h"
#include "core/BusyIndicator.h"
#include "reference/ListCollation.h"
#include "register/DateRoutines.h"
#include "register/MaskText.h"
#include "store/DbError.h"
#include "store/OpenDataFile.h"
#include "store/Query.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace {

// Bound to the single ? of kItems as the BK9_01S06 edition.
const QString kEdition08 = QStringLiteral("08");

// Every live submission of every live company: the latest of each is chosen
// here, as the dates are texts that only the date routine reads as dates.
const QString kSubmissions = QStringLiteral(
    "SELECT c.CEGKOD, c.CEGNEV, c.CEGJEGYZEKSZAM, d.DOKKOD, d.DOKNEV, d.DOKDATUM "
    "FROM CEGEK AS c INNER JOIN DOKUMENTUM AS d ON d.CEGKOD = c.CEGKOD "
    "WHERE c.TOROLT = FALSE AND d.TOROLT = FALSE");
// Indices of the columns of kSubmissions, in its SELECT order; the two must change together.
enum SubmissionColumn { Cegkod, Cegnev, Cegjegyzekszam, Dokkod, Doknev, Dokdatum };

// The live TEÁOR'08 items of every submission, in the order of their sheets;
// only those of the latest submissions are kept.
const QString kItems = QStringLiteral(
    "SELECT DOKKOD, BK9_01S01, BK9_01T FROM VA8_9Data "
    "WHERE TETTIPKOD = 9 AND TOROLT = FALSE AND BK9_01S06 = ? "
    "ORDER BY DOKKOD, BK9_01P2, LAPTETKOD");
// Indices of the columns of kItems, in its SELECT order.
enum ItemColumn { ItemDokkod, ItemCode, ItemWithdrawn };

// The TEÁOR'08 classes that split: more than one target in the key, as
// TeaorConversion::isSplit counts them.
const QString kSplitClasses =
    QStringLiteral("SELECT REGI FROM TEAOR0825 GROUP BY REGI HAVING count(*) > 1");

// Keeps the parsed date next to the company because submissionDate holds only the shown text,
// which cannot be compared.
struct Latest {
    Company08 company;
    std::optional<QDate> date;
};

// Whether a submission dated date with the code dokkod is later than the
// latest one so far. A missing date orders before every date.
bool isLater(const std::optional<QDate>& date, int dokkod, const Latest& latest) {
    // std::optional orders nullopt below every date, so a dated submission beats an undated one.
    // Equal dates, and also two missing dates, fall through to the code: on the same day, dokkod
    // 12 is later than dokkod 9.
    if (date != latest.date) return date > latest.date;
    return dokkod > latest.company.dokkod;
}

// byCompany maps a company code to its index in latest, so the result keeps the order in which
// companies first appear in the join.
std::vector<Latest> latestSubmissions(Database& lapok) {
    std::vector<Latest> latest;
    QHash<int, std::size_t> byCompany;
    Query rows(lapok, kSubmissions);
    while (rows.next()) {
        const int cegkod = static_cast<int>(rows.number(Cegkod));
        const int dokkod = static_cast<int>(rows.number(Dokkod));
        const QString dateText = rows.text(Dokdatum);
        const std::optional<QDate> date = ReadDate(dateText);
        auto known = byCompany.constFind(cegkod);
        // The first row of a company starts its entry. The name and the registry number are taken
        // only here, as every joined row of that company carries the same ones.
        if (known == byCompany.constEnd()) {
            Latest first;
            first.company.cegkod = cegkod;
            first.company.name = rows.text(Cegnev);
            first.company.registryNumber = ShownMaskText(rows.text(Cegjegyzekszam));
            first.company.dokkod = dokkod;
            first.company.submissionName = rows.text(Doknev);
            first.company.submissionDate = ShownMaskText(dateText);
            first.date = date;
            byCompany.insert(cegkod, latest.size());
            latest.push_back(std::move(first));
            continue;
        }
        Latest& current = latest[*known];
        // A later submission replaces only the submission fields; the company fields stay as first
        // read.
        if (!isLater(date, dokkod, current)) continue;
        current.company.dokkod = dokkod;
        current.company.submissionName = rows.text(Doknev);
        current.company.submissionDate = ShownMaskText(dateText);
        current.date = date;
    }
    return latest;
}

// Only the dokkod of each latest submission is a key, so items of older submissions find no
// company and are skipped.
void addItems(Database& lapok, std::vector<Latest>& latest) {
    QHash<int, Company08*> bySubmission;
    for (Latest& entry : latest) bySubmission.insert(entry.company.dokkod, &entry.company);
    Query items(lapok, kItems, {kEdition08});
    while (items.next()) {
        Company08* company = bySubmission.value(static_cast<int>(items.number(ItemDokkod)));
        // Any nonzero BK9_01T counts as withdrawn.
        if (company == nullptr || items.number(ItemWithdrawn) != 0) continue;
        const QString code = items.text(ItemCode).trimmed();
        if (code.isEmpty()) continue;
        // A linear search for duplicates keeps each code once, at its first place in the sheet
        // order given by the query's ORDER BY.
        const bool listed =
            std::any_of(company->codes.begin(), company->codes.end(),
                        [&code](const Code08& known) { return known.code == code; });
        if (!listed) company->codes.push_back({code, false});
    }
}

// Trimmed so that the lookup matches the trimmed item codes exactly.
QSet<QString> splitClasses(Database& feteor) {
    QSet<QString> split;
    Query rows(feteor, kSplitClasses);
    while (rows.next()) split.insert(rows.text(0).trimmed());
    return split;
}

// Each name's sort key is computed once. Equal keys fall back to cegkod, so two companies of the
// same name always come out in the same order.
std::vector<Company08> inListOrder(std::vector<Company08> companies) {
    std::vector<std::pair<QByteArray, std::size_t>> keys;
    keys.reserve(companies.size());
    for (std::size_t i = 0; i < companies.size(); ++i)
        keys.emplace_back(ListSortKey(companies[i].name), i);
    std::stable_sort(keys.begin(), keys.end(), [&companies](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return companies[a.second].cegkod < companies[b.second].cegkod;
    });
    std::vector<Company08> ordered;
    ordered.reserve(companies.size());
    // Each index occurs once in keys, so each company is moved out exactly once.
    for (const auto& key : keys) ordered.push_back(std::move(companies[key.second]));
    return ordered;
}

}  // namespace

int Company08::splitCount() const {
    return static_cast<int>(
        std::count_if(codes.begin(), codes.end(), [](const Code08& code) { return code.split; }));
}

// Joins the codes in sheet order and appends kSplitMark to each split one: 4791 split and 6201 not
// give "4791*, 6201".
QString Company08::codesText() const {
    QStringList texts;
    for (const Code08& code : codes)
        texts << (code.split ? code.code + Companies08::kSplitMark : code.code);
    return texts.join(QStringLiteral(", "));
}

// The last cell is the split count, left empty when it is 0 so that the list shows nothing there.
QStringList Company08::cells() const {
    const int split = splitCount();
    return {name,           registryNumber, submissionName,
            submissionDate, codesText(),    split > 0 ? QString::number(split) : QString()};
}

namespace Companies08 {

// The busy indicator stays on until the function returns or throws.
std::optional<std::vector<Company08>> Read(AppContext& context) {
    try {
        const BusyScope busy(context.busyIndicator());
        std::vector<Latest> latest;
        {
            // The lapok file is opened inside this block, so it is closed before the feteor file
            // is opened.
            Database lapok = openDataFile(context, context.paths().lapokDb());
            latest = latestSubmissions(lapok);
            addItems(lapok, latest);
        }
        std::vector<Company08> companies;
        for (Latest& entry : latest)
            if (!entry.company.codes.empty()) companies.push_back(std::move(entry.company));
        // With no company left, the feteor file is never opened and the empty list is returned as
        // a success.
        if (companies.empty()) return companies;
        Database feteor = openDataFile(context, context.paths().feteorDb());
        const QSet<QString> split = splitClasses(feteor);
        for (Company08& company : companies)
            for (Code08& code : company.codes) code.split = split.contains(code.code);
        return inListOrder(std::move(companies));
    } catch (const DbError& error) {
        context.messages().error(QStringLiteral("A cégek listáját nem sikerült beolvasni!") +
                                     EngineReasonLine(error.text()),
                                 Messages::warningTitle());
        return std::nullopt;
    }
}

}  // namespace Companies08
