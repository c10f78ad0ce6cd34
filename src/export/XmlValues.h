#pragma once

#include <QString>
#include <stdexcept>

class Query;
class Recordset;

// The values of the 13T201T document, prepared from the register's rows the way
// the form wants them: blanks trimmed, numbers reduced to their digits, texts
// cut to the lengths of the form's fields. Escaping is left to the writer.
namespace XmlValues {

// Blanks (spaces) only, as the form's fields count them; other white space stays.
QString trimmed(const QString& text);
QString withoutTrailingBlanks(const QString& text);
// The digits 0-9 of the text, every other character dropped.
QString digitsOf(const QString& text);
// At most the first count characters; neither a character outside the basic
// plane nor what the reader sees as one character is ever split.
QString firstChars(const QString& text, int count);
// The text as XML 1.0 can hold it on one line: tabs and line breaks become one
// blank, other control characters, U+FFFE, U+FFFF and lone surrogates go.
QString xmlText(const QString& text);

}  // namespace XmlValues

// A value the form cannot do without (tax or registration number, item code or
// date) is Null in the register.
class XmlValueMissing : public std::runtime_error {
  public:
    explicit XmlValueMissing(const QString& column)
        : std::runtime_error("Null: " + column.toStdString()) {}
};

struct XmlSubmission {
    int cegkod = 0;
    QString date;
    QString signatory;
    QString place;
};

struct XmlCompany {
    QString name;
    QString taxNumber;
    QString registrationNumber;
};

struct XmlItem {
    QString marker;
    QString code;
    QString description;
    QString date;
};

// From the current row of DOKUMENTUM; Null columns give empty values.
XmlSubmission XmlSubmissionOf(const Recordset& row);
// From the current row of CEGEK; throws XmlValueMissing for a Null tax or registration number.
XmlCompany XmlCompanyOf(const Recordset& row);
// Prepares the values of the current row of a VA8_9Data recordset. The columns
// are looked up once, as a submission may have thousands of items.
class XmlItemReader {
  public:
    // Throws DbError when the query lacks one of the item columns.
    explicit XmlItemReader(const Query& rows);

    // A main activity that is not withdrawn: it goes to the main activity block, not to a row.
    bool isLiveMainActivity() const;
    QString description() const;
    // Whether description() is not empty, told from the stored bytes where
    // they settle it: the survey of a large submission need not build every
    // description.
    bool hasDescription() const;
    // Throws XmlValueMissing for a Null code or date.
    XmlItem item() const { return item(description()); }
    // The same with the description already prepared.
    XmlItem item(const QString& description) const;

  private:
    const Query& rows_;
    int code_;
    int line1_;
    int line2_;
    int mainActivity_;
    int withdrawn_;
    int date_;
};
