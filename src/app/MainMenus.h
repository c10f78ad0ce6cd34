#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;
class QKeySequence;
class QToolBar;

// What the main window's menus and tool bar offer.
enum class MainCommand {
    PrinterSetup,          // mnuNyomtatoBeallitas
    AskExit,               // mnuKilepes
    Register,              // mnuBeadvanyok
    Repair,                // mnuJavitas
    Compact,               // mnuTomorites
    Backup,                // mnuMentes
    EntryCodes,            // mnuBelepoKodok
    PrintFilePurge,        // mnuNyomtatoLeurites
    Merge,                 // mnuAdatbazisEgyesites
    SwitchClassification,  // mnuTeaorValtozat
    Signatories,           // mnuAlairok
    TeaorWizard,           // mnuTeaorVarazslo
    TeaorKey25,            // mnuTeaorKulcs25
    MenuTips,              // mnuNapiJotanacs
    DownloadUpdate,        // mnuFrissites
    StopDownloads,         // mnuLetoltesStop
    Manual,                // mnuKezelesi
    MenuAbout,             // mnuNevjegy
    FormWork,              // PageWork
    ToolbarTips,           // Tippek
    Calendar,              // Naptar
    Calculator,            // Calc
    ToolbarAbout,          // Nevjegy
    Close,                 // Kilep
};

// The menus and the tool bar of the main window: mnuFile, mnuBeadvanyok,
// mnuSzerviz, mnuTorzsek, mnuTeaorVarazslo, mnuTeaorKulcs25, mnuEszkozok and
// mnuSegitseg with their entries, and Toolbar1 with PageWork, Tippek, Naptar,
// Calc, Nevjegy and Kilep. Each entry carries its given name, caption and
// shortcut and reports the command chosen; what a command does is the
// window's. The administrator's entries stay hidden until a login shows them.
class MainMenus : public QObject {
    Q_OBJECT

  public:
    explicit MainMenus(QMainWindow& window);

    // A menu entry or tool bar action by its name, or null.
    QAction* entry(const QString& name) const { return entries_.value(name); }
    void showAdministratorEntries(bool shown);

  signals:
    void chosen(MainCommand command);

  private:
    void buildMenus();
    void buildToolbar();
    QAction* addEntry(QMenu* menu, const QString& name, const QString& caption,
                      const MainCommand* command, const QKeySequence& shortcut);
    QAction* addEntry(QMenu* menu, const QString& name, const QString& caption,
                      MainCommand command);

    QMainWindow& window_;
    QToolBar* Toolbar1 = nullptr;
    QHash<QString, QAction*> entries_;
};
