#pragma once

#include "app/FormWindow.h"

class AppContext;
class QComboBox;
class QFileSystemModel;
class QTreeView;

// "A központi adatbázis helye": the folder chooser of the login and of the
// backup dialog. Controls: Drive1 (drive list), Dir1 (folder tree), cmdOK
// ("&Rendben"), cmdCancel ("&Mégsem"), cmdNewDir ("Uj &Könyvtár").
// The opener reads chosenFolder() after the window closed and puts it into its
// own field.
class frmDirIni : public FormWindow {
    Q_OBJECT
  public:
    enum class Caller { Login, Saveload };

    explicit frmDirIni(AppContext& context, QWidget* parent = nullptr);

    // Which window opened the chooser; set before it is shown.
    void setCallProg(Caller caller) { callProg_ = caller; }
    Caller callProg() const { return callProg_; }
    // The backup dialog's folder, where the list starts when it exists.
    void setStartFolder(const QString& folder) { startFolder_ = folder; }

    // The folder chosen with "&Rendben" in native spelling; empty when none was.
    const QString& chosenFolder() const { return chosenFolder_; }
    // The folder the list is open at.
    const QString& openFolder() const { return openFolder_; }

  protected:
    void firstShown() override;

  private:
    void fillDrives();
    void openAt(const QString& folder);
    void revealOpenFolder();
    void selectDriveOf(const QString& folder);
    void driveChanged(int index);
    QString highlightedFolder() const;
    void choose();
    void newFolder();

    AppContext& context_;
    Caller callProg_ = Caller::Login;
    QString startFolder_;
    QString chosenFolder_;
    QString openFolder_;
    int shownDrive_ = -1;

    QComboBox* drives_ = nullptr;
    QTreeView* tree_ = nullptr;
    QFileSystemModel* model_ = nullptr;
};
