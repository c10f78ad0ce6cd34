#pragma once

#include "reference/TeaorSearch.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class AppContext;
class KeyFilter;
class ListView;
enum class KeyRule;
class MaskedLineEdit;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

// "TEÁOR fordítókulcs": translates TEÁOR 03 classes into TEÁOR 08 ones. The
// 03 search finds classes by code or by name words and, by code, the 08
// classes the conversion key gives; the 08 search finds classes with the
// small logical expression language of BuildLikeWhere, or ("Leírásban") by the
// words of what a company does, ranked (TeaorWordSearch), with the words that
// matched in a third column. Double clicks show a
// class's description. Called by the items editor (callProg "VA8_9") the
// window shows the storing frame and tick boxes in the 08 result list.
//
// Caller protocol: the caller sets its stored mark to "0" and callProg to
// "VA8_9", and shows the window modally and centred. "&Beadványba tárol" sets
// the mark to "1" and hides the window; "&Vissza" closes it and leaves the
// mark. The caller then reads the change date, the "Törölve:" box and the
// ticked rows of TALALAT.
//
// Controls: OLDTEAOR, TEAOR, OLDTALALAT, TALALAT (lists); txtOldFind,
// optOldHol(0) "Kód", optOldHol(1) "Tevékenységi kör", cmdOldFind, prgOld;
// txtNewFind, optNewHol(0), optNewHol(1), optNewHol(2) "Leírásban", cmdNewFind,
// prgNew; cmdVissza;
// frameNAV with BK9_01S404, cmdDate1, BK9_01T, cmdBeadvany.
class frmTEAOR_NEW_OLD : public QDialog {
    Q_OBJECT

  public:
    explicit frmTEAOR_NEW_OLD(AppContext& context, QWidget* parent = nullptr);

    // lblKeloCallProg: "VA8_9" when the items editor calls to store.
    QString callProg;
    // The caller's stored mark (lblClipImport); "&Beadványba tárol" sets "1".
    QString* callerClipImport = nullptr;

    ListView* resultList() const { return TALALAT; }
    QString changeDate() const;
    bool withdrawn() const;
    std::vector<TeaorClass> tickedClasses() const;

    // The two searches, as their buttons and Enter run them. True when the
    // search ran and found rows.
    bool LogikaiKeresesOld();
    bool LogikaiKeresesNew();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* buildSearchFrames();
    QWidget* buildLists();
    QWidget* buildBottom();
    void wire();
    void loadLists();
    void firstActivation();

    void whereChosen(QLineEdit* field, KeyFilter* filter, KeyRule rule);
    bool findByWords();
    void showMatchColumn(bool shown);
    void emptyResults();
    void addRow(ListView* list, const QStringList& texts);
    void addRows(ListView* list, const std::vector<TeaorClass>& classes, QProgressBar* bar,
                 int& step);
    void addNoHitRow(ListView* list);
    void sortByHeader(ListView* list, int column);
    void oldRowDoubleClicked(const QString& code);
    void showDescription(const QString& code, bool edition08);
    void storeIntoSubmission();

    AppContext& context_;
    bool activatedOnce_ = false;
    bool tickBoxes_ = false;
    QHash<ListView*, Qt::SortOrder> sortOrders_;

    ListView* OLDTEAOR = nullptr;
    ListView* TEAOR = nullptr;
    ListView* OLDTALALAT = nullptr;
    ListView* TALALAT = nullptr;
    QLineEdit* txtOldFind = nullptr;
    QRadioButton* optOldKod = nullptr;
    QRadioButton* optOldNev = nullptr;
    QPushButton* cmdOldFind = nullptr;
    QProgressBar* prgOld = nullptr;
    KeyFilter* oldFilter_ = nullptr;
    QLineEdit* txtNewFind = nullptr;
    QRadioButton* optNewKod = nullptr;
    QRadioButton* optNewNev = nullptr;
    QRadioButton* optNewLeiras = nullptr;
    QPushButton* cmdNewFind = nullptr;
    QProgressBar* prgNew = nullptr;
    KeyFilter* newFilter_ = nullptr;
    QPushButton* cmdVissza = nullptr;
    QGroupBox* frameNAV = nullptr;
    MaskedLineEdit* BK9_01S404 = nullptr;
    QPushButton* cmdDate1 = nullptr;
    QCheckBox* BK9_01T = nullptr;
    QPushButton* cmdBeadvany = nullptr;
};
