/*
 * Moves signatories between three forms: Signatory values, rows of TJOGKEPV, and list rows whose
 * empty texts are single blanks. SignatoryStore writes a person inside one transaction. A new
 * person first gets a code from the key allocation, a default mark clears the mark on every other
 * row, and a caller's list update runs before the commit, so its failure leaves the write
 * uncommitted. Removing only sets the deleted flag, and the list definition reads rows without it.
 */
#include "reference/Signatories.h"

#include "core/AppContext.h"
#include "core/BusyIndicator.h"
#include "core/ProgramPaths.h"
#include "store/KeyAllocation.h"
#include "store/OpenDataFile.h"

namespace {

const QString kTable = QStringLiteral("TJOGKEPV");
const QString kBlank = QStringLiteral(" ");

// A text of only spaces is stored as empty, so blanks typed into a field do not become a value.
QString stored(const QString& text) {
    return text.trimmed().isEmpty() ? QString() : text;
}

QString shown(const QString& text) {
    return text.isEmpty() ? kBlank : text;
}

// The reverse of shown: only a lone blank reads as empty; two blanks stay as they are.
QString read(const QString& cell) {
    return cell == kBlank ? QString() : cell;
}

Signatory normalised(const Signatory& person) {
    Signatory s = person;
    // Every text field is trimmed-checked the same way; isDefault and code are copied unchanged.
    for (QString* text : {&s.name, &s.name2, &s.postalCode, &s.place, &s.street, &s.houseNumber,
                          &s.postalAddress, &s.email, &s.phone, &s.chamberName, &s.chamberNumber})
        *text = stored(*text);
    return s;
}

void write(Recordset& row, const Signatory& s) {
    row.setField(QStringLiteral("AKTUALIS"), s.isDefault);
    row.setField(QStringLiteral("KEPVNEV"), s.name);
    row.setField(QStringLiteral("KEPVNEV2"), s.name2);
    row.setField(QStringLiteral("IRODAIRSZ"), s.postalCode);
    row.setField(QStringLiteral("IRODAHELYSEG"), s.place);
    row.setField(QStringLiteral("IRODAUTCA"), s.street);
    row.setField(QStringLiteral("IRODAHAZSZAM"), s.houseNumber);
    row.setField(QStringLiteral("POSTACIM"), s.postalAddress);
    row.setField(QStringLiteral("EMAIL"), s.email);
    row.setField(QStringLiteral("TELEFON"), s.phone);
    row.setField(QStringLiteral("KAMARANEV"), s.chamberName);
    row.setField(QStringLiteral("KAMARASZAM"), s.chamberNumber);
}

// Takes the default mark from every row but the one with code. Every other
// row, not only the one marked before: two marks left by an older copy of the
// program are put right as well.
QList<int> clearOtherDefaults(Database& db, int code) {
    QList<int> cleared;
    Recordset marked =
        db.openRecordset(QStringLiteral("SELECT * FROM TJOGKEPV WHERE AKTUALIS = TRUE;"));
    for (marked.moveFirst(); !marked.eof(); marked.moveNext()) {
        const int other = static_cast<int>(marked.number(QStringLiteral("KEPVKOD")));
        if (other == code) continue;
        marked.edit();
        marked.setField(QStringLiteral("AKTUALIS"), false);
        marked.update();
        cleared << other;
    }
    return cleared;
}

// A new code for a new person. The key row is released at once; a release that
// failed is tried once more, so that the row is not left locked for the others.
int newCode(AppContext& context) {
    KeyAllocation keys(context);
    const int code = keys.newCode(kTable);
    // Zero means no code could be had; store then writes nothing.
    if (code == 0) return 0;
    if (keys.releaseCode(kTable, code)) return code;
    // A code whose release failed twice is not used, so the person is not stored.
    keys.releaseCode(kTable, code);
    return 0;
}

}  // namespace

namespace Signatories {

ListDefinition listDefinition(const ProgramPaths& paths) {
    // Columns this narrow are carried and not seen; the fields must stay in the order of
    // Signatories::Column, which listRow and fromListRow follow too.
    const double hidden = 0.00001;
    const QString dot = QStringLiteral(".");
    return {paths.lapokDb(),
            kTable,
            QStringLiteral("SELECT * FROM TJOGKEPV WHERE TOROLT = FALSE ORDER BY KEPVNEV;"),
            {{QStringLiteral("Név"), 0.3, QStringLiteral("KEPVNEV")},
             {QStringLiteral("Irszám"), 0.05, QStringLiteral("IRODAIRSZ")},
             {QStringLiteral("Helység"), 0.2, QStringLiteral("IRODAHELYSEG")},
             {QStringLiteral("Utca"), 0.2, QStringLiteral("IRODAUTCA")},
             {QStringLiteral("Házszám"), 0.1, QStringLiteral("IRODAHAZSZAM")},
             {dot, hidden, QStringLiteral("EMAIL")},
             {dot, hidden, QStringLiteral("POSTACIM")},
             {dot, hidden, QStringLiteral("TELEFON")},
             {dot, hidden, QStringLiteral("KAMARANEV")},
             {dot, hidden, QStringLiteral("KAMARASZAM")},
             {dot, hidden, QStringLiteral("AKTUALIS")},
             {dot, hidden, QStringLiteral("KEPVKOD")},
             {dot, hidden, QStringLiteral("KEPVNEV2")}},
            0};
}

QStringList listRow(const Signatory& s) {
    QStringList row;
    // Thirteen texts in Column order, matching the fields of listDefinition, so an added row lines
    // up with the rows read.
    row << shown(s.name) << shown(s.postalCode) << shown(s.place) << shown(s.street)
        << shown(s.houseNumber) << shown(s.email) << shown(s.postalAddress) << shown(s.phone)
        << shown(s.chamberName) << shown(s.chamberNumber)
        << (s.isDefault ? QStringLiteral("True") : QStringLiteral("False"))
        << QString::number(s.code) << shown(s.name2);
    return row;
}

Signatory fromListRow(const QStringList& row) {
    Signatory s;
    s.name = read(row.value(Name));
    s.postalCode = read(row.value(PostalCode));
    s.place = read(row.value(Place));
    s.street = read(row.value(Street));
    s.houseNumber = read(row.value(HouseNumber));
    s.email = read(row.value(Email));
    s.postalAddress = read(row.value(PostalAddress));
    s.phone = read(row.value(Phone));
    s.chamberName = read(row.value(ChamberName));
    s.chamberNumber = read(row.value(ChamberNumber));
    // Only the exact text "True" counts as default, as yes/no cells are written that way.
    s.isDefault = row.value(Default) == QLatin1String("True");
    // Blanks around the code are trimmed; a text that is not a number gives 0, a person not
    // stored.
    s.code = row.value(Code).trimmed().toInt();
    s.name2 = read(row.value(Name2));
    return s;
}

PlaceFromCode placeFromPostalCode(const QString& postalCode) {
    // For example "1" gives Budapest at once, "8200" is looked up, and "82" keeps the place as it
    // is.
    if (postalCode.startsWith(u'1')) return PlaceFromCode::Budapest;
    if (postalCode.size() == kPostalCodeLength) return PlaceFromCode::LookUp;
    return PlaceFromCode::Keep;
}

}  // namespace Signatories

SignatoryStore::Result SignatoryStore::store(const Signatory& person, bool isNew,
                                             const ListUpdate& updateList) {
    Result result;
    result.stored = normalised(person);
    // A stored person without a code gives Failed with nothing written.
    if (!isNew && person.code <= 0) return result;
    const int code = isNew ? newCode(context_) : person.code;
    if (code == 0) return result;
    result.stored.code = code;
    try {
        const BusyScope busy(context_.busyIndicator());
        Database db = openDataFile(context_, context_.paths().lapokDb());
        Transaction transaction(db);
        Recordset row =
            isNew ? db.openRecordset(QStringLiteral("SELECT * FROM TJOGKEPV WHERE KEPVKOD = -1;"))
                  : db.openRecordset(QStringLiteral("SELECT * FROM TJOGKEPV WHERE KEPVKOD = ?;"),
                                     {code});
        // A stored person no longer found gives Failed and returns before the commit.
        if (!isNew && row.recordCount() == 0) return result;
        // The other marks are cleared in the same transaction as the write, so they are committed
        // with it or not at all.
        if (result.stored.isDefault) result.lostDefault = clearOtherDefaults(db, code);
        if (isNew) {
            row.addNew();
            row.setField(QStringLiteral("KEPVKOD"), code);
            row.setField(QStringLiteral("TOROLT"), false);
        } else {
            row.edit();
        }
        write(row, result.stored);
        row.update();
        // The list is updated while the transaction is still open; false returns ListFailed before
        // the commit.
        if (updateList && !updateList(result)) {
            result.outcome = Outcome::ListFailed;
            return result;
        }
        transaction.commit();
        result.outcome = Outcome::Stored;
    } catch (const DbError&) {
        result.outcome = Outcome::Failed;
    }
    return result;
}

bool SignatoryStore::remove(int code) {
    // A code of 0 or less is refused without opening the file.
    if (code <= 0) return false;
    try {
        const BusyScope busy(context_.busyIndicator());
        Database db = openDataFile(context_, context_.paths().lapokDb());
        Recordset row =
            db.openRecordset(QStringLiteral("SELECT * FROM TJOGKEPV WHERE KEPVKOD = ?;"), {code});
        if (row.recordCount() == 0) return false;
        row.edit();
        // The row stays in the table with its deleted flag set, and listDefinition's SELECT leaves
        // it out; no transaction is used here.
        row.setField(QStringLiteral("TOROLT"), true);
        row.update();
        return true;
    } catch (const DbError&) {
        return false;
    }
}
