/*
 * Builds a search box with a text field, place buttons, a search button and a hidden progress bar,
 * and turns Enter and focus in the field into signals. Each place is a radio button whose index in
 * places_ matches its key rule in rules_. Clicking a place sets that rule on the shared key filter
 * and gives the field the focus. makePlace runs for Code and then Name, so their indexes equal the
 * Place values.
 */
#include "reference/TeaorSearchFrame.h"

#include "app/FormWindow.h"
#include "app/KeyFilters.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

bool isEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Code takes digits only; Name, and any other value, takes letters and digits.
KeyRule ruleOf(TeaorSearchFrame::Place place) {
    return place == TeaorSearchFrame::Code ? KeyRule::DigitsOnly : KeyRule::LettersDigitsOnly;
}

}  // namespace

TeaorSearchFrame::TeaorSearchFrame(AppContext& context, const QString& caption,
                                   const QString& prefix, const QString& buttonCaption, Place place,
                                   QWidget* parent)
    : QGroupBox(caption, parent), prefix_(prefix) {
    setObjectName(QStringLiteral("frame%1Find").arg(prefix));
    auto* grid = new QGridLayout(this);
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("txt%1Find").arg(prefix));
    grid->addWidget(field_, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Hol?"), this), 1, 0);
    // The group must exist before makePlace, which adds each option to it; being exclusive, it
    // keeps at most one place checked.
    group_ = new QButtonGroup(this);
    grid->addWidget(makePlace(QStringLiteral("Kód"), ruleOf(Code)), 1, 1);
    grid->addWidget(makePlace(QStringLiteral("Tevékenységi kör"), ruleOf(Name)), 1, 2);
    button_ = MakeButton(this, QStringLiteral("cmd%1Find").arg(prefix), buttonCaption);
    grid->addWidget(button_, 0, 3);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("prg%1").arg(prefix));
    bar_->hide();
    grid->addWidget(bar_, 2, 0, 1, 4);

    // place must be Code or Name here. The click handlers use filter_ only when a user clicks,
    // which is after the next line sets it.
    places_.at(place)->setChecked(true);
    filter_ = KeyFilter::install(context, ruleOf(place), field_);
    // After the key filter, so that only the keys it lets through arrive here.
    field_->installEventFilter(this);
    connect(button_, &QPushButton::clicked, this, &TeaorSearchFrame::searchRequested);
}

QRadioButton* TeaorSearchFrame::makePlace(const QString& caption, KeyRule rule) {
    auto* option = new QRadioButton(caption, this);
    // The number is the count before appending, so it equals the option's index: the first added
    // place is opt…Hol(2).
    option->setObjectName(QStringLiteral("opt%1Hol(%2)").arg(prefix_).arg(places_.size()));
    group_->addButton(option);
    places_ << option;
    rules_ << rule;
    connect(option, &QRadioButton::clicked, this, [this, rule] {
        filter_->setRule(rule);
        field_->setFocus();
        field_->selectAll();
    });
    return option;
}

void TeaorSearchFrame::addPlace(const QString& caption, const QString& tip, KeyRule rule) {
    QRadioButton* option = makePlace(caption, rule);
    option->setToolTip(tip);
    // The count now includes this option, so the first added place goes to column 3 of row 1;
    // layout() is the grid the constructor made.
    static_cast<QGridLayout*>(layout())->addWidget(option, 1, places_.size());
}

int TeaorSearchFrame::place() const {
    for (int i = 0; i < places_.size(); ++i)
        if (places_.at(i)->isChecked()) return i;
    // Only reached when no option is checked.
    return Code;
}

void TeaorSearchFrame::choosePlace(int place) {
    // setChecked does not emit clicked, so the handler that switches the rule and moves the focus
    // does not run; the rule is set here instead.
    places_.at(place)->setChecked(true);
    filter_->setRule(rules_.at(place));
}

void TeaorSearchFrame::searchDone() {
    field_->setFocus();
    field_->selectAll();
}

bool TeaorSearchFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched != field_) return QGroupBox::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        emit entered();
        return QGroupBox::eventFilter(watched, event);
    }
    // Only a key press of Return or keypad Enter asks for the search; key releases and other keys
    // pass on.
    if (!isEnter(event)) return QGroupBox::eventFilter(watched, event);
    emit searchRequested();
    // Taken here, so that no button of the dialog sees it.
    return true;
}
