#pragma once

#include "register/EntryChecks.h"
#include "register/RegisterForm.h"

#include <QList>

class AppContext;
class MaskedLineEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The company fields of the register entry windows, laid out in a grid on their
// parent: short name txtCegnev, form name CNEV1 with the copy button cmdIsmetel,
// registration number txtCegjegyszam and tax number txtAdoszam, each showing its
// hint in hintPanel when it gets the focus.
struct CompanyBlock {
    QLineEdit* txtCegnev = nullptr;
    QLineEdit* CNEV1 = nullptr;
    MaskedLineEdit* txtCegjegyszam = nullptr;
    MaskedLineEdit* txtAdoszam = nullptr;
    QPushButton* cmdIsmetel = nullptr;
    // "(kötelező megadni)", "Űrlapon is szerepelő adatok:" and the copy note.
    QList<QWidget*> notes;

    static CompanyBlock build(QWidget* parent, const QString& shortNameCaption, QLabel* hintPanel);
    // The fields as typed; cnev2 and cnev3 are not shown and stay empty.
    CompanyFields values() const;
    void show(const CompanyFields& fields) const;
};

// The submission fields: name txtDokument, signatory ALAIRO with its look-up
// button cmdAlair, place HELYSEG with cmdHelyseg, and the date txtDatum with its
// calendar button cmdGlob_KeloDate.
struct SubmissionBlock {
    QLineEdit* txtDokument = nullptr;
    QLineEdit* ALAIRO = nullptr;
    QLineEdit* HELYSEG = nullptr;
    MaskedLineEdit* txtDatum = nullptr;
    QPushButton* cmdAlair = nullptr;
    QPushButton* cmdHelyseg = nullptr;
    QPushButton* cmdGlob_KeloDate = nullptr;
    // "Űrlapon is szerepelő adatok:" and the two "(kötelező megadni)".
    QList<QWidget*> notes;

    static SubmissionBlock build(AppContext& context, QWidget* parent, QLabel* hintPanel);
    SubmissionFields values() const;
    void show(const SubmissionFields& fields) const;
};

// The checks of "Tárol" on the blocks a window uses (null for one it does not),
// company first. A refused field takes the focus, the date only with
// focusDate; a date found in shape shows normalised. True when all passed.
bool CheckBlocks(const EntryChecks& checks, const CompanyBlock* company,
                 const SubmissionBlock* submission, bool focusDate = true);
