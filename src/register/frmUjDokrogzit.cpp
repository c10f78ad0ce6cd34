#include "register/frmUjDokrogzit.h"

#include "core/AppContext.h"
#include "reference/HighlightActiveControl.h"
#include "reference/frmTORZSTEAORSZVAR.h"
#include "register/DateRoutines.h"
#include "register/EntryFieldBehaviour.h"
#include "register/EntryStores.h"
#include "register/FlowValues.h"
#include "register/LookupListLoading.h"
#include "register/MaskedLineEdit.h"
#include "register/RegisterLookups.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

frmUjDokrogzit::frmUjDokrogzit(AppContext& context, frmTORZSTEAORSZVAR* picker, QWidget* parent)
    : QDialog(parent),
      context_(context),
      picker_(picker != nullptr ? picker : new frmTORZSTEAORSZVAR(context, this)) {
    setObjectName(QStringLiteral("frmUjDokrogzit"));
    setWindowTitle(QStringLiteral("Beadvány nyilvántartási adatai"));
    auto* layout = new QVBoxLayout(this);
    QStatusBar* statusBar = MakeHintBar(this, hintPanel_);
    auto* fields = new QWidget(this);
    submission_ = SubmissionBlock::build(context_, fields, hintPanel_);
    layout->addWidget(fields);

    BtnKivalaszt = new QPushButton(QStringLiteral("Tárol"), this);
    BtnKivalaszt->setObjectName(QStringLiteral("BtnKivalaszt"));
    BtnMegsem = new QPushButton(QStringLiteral("Mégsem"), this);
    BtnMegsem->setObjectName(QStringLiteral("BtnMegsem"));
    layout->addLayout(MakeButtonRow({BtnKivalaszt, BtnMegsem}));
    layout->addWidget(statusBar);

    const SubmissionBlock& s = submission_;
    MoveFocusOnEnter(s.txtDokument, [&s] { return s.ALAIRO; });
    MoveFocusOnEnter(s.ALAIRO, [&s] { return s.HELYSEG; });
    MoveFocusOnEnter(s.HELYSEG, [&s] { return s.txtDatum; });
    MoveFocusOnEnter(s.txtDatum, [&s] { return s.txtDokument; });
    connect(BtnKivalaszt, &QPushButton::clicked, this, &frmUjDokrogzit::store);
    connect(BtnMegsem, &QPushButton::clicked, this, &frmUjDokrogzit::reject);
    lookups_ =
        new RegisterLookups(context_, this, *picker_, QStringLiteral("UJDOKROGZIT"), submission_);
    ForgetActiveControl(this);
    HighlightOnFocus(this);
    LoadLookupListsWithProgress(context_, *picker_);
}

void frmUjDokrogzit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (shown_) return;
    shown_ = true;
    submission_.txtDokument->setText(QStringLiteral("TEÁOR változás"));
    submission_.txtDatum->setText(TodayText(context_.clock()));
    submission_.txtDokument->setFocus();
}

// Showing a dialog gives its focus field the focus as if by Tab, which selects
// the whole text; on the first activation the field has it without a selection.
bool frmUjDokrogzit::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        submission_.txtDokument->setFocus();
        submission_.txtDokument->deselect();
    }
    return handled;
}

void frmUjDokrogzit::store() {
    const EntryChecks checks =
        EntryChecks::forGuidedWindows(context_.messages(), context_.workingYear);
    if (!CheckBlocks(checks, nullptr, &submission_)) return;
    SubmissionFields values = submission_.values();
    values.doknev = values.doknev.trimmed();
    values.alairo = values.alairo.trimmed();
    values.helyseg = values.helyseg.trimmed();
    const GuidedStoreEnd end = EndGuidedStore(context_, StoreNewSubmission(context_, values));
    if (end != GuidedStoreEnd::KeepEditing)
        leave(end == GuidedStoreEnd::Stored ? QDialog::Accepted : QDialog::Rejected);
}

void frmUjDokrogzit::leave(int result) {
    picker_->hide();
    done(result);
}

void frmUjDokrogzit::reject() {
    context_.windowResult = WindowResult::Cancelled;
    leave(QDialog::Rejected);
}
