/*
 * Builds the new-folder dialog. The parent folder is shown read-only and cannot take focus, and
 * the name field goes through KeyFilter with LettersDigitsOnly. "&Tárol" passes the parent and the
 * name to NewFolder::create. An empty result keeps the dialog open with focus on the name.
 * Otherwise the folder becomes retDir_ and writeReturnOk_ is set before accept. "&Mégsem" clears
 * the flag and rejects.
 */
#include "app/frmMakeDir.h"

#include "app/KeyFilters.h"
#include "app/NewFolder.h"
#include "core/AppContext.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmMakeDir::frmMakeDir(AppContext& context, const QString& parentFolder, QWidget* parent)
    : FormWindow({QStringLiteral("frmMakeDir"), QStringLiteral("Új könyvtár neve")}, parent),
      context_(context),
      parentFolder_(parentFolder) {
    // Native separators are for display only; parentFolder_ keeps the path as given for create().
    auto* txtParent = new QLineEdit(QDir::toNativeSeparators(parentFolder), this);
    txtParent->setObjectName(QStringLiteral("txtParent"));
    txtParent->setReadOnly(true);
    txtParent->setFocusPolicy(Qt::NoFocus);

    txtName_ = new QLineEdit(this);
    txtName_->setObjectName(QStringLiteral("txtName"));
    txtName_->setMaxLength(50);
    txtName_->setToolTip(QStringLiteral("Az új könyvtár neve (nem minden karakter használható)"));
    // The filter, not the length limit, restricts which characters can be typed into the name.
    KeyFilter::install(context_, KeyRule::LettersDigitsOnly, txtName_);

    auto* cmdStore = new QPushButton(QStringLiteral("&Tárol"), this);
    cmdStore->setObjectName(QStringLiteral("cmdStore"));
    cmdStore->setToolTip(QStringLiteral("Tárol és Vissza"));
    cmdStore->setDefault(true);
    auto* cmdCancel = MakeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Mégsem"),
                                 QStringLiteral("Vissza tárolás nélkül"));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("szülő könyvtár:"), txtParent);
    fields->addRow(QStringLiteral("Könyvtár neve:"), txtName_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdStore);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setMinimumWidth(460);

    connect(cmdStore, &QPushButton::clicked, this, &frmMakeDir::store);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMakeDir::cancel);
    // Focus is requested in the constructor, so the name field has it when the dialog first shows.
    txtName_->setFocus();
}

void frmMakeDir::store() {
    // NewFolder receives the messages object. An empty return means no folder was made, and the
    // dialog stays open for another name.
    const QString folder = NewFolder(context_.messages()).create(parentFolder_, txtName_->text());
    if (folder.isEmpty()) {
        txtName_->setFocus();
        return;
    }
    retDir_ = folder;
    writeReturnOk_ = true;
    accept();
}

void frmMakeDir::cancel() {
    // The flag is cleared explicitly, so writeReturnOk() reads false after a cancel even if the
    // object is reused.
    writeReturnOk_ = false;
    reject();
}
