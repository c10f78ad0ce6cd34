/*
 * Checks the keyboard rules for input fields in two layers. keyPasses is probed directly with a
 * rule, the text a key produced and its modifiers. KeyFilter::install is exercised on a real
 * QLineEdit, where each typed character is either kept or dropped with a beeping warning. Warnings
 * go to a ScriptedPrompter shared with one AppContext built for the whole test case, so init
 * clears it before each test and expectRefusals compares what it collected.
 */
#include "app/KeyFilters.h"
#include "common/KeyTyping.h"
#include "common/ScriptedPrompter.h"
#include "core/AppContext.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

// Lets KeyRule travel through the QTest data columns and QFETCH.
Q_DECLARE_METATYPE(KeyRule)

class KeyFiltersTest : public QObject {
    Q_OBJECT

  private:
    // Gives the AppContext a program folder that is removed together with the test object.
    QTemporaryDir dir_;
    ScriptedPrompter prompter_;
    FixedClock clock_;
    std::unique_ptr<AppContext> context_;

    // Each refused keystroke must produce one message with the same text, title, Exclamation icon
    // and beep flag. The separate beep counter must match the message count, so a refusal that
    // beeps twice or not at all fails.
    void expectRefusals(int count, const QString& text, const QString& title) {
        QCOMPARE(prompter_.shown.size(), count);
        for (const Message& message : std::as_const(prompter_.shown)) {
            QCOMPARE(message.text, text);
            QCOMPARE(message.title, title);
            QCOMPARE(message.icon, Msg::Icon::Exclamation);
            QVERIFY(message.beep);
        }
        QCOMPARE(prompter_.beeps, count);
    }

  private slots:
    void initTestCase() {
        // Built once and reused by every test; only the prompter's record is reset per test.
        context_ =
            std::make_unique<AppContext>(ProgramPaths(dir_.path()), Settings{}, prompter_, clock_);
    }
    void init() { prompter_.clear(); }

    void decision_data() {
        QTest::addColumn<KeyRule>("rule");
        QTest::addColumn<QString>("text");
        // Modifiers are kept as int in the data table and turned back into Qt::KeyboardModifiers
        // at the call.
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("passes");
        const auto digits = KeyRule::DigitsOnly;
        const auto names = KeyRule::LettersDigitsOnly;
        const int none = Qt::NoModifier;
        const int shift = Qt::ShiftModifier;
        const int ctrl = Qt::ControlModifier;
        // AltGr arrives as Ctrl plus Alt, and such a key is judged by its character, unlike a
        // plain Ctrl shortcut.
        const int altGr = Qt::ControlModifier | Qt::AltModifier;

        QTest::newRow("digits: 0") << digits << "0" << none << true;
        QTest::newRow("digits: 9") << digits << "9" << none << true;
        QTest::newRow("digits: letter") << digits << "a" << none << false;
        QTest::newRow("digits: accented letter") << digits << "é" << none << false;
        QTest::newRow("digits: blank") << digits << " " << none << false;
        QTest::newRow("digits: full stop") << digits << "." << none << false;
        QTest::newRow("digits: minus") << digits << "-" << none << false;
        // Control characters such as Enter, Backspace, Tab and Delete pass under the digits rule,
        // as does a key with no text at all.
        QTest::newRow("digits: Enter") << digits << "\r" << none << true;
        QTest::newRow("digits: Backspace") << digits << "\b" << none << true;
        QTest::newRow("digits: Tab") << digits << "\t" << none << true;
        QTest::newRow("digits: arrow (no text)") << digits << "" << none << true;
        QTest::newRow("digits: Delete") << digits << "\x7f" << none << true;
        // With Ctrl alone the key passes whatever its text, so clipboard shortcuts still work in
        // restricted fields.
        QTest::newRow("digits: Ctrl+V") << digits << "\x16" << ctrl << true;
        QTest::newRow("digits: Ctrl with a letter text") << digits << "v" << ctrl << true;
        QTest::newRow("digits: AltGr character") << digits << "\\" << altGr << false;
        // Text of several characters passes only if every character is allowed: 12 passes, 1x does
        // not.
        QTest::newRow("digits: two digits at once") << digits << "12" << none << true;
        QTest::newRow("digits: digit and letter at once") << digits << "1x" << none << false;

        QTest::newRow("names: digit") << names << "7" << none << true;
        QTest::newRow("names: a") << names << "a" << none << true;
        QTest::newRow("names: Z") << names << "Z" << shift << true;
        const QString hungarian = QStringLiteral("ÁÉÍÓÖŐÚÜŰáéíóöőúüű");
        // Adds one row per Hungarian accented letter, each row named after its letter.
        for (const QChar c : hungarian)
            QTest::addRow("names: %s", QString(c).toUtf8().constData())
                << names << QString(c) << none << true;
        // Accented letters outside that Hungarian set are refused.
        QTest::newRow("names: German ä") << names << "ä" << none << false;
        QTest::newRow("names: circumflex ô") << names << "ô" << none << false;
        QTest::newRow("names: tilde õ") << names << "õ" << none << false;
        // Parentheses and the blank pass in name fields; the other punctuation rows do not.
        QTest::newRow("names: (") << names << "(" << shift << true;
        QTest::newRow("names: )") << names << ")" << shift << true;
        QTest::newRow("names: blank") << names << " " << none << true;
        QTest::newRow("names: full stop") << names << "." << none << false;
        QTest::newRow("names: slash") << names << "/" << shift << false;
        QTest::newRow("names: apostrophe") << names << "'" << none << false;
        QTest::newRow("names: minus") << names << "-" << none << false;
        QTest::newRow("names: backslash via AltGr") << names << "\\" << altGr << false;
        QTest::newRow("names: Backspace") << names << "\b" << none << true;
        QTest::newRow("names: Tab") << names << "\t" << none << true;
        QTest::newRow("names: Enter") << names << "\r" << none << true;
        QTest::newRow("names: Ctrl+C") << names << "\x03" << ctrl << true;
        // The word search's box: its text is only ever bound as words.
        for (const char* typed : {"a", "ő", ",", "\"", "*", "'", "-", "("})
            QTest::newRow(qPrintable(QStringLiteral("any text: %1").arg(QString::fromUtf8(typed))))
                << KeyRule::AnyText << QString::fromUtf8(typed) << none << true;
    }

    void decision() {
        QFETCH(KeyRule, rule);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QFETCH(bool, passes);
        QCOMPARE(keyPasses(rule, text, Qt::KeyboardModifiers(modifiers)), passes);
    }

    void digitsFieldDropsOtherCharacters() {
        QLineEdit field;
        KeyFilter::install(*context_, KeyRule::DigitsOnly, &field);
        // The a and the full stop are dropped, each with one refusal, leaving 1234.
        typeText(&field, QStringLiteral("12a3.4"));
        QCOMPARE(field.text(), QStringLiteral("1234"));
        expectRefusals(2, QStringLiteral("Csak számokat írhat ide!!!"), QStringLiteral("Örvényes"));
    }

    void nameFieldDropsOtherCharacters() {
        QLineEdit field;
        KeyFilter::install(*context_, KeyRule::LettersDigitsOnly, &field);
        // Four characters are refused: the ampersand, the full stop and both apostrophes. The
        // blanks on both sides of the ampersand stay, hence the double blank.
        typeText(&field, QStringLiteral("Kovács & Tőzsér (Bt.) 'x'"));
        QCOMPARE(field.text(), QStringLiteral("Kovács  Tőzsér (Bt) x"));
        expectRefusals(4, QStringLiteral("Csak betűket és számokat írhat ide!!!"),
                       QStringLiteral("FIGYELEM !"));
    }

    void editingKeysPass() {
        QLineEdit field;
        KeyFilter::install(*context_, KeyRule::DigitsOnly, &field);
        typeText(&field, QStringLiteral("12345"));
        // Starting from 12345: Home and Delete leave 2345, End and Backspace leave 234, Left puts
        // the caret before the 4, Shift+Left selects the 3, and Ctrl+X cuts it, giving 24.
        QTest::keyClick(&field, Qt::Key_Home);
        QTest::keyClick(&field, Qt::Key_Delete);
        QTest::keyClick(&field, Qt::Key_End);
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClick(&field, Qt::Key_Left);
        QTest::keyClick(&field, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(&field, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(field.text(), QStringLiteral("24"));
        // Ctrl+A then Backspace clears the field. None of these editing keys draws a warning.
        QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&field, Qt::Key_Backspace);
        QCOMPARE(field.text(), QString());
        QCOMPARE(prompter_.shown.size(), 0);
    }
};

QTEST_MAIN(KeyFiltersTest)
#include "tst_key_filters.moc"
