#pragma once

#include "app/FormWindow.h"

class AppContext;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// "Adatbázis-kiszolgáló": the login's choice of a register on a database
// server, beside "&Browse" that chooses a folder. It asks for the parts of
// the address and builds it; it never asks for or keeps a password.
//
// Controls: txtHost, txtPort, txtDatabase, txtUser, cboSslMode,
// cmdRendben ("&Rendben", default), cmdMegsem ("&Mégsem").
class frmKiszolgalo : public FormWindow {
    Q_OBJECT
  public:
    // Opens with the parts of address, when it names a server.
    frmKiszolgalo(AppContext& context, const QString& address, QWidget* parent = nullptr);

    // The address built when "&Rendben" closed the dialog, else empty.
    const QString& chosenAddress() const { return chosen_; }

  private:
    void choose();

    AppContext& context_;
    QString chosen_;
    QString otherSettings_;
    QLineEdit* txtHost;
    QSpinBox* txtPort;
    QLineEdit* txtDatabase;
    QLineEdit* txtUser;
    QComboBox* cboSslMode;
    QPushButton* cmdRendben;
    QPushButton* cmdMegsem;
};
