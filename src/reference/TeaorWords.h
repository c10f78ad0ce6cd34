#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The Hungarian word work of the TEÁOR word search, shared by the index that
// the generator builds and by the search that reads it, so that both see the
// same words.
//
// The index keeps to FTS5's own unicode61 tokenizer, which folds letter case
// and accents and splits at every character that is not a letter or a digit;
// a custom tokenizer would make the file unreadable for the sqlite3 shell.
// What unicode61 cannot know is done here, before the text reaches it:
// - the words of a text are kept as written, less the words that say nothing
//   of an activity ("a", "és", "tartozik" …) and the numbers (class codes);
// - a compound word is followed by its tails ("szépségápolás" by "ápolás",
//   "adótanácsadás" by "tanácsadás" and "adás"), so that a word searched by its
//   beginning finds the word inside the compound too; the parts are found
//   against the words the classification itself uses;
// - a word with a verbal prefix is followed by the word without it
//   ("kifejlesztése" by "fejlesztése").
// Suffixes are not stripped from the texts: the search matches word
// beginnings, which covers "könyvelés" in "könyvelési".
namespace TeaorWords {

// Lower case without accents: "Fodrászat" -> "fodraszat", "Ő" -> "o". The
// same folding as unicode61 with remove_diacritics 2.
QString fold(const QString& word);

// The words of a text as written (the "_" break mark of a class name taken
// out first), split at everything that is not a letter or a digit.
QStringList rawWords(const QString& text);

// Whether a folded word carries no meaning for the search.
bool isStopWord(const QString& folded);

// A description without its heading lines ("Ebbe a szakágazatba tartozik:").
QString descriptionBody(const QString& text);

// Whether a folded text is a word the classification uses, as the index or the
// generator's vocabulary knows it.
using KnownWord = std::function<bool(const QString& folded)>;

// The parts of a folded compound word, each part a known word and the last one
// a known word, perhaps with a short ending: "szoftverfejlesztes" ->
// {"szoftver", "fejlesztes"}. Empty when the word is not such a compound.
QStringList compoundParts(const QString& folded, const KnownWord& known);

// The tails a word is indexed with besides itself, in the word's own letters:
// those of its compound parts and the word after a verbal prefix.
QStringList tails(const QString& word, const KnownWord& known);

// The text stored in a column of the index: the meaningful words of the text
// as written, each followed by its tails between brackets, separated by
// blanks: "Fodrászat szépségápolás (ápolás)".
QString indexText(const QString& text, const KnownWord& known);

// A folded word of a question without its last inflectional ending, when at
// least four letters stay: "epitese" -> "epites", "fodraszatot" -> "fodraszat".
// The word itself when it has none.
QString withoutEnding(const QString& folded);

}  // namespace TeaorWords
