// The items editor's modes without a window: what each button does in each
// mode, which controls take input, and where a store leaves the editor.
#include "items/ItemModes.h"

#include <QtTest>

namespace {

// Tests for the item editor's mode model, run without any window or data. For each mode the model
// answers which action a button press gives, which mode follows, which controls take input, and
// where the outcome of a store leads. The static functions stepOf, controlsIn and stepAfterStore
// give the answer for a given state, and the tests check an ItemModes object, moved with press,
// storeEnded and browse, against them. modesIn reaches each item-in-hand mode the way a user
// would, by pressing its button from Browse. The refusal texts are the exact messages the model
// must return for an empty list.
const QString kNoChange = QStringLiteral("Nincs módosítható tétel!");
const QString kNoDelete = QStringLiteral("Nincs törölhető tétel!");
const QString kNoPrint = QStringLiteral("Nincs nyomtatható tétel!");
const QString kNoExport = QStringLiteral(
    "Nincs a NAV felé exportálható TEÁOR tétel! Először vigye fel a TEÁOR változás tételeket! "
    "A 13T201T űrlap XML fájl nem állítható elő!");

// All buttons that start work from browsing, which must all be ignored while an item is in hand.
const QList<ItemButton> kBrowseButtons{
    ItemButton::Back,      ItemButton::New,         ItemButton::Change, ItemButton::Delete,
    ItemButton::Renumber,  ItemButton::ToClipboard, ItemButton::Import, ItemButton::Wizard,
    ItemButton::Convert25, ItemButton::Print,       ItemButton::NavXml};

// Starts from a fresh model in Browse and presses New, Change or Delete with one item, so the mode
// is entered through the model's own rules. Any other mode leaves it in Browse.
ItemModes modesIn(ItemMode mode) {
    ItemModes modes;
    if (mode == ItemMode::New) modes.press(ItemButton::New, 1);
    if (mode == ItemMode::Change) modes.press(ItemButton::Change, 1);
    if (mode == ItemMode::Delete) modes.press(ItemButton::Delete, 1);
    return modes;
}

}  // namespace

// The model holds no data: the table needs neither a program nor a data folder.
class ItemModesTest : public QObject {
    Q_OBJECT

  private slots:
    void buttonStep_data() {
        QTest::addColumn<ItemMode>("mode");
        QTest::addColumn<ItemButton>("button");
        QTest::addColumn<int>("items");
        QTest::addColumn<ItemAction>("action");
        QTest::addColumn<ItemMode>("next");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<Msg::Icon>("icon");

        // The refusal text and the icon default to empty and None, which is what every step that
        // does not refuse must return.
        const auto row = [](const char* name, ItemMode mode, ItemButton button, int items,
                            ItemAction action, ItemMode next, const QString& refusal = {},
                            Msg::Icon icon = Msg::Icon::None) {
            QTest::newRow(name) << mode << button << items << action << next << refusal << icon;
        };
        using A = ItemAction;
        using B = ItemButton;
        using M = ItemMode;
        row("böngészés: vissza", M::Browse, B::Back, 2, A::Leave, M::Browse);
        row("böngészés: új tétel", M::Browse, B::New, 2, A::EnterNew, M::New);
        // An empty list does not block a new item.
        row("böngészés: új tétel üres listán", M::Browse, B::New, 0, A::EnterNew, M::New);
        row("böngészés: módosít", M::Browse, B::Change, 2, A::EnterChange, M::Change);
        // A single item is enough to enter delete mode.
        row("böngészés: töröl", M::Browse, B::Delete, 1, A::EnterDelete, M::Delete);
        row("böngészés: újra sorszám", M::Browse, B::Renumber, 3, A::AskRenumber, M::Browse);
        // Buttons that run outside the model report RunElsewhere and keep the mode at Browse.
        row("böngészés: vágólapra", M::Browse, B::ToClipboard, 2, A::RunElsewhere, M::Browse);
        row("böngészés: import", M::Browse, B::Import, 0, A::RunElsewhere, M::Browse);
        row("böngészés: varázsló", M::Browse, B::Wizard, 0, A::RunElsewhere, M::Browse);
        row("böngészés: átsorolás", M::Browse, B::Convert25, 0, A::RunElsewhere, M::Browse);
        row("böngészés: nyomtat", M::Browse, B::Print, 1, A::RunElsewhere, M::Browse);
        row("böngészés: NAV-XML", M::Browse, B::NavXml, 1, A::RunElsewhere, M::Browse);
        // Tárol and Mégsem are locked with the fields while browsing.
        row("böngészés: tárol", M::Browse, B::Store, 2, A::None, M::Browse);
        row("böngészés: mégsem", M::Browse, B::Cancel, 2, A::None, M::Browse);

        // An empty list: what needs items says so, the mode stays.
        row("üres: módosít", M::Browse, B::Change, 0, A::Refuse, M::Browse, kNoChange,
            Msg::Icon::Critical);
        row("üres: töröl", M::Browse, B::Delete, 0, A::Refuse, M::Browse, kNoDelete,
            Msg::Icon::Critical);
        row("üres: nyomtat", M::Browse, B::Print, 0, A::Refuse, M::Browse, kNoPrint,
            Msg::Icon::Exclamation);
        row("üres: NAV-XML", M::Browse, B::NavXml, 0, A::Refuse, M::Browse, kNoExport,
            Msg::Icon::Critical);
        // Renumbering an empty list goes straight back to browsing without the question that
        // AskRenumber would raise.
        row("üres: újra sorszám kérdés nélkül", M::Browse, B::Renumber, 0, A::Browse, M::Browse);

        // With an item in hand only Tárol and Mégsem take input.
        for (const auto& [mode, name] : {std::pair{M::New, "új"}, std::pair{M::Change, "módosít"},
                                         std::pair{M::Delete, "töröl"}}) {
            // Storing keeps the mode. What follows is decided later by stepAfterStore.
            row(qPrintable(QStringLiteral("%1: tárol").arg(name)), mode, B::Store, 2, A::Store,
                mode);
            row(qPrintable(QStringLiteral("%1: mégsem").arg(name)), mode, B::Cancel, 2, A::Cancel,
                M::Browse);
        }
    }

    void buttonStep() {
        QFETCH(ItemMode, mode);
        QFETCH(ItemButton, button);
        QFETCH(int, items);
        QFETCH(ItemAction, action);
        QFETCH(ItemMode, next);
        QFETCH(QString, refusal);
        QFETCH(Msg::Icon, icon);

        // stepOf is static and computes the step without a model object. The next mode is not
        // compared for refusals.
        const ItemStep step = ItemModes::stepOf(mode, button, items);
        QCOMPARE(step.action, action);
        QCOMPARE(step.refusal, refusal);
        QCOMPARE(step.icon, icon);
        if (action != ItemAction::Refuse) QCOMPARE(step.next, next);

        // The model itself moves to the step's mode, and a refusal leaves it.
        ItemModes modes = modesIn(mode);
        QCOMPARE(modes.mode(), mode);
        modes.press(button, items);
        QCOMPARE(modes.mode(), next);
    }

    // With an item in hand nothing else may be started or picked.
    void browseButtonsWaitForTheItemInHand_data() {
        QTest::addColumn<ItemMode>("mode");
        QTest::newRow("új") << ItemMode::New;
        QTest::newRow("módosít") << ItemMode::Change;
        QTest::newRow("töröl") << ItemMode::Delete;
    }

    void browseButtonsWaitForTheItemInHand() {
        QFETCH(ItemMode, mode);
        for (const ItemButton button : kBrowseButtons) {
            ItemModes modes = modesIn(mode);
            // Two items are passed, so no button can be refused for an empty list. The only
            // expected result is None.
            const ItemStep step = modes.press(button, 2);
            QVERIFY2(step.action == ItemAction::None, qPrintable(QString::number(int(button))));
            QCOMPARE(modes.mode(), mode);
        }
    }

    void controls_data() {
        QTest::addColumn<ItemMode>("mode");
        QTest::addColumn<ItemImportSource>("source");
        QTest::addColumn<ItemControls>("controls");

        // list, button bar, styles, entry, edition choice, cmdVB lit
        const ItemControls browsing{true, true, true, false, false, true};
        const ItemControls entering{false, false, false, true, true, false};
        QTest::newRow("böngészés, törzsből")
            << ItemMode::Browse << ItemImportSource::Master << browsing;
        QTest::newRow("böngészés, vágólapról")
            << ItemMode::Browse << ItemImportSource::Clipboard << browsing;
        // Another submission's items bring their years: no master list to choose.
        ItemControls otherSubmission = browsing;
        // Only editionStyles differs for another submission.
        otherSubmission.editionStyles = false;
        QTest::newRow("böngészés, másik beadványból")
            << ItemMode::Browse << ItemImportSource::OtherSubmission << otherSubmission;
        // In item-in-hand modes the source makes no difference.
        for (const ItemImportSource source :
             {ItemImportSource::Master, ItemImportSource::OtherSubmission}) {
            QTest::addRow("új, forrás %d", int(source)) << ItemMode::New << source << entering;
            QTest::addRow("módosít, forrás %d", int(source))
                << ItemMode::Change << source << entering;
            QTest::addRow("töröl, forrás %d", int(source))
                << ItemMode::Delete << source << entering;
        }
    }

    void controls() {
        QFETCH(ItemMode, mode);
        QFETCH(ItemImportSource, source);
        QFETCH(ItemControls, controls);
        // Fields are compared one by one so a failure names the field. The last line also needs
        // ItemControls equality and checks the model against the static answer.
        const ItemControls shown = ItemModes::controlsIn(mode, source);
        QCOMPARE(shown.list, controls.list);
        QCOMPARE(shown.buttonBar, controls.buttonBar);
        QCOMPARE(shown.editionStyles, controls.editionStyles);
        QCOMPARE(shown.entry, controls.entry);
        QCOMPARE(shown.editionChoice, controls.editionChoice);
        QCOMPARE(shown.exportLit, controls.exportLit);
        QCOMPARE(modesIn(mode).controls(source), controls);
    }

    void afterStore_data() {
        QTest::addColumn<ItemMode>("mode");
        QTest::addColumn<StoreOutcome>("outcome");
        QTest::addColumn<ItemAction>("action");
        QTest::addColumn<ItemMode>("next");

        using A = ItemAction;
        using M = ItemMode;
        using O = StoreOutcome;
        // A new item makes room for the next one at once.
        QTest::newRow("új tárolva") << M::New << O::Stored << A::EnterNew << M::New;
        // After a stored change or deletion the editor returns to browsing through the Cancel
        // action.
        QTest::newRow("módosítás tárolva") << M::Change << O::Stored << A::Cancel << M::Browse;
        QTest::newRow("törlés tárolva") << M::Delete << O::Stored << A::Cancel << M::Browse;
        // A refused field or a failed write keeps the item for another go.
        QTest::newRow("új visszautasítva") << M::New << O::Kept << A::None << M::New;
        QTest::newRow("módosítás visszautasítva") << M::Change << O::Kept << A::None << M::Change;
        QTest::newRow("törlés sikertelen") << M::Delete << O::Kept << A::None << M::Delete;
        // An abandoned store, such as a change given up or a deletion not confirmed, behaves like
        // Cancel and goes back to Browse.
        QTest::newRow("új feladva") << M::New << O::Abandoned << A::Cancel << M::Browse;
        QTest::newRow("módosítás feladva") << M::Change << O::Abandoned << A::Cancel << M::Browse;
        QTest::newRow("törlés nem megerősítve")
            << M::Delete << O::Abandoned << A::Cancel << M::Browse;
        // In Browse there is no store to end, so the outcome is ignored.
        QTest::newRow("böngészés: nincs tárolás") << M::Browse << O::Stored << A::None << M::Browse;
    }

    void afterStore() {
        QFETCH(ItemMode, mode);
        QFETCH(StoreOutcome, outcome);
        QFETCH(ItemAction, action);
        QFETCH(ItemMode, next);
        const ItemStep step = ItemModes::stepAfterStore(mode, outcome);
        QCOMPARE(step.action, action);
        QCOMPARE(step.next, next);
        ItemModes modes = modesIn(mode);
        // storeEnded has to move the model to the same mode that stepAfterStore reports.
        modes.storeEnded(outcome);
        QCOMPARE(modes.mode(), next);
    }

    // A whole sitting: items entered one after another, a change given up,
    // a deletion not confirmed, and the list taking the focus back.
    void aSittingOfTheEditor() {
        ItemModes modes;
        QCOMPARE(modes.mode(), ItemMode::Browse);
        // New is allowed with zero items, and Store is accepted while in New mode.
        QCOMPARE(modes.press(ItemButton::New, 0).action, ItemAction::EnterNew);
        QCOMPARE(modes.press(ItemButton::Store, 0).action, ItemAction::Store);
        // A kept store leaves the item in hand, and a stored one reopens New for the next item.
        QCOMPARE(modes.storeEnded(StoreOutcome::Kept).action, ItemAction::None);
        QCOMPARE(modes.mode(), ItemMode::New);
        QCOMPARE(modes.storeEnded(StoreOutcome::Stored).action, ItemAction::EnterNew);
        // Print is ignored while an item is in hand, even with an item in the list.
        QCOMPARE(modes.press(ItemButton::Print, 1).action, ItemAction::None);
        QCOMPARE(modes.press(ItemButton::Cancel, 1).action, ItemAction::Cancel);
        QCOMPARE(modes.mode(), ItemMode::Browse);
        QVERIFY(modes.controls(ItemImportSource::Master).list);

        QCOMPARE(modes.press(ItemButton::Change, 1).action, ItemAction::EnterChange);
        // The list stops taking input while a change is in hand.
        QVERIFY(!modes.controls(ItemImportSource::Master).list);
        QCOMPARE(modes.storeEnded(StoreOutcome::Abandoned).action, ItemAction::Cancel);
        QCOMPARE(modes.mode(), ItemMode::Browse);

        QCOMPARE(modes.press(ItemButton::Delete, 1).action, ItemAction::EnterDelete);
        QCOMPARE(modes.mode(), ItemMode::Delete);
        // browse() leaves Delete mode without a store outcome. Store is then ignored, because it
        // is locked while browsing.
        modes.browse();
        QCOMPARE(modes.mode(), ItemMode::Browse);
        QCOMPARE(modes.press(ItemButton::Store, 1).action, ItemAction::None);
    }
};

QTEST_GUILESS_MAIN(ItemModesTest)
#include "tst_item_modes.moc"
