#pragma once

#include "register/RegisterBrowserRules.h"
#include "register/RegisterTreeData.h"

#include <QWidget>

class AppContext;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// The button side of the register browser: the company search (frameKeres:
// strKeres, cmdKeres and the hidden name list lstKeres), the editing buttons
// (frameSzerkesztes: cmdNew, cmdDokNew, cmdLapok, cmdNyomtat, cmdModosit,
// cmdTorol), the list of the companies still on TEÁOR'08 (cmdCegek08),
// "&Vissza" (cmdOK) and the hints of frameInfo. It reports the button pressed
// and the company sought; the window does the work.
class RegisterButtonSide : public QWidget {
    Q_OBJECT

  public:
    enum class Command {
        NewCompany,     // cmdNew
        NewSubmission,  // cmdDokNew
        OpenSheets,     // cmdLapok
        ExportXml,      // cmdNyomtat
        Change,         // cmdModosit
        Delete,         // cmdTorol
        Companies08,    // cmdCegek08
        Back,           // cmdOK
    };

    RegisterButtonSide(AppContext& context, QWidget* parent);

    // The editing buttons a node allows, lit when enabled, and the captions
    // of the change and delete buttons.
    void showButtons(const RegisterButtons& buttons);
    bool newCompanyAllowed() const;
    // The companies a search looks through; their names fill lstKeres, in
    // code order, when a search first needs them.
    void searchIn(RegisterCompanies companies);

  signals:
    void pressed(RegisterButtonSide::Command command);
    // A search text some company's name begins with.
    void companySought(const QString& text);

  private:
    QPushButton* add(QWidget* parent, Command command, const QString& name, const QString& caption,
                     const QString& tip = {});
    void fillSearchList();
    void search();

    RegisterCompanies searchCompanies_;
    bool searchListFilled_ = false;

    QGroupBox* frameKeres = nullptr;
    QLineEdit* strKeres = nullptr;
    QPushButton* cmdKeres = nullptr;
    QTreeWidget* lstKeres = nullptr;
    QGroupBox* frameSzerkesztes = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdDokNew = nullptr;
    QPushButton* cmdLapok = nullptr;
    QPushButton* cmdNyomtat = nullptr;
    QPushButton* cmdModosit = nullptr;
    QPushButton* cmdTorol = nullptr;
    QPushButton* cmdCegek08 = nullptr;
    QPushButton* cmdOK = nullptr;
    QGroupBox* frameInfo = nullptr;
};
