/*
 * Turns each button press and each store's outcome in the items editor into an ItemStep and keeps
 * the editor's mode. The static stepOf and stepAfterStore decide from a given mode alone. press
 * and storeEnded feed them the stored mode and pass the result through take, which with browse is
 * the only place the mode changes. A step whose action is None or Refuse leaves the mode as it
 * was, whatever its next says.
 */
#include "items/ItemModes.h"

namespace {

ItemStep stepTo(ItemAction action, ItemMode next) {
    ItemStep step;
    step.action = action;
    step.next = next;
    return step;
}

ItemStep refuse(const QString& text, Msg::Icon icon) {
    // A refusal names Browse as next, but take never applies it, so the mode stays.
    ItemStep step = stepTo(ItemAction::Refuse, ItemMode::Browse);
    step.refusal = text;
    step.icon = icon;
    return step;
}

// Without items there is nothing to change, delete, print or export; the
// messages say so rather than leave a button that does nothing.
ItemStep browseStep(ItemButton button, int itemCount) {
    // A negative count is treated like zero.
    const bool empty = itemCount <= 0;
    switch (button) {
        case ItemButton::Back:
            return stepTo(ItemAction::Leave, ItemMode::Browse);
        case ItemButton::New:
            return stepTo(ItemAction::EnterNew, ItemMode::New);
        case ItemButton::Change:
            if (empty)
                return refuse(QStringLiteral("Nincs módosítható tétel!"), Msg::Icon::Critical);
            return stepTo(ItemAction::EnterChange, ItemMode::Change);
        case ItemButton::Delete:
            if (empty) return refuse(QStringLiteral("Nincs törölhető tétel!"), Msg::Icon::Critical);
            return stepTo(ItemAction::EnterDelete, ItemMode::Delete);
        case ItemButton::Renumber:
            // Nothing to ask about: the fields are only locked again.
            return stepTo(empty ? ItemAction::Browse : ItemAction::AskRenumber, ItemMode::Browse);
        case ItemButton::Print:
            if (empty)
                return refuse(QStringLiteral("Nincs nyomtatható tétel!"), Msg::Icon::Exclamation);
            // Print and the NAV export still need items; the other buttons that hand work to other
            // windows run with none.
            return stepTo(ItemAction::RunElsewhere, ItemMode::Browse);
        case ItemButton::NavXml:
            if (empty)
                return refuse(
                    QStringLiteral("Nincs a NAV felé exportálható TEÁOR tétel! Először vigye fel "
                                   "a TEÁOR változás tételeket! A 13T201T űrlap XML fájl nem "
                                   "állítható elő!"),
                    Msg::Icon::Critical);
            return stepTo(ItemAction::RunElsewhere, ItemMode::Browse);
        case ItemButton::ToClipboard:
        case ItemButton::Import:
        case ItemButton::Wizard:
        case ItemButton::Convert25:
            return stepTo(ItemAction::RunElsewhere, ItemMode::Browse);
        case ItemButton::Store:
        case ItemButton::Cancel:
            // Store and Cancel do nothing while browsing and fall through to None, as would any
            // value not listed.
            break;
    }
    return stepTo(ItemAction::None, ItemMode::Browse);
}

}  // namespace

ItemControls ItemModes::controlsIn(ItemMode mode, ItemImportSource source) {
    const bool browsing = mode == ItemMode::Browse;
    ItemControls controls;
    controls.list = browsing;
    controls.buttonBar = browsing;
    // Another submission's items come with their own years: no master list
    // to choose.
    controls.editionStyles = browsing && source != ItemImportSource::OtherSubmission;
    // Entry and the edition choice are the exact opposite of the list and the button bar, so one
    // of the two sets is always on.
    controls.entry = !browsing;
    controls.editionChoice = !browsing;
    controls.exportLit = browsing;
    return controls;
}

ItemStep ItemModes::stepOf(ItemMode mode, ItemButton button, int itemCount) {
    if (mode == ItemMode::Browse) return browseStep(button, itemCount);
    // A store keeps the mode it runs in, so a deletion stays in Delete until storeEnded.
    if (button == ItemButton::Store) return stepTo(ItemAction::Store, mode);
    if (button == ItemButton::Cancel) return stepTo(ItemAction::Cancel, ItemMode::Browse);
    // The browse buttons are off while an item is in hand.
    return stepTo(ItemAction::None, mode);
}

ItemStep ItemModes::press(ItemButton button, int itemCount) {
    return take(stepOf(mode_, button, itemCount));
}

ItemStep ItemModes::stepAfterStore(ItemMode mode, StoreOutcome outcome) {
    // A kept item stays in hand: None leaves the mode, so the user can correct the field.
    if (mode == ItemMode::Browse || outcome == StoreOutcome::Kept)
        return stepTo(ItemAction::None, mode);
    // Example: a new item stored gives EnterNew in New, ready for the next item; a change or
    // deletion stored, or any item abandoned, gives Cancel and browsing.
    if (outcome == StoreOutcome::Stored && mode == ItemMode::New)
        return stepTo(ItemAction::EnterNew, ItemMode::New);
    return stepTo(ItemAction::Cancel, ItemMode::Browse);
}

ItemStep ItemModes::storeEnded(StoreOutcome outcome) {
    return take(stepAfterStore(mode_, outcome));
}

ItemStep ItemModes::take(const ItemStep& step) {
    if (step.action != ItemAction::None && step.action != ItemAction::Refuse) mode_ = step.next;
    return step;
}
