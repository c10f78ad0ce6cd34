#pragma once

#include "app/FormWindow.h"
#include "reference/TeaorSearch.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class AppContext;
class ListView;
class QProgressBar;
class QPushButton;
class TeaorSearchFrame;
class TeaorStoreFrame;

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
// Its parts: the two search frames (TeaorSearchFrame: txtOldFind … prgOld,
// txtNewFind … prgNew, with optNewHol(2) "Leírásban"), the lists OLDTEAOR,
// TEAOR, OLDTALALAT and TALALAT, the storing frame frameNAV (TeaorStoreFrame)
// and cmdVissza. The window runs the searches and fills the lists.
class frmTEAOR_NEW_OLD : public FormWindow {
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
    void firstShown() override;

  private:
    QWidget* buildSearchFrames();
    QWidget* buildLists();
    QWidget* buildBottom();
    void wire();
    void loadLists();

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
    bool tickBoxes_ = false;
    QHash<ListView*, Qt::SortOrder> sortOrders_;

    ListView* OLDTEAOR = nullptr;
    ListView* TEAOR = nullptr;
    ListView* OLDTALALAT = nullptr;
    ListView* TALALAT = nullptr;
    TeaorSearchFrame* oldFind_ = nullptr;
    TeaorSearchFrame* newFind_ = nullptr;
    QPushButton* cmdVissza = nullptr;
    TeaorStoreFrame* frameNAV = nullptr;
};
