#pragma once

#include "app/LoginService.h"
#include "app/ServerLogin.h"

#include "app/FormWindow.h"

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
// cmdBrowse ("&Browse"), cmdServer ("Kiszolgáló…": a register on a database
// server instead of a folder, enabled with "&Browse"), lblInfo, cmdOK
// ("Belép"), cmdCreatePassword ("Jelszó"), Vege ("Kilép"), ProgressBar1
// (hidden), lblStatus. The password of a server's role, when libpq's files
// give none, is asked in frmKiszolgaloJelszo.
class frmLogin : public FormWindow, private ServerPasswordQuestion {
    Q_OBJECT
  public:
    explicit frmLogin(AppContext& context, QWidget* parent = nullptr);

    LoginService& service() { return service_; }

  protected:
    void firstShown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void firstActivation();
    void nameOrPasswordChanged();
    void browse();
    void chooseServer();
    std::optional<QString> ask(const QString& address, const QString& user,
                               bool refusedBefore) override;
    void createPassword();
    void loginOk();
    void quit();
    void focusField(LoginService::Field field);

    AppContext& context_;
    LoginService service_;
    bool normalState_ = false;

    QLabel* Image1;
    QLineEdit* txtUserName;
    QLineEdit* txtPassword;
    QLineEdit* txtDataBasePath;
    QPushButton* cmdBrowse;
    QPushButton* cmdServer;
    QLabel* lblInfo;
    QPushButton* cmdOK;
    QPushButton* cmdCreatePassword;
    QPushButton* Vege;
    QProgressBar* ProgressBar1;
    QLabel* lblStatus;
};
