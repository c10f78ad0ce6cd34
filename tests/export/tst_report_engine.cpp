// The report engine: the layout file, the record selection, the checks and
// messages of ReportPrint and ReportExport, and the exported PDF, Word and RTF
// files as outside readers see them.
#include "PrintTestBase.h"
#include "PrintTools.h"
#include "export/PrintVA89.h"
#include "export/ReportLayout.h"
#include "export/ReportPrint.h"
#include "export/ReportRows.h"

#include <QFileInfo>
#include <QtTest>

// Each test gets a fresh scratch folder in out_ from setUp; exports are written there and checked
// afterwards.
class ReportEngineTest : public PrintTestBase {
    Q_OBJECT

  private:
    QString out_;

    QString report() { return context().paths().reportFile(QStringLiteral("VA8_9")); }
    // ReportSelection appends the key to this prefix; with key 17 the formula becomes
    // {VA8_9.BELEPKOD}=17.
    const QString prefix = QStringLiteral("{VA8_9.BELEPKOD}=");

    // Exports the run of kEntryCode; with the default base name the file is out_/lapok plus the
    // extension.
    bool exportTo(const QString& folder, const QString& extension,
                  const QString& base = QStringLiteral("lapok")) {
        return ReportExport(context(), report(), prefix, PrintTestBase::kEntryCode, folder,
                            extension, base);
    }

    // Twelve items on three pages of this run; a page of another run beside them.
    void fillTwelve() {
        QList<TestItem> items = PrintTestBase::numbered(12);
        items[11].main = true;      // sequence number 1
        items[0].withdrawn = true;  // sequence number 12
        items[0].permit = QStringLiteral("Működési engedély 77/2026");
        addItems(items);
        // A page of run 99, whose text must never appear in this run's output; verifyContains
        // checks its absence.
        addForeignPage(99, 1, QStringLiteral("Másik példány tétele"));
        QVERIFY(PrintVA89Fill(context(), PrintTestBase::kDokkod, 1, 12));
    }

    // What every output of fillTwelve must say, Hungarian letters and all.
    static QStringList expectedTexts() {
        // "9/12" and "3. lap, összesen 3 lap" are only correct if all twelve items and the last
        // page are there; for item i the list also holds 6200 + i, e.g. 6201 for item 1 and 6212
        // for item 12.
        QStringList texts{PrintTestBase::companyName(),
                          PrintTestBase::taxNumber(),
                          PrintTestBase::submissionName(),
                          QStringLiteral("9/12"),
                          QStringLiteral("Működési engedély 77/2026"),
                          QStringLiteral("A tételek a következő lapon folytatódnak."),
                          QStringLiteral("3. lap, összesen 3 lap")};
        for (int i = 1; i <= 12; ++i) {
            texts << PrintTestBase::description(i)
                  << QStringLiteral("folytatás %1: űrlapőrző").arg(i)
                  << QStringLiteral("%1").arg(6200 + i);
        }
        return texts;
    }

    static void verifyContains(const QString& text, const QStringList& expected) {
        // simplified collapses whitespace, so line breaks from text extraction do not split the
        // expected phrases; a failure shows the missing part and the first 400 characters.
        const QString flat = simplified(text);
        for (const QString& part : expected)
            QVERIFY2(flat.contains(part),
                     qPrintable(part + QStringLiteral(" hiányzik: ") + flat.left(400)));
        QVERIFY(!flat.contains(QStringLiteral("Másik példány tétele")));
    }

    void setUp() override {
        // The base setUp runs first; the output folder is created afterwards.
        PrintTestBase::setUp();
        out_ = folder().scratch(QStringLiteral("kimenet"));
        QVERIFY(QDir().mkpath(out_));
    }

  private slots:

    void deliveredLayoutReads() {
        QString error;
        const auto layout = ReportLayout::load(report(), &error);
        QVERIFY2(layout.has_value(), qPrintable(error));
        QCOMPARE(layout->table(), QStringLiteral("VA8_9"));
        QCOMPARE(layout->joins().size(), 2);
        // Slot 3's fields 9 and 14 should give "9/14", and BK9_03T = 1 marks that slot as
        // withdrawn.
        ReportRecord record{{QStringLiteral("BK9_03P1"), 9},
                            {QStringLiteral("BK9_03P2"), 14},
                            {QStringLiteral("BK9_03S02"), QStringLiteral("Őrzés")},
                            {QStringLiteral("BK9_03T"), 1},
                            {QStringLiteral("CEGEK.ADOSZAM"), PrintTestBase::taxNumber()}};
        QStringList texts;
        for (const PlacedElement& e : layout->place(record, 1, 1)) texts << e.text;
        QVERIFY(texts.contains(QStringLiteral("9/14")));
        QVERIFY(texts.contains(QStringLiteral("Őrzés")));
        QVERIFY(texts.contains(PrintTestBase::taxNumber()));
        QCOMPARE(texts.count(QStringLiteral("X")), 1);  // withdrawn in slot 3 only
    }

    void templates_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("expected");
        // Field names ignore letter case, and # in a name stands for the slot number, so slot 2
        // reads BK9_02S02.
        QTest::newRow("field") << "{DOKKOD}" << 0 << "41";
        QTest::newRow("letter case") << "{dokkod}" << 0 << "41";
        QTest::newRow("slot number") << "{BK9_0#S02}" << 2 << "második";
        // "?X" prints X when the field is set (BK9_02T = 1) and nothing when it is 0.
        QTest::newRow("mark set") << "{BK9_02T?X}" << 0 << "X";
        QTest::newRow("mark clear") << "{BK9_01T?X}" << 0 << "";
        QTest::newRow("missing field") << "[{NINCS}]" << 0 << "[]";
        // Doubled braces print one brace, and PAGE and PAGES come from the last two arguments of
        // expand, here 2 and 5.
        QTest::newRow("braces") << "{{{PAGE}/{PAGES}}}" << 0 << "{2/5}";
        QTest::newRow("joined") << "{CEGEK.CNEV1}" << 0 << "Kft.";
        // Stored as the mask gave it, printed empty.
        QTest::newRow("unfilled tax number") << "[{CEGEK.ADOSZAM}]" << 0 << "[]";
        QTest::newRow("unfilled date") << "[{BK9_01S404}]" << 0 << "[]";
    }
    void templates() {
        QFETCH(QString, text);
        QFETCH(int, slot);
        QFETCH(QString, expected);
        const ReportRecord record{
            {QStringLiteral("DOKKOD"), 41},
            {QStringLiteral("BK9_02S02"), QStringLiteral("második")},
            {QStringLiteral("BK9_01T"), 0},
            {QStringLiteral("BK9_02T"), 1},
            {QStringLiteral("CEGEK.CNEV1"), QStringLiteral("Kft.")},
            {QStringLiteral("CEGEK.ADOSZAM"), QStringLiteral("________-_-__")},
            {QStringLiteral("BK9_01S404"), QStringLiteral("____.__.__")}};
        // Arguments after slot are page 2 of 5, which the braces row shows as "{2/5}".
        QCOMPARE(ReportLayout::expand(text, record, slot, 2, 5), expected);
    }

    // Each layout has one defect; parse must fail and say why.
    void brokenLayoutsAreRefused_data() {
        QTest::addColumn<QString>("layout");
        QTest::newRow("no table") << "font f \"Arial\" 9\ntext 0 0 10 5 f left \"x\"";
        QTest::newRow("unknown font") << "table VA8_9\ntext 0 0 10 5 f left \"x\"";
        QTest::newRow("bad alignment")
            << "table VA8_9\nfont f \"Arial\" 9\ntext 0 0 10 5 f middle \"x\"";
        QTest::newRow("open quote") << "table VA8_9\nreport \"TEÁOR";
        QTest::newRow("statement in a name") << "table VA8_9;DROP";
        QTest::newRow("slot without slots") << "table VA8_9\nslot box 0 0 1 1";
    }
    void brokenLayoutsAreRefused() {
        QFETCH(QString, layout);
        QString error;
        QVERIFY(!ReportLayout::parse(layout, &error));
        QVERIFY(!error.isEmpty());
    }

    // Blanks inside the braces are allowed and dropped from the formula; text without braces,
    // extra words or a quote is refused.
    void selections_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("valid");
        QTest::newRow("the run's pages") << "{VA8_9.BELEPKOD}=" << true;
        QTest::newRow("blanks") << "{ VA8_9 . BELEPKOD } = " << true;
        QTest::newRow("no braces") << "VA8_9.BELEPKOD=" << false;
        QTest::newRow("statement") << "{VA8_9.BELEPKOD OR 1=1}=" << false;
        QTest::newRow("quote") << "{VA8_9.BELEPKOD']}=" << false;
    }
    void selections() {
        QFETCH(QString, prefix);
        QFETCH(bool, valid);
        const auto selection = ReportSelection::parse(prefix, 17);
        QCOMPARE(selection.has_value(), valid);
        if (valid) QCOMPARE(selection->formula(), QStringLiteral("{VA8_9.BELEPKOD}=17"));
    }

    // An empty report path gives its own message; a missing prefix or key gives the general one,
    // and key 0 counts as no key.
    void printRefusals_data() {
        QTest::addColumn<QString>("reportFile");
        QTest::addColumn<QString>("selectionPrefix");
        QTest::addColumn<std::optional<int>>("key");
        QTest::addColumn<QString>("message");
        const QString unavailable = QStringLiteral("A report nem elérhető!");
        QTest::newRow("no report") << ""
                                   << "{VA8_9.BELEPKOD}=" << std::optional<int>(17)
                                   << "A report fájl útvonala nem megfelelő!";
        QTest::newRow("no prefix") << "r"
                                   << "" << std::optional<int>(17) << unavailable;
        QTest::newRow("no key") << "r"
                                << "{VA8_9.BELEPKOD}=" << std::optional<int>() << unavailable;
        QTest::newRow("key 0") << "r"
                               << "{VA8_9.BELEPKOD}=" << std::optional<int>(0) << unavailable;
    }
    void printRefusals() {
        QFETCH(QString, reportFile);
        QFETCH(QString, selectionPrefix);
        QFETCH(std::optional<int>, key);
        QFETCH(QString, message);
        // The refusals come before the engine is asked anything: a report path
        // that does not exist would fail differently.
        const QString path = reportFile.isEmpty() ? QString() : report() + QStringLiteral(".nincs");
        QVERIFY(!ReportPrint(context(), path, selectionPrefix, key, 1, false));
        QCOMPARE(prompter().texts(), QStringList{message});
        QCOMPARE(prompter().last().icon, Msg::Icon::Exclamation);
        QCOMPARE(prompter().last().title, QStringLiteral("Örvényes"));
    }

    // Inputs pass every check, but the report file does not exist, so the failure comes from
    // printing and gives a different message than the refusals.
    void printEngineFailure() {
        QVERIFY(!ReportPrint(context(), report() + QStringLiteral(".nincs"), prefix, 17, 1, false));
        QCOMPARE(prompter().texts(),
                 QStringList{QStringLiteral(
                     "Kommunikációs probléma a nyomtatóval! Javasoljuk, hogy lépjen ki a "
                     "programból, majd kísérelje meg újra a nyomtatást!")});
        QCOMPARE(prompter().last().icon, Msg::Icon::Exclamation);
    }

    // Same checks as for printing, plus folder and base name; the last row names another field in
    // the prefix and must get the general export error.
    void exportRefusals_data() {
        QTest::addColumn<bool>("withReport");
        QTest::addColumn<QString>("selectionPrefix");
        QTest::addColumn<std::optional<int>>("key");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("message");
        const QString unavailable = QStringLiteral("A report nem elérhető!");
        const std::optional<int> key(17);
        QTest::newRow("no report") << false << "{VA8_9.BELEPKOD}=" << key << "/tmp"
                                   << "a"
                                   << "A report fájl útvonala nem megfelelő!";
        QTest::newRow("no prefix") << true << "" << key << "/tmp"
                                   << "a" << unavailable;
        QTest::newRow("no key") << true << "{VA8_9.BELEPKOD}=" << std::optional<int>() << "/tmp"
                                << "a" << unavailable;
        QTest::newRow("key 0") << true << "{VA8_9.BELEPKOD}=" << std::optional<int>(0) << "/tmp"
                               << "a" << unavailable;
        QTest::newRow("no folder") << true << "{VA8_9.BELEPKOD}=" << key << ""
                                   << "a"
                                   << "Az export adatbázis útvonala nem megfelelő!";
        QTest::newRow("no name") << true << "{VA8_9.BELEPKOD}=" << key << "/tmp"
                                 << ""
                                 << "Az export fájl neve nem megfelelő!";
        QTest::newRow("engine error") << true << "{VA8_9.NINCSILYEN}=" << key << "/tmp"
                                      << "a"
                                      << "Export error! Hívja a programozót: 06 301 555 010!";
    }
    void exportRefusals() {
        QFETCH(bool, withReport);
        QFETCH(QString, selectionPrefix);
        QFETCH(std::optional<int>, key);
        QFETCH(QString, folder);
        QFETCH(QString, base);
        QFETCH(QString, message);
        // The folder column only says empty or not; a non-empty row exports into out_, so nothing
        // is written to /tmp.
        const QString target = folder.isEmpty() ? QString() : out_;
        QVERIFY(!ReportExport(context(), withReport ? report() : QString(), selectionPrefix, key,
                              target, QStringLiteral(".pdf"), base));
        QCOMPARE(prompter().texts(), QStringList{message});
        QCOMPARE(prompter().last().icon, Msg::Icon::Exclamation);
        QCOMPARE(prompter().last().title, QStringLiteral("Örvényes"));
        // No refusal may leave a file behind.
        QVERIFY(QDir(out_).entryList(QDir::Files).isEmpty());
    }

    // A missing folder whose name has a blank gets the advice, with a critical icon and its own
    // title; the same folder without the blank gets the general export error.
    void blankInFolderGetsAdvice() {
        QVERIFY(!exportTo(folder().scratch(QStringLiteral("nincs ilyen mappa")),
                          QStringLiteral(".pdf")));
        QCOMPARE(prompter().texts(),
                 QStringList{QStringLiteral(
                     "Néhány WORD és ACROBAT verzió esetén, az export hibának lehet az is az oka,\n"
                     "ha a könyvtárnévben szóköz szerepel (pl.: Documents and Settings).\n"
                     "Kérjük, hogy próbálja meg az exportot egy másik könyvtárba irányítani!")});
        QCOMPARE(prompter().last().icon, Msg::Icon::Critical);
        QCOMPARE(prompter().last().title, QStringLiteral("FIGYELEM!"));

        prompter().clear();
        QVERIFY(!exportTo(folder().scratch(QStringLiteral("nincs_ilyen_mappa")),
                          QStringLiteral(".pdf")));
        QCOMPARE(prompter().texts(),
                 QStringList{QStringLiteral("Export error! Hívja a programozót: 06 301 555 010!")});
    }

    void formatByExtension_data() {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<int>("format");
        QTest::newRow("pdf") << ".pdf" << 31;
        QTest::newRow("doc") << ".doc" << 14;
        // .rtf and an empty extension both map to the same code as .doc.
        QTest::newRow("rtf uses Word") << ".rtf" << 14;
        QTest::newRow("empty counts as doc") << "" << 14;
    }
    void formatByExtension() {
        QFETCH(QString, extension);
        QFETCH(int, format);
        QCOMPARE(ReportExportFormat(extension), format);
    }

    // Twelve items must give three pages with every expected text and nothing of the other run.
    void pdfExportReadsBack() {
        fillTwelve();
        QVERIFY(exportTo(out_, QStringLiteral(".pdf")));
        QVERIFY(prompter().shown.isEmpty());
        const QString file = out_ + QStringLiteral("/lapok.pdf");
        QCOMPARE(pdfPages(file), 3);
        verifyContains(pdfText(file), expectedTexts());
    }

    void wordExportsReadBack_data() {
        QTest::addColumn<QString>("extension");
        QTest::newRow("doc") << ".doc";
        QTest::newRow("rtf") << ".rtf";
        QTest::newRow("no extension") << "";
    }
    void wordExportsReadBack() {
        QFETCH(QString, extension);
        fillTwelve();
        QVERIFY(exportTo(out_, extension));
        // An empty extension writes a .doc file.
        const QString file = out_ + QStringLiteral("/lapok") +
                             (extension.isEmpty() ? QStringLiteral(".doc") : extension);
        QFile rtf(file);
        QVERIFY(rtf.open(QIODevice::ReadOnly));
        const QByteArray bytes = rtf.readAll();
        // Every row, .doc included, must contain RTF using code page 1250.
        QVERIFY(bytes.startsWith("{\\rtf1\\ansi\\ansicpg1250"));
        // ő as \u337 with its Windows-1250 byte for readers without Unicode.
        QVERIFY(bytes.contains("\\u337\\'f5"));
        // ű is checked the same way.
        QVERIFY(bytes.contains("\\u369\\'fb"));
        // Three pages are separated by two page breaks.
        QCOMPARE(bytes.count("\\page"), 2);
        verifyContains(rtfText(file), expectedTexts());
    }

    // The layout is overwritten with one that names an unknown font, so the export fails; the old
    // file must keep its exact content.
    void failedExportKeepsTheOldFile() {
        fillTwelve();
        const QString file = out_ + QStringLiteral("/lapok.pdf");
        {
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("régi tartalom");
        }
        QFile layout(report());
        QVERIFY(layout.open(QIODevice::WriteOnly | QIODevice::Truncate));
        layout.write("table VA8_9\ntext 0 0 1 1 nincs left \"x\"\n");
        layout.close();
        QVERIFY(!exportTo(out_, QStringLiteral(".pdf")));
        QFile old(file);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("régi tartalom"));
    }

    void existingFileIsReplaced() {
        fillTwelve();
        const QString file = out_ + QStringLiteral("/lapok.rtf");
        {
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("régi");
        }
        QVERIFY(exportTo(out_, QStringLiteral(".rtf")));
        // The old file held only a few bytes, so a size above 1000 shows it was replaced.
        QVERIFY(QFileInfo(file).size() > 1000);
    }
};

QTEST_MAIN(ReportEngineTest)
#include "tst_report_engine.moc"
