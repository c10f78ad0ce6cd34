// The TEÁOR 08 -> 25 key on the delivered reference data: a class that
// converts by itself, classes that split, a code the key does not know, both
// as the program reads the key and as convert-teaor of the command line
// prints it.
#include "common/TestBase.h"
#include "reference/TeaorKey0825.h"
#include "store/OpenDataFile.h"
#include "store/Query.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

QStringList codesOf(const std::vector<TeaorClass>& classes) {
    QStringList codes;
    for (const TeaorClass& c : classes) codes << c.code;
    return codes;
}

QString cliPath() {
#ifdef Q_OS_WIN
    return TestProgramFolder::builtProgramFolder() + QStringLiteral("/orvenyes-cli.exe");
#else
    return TestProgramFolder::builtProgramFolder() + QStringLiteral("/orvenyes-cli");
#endif
}

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The CLI reads the Feteor.mdb of its own folder, the built one.
CliRun runCli(const QStringList& arguments) {
    QProcess cli;
    cli.start(cliPath(), arguments);
    CliRun run;
    if (!cli.waitForFinished(60000)) return run;
    run.exitCode = cli.exitCode();
    run.out = QString::fromUtf8(cli.readAllStandardOutput());
    run.err = QString::fromUtf8(cli.readAllStandardError());
    return run;
}

}  // namespace

class Teaor25KeyTest : public TestBase {
    Q_OBJECT

  private:
    Database feteor() { return openDataFile(context(), context().paths().feteorDb()); }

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
};

QTEST_MAIN(Teaor25KeyTest)
#include "tst_teaor25_key.moc"
