/*
 * Implements the server-address dialog. The constructor splits the incoming address with
 * ServerAddress::FromUrl into host, port, database, user and SSL-mode fields. Any other settings
 * are kept aside in otherSettings_ so they come back unchanged. On "&Rendben", choose() builds a
 * new ServerAddress from the fields. If missing() reports a gap, it shows a warning and focuses a
 * field; otherwise it stores toUrl() in chosen_ and accepts. "&Mégsem" rejects and leaves chosen_
 * empty.
 */
#include "app/frmKiszolgalo.h"

#include "app/ServerAddress.h"
#include "core/AppContext.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Sets the object name and returns the same pointer, so creating and naming a widget fit in one
// member initializer.
template <typename Widget>
Widget* named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

}  // namespace

frmKiszolgalo::frmKiszolgalo(AppContext& context, const QString& address, QWidget* parent)
    : FormWindow({QStringLiteral("frmKiszolgalo"), QStringLiteral("Adatbázis-kiszolgáló")}, parent),
      context_(context),
      txtHost(named(new QLineEdit(this), QStringLiteral("txtHost"))),
      txtPort(named(new QSpinBox(this), QStringLiteral("txtPort"))),
      txtDatabase(named(new QLineEdit(this), QStringLiteral("txtDatabase"))),
      txtUser(named(new QLineEdit(this), QStringLiteral("txtUser"))),
      cboSslMode(named(new QComboBox(this), QStringLiteral("cboSslMode"))),
      cmdRendben(
          named(new QPushButton(QStringLiteral("&Rendben"), this), QStringLiteral("cmdRendben"))),
      cmdMegsem(
          named(new QPushButton(QStringLiteral("&Mégsem"), this), QStringLiteral("cmdMegsem"))) {
    // Settings with no field in this dialog stay in otherSettings_, so choose() can put them back
    // into the rebuilt address.
    const ServerAddress parts = ServerAddress::FromUrl(address);
    otherSettings_ = parts.otherSettings;
    txtHost->setText(parts.host);
    // The range must be set before the value. QSpinBox's default range stops at 99, so a port such
    // as 5432 set first would be clamped to 99.
    txtPort->setRange(1, 65535);
    txtPort->setValue(parts.port);
    txtDatabase->setText(parts.database);
    txtUser->setText(parts.user);
    // The item text is the display text from SslModeText, and the item data is the mode key.
    // Selection and choose() use only the data.
    for (const QString& mode : ServerAddress::SslModes())
        cboSslMode->addItem(ServerAddress::SslModeText(mode), mode);
    // findData returns -1 for a mode not in the list. That leaves no item selected, and choose()
    // then reads an empty mode.
    cboSslMode->setCurrentIndex(cboSslMode->findData(parts.sslMode));
    txtHost->setMinimumWidth(260);
    // Enter presses "&Rendben". "&Mégsem" does not become the default even when it has focus.
    cmdRendben->setDefault(true);
    cmdMegsem->setAutoDefault(false);

    auto* explanation = new QLabel(
        QStringLiteral("A nyilvántartás egy PostgreSQL adatbázis-kiszolgálón is lehet. A "
                       "jelszót a program nem tárolja: a libpq jelszófájljából (.pgpass) "
                       "veszi, vagy belépéskor megkérdezi."),
        this);
    explanation->setWordWrap(true);
    explanation->setMaximumWidth(420);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Kiszolgáló:"), txtHost);
    fields->addRow(QStringLiteral("Port:"), txtPort);
    fields->addRow(QStringLiteral("Adatbázis:"), txtDatabase);
    fields->addRow(QStringLiteral("Felhasználó:"), txtUser);
    fields->addRow(QStringLiteral("Titkosítás:"), cboSslMode);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdRendben);
    buttons->addWidget(cmdMegsem);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // With a fixed size constraint the window takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdRendben, &QPushButton::clicked, this, &frmKiszolgalo::choose);
    connect(cmdMegsem, &QPushButton::clicked, this, &QDialog::reject);
}

void frmKiszolgalo::choose() {
    ServerAddress parts;
    parts.host = txtHost->text();
    parts.port = txtPort->value();
    parts.database = txtDatabase->text();
    parts.user = txtUser->text();
    parts.sslMode = cboSslMode->currentData().toString();
    parts.otherSettings = otherSettings_;
    // missing() returns the warning text, which is empty when the address is complete.
    const QString missing = parts.missing();
    if (!missing.isEmpty()) {
        context_.messages().error(missing, Messages::warningTitle());
        // Focus goes to the first of host and database that is blank after trimming, and otherwise
        // to user. For example, a host of "  " with an empty database focuses txtHost.
        QLineEdit* field = parts.host.trimmed().isEmpty()       ? txtHost
                           : parts.database.trimmed().isEmpty() ? txtDatabase
                                                                : txtUser;
        field->setFocus();
        return;
    }
    // chosen_ is set only on this path, so an empty chosenAddress() tells the caller the dialog
    // was cancelled.
    chosen_ = parts.toUrl();
    accept();
}
