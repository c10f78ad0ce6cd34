/*
 * Holds the table of the five start buttons, built on the first call to all() and kept for the
 * run. Each entry gives the button's object name, caption, tree row, parent and balloon lines.
 * Every balloon ends with the same three closing lines after a separator. find looks a button up
 * by name over that table.
 */
#include "app/StartButtons.h"

namespace {

// The three lines appended to every button's balloon, after that button's own lines and a
// separator.
QStringList closingLines() {
    return {QStringLiteral("A letárolt cégeket vagy beadványokat a főmenü [BEADVÁNYOK "
                           "(nyilvántartás)]"),
            QStringLiteral("menüpont segítségével is kezelheti."),
            QStringLiteral("Érdemes megtekinteni a lehetőségeit!")};
}

// The separator line placed between a button's own text and the shared closing lines.
const QString kSeparator = QStringLiteral("-***-");

// Entries follow the tree: register on row 0, the two request buttons on row 1 under the register,
// the two company buttons on row 2 under the new-request button.
std::vector<StartButton> makeButtons() {
    using namespace StartButtons;
    std::vector<StartButton> buttons;
    buttons.push_back(
        {kRegister,
         QStringLiteral("BEADVÁNYOK (nyilvántartás)"),
         0,
         {},
         QStringList{
             QStringLiteral("Az eddig tárolt cégek és beadványok nyilvántartási és komplex "
                            "karbantartási felülete:"),
             QStringLiteral("1./ Megtekinthetők a nyilvántartásban eddig rögzített cégek és "
                            "beadványok, "),
             QStringLiteral("2./ A létrehozott cégek vagy beadványok törölhetők a "
                            "nyilvántartásból vagy a nyilvántartási adatok módosíthatók."),
             QStringLiteral("3./ Új beadványok készíthetők vagy meglévő beadványok tárolt adatai "
                            "módosíthatók."),
             QStringLiteral("4./ A beadványokból közvetlenül NAV-XML export készíthető."),
             kSeparator} +
             closingLines()});
    buttons.push_back(
        {kNewRequest, QStringLiteral("ÚJ  kérelem készítése"), 1, kRegister,
         QStringList{QStringLiteral("Ezt a nyomógombot akkor válassza, ha új beadványt szeretne "
                                    "készíteni, és nem kívánja a feladatot tovább optimalizálni a "
                                    "lenti nyomógombok valamelyikével."),
                     kSeparator,
                     QStringLiteral("Az új beadvány egyaránt készülhet már letárolt, vagy még nem "
                                    "letárolt céghez."),
                     kSeparator} +
             closingLines()});
    buttons.push_back(
        {kStoredRequest, QStringLiteral("TÁROLT kérelem megnyitása"), 1, kRegister,
         QStringList{QStringLiteral("Ezt a nyomógombot akkor válassza, ha már korábban letárolt "
                                    "beadvány adatait szeretné megtekinteni, módosítani, "
                                    "szerkeszteni."),
                     kSeparator} +
             closingLines()});
    buttons.push_back(
        {kNewCompany, QStringLiteral("ÚJ céghez"), 2, kNewRequest,
         QStringList{QStringLiteral("Ezt a nyomógombot akkor válassza, ha olyan céghez kell most "
                                    "beadványt készítenie, amely még nincs a programban "
                                    "létrehozva, letárolva."),
                     kSeparator} +
             closingLines()});
    buttons.push_back(
        {kStoredCompany, QStringLiteral("TÁROLT céghez"), 2, kNewRequest,
         QStringList{QStringLiteral("Ezt a nyomógombot akkor válassza, ha olyan céghez kell most "
                                    "beadványt készítenie, amelyet már korábban létrehozott, "
                                    "letárolt a programban."),
                     kSeparator} +
             closingLines()});
    return buttons;
}

}  // namespace

namespace StartButtons {

const std::vector<StartButton>& all() {
    // A function-local static: built once on first use, with initialisation the language makes
    // safe even if two threads call at once.
    static const std::vector<StartButton> buttons = makeButtons();
    return buttons;
}

// A linear search over the five entries; the pointer returned stays valid for the run because the
// static vector never changes. An unknown name gives nullptr.
const StartButton* find(const QString& name) {
    for (const StartButton& button : all())
        if (button.name == name) return &button;
    return nullptr;
}

}  // namespace StartButtons
