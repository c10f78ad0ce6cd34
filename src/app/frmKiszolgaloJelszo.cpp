/*
 * Builds the server-password prompt. It has a label naming the user and address, a warning line
 * shown only after a refused password, a masked input field, and two buttons wired directly to
 * accept and reject. The caller reads password() after the dialog closes; this class neither
 * checks nor keeps the text.
 */
#include "app/frmKiszolgaloJelszo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Sets the object name and returns the same pointer, for use inside member initializers.
template <typename Widget>
Widget* named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

}  // namespace

frmKiszolgaloJelszo::frmKiszolgaloJelszo(const QString& address, const QString& user,
                                         bool refusedBefore, QWidget* parent)
    : FormWindow(
          {QStringLiteral("frmKiszolgaloJelszo"), QStringLiteral("Adatbázis-kiszolgáló jelszava")},
          parent),
      lblAddress(named(new QLabel(this), QStringLiteral("lblAddress"))),
      lblRefused(named(new QLabel(this), QStringLiteral("lblRefused"))),
      txtServerPassword(named(new QLineEdit(this), QStringLiteral("txtServerPassword"))),
      cmdRendben(
          named(new QPushButton(QStringLiteral("&Rendben"), this), QStringLiteral("cmdRendben"))),
      cmdMegsem(
          named(new QPushButton(QStringLiteral("&Mégsem"), this), QStringLiteral("cmdMegsem"))) {
    // %1 gets the user, or "?" when the user is empty, and %2 gets the address. The multi-argument
    // arg() substitutes in one pass, so a % inside the user name is not read as a placeholder.
    lblAddress->setText(QStringLiteral("A(z) %1 felhasználó jelszava a kiszolgálón:\n%2")
                            .arg(user.isEmpty() ? QStringLiteral("?") : user, address));
    lblAddress->setWordWrap(true);
    lblAddress->setMinimumWidth(380);
    lblAddress->setMaximumWidth(460);
    lblRefused->setText(QStringLiteral("A kiszolgáló nem fogadta el a jelszót. Próbálja újra!"));
    // The warning is hidden on the first ask and visible when the caller passes refusedBefore
    // after a failed attempt.
    lblRefused->setVisible(refusedBefore);
    // QLabel draws its text in the WindowText colour, so the warning shows in dark red.
    QPalette warning = lblRefused->palette();
    warning.setColor(QPalette::WindowText, Qt::darkRed);
    lblRefused->setPalette(warning);
    // Password echo hides the characters on screen; text() still returns exactly what was typed.
    txtServerPassword->setEchoMode(QLineEdit::Password);
    txtServerPassword->setMinimumWidth(260);
    cmdRendben->setDefault(true);
    cmdMegsem->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdRendben);
    buttons->addWidget(cmdMegsem);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblAddress);
    layout->addWidget(lblRefused);
    layout->addWidget(txtServerPassword);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Accepts without any check, so an empty password comes back as empty text rather than as a
    // cancel.
    connect(cmdRendben, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdMegsem, &QPushButton::clicked, this, &QDialog::reject);
}

QString frmKiszolgaloJelszo::password() const {
    return txtServerPassword->text();
}
