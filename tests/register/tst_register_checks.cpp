// The checks of register fields: tax number, date shape, digit filter, date texts.
#include "common/ScriptedPrompter.h"
#include "core/Clock.h"
#include "core/Messages.h"
#include "reference/ListCollation.h"
#include "register/DateRoutines.h"
#include "register/FilterChars.h"
#include "register/MaskText.h"
#include "register/RegisterBrowserRules.h"
#include "register/RegisterTreeData.h"
#include "register/TaxNumberCheck.h"

#include <QtTest>

namespace {

// Checks the register's window-free routines: the tax number check with its messages, date
// normalizing and reading, character filters, mask display, hidden-character removal, the tree and
// search-list ordering of companies, and the button set for each node kind. Each data-driven slot
// has a *_data table of the same name whose columns it fetches row by row. Messages go to a
// ScriptedPrompter, so a test reads text, title, icon, buttons and beeps instead of seeing a box.
// kSecondLine is the fixed second line of every tax number error message.
const QString kSecondLine =
    QStringLiteral("Kérjük, hogy javítsa a hibát, mert a kérelem így nem adható be!");

}  // namespace

class RegisterChecksTest : public QObject {
    Q_OBJECT

  private slots:
    void taxNumber_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");

        const QString firm = QStringLiteral("Maravon Kft.");
        QTest::newRow("a tipp példája jó") << firm << "24861359-2-42" << 0 << "";
        // This number fails on the check digit. The message shows all 11 digits without the
        // dashes.
        QTest::newRow("nyolcadik jegy elírva")
            << firm << "24861358-2-42" << 1
            << "Az adószám [24861358242] valószínűleg hibás!\n" + kSecondLine;
        // Ten digits fail on the length rule before any check digit is computed.
        QTest::newRow("tíz számjegy")
            << firm << "2486135924" << 1
            << "Az adószám [2486135924] hibás, 11 számjegyből kell állnia!\n" + kSecondLine;
        // The mask's underscores and dashes go, leaving 248613, which fails on length.
        QTest::newRow("félig kitöltött maszk")
            << firm << "248613__-_-__" << 1
            << "Az adószám [248613] hibás, 11 számjegyből kell állnia!\n" + kSecondLine;
        // A field without any digit is not checked: result 0 and no message.
        QTest::newRow("üres mező ellenőrzés nélkül") << firm << "________-_-__" << 0 << "";
        // A blank company name skips the check, so the result is 0 whatever the number.
        QTest::newRow("név nélkül ellenőrzés nélkül") << "  "
                                                      << "12345678-9-10" << 0 << "";
        // 9·1 + 7·2 + 3·3 + 1·4 + 9·5 + 7·6 + 3·3 = 132: the sum ends in 2, check digit 8.
        QTest::newRow("utolsó jegy 2, ellenőrző 8") << firm << "12345638-1-01" << 0 << "";
        // 9·1 + 1·1 = 10: the sum ends in 0, so only 0 is a valid check digit.
        QTest::newRow("0-ra végződő összeg, 0 ellenőrző") << firm << "10010000-1-11" << 0 << "";
        QTest::newRow("0-ra végződő összeg, más ellenőrző")
            << firm << "10010001-1-11" << 1
            << "Az adószám [10010001111] valószínűleg hibás!\n" + kSecondLine;
        // The last three digits do not take part.
        QTest::newRow("9-11. jegy közömbös") << firm << "24861359-9-99" << 0 << "";
    }
    void taxNumber() {
        QFETCH(QString, name);
        QFETCH(QString, field);
        QFETCH(int, result);
        QFETCH(QString, message);
        ScriptedPrompter prompter;
        Messages messages(prompter);
        // FilterChars in mode 1 keeps digits only, so "24861359-2-42" reaches the check as
        // 24861359242. The final 1 asks for the message to be shown.
        QCOMPARE(CheckTaxNumber(messages, name, FilterChars(field, u'-', 1), 1), result);
        if (message.isEmpty()) {
            QVERIFY(prompter.shown.isEmpty());
            return;
        }
        QCOMPARE(prompter.texts(), QStringList{message});
        QCOMPARE(prompter.last().title, QStringLiteral("Figyelem...kitöltési hiba!"));
        QCOMPARE(prompter.last().icon, Msg::Icon::Exclamation);
        QCOMPARE(prompter.last().buttons, Msg::Buttons::Ok);
        // Exactly one beep goes with the shown message.
        QCOMPARE(prompter.beeps, 1);

        // Without show the result is the same, in silence.
        prompter.clear();
        // 0 means silent: the same result comes back, with no message and no beep.
        QCOMPARE(CheckTaxNumber(messages, name, FilterChars(field, u'-', 1), 0), result);
        QVERIFY(prompter.shown.isEmpty());
        QCOMPARE(prompter.beeps, 0);
    }

    void normalizeDate_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QString blank = QStringLiteral("____.__.__");
        // Empty or blank input becomes the empty mask, not a rejection.
        QTest::newRow("üres") << "" << blank;
        QTest::newRow("szóközök") << "    " << blank;
        QTest::newRow("üres maszk") << blank << blank;
        QTest::newRow("rendes") << "2026.03.05"
                                << "2026.03.05";
        // Dashes and slashes are accepted as separators and rewritten to dots.
        QTest::newRow("kötőjelek") << "2026-03-05"
                                   << "2026.03.05";
        QTest::newRow("perjelek") << "2026/03/05"
                                  << "2026.03.05";
        // A leftover underscore rejects the date with an empty string, unlike the blank mask
        // returned for empty input.
        QTest::newRow("félig kitöltve") << "2026.03.__"
                                        << "";
        QTest::newRow("egy aláhúzás") << "2026.03.0_"
                                      << "";
        // A single-digit month or day fails, because the shape needs all ten characters of a form
        // like 2026.03.05.
        QTest::newRow("rövid") << "2026.3.5"
                               << "";
        // Blanks are removed before the shape check, so "2026. 3. 5" shrinks to "2026.3.5" and
        // fails.
        QTest::newRow("szóköz kiesik, rövid lesz") << "2026. 3. 5"
                                                   << "";
        // Only days that exist pass: an impossible date would reach the authority.
        QTest::newRow("13. hónap") << "2026.13.45"
                                   << "";
        QTest::newRow("február 30.") << "2026.02.30"
                                     << "";
        QTest::newRow("nulladik nap") << "2026.03.00"
                                      << "";
        // 2024 is a leap year, so 29 February passes. In 2026 the same day fails.
        QTest::newRow("február 29. szökőévben") << "2024.02.29"
                                                << "2024.02.29";
        QTest::newRow("február 29. máskor") << "2026.02.29"
                                            << "";
        // Only the first ten characters are read, and anything after them is ignored.
        QTest::newRow("tíz utáni karakter nem számít") << "2026.03.05xyz"
                                                       << "2026.03.05";
        QTest::newRow("betűk") << "abcd.ef.gh"
                               << "";
    }

    void normalizeDate() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(NormalizeDateText(text), expected);
    }

    void filterChars_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("character");
        // Mode 1 keeps digits only, while mode 2 drops only the given character. Both give an
        // empty string for blank or empty input.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("expected");
        QTest::newRow("csak számjegyek") << "24861359-2-42"
                                         << "-" << 1 << "24861359242";
        // In mode 1 the underscores go as non-digits, so "01-09-56____" becomes 010956.
        QTest::newRow("maszk jelei is mennek") << "01-09-56____"
                                               << "-" << 1 << "010956";
        QTest::newRow("egy karakter ki") << "01-09-563718"
                                         << "-" << 2 << "0109563718";
        QTest::newRow("szóközök") << "   "
                                  << "-" << 1 << "";
        QTest::newRow("üres") << ""
                              << "-" << 2 << "";
    }
    // Unfilled masks are stored as the mask gives them but shown empty, in the
    // register tree and on the printed sheet alike.
    void unfilledMasksShowEmpty_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // Only a mask without any digit counts as unfilled. A partly filled mask and a blank date
        // made of spaces are shown as stored.
        QTest::newRow("tax number mask") << "________-_-__"
                                         << "";
        QTest::newRow("date mask") << "____.__.__"
                                   << "";
        QTest::newRow("filled tax number") << "24861359-2-42"
                                           << "24861359-2-42";
        QTest::newRow("partly filled") << "2486____-_-__"
                                       << "2486____-_-__";
        QTest::newRow("blank date") << "    .  .  "
                                    << "    .  .  ";
        QTest::newRow("empty") << ""
                               << "";
    }

    void unfilledMasksShowEmpty() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(ShownMaskText(stored), shown);
        // A two-column row, name cell then tax number cell. companyText for row 0 joins the name
        // and the shown tax number with a comma and a blank.
        ListRowTexts company(2);
        company.addCell(QByteArrayView("Cég"));
        company.addCell(stored.toUtf8());
        QCOMPARE(RegisterNodes::companyText(company, 0), QStringLiteral("Cég, ") + shown);
    }

    // The tree's order settles most comparisons by the keys' first bytes; names
    // that share long beginnings, that are beginnings of each other, that
    // differ only in accents or not at all must still come out as the keys
    // order them, equal ones in table order, and the search list by code.
    void companiesInTreeOrderAndByCode() {
        const QList<QPair<int, QString>> rows{{7, QStringLiteral("Magyar Építő Kft.")},
                                              {3, QStringLiteral("Magyar Építő Kft")},
                                              {9, QStringLiteral("Magyar Epito Kft.")},
                                              {1, QStringLiteral("Magyar Építő Kft.")},
                                              {4, QStringLiteral("Magyar")},
                                              {12, QStringLiteral("Magyarország Zrt.")},
                                              {2, QStringLiteral("Ábel és Társa Bt.")},
                                              {8, QStringLiteral("Abel es Tarsa Bt.")},
                                              {5, QStringLiteral("Cukor 10 Kft.")},
                                              {6, QStringLiteral("Cukor 9 Kft.")},
                                              {11, QStringLiteral("Csuka Kft.")},
                                              {10, QStringLiteral("Zsálya Bt.")}};
        RegisterCompanies companies;
        // Each row adds its code to codes and two cells to texts, the name and a shared tax
        // number, so index i of codes matches row i of texts.
        for (const auto& [code, name] : rows) {
            companies.codes.push_back(code);
            companies.texts.addCell(name.toUtf8());
            companies.texts.addCell(QByteArrayView("12345678-1-12"));
        }
        QList<int> expected;
        for (int i = 0; i < rows.size(); ++i) expected << i;
        // The expected order is ListSortKey applied to the full shown text. stable_sort keeps
        // table order for equal keys, and CompaniesInTreeOrder must match it row for row.
        std::stable_sort(expected.begin(), expected.end(), [&rows](int a, int b) {
            return ListSortKey(rows[a].second + QStringLiteral(", 12345678-1-12")) <
                   ListSortKey(rows[b].second + QStringLiteral(", 12345678-1-12"));
        });
        const std::vector<TreeCompany> ordered = CompaniesInTreeOrder(companies);
        QCOMPARE(static_cast<qsizetype>(ordered.size()), rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(ordered[i].cegkod, rows[expected[i]].first);
            QCOMPARE(ordered[i].text, rows[expected[i]].second + QStringLiteral(", 12345678-1-12"));
        }
        // Equal texts keep their table order: code 7 was read before code 1.
        const auto at = [&ordered](int code) {
            return std::find_if(ordered.begin(), ordered.end(),
                                [code](const TreeCompany& c) { return c.cegkod == code; }) -
                   ordered.begin();
        };
        QVERIFY(at(7) < at(1));
        QVERIFY(at(11) > at(6));  // cs after c
        QVERIFY(at(5) > at(6));   // 9 before 10

        // The search list is ordered by code, not by name: code 1 comes first and code 12 last.
        const QStringList byCode = CompanyNamesByCode(companies);
        QCOMPARE(byCode.size(), rows.size());
        QCOMPARE(byCode.first(), QStringLiteral("Magyar Építő Kft."));  // code 1
        QCOMPARE(byCode.at(1), QStringLiteral("Ábel és Társa Bt."));    // code 2
        QCOMPARE(byCode.last(), QStringLiteral("Magyarország Zrt."));   // code 12
    }

    void filterChars() {
        QFETCH(QString, text);
        QFETCH(QString, character);
        QFETCH(int, mode);
        QFETCH(QString, expected);
        // Only the first character of the column is used as the filter character.
        QCOMPARE(FilterChars(text, character.at(0), mode), expected);
    }

    // Characters no one sees: the control characters, the bidirectional
    // embeddings, overrides, isolates and marks, the zero-width ones, the line
    // and paragraph separators and the byte-order mark go; every character
    // that shows stays, the no-break blank and the soft hyphen too.
    void hiddenChars_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("without");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain Hungarian text") << "Árvíztűrő tükörfúrógép Kft."
                                              << "Árvíztűrő tükörfúrógép Kft."
                                              << "Árvíztűrő tükörfúrógép Kft.";
        // HiddenCharsShown writes each removed character as <U+XXXX> with four hexadecimal digits
        // in place.
        QTest::newRow("control character in a code") << "62\u00019"
                                                     << "629"
                                                     << "62<U+0001>9";
        // A tab becomes a blank in the cleaned text rather than vanishing, but it is still listed
        // in the shown form.
        QTest::newRow("tab reads as a blank") << "Kiss\tÉva"
                                              << "Kiss Éva"
                                              << "Kiss<U+0009>Éva";
        QTest::newRow("delete and C1 controls") << "a\u007Fb\u0085c\u009Fd"
                                                << "abcd"
                                                << "a<U+007F>b<U+0085>c<U+009F>d";
        QTest::newRow("right-to-left override") << "Minta\u202Etfk.exe"
                                                << "Mintatfk.exe"
                                                << "Minta<U+202E>tfk.exe";
        QTest::newRow("embeddings and overrides, first and last")
            << "\u202Aa\u202Bb\u202Cc\u202Dd"
            << "abcd"
            << "<U+202A>a<U+202B>b<U+202C>c<U+202D>d";
        QTest::newRow("isolates") << "\u2066x\u2067y\u2068z\u2069"
                                  << "xyz"
                                  << "<U+2066>x<U+2067>y<U+2068>z<U+2069>";
        QTest::newRow("zero-width characters and marks")
            << "a\u200Bb\u200Cc\u200Dd\u200Ee\u200Ff\u061Cg"
            << "abcdefg"
            << "a<U+200B>b<U+200C>c<U+200D>d<U+200E>e<U+200F>f<U+061C>g";
        QTest::newRow("line and paragraph separators") << "első\u2028második\u2029"
                                                       << "elsőmásodik"
                                                       << "első<U+2028>második<U+2029>";
        // Read from a plain literal, a byte-order mark at the start is dropped
        // before the routine sees it.
        QTest::newRow("byte-order mark and word joiner")
            << QStringLiteral("\uFEFFBudapest\u2060") << "Budapest"
            << "<U+FEFF>Budapest<U+2060>";
        // The no-break space, soft hyphen, hair space and hyphen are kept unchanged in both forms.
        QTest::newRow("visible neighbours stay") << "a\u00A0b\u00ADc\u200Ad\u2010e"
                                                 << "a\u00A0b\u00ADc\u200Ad\u2010e"
                                                 << "a\u00A0b\u00ADc\u200Ad\u2010e";
        // A character outside the basic plane, stored as a UTF-16 surrogate pair, passes through
        // unchanged.
        QTest::newRow("characters beyond the basic plane stay")
            << QString::fromUtf8("Kft. \xF0\x9F\x8F\xA2")
            << QString::fromUtf8("Kft. \xF0\x9F\x8F\xA2")
            << QString::fromUtf8("Kft. \xF0\x9F\x8F\xA2");
    }
    void hiddenChars() {
        QFETCH(QString, text);
        QFETCH(QString, without);
        QFETCH(QString, shown);
        QCOMPARE(WithoutHiddenChars(text), without);
        QCOMPARE(HiddenCharsShown(text), shown);
        // HasHiddenChars is true exactly when the shown form differs from the input.
        QCOMPARE(HasHiddenChars(text), text != shown);
    }

    void dateTexts() {
        // FixedClock pins today's date, so TodayText has a known result.
        FixedClock clock(QDate(2013, 3, 5));
        QCOMPARE(TodayText(clock), QStringLiteral("2013.03.05"));
        QCOMPARE(DateText(QDate(2026, 12, 1)), QStringLiteral("2026.12.01"));
        // A missing or invalid date prints as blanks in the date's shape: four, dot, two, dot,
        // two.
        QCOMPARE(DateText(std::nullopt), QStringLiteral("    .  .  "));
        QCOMPARE(DateText(QDate()), QStringLiteral("    .  .  "));
        QCOMPARE(ReadDate(QStringLiteral("2013.03.05")), std::optional<QDate>(QDate(2013, 3, 5)));
        // ReadDate accepts dashes, single-digit parts and a trailing dot. It rejects impossible
        // days, 29 February outside a leap year, the blank mask and empty text.
        QCOMPARE(ReadDate(QStringLiteral("2013-3-5")), std::optional<QDate>(QDate(2013, 3, 5)));
        QCOMPARE(ReadDate(QStringLiteral("2013.03.05.")), std::optional<QDate>(QDate(2013, 3, 5)));
        QVERIFY(!ReadDate(QStringLiteral("2013.13.45")));
        QVERIFY(!ReadDate(QStringLiteral("2013.02.29")));
        QVERIFY(!ReadDate(QStringLiteral("____.__.__")));
        QVERIFY(!ReadDate(QString()));
    }

    // What the register browser's buttons may do for the node selected: the
    // root (and no selection, which shows as the root) only makes a company,
    // a company takes a submission and is changed or deleted, a submission
    // opens its sheets and its XML export and names itself on the buttons.
    void buttonsOfANode_data() {
        QTest::addColumn<RegisterNodes::Kind>("kind");
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("remove");
        using RegisterNodes::Kind;
        QTest::newRow("gyökér") << Kind::Root << "100000" << RegisterCaptions::kCompanyChange
                                << RegisterCaptions::kCompanyDelete;
        QTest::newRow("ismeretlen") << Kind::Unknown << "100000" << RegisterCaptions::kCompanyChange
                                    << RegisterCaptions::kCompanyDelete;
        QTest::newRow("cég") << Kind::Company << "110011" << RegisterCaptions::kCompanyChange
                             << RegisterCaptions::kCompanyDelete;
        QTest::newRow("beadvány") << Kind::Submission << "011111"
                                  << RegisterCaptions::kSubmissionChange
                                  << RegisterCaptions::kSubmissionDelete;
    }

    void buttonsOfANode() {
        QFETCH(RegisterNodes::Kind, kind);
        QFETCH(QString, enabled);
        QFETCH(QString, change);
        QFETCH(QString, remove);
        // RegisterButtons has one changeDelete flag for both change and delete. It is listed twice
        // so the flags line up with the six-character strings.
        const RegisterButtons buttons = ButtonsForNode(kind);
        // In the order cmdNew, cmdDokNew, cmdLapok, cmdNyomtat, cmdModosit, cmdTorol.
        QString flags;
        for (const bool on : {buttons.newCompany, buttons.newSubmission, buttons.openSheets,
                              buttons.exportXml, buttons.changeDelete, buttons.changeDelete})
            flags += on ? u'1' : u'0';
        QCOMPARE(flags, enabled);
        QCOMPARE(buttons.changeCaption, change);
        QCOMPARE(buttons.deleteCaption, remove);
    }
};

// QTEST_GUILESS_MAIN is enough because no test here opens a widget.
QTEST_GUILESS_MAIN(RegisterChecksTest)
#include "tst_register_checks.moc"
