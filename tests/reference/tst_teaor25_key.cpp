// The TEÁOR 08 -> 25 key on the delivered reference data: a class that
// converts by itself, classes that split, a code the key does not know, as
// the program reads the key, as convert-teaor of the command line prints it,
// and in the key window driven by its control names.
#include "common/CliProcess.h"
#include "common/KeyTyping.h"
#include "common/TestBase.h"
#include "reference/TeaorKey0825.h"
#include "reference/TeaorTestTools.h"
#include "reference/frmTEAOR0825.h"
#include "store/OpenDataFile.h"
#include "store/Query.h"

#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

using namespace TeaorTest;

namespace {

QStringList codesOf(const std::vector<TeaorClass>& classes) {
    QStringList codes;
    for (const TeaorClass& c : classes) codes << c.code;
    return codes;
}

using CliRun = CliProcess::Run;

// The CLI reads the Feteor.mdb of its own folder, the built one.
CliRun runCli(const QStringList& arguments) {
    return CliProcess::run(TestProgramFolder::builtProgramFolder(), arguments);
}

}  // namespace

class Teaor25KeyTest : public TestBase {
    Q_OBJECT

  private:
    Database feteor() { return openDataFile(context(), context().paths().feteorDb()); }

    std::unique_ptr<frmTEAOR0825> openWindow() {
        auto window = std::make_unique<frmTEAOR0825>(context());
        window->show();
        if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
        return window;
    }

    // Types into the search box and presses Enter, as the user does.
    static void search(frmTEAOR0825& window, const QString& option, const QString& text) {
        choose(window, option);
        auto* field = control<QLineEdit>(window, "txtFind");
        field->clear();
        typeText(field, text);
        enter(field);
    }

    static QString heading(const frmTEAOR0825& window) {
        return control<QLabel>(window, "lblValasztas")->text();
    }

  private slots:
    // The key's cases: one to one, splits into two and three, and codes it
    // does not know (no class at all; a section's letter; a group's code).
    void keyGivesTheTargets_data() {
        QTest::addColumn<QString>("oldCode");
        QTest::addColumn<QStringList>("targets");
        QTest::addColumn<QString>("text");
        QTest::newRow("one to one") << "6201" << QStringList{"6210"} << "6210";
        QTest::newRow("split in two")
            << "4932" << QStringList{"4933", "5232"} << "2 szakágazatra vált szét – válasszon!";
        QTest::newRow("split in three") << "6311" << QStringList{"6020", "6039", "6310"}
                                        << "3 szakágazatra vált szét – válasszon!";
        QTest::newRow("no class") << "9999" << QStringList{} << "";
        QTest::newRow("a group") << "620" << QStringList{} << "";
    }

    void keyGivesTheTargets() {
        QFETCH(QString, oldCode);
        QFETCH(QStringList, targets);
        QFETCH(QString, text);
        Database db = feteor();
        const std::optional<TeaorConversion> conversion = TeaorKey0825::ConvertIn(db, oldCode);
        QCOMPARE(conversion.has_value(), !targets.isEmpty());
        if (!conversion) return;
        QCOMPARE(conversion->from.code, oldCode);
        QVERIFY(!conversion->from.name.isEmpty());
        QCOMPARE(codesOf(conversion->targets), targets);
        QCOMPARE(conversion->isSplit(), targets.size() > 1);
        QCOMPARE(TeaorKey0825::ConversionText(*conversion), text);
        for (const TeaorClass& target : conversion->targets) QVERIFY(!target.name.isEmpty());
    }

    // Backwards: the 08 classes that lead to a 25 class, each with all its
    // targets, so that a split one shows as such.
    void newClassShowsWhereItComesFrom() {
        Database db = feteor();
        const std::vector<TeaorConversion> sources =
            TeaorKey0825::SourcesIn(db, QStringLiteral("6310"));
        QStringList codes;
        for (const TeaorConversion& source : sources) codes << source.from.code;
        QVERIFY2(codes.contains(QStringLiteral("6311")), qPrintable(codes.join(u' ')));
        for (const TeaorConversion& source : sources) {
            QVERIFY(codesOf(source.targets).contains(QStringLiteral("6310")));
            if (source.from.code == QLatin1String("6311"))
                QCOMPARE(codesOf(source.targets), (QStringList{"6020", "6039", "6310"}));
        }
        // The one class of 25 that no class of 08 leads to.
        QVERIFY(TeaorKey0825::SourcesIn(db, QStringLiteral("4689")).empty());
    }

    void commandLineConverts_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("error");
        const QString command = QStringLiteral("convert-teaor");
        QTest::newRow("one to one") << QStringList{command, "6201"} << 0
                                    << QStringList{"6210\tSzámítógépes programozás"} << "";
        QTest::newRow("split in two, written with the dot")
            << QStringList{command, "49.32"} << 0
            << QStringList{"4933\tIgény szerinti személyszállítási szolgáltatás gépjárművezetővel",
                           "5232\tSzemélyszállítási szolgáltatás közvetítése"}
            << "";
        QTest::newRow("split in three")
            << QStringList{command, "6311"} << 0
            << QStringList{"6020\tTelevízióműsor összeállítása, szolgáltatása, "
                           "videótartalom-terjesztés",
                           "6039\tEgyéb tartalomterjesztési tevékenység",
                           "6310\tSzámítástechnikai infrastruktúra, adatfeldolgozás, "
                           "tárhelyszolgáltatás és kapcsolódó szolgáltatások"}
            << "";
        QTest::newRow("unknown code")
            << QStringList{command, "9999"} << 1 << QStringList{}
            << "A(z) „9999” nem TEÁOR'08 szakágazat kódja, ezért a TEÁOR'25-re való átsorolási "
               "kulcsban sincs.\n";
        QTest::newRow("no code") << QStringList{command} << 2 << QStringList{}
                                 << "A convert-teaor parancshoz hiányzik: KÓD.\n"
                                    "Segítség: orvenyes-cli --help\n";
        QTest::newRow("not a code")
            << QStringList{command, "62a1"} << 2 << QStringList{}
            << "A TEÁOR'08 szakágazat kódja négy számjegy (például 6201 vagy 62.01), a megadott "
               "érték: \"62a1\".\n";
        QTest::newRow("two codes") << QStringList{command, "6201", "6202"} << 2 << QStringList{}
                                   << "Fölösleges argumentum: 6202\n"
                                      "Segítség: orvenyes-cli --help\n";
        QTest::newRow("an option of another command")
            << QStringList{command, "6201", "--limit", "3"} << 2 << QStringList{}
            << "Ismeretlen kapcsoló: --limit\nSegítség: orvenyes-cli --help\n";
    }

    void commandLineConverts() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QStringList, lines);
        QFETCH(QString, error);
        const CliRun run = runCli(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out.split(u'\n', Qt::SkipEmptyParts), lines);
        QCOMPARE(run.err, error);
        QVERIFY(!QFileInfo::exists(TestProgramFolder::builtProgramFolder() +
                                   QStringLiteral("/KMT/Feteor.ldb")));
    }

    // The class that split most (4791, into 32): a line for every target, and
    // no name keeps the form's break mark.
    void commandLinePrintsEveryTargetOnOneLine() {
        Database db = feteor();
        Query classes(db, QStringLiteral("SELECT REGI FROM TEAOR0825 GROUP BY REGI "
                                         "HAVING count(*) > 4 ORDER BY count(*) DESC LIMIT 1"));
        QVERIFY(classes.next());
        const CliRun run = runCli({QStringLiteral("convert-teaor"), classes.text(0)});
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 32);
        for (const QString& line : lines)
            QVERIFY2(
                QRegularExpression(QStringLiteral("^\\d{4}\\t[^\\t_]+$")).match(line).hasMatch(),
                qPrintable(line));
    }

    // The window by a TEÁOR'08 code: the class with what it becomes, and its
    // targets under a heading that says whether the user has to choose.
    void windowShowsTheTargetsOfAnOldClass_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("conversion");
        QTest::addColumn<QStringList>("targets");
        QTest::addColumn<QString>("heading");
        QTest::newRow("one to one")
            << "6201"
            << "6210" << QStringList{"6210"}
            << "A(z) 6201 TEÁOR'08 szakágazat helyébe egy TEÁOR'25 szakágazat lép:";
        QTest::newRow("split in two")
            << "4932"
            << "2 szakágazatra vált szét – válasszon!" << QStringList{"4933", "5232"}
            << "A(z) 4932 TEÁOR'08 szakágazat 2 TEÁOR'25 szakágazatra vált szét. Válasszon: "
               "csak az(oka)t vegye fel, amely(ek)et a cég ténylegesen végzi!";
        QTest::newRow("split in three")
            << "6311"
            << "3 szakágazatra vált szét – válasszon!" << QStringList{"6020", "6039", "6310"}
            << "A(z) 6311 TEÁOR'08 szakágazat 3 TEÁOR'25 szakágazatra vált szét. Válasszon: "
               "csak az(oka)t vegye fel, amely(ek)et a cég ténylegesen végzi!";
    }

    void windowShowsTheTargetsOfAnOldClass() {
        QFETCH(QString, code);
        QFETCH(QString, conversion);
        QFETCH(QStringList, targets);
        QFETCH(QString, heading);
        auto window = openWindow();
        QVERIFY(window);
        search(*window, "optHol(0)", code);
        const ListView* found = list(*window, "TALALAT08");
        QCOMPARE(column(found), QStringList{code});
        QCOMPARE(found->text(0, 2), conversion);
        const ListView* shown = list(*window, "TALALAT25");
        QCOMPARE(column(shown), targets);
        QCOMPARE(this->heading(*window), heading);
        // Where a choice is needed, none is made for the user.
        QCOMPARE(shown->currentRow(), targets.size() > 1 ? -1 : 0);
        QVERIFY(prompter().shown.isEmpty());
    }

    // A code that is no TEÁOR'08 class, one too short, and a letter.
    void windowRefusesWhatIsNoClass() {
        auto window = openWindow();
        QVERIFY(window);
        search(*window, "optHol(0)", QStringLiteral("9999"));
        QCOMPARE(column(list(*window, "TALALAT08"), 1),
                 QStringList{"Sajnos nem találtam rekordot"});
        QCOMPARE(list(*window, "TALALAT25")->rowCount(), 0);
        QVERIFY(prompter().shown.isEmpty());

        search(*window, "optHol(0)", QStringLiteral("620"));
        QCOMPARE(prompter().last().text,
                 QStringLiteral("Csak teljes kódot adhat meg (4 számjegy)!"));
        QCOMPARE(prompter().last().icon, Msg::Icon::Critical);
        // The refused search leaves the lists as they were.
        QCOMPARE(column(list(*window, "TALALAT08"), 1),
                 QStringList{"Sajnos nem találtam rekordot"});

        auto* field = control<QLineEdit>(*window, "txtFind");
        field->clear();
        typeText(field, QStringLiteral("6a"));
        QCOMPARE(field->text(), QStringLiteral("6"));
        QCOMPARE(prompter().last().text, QStringLiteral("Csak számokat írhat ide!!!"));
    }

    // By a TEÁOR'25 code: that class, and the old classes that lead to it;
    // clicking a split one of those shows all its targets.
    void windowShowsWhereANewClassComesFrom() {
        auto window = openWindow();
        QVERIFY(window);
        search(*window, "optHol(1)", QStringLiteral("6310"));
        QCOMPARE(column(list(*window, "TALALAT25")), QStringList{"6310"});
        ListView* found = list(*window, "TALALAT08");
        const int row = rowWithCode(found, QStringLiteral("6311"));
        QVERIFY(row >= 0);
        QCOMPARE(found->text(row, 2), QStringLiteral("3 szakágazatra vált szét – válasszon!"));
        QVERIFY(heading(*window).startsWith(QStringLiteral("A(z) 6310 TEÁOR'25 szakágazat")));

        found->scrollToRow(row);
        QTest::mouseClick(found->viewport(), Qt::LeftButton, {},
                          found->visualRect(found->model()->index(row, 1)).center());
        QCOMPARE(column(list(*window, "TALALAT25")), (QStringList{"6020", "6039", "6310"}));
        QVERIFY(heading(*window).startsWith(QStringLiteral("A(z) 6311 TEÁOR'08 szakágazat 3")));

        // The one class no old class leads to, and a code that is no class.
        search(*window, "optHol(1)", QStringLiteral("4689"));
        QCOMPARE(column(list(*window, "TALALAT25")), QStringList{"4689"});
        QCOMPARE(column(found, 1), QStringList{"Sajnos nem találtam rekordot"});
        search(*window, "optHol(1)", QStringLiteral("6201"));
        QCOMPARE(column(list(*window, "TALALAT25"), 1),
                 QStringList{"Sajnos nem találtam rekordot"});
        QCOMPARE(found->rowCount(), 0);
    }

    // By the words of the names, over both lists at once.
    void windowFindsByNamesInBothLists() {
        auto window = openWindow();
        QVERIFY(window);
        search(*window, "optHol(2)", QStringLiteral("programozás"));
        const ListView* old = list(*window, "TALALAT08");
        const ListView* current = list(*window, "TALALAT25");
        QVERIFY2(column(old).contains(QStringLiteral("6201")), qPrintable(column(old).join(u' ')));
        QVERIFY2(column(current).contains(QStringLiteral("6210")),
                 qPrintable(column(current).join(u' ')));
        for (const ListView* found : {old, current})
            for (const QString& name : column(found, 1))
                QVERIFY2(name.contains(QStringLiteral("programozás"), Qt::CaseInsensitive),
                         qPrintable(name));
        QCOMPARE(heading(*window), QStringLiteral("TEÁOR'25 találat"));

        search(*window, "optHol(2)", QStringLiteral("programozás AND NOT számítógépes"));
        QVERIFY(!column(list(*window, "TALALAT25")).contains(QStringLiteral("6210")));
    }

    // By the words of what a company does, ranked, in both lists: the old
    // class marked as split, its new classes found by the same words.
    void windowFindsByWordsInBothLists() {
        auto window = openWindow();
        QVERIFY(window);
        search(*window, "optHol(3)", QStringLiteral("taxi"));
        const ListView* old = list(*window, "TALALAT08");
        QCOMPARE(column(old), QStringList{"4932"});
        QCOMPARE(old->text(0, 2), QStringLiteral("2 szakágazatra vált szét – válasszon!"));
        QCOMPARE(column(list(*window, "TALALAT25")), (QStringList{"4933", "5232"}));

        // Any character may be typed; a name of a company finds nothing in either.
        search(*window, "optHol(3)", QStringLiteral("O'Brien kft"));
        QCOMPARE(control<QLineEdit>(*window, "txtFind")->text(), QStringLiteral("O'Brien kft"));
        QCOMPARE(column(old, 1), QStringList{"Sajnos nem találtam rekordot"});
        QCOMPARE(column(list(*window, "TALALAT25"), 1),
                 QStringList{"Sajnos nem találtam rekordot"});
        QVERIFY(prompter().shown.isEmpty());

        search(*window, "optHol(3)", QStringLiteral("?!"));
        QCOMPARE(prompter().shown.size(), 1);
        QVERIFY(prompter().last().text.startsWith(
            QStringLiteral("A keresett szövegben nincs egyetlen szó sem")));
        QCOMPARE(prompter().last().icon, Msg::Icon::Exclamation);
    }

    // The full lists: every class of both editions, each old class with what
    // it becomes, as the key says; a double click looks the class up.
    void fullListsShowWhatEachClassBecomes() {
        auto window = openWindow();
        QVERIFY(window);
        ListView* old = list(*window, "TEAOR08");
        QCOMPARE(old->rowCount(), 615);
        QCOMPARE(list(*window, "TEAOR25")->rowCount(), 651);
        QCOMPARE(caption(old, 2), QStringLiteral("TEÁOR'25"));
        Database db = feteor();
        int split = 0;
        for (int row = 0; row < old->rowCount(); ++row) {
            const std::optional<TeaorConversion> conversion =
                TeaorKey0825::ConvertIn(db, old->text(row, 0));
            QVERIFY(conversion);
            QCOMPARE(old->text(row, 2), TeaorKey0825::ConversionText(*conversion));
            split += conversion->isSplit() ? 1 : 0;
        }
        QCOMPARE(split, 159);

        doubleClickRow(old, rowWithCode(old, QStringLiteral("4932")));
        QCOMPARE(control<QLineEdit>(*window, "txtFind")->text(), QStringLiteral("4932"));
        QCOMPARE(column(list(*window, "TALALAT25")), (QStringList{"4933", "5232"}));
        ListView* current = list(*window, "TEAOR25");
        doubleClickRow(current, rowWithCode(current, QStringLiteral("5232")));
        QCOMPARE(column(list(*window, "TALALAT25")), QStringList{"5232"});
        QVERIFY(column(list(*window, "TALALAT08")).contains(QStringLiteral("4932")));
        QVERIFY(prompter().shown.isEmpty());
    }
};

QTEST_MAIN(Teaor25KeyTest)
#include "tst_teaor25_key.moc"
