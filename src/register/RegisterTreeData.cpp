#include "register/RegisterTreeData.h"

#include "app/AppContext.h"
#include "reference/ListCollation.h"
#include "store/Database.h"
#include "store/JetDialect.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>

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

// The register's rows are read straight from the engine's statement: 40,000
// rows would otherwise pass every value through a recordset's wrapper objects.
struct StatementCloser {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

DbError engineError(Database& db) {
    return DbError(
        QStringLiteral("%1 (%2)").arg(QString::fromUtf8(sqlite3_errmsg(db.handle())), db.path()));
}

Statement prepare(Database& db, const QString& jetSql) {
    const QByteArray sql = JetDialect::toSqlite(jetSql).toUtf8();
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(db.handle(), sql.constData(), static_cast<int>(sql.size()), &prepared,
                           nullptr) != SQLITE_OK)
        throw engineError(db);
    return Statement(prepared);
}

// Steps through every row; false from the engine throws.
template <typename Row>
void forEachRow(Database& db, sqlite3_stmt* statement, Row row) {
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) row(statement);
    if (step != SQLITE_DONE) throw engineError(db);
}

QString textAt(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text != nullptr ? QString::fromUtf8(text, sqlite3_column_bytes(statement, column))
                           : QString();
}

int codeAt(sqlite3_stmt* statement, int column) {
    return sqlite3_column_int(statement, column);
}

}  // namespace

namespace RegisterNodes {

Kind kindOfKey(const QString& key) {
    if (key == kRootKey) return Kind::Root;
    if (key.startsWith(QLatin1String("CK_"))) return Kind::Company;
    if (key.startsWith(QLatin1String("DK_"))) return Kind::Submission;
    return Kind::Unknown;
}

QString companyText(const RegisterCompany& company) {
    return company.cegnev + QStringLiteral(", ") + company.adoszam;
}

QString submissionText(const RegisterSubmission& submission) {
    return submission.doknev + QStringLiteral(", ") + submission.dokdatum;
}

}  // namespace RegisterNodes

RegisterContents ReadRegister(AppContext& context) {
    RegisterContents contents;
    Database db = context.open(context.paths().lapokDb());

    const Statement companies = prepare(db, kCompanies);
    forEachRow(db, companies.get(), [&](sqlite3_stmt* row) {
        contents.companies.push_back(
            {codeAt(row, CegkodColumn), textAt(row, CegnevColumn), textAt(row, AdoszamColumn)});
    });

    const Statement submissions = prepare(db, kSubmissions);
    forEachRow(db, submissions.get(), [&](sqlite3_stmt* row) {
        contents.submissions.push_back({codeAt(row, DokCegkodColumn), codeAt(row, DokkodColumn),
                                        textAt(row, DoknevColumn), textAt(row, DokdatumColumn)});
    });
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
        QCollatorSortKey key;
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
                     [](const Keyed& a, const Keyed& b) { return a.key.compare(b.key) < 0; });
    std::vector<TreeCompany> ordered;
    ordered.reserve(companies.size());
    for (const Keyed& entry : keyed) ordered.push_back(std::move(companies[entry.index]));
    return ordered;
}

std::optional<RegisterCounts> CountRegister(AppContext& context) {
    try {
        Database db = context.open(context.paths().lapokDb());
        return RegisterCounts{db.openRecordset(kCompanyCount).recordCount(),
                              db.openRecordset(kSubmissionCount).recordCount()};
    } catch (const DbError&) {
        return std::nullopt;
    }
}
