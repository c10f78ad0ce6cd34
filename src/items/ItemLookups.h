#pragma once

#include "items/ItemChecks.h"

#include <QString>

class AppContext;
class ListView;
class QLineEdit;
class QRadioButton;
class QWidget;
class frmTORZSTEAORSZVAR;

// The TEÁOR look-ups of the items editor's code and description fields, in the
// picker's list of the edition chosen beside the code: at once ("Keresés
// Azonnal", or Enter in the field), or through the picker itself ("Keresés
// Törzshívással"). A class found fills the code and the two description lines
// and sets the year of its edition. The editions are those of the picker's
// classification (the register's). A first description line that begins no
// name of the edition in use is taken for the words of what the company does:
// the picker then offers the word search's best classes.
class ItemLookups {
  public:
    struct Fields {
        QLineEdit* code = nullptr;           // BK9_01S01
        QLineEdit* year = nullptr;           // BK9_01S06
        QLineEdit* line1 = nullptr;          // BK9_01S02
        QLineEdit* line2 = nullptr;          // BK9_01S03
        QRadioButton* oldEdition = nullptr;  // Option1(2)
    };

    // lapTipKod is the editor's caller code for the picker, read at each look-up.
    ItemLookups(AppContext& context, frmTORZSTEAORSZVAR& picker, const QString& lapTipKod,
                const Fields& fields);

    // The code looked up at once; false, with the fields untouched, when no
    // class begins with it.
    bool findCode();
    // The first description line looked up at once; in the edition in use, when no name
    // begins with it, the picker offers the classes its words find, and the
    // one chosen there is written into caller's fields.
    void findText(QWidget* caller);
    // The picker opens on the code; the class chosen there is written by the
    // picker into caller's fields.
    void pickCode(QWidget* caller);

    // The list of the edition in use, whatever the edition chosen: the one
    // the checks use.
    TeaorLookup currentEdition() const;

  private:
    bool find(const QString& text, int column);
    void preparePicker();
    bool oldEdition() const;
    TeaorClassification classification() const;
    QString editionYear() const;
    ListView* editionList() const;

    AppContext& context_;
    frmTORZSTEAORSZVAR& picker_;
    const QString& lapTipKod_;
    Fields fields_;
};
