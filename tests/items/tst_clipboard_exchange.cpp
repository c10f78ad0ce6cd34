// The items editor's clipboard export and import on the system clipboard of a
// real X display (a private Xvfb), checked with an independent program (xclip),
// and the clipboard import window's own buttons.
#include "items/ItemsTestBase.h"
#include "items/TeaorImportCalls.h"
#include "items/frmClipImport.h"
#include "items/frmVA8_9.h"
#include "reference/TeaorTestTools.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace TeaorTest;

namespace {

// A private X display for as long as it lives, on the first display number
// that nobody uses. Nothing is started when Xvfb is not installed.
class PrivateDisplay {
  public:
    PrivateDisplay() {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) return;
        for (int number = 140; number < 240; ++number) {
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
            if (QFileInfo::exists(socket) ||
                QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                continue;
            server_.start(xvfb, {QStringLiteral(":%1").arg(number), QStringLiteral("-screen"),
                                 QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                                 QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            if (!server_.waitForStarted()) return;
            // The server is up once its socket is there; one that lost the
            // number to another starter ends instead.
            for (int i = 0; i < 200 && server_.state() == QProcess::Running; ++i) {
                if (QFileInfo::exists(socket)) {
                    name_ = QStringLiteral(":%1").arg(number);
                    return;
                }
                QThread::msleep(50);
            }
            server_.kill();
            server_.waitForFinished();
        }
    }
    ~PrivateDisplay() {
        if (server_.state() == QProcess::NotRunning) return;
        server_.terminate();
        if (!server_.waitForFinished(10000)) {
            server_.kill();
            server_.waitForFinished();
        }
    }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    QString name() const { return name_; }

  private:
    QProcess server_;
    QString name_;
};

// Runs xclip on the clipboard selection while this program keeps serving its
// own selection requests.
QByteArray xclip(const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    process.start(QStringLiteral("xclip"),
                  QStringList{QStringLiteral("-selection"), QStringLiteral("clipboard"),
                              QStringLiteral("-t"), QStringLiteral("UTF8_STRING")} +
                      arguments);
    if (!process.waitForStarted()) return "xclip nem indul";
    if (!input.isNull()) {
        process.write(input);
        process.closeWriteChannel();
    }
    if (!QTest::qWaitFor([&process] { return process.state() == QProcess::NotRunning; }, 30000))
        return "xclip nem végzett";
    return process.readAllStandardOutput();
}

QByteArray clipboardContent() {
    return xclip({QStringLiteral("-o")});
}

bool putOnClipboard(const QString& text) {
    xclip({QStringLiteral("-i")}, text.toUtf8());
    // Ownership moves to xclip; this program learns it from the server.
    return QTest::qWaitFor([&text] { return QApplication::clipboard()->text() == text; }, 10000);
}

// Runs LibreOffice without a window on a file, with a profile of its own in
// folder, so that no user's settings take part; true when it made the file.
bool convert(const QString& soffice, const QString& folder, const QStringList& arguments,
             const QString& made) {
    QProcess office;
    office.setWorkingDirectory(folder);
    office.start(soffice, QStringList{QStringLiteral("-env:UserInstallation=file://") + folder +
                                          QStringLiteral("/profil"),
                                      QStringLiteral("--headless")} +
                              arguments);
    if (!office.waitForStarted() || !office.waitForFinished(300000)) return false;
    return QFileInfo::exists(QDir(folder).filePath(made));
}

}  // namespace

class ClipboardExchangeTest : public ItemsTestBase {
    Q_OBJECT

  public:
    explicit ClipboardExchangeTest(bool realDisplay) : realDisplay_(realDisplay) {}

  private:
    bool realDisplay_;

    void requireDisplay() {
        if (!realDisplay_) QSKIP("Xvfb nincs telepítve");
    }

    void openEditor(frmVA8_9& editor) {
        ConnectTeaorImports(context(), editor);
        editor.show();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
    }

    void clickAndAnswer(frmVA8_9& editor, ModalDriver& driver, const char* button) {
        QVERIFY2(driver.run([&] { click(editor, QString::fromLatin1(button)); }),
                 qPrintable(driver.failures.join(u'\n')));
    }

    QStringList storedCodes(qint32 after) {
        QStringList codes;
        const QString joined =
            data()
                .value(QStringLiteral("SELECT group_concat(BK9_01S01, ' ') FROM (SELECT * FROM "
                                      "VA8_9Data WHERE LAPTETKOD > ? ORDER BY BK9_01P2)"),
                       {after})
                .toString();
        return joined.split(u' ', Qt::SkipEmptyParts);
    }

  private slots:
    // "V&ágólapra" puts the exact lines on the system clipboard: each after
    // CR LF, the tags in order, a missing year as blanks.
    void exportPutsTheLinesOnTheSystemClipboard() {
        requireDisplay();
        addItem({.serial = 1,
                 .code = QStringLiteral("0111"),
                 .line1 = QStringLiteral("Gabona"),
                 .line2 = QStringLiteral("termesztés")});
        addItem({.serial = 2,
                 .code = QStringLiteral("12"),
                 .line1 = QStringLiteral("Kódolatlan"),
                 .withdrawn = true,
                 .year = QString(),
                 .date = QStringLiteral("____.__.__")});
        frmVA8_9 editor(context(), call());
        openEditor(editor);
        click(editor, "cmdKeloClip");
        QCOMPARE(clipboardContent(),
                 QStringLiteral("\r\n0111 '08    Gabona termesztés    <<2026.01.15>>"
                                "\r\n12           Kódolatlan     <<Törölve>>")
                     .toUtf8());
        QCOMPARE(prompter().shown.size(), 1);
        QCOMPARE(prompter().shown.front().text,
                 QStringLiteral("Az adatokat a vágólapra exportáltam!\r\nA megnyitott word "
                                "dokumentumba a BEILLESZT gombbal emelheti be!"));
        editor.findChild<QPushButton*>("cmdVissza")->click();
    }

    // Exported and read back by numbers through the windows: one item per
    // exported item, the last one too; a stored import empties the clipboard.
    void roundTripByNumbers() {
        requireDisplay();
        addItem({.serial = 1, .code = QStringLiteral("0111"), .line1 = QStringLiteral("a")});
        addItem({.serial = 2, .code = QStringLiteral("4711"), .line1 = QStringLiteral("b")});
        const qint32 last =
            addItem({.serial = 3, .code = QStringLiteral("0112"), .line1 = QStringLiteral("c")});
        frmVA8_9 editor(context(), call());
        openEditor(editor);
        click(editor, "cmdKeloClip");
        choose(editor, "optImport(0)");
        prompter().clear();
        prompter().answer(Msg::Answer::Yes);  // the lines begin with codes
        prompter().answer(Msg::Answer::Yes);  // store
        prompter().answer(Msg::Answer::No);   // the classes held already: taken again
        QStringList listed;
        ModalDriver driver;
        driver.then("frmClipImport", [&](QWidget* window) {
            listed = column(list(*window, "listvClipTEAOR"));
            QCOMPARE(control<QLabel>(window, "lblTetel")->text(), QStringLiteral("Tétel: 3"));
            control<QLineEdit>(window, "BK9_01S404")->setText(QStringLiteral("2026.05.06"));
            click(*window, "cmdTarol");
        });
        clickAndAnswer(editor, driver, "cmdImport");
        QCOMPARE(listed, (QStringList{"0111", "0112", "4711"}));
        QCOMPARE(storedCodes(last), (QStringList{"0111", "0112", "4711"}));
        QCOMPARE(data().count("SELECT * FROM VA8_9Data WHERE LAPTETKOD > ? AND BK9_01S404 = "
                              "'2026.05.06' AND BK9_01S06 = '08' AND BK9_01P2 > 3",
                              {last}),
                 3);
        QCOMPARE(editor.itemList()->topLevelItemCount(), 6);
        QVERIFY(clipboardContent().isEmpty());
        editor.findChild<QPushButton*>("cmdVissza")->click();
    }

    // The exported lines written into a Writer document, saved as Word, and
    // read back as plain text, still give the same items by numbers.
    void roundTripThroughAWordProcessor() {
        requireDisplay();
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty()) QSKIP("A LibreOffice Writer nincs telepítve");
        addItem({.serial = 1, .code = QStringLiteral("0111"), .line1 = QStringLiteral("a")});
        addItem({.serial = 2,
                 .code = QStringLiteral("4711"),
                 .line1 = QStringLiteral("b"),
                 .withdrawn = true});
        const qint32 last =
            addItem({.serial = 3, .code = QStringLiteral("0112"), .line1 = QStringLiteral("c")});
        frmVA8_9 editor(context(), call());
        openEditor(editor);
        click(editor, "cmdKeloClip");

        QTemporaryDir work;
        QFile exported(work.filePath(QStringLiteral("lista.txt")));
        QVERIFY(exported.open(QIODevice::WriteOnly));
        exported.write(clipboardContent());
        exported.close();
        QVERIFY(convert(
            soffice, work.path(),
            {QStringLiteral("--infilter=Text (encoded):UTF8,CRLF,,"),
             QStringLiteral("--convert-to"), QStringLiteral("docx"), QStringLiteral("lista.txt")},
            QStringLiteral("lista.docx")));
        QVERIFY(convert(
            soffice, work.path(),
            {QStringLiteral("--convert-to"), QStringLiteral("txt:Text (encoded):UTF8,CRLF"),
             QStringLiteral("--outdir"), QStringLiteral("vissza"), QStringLiteral("lista.docx")},
            QStringLiteral("vissza/lista.txt")));
        QFile readBack(work.filePath(QStringLiteral("vissza/lista.txt")));
        QVERIFY(readBack.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(readBack.readAll());
        // The byte-order mark belongs to the file, not to the text a user copies.
        if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
        QVERIFY(text.contains(QStringLiteral("4711 '08    b     <<2026.01.15>>    <<Törölve>>")));
        QVERIFY(putOnClipboard(text));

        choose(editor, "optImport(0)");
        prompter().clear();
        prompter().answer(Msg::Answer::Yes);
        prompter().answer(Msg::Answer::Yes);
        prompter().answer(Msg::Answer::No);
        ModalDriver driver;
        driver.then("frmClipImport", [&](QWidget* window) { click(*window, "cmdTarol"); });
        clickAndAnswer(editor, driver, "cmdImport");
        QCOMPARE(storedCodes(last), (QStringList{"0111", "0112", "4711"}));
        // The classes the submission holds are named (the withdrawn 4711 is no
        // repeat); taken again at the user's word.
        QCOMPARE(prompter().shown.size(), 3);
        QVERIFY(prompter().shown.last().text.startsWith(QStringLiteral(
            "A beadvány már tartalmazza ezeket a TEÁOR számokat: 0111 '08, 0112 '08\n")));
        editor.findChild<QPushButton*>("cmdVissza")->click();
    }

    // Text pasted from elsewhere, read by descriptions: a vertical tab never
    // reaches the data file, a tab arrives as a blank.
    void pastedControlCharactersAreDropped() {
        requireDisplay();
        QVERIFY(putOnClipboard(QStringLiteral("Saját\vtevékenység\ttovábbi\fszöveg\r\n\r\n")));
        frmVA8_9 editor(context(), call());
        openEditor(editor);
        choose(editor, "optImport(0)");
        prompter().answer(Msg::Answer::No);   // plain descriptions
        prompter().answer(Msg::Answer::Yes);  // keep the unknown text
        prompter().answer(Msg::Answer::Yes);  // store
        ModalDriver driver;
        driver.then("frmClipImport", [&](QWidget* window) { click(*window, "cmdTarol"); });
        clickAndAnswer(editor, driver, "cmdImport");
        QCOMPARE(data().value("SELECT BK9_01S02 FROM VA8_9Data").toString(),
                 QStringLiteral("Sajáttevékenység továbbiszöveg"));
        QCOMPARE(data().count("SELECT * FROM VA8_9Data WHERE instr(BK9_01S02, char(11)) > 0 OR "
                              "instr(BK9_01S02, char(9)) > 0 OR instr(BK9_01S02, char(12)) > 0"),
                 0);
        QCOMPARE(prompter().shown.at(1).text,
                 QStringLiteral("Értelmetlen TEÁOR: Sajáttevékenység továbbiszöveg\n"
                                "Folytassam a beolvasást?"));
        editor.findChild<QPushButton*>("cmdVissza")->click();
    }

    // "&Ismétlések törlése" keeps the first of each code, blanks counting as
    // one code; "Tételt tö&röl" removes the selected row after asking.
    void clipImportWindowThinsItsList() {
        frmClipImport window(context());
        QString mark = QStringLiteral("x");
        window.callerClipImport = &mark;
        bool first = false;
        for (const char* code : {"0111", "0111", "0112", "", ""}) {
            window.listvClipTEAOR_Set(first, QString::fromLatin1(code), QStringLiteral("08"),
                                      QStringLiteral("szöveg"), QString());
            first = true;
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(caption(window.list(), 0), QStringLiteral("«TEÁOR»"));
        click(window, "cmdIsmetlesTorol");
        QCOMPARE(column(window.list()), (QStringList{" ", "0111", "0112"}));
        QCOMPARE(control<QLabel>(window, "lblTetel")->text(), QStringLiteral("Tétel: 3"));

        window.list()->setCurrentRow(1);
        prompter().answer(Msg::Answer::Yes);
        click(window, "cmdTorol");
        QCOMPARE(column(window.list()), (QStringList{" ", "0112"}));
        QCOMPARE(prompter().shown.back().text,
                 QStringLiteral("Biztos hogy töröljem a listából a tételt?"));
        click(window, "cmdMegsem");
        QCOMPARE(mark, QStringLiteral("0"));
    }
};

int main(int argc, char** argv) {
    PrivateDisplay display;
    if (!display.name().isEmpty()) {
        qputenv("DISPLAY", display.name().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QApplication app(argc, argv);
    ClipboardExchangeTest test(!display.name().isEmpty());
    return QTest::qExec(&test, argc, argv);
}

#include "tst_clipboard_exchange.moc"
