/*
 * Builds the submission entry window around a SubmissionBlock, fills in a default document name
 * and today's date when first shown, and on "Tárol" checks, trims and stores the values, closing
 * only when EndGuidedStore allows it. The picker is shared with RegisterLookups, which works on
 * the same block. Both ways out go through leave, so the picker is hidden before the window
 * closes.
 */
#include "register/frmUjDokrogzit.h"

#include "core/AppContext.h"
#include "reference/frmTORZSTEAORSZVAR.h"
#include "register/DateRoutines.h"
#include "register/EntryFieldBehaviour.h"
#include "register/EntryStores.h"
#include "register/FlowValues.h"
#include "register/LookupListLoading.h"
#include "register/MaskedLineEdit.h"
#include "register/RegisterLookups.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

frmUjDokrogzit::frmUjDokrogzit(AppContext& context, frmTORZSTEAORSZVAR* picker, QWidget* parent)
    : FormWindow({QStringLiteral("frmUjDokrogzit"),
                  QStringLiteral("Beadvány nyilvántartási adatai"), Frame::Standard, false, true},
                 parent),
      context_(context),
      picker_(picker != nullptr ? picker : new frmTORZSTEAORSZVAR(context, this)) {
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
    // Enter moves the focus round a ring: document name, signer, place, date, and from the date
    // back to the document name. The lambdas hold a reference to the member block, so they stay
    // valid for as long as the window exists.
    MoveFocusOnEnter(s.txtDokument, [&s] { return s.ALAIRO; });
    MoveFocusOnEnter(s.ALAIRO, [&s] { return s.HELYSEG; });
    MoveFocusOnEnter(s.HELYSEG, [&s] { return s.txtDatum; });
    MoveFocusOnEnter(s.txtDatum, [&s] { return s.txtDokument; });
    connect(BtnKivalaszt, &QPushButton::clicked, this, &frmUjDokrogzit::store);
    connect(BtnMegsem, &QPushButton::clicked, this, &frmUjDokrogzit::reject);
    lookups_ =
        new RegisterLookups(context_, this, *picker_, QStringLiteral("UJDOKROGZIT"), submission_);
    controlsBuilt();
    focusOnFirstActivation(submission_.txtDokument);
    LoadLookupListsWithProgress(context_, *picker_);
}

void frmUjDokrogzit::firstShown() {
    submission_.txtDokument->setText(QStringLiteral("TEÁOR változás"));
    submission_.txtDatum->setText(TodayText(context_.clock()));
    submission_.txtDokument->setFocus();
}

void frmUjDokrogzit::store() {
    const EntryChecks checks =
        EntryChecks::forGuidedWindows(context_.messages(), context_.workingYear);
    // The first block slot is passed as null, so only the submission block is checked here.
    if (!CheckBlocks(checks, nullptr, &submission_)) return;
    SubmissionFields values = submission_.values();
    values.doknev = values.doknev.trimmed();
    values.alairo = values.alairo.trimmed();
    values.helyseg = values.helyseg.trimmed();
    // KeepEditing leaves the window open for corrections. Stored closes it as accepted, and any
    // other end closes it as rejected.
    const GuidedStoreEnd end = EndGuidedStore(context_, StoreNewSubmission(context_, values));
    if (end != GuidedStoreEnd::KeepEditing)
        leave(end == GuidedStoreEnd::Stored ? QDialog::Accepted : QDialog::Rejected);
}

void frmUjDokrogzit::leave(int result) {
    // The picker may still be open from this window's lookups; hiding it first keeps it from
    // outliving the closed dialog on screen.
    picker_->hide();
    done(result);
}

void frmUjDokrogzit::reject() {
    context_.windowResult = WindowResult::Cancelled;
    leave(QDialog::Rejected);
}
