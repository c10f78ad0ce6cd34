#include "register/frmUjCegRogzit.h"

#include "core/AppContext.h"
#include "reference/HighlightActiveControl.h"
#include "register/EntryFieldBehaviour.h"
#include "register/EntryStores.h"
#include "register/FilterChars.h"
#include "register/MaskedLineEdit.h"
#include "register/TaxNumberCheck.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

constexpr int kNothingStored = 0;
constexpr int kStored = 1;
constexpr int kCancelled = 3;

}  // namespace

frmUjCegRogzit::frmUjCegRogzit(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("frmUjCegRogzit"));
    setWindowTitle(QStringLiteral("Cég nyilvántartási adatai"));
    auto* layout = new QVBoxLayout(this);
    QStatusBar* statusBar = MakeHintBar(this, hintPanel_);
    auto* fields = new QWidget(this);
    company_ = CompanyBlock::build(fields, QStringLiteral("A cég rövid, nyilvántartási neve:"),
                                   hintPanel_);
    layout->addWidget(fields);

    BtnKivalaszt = new QPushButton(QStringLiteral("Tárol"), this);
    BtnKivalaszt->setObjectName(QStringLiteral("BtnKivalaszt"));
    BtnMegsem = new QPushButton(QStringLiteral("Mégsem"), this);
    BtnMegsem->setObjectName(QStringLiteral("BtnMegsem"));
    layout->addLayout(MakeButtonRow({BtnKivalaszt, BtnMegsem}));
    layout->addWidget(statusBar);

    const CompanyBlock& c = company_;
    MoveFocusOnEnter(c.txtCegnev, [&c] { return c.CNEV1; });
    MoveFocusOnEnter(c.CNEV1, [&c] { return c.txtCegjegyszam; });
    MoveFocusOnEnter(c.txtCegjegyszam, [&c] { return c.txtAdoszam; });
    MoveFocusOnEnter(c.txtAdoszam, [&c] { return c.txtCegnev; });
    connect(BtnKivalaszt, &QPushButton::clicked, this, &frmUjCegRogzit::store);
    connect(BtnMegsem, &QPushButton::clicked, this, &frmUjCegRogzit::reject);
    ForgetActiveControl(this);
    HighlightOnFocus(this);
}

void frmUjCegRogzit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (shown_) return;
    shown_ = true;
    company_.txtCegnev->setFocus();
}

// Showing a dialog gives its focus field the focus as if by Tab, which selects
// the whole text; on the first activation the field has it without a selection.
bool frmUjCegRogzit::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        company_.txtCegnev->setFocus();
        company_.txtCegnev->deselect();
    }
    return handled;
}

bool frmUjCegRogzit::checkFields() {
    Messages& messages = context_.messages();
    const QString name = company_.txtCegnev->text().trimmed();
    if (name.isEmpty()) {
        messages.show(QStringLiteral("A cég rövid neve nem lehet üres!"), Messages::programTitle(),
                      Msg::Icon::Exclamation, true);
        company_.txtCegnev->setFocus();
        return false;
    }
    const QString digits = FilterChars(company_.txtAdoszam->maskedText(), u'-', 1);
    if (!digits.isEmpty() && CheckTaxNumber(messages, name, digits, 1) != 0) {
        company_.txtAdoszam->setFocus();
        return false;
    }
    return true;
}

void frmUjCegRogzit::store() {
    if (!checkFields()) return;
    CompanyFields values = company_.values();
    values.cegnev = values.cegnev.trimmed();
    values.cegjegyzekszam = values.cegjegyzekszam.trimmed();
    values.adoszam = values.adoszam.trimmed();
    if (StoreNewCompany(context_, values)) {
        context_.windowResult = kStored;
        done(QDialog::Accepted);
        return;
    }
    const bool leave =
        context_.messages().askYesNo(QStringLiteral("Kilépjek az adatbevitelből tárolás nélkül?"),
                                     Messages::programTitle(), Msg::Answer::No, true);
    if (!leave) return;
    context_.windowResult = kNothingStored;
    done(QDialog::Rejected);
}

void frmUjCegRogzit::reject() {
    context_.windowResult = kCancelled;
    QDialog::reject();
}
