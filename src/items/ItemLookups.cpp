#include "items/ItemLookups.h"

#include "core/Messages.h"
#include "reference/ListFind.h"
#include "reference/TeaorTextFields.h"
#include "reference/frmTORZSTEAORSZVAR.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// The picker writes a chosen class into the fields of the button so named.
const QString kClickItem = QStringLiteral("Pict9_01S01");
const QString kEdition08 = QStringLiteral("08");
const QString kEdition03 = QStringLiteral("03");
// The columns of the TEÁOR lists.
constexpr int kNameColumn = 0;
constexpr int kCodeColumn = 1;

}  // namespace

ItemLookups::ItemLookups(Messages& messages, frmTORZSTEAORSZVAR& picker, const QString& lapTipKod,
                         const Fields& fields)
    : messages_(messages), picker_(picker), lapTipKod_(lapTipKod), fields_(fields) {}

bool ItemLookups::oldEdition() const {
    return fields_.oldEdition->isChecked();
}

QString ItemLookups::editionYear() const {
    return oldEdition() ? kEdition03 : kEdition08;
}

QTreeWidget* ItemLookups::editionList() const {
    return oldEdition() ? picker_.listvOLDTEAOR() : picker_.listvTEAOR();
}

void ItemLookups::preparePicker() {
    picker_.callClickItem = kClickItem;
    picker_.findControll = false;
    picker_.callLapTipKod = lapTipKod_;
    picker_.oldTeaor = oldEdition();
    picker_.teaorElokLista = false;
}

bool ItemLookups::find(const QString& text, int column) {
    preparePicker();
    QTreeWidget* list = editionList();
    QString searched = text;
    const QTreeWidgetItem* row =
        ListFind(messages_, searched, list, false, column) ? list->currentItem() : nullptr;
    if (row == nullptr) return false;
    SplitTeaorText(row->text(kCodeColumn), row->text(kNameColumn), fields_.code, fields_.line1,
                   fields_.line2);
    fields_.year->setText(editionYear());
    return true;
}

bool ItemLookups::findCode() {
    return find(fields_.code->text(), kCodeColumn);
}

void ItemLookups::findText() {
    find(fields_.line1->text(), kNameColumn);
}

void ItemLookups::pickCode(QWidget* caller) {
    preparePicker();
    const bool chosen = picker_.lookUp(caller, lapTipKod_, kClickItem, fields_.code->text(),
                                       oldEdition(), kNameColumn);
    if (chosen) fields_.year->setText(editionYear());
    picker_.findControll = false;
}

TeaorLookup ItemLookups::teaor08() const {
    QTreeWidget* list = picker_.listvTEAOR();
    Messages& messages = messages_;
    return TeaorLookup{[&messages, list](const QString& code) {
                           QString text = code;
                           return ListFind(messages, text, list, false, kCodeColumn);
                       },
                       [&messages, list](const QString& description) {
                           QString text = description;
                           return ListFind(messages, text, list, false, kNameColumn);
                       }};
}
