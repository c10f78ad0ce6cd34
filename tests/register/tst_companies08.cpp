// The list of the companies whose latest submission still carries TEÁOR'08
// codes, on real data files: which submission is the latest and which items
// count, the split mark from the delivered 08 -> 25 key, the order and the
// fields of the rows, the window and its button in the register browser, the
// PDF read back by poppler (every company, every code, on every page the
// heads), the PDF target kept or refused, and a print through the tests' own
// CUPS scheduler.
#include "common/FileHelpers.h"
#include "common/TestBase.h"
#include "export/CupsQueue.h"
#include "export/FileDialogs.h"
#include "reference/ListView.h"
#include "reference/TeaorKey0825.h"
#include "register/Companies08.h"
#include "register/frmCegbej.h"
#include "register/frmCegek08.h"
#include "store/OpenDataFile.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// An activity item as written into VA8_9Data: code goes to BK9_01S01, edition to BK9_01S06,
// withdrawn to BK9_01T, deleted to TOROLT and type to TETTIPKOD. The defaults give a live TEÁOR'08
// item of type 9.
struct Item {
    QString code;
    QString edition = QStringLiteral("08");
    bool withdrawn = false;
    bool deleted = false;
    int type = 9;
};

// One DOKUMENTUM row and its items. The date stays text, so unfilled or irregular dates can be
// written as they are.
struct Submission {
    int dokkod = 0;
    QString date;
    QList<Item> items;
    bool deleted = false;
};

// Aggregate initialisation fills the fields in declaration order, so each helper sets only the
// leading fields it needs and the rest keep their defaults.
Item item08(const QString& code) {
    return {code};
}
Item item25(const QString& code) {
    return {code, QStringLiteral("25")};
}
Item withdrawn08(const QString& code) {
    return {code, QStringLiteral("08"), true};
}
Item deleted08(const QString& code) {
    return {code, QStringLiteral("08"), false, true};
}

// In the delivered key 4791 and 4711 split (into 32 and 2 TEÁOR'25 classes),
// 6201 and 6920 do not; initTestCase makes sure the key still says so.
const QStringList kSplitCodes = {QStringLiteral("4791"), QStringLiteral("4711")};
const QStringList kWholeCodes = {QStringLiteral("6201"), QStringLiteral("6920")};

// The file dialog of "&PDF", answered with a path the test chose.
class AnsweringFileDialogs : public FileDialogs {
  public:
    // Every request is kept for later checks, and the preset answer is returned unchanged, or
    // nullopt if the test set none.
    std::optional<QString> chooseFile(QWidget*, const FileDialogRequest& request) override {
        requests << request;
        return answer;
    }
    std::optional<QString> answer;
    QList<FileDialogRequest> requests;
};

// The message the window is expected to show after writing a PDF, with the path in native
// separators.
QString successText(const QString& path) {
    return QStringLiteral("Az export fájlt a(z) [%1] eléréssel létrehoztam!")
        .arg(QDir::toNativeSeparators(path));
}

// A missing or unreadable file gives an empty string, which never equals the expected old content.
QString fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

// Registering these types lets the data-driven rows carry them through QFETCH.
Q_DECLARE_METATYPE(Submission)
Q_DECLARE_METATYPE(QList<Submission>)

class Companies08Test : public TestBase {
    Q_OBJECT

  public:
    Companies08Test() : TestBase(DataFolder::Own) {}

  private:
    // Read before anything points HOME at the scheduler's folder.
    const QString home_ = QDir::homePath();
    // Taken in initTestCase and compared again in cleanupTestCase.
    MachinePrinterState machineBefore_;
    CupsQueue cups_;
    // The LAPTETKOD for the next inserted item. setUp resets it, so each test's item keys start at
    // 1.
    int nextItemCode_ = 1;

    void setUp() override { nextItemCode_ = 1; }

    // Items get BK9_01P2 values 1, 2, … in list order within the submission. Deletion is a
    // separate update after the insert, because data().addSubmission takes no deleted flag.
    void addSubmission(int cegkod, const Submission& submission) {
        data().addSubmission(cegkod, submission.dokkod,
                             QStringLiteral("Beadvány %1").arg(submission.dokkod), submission.date);
        if (submission.deleted)
            data().exec(QStringLiteral("UPDATE DOKUMENTUM SET TOROLT = TRUE WHERE DOKKOD = ?"),
                        {submission.dokkod});
        int serial = 1;
        for (const Item& item : submission.items)
            data().exec(QStringLiteral("INSERT INTO VA8_9Data (LAPTETKOD, CEGKOD, DOKKOD, "
                                       "TETTIPKOD, BK9_01P1, BK9_01P2, BK9_01S01, BK9_01S06, "
                                       "BK9_01T, TOROLT) VALUES (?, ?, ?, ?, 9, ?, ?, ?, ?, ?)"),
                        {nextItemCode_++, cegkod, submission.dokkod, item.type, serial++, item.code,
                         item.edition, item.withdrawn, item.deleted});
    }

    void addCompany(int cegkod, const QString& name, const QList<Submission>& submissions) {
        data().addCompany(cegkod, name);
        for (const Submission& submission : submissions) addSubmission(cegkod, submission);
    }

    // A failed read is recorded with qFail and yields an empty list, so the calling test fails at
    // that point.
    std::vector<Company08> read() {
        const std::optional<std::vector<Company08>> companies = Companies08::Read(context());
        if (!companies) {
            QTest::qFail("Companies08::Read failed", __FILE__, __LINE__);
            return {};
        }
        return *companies;
    }

    // count companies, each with a '08 submission of one split and one whole code.
    void addManyCompanies(int count) {
        // Each company's submission code equals its company code. Names are zero-padded to two
        // digits, so 7 gives "…Tükörfúrógép 07 Kft." and the name order matches the number order.
        for (int i = 1; i <= count; ++i)
            addCompany(
                i, QStringLiteral("Árvíztűrő Tükörfúrógép %1 Kft.").arg(i, 2, 10, QLatin1Char('0')),
                {{i,
                  QStringLiteral("2025.05.01"),
                  {item08(QStringLiteral("4791")), item08(QStringLiteral("6201"))}}});
    }

    // Returns null when the window is never exposed, and callers turn that into a failure through
    // QVERIFY.
    std::unique_ptr<frmCegek08> openWindow() {
        auto window = std::make_unique<frmCegek08>(context());
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
        return window;
    }

  private slots:
    void initTestCase() {
        // Taken before the private scheduler starts, so cleanup can detect any change it left on
        // the machine's printers.
        machineBefore_ = MachinePrinterState::now(home_);
        const QString script = QFINDTESTDATA("../cups/private-scheduler.sh");
        QVERIFY2(!script.isEmpty(), "tests/cups/private-scheduler.sh");
        const QString failure = cups_.start(script);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // The private queue has to be the default printer, because the print test looks for its
        // output there.
        QCOMPARE(QPrinterInfo::defaultPrinterName(), CupsQueue::name());

        // A separate folder is used only to open the delivered feteor database. The loop confirms
        // the split answer that the data rows expect for each of the four codes.
        TestProgramFolder folder;
        Database feteor = openDataFile(folder.context(), folder.context().paths().feteorDb());
        for (const QString& code : kSplitCodes + kWholeCodes) {
            // A missing conversion or a changed split answer fails here, instead of surfacing
            // later as a mismatch in the listing rows.
            const std::optional<TeaorConversion> conversion = TeaorKey0825::ConvertIn(feteor, code);
            QVERIFY2(conversion, qPrintable(code));
            QCOMPARE(conversion->isSplit(), kSplitCodes.contains(code));
        }
    }
    // Whatever was printed, the machine's own printers are as they were.
    void cleanupTestCase() {
        // The scheduler is stopped before the comparison, so the state read afterwards is the
        // state without it.
        cups_.stop();
        const QStringList changed = MachinePrinterState::now(home_).differencesFrom(machineBefore_);
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(u'\n')));
    }

    // codes is the expected codesText: item order, each code once, and * after a split code.
    // splitCount counts the split codes listed, so "6201, 4791*" goes with 1.
    void latestSubmissionDecides_data() {
        QTest::addColumn<QList<Submission>>("submissions");
        QTest::addColumn<int>("listedDokkod");  // 0: the company is not listed
        QTest::addColumn<QString>("codes");
        QTest::addColumn<int>("splitCount");

        const QString jan = QStringLiteral("2025.01.10");
        const QString jun = QStringLiteral("2025.06.01");
        QTest::newRow("latest has TEÁOR'08 codes")
            << QList<Submission>{{1, jun, {item08("6201"), item08("4791")}}} << 1
            << QStringLiteral("6201, 4791*") << 1;
        QTest::newRow("latest has TEÁOR'25 codes only")
            << QList<Submission>{{1, jun, {item25("4791"), item25("6201")}}} << 0 << QString() << 0;
        QTest::newRow("older TEÁOR'08 submission, later TEÁOR'25 one")
            << QList<Submission>{{1, jan, {item08("4791")}}, {2, jun, {item25("4791")}}} << 0
            << QString() << 0;
        QTest::newRow("TEÁOR'25 submission, later TEÁOR'08 one")
            << QList<Submission>{{1, jan, {item25("4791")}}, {2, jun, {item08("4711")}}} << 2
            << QStringLiteral("4711*") << 1;
        QTest::newRow("a later deleted submission is passed over")
            << QList<Submission>{{1, jan, {item08("6920")}}, {2, jun, {item25("6920")}, true}} << 1
            << QStringLiteral("6920") << 0;
        QTest::newRow("a deleted TEÁOR'08 submission does not count")
            << QList<Submission>{{1, jan, {item25("6920")}}, {2, jun, {item08("6920")}, true}} << 0
            << QString() << 0;
        QTest::newRow("withdrawn items are passed over")
            << QList<Submission>{{1, jun, {withdrawn08("4711"), item25("4711")}}} << 0 << QString()
            << 0;
        QTest::newRow("a withdrawn code beside a live one")
            << QList<Submission>{{1, jun, {withdrawn08("4711"), item08("6920")}}} << 1
            << QStringLiteral("6920") << 0;
        QTest::newRow("deleted items are passed over")
            << QList<Submission>{{1, jun, {deleted08("6201"), item25("6201")}}} << 0 << QString()
            << 0;
        QTest::newRow("items without a code are passed over")
            << QList<Submission>{{1, jun, {item08(" "), item08("")}}} << 0 << QString() << 0;
        QTest::newRow("items of block 8 are passed over")
            << QList<Submission>{{1, jun, {{"6201", "08", false, false, 8}}}} << 0 << QString()
            << 0;
        QTest::newRow("TEÁOR'03 codes are not TEÁOR'08 codes")
            << QList<Submission>{{1, jun, {{"7222", "03"}}}} << 0 << QString() << 0;
        QTest::newRow("only the TEÁOR'08 codes of a mixed submission")
            << QList<Submission>{{1, jun, {item25("4791"), item08("4711"), item08("6201")}}} << 1
            << QStringLiteral("4711*, 6201") << 1;
        QTest::newRow("a code twice is listed once")
            << QList<Submission>{{1, jun, {item08("4791"), item08("6201"), item08("4791")}}} << 1
            << QStringLiteral("4791*, 6201") << 1;
        // As texts "2025.9.30" sorts after "2025.10.01", but as dates it is earlier. The TEÁOR'25
        // submission 1 is therefore the latest, and nothing is listed.
        QTest::newRow("dates compare as dates, not as texts")
            << QList<Submission>{{1, QStringLiteral("2025.10.01"), {item25("6201")}},
                                 {2, QStringLiteral("2025.9.30"), {item08("6201")}}}
            << 0 << QString() << 0;
        // The trailing point still parses: 2025.10.02. is later than 2025.10.01, so submission 1
        // with its TEÁOR'08 code is listed.
        QTest::newRow("a date ending in a point")
            << QList<Submission>{{1, QStringLiteral("2025.10.02."), {item08("6201")}},
                                 {2, QStringLiteral("2025.10.01"), {item25("6201")}}}
            << 1 << QStringLiteral("6201") << 0;
        // The unfilled mask loses even to 2020.01.01, although its submission code 9 is the higher
        // one.
        QTest::newRow("a date never filled counts as the earliest")
            << QList<Submission>{{9, QStringLiteral("____.__.__"), {item08("6201")}},
                                 {2, QStringLiteral("2020.01.01"), {item25("6201")}}}
            << 0 << QString() << 0;
        // On the same date submission 5 beats 3 whatever the insertion order. This row and the
        // next check both orders.
        QTest::newRow("same day: the higher code is the later, read first")
            << QList<Submission>{{5, jun, {item08("6201")}}, {3, jun, {item25("6201")}}} << 5
            << QStringLiteral("6201") << 0;
        QTest::newRow("same day: the higher code is the later, read last")
            << QList<Submission>{{3, jun, {item08("6201")}}, {5, jun, {item25("6201")}}} << 0
            << QString() << 0;
        // A latest submission with no items still counts as the latest, so the older TEÁOR'08
        // codes are not listed.
        QTest::newRow("a later submission without items hides older TEÁOR'08 codes")
            << QList<Submission>{{1, jan, {item08("6201")}}, {2, jun, {}}} << 0 << QString() << 0;
    }
    void latestSubmissionDecides() {
        QFETCH(QList<Submission>, submissions);
        QFETCH(int, listedDokkod);
        QFETCH(QString, codes);
        QFETCH(int, splitCount);
        addCompany(1, QStringLiteral("Rendező"), submissions);

        const std::vector<Company08> companies = read();
        // Reading the list must not show any message.
        QVERIFY(prompter().shown.isEmpty());
        if (listedDokkod == 0) {
            // With one company in the data, the list holds either that company or nothing.
            QCOMPARE(companies.size(), 0U);
            return;
        }
        QCOMPARE(companies.size(), 1U);
        QCOMPARE(companies.front().cegkod, 1);
        QCOMPARE(companies.front().dokkod, listedDokkod);
        QCOMPARE(companies.front().codesText(), codes);
        QCOMPARE(companies.front().splitCount(), splitCount);
    }

    void rowsInNameOrderWithTheirRecords() {
        addCompany(4, QStringLiteral("Zala"), {{4, "2025.05.04", {item08("6920")}}});
        addCompany(1, QStringLiteral("Csiga"), {{1, "2025.05.01", {item08("6201")}}});
        addCompany(2, QStringLiteral("Ábel"), {{2, "2025.05.02", {item08("4791")}}});
        addCompany(3, QStringLiteral("Czakó"), {{3, "2025.05.03", {item08("4711")}}});
        // Company 5 is marked deleted after insertion and must be missing from the list.
        addCompany(5, QStringLiteral("Törölt"), {{5, "2025.05.05", {item08("6201")}}});
        data().exec(QStringLiteral("UPDATE CEGEK SET TOROLT = TRUE WHERE CEGKOD = 5"));
        data().exec(
            QStringLiteral("UPDATE CEGEK SET CEGJEGYZEKSZAM = '__-__-______' WHERE CEGKOD = 3"));

        const std::vector<Company08> companies = read();
        QStringList names;
        for (const Company08& company : companies) names << company.name;
        // Hungarian order: Á with A, C before the letter Cs; neither code nor byte order.
        QCOMPARE(names, (QStringList{"Ábel", "Czakó", "Csiga", "Zala"}));
        const Company08& abel = companies.at(0);
        QCOMPARE(abel.cegkod, 2);
        QCOMPARE(abel.registryNumber, QStringLiteral("01-09-563718"));
        QCOMPARE(abel.submissionName, QStringLiteral("Beadvány 2"));
        QCOMPARE(abel.submissionDate, QStringLiteral("2025.05.02"));
        // Czakó, second in name order, had its registry number set to the unfilled mask, and it
        // reads back empty.
        QCOMPARE(companies.at(1).registryNumber, QString());
    }

    void windowShowsTheList_data() {
        QTest::addColumn<bool>("filled");
        QTest::newRow("companies on TEÁOR'08") << true;
        QTest::newRow("none left") << false;
    }
    void windowShowsTheList() {
        QFETCH(bool, filled);
        addCompany(1, QStringLiteral("Bárány"),
                   {{1, "2025.05.01", {item08("4791"), item08("6201"), item08("4711")}}});
        addCompany(2, QStringLiteral("Áfonya"), {{2, "2025.05.01", {item08("6920")}}});
        // Switching every item to edition 25 leaves no company to list.
        if (!filled) data().exec(QStringLiteral("UPDATE VA8_9Data SET BK9_01S06 = '25'"));

        const auto window = openWindow();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Cégek TEÁOR'08 tevékenységekkel"));
        auto* list = control<ListView>(*window, QStringLiteral("lvCegek08"));
        QCOMPARE(control<QLabel>(*window, QStringLiteral("lblJelmagyarazat"))->text(),
                 QStringLiteral("* több TEÁOR'25 szakágazatra vált szét"));
        const QString count = control<QLabel>(*window, QStringLiteral("lblCegekSzama"))->text();
        // Print and PDF are enabled exactly when the list has rows.
        for (const char* name : {"cmdNyomtatas", "cmdPDF"})
            QCOMPARE(control<QPushButton>(*window, QString::fromLatin1(name))->isEnabled(), filled);
        if (!filled) {
            QCOMPARE(list->rowCount(), 0);
            QCOMPARE(count, Companies08::kNone);
            return;
        }
        QCOMPARE(count, QStringLiteral("Cégek száma: 2"));
        QCOMPARE(list->rowCount(), 2);
        // Áfonya comes first by name although it was added second. The codes keep item order, and
        // the last column shows the split count, empty when it is zero.
        QCOMPARE(list->rowTexts(0),
                 (QStringList{"Áfonya", "01-09-563718", "Beadvány 2", "2025.05.01", "6920", ""}));
        QCOMPARE(list->rowTexts(1), (QStringList{"Bárány", "01-09-563718", "Beadvány 1",
                                                 "2025.05.01", "4791*, 6201, 4711*", "2"}));
        // Clicking the close button must hide the window.
        QTest::mouseClick(control<QPushButton>(*window, QStringLiteral("cmdBezar")),
                          Qt::LeftButton);
        QVERIFY(!window->isVisible());
    }

    void registerBrowserOpensTheList() {
        addCompany(1, QStringLiteral("Bárány"), {{1, "2025.05.01", {item08("4791")}}});
        frmCegbej browser(context());
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        auto* button = control<QPushButton>(browser, QStringLiteral("cmdCegek08"));
        QVERIFY(button->isEnabled());
        // If the list window never appears, rows stays at -1 and the final comparison fails.
        int rows = -1;
        ModalDriver driver;
        // The handler runs while the list window is shown modally. It reads the row count, then
        // closes the window so the driver's run can return.
        driver.then(QStringLiteral("frmCegek08"), [&rows](QWidget* window) {
            rows = control<ListView>(window, QStringLiteral("lvCegek08"))->rowCount();
            QTest::mouseClick(control<QPushButton>(window, QStringLiteral("cmdBezar")),
                              Qt::LeftButton);
        });
        QVERIFY2(driver.run([button] { QTest::mouseClick(button, Qt::LeftButton); }),
                 qPrintable(driver.failures.join(u'\n')));
        QCOMPARE(rows, 1);
    }

    void pdfHoldsEveryCompanyWithTheHeadsOnEveryPage() {
        // Seventy short rows plus one very long row fill at least three pages.
        addManyCompanies(70);
        // A row taller than a page: it goes on line by line, no code left out.
        QStringList longCodes;
        QList<Item> longItems;
        // Codes 1000 to 1399 give 400 items in one row, enough to make it taller than a page.
        for (int code = 1000; code < 1400; ++code) {
            longCodes << QString::number(code);
            longItems << item08(QString::number(code));
        }
        addCompany(99, QStringLiteral("Zuhatag Nyrt."), {{99, "2025.05.01", longItems}});

        QTemporaryDir out;
        QVERIFY(out.isValid());
        AnsweringFileDialogs files;
        files.answer = out.filePath(QStringLiteral("lista"));
        const auto window = openWindow();
        QVERIFY(window);
        window->setFileDialogs(files);
        QTest::mouseClick(control<QPushButton>(*window, QStringLiteral("cmdPDF")), Qt::LeftButton);

        QCOMPARE(files.requests.size(), 1);
        // The proposed name carries the fixed clock's date in two-digit year form, matching
        // "Készült: 2026.12.12" below.
        QCOMPARE(files.requests.first().proposedName, QStringLiteral("Cegek_TEAOR08_26.12.12.pdf"));
        QCOMPARE(files.requests.first().type, QStringLiteral(".pdf"));
        // The dialog was answered without an extension, and the file is expected as lista.pdf.
        const QString pdf = out.filePath(QStringLiteral("lista.pdf"));
        QCOMPARE(prompter().texts(), QStringList{successText(pdf)});
        const int pages = pdfPages(pdf);
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        const QString text = pdfText(pdf);
        const QString flat = simplified(text);
        for (int i = 1; i <= 70; ++i) {
            const QString name =
                QStringLiteral("Árvíztűrő Tükörfúrógép %1 Kft.").arg(i, 2, 10, QLatin1Char('0'));
            QVERIFY2(flat.contains(name), qPrintable(name));
        }
        QVERIFY(flat.contains(QStringLiteral("Zuhatag Nyrt.")));
        QVERIFY(flat.contains(QStringLiteral("4791*")));
        // The title, the column head and the key line each appear once per page, so each count
        // equals the page count.
        QCOMPARE(flat.count(QStringLiteral("Cégek TEÁOR'08 tevékenységekkel")), pages);
        QCOMPARE(flat.count(QStringLiteral("Cégjegyzékszám")), pages);
        QCOMPARE(flat.count(QStringLiteral("* több TEÁOR'25 szakágazatra vált szét")), pages);
        // The last page's footer reads the page count over itself.
        QVERIFY(flat.contains(QStringLiteral("%1/%1. oldal").arg(pages)));
        QVERIFY(flat.contains(QStringLiteral("Készült: 2026.12.12")));
        // 71 is the 70 generated companies plus Zuhatag Nyrt.
        QVERIFY(flat.contains(QStringLiteral("Cégek száma: 71")));
        QSet<QString> found;
        // The search runs on the text before flattening. Every one of the 400 codes must occur as
        // a whole four-digit word, so none was lost when the row went on across pages.
        const QRegularExpression fourDigits(QStringLiteral("\\b1[0-3]\\d\\d\\b"));
        for (auto it = fourDigits.globalMatch(text); it.hasNext();) found << it.next().captured();
        for (const QString& code : longCodes) QVERIFY2(found.contains(code), qPrintable(code));
    }

    void pdfTargetKeptOrRefused_data() {
        QTest::addColumn<bool>("link");
        QTest::addColumn<int>("answer");  // to the overwrite question; -1 none asked
        QTest::addColumn<bool>("written");
        QTest::newRow("a link is never written through") << true << -1 << false;
        QTest::newRow("an existing file kept at the user's word")
            << false << static_cast<int>(Msg::Answer::No) << false;
        QTest::newRow("an existing file replaced at the user's word")
            << false << static_cast<int>(Msg::Answer::Yes) << true;
    }
    void pdfTargetKeptOrRefused() {
        QFETCH(bool, link);
        QFETCH(int, answer);
        QFETCH(bool, written);
        addManyCompanies(2);
        QTemporaryDir out;
        QVERIFY(out.isValid());
        const QString target = out.filePath(QStringLiteral("lista.pdf"));
        const QString other = out.filePath(QStringLiteral("level.txt"));
        const QString old = QStringLiteral("a felhasználó korábbi fájlja");
        // In the link case the old content sits in level.txt and lista.pdf becomes a link to it.
        // Otherwise lista.pdf itself holds the content.
        QVERIFY(TestFiles::writeFile(link ? other : target, old.toUtf8()));
        if (link) QVERIFY(QFile::link(other, target));
        // The queued answer is meant for the overwrite question about the existing file.
        if (answer >= 0) prompter().answer(static_cast<Msg::Answer>(answer));

        AnsweringFileDialogs files;
        files.answer = target;
        const auto window = openWindow();
        QVERIFY(window);
        window->setFileDialogs(files);
        QTest::mouseClick(control<QPushButton>(*window, QStringLiteral("cmdPDF")), Qt::LeftButton);

        // Any queued answer must have been used up, which shows the overwrite question was asked.
        QVERIFY(prompter().answers.empty());
        if (written) {
            // When written, the last message is the success text, and the PDF holds the second
            // generated company.
            QCOMPARE(prompter().last().text, successText(target));
            QVERIFY(simplified(pdfText(target)).contains(QStringLiteral("Tükörfúrógép 02")));
            return;
        }
        // Nothing was written through: the file behind the path still holds the old text.
        QCOMPARE(fileText(link ? other : target), old);
        if (link) {
            // The link stays a link, and the one message shown mentions it.
            QVERIFY(QFileInfo(target).isSymLink());
            QCOMPARE(prompter().texts().size(), 1);
            QVERIFY2(prompter().last().text.contains(QStringLiteral("hivatkozás")),
                     qPrintable(prompter().last().text));
        } else {
            // Only the overwrite question was shown, with no success message after it.
            QCOMPARE(prompter().texts().size(), 1);
            QVERIFY(prompter().last().text.contains(QStringLiteral("Folytassam a műveletet?")));
        }
    }

    void printReachesTheDefaultPrinter() {
        addManyCompanies(3);
        const auto window = openWindow();
        QVERIFY(window);
        QCOMPARE(control<QLabel>(*window, QStringLiteral("lblNyomtato"))->text(),
                 QStringLiteral("Nyomtató: ") + CupsQueue::name());
        // Jobs and output files from before the click are set aside, so only this print is
        // counted.
        const QSet<int> before = CupsQueue::completedJobs();
        const QStringList filesBefore = cups_.outputFiles();
        QTest::mouseClick(control<QPushButton>(*window, QStringLiteral("cmdNyomtatas")),
                          Qt::LeftButton);
        // A print that reaches the queue shows no message.
        QVERIFY2(prompter().shown.isEmpty(), qPrintable(prompter().texts().join(u'\n')));

        // Exactly one job must complete beyond those completed before the click.
        const QList<int> jobs = CupsQueue::waitForNewJobs(before, 1);
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(cups_.jobAttribute(jobs.first(), QStringLiteral("job-name")),
                 QStringLiteral("Cégek TEÁOR'08 tevékenységekkel"));
        QStringList fresh = cups_.outputFiles();
        for (const QString& earlier : filesBefore) fresh.removeAll(earlier);
        QCOMPARE(fresh.size(), 1);
        // The scheduler's output file is read back as PDF text, the same way as an exported file.
        const QString printed = simplified(pdfText(cups_.outputFolder() + u'/' + fresh.first()));
        for (int i = 1; i <= 3; ++i)
            QVERIFY(printed.contains(
                QStringLiteral("Tükörfúrógép %1 Kft.").arg(i, 2, 10, QLatin1Char('0'))));
    }
};

QTEST_MAIN(Companies08Test)
#include "tst_companies08.moc"
