#pragma once

#include "app/FormWindow.h"
#include "reference/TeaorSearch.h"

#include <QString>
#include <vector>

class AppContext;
class ListView;
class MaskedLineEdit;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QPushButton;

// "TEÁOR 08 jegyzék": the master list with a tick box in front of every row,
// from which the items editor's import takes several classes at once.
//
// Caller protocol: the caller fills listvTEAOR (FillList with
// TeaorLists::masterList), sets the window caption and the caption of the
// search frame Kereses after the edition, sets its own stored mark to "0" and
// shows the window modally and centred. The window ends by hiding itself, so
// that the caller can still read it: the caller's mark (lblClipImport) holds
// "1" when the user stored and "0" when the user cancelled; the ticked rows,
// the change date BK9_01S404 and the box BK9_01T are the input of the import.
//
// Filled with the items of another submission (callProg "CEGDOKIMPORT"), the
// window hides its search and shows the choice between replacing and adding,
// and the box that keeps the items' serial numbers.
//
// Controls: Kereses, strKeres, cmdKeres, listvTEAOR, ProgressBar1, BK9_01S404,
// cmdDate1, BK9_01T, cmdTarol, cmdMegsem, cmdKijelEmel, cmdDelPipaTalalat,
// frameImport with optImport(0), optImport(1), lblImportHint, chkSorszam.
class frmTeaorTorzs : public FormWindow {
    Q_OBJECT

  public:
    explicit frmTeaorTorzs(AppContext& context, QWidget* parent = nullptr);

    // lblKeloCallProg: when not empty, every row is ticked as the window shows.
    QString callProg;
    // The caller's stored mark (lblClipImport), written as the window ends;
    // none when no caller asks.
    QString* callerClipImport = nullptr;

    ListView* listvTEAOR() const { return listvTEAOR_; }
    QGroupBox* Kereses() const { return Kereses_; }
    // The change date as shown, "____.__.__" when untouched.
    QString changeDate() const;
    bool withdrawn() const;
    std::vector<TeaorClass> tickedClasses() const;

    // The copy from another submission: search hidden, its choices shown.
    void showSubmissionImport();
    // "A régi TEÁOR tételeket törli, …" chosen.
    bool replaceChosen() const;
    // "Tételsorszámok megtartása" ticked.
    bool keepSerialNumbers() const;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildWindow();
    void activated();
    void quickSearch();
    void searchButton();
    void tickAll(bool tick);
    void store();
    void cancel();
    void finish(const QString& mark);

    AppContext& context_;
    QGroupBox* Kereses_ = nullptr;
    QLineEdit* strKeres = nullptr;
    QPushButton* cmdKeres = nullptr;
    ListView* listvTEAOR_ = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    MaskedLineEdit* BK9_01S404 = nullptr;
    QPushButton* cmdDate1 = nullptr;
    QCheckBox* BK9_01T = nullptr;
    QPushButton* cmdTarol = nullptr;
    QPushButton* cmdMegsem = nullptr;
    QPushButton* cmdKijelEmel = nullptr;
    QPushButton* cmdDelPipaTalalat = nullptr;
    QGroupBox* frameImport = nullptr;
    QRadioButton* optReplace = nullptr;
    QRadioButton* optAdd = nullptr;
    QCheckBox* chkSorszam = nullptr;
};
