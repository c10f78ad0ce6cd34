/*
 * Builds the items editor's column of command buttons, with the three import-source options and
 * the two edition toggles placed among them. Each command button is registered in buttons_ under
 * its ItemButton and re-emitted as pressed. A newly checked source emits importSourceChosen, and a
 * newly checked edition repaints the pair. apply enables the controls from ItemControls and
 * colours the NAV-XML button.
 */
#include "items/ItemButtonBar.h"

#include "app/FormWindow.h"
#include "items/ItemEditorLook.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The NAV-XML button's face while controls.exportLit is set.
const QColor kExportFace(250, 185, 65);
// Face of the checked edition button; the other one gets the plain face.
const QColor kChosenStyle(Qt::yellow);

}  // namespace

ItemButtonBar::ItemButtonBar(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Widgets go into the column in the order placed, so this sequence is the top-to-bottom order
    // on screen.
    const auto place = [column](QPushButton* button) { column->addWidget(button); };
    place(add(ItemButton::Back, QStringLiteral("cmdVissza"), QStringLiteral("&Vissza"),
              QStringLiteral("Vissza a főpanelre")));
    place(add(ItemButton::New, QStringLiteral("cmdNew"), QStringLiteral("&Új tétel"),
              QStringLiteral("Tételek felvitele egyenként")));
    place(add(ItemButton::Change, QStringLiteral("cmdModosit"), QStringLiteral("&Módosít"),
              QStringLiteral("Tárolt tétel  módosítása")));
    place(add(ItemButton::Delete, QStringLiteral("cmdTorol"), QStringLiteral("&Töröl"),
              QStringLiteral("Tárolt tétel törlése")));
    place(
        add(ItemButton::Renumber, QStringLiteral("cmdUjraSorszam"), QStringLiteral("Újra &sorszám"),
            QStringLiteral("A tételek újrasorszámozása a TEÁOR kódok emelkedő sorrendje szerint")));
    place(add(ItemButton::ToClipboard, QStringLiteral("cmdKeloClip"), QStringLiteral("V&ágólapra"),
              QStringLiteral("TEÁOR tételek exportálása a WORD-be")));
    place(add(
        ItemButton::Import, QStringLiteral("cmdImport"), QStringLiteral("TEÁOR import"),
        QStringLiteral("A tételeket a TEÁOR listában kipipálhatja, majd valamennyit beemelheti")));

    auto* sources = new QGroupBox(this);
    sources->setObjectName(QStringLiteral("frameImport"));
    auto* sourceColumn = new QVBoxLayout(sources);
    importGroup_ = new QButtonGroup(this);
    const QStringList sourceCaptions{QStringLiteral("Vágólapról"), QStringLiteral("Törzsből"),
                                     QStringLiteral("Másik beadványból")};
    // The index in the captions is both the option's button-group id and its ItemImportSource
    // value, so importSource and chooseImportSource rely on this order.
    for (int i = 0; i < sourceCaptions.size(); ++i) {
        auto* option = new QRadioButton(sourceCaptions.at(i), sources);
        option->setObjectName(QStringLiteral("optImport(%1)").arg(i));
        optImport_ << option;
        importGroup_->addButton(option, i);
        sourceColumn->addWidget(option);
    }
    optImport_.at(2)->setToolTip(
        QStringLiteral("Komplett TEÁOR lista átemelése egy korábbi beadványból"));
    column->addWidget(sources);

    auto* styles = new QHBoxLayout;
    // QButtonGroup is exclusive by default, so checking one of the two checkable buttons unchecks
    // the other.
    styleGroup_ = new QButtonGroup(this);
    const QStringList styleCaptions{QStringLiteral("TEÁOR '0&8"), QStringLiteral("TEÁOR '0&3")};
    const QStringList styleTips{QStringLiteral("Új TEÁOR törzs kiválasztása kereséshez"),
                                QStringLiteral("Régi TEÁOR törzs kiválasztása kereséshez")};
    for (int i = 0; i < styleCaptions.size(); ++i) {
        QPushButton* style = MakeButton(this, QStringLiteral("TEAOR_Style(%1)").arg(i),
                                        styleCaptions.at(i), styleTips.at(i));
        style->setCheckable(true);
        TEAOR_Style << style;
        styleGroup_->addButton(style, i);
        styles->addWidget(style);
    }
    // This runs before the toggled connection below, so it emits nothing; the paintStyles call at
    // the end paints this first state.
    TEAOR_Style.at(0)->setChecked(true);
    column->addLayout(styles);

    place(add(ItemButton::Wizard, QStringLiteral("cmdVarazslo"), QStringLiteral("Teáo&r varázsló"),
              QStringLiteral("TEÁOR fordítókulcs")));
    place(add(ItemButton::Convert25, QStringLiteral("cmdAtsorolas25"),
              QStringLiteral("Átsorolás TEÁOR'&25-re"),
              QStringLiteral("A TEÁOR'08 tevékenységek átsorolása TEÁOR'25-re")));
    place(add(ItemButton::Print, QStringLiteral("cmdNyomtat"), QStringLiteral("&Nyomtat"),
              QStringLiteral("TEÁOR lapok nyomtatása")));
    place(add(ItemButton::NavXml, QStringLiteral("cmdVB"), QStringLiteral("&NAV-XML fájl")));
    column->addStretch(1);

    // idToggled also fires for the option being turned off; reacting only to on gives one signal
    // per choice. That includes choices made by chooseImportSource when the option was not already
    // checked.
    connect(importGroup_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) emit importSourceChosen();
    });
    connect(styleGroup_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) paintStyles();
    });
    paintStyles();
}

QPushButton* ItemButtonBar::add(ItemButton button, const QString& name, const QString& caption,
                                const QString& tip) {
    QPushButton* made = MakeButton(this, name, caption, tip);
    buttons_.insert(button, made);
    connect(made, &QPushButton::clicked, this, [this, button] { emit pressed(button); });
    return made;
}

ItemImportSource ItemButtonBar::importSource() const {
    // checkedId is -1 while no option is checked; the clamp turns that into value 0, the first
    // option's source.
    return static_cast<ItemImportSource>(std::max(0, importGroup_->checkedId()));
}

void ItemButtonBar::chooseImportSource(ItemImportSource source) {
    // The source's numeric value indexes the options, so it must be 0, 1 or 2; checking an option
    // that was unchecked also emits importSourceChosen.
    optImport_.at(static_cast<int>(source))->setChecked(true);
}

bool ItemButtonBar::olderEditionChosen() const {
    return TEAOR_Style.at(1)->isChecked();
}

void ItemButtonBar::nameEditions(const QString& currentYear, const QString& olderYear) {
    // "TEÁOR '0&8": the mnemonic on the last digit of the year.
    const auto caption = [](const QString& year) {
        // Only the year's first character stands before the &, so the mnemonic falls on the second
        // character whatever the length: "25" gives "TEÁOR '2&5".
        return QStringLiteral("TEÁOR '%1&%2").arg(year.left(1), year.mid(1));
    };
    TEAOR_Style.at(0)->setText(caption(currentYear));
    TEAOR_Style.at(1)->setText(caption(olderYear));
}

void ItemButtonBar::apply(const ItemControls& controls) {
    // The command buttons and the source options follow controls.buttonBar together; the edition
    // pair has its own flag.
    for (QPushButton* button : std::as_const(buttons_)) button->setEnabled(controls.buttonBar);
    for (QRadioButton* option : std::as_const(optImport_)) option->setEnabled(controls.buttonBar);
    // Disabled, not hidden: a hidden pair would let the buttons below move up
    // under the pointer, and the next click would open the wizard by mistake.
    for (QPushButton* style : std::as_const(TEAOR_Style)) style->setEnabled(controls.editionStyles);
    // The constructor always inserts NavXml into buttons_, so value finds a button here.
    ItemEditorLook::paintFace(buttons_.value(ItemButton::NavXml),
                              controls.exportLit ? kExportFace : ItemEditorLook::plainFace());
}

void ItemButtonBar::paintStyles() {
    // Both buttons are repainted, so the one just unchecked returns to the plain face.
    for (QPushButton* style : std::as_const(TEAOR_Style))
        ItemEditorLook::paintFace(style,
                                  style->isChecked() ? kChosenStyle : ItemEditorLook::plainFace());
}
