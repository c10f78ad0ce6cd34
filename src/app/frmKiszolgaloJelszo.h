#pragma once

#include "app/FormWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "Adatbázis-kiszolgáló jelszava": asks at login for the password of the
// server's role when libpq's own files give none. What is typed goes no
// further than the caller, which keeps it in memory for the run.
//
// Controls: lblAddress, lblRefused (shown after a refused password),
// txtServerPassword, cmdRendben ("&Rendben", default), cmdMegsem ("&Mégsem").
class frmKiszolgaloJelszo : public FormWindow {
    Q_OBJECT
  public:
    frmKiszolgaloJelszo(const QString& address, const QString& user, bool refusedBefore,
                        QWidget* parent = nullptr);

    QString password() const;

  private:
    QLabel* lblAddress;
    QLabel* lblRefused;
    QLineEdit* txtServerPassword;
    QPushButton* cmdRendben;
    QPushButton* cmdMegsem;
};
