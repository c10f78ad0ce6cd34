/*
 * Runs the items editor's TEÁOR look-ups in the lists of frmTORZSTEAORSZVAR and writes what they
 * find into the code, description and year fields. Every look-up first sets the picker's call
 * fields through preparePicker. The edition radio button then picks between the current and the
 * older list of the picker's classification. findCode and findText search at once with ListFind,
 * and findText falls back to the word search; pickCode opens the picker itself. currentEdition
 * builds, for the checks, a TeaorLookup of functions over the current edition's list.
 */
#include "items/ItemLookups.h"

#include "core/AppContext.h"
#include "reference/ListFind.h"
#include "reference/ListView.h"
#include "reference/TeaorTextFields.h"
#include "reference/TeaorWordSearch.h"
#include "reference/frmTORZSTEAORSZVAR.h"

#include <QLineEdit>
#include <QRadioButton>

namespace {

// The picker writes a chosen class into the fields of the button so named.
const QString kClickItem = QStringLiteral("Pict9_01S01");
// The columns of the TEÁOR lists.
constexpr int kNameColumn = 0;
constexpr int kCodeColumn = 1;
// As many classes as the picker shows without scrolling far.
constexpr int kOfferedClasses = 15;

}  // namespace

ItemLookups::ItemLookups(AppContext& context, frmTORZSTEAORSZVAR& picker, const QString& lapTipKod,
                         const Fields& fields)
    : context_(context), picker_(picker), lapTipKod_(lapTipKod), fields_(fields) {}

bool ItemLookups::oldEdition() const {
    // The radio button is read at each call, so switching it between look-ups changes both the
    // list searched and the year written.
    return fields_.oldEdition->isChecked();
}

TeaorClassification ItemLookups::classification() const {
    return picker_.teaorClassification();
}

QString ItemLookups::editionYear() const {
    // The year follows the same radio button as the list searched, so a class found in the older
    // list gets the older edition's year.
    return (oldEdition() ? TeaorClassifications::OlderEdition(classification())
                         : TeaorClassifications::CurrentEdition(classification()))
        .year;
}

ListView* ItemLookups::editionList() const {
    return oldEdition() ? picker_.listvOLDTEAOR() : picker_.listvTEAOR();
}

void ItemLookups::preparePicker() {
    // The picker writes a chosen class into the fields named by callClickItem, so this is set
    // before any look-up that may open it.
    picker_.callClickItem = kClickItem;
    picker_.findControll = false;
    picker_.callLapTipKod = lapTipKod_;
    picker_.oldTeaor = oldEdition();
    picker_.teaorElokLista = false;
}

bool ItemLookups::find(const QString& text, int column) {
    preparePicker();
    ListView* list = editionList();
    // ListFind gets a modifiable copy, so the field's text is not changed by the search.
    QString searched = text;
    if (!ListFind(context_.messages(), searched, list, false, column)) return false;
    // A search that succeeds but leaves no current row still counts as not found, with the fields
    // untouched.
    const int row = list->currentRow();
    if (row < 0) return false;
    // The found row's code and name are split over the code field and the two description lines.
    SplitTeaorText(list->text(row, kCodeColumn), list->text(row, kNameColumn), fields_.code,
                   fields_.line1, fields_.line2);
    fields_.year->setText(editionYear());
    return true;
}

bool ItemLookups::findCode() {
    return find(fields_.code->text(), kCodeColumn);
}

void ItemLookups::findText(QWidget* caller) {
    const QString text = fields_.line1->text();
    // A name beginning with the text ends the look-up; only a miss goes on to the word search.
    if (find(text, kNameColumn)) return;
    // The word indexes hold the classifications, not the older editions.
    if (oldEdition()) return;
    // Not finding a class here was always silent; a question the search refuses
    // or a search that fails keeps it so.
    const std::vector<TeaorWordHit> hits =
        TeaorWordSearch::FindQuietly(context_, text, kOfferedClasses, classification());
    // No hits leaves the fields as they are, with no message.
    if (hits.empty()) return;
    preparePicker();
    // Only the year is written here, and only when the picker reports a choice; the class itself
    // is written by the picker.
    if (picker_.offerWordHits(caller, lapTipKod_, kClickItem, hits))
        fields_.year->setText(editionYear());
}

void ItemLookups::pickCode(QWidget* caller) {
    preparePicker();
    const bool chosen = picker_.lookUp(caller, lapTipKod_, kClickItem, fields_.code->text(),
                                       oldEdition(), kNameColumn);
    if (chosen) fields_.year->setText(editionYear());
    // findControll is reset after the picker closes as well as before it opens.
    picker_.findControll = false;
}

TeaorLookup ItemLookups::currentEdition() const {
    ListView* list = picker_.listvTEAOR();
    Messages& messages = context_.messages();
    // The functions capture the messages, the list and the context rather than this.
    AppContext& context = context_;
    const TeaorClassification inUse = classification();
    // The other classification is Teaor25 when Teaor08 is in use, and Teaor08 for any other.
    const TeaorClassification other = inUse == TeaorClassification::Teaor08
                                          ? TeaorClassification::Teaor25
                                          : TeaorClassification::Teaor08;
    return TeaorLookup{TeaorClassifications::CurrentEdition(inUse),
                       [&messages, list](const QString& code) {
                           QString text = code;
                           return ListFind(messages, text, list, false, kCodeColumn);
                       },
                       [&messages, list](const QString& description) {
                           QString text = description;
                           return ListFind(messages, text, list, false, kNameColumn);
                       },
                       [&context, other](const QString& code) {
                           return TeaorClassifications::HasClass(context, other, code)
                                      ? TeaorClassifications::DisplayName(other)
                                      : QString();
                       }};
}
