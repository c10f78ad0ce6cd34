#pragma once

#include "app/LoginService.h"

#include <QDialog>

class AppContext;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// The login window, the last start-up window. At a program copy's first run it
// offers the delivered login and a data folder to choose; afterwards it asks
// for the stored login (or the day's service word). Accepted when the user is
// in; rejected when the program is to end.
//
// Controls: Image1, txtUserName, txtPassword, txtDataBasePath (locked),
// cmdBrowse ("&Browse"), lblInfo, cmdOK ("Belép"), cmdCreatePassword ("Jelszó"),
// Vege ("Kilép"), ProgressBar1 (hidden), lblStatus.
class frmLogin : public QDialog {
    Q_OBJECT
  public:
    explicit frmLogin(AppContext& context, QWidget* parent = nullptr);

    LoginService& service() { return service_; }

  public slots:
    // Escape and the window's close box leave the login open: only "Kilép" ends it.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void firstActivation();
    void nameOrPasswordChanged();
    void browse();
    void createPassword();
    void loginOk();
    void quit();
    void focusField(LoginService::Field field);

    AppContext& context_;
    LoginService service_;
    bool activated_ = false;
    bool normalState_ = false;

    QLabel* Image1;
    QLineEdit* txtUserName;
    QLineEdit* txtPassword;
    QLineEdit* txtDataBasePath;
    QPushButton* cmdBrowse;
    QLabel* lblInfo;
    QPushButton* cmdOK;
    QPushButton* cmdCreatePassword;
    QPushButton* Vege;
    QProgressBar* ProgressBar1;
    QLabel* lblStatus;
};
