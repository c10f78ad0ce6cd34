#pragma once

#include <QDialog>

class LoginService;
class QLabel;
class QLineEdit;
class QPushButton;

// "Új jelszó megadása": changes the stored login. Opens with the texts of the
// login's fields; accepted once the new login is stored, whose texts the login
// then takes over.
//
// Controls: txtUserName, txtPassword, cmdTarol ("&Tárol", default),
// cmdVissza ("&Vissza"), lblStatus.
class frmNewPassword : public QDialog {
    Q_OBJECT
  public:
    frmNewPassword(LoginService& service, const QString& userName, const QString& password,
                   QWidget* parent = nullptr);

    QString userName() const;
    QString password() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void store();

    LoginService& service_;
    QLineEdit* txtUserName;
    QLineEdit* txtPassword;
    QPushButton* cmdTarol;
    QPushButton* cmdVissza;
    QLabel* lblStatus;
};
