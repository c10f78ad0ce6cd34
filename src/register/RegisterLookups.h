#pragma once

#include <QObject>
#include <QString>

class AppContext;
class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class frmTORZSTEAORSZVAR;
struct SubmissionBlock;

// The place and signatory look-ups of a register window. The buttons beside
// the fields (cmdHelyseg, cmdAlair) remember which field asked
// (lblKeloClickItem: "Pict_1" or "Pict_KepvNev") and pop up a menu with
// "Keresés &Azonnal" (mnuAZONNAL: the field's text looked up in the picker's
// list at once) and "Keresés &Törzshívással" (mnuTORZS: the picker opens with the
// matching row preselected).
class RegisterLookups : public QObject {
    Q_OBJECT
  public:
    // callerCode is the picker's caller code of the window: "CEGBEUJCEG" or
    // "UJDOKROGZIT".
    RegisterLookups(AppContext& context, QWidget* window, frmTORZSTEAORSZVAR& picker,
                    const QString& callerCode, const SubmissionBlock& fields);

    const QString& lblKeloClickItem() const { return clickItem_; }
    QMenu* menu() const { return menu_; }

  private:
    void ask(const QString& clickItem, QPushButton* button);
    void searchAtOnce();
    void searchInPicker();
    QLineEdit* askingField() const;

    AppContext& context_;
    QWidget* window_;
    frmTORZSTEAORSZVAR& picker_;
    QString callerCode_;
    QLineEdit* signatory_;
    QLineEdit* place_;
    QString clickItem_;
    QMenu* menu_;
};
