#pragma once

#include "reference/ListDefinition.h"

#include <QList>
#include <QString>
#include <functional>

class AppContext;
class ProgramPaths;

// One signatory or representative, a row of TJOGKEPV in the data folder's
// LAPOK.MDB. Texts are as the user typed them; storing turns a text that is
// blank after trimming into empty text.
struct Signatory {
    int code = 0;            // KEPVKOD, 0 for a person not stored yet
    QString name;            // KEPVNEV, the only mandatory value
    QString name2;           // KEPVNEV2
    QString postalCode;      // IRODAIRSZ
    QString place;           // IRODAHELYSEG
    QString street;          // IRODAUTCA
    QString houseNumber;     // IRODAHAZSZAM
    QString postalAddress;   // POSTACIM
    QString email;           // EMAIL
    QString phone;           // TELEFON
    QString chamberName;     // KAMARANEV
    QString chamberNumber;   // KAMARASZAM
    bool isDefault = false;  // AKTUALIS
};

namespace Signatories {

// The columns of the signatory list window, in the order the edit window reads
// them back: five shown, eight carried in columns too narrow to see.
enum Column {
    Name,
    PostalCode,
    Place,
    Street,
    HouseNumber,
    Email,
    PostalAddress,
    Phone,
    ChamberName,
    ChamberNumber,
    Default,
    Code,
    Name2,
    ColumnCount
};

// The live persons in name order, as the list window shows them.
ListDefinition listDefinition(const ProgramPaths& paths);

// A person as a list row: an empty text as a single blank, the default mark as
// "True" or "False", the code as a number.
QStringList listRow(const Signatory& person);
// A person read back from a list row (a single blank reads as empty text).
Signatory fromListRow(const QStringList& row);

// The entry limits of the visible fields.
constexpr int kNameLength = 50;
constexpr int kPostalCodeLength = 4;
constexpr int kPlaceLength = 60;
constexpr int kStreetLength = 60;
constexpr int kHouseNumberLength = 25;

// What the postal code says of the place: codes of Budapest begin with 1 and
// are known at the first digit; any other place needs the whole code to be
// looked up in the place list.
enum class PlaceFromCode { Keep, Budapest, LookUp };
PlaceFromCode placeFromPostalCode(const QString& postalCode);
inline QString budapest() {
    return QStringLiteral("Budapest");
}

}  // namespace Signatories

// Stores and deletes persons of TJOGKEPV. Every failure ends with the database
// as it was; the caller tells the user.
class SignatoryStore {
  public:
    explicit SignatoryStore(AppContext& context) : context_(context) {}

    enum class Outcome { Stored, Failed, ListFailed };
    struct Result {
        Outcome outcome = Outcome::Failed;
        Signatory stored;        // as written, with its code
        QList<int> lostDefault;  // other persons whose default mark was cleared
    };
    // Runs after the row is written and before the transaction commits, so that
    // a list that cannot take the row undoes the store (false rolls back).
    using ListUpdate = std::function<bool(const Result&)>;

    // A new person gets the next code of the key row "TJOGKEPV"; a stored one
    // (isNew false) is changed in place, and without a code there is nothing to
    // change. A person marked as default takes the mark from every other row.
    Result store(const Signatory& person, bool isNew, const ListUpdate& updateList = {});

    // Marks a live person as deleted; false when there is none with the code or
    // the engine failed.
    bool remove(int code);

  private:
    AppContext& context_;
};
