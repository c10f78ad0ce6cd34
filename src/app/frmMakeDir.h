#pragma once

#include "app/FormWindow.h"

class AppContext;
class QLineEdit;
class QPushButton;

// "Új könyvtár neve": names one new folder under a given parent folder.
// Controls: txtParent (locked parent folder), txtName, cmdStore ("&Tárol"),
// cmdCancel ("&Mégsem").
class frmMakeDir : public FormWindow {
    Q_OBJECT
  public:
    // parentFolder ends in its separator; the new name is appended to it.
    frmMakeDir(AppContext& context, const QString& parentFolder, QWidget* parent = nullptr);

    // The folder made, empty when none was.
    const QString& retDir() const { return retDir_; }
    // True once a folder was made and the window closed with it.
    bool writeReturnOk() const { return writeReturnOk_; }

  private:
    void store();
    void cancel();

    AppContext& context_;
    QString parentFolder_;
    QString retDir_;
    bool writeReturnOk_ = false;
    QLineEdit* txtName_ = nullptr;
};
