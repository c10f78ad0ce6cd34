#pragma once

#include "app/FormWindow.h"
#include "reference/TeaorKey0825.h"

#include <vector>

class AppContext;
class KeyFilter;
class ListView;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "TEÁOR'08 → TEÁOR'25 fordítókulcs": KSH's key from the 2008 edition to the
// one in force since 2025, for reference. The user looks a class up by its
// TEÁOR'08 code, by a TEÁOR'25 code, by the words of the names of both lists
// (the logical expressions of BuildLikeWhere), or by the words of what a
// company does, ranked (TeaorWordSearch, "Leírásban"); a TEÁOR'08 class found
// or double-clicked shows its TEÁOR'25 classes, and a TEÁOR'25 class the
// TEÁOR'08 classes that lead to it. A class that split is marked wherever it
// shows ("3 szakágazatra vált szét – válasszon!"), and its targets are headed
// by the reminder that only the company can tell which of them it does.
//
// Controls: TEAOR08, TEAOR25 (the full lists), TALALAT08, TALALAT25 (the
// results), lblValasztas (what the targets shown are); txtFind, optHol(0)
// "TEÁOR'08 kód", optHol(1) "TEÁOR'25 kód", optHol(2) "Tevékenységi kör",
// optHol(3) "Leírásban", cmdFind; cmdVissza.
class frmTEAOR0825 : public FormWindow {
    Q_OBJECT

  public:
    explicit frmTEAOR0825(AppContext& context, QWidget* parent = nullptr);

    // The search of the frame, as its button and Enter run it. True when the
    // search ran and found classes.
    bool Find();

  protected:
    void firstShown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* buildSearchFrame();
    QWidget* buildLists();
    void wire();
    void loadLists();

    TeaorKey0825::KeySearch chosenSearch() const;
    void whereChosen();
    void showResult(const TeaorKey0825::KeySearchResult& result, TeaorKey0825::KeySearch by);
    void showOldClasses(const std::vector<TeaorConversion>& classes);
    void showNewClasses(const std::vector<TeaorClass>& classes, const QString& heading);
    void showTargetsOf(int oldRow);
    void findCode(const QString& code, TeaorKey0825::KeySearch by);
    void describeOld(const QString& code);

    AppContext& context_;
    // The classes of TALALAT08 as found, row by row, to show their targets.
    std::vector<TeaorConversion> oldFound_;

    ListView* TEAOR08 = nullptr;
    ListView* TEAOR25 = nullptr;
    ListView* TALALAT08 = nullptr;
    ListView* TALALAT25 = nullptr;
    QLabel* lblValasztas = nullptr;
    QLineEdit* txtFind = nullptr;
    QRadioButton* optOldCode = nullptr;
    QRadioButton* optNewCode = nullptr;
    QRadioButton* optNames = nullptr;
    QRadioButton* optWords = nullptr;
    QPushButton* cmdFind = nullptr;
    KeyFilter* filter_ = nullptr;
    QPushButton* cmdVissza = nullptr;
};
