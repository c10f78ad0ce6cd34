/*
 * A dialog for entering one new company's registration data in the guided flow. The CompanyBlock
 * fields share a hint panel shown in the status bar, and Enter moves focus in a ring through the
 * four fields. Tárol runs the guided-window checks, trims the three text fields and stores through
 * StoreNewCompany. EndGuidedStore then decides whether to close accepted, close rejected or keep
 * the window open. Mégsem records WindowResult::Cancelled before rejecting.
 */
#include "register/frmUjCegRogzit.h"

#include "core/AppContext.h"
#include "register/EntryFieldBehaviour.h"
#include "register/EntryStores.h"
#include "register/FlowValues.h"
#include "register/MaskedLineEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

frmUjCegRogzit::frmUjCegRogzit(AppContext& context, QWidget* parent)
    : FormWindow({QStringLiteral("frmUjCegRogzit"), QStringLiteral("Cég nyilvántartási adatai"),
                  Frame::Standard, false, true},
                 parent),
      context_(context) {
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
    // The lambdas capture company_ through c, a member, so they stay valid as long as the window
    // lives; each focus target is read when Enter is pressed.
    MoveFocusOnEnter(c.txtCegnev, [&c] { return c.CNEV1; });
    MoveFocusOnEnter(c.CNEV1, [&c] { return c.txtCegjegyszam; });
    MoveFocusOnEnter(c.txtCegjegyszam, [&c] { return c.txtAdoszam; });
    MoveFocusOnEnter(c.txtAdoszam, [&c] { return c.txtCegnev; });
    connect(BtnKivalaszt, &QPushButton::clicked, this, &frmUjCegRogzit::store);
    connect(BtnMegsem, &QPushButton::clicked, this, &frmUjCegRogzit::reject);
    controlsBuilt();
    focusOnFirstActivation(company_.txtCegnev);
}

void frmUjCegRogzit::firstShown() {
    company_.txtCegnev->setFocus();
}

void frmUjCegRogzit::store() {
    const EntryChecks checks =
        EntryChecks::forGuidedWindows(context_.messages(), context_.workingYear);
    // The null second block means only the company block is checked. On a failed check the window
    // stays open with nothing stored.
    if (!CheckBlocks(checks, &company_, nullptr)) return;
    CompanyFields values = company_.values();
    // Trimming happens after the checks, so the checks see the text exactly as typed.
    values.cegnev = values.cegnev.trimmed();
    values.cegjegyzekszam = values.cegjegyzekszam.trimmed();
    values.adoszam = values.adoszam.trimmed();
    const GuidedStoreEnd end = EndGuidedStore(context_, StoreNewCompany(context_, values));
    // KeepEditing leaves the window open for corrections.
    if (end != GuidedStoreEnd::KeepEditing)
        done(end == GuidedStoreEnd::Stored ? QDialog::Accepted : QDialog::Rejected);
}

void frmUjCegRogzit::reject() {
    // Set before the base reject, so Mégsem, Escape and the close box all record the cancel.
    context_.windowResult = WindowResult::Cancelled;
    FormWindow::reject();
}
