#pragma once

#include "app/FormWindow.h"

class AppContext;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// What a TEÁOR class covers: the heading with edition, code and name, and three
// read-only boxes: what belongs to the class, what does not, and the
// conditions and legal references. No caption and no close box; "&Vissza"
// closes it.
class frmTEAOR_Leiras : public FormWindow {
    Q_OBJECT

  public:
    explicit frmTEAOR_Leiras(QWidget* parent = nullptr);

    QLabel* lblTEAORSzoveg = nullptr;
    QPlainTextEdit* txtTEAOR_IGEN = nullptr;
    QPlainTextEdit* txtTEAOR_NEM = nullptr;
    QPlainTextEdit* txtTEAOR_JOG = nullptr;

  private:
    QPushButton* cmdVissza = nullptr;
};

// Fills the description window for a code of "TEAOR" or "OLDTEAOR" and shows
// it modally and centred. edition08 is true for TEÁOR 08. Nothing is shown
// when the reference file could not be read, which has been reported.
void ShowTeaorDescription(AppContext& context, const QString& code, const QString& table,
                          bool edition08, QWidget* parent = nullptr);
