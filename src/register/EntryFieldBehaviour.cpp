/*
 * Builds the shared pieces of the entry windows: a hint bar, a right-aligned button row, and
 * per-field behaviour attached as event filters or a validator. Each helper object is created with
 * the field as its QObject parent, so it is deleted with the field and needs no other cleanup. The
 * hint and Enter helpers only watch events, with ShowHintOnFocus writing into the panel that
 * MakeHintBar handed out. DropHiddenChars instead rewrites the field's text through its validator.
 */
#include "register/EntryFieldBehaviour.h"

#include "register/FilterChars.h"

#include <QHBoxLayout>
#include <QPushButton>

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QValidator>

namespace {

class HintWatcher : public QObject {
  public:
    HintWatcher(QWidget* field, QLabel* panel, QString hint)
        : QObject(field), panel_(panel), hint_(std::move(hint)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A null panel_ lets the focus pass without a hint; the event always goes on to the base
        // filter, so the field still receives its focus.
        if (event->type() == QEvent::FocusIn && panel_ != nullptr) panel_->setText(hint_);
        return QObject::eventFilter(watched, event);
    }

  private:
    QLabel* panel_;
    QString hint_;
};

class EnterWatcher : public QObject {
  public:
    EnterWatcher(QWidget* field, std::function<QWidget*()> next)
        : QObject(field), next_(std::move(next)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Other keys return false and reach the field as usual; next_ is asked at keypress time,
        // so the target can change while the window is open, and a null target leaves the focus
        // where it is.
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        if (QWidget* target = next_()) target->setFocus();
        // Taken here, so that the dialog's default button does not see it.
        return true;
    }

  private:
    std::function<QWidget*()> next_;
};

// A line edit hands every change, typed, pasted or set, to its validator,
// which may rewrite it; the caret keeps its place among the characters left.
class HiddenCharsValidator : public QValidator {
  public:
    explicit HiddenCharsValidator(QObject* parent) : QValidator(parent) {}

    State validate(QString& input, int& pos) const override {
        if (!HasHiddenChars(input)) return Acceptable;
        // The caret becomes the cleaned length of the text before it: "ab", U+200B, "c" with the
        // caret at 3 gives the caret at 2. The validator never refuses; it only rewrites.
        pos = static_cast<int>(WithoutHiddenChars(input.left(pos)).size());
        input = WithoutHiddenChars(input);
        return Acceptable;
    }
};

}  // namespace

QStatusBar* MakeHintBar(QWidget* window, QLabel*& panel) {
    auto* bar = new QStatusBar(window);
    bar->setObjectName(QStringLiteral("sbrHelp"));
    bar->setSizeGripEnabled(false);
    panel = new QLabel(bar);
    panel->setObjectName(QStringLiteral("Panel1"));
    // Stretch factor 1 lets the panel take the whole width of the bar.
    bar->addWidget(panel, 1);
    return bar;
}

QHBoxLayout* MakeButtonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    // The leading stretch pushes the buttons to the right; autoDefault off keeps a focused button
    // from becoming the dialog's default, leaving Enter to the fields.
    row->addStretch(1);
    for (QPushButton* button : buttons) {
        button->setAutoDefault(false);
        button->setMinimumWidth(110);
        row->addWidget(button);
    }
    return row;
}

void ShowHintOnFocus(QWidget* field, QLabel* panel, const QString& hint) {
    field->installEventFilter(new HintWatcher(field, panel, hint));
}

void MoveFocusOnEnter(QWidget* field, std::function<QWidget*()> next) {
    field->installEventFilter(new EnterWatcher(field, std::move(next)));
}

void DropHiddenChars(QLineEdit* field) {
    field->setValidator(new HiddenCharsValidator(field));
}

void DisableFrame(QGroupBox* frame, const QList<QWidget*>& notes) {
    for (QLineEdit* field : frame->findChildren<QLineEdit*>()) {
        QPalette palette = field->palette();
        // The colours go into the Disabled group, the one in use once setEnabled(false) below
        // takes effect; findChildren also searches nested widgets, so every line edit anywhere in
        // the frame is greyed.
        palette.setColor(QPalette::Disabled, QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
        palette.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
        field->setPalette(palette);
    }
    frame->setEnabled(false);
    for (QWidget* note : notes) note->hide();
}
