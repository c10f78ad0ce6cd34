/*
 * Builds the window that records a new company with its first submission, a new submission, or a
 * change to a company or submission, and stores what was entered. The constructor builds both
 * field blocks, sets which field Enter moves to, fills the blocks from the prepared form and loads
 * the lookup lists. The frames are arranged only when the window is first shown, from the action
 * and target the context holds at that moment. Tárol checks only the blocks the action uses,
 * stores through RegisterStore and closes the window with the outcome, hiding the picker first.
 */
#include "register/frmCEGBEUJCEG.h"

#include "core/AppContext.h"
#include "reference/frmTORZSTEAORSZVAR.h"
#include "register/DateRoutines.h"
#include "register/EntryFieldBehaviour.h"
#include "register/LookupListLoading.h"
#include "register/MaskedLineEdit.h"
#include "register/RegisterLookups.h"
#include "register/RegisterPrepare.h"
#include "register/RegisterStore.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

const QString kPresetSubmissionName = QStringLiteral("TEÁOR változás");

}  // namespace

frmCEGBEUJCEG::frmCEGBEUJCEG(AppContext& context, const RegisterForm& prepared,
                             frmTORZSTEAORSZVAR* picker, QWidget* parent)
    : FormWindow(
          {QStringLiteral("frmCEGBEUJCEG"),
           prepared.caption.isEmpty() ? QStringLiteral("Cég és beadvány nyilvántartásba vétele")
                                      : prepared.caption,
           Frame::NoCloseBox, false, true},
          parent),
      context_(context),
      form_(prepared),
      picker_(picker != nullptr ? picker : new frmTORZSTEAORSZVAR(context, this)) {
    buildWindow();
    setEnterOrder();
    company_.show(form_.company);
    submission_.show(form_.submission);
    lookups_ =
        new RegisterLookups(context_, this, *picker_, QStringLiteral("CEGBEUJCEG"), submission_);
    controlsBuilt();
    LoadLookupListsWithProgress(context_, *picker_);
}

void frmCEGBEUJCEG::buildWindow() {
    auto* layout = new QVBoxLayout(this);
    QStatusBar* statusBar = MakeHintBar(this, hintPanel_);

    frameCeg = new QGroupBox(QStringLiteral("Cég nyilvántartásba vétele"), this);
    frameCeg->setObjectName(QStringLiteral("frameCeg"));
    company_ = CompanyBlock::build(frameCeg, QStringLiteral("A cég rövid nyilvántartási neve:"),
                                   hintPanel_);
    frameDok = new QGroupBox(QStringLiteral("Beadvány (űrlap) nyilvántartásba vétele"), this);
    frameDok->setObjectName(QStringLiteral("frameDok"));
    submission_ = SubmissionBlock::build(context_, frameDok, hintPanel_);
    layout->addWidget(frameCeg);
    layout->addWidget(frameDok);

    cmdOK = new QPushButton(QStringLiteral("&Tárol"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("Vissza a főpanelra"));
    cmdVissza = new QPushButton(QStringLiteral("&Mégsem"), this);
    cmdVissza->setObjectName(QStringLiteral("cmdVissza"));
    cmdVissza->setToolTip(QStringLiteral("Vissza tárolás nélkül"));
    layout->addLayout(MakeButtonRow({cmdOK, cmdVissza}));
    layout->addWidget(statusBar);

    connect(cmdOK, &QPushButton::clicked, this, &frmCEGBEUJCEG::store);
    connect(cmdVissza, &QPushButton::clicked, this, &frmCEGBEUJCEG::reject);
}

void frmCEGBEUJCEG::setEnterOrder() {
    const CompanyBlock& c = company_;
    const SubmissionBlock& s = submission_;
    // The lambdas run when Enter is pressed, so the two at each block's end choose by which frame
    // is enabled at that time; when a company is changed frameDok is disabled and Enter on
    // txtAdoszam goes back to txtCegnev.
    MoveFocusOnEnter(c.txtCegnev, [&c] { return c.CNEV1; });
    MoveFocusOnEnter(c.CNEV1, [&c] { return c.txtCegjegyszam; });
    MoveFocusOnEnter(c.txtCegjegyszam, [&c] { return c.txtAdoszam; });
    MoveFocusOnEnter(c.txtAdoszam, [this]() -> QWidget* {
        return frameDok->isEnabled() ? static_cast<QWidget*>(submission_.txtDokument)
                                     : company_.txtCegnev;
    });
    MoveFocusOnEnter(s.txtDokument, [&s] { return s.ALAIRO; });
    MoveFocusOnEnter(s.ALAIRO, [&s] { return s.HELYSEG; });
    MoveFocusOnEnter(s.HELYSEG, [&s] { return s.txtDatum; });
    MoveFocusOnEnter(s.txtDatum, [this]() -> QWidget* {
        return frameCeg->isEnabled() ? company_.txtCegnev : submission_.txtDokument;
    });
}

void frmCEGBEUJCEG::firstShown() {
    arrange();
}

// The frames follow the action: a new company uses both blocks, a changed
// company only its own, a new or changed submission only the submission block.
void frmCEGBEUJCEG::arrange() {
    // Action and target are taken from the context on the first showing, not at construction, and
    // kept for checkFields and store.
    action_ = context_.registerAction;
    target_ = context_.registerTarget;
    const bool newRecord = action_ == RegisterAction::New;
    const bool change = action_ == RegisterAction::Modify;
    const bool companyTarget = target_ == RegisterTarget::Company;
    if (newRecord) {
        // A new record always gets the preset name and today's date, also when the target is a
        // company, since a new company is stored with its first submission.
        submission_.txtDokument->setText(kPresetSubmissionName);
        submission_.txtDatum->setText(TodayText(context_.clock()));
    }
    QLineEdit* firstField = nullptr;
    // New or changed company: focus on txtCegnev, with frameDok disabled only for a change. New
    // record of any other target, or a changed submission: frameCeg disabled, focus on
    // txtDokument. Any other combination leaves both frames as they are and sets no focus.
    if ((newRecord || change) && companyTarget) {
        if (change) DisableFrame(frameDok, submission_.notes);
        firstField = company_.txtCegnev;
    } else if (newRecord || (change && target_ == RegisterTarget::Submission)) {
        DisableFrame(frameCeg, company_.notes);
        firstField = submission_.txtDokument;
    }
    if (firstField == nullptr) return;
    // A changed record's field keeps its text with the caret after it.
    focusOnFirstActivation(firstField, change);
    firstField->setFocus();
}

bool frmCEGBEUJCEG::usesCompanyBlock() const {
    return target_ == RegisterTarget::Company;
}

// Only a changed company skips the submission block; a new company checks both blocks.
bool frmCEGBEUJCEG::usesSubmissionBlock() const {
    return !(action_ == RegisterAction::Modify && target_ == RegisterTarget::Company);
}

// A refused date is not given the focus: this window leaves it where the
// user had it.
bool frmCEGBEUJCEG::checkFields() {
    return CheckBlocks(EntryChecks::forRegisterWindow(context_.messages()),
                       usesCompanyBlock() ? &company_ : nullptr,
                       usesSubmissionBlock() ? &submission_ : nullptr, false);
}

void frmCEGBEUJCEG::store() {
    if (!checkFields()) return;
    // Starting from the prepared form keeps its other fields; cnev2 and cnev3 are then put back
    // from it, so whatever company_.values() holds for them is not stored.
    RegisterForm values = form_;
    values.company = company_.values();
    values.company.cnev2 = form_.company.cnev2;
    values.company.cnev3 = form_.company.cnev3;
    values.submission = submission_.values();
    const bool stored = RegisterStore(context_, action_, target_, values);
    // The codes handed to the items editor are read from the context after RegisterStore has run;
    // nothing opens when the store failed or no opener was set.
    if (stored && action_ == RegisterAction::New && openItemsEditor)
        openItemsEditor(NewSubmissionEditorCall(context_.workCegkod, context_.workDokkod));
    leave(stored ? QDialog::Accepted : QDialog::Rejected);
}

void frmCEGBEUJCEG::leave(int result) {
    // The picker is hidden here because it can be one passed in from outside and may outlive this
    // window.
    picker_->hide();
    done(result);
}

void frmCEGBEUJCEG::reject() {
    leave(QDialog::Rejected);
}
