/*
 * Builds the login window and leaves every decision to LoginService. The constructor lays out the
 * fields, registers this window as the service's server-password question, and wires the buttons.
 * Once the window is shown, firstShown() queues firstActivation(). That method loads the service
 * and sets up one of two states. In the first-run state the offered login is filled in and the
 * folder and server choices are enabled. In the normal state the fields are empty and masked, and
 * the buttons enable only when accepts() passes. "Belép" hands the fields and a progress reporter
 * to the service's loginOk, then accepts, rejects, or focuses the field the service names. Child
 * dialogs run through ShowCentered, and their results are copied back into the fields.
 */
#include "app/frmLogin.h"

#include "app/PasswordMasking.h"
#include "app/ProductPicture.h"
#include "app/WidgetSetupProgress.h"
#include "app/WindowRoutines.h"
#include "app/frmDirIni.h"
#include "app/frmKiszolgalo.h"
#include "app/frmKiszolgaloJelszo.h"
#include "app/frmNewPassword.h"
#include "core/AppContext.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The name and password fields hold at most 6 characters, the same limit frmNewPassword uses.
constexpr int kFieldLength = 6;

// These status-line hints are shown by eventFilter when the password or folder field gets focus.
const QString kPasswordHint = QStringLiteral("<CTRL> billentyű megmutatja a jelszót!");
const QString kDataFolderHint =
    QStringLiteral("ADATBÁZIS útvonala. Pl: C:\\Maravon\\ORVENYES\\LOCAL");

template <typename Widget>
Widget* named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// Shared setup for the name and password fields: a parent-owned line edit with an object name and
// the 6-character limit.
QLineEdit* loginField(const QString& name, QWidget* parent) {
    auto* field = named(new QLineEdit(parent), name);
    field->setMaxLength(kFieldLength);
    return field;
}

}  // namespace

// service_ is constructed from context right after context_ and before any widget, following the
// member order in the header.
frmLogin::frmLogin(AppContext& context, QWidget* parent)
    // No close box, and Escape leaves the login open: only "Kilép" ends it.
    : FormWindow({QStringLiteral("frmLogin"), Messages::programTitle(), Frame::NoCloseBox}, parent),
      context_(context),
      service_(context),
      Image1(named(new QLabel(this), QStringLiteral("Image1"))),
      txtUserName(loginField(QStringLiteral("txtUserName"), this)),
      txtPassword(loginField(QStringLiteral("txtPassword"), this)),
      txtDataBasePath(named(new QLineEdit(this), QStringLiteral("txtDataBasePath"))),
      cmdBrowse(
          named(new QPushButton(QStringLiteral("&Browse"), this), QStringLiteral("cmdBrowse"))),
      cmdServer(
          named(new QPushButton(QStringLiteral("Kiszolgáló…"), this), QStringLiteral("cmdServer"))),
      lblInfo(named(new QLabel(this), QStringLiteral("lblInfo"))),
      cmdOK(named(new QPushButton(QStringLiteral("Belép"), this), QStringLiteral("cmdOK"))),
      cmdCreatePassword(named(new QPushButton(QStringLiteral("Jelszó"), this),
                              QStringLiteral("cmdCreatePassword"))),
      Vege(named(new QPushButton(QStringLiteral("Kilép"), this), QStringLiteral("Vege"))),
      ProgressBar1(named(new QProgressBar(this), QStringLiteral("ProgressBar1"))),
      lblStatus(named(new QLabel(this), QStringLiteral("lblStatus"))) {
    Image1->setPixmap(ProductPicture(context_.paths(), QSize(420, 110)));
    Image1->setAlignment(Qt::AlignCenter);

    // The field is read-only, so its text changes only through "&Browse" or "Kiszolgáló…". A base
    // colour 10% darker than the window background marks it as locked.
    txtDataBasePath->setReadOnly(true);
    txtDataBasePath->setMinimumWidth(300);
    QPalette locked = txtDataBasePath->palette();
    locked.setColor(QPalette::Base, palette().color(QPalette::Window).darker(110));
    txtDataBasePath->setPalette(locked);
    // With auto-default off, pressing Enter while one of these buttons has focus still triggers
    // the default "Belép".
    cmdBrowse->setAutoDefault(false);
    cmdServer->setAutoDefault(false);
    cmdServer->setToolTip(QStringLiteral("Nyilvántartás egy PostgreSQL adatbázis-kiszolgálón"));
    // This window acts as the ServerPasswordQuestion, and the service calls ask() when a server
    // role needs a password.
    service_.setServerPasswordQuestion(this);

    auto* infoTitle =
        named(new QLabel(QStringLiteral("INFO"), this), QStringLiteral("lblInfoTitle"));
    QFont bold = infoTitle->font();
    bold.setBold(true);
    infoTitle->setFont(bold);
    lblInfo->setText(QStringLiteral(
        "Amennyiben Önnek Windows VISTA, vagy Windows 7 operációs rendszere van, a telepítés után "
        "egy alkalommal szükséges a programot indító C:\\Maravon\\ORVENYES\\Orvenyes.exe fájl "
        "tulajdonságainál Windows XP kompatibilitást, valamint rendszergazdai-futtatási jogot "
        "beállítani!"));
    lblInfo->setWordWrap(true);
    lblInfo->setMinimumWidth(500);
    auto* infoFrame = new QFrame(this);
    infoFrame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* infoLayout = new QVBoxLayout(infoFrame);
    infoLayout->addWidget(infoTitle);
    infoLayout->addWidget(lblInfo);

    // The bar is hidden but keeps its row, so the fixed-size window does not change size when the
    // login shows it.
    ProgressBar1->setTextVisible(false);
    QSizePolicy keepRoom = ProgressBar1->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    ProgressBar1->setSizePolicy(keepRoom);
    ProgressBar1->setVisible(false);
    lblStatus->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The height is one text line plus 6 pixels, so the empty status panel does not collapse.
    lblStatus->setMinimumHeight(lblStatus->fontMetrics().height() + 6);

    cmdOK->setDefault(true);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(txtDataBasePath, 1);
    folderRow->addWidget(cmdBrowse);
    folderRow->addWidget(cmdServer);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Belépő név:"), txtUserName);
    fields->addRow(QStringLiteral("Jelszó:"), txtPassword);
    fields->addRow(QStringLiteral("Adatbázis könyvtár:"), folderRow);
    txtUserName->setMaximumWidth(120);
    txtPassword->setMaximumWidth(120);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCreatePassword);
    buttons->addWidget(Vege);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Image1);
    layout->addLayout(fields);
    layout->addWidget(infoFrame);
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);
    layout->addWidget(lblStatus);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab moves through name, password and the three buttons before the folder row, so the folder
    // controls come last.
    setTabOrder(txtUserName, txtPassword);
    setTabOrder(txtPassword, cmdOK);
    setTabOrder(cmdOK, cmdCreatePassword);
    setTabOrder(cmdCreatePassword, Vege);
    setTabOrder(Vege, txtDataBasePath);
    setTabOrder(txtDataBasePath, cmdBrowse);
    setTabOrder(cmdBrowse, cmdServer);

    // The filter watches focus-in on the password and folder fields for the hints, and focus-out
    // on "Kilép".
    for (QWidget* watched : {static_cast<QWidget*>(txtPassword),
                             static_cast<QWidget*>(txtDataBasePath), static_cast<QWidget*>(Vege)})
        watched->installEventFilter(this);

    connect(txtUserName, &QLineEdit::textChanged, this, &frmLogin::nameOrPasswordChanged);
    connect(txtPassword, &QLineEdit::textChanged, this, &frmLogin::nameOrPasswordChanged);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmLogin::browse);
    connect(cmdServer, &QPushButton::clicked, this, &frmLogin::chooseServer);
    connect(cmdCreatePassword, &QPushButton::clicked, this, &frmLogin::createPassword);
    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::loginOk);
    connect(Vege, &QPushButton::clicked, this, &frmLogin::quit);
}

void frmLogin::firstShown() {
    // After the window is up: a settings error closes it, which only works
    // once its event loop runs.
    QMetaObject::invokeMethod(this, &frmLogin::firstActivation, Qt::QueuedConnection);
}

// A failed load() ends the login as Rejected before any field is filled.
void frmLogin::firstActivation() {
    if (!service_.load()) {
        done(QDialog::Rejected);
        return;
    }
    txtDataBasePath->setText(service_.dataFolderText());
    // normalState_ is the opposite of firstRun(). While it is false, nameOrPasswordChanged()
    // ignores edits, so "Jelszó" stays disabled for the whole first run.
    normalState_ = !service_.firstRun();
    if (normalState_) {
        // Every action button starts disabled, and only a passing accepts() turns on "Belép" and
        // "Jelszó". Both fields are cleared and get PasswordMasking with Start::OnFirstKey.
        cmdBrowse->setEnabled(false);
        cmdServer->setEnabled(false);
        cmdCreatePassword->setEnabled(false);
        cmdOK->setEnabled(false);
        txtUserName->clear();
        txtPassword->clear();
        PasswordMasking::install(txtUserName, PasswordMasking::Start::OnFirstKey);
        PasswordMasking::install(txtPassword, PasswordMasking::Start::OnFirstKey);
    } else {
        // On the first run the service's offered name and password are filled in and "Belép" is
        // usable at once.
        txtUserName->setText(service_.offeredName());
        txtPassword->setText(service_.offeredPassword());
        cmdBrowse->setEnabled(true);
        cmdServer->setEnabled(true);
        cmdCreatePassword->setEnabled(false);
        cmdOK->setEnabled(true);
    }
    txtUserName->setFocus();
}

// Runs on every change to either field. When accepts() passes, both buttons are enabled and focus
// moves to "Belép", so Enter logs in. A later edit that fails disables them again.
void frmLogin::nameOrPasswordChanged() {
    if (!normalState_) return;
    const bool accepted = service_.accepts(txtUserName->text(), txtPassword->text());
    cmdCreatePassword->setEnabled(accepted);
    cmdOK->setEnabled(accepted);
    if (accepted) cmdOK->setFocus();
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == txtPassword) lblStatus->setText(kPasswordHint);
        if (watched == txtDataBasePath) lblStatus->setText(kDataFolderHint);
    } else if (event->type() == QEvent::FocusOut && watched == Vege) {
        // Leaving "Kilép" within the window goes back to the start; a message
        // box or another window taking the focus does not count.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The focus change is queued, so it happens after the current focus change finishes and
        // not inside it.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            QMetaObject::invokeMethod(txtUserName, qOverload<>(&QWidget::setFocus),
                                      Qt::QueuedConnection);
    }
    // Returns the base class result, so this filter never consumes an event.
    return FormWindow::eventFilter(watched, event);
}

// An empty chosenFolder() leaves the current field text as it was.
void frmLogin::browse() {
    frmDirIni chooser(context_, this);
    chooser.setCallProg(frmDirIni::Caller::Login);
    ShowCentered(&chooser, {}, 1);
    if (!chooser.chosenFolder().isEmpty()) txtDataBasePath->setText(chooser.chosenFolder());
    txtDataBasePath->setFocus();
}

// The dialog receives the current field text, so it opens with the parts of a server address when
// the field holds one. Only an accepted dialog replaces the text.
void frmLogin::chooseServer() {
    frmKiszolgalo chooser(context_, txtDataBasePath->text(), this);
    if (ShowCentered(&chooser, {}, 1) == QDialog::Accepted)
        txtDataBasePath->setText(chooser.chosenAddress());
    txtDataBasePath->setFocus();
}

// Callback for the service. nullopt means the user cancelled; otherwise it returns the typed text,
// which may be empty.
std::optional<QString> frmLogin::ask(const QString& address, const QString& user,
                                     bool refusedBefore) {
    frmKiszolgaloJelszo question(address, user, refusedBefore, this);
    if (ShowCentered(&question, {}, 1) != QDialog::Accepted) return std::nullopt;
    return question.password();
}

// The dialog opens with the current fields. After an accept, the stored name and password are
// copied back so "Belép" can use them straight away.
void frmLogin::createPassword() {
    frmNewPassword newPassword(service_, txtUserName->text(), txtPassword->text(), this);
    if (ShowCentered(&newPassword, {}, 1) == QDialog::Accepted) {
        txtUserName->setText(newPassword.userName());
        txtPassword->setText(newPassword.password());
    }
    txtUserName->setFocus();
}

// The progress reporter drives ProgressBar1 and lblStatus while the service works. It is a local
// object and exists only for this call.
void frmLogin::loginOk() {
    WidgetSetupProgress progress(ProgressBar1, lblStatus);
    const LoginService::Result result = service_.loginOk(txtUserName->text(), txtPassword->text(),
                                                         txtDataBasePath->text(), progress);
    switch (result.outcome) {
        case LoginService::Outcome::LoggedIn:
            accept();
            return;
        case LoginService::Outcome::EndProgram:
            done(QDialog::Rejected);
            return;
        // Stay keeps the window open and moves the cursor to the field the service reports.
        case LoginService::Outcome::Stay:
            focusField(result.focus);
            return;
    }
}

// Ends the same way as a failed settings load, by rejecting.
void frmLogin::quit() {
    done(QDialog::Rejected);
}

// Each Field value has a case. A value outside them leaves the focus unchanged.
void frmLogin::focusField(LoginService::Field field) {
    switch (field) {
        case LoginService::Field::UserName:
            txtUserName->setFocus();
            return;
        case LoginService::Field::Password:
            txtPassword->setFocus();
            return;
        case LoginService::Field::DataFolder:
            txtDataBasePath->setFocus();
            return;
    }
}
