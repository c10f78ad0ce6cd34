#pragma once

#include "app/FormWindow.h"
#include "reference/Signatories.h"

#include <QPersistentModelIndex>
#include <QStringList>

class AppContext;
class ListView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class frmTORZSTEAORSZVAR;

// "Aláírók, képviselők törzs karbantartása": one person of the list window,
// new (work item "1") or changed (work item "2"). It reads the person from the
// list row and writes the stored values back into the list, which therefore
// must carry every column, the hidden ones too.
//
// Controls: KEPVNEV, IRODAIRSZ, Pict_1, IRODAHELYSEG, IRODAUTCA, IRODAHAZSZAM,
// cmdTarol, cmdMegsem; hidden AKTUALIS, KEPVNEV2, POSTACIM, EMAIL, TELEFON,
// KAMARANEV, KAMARASZAM, lblKeloCallWorkItem, lblKeloClickItem; the look-up
// menu mnuKereses with mnuAZONNAL and mnuTORZS.
class frmTJogKepv : public FormWindow {
    Q_OBJECT
  public:
    frmTJogKepv(AppContext& context, ListView* list, frmTORZSTEAORSZVAR& picker,
                QProgressBar* progress = nullptr, QWidget* parent = nullptr);

    // What to do: "1" new person with code "0", "2" change of the person with code.
    void setCall(const QString& workItem, const QString& code);
    // True when a person was stored and the list changed.
    bool stored() const { return stored_; }

    QMenu* lookupMenu() const { return menu_; }

  public slots:
    // Escape asks like "&Mégsem".
    void reject() override;

  protected:
    void firstShown() override;

  private:
    void buildWindow();
    void showPerson(const Signatory& person);
    Signatory person() const;
    void postalCodeChanged();
    void searchAtOnce();
    void searchInPicker();
    void store();
    bool updateList(const SignatoryStore::Result& result);
    void undoList();
    int rowOf(int code) const;  // -1 when the list has no such person

    AppContext& context_;
    ListView* list_;
    frmTORZSTEAORSZVAR& picker_;
    // The person is shown: from here on the postal code is the user's.
    bool personShown_ = false;
    bool stored_ = false;

    // The list as it was before the store, to put back when the store fails
    // after the list took the row.
    struct ListBackup {
        QList<std::pair<QPersistentModelIndex, QStringList>> rows;
        QPersistentModelIndex added;
        QPersistentModelIndex current;
        bool taken = false;
    } backup_;

    QLabel* lblKeloCallWorkItem = nullptr;
    QLabel* lblKeloClickItem = nullptr;
    QLineEdit* KEPVNEV = nullptr;
    QLineEdit* IRODAIRSZ = nullptr;
    QPushButton* Pict_1 = nullptr;
    QLineEdit* IRODAHELYSEG = nullptr;
    QLineEdit* IRODAUTCA = nullptr;
    QLineEdit* IRODAHAZSZAM = nullptr;
    QCheckBox* AKTUALIS = nullptr;
    QLineEdit* KEPVNEV2 = nullptr;
    QLineEdit* POSTACIM = nullptr;
    QLineEdit* EMAIL = nullptr;
    QLineEdit* TELEFON = nullptr;
    QLineEdit* KAMARANEV = nullptr;
    QLineEdit* KAMARASZAM = nullptr;
    QPushButton* cmdTarol = nullptr;
    QPushButton* cmdMegsem = nullptr;
    QMenu* menu_ = nullptr;
};
