// The TEÁOR word search on the delivered Feteor.mdb: questions a clerk asks
// and the class each must find among the first three, in TEÁOR 08 and 25,
// accents, case and suffixes, compounds, the "does not belong" pointers,
// classes that share only a weak word with a question and are not offered,
// refused questions and questions full of FTS syntax; the Hungarian word work
// on its own; the indexes as the sqlite3 shell reads them; and find-teaor of
// the command line.
#include "common/CliProcess.h"
#include "common/LogicTestBase.h"
#include "reference/TeaorWordIndex.h"
#include "reference/TeaorWordSearch.h"
#include "reference/TeaorWords.h"
#include "store/OpenDataFile.h"
#include "store/Query.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

QStringList codesOf(const std::vector<TeaorWordHit>& hits) {
    QStringList codes;
    for (const TeaorWordHit& hit : hits) codes << hit.code;
    return codes;
}

using CliRun = CliProcess::Run;

}  // namespace

class TeaorWordsTest : public LogicTestBase {
    Q_OBJECT

  private:
    std::vector<TeaorWordHit> find(
        const QString& question, int limit = 10,
        TeaorClassification classification = TeaorClassification::Teaor08) {
        Database db = openDataFile(context(), context().paths().feteorDb());
        return TeaorWordSearch::FindIn(db, question, limit, classification);
    }

    QStringList codes(const QString& question, int limit = 10,
                      TeaorClassification classification = TeaorClassification::Teaor08) {
        return codesOf(find(question, limit, classification));
    }

    // The CLI reads the Feteor.mdb of its own folder, the built one; it leaves
    // only its lock file's absence behind, which the test checks.
    CliRun runCli(const QStringList& arguments) {
        return CliProcess::run(TestProgramFolder::builtProgramFolder(), arguments);
    }

  private slots:
    // What clerks type, with the class the official texts give for it.
    void questionsFindTheirClassAmongTheFirstThree_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("expected");
        const std::vector<std::pair<const char*, const char*>> questions{
            {"fodrászat", "9602"},
            {"könyvelés és adótanácsadás", "6920"},
            {"bérszámfejtés", "6920"},
            {"szoftverfejlesztés", "6201"},
            {"weboldal készítése", "6201"},
            {"lakóépület építése", "4120"},
            {"családi ház építése", "4120"},
            {"lakásfelújítás", "4120"},
            {"vízszerelés", "4322"},
            {"villanyszerelés", "4321"},
            {"tetőfedés", "4391"},
            {"taxi", "4932"},
            {"közúti áruszállítás", "4941"},
            {"gépjárműjavítás", "4520"},
            {"étterem", "5610"},
            {"kávézó", "5630"},
            {"szálloda", "5510"},
            {"vendégház szállás", "5520"},
            {"takarítás", "8121"},
            {"ingatlan bérbeadása", "6820"},
            {"ingatlanközvetítés", "6831"},
            {"fordítás, tolmácsolás", "7430"},
            {"állatorvos", "7500"},
            {"háziorvos", "8621"},
            {"fogorvos", "8623"},
            {"manikűr, pedikűr", "9602"},
            {"pékáru gyártása", "1071"},
            {"temetkezés", "9603"},
            {"rendezvényszervezés", "8230"},
            {"biztonsági őrzés", "8010"},
            {"sörgyártás", "1105"},
            {"csomagküldő kereskedelem", "4791"},
            {"reklámügynökség", "7311"},
            {"adatfeldolgozás", "6311"},
            {"jógaoktatás", "8551"},
            {"bölcsőde", "8891"},
            {"masszázs", "9604"},
            {"munkaerő-kölcsönzés", "7820"},
            {"piackutatás", "7320"},
            {"számítógép javítása", "9511"},
            // Everyday words the official texts do not use.
            {"ügyvédi iroda", "6910"},
            {"közjegyző", "6910"},
            {"könyvelőiroda", "6920"},
            {"óvoda", "8510"},
            {"borászat", "1102"},
            {"büfé", "5610"},
            {"pizzéria", "5610"},
            {"autósiskola", "8553"},
            {"nyelviskola", "8559"},
            {"kozmetikus", "9602"},
            {"gumiszerviz", "4520"},
            {"kisbolt", "4711"},
            {"patika", "4773"},
            {"fuvarozás", "4941"},
            {"honlapkészítés", "6201"},
            {"pszichológus", "8690"},
            {"edzőterem", "9313"},
            {"kőműves", "4120"},
            {"albérlet", "6820"},
            {"webshop", "4791"},
            {"temetkezési vállalkozó", "9603"},
            {"idősotthon", "8730"},
            {"virágbolt", "4776"},
        };
        for (const auto& [question, expected] : questions)
            QTest::newRow(question) << QString::fromUtf8(question) << QString::fromLatin1(expected);
    }

    void questionsFindTheirClassAmongTheFirstThree() {
        QFETCH(QString, question);
        QFETCH(QString, expected);
        const QStringList found = codes(question, 3);
        QVERIFY2(found.contains(expected),
                 qPrintable(QStringLiteral("%1 -> %2").arg(question, found.join(u' '))));
    }

    // The same in TEÁOR 25, whose classes KSH named but whose contents were
    // not found: the index knows them through what TEÁOR 08 says of the
    // classes that convert to them. A class that split leads to each of its
    // new classes ("taxi": the ride with a driver, and the intermediary).
    void questionsFindTheirTeaor25ClassAmongTheFirstThree_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("expected");
        const std::vector<std::pair<const char*, const char*>> questions{
            {"fodrászat", "9621"},
            {"kozmetikus", "9622"},
            {"könyvelés és adótanácsadás", "6920"},
            {"szoftverfejlesztés", "6210"},
            {"honlapkészítés", "6210"},
            {"családi ház építése", "4100"},
            {"kőműves", "4391"},
            {"tetőfedés", "4341"},
            {"vízszerelés", "4322"},
            {"taxi", "4933"},
            {"taxi", "5232"},
            {"gépjárműjavítás", "9531"},
            {"autószerelő műhely", "9531"},
            {"étterem", "5611"},
            {"pizzéria", "5611"},
            {"kávézó", "5630"},
            {"szálloda", "5510"},
            {"ingatlanközvetítés", "6831"},
            {"adatfeldolgozás", "6310"},
            {"ügyvédi iroda", "6910"},
            {"óvoda", "8510"},
            {"masszázs", "9623"},
            {"temetkezés", "9630"},
            {"biztonsági őrzés", "8001"},
            {"virágbolt", "4776"},
        };
        for (const auto& [question, expected] : questions)
            QTest::newRow(QStringLiteral("%1 %2")
                              .arg(QString::fromUtf8(question), expected)
                              .toUtf8()
                              .constData())
                << QString::fromUtf8(question) << QString::fromLatin1(expected);
    }

    void questionsFindTheirTeaor25ClassAmongTheFirstThree() {
        QFETCH(QString, question);
        QFETCH(QString, expected);
        const QStringList found = codes(question, 3, TeaorClassification::Teaor25);
        QVERIFY2(found.contains(expected),
                 qPrintable(QStringLiteral("%1 -> %2").arg(question, found.join(u' '))));
    }

    // A class that shares only a weak word with the question is not offered:
    // a word of its description that another class has in its name or among
    // its everyday words, or a common word beside the one the question is
    // about. Two activities asked at once each keep their class.
    void weakWordsOfferNothing_data() {
        QTest::addColumn<int>("classification");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QStringList>("notOffered");
        const int old = int(TeaorClassification::Teaor08);
        const int current = int(TeaorClassification::Teaor25);
        // Building construction lists restaurants among the buildings it builds.
        QTest::newRow("étterem") << old << "étterem" << QStringList{"5610"}
                                 << QStringList{"4120", "9609"};
        QTest::newRow("étterem in 25")
            << current << "étterem" << QStringList{"5611", "5612"} << QStringList{"4100", "9699"};
        // The film studio's workshops.
        QTest::newRow("autószerelő műhely") << old << "autószerelő műhely" << QStringList{"4520"}
                                            << QStringList{"5912", "4120", "3101"};
        QTest::newRow("ügyvédi iroda")
            << old << "ügyvédi iroda" << QStringList{"6910"} << QStringList{"4665", "4666", "7733"};
        QTest::newRow("számítógép javítása")
            << old << "számítógép javítása" << QStringList{"9511"} << QStringList{"4520"};
        // The property trade's bookkeeping, the stone works' roofs.
        QTest::newRow("könyvelés")
            << old << "könyvelés" << QStringList{"6920"} << QStringList{"6810"};
        QTest::newRow("tetőfedés")
            << old << "tetőfedés" << QStringList{"4391"} << QStringList{"2370"};
        QTest::newRow("taxi") << old << "taxi" << QStringList{"4932"}
                              << QStringList{"5010", "8532"};
        QTest::newRow("taxi in 25")
            << current << "taxi" << QStringList{"4933", "5232"} << QStringList{"5010", "8532"};
        QTest::newRow("two activities")
            << old << "könyvelés, fodrászat" << QStringList{"6920", "9602"} << QStringList{};
        QTest::newRow("two activities in 25")
            << current << "étterem és szálloda" << QStringList{"5611", "5510"} << QStringList{};
        // What clerks call any company says nothing of its trade.
        QTest::newRow("vállalkozó")
            << old << "temetkezési vállalkozó" << QStringList{"9603"} << QStringList{"9411"};
    }

    void weakWordsOfferNothing() {
        QFETCH(int, classification);
        QFETCH(QString, question);
        QFETCH(QStringList, offered);
        QFETCH(QStringList, notOffered);
        const QStringList found =
            codes(question, 50, static_cast<TeaorClassification>(classification));
        const QString seen = QStringLiteral("%1 -> %2").arg(question, found.join(u' '));
        for (const QString& code : offered) QVERIFY2(found.contains(code), qPrintable(seen));
        for (const QString& code : notOffered) QVERIFY2(!found.contains(code), qPrintable(seen));
        QVERIFY2(offered.contains(found.value(0)), qPrintable(seen));
    }

    // A question whose words no class has, or only letters and the forms of a
    // company's name, finds nothing.
    void namesOfCompaniesFindNothing_data() {
        QTest::addColumn<QString>("question");
        QTest::newRow("apostrophe and form") << QStringLiteral("O'Brien kft");
        QTest::newRow("initial") << QStringLiteral("K. Őry Bt.");
        QTest::newRow("nonsense") << QStringLiteral("xyzqwv");
    }

    void namesOfCompaniesFindNothing() {
        QFETCH(QString, question);
        QVERIFY(TeaorWordSearch::Check(question) == TeaorWordSearch::Refusal::None);
        QCOMPARE(codes(question), QStringList());
        QCOMPARE(codes(question, 10, TeaorClassification::Teaor25), QStringList());
    }

    // Letter case and accents are the index's business, not the user's.
    void caseAndAccentsAreIgnored() {
        const QStringList plain = codes(QStringLiteral("fodrászat"));
        QCOMPARE(plain.value(0), QStringLiteral("9602"));
        for (const char* variant : {"FODRÁSZAT", "fodraszat", "FoDrÁsZaT", "FODRASZAT"})
            QCOMPARE(codes(QString::fromUtf8(variant)), plain);
        QCOMPARE(codes(QStringLiteral("fodrasz")).value(0), QStringLiteral("9602"));
        QCOMPARE(codes(QStringLiteral("Könyvelés")), codes(QStringLiteral("konyveles")));
    }

    // A word is found by its beginning, so the endings of the texts do not
    // hide it, and the endings of the question do not hide it either.
    void suffixesDoNotHideAWord() {
        const std::vector<TeaorWordHit> programming = find(QStringLiteral("programozás"));
        QVERIFY(!programming.empty());
        QCOMPARE(programming.front().code, QStringLiteral("6201"));
        QVERIFY2(programming.front().matched.contains(QStringLiteral("programozása")),
                 qPrintable(programming.front().matched.join(u',')));

        const std::vector<TeaorWordHit> keeping = find(QStringLiteral("könyvelés"));
        QVERIFY(!keeping.empty());
        QCOMPARE(keeping.front().code, QStringLiteral("6920"));

        for (const char* inflected : {"fodrászatot", "fodrászattal", "fodrászatban"})
            QCOMPARE(codes(QString::fromUtf8(inflected)).value(0), QStringLiteral("9602"));
        QCOMPARE(TeaorWords::withoutEnding(QStringLiteral("epitese")), QStringLiteral("epites"));
        // Derivations are words of their own; a short word keeps its letters.
        QCOMPARE(TeaorWords::withoutEnding(QStringLiteral("konyveles")),
                 QStringLiteral("konyveles"));
        QCOMPARE(TeaorWords::withoutEnding(QStringLiteral("taxi")), QStringLiteral("taxi"));
    }

    // Compounds are split into the words the classification uses, both in the
    // texts and in the question.
    void compoundsAreFoundByTheirParts() {
        const QSet<QString> vocabulary{QStringLiteral("szoftver"), QStringLiteral("fejlesztes"),
                                       QStringLiteral("ado"),      QStringLiteral("tanacsadas"),
                                       QStringLiteral("szepseg"),  QStringLiteral("apolas")};
        const TeaorWords::KnownWord known = [&](const QString& w) {
            return vocabulary.contains(w);
        };
        QCOMPARE(TeaorWords::compoundParts(QStringLiteral("szoftverfejlesztesi"), known),
                 (QStringList{"szoftver", "fejlesztesi"}));
        QCOMPARE(TeaorWords::compoundParts(QStringLiteral("adotanacsadas"), known),
                 (QStringList{"ado", "tanacsadas"}));
        QCOMPARE(TeaorWords::compoundParts(QStringLiteral("fodraszat"), known), QStringList());
        // Tails keep the word's own letters; a verbal prefix leaves a tail too.
        QCOMPARE(TeaorWords::tails(QStringLiteral("Szépségápolás"), known), QStringList{"ápolás"});
        QCOMPARE(TeaorWords::tails(QStringLiteral("kifejlesztése"), known),
                 QStringList{"fejlesztése"});
        QCOMPARE(TeaorWords::indexText(QStringLiteral("a szépség_ápolás, és a 32.99"), known),
                 QStringLiteral("szépségápolás (ápolás)"));

        // In the delivered index: a part of a compound of the texts is found...
        const std::vector<TeaorWordHit> care = find(QStringLiteral("ápolás"));
        QVERIFY(codesOf(care).contains(QStringLiteral("9602")));
        // ...and a compound of the question by its parts.
        const std::vector<TeaorWordHit> software = find(QStringLiteral("szoftverfejlesztés"), 3);
        QVERIFY(codesOf(software).contains(QStringLiteral("6201")));
    }

    // A class whose "does not belong" text names an activity is not offered
    // for it; the class it names is.
    void doesNotBelongPointsToTheNamedClass() {
        const std::vector<TeaorWordHit> wigs = find(QStringLiteral("parókakészítés"));
        QVERIFY(!wigs.empty());
        QCOMPARE(wigs.front().code, QStringLiteral("3299"));
        QVERIFY(wigs.front().pointedFrom.contains(QStringLiteral("parókakészítés")));
        QVERIFY(!codesOf(wigs).contains(QStringLiteral("9602")));

        const std::vector<TeaorWordIndex::Pointer> pointers = TeaorWordIndex::pointersOf(
            QStringLiteral("Nem ebbe a szakágazatba tartozik:\n"
                           "- a parókakészítés, lásd: 32.99\n"
                           "- a projektvezetés, lásd: 71.1\n"
                           "- a hulladékszállítás, lásd: 38.11, 38.12\n"
                           "- az oktatás, lásd: P nemzetgazdasági ág\n"
                           "- a szoftverkiadás, lásd: 58\n"
                           "- a felnőttképzés a 85.5 alágazatban meghatározottak szerint"));
        QCOMPARE(int(pointers.size()), 3);
        QCOMPARE(pointers[0].text, QStringLiteral("a parókakészítés"));
        QCOMPARE(pointers[0].codes, QStringList{"3299"});
        QCOMPARE(pointers[1].codes, QStringList{"711"});
        QCOMPARE(pointers[2].codes, (QStringList{"3811", "3812"}));
    }

    // A word of the name counts more than the same word in a description:
    // "kiskereskedelem" is in many names and many descriptions, and the
    // names come first.
    void nameMatchesRankAboveDescriptionMatches() {
        const std::vector<TeaorWordHit> trade = find(QStringLiteral("kiskereskedelem"), 615);
        QVERIFY(trade.size() > 10);
        for (int i = 0; i < 10; ++i)
            QVERIFY2(TeaorWords::fold(trade[i].name).contains(QStringLiteral("kiskereskedel")),
                     qPrintable(trade[i].code));
        QVERIFY(std::any_of(trade.begin(), trade.end(), [](const TeaorWordHit& hit) {
            return !TeaorWords::fold(hit.name).contains(QStringLiteral("kiskereskedel"));
        }));
        QVERIFY(trade.front().score > trade.back().score);

        const std::vector<TeaorWordHit> roofing = find(QStringLiteral("tetőfedés"));
        QCOMPARE(roofing.front().code, QStringLiteral("4391"));
        QCOMPARE(MatchedWordsText(roofing.front()), QStringLiteral("Tetőfedés"));
        QCOMPARE(MatchedWordsText({QStringLiteral("3299"),
                                   {},
                                   1,
                                   {QStringLiteral("paróka")},
                                   {QStringLiteral("parókakészítés")}}),
                 QStringLiteral("paróka; utalás: parókakészítés"));
        QCOMPARE(int(find(QStringLiteral("kiskereskedelem"), 5).size()), 5);
    }

    void emptyAndPunctuationQuestionsAreRefused_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QString()
                               << QStringLiteral(
                                      "Nincs mit keresni. Írja be szavakkal, mivel foglalkozik a "
                                      "cég (például: fodrászat, szoftverfejlesztés)!");
        QTest::newRow("blanks") << QStringLiteral("   ")
                                << QStringLiteral(
                                       "Nincs mit keresni. Írja be szavakkal, mivel foglalkozik "
                                       "a cég (például: fodrászat, szoftverfejlesztés)!");
        QTest::newRow("punctuation")
            << QStringLiteral("?!, \"*\" - ( ) ; :")
            << QStringLiteral(
                   "A keresett szövegben nincs egyetlen szó sem, csak írásjelek. Írja be "
                   "szavakkal, mivel foglalkozik a cég (például: fodrászat, szoftverfejlesztés)!");
        QTest::newRow("articles") << QStringLiteral("a és az, vagy")
                                  << QStringLiteral(
                                         "A keresett szöveg csak névelőkből és kötőszavakból áll "
                                         "(például „a”, „és”, „vagy”), ezekre nem lehet keresni. "
                                         "Írja be szavakkal, mivel foglalkozik a cég (például: "
                                         "fodrászat, szoftverfejlesztés)!");
    }

    void emptyAndPunctuationQuestionsAreRefused() {
        QFETCH(QString, question);
        QFETCH(QString, message);
        QVERIFY(!TeaorWordSearch::Find(context(), question, 10));
        QCOMPARE(prompter().shown.size(), 1);
        QCOMPARE(prompter().last().text, message);
        QCOMPARE(prompter().last().title, QStringLiteral("Figyelem"));
        QCOMPARE(prompter().last().icon, Msg::Icon::Exclamation);
        QVERIFY(TeaorWordSearch::FindQuietly(context(), question, 10).empty());
        QCOMPARE(prompter().shown.size(), 1);
    }

    // Quotes and the words and signs of the FTS5 query language are searched as
    // what they are; none reaches the engine as syntax.
    void ftsSyntaxIsSearchedLiterally_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("plain");
        QTest::newRow("quote") << QStringLiteral("\"fodrászat") << QStringLiteral("fodrászat");
        QTest::newRow("quoted") << QStringLiteral("\"fodrászat\"") << QStringLiteral("fodrászat");
        QTest::newRow("star") << QStringLiteral("fodrász*") << QStringLiteral("fodrász");
        QTest::newRow("lone star") << QStringLiteral("* fodrász") << QStringLiteral("fodrász");
        QTest::newRow("near") << QStringLiteral("NEAR(fodrász szépségápolás, 2)")
                              << QStringLiteral("near fodrász szépségápolás 2");
        QTest::newRow("and at end")
            << QStringLiteral("fodrász AND") << QStringLiteral("fodrász and");
        QTest::newRow("or not") << QStringLiteral("könyvelés OR NOT")
                                << QStringLiteral("könyvelés or not");
        QTest::newRow("column filter")
            << QStringLiteral("NEV: fodrász") << QStringLiteral("nev fodrász");
        QTest::newRow("braces") << QStringLiteral("{NEV IDE}: fodrász ^szépség")
                                << QStringLiteral("nev ide fodrász szépség");
        QTest::newRow("plus minus")
            << QStringLiteral("+fodrász -szépség") << QStringLiteral("fodrász szépség");
        QTest::newRow("apostrophe")
            << QStringLiteral("fodrász' OR '1'='1") << QStringLiteral("fodrász or 1 1");
    }

    void ftsSyntaxIsSearchedLiterally() {
        QFETCH(QString, question);
        QFETCH(QString, plain);
        std::vector<TeaorWordHit> hits;
        try {
            hits = find(question);
        } catch (const DbError& error) {
            QFAIL(qPrintable(QStringLiteral("engine error: ") + error.text()));
        }
        QCOMPARE(codesOf(hits), codes(plain));
        QVERIFY(TeaorWordSearch::Find(context(), question, 10));
        QVERIFY(prompter().shown.isEmpty());
    }

    // The generator's index: one row a class, readable by the standard shell.
    void indexHoldsEveryClassAndTheShellReadsIt() {
        Database db = openDataFile(context(), context().paths().feteorDb());
        Query rows(db, QStringLiteral("SELECT count(*) FROM TEAORSZAVAK"));
        QVERIFY(rows.next());
        QCOMPARE(rows.number(0), qint64(615));
        Query hair(db, QStringLiteral("SELECT NEV FROM TEAORSZAVAK WHERE KOD = '9602'"));
        QVERIFY(hair.next());
        QCOMPARE(hair.text(0), QStringLiteral("Fodrászat szépségápolás (ápolás)"));

        QProcess shell;
        shell.start(QStringLiteral("sqlite3"),
                    {QStringLiteral("-readonly"), context().paths().feteorDb(),
                     QStringLiteral("SELECT KOD FROM TEAORSZAVAK WHERE TEAORSZAVAK MATCH "
                                    "'fodraszat' ORDER BY bm25(TEAORSZAVAK, 0, 5, 2, 1) LIMIT 1; "
                                    "SELECT count(*) > 1000 FROM TEAORSZOTAR;")});
        QVERIFY(shell.waitForFinished(30000));
        QCOMPARE(shell.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()).trimmed(),
                 QStringLiteral("9602\n1"));
    }

    // The TEÁOR 25 index takes TEÁOR 08 through the key: a class that
    // converts whole gives its contents, one that split its name to the
    // everyday words of every target and its contents to the weakest column.
    void teaor25IndexTakesTeaor08ThroughTheKey() {
        Database db = openDataFile(context(), context().paths().feteorDb());
        Query rows(db, QStringLiteral("SELECT count(*) FROM TEAOR25SZAVAK"));
        QVERIFY(rows.next());
        QCOMPARE(rows.number(0), qint64(651));
        const auto column = [&db](const QString& column, const QString& code) {
            Query query(db,
                        QStringLiteral("SELECT %1 FROM TEAOR25SZAVAK WHERE KOD = ?").arg(column),
                        {code});
            return query.next() ? query.text(0) : QStringLiteral("(no row)");
        };
        QCOMPARE(column(QStringLiteral("NEV"), QStringLiteral("6210")),
                 QStringLiteral("Számítógépes programozás"));
        // 6201 converts to 6210 alone.
        QVERIFY(column(QStringLiteral("IDE"), QStringLiteral("6210")).contains(u"programozása"));
        // 4932 Taxis személyszállítás split into 4933 and 5232.
        for (const char* target : {"4933", "5232"}) {
            QVERIFY(column(QStringLiteral("KOZ"), QString::fromLatin1(target)).contains(u"Taxis"));
            QVERIFY(!column(QStringLiteral("IDE"), QString::fromLatin1(target)).contains(u"Taxis"));
        }
        // 6311 split into 6020, 6039 and 6310: its contents are NEM of each.
        QVERIFY(column(QStringLiteral("NEM"), QStringLiteral("6020")).contains(u"adatfeldolgozás"));

        QProcess shell;
        shell.start(QStringLiteral("sqlite3"),
                    {QStringLiteral("-readonly"), context().paths().feteorDb(),
                     QStringLiteral("SELECT group_concat(KOD, ' ') FROM (SELECT KOD FROM "
                                    "TEAOR25SZAVAK WHERE TEAOR25SZAVAK MATCH 'KOZ: taxis' ORDER BY "
                                    "KOD); SELECT count(*) > 1000 FROM TEAOR25SZOTAR;")});
        QVERIFY(shell.waitForFinished(30000));
        QCOMPARE(shell.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()).trimmed(),
                 QStringLiteral("4933 5232\n1"));
    }

    // A reference file from before the index: the search says it failed.
    void fileWithoutTheIndexReportsTheFailure() {
        {
            Database db = openDataFile(context(), context().paths().feteorDb());
            db.execute(QStringLiteral("DROP TABLE TEAORSZOTAR"));
            db.execute(QStringLiteral("DROP TABLE TEAORSZAVAK"));
        }
        QVERIFY(!TeaorWordSearch::Find(context(), QStringLiteral("fodrászat"), 10));
        QCOMPARE(prompter().shown.size(), 1);
        QVERIFY(prompter().last().text.startsWith(QStringLiteral("A keresés nem sikerült!")));
        QCOMPARE(prompter().last().icon, Msg::Icon::Critical);
    }

    void commandLineFindsClasses() {
        const CliRun found =
            runCli({QStringLiteral("find-teaor"), QStringLiteral("--words"),
                    QStringLiteral("könyvelés és adótanácsadás"), QStringLiteral("--limit"),
                    QStringLiteral("3"), QStringLiteral("--classification"), QStringLiteral("08")});
        QCOMPARE(found.exitCode, 0);
        const QStringList lines = found.out.split(u'\n', Qt::SkipEmptyParts);
        // One class owns both words; no other is offered beside it.
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first(),
                 QStringLiteral("6920\tSzámviteli, könyvvizsgálói, adószakértői tevékenység"));
        for (const QString& line : lines)
            QVERIFY2(
                QRegularExpression(QStringLiteral("^\\d{4}\\t[^\\t_]+$")).match(line).hasMatch(),
                qPrintable(line));
        QVERIFY(found.err.isEmpty());

        const CliRun current =
            runCli({QStringLiteral("find-teaor"), QStringLiteral("--words"), QStringLiteral("taxi"),
                    QStringLiteral("--classification=25")});
        QCOMPARE(current.exitCode, 0);
        QCOMPARE(current.out,
                 QStringLiteral("4933\tIgény szerinti személyszállítási szolgáltatás "
                                "gépjárművezetővel\n5232\tSzemélyszállítási szolgáltatás "
                                "közvetítése\n"));

        const CliRun nothing =
            runCli({QStringLiteral("find-teaor"), QStringLiteral("--words"),
                    QStringLiteral("xyzqwv"), QStringLiteral("--classification=08")});
        QCOMPARE(nothing.exitCode, 1);
        QVERIFY(nothing.out.isEmpty());
        for (const char* classification : {"08", "25"}) {
            const CliRun name =
                runCli({QStringLiteral("find-teaor"), QStringLiteral("--words"),
                        QStringLiteral("O'Brien kft"), QStringLiteral("--classification"),
                        QString::fromLatin1(classification)});
            QCOMPARE(name.exitCode, 1);
            QVERIFY(name.out.isEmpty());
            QCOMPARE(name.err, QStringLiteral("Egyetlen TEÁOR'%1 szakágazat sem illik ehhez a "
                                              "leíráshoz: „O'Brien kft”.\n")
                                   .arg(QString::fromLatin1(classification)));
        }

        const CliRun punctuation =
            runCli({QStringLiteral("find-teaor"), QStringLiteral("--words"), QStringLiteral("?!")});
        QCOMPARE(punctuation.exitCode, 2);
        QVERIFY(punctuation.err.startsWith(QStringLiteral("A keresett szövegben nincs")));

        for (const QStringList& bad :
             {QStringList{QStringLiteral("find-teaor")},
              QStringList{QStringLiteral("find-teaor"), QStringLiteral("--words"),
                          QStringLiteral("fodrász"), QStringLiteral("--limit"),
                          QStringLiteral("0")},
              QStringList{QStringLiteral("find-teaor"), QStringLiteral("--words"),
                          QStringLiteral("fodrász"), QStringLiteral("--out"), QStringLiteral("x")},
              QStringList{QStringLiteral("find-teaor"), QStringLiteral("--words"),
                          QStringLiteral("fodrász"), QStringLiteral("--classification"),
                          QStringLiteral("03")}}) {
            const CliRun run = runCli(bad);
            QCOMPARE(run.exitCode, 2);
            QVERIFY(!run.err.isEmpty());
            QVERIFY(run.out.isEmpty());
        }
        QVERIFY(!QFileInfo::exists(TestProgramFolder::builtProgramFolder() +
                                   QStringLiteral("/KMT/Feteor.ldb")));
    }
};

QTEST_MAIN(TeaorWordsTest)
#include "tst_teaor_words.moc"
