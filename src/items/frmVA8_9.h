#pragma once

#include "app/FormWindow.h"
#include "items/ItemModes.h"
#include "items/ItemProgress.h"
#include "items/ItemTarget.h"
#include "items/ItemValues.h"
#include "reference/TeaorClassification.h"
#include "register/ItemsEditorCall.h"

#include <QString>
#include <functional>
#include <memory>

class AppContext;
class ItemButtonBar;
class ItemEntryPanel;
class ItemListView;
class ItemProgressFrame;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class frmTORZSTEAORSZVAR;

// "TEÁOR tételek rögzítése.": the TEÁOR change items of one submission. The
// stored items are listed above (lblTeaorTetel1, lblTeaorTetel2, listvTEAOR),
// the button bar beside them (ItemButtonBar), the entry fields of one item
// below (ItemEntryPanel), and the frame frameFETEORTOLT (ItemProgressFrame)
// shows a long operation's progress. A fixed-size modal window without a close box:
// "&Vissza" is the only way out.
//
// The modes and what each button does in them are ItemModes'; this window
// joins the parts to it and to the list, the checks and the store.
class frmVA8_9 : public FormWindow {
    Q_OBJECT

  public:
    // The sources of "TEÁOR import", in the order of optImport.
    using ImportSource = ItemImportSource;

    // picker: the run's master-data picker; without one the window makes its
    // own, which goes with the window.
    frmVA8_9(AppContext& context, const ItemsEditorCall& call, frmTORZSTEAORSZVAR* picker = nullptr,
             QWidget* parent = nullptr);
    ~frmVA8_9() override;

    // Call parameters, set before the window is shown.
    QString callCegKod;     // lblKeloCallCegKod: the company's index table, "KMT_0012"
    int callDokKod = 0;     // lblKeloCallDokKod: the submission
    QString callLapTipKod;  // lblKeloCallLapTipKod: "VA8_9", handed to the picker
    QString callLapBkKod;   // lblKeloCallLapBkKod: "29", written into every index row
    int callLapKod = 1;     // lblKeloCallLapKod
    int callWorkItem = 1;   // lblKeloCallWorkItem: 1 new submission, 2 stored one

    // The work of these buttons belongs to the print and export dialog, the
    // imports and the clipboard exchange; the window calls them when the list
    // has items to print or export (the empty-list messages are its own).
    std::function<void(frmVA8_9&)> printItems;                 // "&Nyomtat"
    std::function<void(frmVA8_9&)> exportXml;                  // "&NAV-XML fájl"
    std::function<void(frmVA8_9&)> exportToClipboard;          // "V&ágólapra"
    std::function<void(frmVA8_9&, ImportSource)> importItems;  // "TEÁOR import"
    std::function<void(frmVA8_9&)> runWizard;                  // "Teáo&r varázsló"
    // "&Vissza": unloads the windows those opened, before this one closes.
    std::function<void(frmVA8_9&)> closeCompanions;

    // lblClipImport: the stored answer of an import window, "1" when the user
    // stored, "0" when not. Set to "0" before such a window opens.
    QString clipImport = QStringLiteral("0");

    // What the imports and the other windows read and change.
    ItemMode mode() const { return modes_.mode(); }
    qint32 itemCode() const { return itemCode_; }
    ItemTarget target() const;
    frmTORZSTEAORSZVAR& picker() const { return *picker_; }
    QTreeWidget* itemList() const;
    int itemCount() const;
    // The serial number a new item gets: one more than the last listed, or 1.
    qint64 nextSerialNumber() const;
    // Set once the submission's sheet row was found or made in this window.
    bool sheetRowKnown() const { return sheetRowKnown_; }
    void setSheetRowKnown(bool known) { sheetRowKnown_ = known; }
    // The remembered change date (msbUresDate).
    QString rememberedDate() const;
    void setRememberedDate(const QString& date);
    // The master list the imports use: TEÁOR '03 chosen with TEAOR_Style.
    bool oldTeaorStyle() const;
    // The edition of that master list: the register's edition in use, or with
    // TEAOR_Style(1) the one before it.
    TeaorListEdition importEdition() const { return oldTeaorStyle() ? older_ : current_; }
    ImportSource importSource() const;
    // The frame "Adatműveletek folyamatban..." as a progress display.
    ItemProgress progress();

    // Reads the submission's items into the list; false after reporting a failure.
    bool LoadList();
    void BrowseMode();
    void LockFields(bool clear);
    void EntryMode(bool clear);
    // Brings the list up to date after a store of the item FressLapTetKod,
    // from the entry fields, without reading the data file.
    bool Teaor_Refress(qint32 FressLapTetKod);
    // Adds one imported item to the list; the columns it does not name stay empty.
    bool ClipTeaor_Refress(qint32 ClipFressLapTetKod, const QString& CliptxtBK9_01P2,
                           const QString& CliptxtBK9_01S01, const QString& CliptxtBK9_01S06,
                           const QString& CliptxtBK9_01S02, const QString& CliptxtBK9_01S03,
                           const QString& CliptxtBK9_01S404, bool CliptxtBK9_01T,
                           bool CliptxtBK9_01S05);
    void refreshItemCount();

  protected:
    void firstShown() override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildWindow();
    void applyFonts();
    void activated();
    void loadTeaorLists();
    void useRegisterClassification();

    // A button pressed: what the mode model says it does, done.
    void press(ItemButton button);
    void perform(const ItemStep& step, ItemButton button);
    // The list, the button bar and the entry as the mode has them; the focus
    // on the list when browsing, on the code when entering.
    void showMode();
    void newItem();
    void modifyItem();
    void deleteItem();
    void storeItem();
    StoreOutcome storeInHand(ItemMode mode);
    void cancelEntry();
    void leave();
    void renumber();
    void runElsewhere(ItemButton button);

    void rowClicked(QTreeWidgetItem* row);

    AppContext& context_;
    // A picker of the window's own is not its child: its controls (its own
    // "&Módosít" among them) must not be taken for the window's.
    std::unique_ptr<frmTORZSTEAORSZVAR> ownPicker_;
    frmTORZSTEAORSZVAR* picker_ = nullptr;
    ItemModes modes_;
    qint32 itemCode_ = 0;
    bool sheetRowKnown_ = false;
    bool browsing_ = false;

    QLabel* lblTeaorTetel1 = nullptr;
    QLabel* lblTeaorTetel2 = nullptr;
    ItemListView* listvTEAOR = nullptr;
    ItemButtonBar* buttons_ = nullptr;
    ItemEntryPanel* entry_ = nullptr;
    ItemProgressFrame* frameFETEORTOLT = nullptr;
    // The editions of the register's classification: the one new items are
    // recorded in (Option1(1), TEAOR_Style(0)) and the one before it.
    TeaorListEdition current_;
    TeaorListEdition older_;
    bool classificationUnread_ = false;
};

// Opens the items editor modally for a call, with the run's picker when given;
// prepare may wire the buttons whose work lies elsewhere. Returns when the
// window has closed.
void OpenItemsEditor(AppContext& context, const ItemsEditorCall& call,
                     frmTORZSTEAORSZVAR* picker = nullptr, QWidget* parent = nullptr,
                     const std::function<void(frmVA8_9&)>& prepare = {});

// The opener the register windows call after a new submission was stored.
ItemsEditorOpener ItemsEditorOpenerFor(AppContext& context, frmTORZSTEAORSZVAR* picker = nullptr,
                                       QWidget* parent = nullptr,
                                       std::function<void(frmVA8_9&)> prepare = {});
