#pragma once

#include "app/FormWindow.h"

class AppContext;
class ListView;
class QProgressBar;
class QPushButton;
class frmTORZSTEAORSZVAR;

// "Aláírók, képviselők törzs": the live signatories and representatives in a
// list, with "&Új", "&Módosít" and "&Töröl". The edit window changes the list
// rows in place; after every change the picker's signatory list is read again,
// so that the register windows offer the persons as they are now.
//
// Controls: listvKepviselo, ProgressBar1, cmdUj, cmdModosit, cmdTorol, cmdVissza.
class frmTJogKepvGrid : public FormWindow {
    Q_OBJECT
  public:
    // picker: the run's master-data picker; without one the window makes its own.
    explicit frmTJogKepvGrid(AppContext& context, frmTORZSTEAORSZVAR* picker = nullptr,
                             QWidget* parent = nullptr);

    ListView* listvKepviselo() const { return listvKepviselo_; }
    QProgressBar* progressBar() const { return ProgressBar1; }

  protected:
    // The size the list is meant to open at: wide enough for a name and an
    // address side by side, kept when the window is centred and fitted.
    QSize sizeHint() const override { return {820, 480}; }
    void showEvent(QShowEvent* event) override;
    void firstShown() override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Shares the list's width out among its columns, so that every column
    // shows without scrolling sideways at any size of the window.
    void fitColumns();
    void newPerson();
    void changePerson();
    void deletePerson();
    void openEditor(const QString& workItem, const QString& code);
    void failed();

    AppContext& context_;
    frmTORZSTEAORSZVAR* picker_;
    ListView* listvKepviselo_ = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* cmdUj = nullptr;
    QPushButton* cmdModosit = nullptr;
    QPushButton* cmdTorol = nullptr;
    QPushButton* cmdVissza = nullptr;
};
