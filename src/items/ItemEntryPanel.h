#pragma once

#include "items/ItemChecks.h"
#include "items/ItemValues.h"
#include "reference/TeaorClassification.h"

#include <QGroupBox>
#include <QString>
#include <memory>

class AppContext;
class ItemLookups;
class MaskedLineEdit;
class QAction;
class QCheckBox;
class QFont;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;
class frmTORZSTEAORSZVAR;

// The entry fields of one TEÁOR item in the items editor (frameTetel): the
// serial number BK9_01P2, the code BK9_01S01 with its look-up button
// Pict9_01S01 (menu mnuVA8_9: mnuAZONNAL, mnuTORZS), the year BK9_01S06 with
// the edition choice Option1(1) and Option1(2), the description lines
// BK9_01S02 and BK9_01S03, the permit BK9_01S401, the change date BK9_01S404
// with its calendar button cmd04Date3, the marks BK9_01S04 and BK9_01T, the
// red hints lblSugo1 and lblSugo2, and "&Tárol" (cmdTAROL) and "&Mégsem"
// (cmdMEGSEM). It carries unseen BK9_01S05, BK9_01S402, BK9_01S403 and the
// remembered change date msbUresDate.
//
// The panel keeps what happens inside it: the look-ups, the way Enter walks
// the fields, the edition choice setting the year, the marks excluding each
// other. Whether it takes input, and what a store does, is the window's.
class ItemEntryPanel : public QGroupBox {
    Q_OBJECT

  public:
    // lapTipKod is the editor's caller code for the picker, read at each look-up.
    ItemEntryPanel(AppContext& context, frmTORZSTEAORSZVAR& picker, const QString& lapTipKod,
                   QWidget* parent);
    ~ItemEntryPanel() override;

    // The editions of the register's classification: the one new items are
    // recorded in (Option1(1)) and the one before it (Option1(2)).
    void useEditions(const TeaorListEdition& current, const TeaorListEdition& older);

    ItemValues values() const;
    // An item's values; a date it lacks shows the remembered date.
    void showItem(const ItemValues& values);
    // Empties the item; the dates take the remembered date.
    void clear();
    // Locked fields show grey and the edition choice hides.
    void setLocked(bool locked);
    void setFieldFont(const QFont& font);

    // A new item: its serial number, the edition in use, not withdrawn.
    void startNewItem(qint64 serial);
    void setSerial(qint64 serial);
    void setYear(const QString& year);
    // The edition choice of an item taken for a change: the older edition
    // for its year, the one in use for any other year, untouched for none.
    void chooseEditionForChange();
    // The edition choice of an item clicked in the list: the one in use for
    // its year, the older one for any other.
    void followItemYear();
    void focusCode();
    // The field a check refused takes the focus.
    void focusRefused(CheckResult refused);

    QString rememberedDate() const;
    void setRememberedDate(const QString& date);
    // The change date shown becomes the remembered date.
    void rememberChangeDate();
    // The hidden dates take the remembered date, as every store writes them.
    void stampHiddenDates();

    // The list of the edition in use, which the checks look codes up in.
    TeaorLookup currentEdition() const;

  signals:
    void storePressed();
    void cancelPressed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build();
    void wire();
    void immediateLookUp();
    void forgetUnknownCode();

    AppContext& context_;
    std::unique_ptr<ItemLookups> lookups_;
    TeaorListEdition current_;
    TeaorListEdition older_;

    QLineEdit* BK9_01P2 = nullptr;
    QLineEdit* BK9_01S01 = nullptr;
    QToolButton* Pict9_01S01 = nullptr;
    QMenu* mnuVA8_9 = nullptr;
    QAction* mnuAZONNAL = nullptr;
    QAction* mnuTORZS = nullptr;
    QLineEdit* BK9_01S06 = nullptr;
    QLineEdit* BK9_01S02 = nullptr;
    QLineEdit* BK9_01S03 = nullptr;
    QRadioButton* Option1_08 = nullptr;  // Option1(1)
    QRadioButton* Option1_03 = nullptr;  // Option1(2)
    QLineEdit* BK9_01S401 = nullptr;
    MaskedLineEdit* BK9_01S404 = nullptr;
    QPushButton* cmd04Date3 = nullptr;
    QCheckBox* BK9_01S04 = nullptr;
    QCheckBox* BK9_01T = nullptr;
    QCheckBox* BK9_01S05 = nullptr;
    MaskedLineEdit* BK9_01S402 = nullptr;
    MaskedLineEdit* BK9_01S403 = nullptr;
    MaskedLineEdit* msbUresDate = nullptr;
    QPushButton* cmdTAROL = nullptr;
    QPushButton* cmdMEGSEM = nullptr;
};
