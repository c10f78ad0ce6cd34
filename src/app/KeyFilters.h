#pragma once

#include <QObject>
#include <QString>

class AppContext;
class QWidget;

// The key filters of number fields and of name and search fields. Only typed
// characters are judged: keys without a printable text (arrows, Delete, Home,
// Backspace, Enter, Tab …) and Ctrl shortcuts always pass.
enum class KeyRule {
    // Digits only.
    DigitsOnly,
    // Letters (the Hungarian alphabet included), digits, blank and "(", ")".
    LettersDigitsOnly,
    // Everything: for a search whose text is only ever bound, never pasted
    // into a statement or an expression (the TEÁOR word search).
    AnyText,
};

// True when the key press may reach the field.
bool keyPasses(KeyRule rule, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// An event filter for any text field that drops the keys its rule refuses,
// with a beep and the rule's message.
class KeyFilter : public QObject {
    Q_OBJECT
  public:
    KeyFilter(AppContext& context, KeyRule rule, QObject* parent = nullptr);

    // Installs a filter owned by the field itself.
    static KeyFilter* install(AppContext& context, KeyRule rule, QWidget* field);

    // For a field whose rule follows a choice beside it (code or name).
    void setRule(KeyRule rule) { rule_ = rule; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void refuse();

    AppContext& context_;
    KeyRule rule_;
};
