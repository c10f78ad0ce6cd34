/*
 * Connects the place and signatory buttons of a register window to one shared search menu. A click
 * on either button records in clickItem_ which field asked, then pops the menu up under that
 * button. The menu's two actions read clickItem_ to choose the line edit and the picker list they
 * work on. So ask must run before either search slot, and clickItem_ keeps its last value until
 * another button is clicked.
 */
#include "register/RegisterLookups.h"

#include "core/AppContext.h"
#include "reference/ListFind.h"
#include "reference/ListView.h"
#include "reference/frmTORZSTEAORSZVAR.h"
#include "register/RegisterFieldBlocks.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

// These item names are what ask stores and what the searches compare against, and searchInPicker
// passes them to the picker's lookUp as the click item.
const QString kPlaceItem = QStringLiteral("Pict_1");
const QString kSignatoryItem = QStringLiteral("Pict_KepvNev");

}  // namespace

// This object and the menu are both children of window, so they are destroyed with it; the line
// edit pointers are copied from fields, so those edits must live at least as long.
RegisterLookups::RegisterLookups(AppContext& context, QWidget* window, frmTORZSTEAORSZVAR& picker,
                                 const QString& callerCode, const SubmissionBlock& fields)
    : QObject(window),
      context_(context),
      window_(window),
      picker_(picker),
      callerCode_(callerCode),
      signatory_(fields.ALAIRO),
      place_(fields.HELYSEG),
      menu_(new QMenu(window)) {
    menu_->setObjectName(QStringLiteral("mnuKereses"));
    QAction* atOnce = menu_->addAction(QStringLiteral("Keresés &Azonnal"));
    atOnce->setObjectName(QStringLiteral("mnuAZONNAL"));
    QAction* inPicker = menu_->addAction(QStringLiteral("Keresés &Törzshívással"));
    inPicker->setObjectName(QStringLiteral("mnuTORZS"));
    connect(atOnce, &QAction::triggered, this, &RegisterLookups::searchAtOnce);
    connect(inPicker, &QAction::triggered, this, &RegisterLookups::searchInPicker);
    // Each lambda captures its own button, so ask can place the menu beneath the button that was
    // clicked.
    connect(fields.cmdHelyseg, &QPushButton::clicked, this,
            [this, button = fields.cmdHelyseg] { ask(kPlaceItem, button); });
    connect(fields.cmdAlair, &QPushButton::clicked, this,
            [this, button = fields.cmdAlair] { ask(kSignatoryItem, button); });
}

void RegisterLookups::ask(const QString& clickItem, QPushButton* button) {
    clickItem_ = clickItem;
    // The button's bottom-left corner, mapped to screen coordinates, opens the menu just under it;
    // popup returns at once, and the chosen action arrives later through the slots.
    menu_->popup(button->mapToGlobal(QPoint(0, button->height())));
}

QLineEdit* RegisterLookups::askingField() const {
    // Any other click item, including the empty one before the first click, falls back to the
    // place field.
    return clickItem_ == kSignatoryItem ? signatory_ : place_;
}

// The field's text is searched as typed: no beep, nothing cut off.
void RegisterLookups::searchAtOnce() {
    menu_->hide();
    picker_.findControll = false;
    if (clickItem_ == kPlaceItem) {
        ListView* list = picker_.listvHELYSEG();
        QString text = place_->text();
        // A failed find blanks the place field rather than keeping the unmatched text; on success,
        // column 0 of the current row replaces the text.
        const bool found = ListFind(context_.messages(), text, list, false);
        place_->setText(found ? list->text(list->currentRow(), 0) : QString());
    } else if (clickItem_ == kSignatoryItem) {
        ListView* list = picker_.listvELOKLISTA();
        QString text = signatory_->text();
        // An empty list skips the find, and a match without a current row leaves both fields as
        // typed; a real match fills the signatory from column 0 and the place from column 2 of the
        // same row.
        if (list->rowCount() > 0 && ListFind(context_.messages(), text, list, false)) {
            if (const int row = list->currentRow(); row >= 0) {
                signatory_->setText(list->text(row, 0));
                place_->setText(list->text(row, 2));
            }
        }
    }
    // Focus goes to the place field after either kind of search, even a signatory search.
    place_->setFocus();
}

void RegisterLookups::searchInPicker() {
    menu_->hide();
    QLineEdit* field = askingField();
    // The field's current text is the picker's starting point; findControll is cleared only after
    // lookUp returns.
    picker_.lookUp(window_, callerCode_, clickItem_, field->text());
    picker_.findControll = false;
    field->setFocus();
}
