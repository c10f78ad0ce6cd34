// Opens the program's windows one by one over a sample register and saves
// each as a PNG for the user manual:  orvenyes-shots OUTPUT_FOLDER
#include "app/frmFOFORM.h"
#include "app/frmLogin.h"
#include "common/TestDataFolder.h"
#include "common/TestProgramFolder.h"
#include "core/IniFile.h"
#include "export/PrintList.h"
#include "export/frmCegbejPrint.h"
#include "items/frmVA8_9.h"
#include "reference/frmTORZSTEAORSZVAR.h"
#include "register/CompanyIndex.h"
#include "register/ItemsEditorCall.h"
#include "register/frmCegbej.h"
#include "register/frmUjCegRogzit.h"
#include "register/frmUjDokrogzit.h"
#include "store/Database.h"
#include "tools/frmAbout.h"
#include "tools/frmTip.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTextStream>
#include <QThread>
#include <functional>

namespace {

// Set once in main from the command-line argument, before any window is saved; every PNG path is
// built by appending "/NAME.png" to it.
QString outputFolder;
// Cleared by save whenever a PNG cannot be written. The run still goes on to capture the remaining
// windows, and main only turns this into exit status 1 at the end.
bool allSaved = true;

// Pumps the event loop in 20 rounds with a 25 ms sleep after each, about half a second in all.
// This gives layout, painting and timer-driven work time to run before the window is grabbed.
void settle() {
    for (int round = 0; round < 20; ++round) {
        QApplication::processEvents();
        QThread::msleep(25);
    }
}

// Lets the window lay itself out and paint (and the user type into it, as
// windows fill their fields when they are shown), then saves it.
void save(QWidget& window, const QString& name, const std::function<void()>& typing = {}) {
    // The window is shown, raised and activated so that it is on top and focused. save hides it
    // again at the end, so a captured window never stays open over the next one.
    window.show();
    window.raise();
    window.activateWindow();
    settle();
    // The typing runs only after the first settle, so the text lands on top of whatever the window
    // put into its fields. A second settle then repaints the window before the grab.
    if (typing) {
        typing();
        settle();
    }
    const QString path = outputFolder + u'/' + name + QStringLiteral(".png");
    // grab() renders the widget itself into a pixmap rather than copying the screen. A failed
    // write is reported on stderr but does not stop the run.
    if (!window.grab().save(path)) {
        QTextStream(stderr) << "orvenyes-shots: cannot save " << path << '\n';
        allSaved = false;
    }
    window.hide();
}

// Looks the QLineEdit up by object name. A field that is not found is skipped silently, which
// leaves the screenshot with that field empty and gives no error. Focus is set first so the
// picture shows the field as active.
void type(QWidget& window, const char* field, const QString& text) {
    if (auto* edit = window.findChild<QLineEdit*>(QString::fromLatin1(field))) {
        edit->setFocus();
        edit->setText(text);
    }
}

// One sample activity row for fillRegister. The strings are UTF-8 literals converted when the row
// is inserted, and main and withdrawn are bound as parameters of the INSERT.
struct SampleItem {
    const char* code;
    const char* line1;
    const char* line2;
    bool main;
    bool withdrawn;
};

// A register as a clerk's office would have it after some weeks of work.
void fillRegister(TestDataFolder& data) {
    // Company codes are the 1-based list index: "Maravon Kft." is 1 and "Örvényes Pékség Bt." is
    // 3. Each company gets one submission coded cegkod × 10 + 1, giving 11, 21 and 31, and company
    // 1 also gets submission 12.
    const QStringList companies{QStringLiteral("Maravon Kft."), QStringLiteral("Balaton Bau Zrt."),
                                QStringLiteral("Örvényes Pékség Bt.")};
    for (int i = 0; i < companies.size(); ++i) {
        const int cegkod = i + 1;
        data.addCompany(cegkod, companies.at(i));
        data.addCompanyIndex(cegkod);
        data.addSubmission(cegkod, cegkod * 10 + 1, QStringLiteral("TEÁOR változás 2026"),
                           QStringLiteral("2026.11.30"));
    }
    data.addSubmission(1, 12, QStringLiteral("Főtevékenység módosítása"),
                       QStringLiteral("2026.12.10"));

    const SampleItem items[] = {
        {"6201", "Számítógépes programozás", "", true, false},
        {"6202", "Információ-technológiai szaktanácsadás", "", false, false},
        {"6311", "Adatfeldolgozás, web-hoszting szolgáltatás", "", false, false},
        {"7022", "Üzletviteli, egyéb vezetési tanácsadás", "", false, false},
        {"4791", "Csomagküldő, internetes kiskereskedelem", "", false, true},
    };
    // Every row is inserted for company 1 and submission 11, the same pair the item editor in main
    // is opened on. The seven placeholders take, in order: code for LAPTETKOD and for BK9_01P2,
    // then item.code, line1, line2, main and withdrawn for BK9_01S01, S02, S03, S04 and BK9_01T.
    Database db = data.lapok();
    int code = 1;
    for (const SampleItem& item : items) {
        db.execute(QStringLiteral("INSERT INTO VA8_9Data (LAPTETKOD, CEGKOD, DOKKOD, TETTIPKOD, "
                                  "BK9_01P1, BK9_01P2, BK9_01S01, BK9_01S06, BK9_01S02, BK9_01S03, "
                                  "BK9_01S04, BK9_01S05, BK9_01T, BK9_01S401, BK9_01S402, "
                                  "BK9_01S403, BK9_01S404, TOROLT) VALUES (?, 1, 11, 9, 9, ?, ?, "
                                  "'08', ?, ?, ?, 0, ?, '', '2026.11.30', '2026.11.30', "
                                  "'2026.11.30', 0)"),
                   {code, code, QString::fromUtf8(item.code), QString::fromUtf8(item.line1),
                    QString::fromUtf8(item.line2), item.main, item.withdrawn});
        // LAPTETKOD therefore runs from 1 to 5 in list order. main later sets workItem to 2, which
        // is one of these values.
        ++code;
    }
}

}  // namespace

// Exits with 2 on a wrong argument count. It exits with 1 when either test folder is invalid or
// any PNG failed to save, and with 0 otherwise.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Made the default before any window is built, so every default-constructed QLocale formats
    // dates and numbers the Hungarian way.
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    if (app.arguments().size() != 2) {
        QTextStream(stderr) << "usage: orvenyes-shots OUTPUT_FOLDER\n";
        return 2;
    }
    outputFolder = app.arguments().at(1);
    // The result of mkpath is not checked; a folder that cannot be made shows up later as "cannot
    // save" messages and exit status 1.
    QDir().mkpath(outputFolder);

    TestProgramFolder folder;
    if (!folder.isValid()) return 1;
    AppContext& context = folder.context();
    {
        // The folder a Windows installation offers, not the temporary one.
        IniFile(context.paths().networkIni())
            .write(QStringLiteral("Hálózat"), QStringLiteral("DataBase Path"),
                   QStringLiteral("C:\\Maravon\\ORVENYES\\LOCAL"));
        // The ini value is written before the login window is constructed, so it is already in the
        // file when the window is built. The login window is captured before the sample register
        // exists.
        frmLogin login(context);
        save(login, QStringLiteral("belepes"));
    }

    TestDataFolder data(folder);
    if (!data.isValid()) return 1;
    fillRegister(data);

    // The window is enabled explicitly and given a fixed 1100×720 geometry so that its shot has
    // the same size on every run.
    frmFOFORM mainWindow(context);
    mainWindow.setEnabled(true);
    mainWindow.setGeometry(0, 0, 1100, 720);
    save(mainWindow, QStringLiteral("foablak"));
    // Shown again because save hides every window after grabbing it; the dialogs that follow are
    // all created with it as parent. Each dialog lives in its own scope and is destroyed before
    // the next one is built.
    mainWindow.show();

    {
        frmTip tips(context, &mainWindow);
        save(tips, QStringLiteral("tipp"));
    }
    {
        frmAbout about(&mainWindow);
        save(about, QStringLiteral("nevjegy"));
    }
    {
        frmCegbej browser(context, mainWindow.picker(), &mainWindow);
        save(browser, QStringLiteral("nyilvantartas"));
    }
    {
        frmUjCegRogzit company(context, &mainWindow);
        save(company, QStringLiteral("ujceg"), [&company] {
            type(company, "txtCegnev", QStringLiteral("Tihany Borház Kft."));
            type(company, "CNEV1", QStringLiteral("Tihany Borház Kereskedelmi Kft."));
            type(company, "txtCegjegyszam", QStringLiteral("19-09-512345"));
        });
    }
    {
        // Set to 1 before the submission window is constructed; company 1 is the one fillRegister
        // gave two submissions, 11 and 12.
        context.workCegkod = 1;
        frmUjDokrogzit submission(context, mainWindow.picker(), &mainWindow);
        save(submission, QStringLiteral("ujbeadvany"), [&submission] {
            type(submission, "txtDokument", QStringLiteral("Tevékenységi kör bővítése"));
            type(submission, "HELYSEG", QStringLiteral("Veszprém"));
        });
    }
    {
        // Points the editor at company 1, submission 11, and LAPTETKOD 2, all of which match rows
        // that fillRegister inserted.
        ItemsEditorCall call;
        call.workItem = 2;
        call.cegKod = CompanyIndexTable(1);
        call.dokKod = 11;
        frmVA8_9 editor(context, call, mainWindow.picker(), &mainWindow);
        save(editor, QStringLiteral("teaor_tetelek"));
    }
    {
        // PrintFormSet is called before each print window is constructed, with the same submission
        // code 11.
        PrintFormSet(context, 11);
        frmCegbejPrint print(context, &mainWindow);
        save(print, QStringLiteral("nyomtatas"));
    }
    {
        // The export path is written to the ini before the second print window is constructed, and
        // export mode is switched on before save shows the window.
        PrintFormSet(context, 11);
        IniFile(context.paths().networkIni())
            .write(QStringLiteral("ExportDatabase"), QStringLiteral("ExportDataBase"),
                   QStringLiteral("C:\\Maravon\\ORVENYES\\Export\\2026.12.12"));
        frmCegbejPrint xml(context, &mainWindow);
        xml.setExportMode(true);
        save(xml, QStringLiteral("navxml"));
    }
    return allSaved ? 0 : 1;
}
