#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class Database;

// The word index of the TEÁOR 08 classes in Feteor.mdb, an FTS5 table that
// the generator fills at build time from the table TEAOR:
//
//   TEAORSZAVAK (KOD UNINDEXED, NEV, IDE, NEM), tokenize unicode61 remove_diacritics 2
//   TEAORSZOTAR, its fts5vocab table: every word the index knows
//
// One row a class. NEV holds the words of its name, IDE those of what belongs
// to it, with the everyday words of TEAORKOZSZO ("ügyvéd", "óvoda") where the
// official texts say it otherwise; NEM holds what the "does not belong" texts of other classes send
// to it ("- a parókakészítés, lásd: 32.99" is a word of 3299, not of the class that says it), so
// that a class is never offered for what it excludes. Each column holds the meaningful words as
// written, each followed by its tails between brackets (see TeaorWords), so the rows read well in
// the sqlite3 shell and the search can show which words matched.
namespace TeaorWordIndex {

inline const QString kTable = QStringLiteral("TEAORSZAVAK");
inline const QString kVocabulary = QStringLiteral("TEAORSZOTAR");

// One entry of a "does not belong" text that names where it belongs.
struct Pointer {
    QString text;       // the entry without its dash and its "lásd: …"
    QStringList codes;  // the codes named, without dots: "3299", "711"
};
// The entries of a "does not belong" text that name classes or groups; those
// that name a division, a section or nothing are left out, as too broad to
// point at a class.
std::vector<Pointer> pointersOf(const QString& notBelongs);

// A word of a column as stored, with its tails.
struct StoredWord {
    QString word;
    QStringList tails;
};
// Reads a column's text back into its words.
std::vector<StoredWord> storedWords(const QString& columnText);

// Fills the index from the table TEAOR of the open file, replacing what it
// held. Throws DbError.
void fill(Database& db);

}  // namespace TeaorWordIndex
