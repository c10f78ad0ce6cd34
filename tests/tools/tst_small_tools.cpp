// The small tools of the main window: the tip of the day with its cycle
// through Tipp.INI, the calendar, the desktop's calculator, the user manual
// and the about box, each reached from its menu entry and toolbar button.
#include "app/frmFOFORM.h"
#include "common/FileHelpers.h"
#include "common/FullDisk.h"
#include "common/TestBase.h"
#include "core/IniFile.h"
#include "tools/EmbossedText.h"
#include "tools/ManualFiles.h"
#include "tools/TipCycle.h"
#include "tools/frmAbout.h"
#include "tools/frmTip.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestFiles;

namespace {

const QString kTip1 = QStringLiteral("Az első tipp.");
const QString kTip2 = QStringLiteral("A második tipp.");
const QString kTip3 = QStringLiteral("A harmadik tipp.");

QByteArray tipFile(const QString& start, const QString& current) {
    QString text = QStringLiteral("[TIP]\r\n");
    if (!start.isNull()) text += QStringLiteral("START=") + start + QStringLiteral("\r\n");
    if (!current.isNull()) text += QStringLiteral("CURRENT=") + current + QStringLiteral("\r\n");
    text += QStringLiteral("1=%1\r\n2=%2\r\n3=%3\r\n").arg(kTip1, kTip2, kTip3);
    return text.toUtf8();
}

}  // namespace

class SmallToolsTest : public TestBase {
    Q_OBJECT

  private:
    QString tipsIni() { return context().paths().tipsIni(); }
    void writeTips(const QByteArray& contents) {
        QFile file(tipsIni());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(contents), contents.size());
    }
    QString tipKey(const QString& key) { return IniFile(tipsIni()).read("TIP", key, "-", 1000); }

    std::unique_ptr<frmFOFORM> loggedIn() {
        auto window = std::make_unique<frmFOFORM>(context());
        window->loginSucceeded();
        if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
        return window;
    }

    // The tip window shown by an action, as the user sees it when it opens.
    struct TipSeen {
        QString text;
        bool ticked = false;
    };

  private slots:
    // The cycle through the tips: the tip of CURRENT is shown and CURRENT moves
    // on, back to 1 after the last tip; a CURRENT that names no tip starts the
    // cycle again instead of showing the word "unknown".
    void tipCycle_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("az utolsó után az első") << "3" << kTip3 << "1";
        QTest::newRow("az első") << "1" << kTip1 << "2";
        QTest::newRow("a második") << "2" << kTip2 << "3";
        QTest::newRow("nincs CURRENT") << QString() << kTip1 << "2";
        QTest::newRow("elavult szám") << "7" << kTip1 << "2";
        QTest::newRow("nem szám") << "x" << kTip1 << "2";
    }
    void tipCycle() {
        QFETCH(QString, current);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        writeTips(tipFile("T", current));
        QCOMPARE(TipCycle(tipsIni(), context().messages()).nextTip(), shown);
        QCOMPARE(tipKey("CURRENT"), stored);
        QCOMPARE(prompter().texts(), QStringList());
    }

    // START "T": the window opens with the box ticked and the tip of CURRENT;
    // "Következő Tipp" goes on round the cycle.
    void tipWindowShowsTheCurrentTipAtOnce() {
        writeTips(tipFile("T", "3"));
        frmTip window(context());
        QCOMPARE(window.windowFlags() & Qt::WindowStaysOnTopHint, Qt::WindowStaysOnTopHint);
        QCOMPARE(control<QLabel>(window, "lblHeading")->text(), QStringLiteral("Tudta-e, hogy..."));
        QVERIFY(control<QCheckBox>(window, "chkLoadTipsAtStartup")->isChecked());
        QCOMPARE(control<QCheckBox>(window, "chkLoadTipsAtStartup")->text(),
                 QStringLiteral("&Ez a képernyő mindig jelenjen meg a program indításakor."));
        QCOMPARE(control<QLabel>(window, "lblTipText")->text(), kTip3);
        QCOMPARE(tipKey("CURRENT"), QStringLiteral("1"));
        QCOMPARE(control<QPushButton>(window, "cmdNextTip")->text(),
                 QStringLiteral("&Következő Tipp"));
        control<QPushButton>(window, "cmdNextTip")->click();
        QCOMPARE(control<QLabel>(window, "lblTipText")->text(), kTip1);
        QCOMPARE(tipKey("CURRENT"), QStringLiteral("2"));
    }

    // START "F": the placeholder stays and CURRENT is untouched until the user
    // asks for a tip; "OK" stores the box as START.
    void tipWindowWithoutStartShowsThePlaceholder() {
        writeTips(tipFile("F", "2"));
        frmTip window(context());
        auto* tick = control<QCheckBox>(window, "chkLoadTipsAtStartup");
        QVERIFY(!tick->isChecked());
        QCOMPARE(control<QLabel>(window, "lblTipText")->text(), QStringLiteral("Tip szövegek..."));
        QCOMPARE(tipKey("CURRENT"), QStringLiteral("2"));
        control<QPushButton>(window, "cmdNextTip")->click();
        QCOMPARE(control<QLabel>(window, "lblTipText")->text(), kTip2);
        QCOMPARE(tipKey("CURRENT"), QStringLiteral("3"));

        tick->setChecked(true);
        control<QPushButton>(window, "cmdOK")->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(tipKey("START"), QStringLiteral("T"));
    }

    void okStoresAnUntickedBox() {
        writeTips(tipFile("T", "1"));
        frmTip window(context());
        control<QCheckBox>(window, "chkLoadTipsAtStartup")->setChecked(false);
        control<QPushButton>(window, "cmdOK")->click();
        QCOMPARE(tipKey("START"), QStringLiteral("F"));
        QCOMPARE(prompter().texts(), QStringList());
    }

    // An empty value is reported with its section and key; a tip that cannot
    // be stored too.
    void emptyKeysAreReported_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("üres CURRENT") << QByteArray("[TIP]\nSTART=T\nCURRENT=\n1=egy\n2=kettő\n")
                                      << " Invalid Entry -> TIP/CURRENT"
                                      << "egy";
        QTest::newRow("üres tipp") << QByteArray("[TIP]\nSTART=T\nCURRENT=2\n1=egy\n2=\n3=három\n")
                                   << " Invalid Entry -> TIP/2"
                                   << "";
        QTest::newRow("üres START")
            << QByteArray("[TIP]\nSTART=\nCURRENT=1\n1=egy\n") << " Invalid Entry -> TIP/START"
            << "Tip szövegek...";
    }
    void emptyKeysAreReported() {
        QFETCH(QByteArray, contents);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        writeTips(contents);
        frmTip window(context());
        QCOMPARE(prompter().texts(), QStringList{message});
        QCOMPARE(prompter().last().title, QStringLiteral("Betöltési Hiba"));
        QCOMPARE(prompter().last().icon, Msg::Icon::Critical);
        QCOMPARE(control<QLabel>(window, "lblTipText")->text(), shown);
    }

    void aTipThatCannotBeStoredIsReported() {
        const FullDisk disk(folder().scratch("tele"));
        QVERIFY(disk.place("Tipp.INI", tipFile("T", "1")));
        const TipCycle tips(disk.path() + "/Tipp.INI", context().messages());
        QCOMPARE(disk.whileFull([&] { return tips.nextTip(); }), kTip1);
        QVERIFY(!disk.whileFull([&] { return tips.setShowAtStart(false); }));
        QCOMPARE(prompter().texts(),
                 (QStringList{" Invalid Entry -> TIP/CURRENT", " Invalid Entry -> TIP/START"}));
        QCOMPARE(IniFile(disk.path() + "/Tipp.INI").read("TIP", "CURRENT"), QStringLiteral("1"));
    }

    // The end of the login shows the tips only when START is "T".
    void loginEndShowsTheTipsWhenAsked_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("windows");
        QTest::newRow("T") << "T" << QStringList{"frmTip"};
        QTest::newRow("F") << "F" << QStringList();
    }
    void loginEndShowsTheTipsWhenAsked() {
        QFETCH(QString, start);
        QFETCH(QStringList, windows);
        writeTips(tipFile(start, "1"));
        auto window = loggedIn();
        QVERIFY(window);
        ModalDriver driver;
        if (!windows.isEmpty())
            driver.then("frmTip", [](QWidget* tips) {
                QCOMPARE(tips->findChild<QLabel*>("lblTipText")->text(), kTip1);
                tips->findChild<QPushButton*>("cmdOK")->click();
            });
        QVERIFY2(driver.run([&] { window->openStartTips(); }),
                 qPrintable(driver.failures.join(", ")));
        QCOMPARE(driver.seen, windows);
    }

    // The menu entry holds the command frame while the window is open; the
    // toolbar button only tests it. Neither opens anything while a command runs.
    void tipsFromTheMenuAndTheToolbar() {
        writeTips(tipFile("F", "1"));
        auto window = loggedIn();
        QVERIFY(window);
        QList<bool> busyWhileOpen;
        ModalDriver driver;
        const auto answer = [&](QWidget* tips) {
            busyWhileOpen << context().menuBusy;
            QCOMPARE(tips->findChild<QLabel*>("lblTipText")->text(),
                     QStringLiteral("Tip szövegek..."));
            tips->findChild<QPushButton*>("cmdOK")->click();
        };
        driver.then("frmTip", answer).then("frmTip", answer);
        QVERIFY(driver.run([&] {
            window->menuEntry("mnuNapiJotanacs")->trigger();
            window->menuEntry("Tippek")->trigger();
        }));
        QCOMPARE(busyWhileOpen, (QList<bool>{true, false}));
        QVERIFY(!context().menuBusy);

        context().menuBusy = true;
        ModalDriver none;
        QVERIFY(none.run([&] {
            window->menuEntry("mnuNapiJotanacs")->trigger();
            window->menuEntry("Tippek")->trigger();
            window->menuEntry("Nevjegy")->trigger();
            window->menuEntry("mnuNevjegy")->trigger();
            window->menuEntry("Calc")->trigger();
        }));
        QVERIFY(none.seen.isEmpty());
        QVERIFY(prompter().texts().isEmpty());
        context().menuBusy = false;
    }

    // Without any calculator on the search path: the two-line message, and
    // nothing else.
    void noCalculatorGivesTheMessage() {
        auto window = loggedIn();
        QVERIFY(window);
        const QTemporaryDir empty;
        window->calculatorSearch = {
            {"gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc"}, {empty.path()}};
        ModalDriver driver;
        QVERIFY(driver.run([&] { window->menuEntry("Calc")->trigger(); }));
        QVERIFY(driver.seen.isEmpty());
        // The advice fits the platform searched: a Linux calculator to install.
        QCOMPARE(prompter().texts(),
                 QStringList{"Sajnos, nem találom a számológép programot!\r\nKérem telepítse "
                             "a(z) 'gnome-calculator' programot a rendszer csomagkezelőjével. "
                             "(Ezek közül bármelyik megfelel: gnome-calculator, kcalc, "
                             "galculator, mate-calc, xcalc.)"});
        QCOMPARE(prompter().last().title, QStringLiteral("FIGYELEM !"));
        QCOMPARE(prompter().last().icon, Msg::Icon::Exclamation);
        QVERIFY(!context().menuBusy);
    }

    // A calculator found on the search path runs, and the button returns when
    // it has been closed; the first program of the list that exists is taken.
    void theFoundCalculatorRunsUntilClosed() {
        auto window = loggedIn();
        QVERIFY(window);
        const QTemporaryDir bin;
        const QString mark = bin.filePath("futott");
        const QString script = bin.filePath("galculator");
        QVERIFY(writeFile(script,
                          QStringLiteral("#!/bin/sh\necho \"$0\" > '%1'\n").arg(mark).toUtf8()));
        QVERIFY(QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner));
        window->calculatorSearch = {{"gnome-calculator", "galculator", "xcalc"}, {bin.path()}};
        QCOMPARE(FindCalculator(window->calculatorSearch), script);
        window->menuEntry("Calc")->trigger();
        QCOMPARE(contents(mark).trimmed(), script.toUtf8());
        QVERIFY(prompter().texts().isEmpty());
    }

    // The manual goes to the desktop's viewer: the PDF first off Windows (the
    // desktop's opener takes any document, read or not), the Word document
    // when no viewer takes it, and a message naming the files when nothing
    // opens or nothing is there.
    void manualOpensWithTheDesktop() {
        auto window = loggedIn();
        QVERIFY(window);
        QStringList offered;
        QString taken = QStringLiteral("kezelesi.pdf");
        window->openWithDesktop = [&](const QString& file) {
            offered << QFileInfo(file).fileName();
            return QFileInfo(file).fileName() == taken;
        };
#ifdef Q_OS_WIN
        const QStringList order{"kezelesi.doc", "kezelesi.pdf"};
#else
        const QStringList order{"kezelesi.pdf", "kezelesi.doc"};
#endif
        window->menuEntry("mnuKezelesi")->trigger();
        QCOMPARE(offered, order.mid(0, order.indexOf(taken) + 1));
        QVERIFY(prompter().texts().isEmpty());

        offered.clear();
        taken.clear();
        window->menuEntry("mnuKezelesi")->trigger();
        QCOMPARE(offered, order);
        QCOMPARE(prompter().shown.size(), 1);
        QVERIFY2(prompter().last().text.startsWith(QStringLiteral(
                     "A kezelési segédletet egyik program sem nyitotta meg. Telepítsen egy "
                     "PDF-olvasót, vagy nyissa meg kézzel ezek egyikét:\n")),
                 qPrintable(prompter().last().text));
        QVERIFY(prompter().last().text.contains(
            QDir::toNativeSeparators(context().paths().manualPdf())));

        offered.clear();
        prompter().clear();
        QVERIFY(QFile::remove(context().paths().manualDocument()));
        QVERIFY(QFile::remove(context().paths().manualPdf()));
        window->menuEntry("mnuKezelesi")->trigger();
        QVERIFY(offered.isEmpty());
        QCOMPARE(prompter().shown.size(), 1);
        QVERIFY(
            prompter().last().text.startsWith(QStringLiteral("A kezelési segédlet nem található")));
        QVERIFY(!context().menuBusy);
    }

    // The about box: its caption, the embossed title and the version line.
    void aboutBoxShowsTheVersion() {
        frmAbout box(nullptr, ProgramVersion{2, 1, 3});
        QCOMPARE(box.windowTitle(), QStringLiteral("Örvényes névjegy"));
        QCOMPARE(control<QLabel>(box, "lblVersion")->text(),
                 QStringLiteral("Programverzió: v2.1.3"));
        auto* ok = control<QPushButton>(box, "cmdOK");
        QCOMPARE(ok->text(), QStringLiteral("&OK"));
        QVERIFY(ok->isDefault());
        QCOMPARE(control<QWidget>(box, "lblTitle")->accessibleName(), QStringLiteral("Örvényes"));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QTest::keyClick(&box, Qt::Key_Escape);
        QVERIFY(!box.isVisible());
        QCOMPARE(frmAbout().findChild<QLabel*>("lblVersion")->text(),
                 ProgramVersion::current().aboutLine());
    }

    // The three copies: a dark one up and to the left, a white one down and
    // to the right, the light grey face on top.
    void embossedTitleHasItsThreeCopies() {
        QImage image(200, 80, QImage::Format_RGB32);
        image.fill(QColor(0x80, 0x80, 0xff));
        {
            QPainter painter(&image);
            QFont font;
            font.setPixelSize(48);
            font.setBold(true);
            font.setStyleStrategy(QFont::NoAntialias);
            painter.setFont(font);
            EmbossedText::draw(painter, image.rect(), Qt::AlignCenter, "IIII");
        }
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
        for (const QColor& colour :
             {EmbossedText::face(), EmbossedText::shadow(), EmbossedText::light()})
            QVERIFY2(colours.contains(colour.rgb()), qPrintable(colour.name()));
        // Up-left of the first stroke's face is shadow; down-right of its last column is light.
        int left = -1, row = image.height() / 2;
        for (int x = 0; x < image.width() && left < 0; ++x)
            if (image.pixel(x, row) == EmbossedText::face().rgb()) left = x;
        QVERIFY(left > 0);
        QCOMPARE(QColor(image.pixel(left - 1, row)), EmbossedText::shadow());
    }

    void aboutFromTheMenuAndTheToolbar() {
        auto window = loggedIn();
        QVERIFY(window);
        QCOMPARE(window->menuEntry("mnuNevjegy")->shortcut(), QKeySequence("Ctrl+A"));
        QList<bool> busyWhileOpen;
        ModalDriver driver;
        const auto close = [&](QWidget* box) {
            busyWhileOpen << context().menuBusy;
            QCOMPARE(box->windowTitle(), QStringLiteral("Örvényes névjegy"));
            box->findChild<QPushButton*>("cmdOK")->click();
        };
        driver.then("frmAbout", close).then("frmAbout", close);
        QVERIFY(driver.run([&] {
            window->menuEntry("mnuNevjegy")->trigger();
            window->menuEntry("Nevjegy")->trigger();
        }));
        QCOMPARE(busyWhileOpen, (QList<bool>{true, false}));
    }

    // The toolbar's calendar: the chosen day comes back in CalendarDate.
    void calendarFromTheToolbar() {
        auto window = loggedIn();
        QVERIFY(window);
        ModalDriver driver;
        driver.then("frmNaptar", [](QWidget* calendar) {
            auto* month = calendar->findChild<QCalendarWidget*>("MonthView1");
            QCOMPARE(month->selectedDate(), QDate(2026, 12, 12));
            month->setSelectedDate(QDate(2026, 12, 24));
            calendar->findChild<QPushButton*>("cmdKivalaszt")->click();
        });
        QVERIFY(driver.run([&] { window->menuEntry("Naptar")->trigger(); }));
        QCOMPARE(context().calendarDate, QStringLiteral("2026.12.24"));
    }
};

QTEST_MAIN(SmallToolsTest)
#include "tst_small_tools.moc"
