#include "register/RegisterTreeData.h"

#include "core/AppContext.h"
#include "reference/ListCollation.h"
#include "register/MaskText.h"
#include "store/OpenDataFile.h"
#include "store/Query.h"

#include <algorithm>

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

QString companyText(const RegisterCompany& company) {
    return company.cegnev + QStringLiteral(", ") + ShownMaskText(company.adoszam);
}

QString submissionText(const ListRowTexts& texts, qsizetype row) {
    return texts.text(row, 0) + QStringLiteral(", ") + ShownMaskText(texts.text(row, 1));
}

}  // namespace RegisterNodes

std::optional<RegisterContents> ReadRegister(AppContext& context) {
    RegisterContents contents;
    try {
        Database db = openDataFile(context, context.paths().lapokDb());
        Query companies(db, kCompanies);
        while (companies.next())
            contents.companies.push_back({static_cast<int>(companies.number(CegkodColumn)),
                                          companies.text(CegnevColumn),
                                          companies.text(AdoszamColumn)});
        Query submissions(db, kSubmissions);
        while (submissions.next()) {
            contents.submissions.push_back({static_cast<int>(submissions.number(DokCegkodColumn)),
                                            static_cast<int>(submissions.number(DokkodColumn))});
            contents.submissionTexts.addCell(submissions.utf8(DoknevColumn));
            contents.submissionTexts.addCell(submissions.utf8(DokdatumColumn));
        }
    } catch (const DbError&) {
        return std::nullopt;
    }
    return contents;
}

QStringList CompanyNamesByCode(const RegisterContents& contents) {
    std::vector<const RegisterCompany*> byCode;
    byCode.reserve(contents.companies.size());
    for (const RegisterCompany& company : contents.companies) byCode.push_back(&company);
    std::stable_sort(
        byCode.begin(), byCode.end(),
        [](const RegisterCompany* a, const RegisterCompany* b) { return a->cegkod < b->cegkod; });
    QStringList names;
    names.reserve(static_cast<qsizetype>(byCode.size()));
    for (const RegisterCompany* company : byCode) names << company->cegnev;
    return names;
}

std::vector<TreeCompany> CompaniesInTreeOrder(const RegisterContents& contents) {
    struct Keyed {
        QByteArray key;
        std::size_t index;
    };
    std::vector<TreeCompany> companies;
    std::vector<Keyed> keyed;
    companies.reserve(contents.companies.size());
    keyed.reserve(contents.companies.size());
    for (const RegisterCompany& company : contents.companies) {
        companies.push_back({&company, RegisterNodes::companyText(company)});
        keyed.push_back({ListSortKey(companies.back().text), keyed.size()});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    std::vector<TreeCompany> ordered;
    ordered.reserve(companies.size());
    for (const Keyed& entry : keyed) ordered.push_back(std::move(companies[entry.index]));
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
