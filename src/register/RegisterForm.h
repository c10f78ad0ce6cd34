#pragma once

#include <QString>

// The company block of the register entry windows, as the fields hold it. The
// registration and tax numbers keep the prompt characters of their masks
// ("__-__-______" when untouched).
struct CompanyFields {
    QString cegnev;          // short registry name
    QString cnev1;           // the company's name as the form prints it
    QString cegjegyzekszam;  // registration number, "##-##-######"
    QString adoszam;         // tax number, "########-#-##"
    // Continuations of the form name: no field shows them; a change writes them
    // back as they were loaded.
    QString cnev2;
    QString cnev3;
};

// The submission block.
struct SubmissionFields {
    QString doknev;   // registry name
    QString datum;    // date of signature, "yyyy.mm.dd"
    QString alairo;   // signatory
    QString helyseg;  // place of signature
};

// What frmCEGBEUJCEG shows: RegisterPrepare loads it, RegisterStore stores it.
struct RegisterForm {
    QString caption;
    CompanyFields company;
    SubmissionFields submission;
};
