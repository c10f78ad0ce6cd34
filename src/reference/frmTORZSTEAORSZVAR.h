#pragma once

#include "app/FormWindow.h"
#include "reference/TeaorClassification.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <vector>

class AppContext;
class ListView;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
struct TeaorWordHit;

// The master-data picker behind every look-up button: one of eight lists, a
// quick search, the details of the selected row, and "&Kiválaszt", which writes
// the row into the fields of the window that called. The caller says who it is
// and which field asked (callLapTipKod, callClickItem); from these the picker
// knows which list to show and where to write. Both buttons hide the window, so
// its lists keep their rows for the next look-up.
class frmTORZSTEAORSZVAR : public FormWindow {
    Q_OBJECT

  public:
    explicit frmTORZSTEAORSZVAR(AppContext& context, QWidget* parent = nullptr);

    // Call parameters, set by the caller before the window is shown.
    QString callLapTipKod;           // "VA8_9", "CEGBEUJCEG", "UJDOKROGZIT", "TJOGKEPV"
    QString callClickItem;           // "Pict9_01", "Pict9_01S01", "Pict_1", "Pict_KepvNev"
    bool findControll = false;       // the caller has positioned the list already
    bool oldTeaor = false;           // the older edition's list instead of the one in use
    bool teaorElokLista = false;     // the FETEOR list instead of the TEÁOR lists
    bool teaorSzavak = false;        // the word search's classes instead of the TEÁOR lists
    QPointer<QWidget> callerWindow;  // its fields, found by name, take the chosen row
    // Outcome: false after "&Kiválaszt" wrote a row, true after "&Mégsem".
    bool megsem = false;

    // The TEÁOR lists of the register's classification: the edition new items
    // are recorded in, and the one before it (TEÁOR 08 and 03, or 25 and 08).
    ListView* listvTEAOR() const { return listvTEAOR_; }
    ListView* listvOLDTEAOR() const { return listvOLDTEAOR_; }
    TeaorClassification teaorClassification() const { return classification_; }
    // Makes the TEÁOR lists those of the classification; lists filled for
    // another one are emptied, to be filled again by their loader.
    void useClassification(TeaorClassification classification);
    ListView* listvFETEOR() const { return listvFETEOR_; }
    ListView* listvHELYSEG() const { return listvHELYSEG_; }
    ListView* listvELOKLISTA() const { return listvELOKLISTA_; }
    ListView* listvTORLENDOUJ() const { return listvTORLENDOUJ_; }
    ListView* listvORSZAG() const { return listvORSZAG_; }
    ListView* listvKozterulet() const { return listvKozterulet_; }
    // The classes a word search offered, best first: name, code, matched words.
    ListView* listvTEAORSZAVAK() const { return listvTEAORSZAVAK_; }

    // The list a caller's look-up shows, or null for a call the picker does not know.
    ListView* listFor(const QString& lapTipKod, const QString& clickItem) const;
    // The list now shown.
    ListView* currentList() const;

    // Shows the list of a mode ("TORLENDOUJ", "ELOKLISTA", "TEAOR", "HELYSEG",
    // "ORSZAG", "KOZTERULET") alone, with its caption and details label.
    void AktualisListview(const QString& mode);

    // The calling protocol of a look-up button: sets the call parameters,
    // preselects the first row of the list whose search column begins with
    // fieldText, starts the search box with fieldText when a row matched, and
    // runs the window modally. Returns true when a row was written into the
    // caller's fields, false when the user cancelled.
    bool lookUp(QWidget* caller, const QString& lapTipKod, const QString& clickItem,
                const QString& fieldText, bool old = false, int searchColumn = 0);

    // Offers the word search's classes for a caller's TEÁOR code field, in the
    // order of their rank, and runs the window modally. The class chosen is
    // written into the caller's fields as from the TEÁOR 08 list. Returns
    // true when a class was written, false when the user cancelled.
    bool offerWordHits(QWidget* caller, const QString& lapTipKod, const QString& clickItem,
                       const std::vector<TeaorWordHit>& hits);

  public slots:
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    ListView* addList(const QString& name);
    void buildWindow();
    void activate();
    void refreshDetails(bool searching);
    void searchChanged();
    void choose();
    void cancel();
    bool writeBack(const QStringList& row) const;
    void finish(bool cancelled);

    AppContext& context_;
    bool searching_ = false;
    TeaorClassification classification_ = TeaorClassification::Teaor08;

    QStackedWidget* lists_ = nullptr;
    ListView* listvTEAOR_ = nullptr;
    ListView* listvOLDTEAOR_ = nullptr;
    ListView* listvFETEOR_ = nullptr;
    ListView* listvHELYSEG_ = nullptr;
    ListView* listvELOKLISTA_ = nullptr;
    ListView* listvTORLENDOUJ_ = nullptr;
    ListView* listvORSZAG_ = nullptr;
    ListView* listvKozterulet_ = nullptr;
    ListView* listvTEAORSZAVAK_ = nullptr;
    QGroupBox* frameDetails_ = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* cmdUj = nullptr;
    QPushButton* cmdModosit = nullptr;
};
