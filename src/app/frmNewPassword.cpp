/*
 * Implements the dialog that stores a new login through the LoginService it receives by reference.
 * The name and password arrive prefilled from the caller and are limited to six characters, and
 * the password is masked from the start. An event filter shows a hint in lblStatus for whichever
 * field gets focus. "&Tárol" calls storeLogin. It accepts when the login is stored, focuses the
 * field reported missing, or stays open on failure. The caller reads userName() and password()
 * after an accept.
 */
#include "app/frmNewPassword.h"

#include "app/LoginService.h"
#include "app/PasswordMasking.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The login window takes at most this many characters; a longer login could
// never be typed there again.
constexpr int kFieldLength = 6;

// Sets the object name and returns the same pointer, for use inside member initializers.
template <typename Widget>
Widget* named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

}  // namespace

// service_ is a reference, so the LoginService must outlive this dialog.
frmNewPassword::frmNewPassword(LoginService& service, const QString& userName,
                               const QString& password, QWidget* parent)
    : QDialog(parent),
      service_(service),
      txtUserName(named(new QLineEdit(userName, this), QStringLiteral("txtUserName"))),
      txtPassword(named(new QLineEdit(password, this), QStringLiteral("txtPassword"))),
      cmdTarol(named(new QPushButton(QStringLiteral("&Tárol"), this), QStringLiteral("cmdTarol"))),
      cmdVissza(
          named(new QPushButton(QStringLiteral("&Vissza"), this), QStringLiteral("cmdVissza"))),
      lblStatus(named(new QLabel(this), QStringLiteral("lblStatus"))) {
    setWindowTitle(QStringLiteral("Új jelszó megadása"));
    txtUserName->setMaxLength(kFieldLength);
    txtPassword->setMaxLength(kFieldLength);
    txtUserName->setMaximumWidth(120);
    txtPassword->setMaximumWidth(120);
    // Start::Masked hides the prefilled password at once, unlike the OnFirstKey start used in the
    // login window.
    PasswordMasking::install(txtPassword, PasswordMasking::Start::Masked);
    cmdTarol->setDefault(true);
    // Enter goes to "&Tárol" even while "&Vissza" has focus.
    cmdVissza->setAutoDefault(false);
    lblStatus->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblStatus->setMinimumWidth(300);
    lblStatus->setMinimumHeight(lblStatus->fontMetrics().height() + 6);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Belépő név:"), txtUserName);
    fields->addRow(QStringLiteral("Jelszó:"), txtPassword);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdTarol);
    buttons->addWidget(cmdVissza);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(lblStatus);

    // The filter only sets hint text on focus-in and passes every event on to the base class.
    txtUserName->installEventFilter(this);
    txtPassword->installEventFilter(this);
    connect(cmdTarol, &QPushButton::clicked, this, &frmNewPassword::store);
    connect(cmdVissza, &QPushButton::clicked, this, &QDialog::reject);
}

QString frmNewPassword::userName() const {
    return txtUserName->text();
}

QString frmNewPassword::password() const {
    return txtPassword->text();
}

bool frmNewPassword::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == txtUserName)
            lblStatus->setText(QStringLiteral("Adja meg a Felhasználó nevét!"));
        if (watched == txtPassword)
            lblStatus->setText(QStringLiteral("<CTRL> billentyű megmutatja a jelszót!"));
    }
    return QDialog::eventFilter(watched, event);
}

// The switch handles all four StoreResult values, so every outcome of storeLogin has an explicit
// path.
void frmNewPassword::store() {
    switch (service_.storeLogin(txtUserName->text(), txtPassword->text())) {
        case LoginService::StoreResult::Stored:
            accept();
            return;
        case LoginService::StoreResult::NameMissing:
            txtUserName->setFocus();
            return;
        case LoginService::StoreResult::PasswordMissing:
            txtPassword->setFocus();
            return;
        // On Failed the window stays open with the values as typed, so the user can try again or
        // leave with "&Vissza".
        case LoginService::StoreResult::Failed:
            return;
    }
}
