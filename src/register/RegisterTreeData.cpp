#include "register/RegisterTreeData.h"

#include "core/AppContext.h"
#include "reference/ListCollation.h"
#include "register/MaskText.h"
#include "store/OpenDataFile.h"
#include "store/Query.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <future>
#include <numeric>
#include <system_error>

namespace {

const QString kCompanies =
    QStringLiteral("SELECT CEGNEV, ADOSZAM, CEGKOD, TOROLT FROM CEGEK WHERE TOROLT=FALSE;");
const QString kSubmissions = QStringLiteral(
    "SELECT DOKNEV, DOKDATUM, CEGKOD, DOKKOD, TOROLT FROM DOKUMENTUM WHERE TOROLT=FALSE;");
const QString kCompanyCount =
    QStringLiteral("SELECT ") + QStringLiteral("CEGKOD FROM CEGEK WHERE TOROLT=FALSE");
const QString kSubmissionCount =
    QStringLiteral("SELECT ") + QStringLiteral("DOKKOD FROM DOKUMENTUM WHERE TOROLT=FALSE");

// Column positions of the two register queries.
enum CompanyColumn { CegnevColumn = 0, AdoszamColumn = 1, CegkodColumn = 2 };
enum SubmissionColumn {
    DoknevColumn = 0,
    DokdatumColumn = 1,
    DokCegkodColumn = 2,
    DokkodColumn = 3
};

}  // namespace

namespace RegisterNodes {

Kind kindOfKey(const QString& key) {
    if (key == kRootKey) return Kind::Root;
    if (key.startsWith(QLatin1String("CK_"))) return Kind::Company;
    if (key.startsWith(QLatin1String("DK_"))) return Kind::Submission;
    return Kind::Unknown;
}

QString companyText(const ListRowTexts& texts, qsizetype row) {
    // Put together as UTF-8 and decoded once: one text made per company.
    const QByteArrayView name = texts.utf8(row, 0);
    const QByteArrayView tax = ShownMaskText(texts.utf8(row, 1));
    QVarLengthArray<char, 256> line;
    line.append(name.data(), name.size());
    line.append(", ", 2);
    line.append(tax.data(), tax.size());
    return QString::fromUtf8(line.constData(), line.size());
}

QString submissionText(const ListRowTexts& texts, qsizetype row) {
    return texts.text(row, 0) + QStringLiteral(", ") + ShownMaskText(texts.text(row, 1));
}

}  // namespace RegisterNodes

namespace {

void readCompanies(Database& db, RegisterCompanies& companies) {
    Query rows(db, kCompanies);
    while (rows.next()) {
        companies.codes.push_back(static_cast<int>(rows.number(CegkodColumn)));
        companies.texts.addCell(rows.utf8(CegnevColumn));
        companies.texts.addCell(rows.utf8(AdoszamColumn));
    }
}

struct ReadSubmissions {
    std::vector<RegisterSubmission> submissions;
    ListRowTexts texts{2};
};

ReadSubmissions readSubmissions(Database& db) {
    ReadSubmissions read;
    Query rows(db, kSubmissions);
    while (rows.next()) {
        read.submissions.push_back({static_cast<int>(rows.number(DokCegkodColumn)),
                                    static_cast<int>(rows.number(DokkodColumn))});
        read.texts.addCell(rows.utf8(DoknevColumn));
        read.texts.addCell(rows.utf8(DokdatumColumn));
    }
    return read;
}

}  // namespace

std::optional<RegisterContents> ReadRegister(AppContext& context) {
    RegisterContents contents;
    try {
        // The submissions, three times the rows of the companies, are read on a
        // second connection on a thread of their own while the companies are
        // read and put in tree order on this one. Both connections are opened
        // and closed here, as the process's count of its lock-file holders is
        // kept by one thread; the other thread only runs its statement.
        Database companiesDb = openDataFile(context, context.paths().lapokDb());
        Database submissionsDb = openDataFile(context, context.paths().lapokDb());
        const auto read = [&submissionsDb] { return readSubmissions(submissionsDb); };
        // Declared after the connection it reads: leaving early waits for it.
        std::future<ReadSubmissions> submissions;
        try {
            submissions = std::async(std::launch::async, read);
        } catch (const std::system_error&) {
            // No thread to be had: read them here, after the companies.
            submissions = std::async(std::launch::deferred, read);
        }
        readCompanies(companiesDb, contents.companies);
        contents.companiesInTreeOrder = CompaniesInTreeOrder(contents.companies);
        ReadSubmissions submissionRows = submissions.get();
        contents.submissions = std::move(submissionRows.submissions);
        contents.submissionTexts = std::move(submissionRows.texts);
    } catch (const DbError&) {
        return std::nullopt;
    }
    return contents;
}

QStringList CompanyNamesByCode(const RegisterCompanies& companies) {
    std::vector<qsizetype> byCode(companies.codes.size());
    std::iota(byCode.begin(), byCode.end(), 0);
    // The rows come in table order, which is mostly code order already.
    const auto lowerCode = [&companies](qsizetype a, qsizetype b) {
        return companies.codes[a] < companies.codes[b];
    };
    if (!std::is_sorted(byCode.begin(), byCode.end(), lowerCode))
        std::stable_sort(byCode.begin(), byCode.end(), lowerCode);
    QStringList names;
    names.reserve(static_cast<qsizetype>(byCode.size()));
    for (const qsizetype row : byCode) names << companies.texts.text(row, 0);
    return names;
}

namespace {

// The companies' keys side by side in one block, and each company's place in
// it with the key's first eight bytes as a number: most comparisons are
// settled by that number without following either key into the block.
struct KeyedCompany {
    quint64 head = 0;
    qsizetype begin = 0;
    qsizetype length = 0;
    qsizetype row = 0;
};

quint64 headOf(const char* key, qsizetype length) {
    quint64 head = 0;
    for (qsizetype i = 0; i < 8; ++i)
        head = (head << 8) | (i < length ? static_cast<uchar>(key[i]) : 0U);
    return head;
}

}  // namespace

std::vector<TreeCompany> CompaniesInTreeOrder(const RegisterCompanies& list) {
    const std::size_t count = list.codes.size();
    std::vector<QString> texts;
    std::vector<KeyedCompany> keyed;
    QByteArray keys;
    texts.reserve(count);
    keyed.reserve(count);
    for (std::size_t row = 0; row < count; ++row)
        texts.push_back(RegisterNodes::companyText(list.texts, static_cast<qsizetype>(row)));
    // Room for the longest keys the texts can have, taken at once: growing the
    // block key by key would copy it again and again.
    qsizetype room = 0;
    for (const QString& text : texts) room += (2 * text.size() + 3) * 2;
    keys.reserve(room);
    for (std::size_t row = 0; row < count; ++row) {
        const qsizetype begin = keys.size();
        AppendListSortKey(texts[row], keys);
        keyed.push_back({0, begin, keys.size() - begin, static_cast<qsizetype>(row)});
    }
    for (KeyedCompany& company : keyed)
        company.head = headOf(keys.constData() + company.begin, company.length);
    // Equal texts keep their table order.
    const char* block = keys.constData();
    std::sort(keyed.begin(), keyed.end(), [block](const KeyedCompany& a, const KeyedCompany& b) {
        if (a.head != b.head) return a.head < b.head;
        const int order = std::memcmp(block + a.begin, block + b.begin,
                                      static_cast<std::size_t>(std::min(a.length, b.length)));
        if (order != 0) return order < 0;
        if (a.length != b.length) return a.length < b.length;
        return a.row < b.row;
    });
    std::vector<TreeCompany> ordered;
    ordered.reserve(count);
    for (const KeyedCompany& entry : keyed)
        ordered.push_back({list.codes[entry.row], std::move(texts[entry.row])});
    return ordered;
}

std::optional<RegisterCounts> CountRegister(AppContext& context) {
    try {
        Database db = openDataFile(context, context.paths().lapokDb());
        return RegisterCounts{db.openRecordset(kCompanyCount).recordCount(),
                              db.openRecordset(kSubmissionCount).recordCount()};
    } catch (const DbError&) {
        return std::nullopt;
    }
}
