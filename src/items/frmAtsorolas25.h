#pragma once

#include "app/FormWindow.h"
#include "items/ItemTarget.h"
#include "items/TeaorConversion25.h"

class AppContext;
class ListView;
class MaskedLineEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class frmVA8_9;

// "Átsorolás TEÁOR'25-re": the company's TEÁOR'08 activities, from this
// submission's items, from another submission of the company, or from pasted
// codes, made into TEÁOR'25 items of the submission. The plan lists each
// TEÁOR'08 code with its TEÁOR'25 classes and KSH's names: a class with one
// target converts by itself, the targets of a class that split wait for the
// user's ticks (none ticked beforehand), a code the key does not know is left.
// Where a split class was the main activity, the user says which ticked class
// takes the mark ("Főtev."), or none. Nothing is stored before "&Tárol";
// "&Mégse" and Esc store nothing.
//
// Controls: optForras(0) "Ebből a beadványból", optForras(1) "A cég másik
// beadványából" with lwBeadvany, optForras(2) "Beillesztett TEÁOR'08 kódokból"
// with txtKodok, cmdBeolvas; lblTerv, lvTerv (columns TEÁOR'08, TEÁOR'25,
// Megnevezés, Főtev., Átsorolás; a split class's targets carry tick boxes in
// the TEÁOR'25 column and, where it was the main activity, in Főtev.);
// lblSugo; msbDatum, cmdDatum; cmdTarol, cmdMegse.
class frmAtsorolas25 : public FormWindow {
    Q_OBJECT

  public:
    // The columns of lvTerv.
    enum Column : int { OldCode = 0, NewCode, Name, Main, State };

    frmAtsorolas25(AppContext& context, const ItemTarget& target, QWidget* parent = nullptr);

    void setChangeDate(const QString& date);
    QString changeDate() const;
    // The editor has found or made the submission's sheet row.
    void setSheetRowKnown(bool known) { sheetRowKnown_ = known; }
    // True once items were stored.
    bool stored() const { return stored_; }

    // Reads the chosen source and shows its plan; false when nothing could be
    // read, which has been said.
    bool readSource();

  protected:
    void firstShown() override;

  private:
    void buildWindow();
    void wire();
    void sourceChosen();
    void showPlan();
    void addTargets(QTreeWidgetItem* row, const TeaorConversion25::PlanEntry& entry);
    void tickChanged(QTreeWidgetItem* row, int column);
    TeaorConversion25::Choices choices() const;
    void store();

    AppContext& context_;
    ItemTarget target_;
    TeaorConversion25::Plan plan_;
    bool sheetRowKnown_ = false;
    bool stored_ = false;
    bool ticking_ = false;

    QRadioButton* optThis_ = nullptr;
    QRadioButton* optOther_ = nullptr;
    QRadioButton* optText_ = nullptr;
    ListView* lwBeadvany = nullptr;
    QPlainTextEdit* txtKodok = nullptr;
    QPushButton* cmdBeolvas = nullptr;
    QLabel* lblTerv = nullptr;
    QTreeWidget* lvTerv = nullptr;
    MaskedLineEdit* msbDatum = nullptr;
    QPushButton* cmdDatum = nullptr;
    QPushButton* cmdTarol = nullptr;
    QPushButton* cmdMegse = nullptr;
};

// The items editor's "Átsorolás TEÁOR'25-re": opens the window for the
// editor's submission and, when items were stored, reads the editor's list
// again and ends in browse mode as every import does.
void ConvertItemsTo25(AppContext& context, frmVA8_9& editor);
