/*
 * Writes the field list of the 13T201T form for one submission into the XML document.
 * FieldsBuilder reads the submission and its company. It surveys the item rows to find the main
 * activity and the number of supplementary sheets. It then writes the main sheet, the B01 sheet
 * with up to two activity rows, and sheets of eight rows for the rest. Each piece goes through
 * FieldWriter, which appends it and records a label for failure messages and progress; XmlFields
 * turns exceptions into false and closes the field list either way.
 */
#include "export/XmlFields.h"

#include "core/AppContext.h"
#include "export/XmlDocument.h"
#include "export/XmlExportProgress.h"
#include "export/XmlValues.h"
#include "store/Database.h"
#include "store/Query.h"
#include "store/Recordset.h"

namespace {

// B01 carries two activity rows, every supplementary sheet eight.
constexpr int kRowsOnB01 = 2;
constexpr int kRowsPerSheet = 8;

// Consecutive form fields, written to the document as one text.
class Mezok {
  public:
    // Builds in buffer, emptied first, so that rows reuse one allocation.
    explicit Mezok(QString& buffer) : text_(buffer) { text_.truncate(0); }
    Mezok& add(QStringView eazon, const QString& value) { return add(eazon, {}, value); }
    // The identifier in two parts, as supplementary sheet rows build it.
    Mezok& add(QStringView eazon, QStringView suffix, const QString& value) {
        text_ += QLatin1String("<mezo eazon=\"");
        text_ += eazon;
        text_ += suffix;
        text_ += QLatin1String("\">");
        XmlAppendEscaped(text_, value);
        text_ += QLatin1String("</mezo>");
        return *this;
    }
    const QString& text() const { return text_; }

  private:
    // Each new Mezok empties this shared buffer, so a Mezok's text must be written before the next
    // one is made.
    QString& text_;
};

QString sheetId(int sheet) {
    // Four digits, zero-padded: sheet 3 gives "0K0003".
    return QStringLiteral("0K%1").arg(sheet, 4, 10, QLatin1Char('0'));
}

// Appends the parts of the document and names the last one written in LastExported.
class FieldWriter {
  public:
    FieldWriter(AppContext& context, XmlDocument& document, XmlExportProgress* progress,
                int itemsTotal)
        : context_(context), document_(document), progress_(progress), itemsTotal_(itemsTotal) {}

    bool write(const QString& text, const QString& label) {
        // LastExported changes only after a successful write, so a failure message names the last
        // piece that actually went out.
        if (!XmlWriteText(document_, text)) return false;
        context_.lastExported = label;
        if (progress_) progress_->exported(label, itemsWalked_, itemsTotal_);
        return true;
    }
    void setItemsWalked(int walked) { itemsWalked_ = walked; }

  private:
    AppContext& context_;
    XmlDocument& document_;
    XmlExportProgress* progress_;
    int itemsTotal_;
    int itemsWalked_ = 0;
};

// Only the columns the document uses. LIVEMAIN is the engine's own reading of
// "a main activity that is not withdrawn", the same test the main activity
// block has always been chosen by.
const QString kItemColumns = QStringLiteral(
    "SELECT BK9_01S01, BK9_01S02, BK9_01S03, BK9_01S04, BK9_01T, BK9_01S404, "
    "(BK9_01S04=True And BK9_01T<>True) AS LIVEMAIN FROM VA8_9Data ");
// The same filter serves the count, the survey and the row pass, so all three see the same set of
// item rows.
const QString kItemRows = QStringLiteral("WHERE TOROLT=False And DOKKOD=? And TETTIPKOD = 9");

class FieldsBuilder {
  public:
    FieldsBuilder(AppContext& context, Database& db, int dokkod, int itemsTotal,
                  XmlDocument& document, XmlExportProgress* progress)
        : db_(db), dokkod_(dokkod), out_(context, document, progress, itemsTotal) {}

    // mezokOpen tells the caller that the closing </mezok> is due.
    bool build(bool& mezokOpen) {
        readRegister();
        if (!writeFormInformation()) return false;
        // Set once the form information, which ends by opening <mezok>, is in the document, so
        // XmlFields closes it even if a later step fails.
        mezokOpen = true;
        if (!writeMainSheetHead()) return false;
        // The survey must run before the main sheet's footer, which carries the sheet count.
        const int sheets = surveyItems();
        if (!writeMainSheetFoot(sheets)) return false;
        if (!writeB01Head()) return false;
        return writeRows();
    }

  private:
    QString code() const { return QString::number(dokkod_); }

    void readRegister() {
        Recordset submission = db_.openRecordset(
            QStringLiteral("SELECT * FROM DOKUMENTUM WHERE TOROLT=False And DOKKOD=") + code() +
            u';');
        // Without a submission row, or without a positive company code, the fields stay empty and
        // the form is still written with blank values.
        if (submission.recordCount() == 0) return;
        submission_ = XmlSubmissionOf(submission);
        if (submission_.cegkod <= 0) return;
        Recordset company =
            db_.openRecordset(QStringLiteral("SELECT * FROM CEGEK WHERE TOROLT=False And CEGKOD=") +
                              QString::number(submission_.cegkod) + u';');
        if (company.recordCount() > 0) company_ = XmlCompanyOf(company);
    }

    // One pass over the items in their stored order: the main activity block
    // takes the first live main activity; the supplementary sheets are those
    // actually needed for the rows that will be written (a submission without
    // a main activity can spill onto a supplementary sheet too).
    int surveyItems() {
        // No ORDER BY here: the main activity is the first live one in stored order, while
        // writeRows orders the rows by BK9_01P2.
        Query items(db_, kItemColumns + kItemRows, {dokkod_});
        const XmlItemReader reader(items);
        const int liveMain = items.columnIndex(QStringLiteral("LIVEMAIN"));
        bool mainFound = false;
        int rows = 0;
        while (items.next()) {
            if (!mainFound && items.number(liveMain) != 0) {
                mainActivity_ = reader.item();
                mainActivity_.marker = QStringLiteral("U");
                mainFound = true;
            }
            // Counts the rows meant for writeRows: not the live main activity, and with a
            // description.
            if (!reader.isLiveMainActivity() && reader.hasDescription()) ++rows;
        }
        // Rows beyond the first two fill sheets of eight, rounded up: 2 rows need no sheet, 3 to
        // 10 need one, 11 need two.
        return rows <= kRowsOnB01 ? 0 : (rows - kRowsOnB01 + kRowsPerSheet - 1) / kRowsPerSheet;
    }

    bool writeFormInformation() {
        const QString text = QStringLiteral(
                                 "<nyomtatvanyinformacio><nyomtatvanyazonosito>13T201T"
                                 "</nyomtatvanyazonosito><nyomtatvanyverzio>2.0</nyomtatvanyverzio>"
                                 "<adozo><nev>") +
                             XmlEscaped(company_.name) + QStringLiteral("</nev><adoszam>") +
                             XmlEscaped(company_.taxNumber) +
                             QStringLiteral("</adoszam></adozo></nyomtatvanyinformacio><mezok>");
        return out_.write(text, QStringLiteral("[Adatlap-adószám:%1]").arg(company_.taxNumber));
    }

    bool writeMainSheetHead() {
        Mezok fields(buffer_);
        fields.add(u"0A0001E002A", QStringLiteral("2"))
            .add(u"0A0001E004A", submission_.date)
            .add(u"0A0001E005A", company_.name)
            .add(u"0A0001E006A", company_.taxNumber)
            .add(u"0A0001E008A", company_.registrationNumber)
            .add(u"0A0001E011A", QStringLiteral("X"));
        return out_.write(
            fields.text(),
            QStringLiteral("[13T201T-cégjegyzékszám:%1]").arg(company_.registrationNumber));
    }

    bool writeMainSheetFoot(int sheets) {
        Mezok fields(buffer_);
        // The sheet count field is left out when no supplementary sheet is needed.
        if (sheets > 0) fields.add(u"0A0001E013A", QString::number(sheets));
        fields.add(u"0A0001F001A", submission_.place)
            .add(u"0A0001F002A", submission_.date)
            .add(u"0A0001F003A", submission_.signatory);
        return out_.write(fields.text(),
                          QStringLiteral("[13T201T-aláíró:%1]").arg(submission_.signatory));
    }

    bool writeB01Head() {
        Mezok fields(buffer_);
        fields.add(u"0E0001B001A", company_.name).add(u"0E0001B002A", company_.taxNumber);
        // The main activity fields appear only when one with a description was found.
        if (!mainActivity_.description.isEmpty())
            fields.add(u"0E0001C012A", mainActivity_.marker)
                .add(u"0E0001C013A", mainActivity_.code)
                .add(u"0E0001C014A", mainActivity_.description)
                .add(u"0E0001C016A", mainActivity_.date);
        return out_.write(fields.text(),
                          QStringLiteral("[B01-Főtevékenység:%1]").arg(mainActivity_.code));
    }

    bool writeRows() {
        int counter = 0;
        int sheet = 1;
        int position = 0;
        int walked = 0;
        Query items(db_, kItemColumns + kItemRows + QStringLiteral(" ORDER BY BK9_01P2"),
                    {dokkod_});
        const XmlItemReader reader(items);
        while (items.next()) {
            // Every row read counts toward progress, skipped ones too, so it can reach the total
            // from XmlItemCount.
            out_.setItemsWalked(++walked);
            if (reader.isLiveMainActivity()) continue;
            const QString description = reader.description();
            if (description.isEmpty()) continue;
            const XmlItem item = reader.item(description);
            ++counter;
            // The first two rows fill B01's two fixed slots.
            if (counter <= kRowsOnB01) {
                if (!writeB01Row(counter, item)) return false;
                continue;
            }
            ++position;
            // A ninth position closes the full sheet with its footer and opens the next: with 11
            // rows, rows 3 to 10 fill sheet 1 and row 11 starts sheet 2 at position 1.
            if (position > kRowsPerSheet) {
                if (!writeSheetFooter(sheet)) return false;
                ++sheet;
                position = 1;
            }
            // Each sheet's header precedes its first row and sets currentSheetId_ for the rows
            // that follow.
            if (position == 1 && !writeSheetHeader(sheet)) return false;
            if (!writeSheetRow(position, item)) return false;
        }
        // A footer belongs only to a supplementary sheet that was begun.
        return position == 0 || writeSheetFooter(sheet);
    }

    bool writeB01Row(int counter, const XmlItem& item) {
        Mezok fields(buffer_);
        // Rows one and two of B01 use different field identifiers.
        if (counter == 1)
            fields.add(u"0E0001C017A", item.marker)
                .add(u"0E0001C018A", item.code)
                .add(u"0E0001C019A", item.description)
                .add(u"0E0001C021A", item.date);
        else
            fields.add(u"0E0001C022A", item.marker)
                .add(u"0E0001C023A", item.code)
                .add(u"0E0001C024A", item.description)
                .add(u"0E0001C026A", item.date);
        return out_.write(fields.text(), QStringLiteral("[B01-TEÁOR:") + item.code + u']');
    }

    bool writeSheetHeader(int sheet) {
        currentSheetId_ = sheetId(sheet);
        const QString& id = currentSheetId_;
        Mezok fields(buffer_);
        fields.add(id, u"B001A", QString::number(sheet))
            .add(id, u"B002A", company_.name)
            .add(id, u"B003A", company_.taxNumber);
        return out_.write(fields.text(), QStringLiteral("[Pótlap fejléc:%1]").arg(sheet));
    }

    // Rows follow their sheet's header, which names the sheet.
    bool writeSheetRow(int row, const XmlItem& item) {
        // rowId_ is reused so that each row does not build a new identifier string.
        QString& id = rowId_;
        id.truncate(0);
        id += currentSheetId_;
        id += QLatin1String("D000");
        // Example: sheet 1, row 3 gives "0K0001D0003", and the suffixes then make "0K0001D0003AA"
        // and the rest.
        id += QChar(u'0' + row);  // 1 to 8
        Mezok fields(buffer_);
        fields.add(id, u"AA", item.marker)
            .add(id, u"BA", item.code)
            .add(id, u"CA", item.description)
            .add(id, u"EA", item.date);
        return out_.write(fields.text(), QStringLiteral("[Pótlap-TEÁOR:") + item.code + u']');
    }

    bool writeSheetFooter(int sheet) {
        const QString id = sheetId(sheet);
        Mezok fields(buffer_);
        fields.add(id, u"E001A", submission_.place)
            .add(id, u"E002A", submission_.date)
            .add(id, u"E003A", submission_.signatory);
        return out_.write(fields.text(), QStringLiteral("[Pótlap lábléc:%1]").arg(sheet));
    }

    Database& db_;
    const int dokkod_;
    FieldWriter out_;
    XmlSubmission submission_;
    XmlCompany company_;
    XmlItem mainActivity_;
    QString currentSheetId_;
    QString buffer_;
    QString rowId_;
};

}  // namespace

bool XmlFields(AppContext& context, Database& db, int dokkod, int itemsTotal, XmlDocument& document,
               XmlExportProgress* progress) {
    // A non-positive code writes nothing and fails.
    if (dokkod <= 0) return false;
    bool mezokOpen = false;
    bool written = false;
    try {
        written =
            FieldsBuilder(context, db, dokkod, itemsTotal, document, progress).build(mezokOpen);
    } catch (const std::exception&) {
        written = false;
    }
    // The list of fields is closed whatever happened; the outcome stays as it was.
    if (mezokOpen) XmlWriteText(document, QStringLiteral("</mezok>"));
    return written;
}

int XmlItemCount(Database& db, int dokkod) {
    // Counts every item row of the submission under the shared filter, including the live main
    // activity and rows without a description.
    Query count(db, QStringLiteral("SELECT Count(*) FROM VA8_9Data ") + kItemRows, {dokkod});
    // An empty result gives 0.
    return count.next() ? static_cast<int>(count.number(0)) : 0;
}
