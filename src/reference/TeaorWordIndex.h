#pragma once

#include "reference/TeaorClassification.h"

#include <QString>
#include <QStringList>
#include <vector>

class Database;

// The word indexes of the TEÁOR classes in Feteor.mdb, FTS5 tables that the
// generator fills at build time. The TEÁOR 08 one from the table TEAOR:
//
//   TEAORSZAVAK (KOD UNINDEXED, NEV, IDE, NEM, KOZ), tokenize unicode61 remove_diacritics 2
//   TEAORSZOTAR, its fts5vocab table: every word the index knows
//
// One row a class. NEV holds the words of its name, IDE those of what belongs
// to it, KOZ the everyday words of TEAORKOZSZO ("ügyvéd", "óvoda") where the
// official texts say it otherwise; NEM holds what the "does not belong" texts of other classes send
// to it ("- a parókakészítés, lásd: 32.99" is a word of 3299, not of the class that says it), so
// that a class is never offered for what it excludes. Each column holds the meaningful words as
// written, each followed by its tails between brackets (see TeaorWords), so the rows read well in
// the sqlite3 shell and the search can show which words matched.
//
// The TEÁOR 25 one, TEAOR25SZAVAK with TEAOR25SZOTAR, has the same columns.
// KSH's contents of the TEÁOR 25 classes were not found, so beside the name
// of the class it takes what TEÁOR 08 says, through the 08 -> 25 key: IDE
// holds the name and the contents of every 08 class that converts to this
// class alone, NEM what other classes' "does not belong" texts send to them,
// and KOZ their everyday words. A 08 class that split with this class among
// its targets gives KOZ its name and everyday words, so that a company that
// asks by the name it knew its activity by finds every class that activity
// may now be in, and NEM its contents, of which only a part belongs here.
namespace TeaorWordIndex {

inline const QString kTable = QStringLiteral("TEAORSZAVAK");
inline const QString kVocabulary = QStringLiteral("TEAORSZOTAR");
inline const QString kTable25 = QStringLiteral("TEAOR25SZAVAK");
inline const QString kVocabulary25 = QStringLiteral("TEAOR25SZOTAR");

// The tables of a classification's index, and its classes' table.
struct Tables {
    QString index;
    QString vocabulary;
    QString classes;
};
Tables TablesOf(TeaorClassification classification);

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

// Fills the classification's index from the tables of the open file,
// replacing what it held. Throws DbError.
void fill(Database& db, TeaorClassification classification = TeaorClassification::Teaor08);

}  // namespace TeaorWordIndex
