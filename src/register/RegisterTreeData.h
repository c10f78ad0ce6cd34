#pragma once

#include "reference/ListSource.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class AppContext;

// What the register browser shows, read from LAPOK.MDB without any widget: the
// live companies and the live submissions, the search names, and the counters.

// The live companies as read: their codes, and their names and tax numbers
// (CEGNEV, ADOSZAM) as UTF-8, row i for codes[i]. The tree makes one text of
// each company from them, the search list its name.
struct RegisterCompanies {
    std::vector<int> codes;  // table order
    ListRowTexts texts{2};
};

struct RegisterSubmission {
    int cegkod = 0;
    int dokkod = 0;
};

// The companies in the order the tree shows them, by their node texts in the
// program's list order, each with its node text.
struct TreeCompany {
    int cegkod = 0;
    QString text;
};
std::vector<TreeCompany> CompaniesInTreeOrder(const RegisterCompanies& companies);

struct RegisterContents {
    RegisterCompanies companies;
    // The same companies in the order the tree shows them, with their node texts.
    std::vector<TreeCompany> companiesInTreeOrder;
    std::vector<RegisterSubmission> submissions;  // table order
    // The submissions' names and dates (DOKNEV, DOKDATUM) as read, row i for
    // submissions[i]: tens of thousands of them are kept as text only for the
    // few companies the user unfolds.
    ListRowTexts submissionTexts{2};
};

// The nodes of the register tree: their keys and texts.
namespace RegisterNodes {

enum class Kind { Root, Company, Submission, Unknown };

inline const QString kRootKey = QStringLiteral("main");
inline const QString kRootText = QStringLiteral("Ügyfelek - Dokumentumok");

inline QString companyKey(int cegkod) {
    return QStringLiteral("CK_") + QString::number(cegkod);
}
inline QString submissionKey(int dokkod) {
    return QStringLiteral("DK_") + QString::number(dokkod);
}
// The code a company or submission key carries: the text from its fourth
// character on.
inline int codeOfKey(const QString& key) {
    return key.mid(3).toInt();
}
Kind kindOfKey(const QString& key);

// "name, tax number" of the company in row of the texts read.
QString companyText(const ListRowTexts& texts, qsizetype row);
// "name, date" of the submission in row of the texts read.
QString submissionText(const ListRowTexts& texts, qsizetype row);

}  // namespace RegisterNodes

// Both register queries, the companies put in tree order; nothing when
// LAPOK.MDB cannot be read.
std::optional<RegisterContents> ReadRegister(AppContext& context);

// The names of the companies in code order, as the browser's search list
// holds them ("SELECT CEGKOD, CEGNEV FROM CEGEK WHERE TOROLT=FALSE ORDER BY
// CEGKOD;"), taken from the rows already read.
QStringList CompanyNamesByCode(const RegisterCompanies& companies);

// The live companies and submissions counted again after a deletion; nothing
// when LAPOK.MDB cannot be read.
struct RegisterCounts {
    int companies = 0;
    int submissions = 0;
};
std::optional<RegisterCounts> CountRegister(AppContext& context);
