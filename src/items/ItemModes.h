#pragma once

#include "core/Prompter.h"
#include "items/ItemValues.h"

#include <QString>

// The sources of "TEÁOR import", in the order of the editor's optImport.
enum class ItemImportSource { Clipboard = 0, Master = 1, OtherSubmission = 2 };

// The buttons of the items editor, each named after its control.
enum class ItemButton {
    Back,         // cmdVissza
    New,          // cmdNew
    Change,       // cmdModosit
    Delete,       // cmdTorol
    Renumber,     // cmdUjraSorszam
    ToClipboard,  // cmdKeloClip
    Import,       // cmdImport
    Wizard,       // cmdVarazslo
    Convert25,    // cmdAtsorolas25
    Print,        // cmdNyomtat
    NavXml,       // cmdVB
    Store,        // cmdTAROL
    Cancel,       // cmdMEGSEM
};

// Which parts of the items editor take input in a mode. While an item is in
// hand nothing else may be picked or started, so the list and the button bar
// are off exactly while the entry is on.
struct ItemControls {
    bool list = false;           // listvTEAOR
    bool buttonBar = false;      // the browse buttons and the import sources
    bool editionStyles = false;  // TEAOR_Style: only for a source read from a master list
    bool entry = false;          // the BK9 fields, the look-up and calendar buttons, the marks,
                                 // "&Tárol" and "&Mégsem"
    bool editionChoice = false;  // the two Option1 buttons shown
    bool exportLit = false;      // cmdVB in its own face colour
    bool operator==(const ItemControls&) const = default;
};

// What pressing a button comes to.
enum class ItemAction {
    None,          // the button takes no input in this mode
    Refuse,        // a message, and the mode stays
    Leave,         // the window closes
    EnterNew,      // entry with clearing, a fresh serial number, the edition in use
    EnterChange,   // entry holding the selected item
    EnterDelete,   // entry holding the selected item, then the store asks at once
    Store,         // the checks and the store of the item in hand
    Cancel,        // browse, the fields locked and cleared
    Browse,        // browse, the fields locked as they are
    AskRenumber,   // the question, then the renumbering
    RunElsewhere,  // print, export, import, wizard or conversion: work of other windows
};

struct ItemStep {
    ItemAction action = ItemAction::None;
    // The mode once the step is taken (a store: while it runs).
    ItemMode next = ItemMode::Browse;
    QString refusal;  // with Refuse: the message, titled "Figyelem"
    Msg::Icon icon = Msg::Icon::None;
};

// How a store of the item in hand ended.
enum class StoreOutcome {
    Stored,     // written
    Kept,       // a check refused a field or the write failed: the item stays in hand
    Abandoned,  // the user gave the item up, or did not confirm its deletion
};

// The modes of the items editor: browse (the fields locked, the selected item
// shown), new, change, and delete, which lasts while its store runs. Decides
// which controls take input and what each button does in each mode; the
// window only carries it out.
class ItemModes {
  public:
    ItemMode mode() const { return mode_; }

    static ItemControls controlsIn(ItemMode mode, ItemImportSource source);
    ItemControls controls(ItemImportSource source) const { return controlsIn(mode_, source); }

    // What the button does in the mode, with itemCount items listed.
    static ItemStep stepOf(ItemMode mode, ItemButton button, int itemCount);
    // The step of the button in the present mode, taken.
    ItemStep press(ItemButton button, int itemCount);

    // What follows a store of the mode's item: a new item makes room for the
    // next one, a change or deletion returns to browsing.
    static ItemStep stepAfterStore(ItemMode mode, StoreOutcome outcome);
    ItemStep storeEnded(StoreOutcome outcome);

    // The list took the focus, or a list was read afresh: browsing again.
    void browse() { mode_ = ItemMode::Browse; }

  private:
    ItemStep take(const ItemStep& step);

    ItemMode mode_ = ItemMode::Browse;
};
