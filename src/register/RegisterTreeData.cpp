#include "register/RegisterTreeData.h"

#include "app/AppContext.h"
#include "store/Database.h"

namespace {

const QString kCompanies =
    QStringLiteral("SELECT CEGNEV, ADOSZAM, CEGKOD, TOROLT FROM CEGEK WHERE TOROLT=FALSE;");
const QString kSubmissions = QStringLiteral(
    "SELECT DOKNEV, DOKDATUM, CEGKOD, DOKKOD, TOROLT FROM DOKUMENTUM WHERE TOROLT=FALSE;");
const QString kCompanyNames =
    QStringLiteral("SELECT CEGKOD, CEGNEV FROM CEGEK WHERE TOROLT=FALSE ORDER BY CEGKOD;");
const QString kCompanyCount =
    QStringLiteral("SELECT ") + QStringLiteral("CEGKOD FROM CEGEK WHERE TOROLT=FALSE");
const QString kSubmissionCount =
    QStringLiteral("SELECT ") + QStringLiteral("DOKKOD FROM DOKUMENTUM WHERE TOROLT=FALSE");

// Column positions of the two register queries, so that 40,000 rows are not
// looked up by name one field at a time.
enum CompanyColumn { CegnevColumn = 0, AdoszamColumn = 1, CegkodColumn = 2 };
enum SubmissionColumn {
    DoknevColumn = 0,
    DokdatumColumn = 1,
    DokCegkodColumn = 2,
    DokkodColumn = 3
};

QString textAt(const Recordset& rows, int column) {
    const std::optional<QVariant> value = rows.field(column);
    return value ? value->toString() : QString();
}

int codeAt(const Recordset& rows, int column) {
    const std::optional<QVariant> value = rows.field(column);
    return value ? value->toInt() : 0;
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

    Recordset companies = db.openRecordset(kCompanies);
    contents.companies.reserve(companies.recordCount());
    for (; !companies.eof(); companies.moveNext())
        contents.companies.push_back({codeAt(companies, CegkodColumn),
                                      textAt(companies, CegnevColumn),
                                      textAt(companies, AdoszamColumn)});

    Recordset submissions = db.openRecordset(kSubmissions);
    contents.submissions.reserve(submissions.recordCount());
    for (; !submissions.eof(); submissions.moveNext())
        contents.submissions.push_back(
            {codeAt(submissions, DokCegkodColumn), codeAt(submissions, DokkodColumn),
             textAt(submissions, DoknevColumn), textAt(submissions, DokdatumColumn)});
    return contents;
}

QStringList ReadCompanyNames(AppContext& context) {
    Database db = context.open(context.paths().lapokDb());
    Recordset rows = db.openRecordset(kCompanyNames);
    QStringList names;
    names.reserve(rows.recordCount());
    for (; !rows.eof(); rows.moveNext()) names << rows.text(QStringLiteral("CEGNEV"));
    return names;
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
