/*
 * Builds the company and the submission field blocks of the register entry windows, each in a grid
 * placed on its given parent, and wires their hints and buttons. values() copies the widgets into
 * CompanyFields or SubmissionFields, with the masked fields keeping their prompt characters, and
 * show() writes such values back. CheckBlocks runs EntryChecks on whichever blocks a window
 * passes, company first. It moves the focus to a refused field and writes a normalised date back
 * into the date field.
 */
#include "register/RegisterFieldBlocks.h"

#include "register/EntryFieldBehaviour.h"
#include "register/MaskedLineEdit.h"
#include "register/PickDate.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

// Note texts shared by both blocks.
const QString kMandatory = QStringLiteral("(kötelező megadni)");
const QString kOnTheForm = QStringLiteral("Űrlapon is szerepelő adatok:");

// The names and places go onto the form and the printouts as stored.
QLineEdit* textField(QWidget* parent, const QString& name, int limit) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    // limit caps what can be typed: 50 for the company names, 40 for the submission name and the
    // signatory, 30 for the place.
    field->setMaxLength(limit);
    DropHiddenChars(field);
    return field;
}

MaskedLineEdit* maskedField(QWidget* parent, const QString& name, const QString& mask) {
    auto* field = new MaskedLineEdit(mask, parent);
    field->setObjectName(name);
    return field;
}

QLabel* note(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// No auto-default and no focus: a click leaves the focus in the field being typed in, and Enter
// never fires these buttons. Each is 32 pixels wide.
QPushButton* smallButton(QWidget* parent, const QString& name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedWidth(32);
    return button;
}

QLabel* caption(QWidget* parent, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    // The buddy ties the caption to its field.
    label->setBuddy(buddy);
    return label;
}

}  // namespace

// The grid becomes parent's layout, so parent must not have a layout yet. Columns: 0 captions, 1
// fields (stretching, at least 320 wide), 2 small buttons, 3 notes.
CompanyBlock CompanyBlock::build(QWidget* parent, const QString& shortNameCaption,
                                 QLabel* hintPanel) {
    CompanyBlock block;
    block.txtCegnev = textField(parent, QStringLiteral("txtCegnev"), 50);
    block.CNEV1 = textField(parent, QStringLiteral("CNEV1"), 50);
    block.txtCegjegyszam =
        maskedField(parent, QStringLiteral("txtCegjegyszam"), QStringLiteral("99-99-999999;_"));
    block.txtAdoszam =
        maskedField(parent, QStringLiteral("txtAdoszam"), QStringLiteral("99999999-9-99;_"));
    block.txtCegjegyszam->setCaretToStartOnFocus(true);
    block.txtAdoszam->setCaretToStartOnFocus(true);
    block.txtCegjegyszam->setMaximumWidth(140);
    block.txtAdoszam->setMaximumWidth(140);
    block.cmdIsmetel = smallButton(parent, QStringLiteral("cmdIsmetel"), QStringLiteral("⇓"));
    QLabel* mandatory = note(parent, QStringLiteral("lblCegKotelezo"), kMandatory);
    QLabel* onTheForm = note(parent, QStringLiteral("lblCegUrlapon"), kOnTheForm);
    QLabel* copyNote =
        note(parent, QStringLiteral("lblIsmetel"),
             QStringLiteral("(a nyomógomb megnyomásával a nyilvántartási név átemelhető)"));
    // Kept in notes so the window can reach these labels after build; the grid still places them.
    block.notes = {mandatory, onTheForm, copyNote};

    auto* grid = new QGridLayout(parent);
    grid->addWidget(caption(parent, shortNameCaption, block.txtCegnev), 0, 0);
    grid->addWidget(block.txtCegnev, 0, 1);
    grid->addWidget(mandatory, 0, 2, 1, 2);
    grid->addWidget(onTheForm, 1, 0, 1, 4);
    grid->addWidget(caption(parent, QStringLiteral("A cég elnevezése:"), block.CNEV1), 2, 0);
    grid->addWidget(block.CNEV1, 2, 1);
    grid->addWidget(block.cmdIsmetel, 2, 2);
    grid->addWidget(copyNote, 3, 1, 1, 3);
    grid->addWidget(caption(parent, QStringLiteral("Cégjegyzékszám:"), block.txtCegjegyszam), 4, 0);
    grid->addWidget(block.txtCegjegyszam, 4, 1, Qt::AlignLeft);
    grid->addWidget(caption(parent, QStringLiteral("Adószám:"), block.txtAdoszam), 5, 0);
    grid->addWidget(block.txtAdoszam, 5, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 320);

    ShowHintOnFocus(block.txtCegnev, hintPanel, EntryHints::kShortName);
    ShowHintOnFocus(block.CNEV1, hintPanel, EntryHints::kFormName);
    ShowHintOnFocus(block.txtCegjegyszam, hintPanel, EntryHints::kRegistration);
    ShowHintOnFocus(block.txtAdoszam, hintPanel, EntryHints::kTaxNumber);
    // CNEV1 is the context object, so the connection ends when that field is destroyed. A click
    // copies the short name into the form name and gives the form name the focus.
    QObject::connect(block.cmdIsmetel, &QPushButton::clicked, block.CNEV1,
                     [shortName = block.txtCegnev, formName = block.CNEV1] {
                         formName->setText(shortName->text());
                         formName->setFocus();
                     });
    return block;
}

CompanyFields CompanyBlock::values() const {
    CompanyFields fields;
    fields.cegnev = txtCegnev->text();
    fields.cnev1 = CNEV1->text();
    // maskedText keeps the prompt characters, so an untouched field yields "__-__-______", not an
    // empty string.
    fields.cegjegyzekszam = txtCegjegyszam->maskedText();
    fields.adoszam = txtAdoszam->maskedText();
    return fields;
}

// cnev2 and cnev3 have no field here and are ignored.
void CompanyBlock::show(const CompanyFields& fields) const {
    txtCegnev->setText(fields.cegnev);
    CNEV1->setText(fields.cnev1);
    txtCegjegyszam->setText(fields.cegjegyzekszam);
    txtAdoszam->setText(fields.adoszam);
}

SubmissionBlock SubmissionBlock::build(AppContext& context, QWidget* parent, QLabel* hintPanel) {
    SubmissionBlock block;
    block.txtDokument = textField(parent, QStringLiteral("txtDokument"), 40);
    block.ALAIRO = textField(parent, QStringLiteral("ALAIRO"), 40);
    block.HELYSEG = textField(parent, QStringLiteral("HELYSEG"), 30);
    // The date mask gives the "yyyy.mm.dd" shape; it shows "____.__.__" when empty.
    block.txtDatum =
        maskedField(parent, QStringLiteral("txtDatum"), QStringLiteral("9999.99.99;_"));
    block.txtDatum->setMaximumWidth(110);
    block.cmdAlair = smallButton(parent, QStringLiteral("cmdAlair"), QStringLiteral("..."));
    block.cmdHelyseg = smallButton(parent, QStringLiteral("cmdHelyseg"), QStringLiteral("..."));
    // The calendar button has no text, only a standard icon, so the tooltip names it.
    block.cmdGlob_KeloDate = smallButton(parent, QStringLiteral("cmdGlob_KeloDate"), QString());
    block.cmdGlob_KeloDate->setIcon(
        parent->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    block.cmdGlob_KeloDate->setToolTip(QStringLiteral("Dátum"));
    QLabel* nameMandatory = note(parent, QStringLiteral("lblDokKotelezo"), kMandatory);
    QLabel* onTheForm = note(parent, QStringLiteral("lblDokUrlapon"), kOnTheForm);
    QLabel* dateMandatory = note(parent, QStringLiteral("lblDatumKotelezo"), kMandatory);
    // Order: name note, form note, date note.
    block.notes = {nameMandatory, onTheForm, dateMandatory};

    auto* grid = new QGridLayout(parent);
    grid->addWidget(
        caption(parent, QStringLiteral("A beadvány nyilvántartási neve:"), block.txtDokument), 0,
        0);
    grid->addWidget(block.txtDokument, 0, 1);
    grid->addWidget(nameMandatory, 0, 2, 1, 2);
    grid->addWidget(onTheForm, 1, 0, 1, 4);
    grid->addWidget(caption(parent, QStringLiteral("Aláíró személy:"), block.ALAIRO), 2, 0);
    grid->addWidget(block.ALAIRO, 2, 1);
    grid->addWidget(block.cmdAlair, 2, 2);
    grid->addWidget(caption(parent, QStringLiteral("Kelt helység:"), block.HELYSEG), 3, 0);
    grid->addWidget(block.HELYSEG, 3, 1);
    grid->addWidget(block.cmdHelyseg, 3, 2);
    grid->addWidget(caption(parent, QStringLiteral("Kelt dátum:"), block.txtDatum), 4, 0);
    grid->addWidget(block.txtDatum, 4, 1, Qt::AlignLeft);
    grid->addWidget(block.cmdGlob_KeloDate, 4, 2);
    grid->addWidget(dateMandatory, 4, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 320);

    ShowHintOnFocus(block.txtDokument, hintPanel, EntryHints::kSubmissionName);
    ShowHintOnFocus(block.ALAIRO, hintPanel, EntryHints::kSignatory);
    ShowHintOnFocus(block.HELYSEG, hintPanel, EntryHints::kPlace);
    ShowHintOnFocus(block.txtDatum, hintPanel, EntryHints::kDate);
    QObject::connect(block.cmdGlob_KeloDate, &QPushButton::clicked, block.txtDatum,
                     [&context, date = block.txtDatum] { PickDate(context, date); });
    return block;
}

SubmissionFields SubmissionBlock::values() const {
    SubmissionFields fields;
    fields.doknev = txtDokument->text();
    fields.datum = txtDatum->maskedText();
    fields.alairo = ALAIRO->text();
    fields.helyseg = HELYSEG->text();
    return fields;
}

void SubmissionBlock::show(const SubmissionFields& fields) const {
    txtDokument->setText(fields.doknev);
    txtDatum->setText(fields.datum);
    ALAIRO->setText(fields.alairo);
    HELYSEG->setText(fields.helyseg);
}

// A null block is skipped. The company checks run first, and a company refusal returns before the
// submission is looked at.
bool CheckBlocks(const EntryChecks& checks, const CompanyBlock* company,
                 const SubmissionBlock* submission, bool focusDate) {
    if (company != nullptr) {
        const EntryField refused = checks.company(company->values());
        // Only the short name and the tax number take the focus. Any other refused company field
        // still returns false, but leaves the focus where it was.
        if (refused == EntryField::CompanyName) company->txtCegnev->setFocus();
        if (refused == EntryField::TaxNumber) company->txtAdoszam->setFocus();
        if (refused != EntryField::None) return false;
    }
    if (submission == nullptr) return true;
    QString date;
    // checks.submission may fill date with the normalised form of the typed date. It is written
    // back even when another field was refused.
    const EntryField refused = checks.submission(submission->values(), date);
    if (!date.isEmpty()) submission->txtDatum->setText(date);
    if (refused == EntryField::SubmissionName) submission->txtDokument->setFocus();
    // A refused name always takes the focus; a refused date takes it only when focusDate is set.
    if (refused == EntryField::Date && focusDate) submission->txtDatum->setFocus();
    return refused == EntryField::None;
}
