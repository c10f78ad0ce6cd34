#pragma once

#include "app/FormWindow.h"

#include <QString>

class AppContext;
class ListView;
class MaskedLineEdit;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

// "Vágólap adatainak importálása": the items read from the clipboard, for the
// user to check, thin out and store. Nothing is stored here: "&Tárol" sets the
// caller's stored mark to "1" and hides the window, and the caller runs the
// import store with the list and closes the window.
//
// Controls: lblTetel, listvClipTEAOR, BK9_01S404, cmdDate1, BK9_01T, cmdTarol,
// cmdMegsem, cmdTorol, cmdIsmetlesTorol, ProgressBar1.
class frmClipImport : public FormWindow {
    Q_OBJECT

  public:
    explicit frmClipImport(AppContext& context, QWidget* parent = nullptr);

    // The caller's stored mark (lblClipImport); none when no caller asks.
    QString* callerClipImport = nullptr;

    ListView* list() const { return listvClipTEAOR; }
    QString changeDate() const;
    bool withdrawn() const;

    // Adds one read item to the list; the first item of a reading (addFirst
    // false) clears the list and builds its headings first. Returns true.
    bool listvClipTEAOR_Set(bool wmListAddElso, const QString& wmtxtBK9_01S01,
                            const QString& wmtxtBK9_01S06, const QString& wmtxtBK9_01S02,
                            const QString& wmtxtBK9_01S03);

    // "&Ismétlések törlése": of rows with the same code only the first stays.
    void removeRepeats();
    void refreshCount();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildWindow();
    void store();
    void cancel();
    void removeRow();

    AppContext& context_;
    QLabel* lblTetel = nullptr;
    ListView* listvClipTEAOR = nullptr;
    MaskedLineEdit* BK9_01S404 = nullptr;
    QPushButton* cmdDate1 = nullptr;
    QCheckBox* BK9_01T = nullptr;
    QPushButton* cmdTarol = nullptr;
    QPushButton* cmdMegsem = nullptr;
    QPushButton* cmdTorol = nullptr;
    QPushButton* cmdIsmetlesTorol = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
};
