// The clipboard text of the items: the exported lines, the cleaning of text
// from other programs, and reading by numbers and by descriptions.
#include "common/ScriptedPrompter.h"
#include "core/Messages.h"
#include "items/ClipboardText.h"
#include "register/FilterChars.h"

#include <QtTest>

Q_DECLARE_METATYPE(ItemValues)

namespace {

// A master list searched as the quick search does: the first class, in the
// list's order, whose code or description begins with the text.
class ListLookup : public ClipboardText::MasterLookup {
  public:
    explicit ListLookup(std::vector<TeaorClass> classes) : classes_(std::move(classes)) {}
    std::optional<TeaorClass> findCode(const QString& code) override {
        return find(code, &TeaorClass::code);
    }
    std::optional<TeaorClass> findDescription(const QString& text) override {
        if (text.isEmpty()) return classes_.front();
        return find(text, &TeaorClass::name);
    }
    QStringList searched;

  private:
    std::optional<TeaorClass> find(const QString& text, QString TeaorClass::*field) {
        searched << text;
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty()) return std::nullopt;
        for (const TeaorClass& c : classes_)
            if ((c.*field).startsWith(trimmed, Qt::CaseInsensitive)) return c;
        return std::nullopt;
    }
    std::vector<TeaorClass> classes_;
};

ListLookup master() {
    return ListLookup({{"0111", "Gabonaféle, hüvelyes, olajos_mag termesztése"},
                       {"0112", "Rizstermesztés"},
                       {"1200", "Dohánytermék gyártása"},
                       {"4711", "Élelmiszer jellegű _bolti vegyes kiskereskedelem"}});
}

ItemValues item(const QString& code, const QString& year, const QString& line1,
                const QString& line2 = {}, const QString& permit = {}, const QString& date = {},
                bool withdrawn = false) {
    ItemValues v;
    v.code = code;
    v.year = year;
    v.line1 = line1;
    v.line2 = line2;
    v.permit = permit;
    v.date404 = date;
    v.withdrawn = withdrawn;
    return v;
}

QStringList codes(const std::vector<ClipboardText::ReadItem>& items) {
    QStringList list;
    for (const auto& i : items) list << i.code;
    return list;
}

}  // namespace

class ClipboardTextTest : public QObject {
    Q_OBJECT

  private:
    ScriptedPrompter prompter_;
    Messages messages_{prompter_};

  private slots:
    void init() { prompter_.clear(); }

    void exportLines_data() {
        QTest::addColumn<ItemValues>("values");
        QTest::addColumn<QString>("line");
        QTest::newRow("four-character code")
            << item("0111", "08", "Gabona", "termesztés") << "0111 '08    Gabona termesztés";
        QTest::newRow("code of two") << item("12", "08", "Dohány") << "12   '08    Dohány ";
        QTest::newRow("blank code") << item(" ", "08", "Szöveg") << "     '08    Szöveg ";
        QTest::newRow("no year") << item("0111", " ", "Gabona") << "0111         Gabona ";
        QTest::newRow("tags in order")
            << item("0111", "08", " Gabona ", " b ", " E-12 ", "2026.01.02", true)
            << "0111 '08    Gabona b    <<E-12>>    <<2026.01.02>>    <<Törölve>>";
        QTest::newRow("blank date, no tag")
            << item("0111", "08", "a", "b", {}, "____.__.__") << "0111 '08    a b";
    }
    void exportLines() {
        QFETCH(ItemValues, values);
        QFETCH(QString, line);
        QCOMPARE(ClipboardText::exportLine(values), line);
    }

    // Each line after CR LF, none after the last; an empty code leaves the item out.
    void exportTextFrame() {
        const QString text = ClipboardText::exportText(
            {item("0111", "08", "a"), item({}, "08", "kimarad"), item(" ", {}, "b")});
        QCOMPARE(text, QStringLiteral("\r\n0111 '08    a \r\n             b "));
    }

    // Tabs become blanks, lone LFs end lines as CR LF, other control characters
    // go, and so do the bidirectional and zero-width ones.
    void incomingTextIsCleaned() {
        const QString raw = QStringLiteral("0111\tGabona\v\f\x01x\u202E\u200B\r\n0112\nRizs\r") +
                            QChar(0) + QStringLiteral("\u0085v\u2066ége\u2069\uFEFF");
        QCOMPARE(ClipboardText::cleanIncoming(raw),
                 QStringLiteral("0111 Gabonax\r\n0112\r\nRizs\rvége"));
    }

    // The exported text read back by numbers gives every item, the last one
    // too, with the master's descriptions.
    void roundTripByNumbers() {
        const QString text = ClipboardText::exportText(
            {item("0111", "08", "régi szöveg"), item("4711", "08", "x", {}, {}, "2026.01.01", true),
             item("0112", "08", "utolsó")});
        ListLookup lookup = master();
        const auto read =
            ClipboardText::readByNumbers(messages_, text, lookup, QStringLiteral("08"));
        QCOMPARE(codes(read), (QStringList{"0111", "4711", "0112"}));
        QCOMPARE(read.at(1).line1, QStringLiteral("Élelmiszer jellegű "));
        QCOMPARE(read.at(1).line2, QStringLiteral("bolti vegyes kiskereskedelem"));
        QCOMPARE(read.at(2).year, QStringLiteral("08"));
        QVERIFY(prompter_.shown.isEmpty());
    }

    // "12.3" is four characters not in the list: the question shows them; Yes
    // skips the line, No ends the reading with what was read.
    void unknownCodeAsks() {
        ListLookup lookup = master();
        prompter_.answer(Msg::Answer::Yes);
        auto read = ClipboardText::readByNumbers(
            messages_, QStringLiteral("12.3 Valami\r\n0112 Rizs"), lookup, QStringLiteral("03"));
        QCOMPARE(codes(read), (QStringList{"0112"}));
        QCOMPARE(read.front().year, QStringLiteral("03"));
        QCOMPARE(prompter_.shown.size(), 1);
        QCOMPARE(prompter_.shown.front().text,
                 QStringLiteral("Értelmetlen TEÁOR: 12.3\nFolytassam a beolvasást?"));
        QCOMPARE(prompter_.shown.front().defaultAnswer, Msg::Answer::Yes);

        prompter_.clear();
        prompter_.answer(Msg::Answer::No);
        read = ClipboardText::readByNumbers(messages_, QStringLiteral("0111\r\n9999\r\n0112"),
                                            lookup, QStringLiteral("08"));
        QCOMPARE(codes(read), (QStringList{"0111"}));
    }

    // A code with a character no one sees is neither looked up nor changed:
    // the line is refused with a question whether to go on.
    void hiddenCharacterInACodeIsRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("control character, go on")
            << QStringLiteral("62\u00019 Dohány\r\n0112 Rizs") << int(Msg::Answer::Yes)
            << QStringList{"0112"} << "62<U+0001>9";
        QTest::newRow("right-to-left override, stop")
            << QStringLiteral("0111\r\n\u202E011 Gabona\r\n0112") << int(Msg::Answer::No)
            << QStringList{"0111"} << "<U+202E>011";
        QTest::newRow("tab after two digits")
            << QStringLiteral("01\t11\n0112") << int(Msg::Answer::Yes) << QStringList{"0112"}
            << "01<U+0009>1";
        // A byte-order mark before the text marks its encoding; lone LFs end lines.
        QTest::newRow("byte-order mark before the text")
            << QStringLiteral("\uFEFF0111 Gabona\n0112") << int(Msg::Answer::Yes)
            << QStringList{"0111", "0112"} << "";
    }
    void hiddenCharacterInACodeIsRefused() {
        QFETCH(QString, text);
        QFETCH(int, answer);
        QFETCH(QStringList, codes);
        QFETCH(QString, shown);
        ListLookup lookup = master();
        prompter_.answer(Msg::Answer(answer));
        const auto read =
            ClipboardText::readByNumbers(messages_, text, lookup, QStringLiteral("08"));
        QCOMPARE(::codes(read), codes);
        if (shown.isEmpty()) {
            QVERIFY(prompter_.shown.isEmpty());
            return;
        }
        QCOMPARE(prompter_.texts(),
                 QStringList{QStringLiteral("A TEÁOR szám nem látható karaktert tartalmaz: [%1]\n"
                                            "A program az ilyen számot nem javítja ki magától, "
                                            "ezt a sort nem olvassa be.\nFolytassam a "
                                            "beolvasást?")
                                 .arg(shown)});
        QCOMPARE(prompter_.last().icon, Msg::Icon::Question);
        QCOMPARE(prompter_.last().defaultAnswer, Msg::Answer::Yes);
        for (const QString& searched : lookup.searched) QVERIFY(!HasHiddenChars(searched));
    }

    // Two lines of one paragraph, a blank line, and a last line without a line
    // end give two items; the last keeps its last character.
    void paragraphsByDescriptions() {
        ListLookup lookup = master();
        prompter_.answer(Msg::Answer::Yes);
        const auto read = ClipboardText::readByDescriptions(
            messages_, QStringLiteral("Rizs-\r\ntermesztés  \r\n   \r\nSajátos tevékenység X"),
            lookup, QStringLiteral("08"));
        QCOMPARE(read.size(), size_t(2));
        QCOMPARE(lookup.searched, (QStringList{"Rizs- termesztés", "Sajátos tevékenység X"}));
        QCOMPARE(read.at(1).line1, QStringLiteral("Sajátos tevékenység X"));
        QCOMPARE(read.at(1).code, QString());
        QCOMPARE(read.at(1).year, QStringLiteral("08"));
        QCOMPARE(prompter_.shown.size(), 2);

        // Found by the beginning of its text, the item is the master's class;
        // characters no one sees are no part of the text.
        prompter_.clear();
        const auto found = ClipboardText::readByDescriptions(
            messages_, QStringLiteral("\u202ADohány\u200Btermék gyártása\u202C\r\n\r\n"), lookup,
            QStringLiteral("08"));
        QCOMPARE(found.size(), size_t(1));
        QCOMPARE(found.front().code, QStringLiteral("1200"));
        // A trailing blank line makes no extra item and no question.
        QVERIFY(prompter_.shown.isEmpty());
    }

    // A paragraph longer than a line breaks before its last word; one without
    // blanks goes whole to line 2, and its empty line 1 takes the class
    // selected in the list, as the quick search does with an empty text.
    void longParagraphs() {
        ListLookup lookup = master();
        const QString words = QStringLiteral(
            "nagyon hosszú tevékenység leírása amely nem fér el "
            "egy sorban");
        const QString single = QString(55, u'x');
        prompter_.answer(Msg::Answer::Yes);
        prompter_.answer(Msg::Answer::Yes);
        const auto read = ClipboardText::readByDescriptions(
            messages_, words + QStringLiteral("\r\n\r\n") + single, lookup, QStringLiteral("08"));
        QCOMPARE(read.size(), size_t(2));
        QCOMPARE(read.at(0).line1, words.left(words.lastIndexOf(u' ')));
        QCOMPARE(read.at(0).line2, QStringLiteral("sorban"));
        QCOMPARE(read.at(1).code, QStringLiteral("0111"));
        QCOMPARE(prompter_.shown.size(), 1);
    }
};

QTEST_GUILESS_MAIN(ClipboardTextTest)
#include "tst_clipboard_text.moc"
