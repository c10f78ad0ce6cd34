/*
 * Checks key presses against a KeyRule. keyPasses waves through presses that carry no printable
 * text or that form a shortcut, and otherwise requires every character of the text to pass its
 * rule. A KeyFilter is parented to its field and watches only KeyPress events; it swallows the
 * refused ones and shows the rule's message through the context. Because setRule can change rule_
 * between presses, each press is judged by the rule in force at that moment.
 */
#include "app/KeyFilters.h"

#include "core/AppContext.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool isLetter(QChar c) {
    // Only these accented letters are added to ASCII; other non-ASCII letters are refused.
    static const QString hungarian = QStringLiteral("ÁÉÍÓÖŐÚÜŰáéíóöőúüű");
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || hungarian.contains(c);
}

bool charPasses(KeyRule rule, QChar c) {
    switch (rule) {
        case KeyRule::DigitsOnly:
            return isDigit(c);
        case KeyRule::LettersDigitsOnly:
            return isDigit(c) || isLetter(c) || c == u' ' || c == u'(' || c == u')';
        case KeyRule::AnyText:
            return true;
    }
    // No case reaches here for the three listed rules.
    return false;
}

// Ctrl alone makes a shortcut; Ctrl with Alt is how Windows reports AltGr,
// which types characters.
bool isShortcut(Qt::KeyboardModifiers modifiers) {
    // Meta counts as a shortcut even when Alt is also held.
    if (modifiers & Qt::MetaModifier) return true;
    return (modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier);
}

bool isTyped(const QString& text) {
    for (const QChar c : text)
        if (!c.isPrint()) return false;
    // Empty text, such as Shift pressed alone, counts as not typed and therefore passes.
    return !text.isEmpty();
}

}  // namespace

bool keyPasses(KeyRule rule, const QString& text, Qt::KeyboardModifiers modifiers) {
    // Example: "a" under DigitsOnly is typed and not a shortcut, so it fails on its one character;
    // Ctrl+V with no Alt passes before any character is looked at.
    if (!isTyped(text) || isShortcut(modifiers)) return true;
    for (const QChar c : text)
        if (!charPasses(rule, c)) return false;
    return true;
}

KeyFilter::KeyFilter(AppContext& context, KeyRule rule, QObject* parent)
    : QObject(parent), context_(context), rule_(rule) {}

KeyFilter* KeyFilter::install(AppContext& context, KeyRule rule, QWidget* field) {
    auto* filter = new KeyFilter(context, rule, field);
    field->installEventFilter(filter);
    return filter;
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Returning false lets the press reach the field, while true swallows it.
    if (keyPasses(rule_, key->text(), key->modifiers())) return false;
    refuse();
    return true;
}

void KeyFilter::refuse() {
    Messages& messages = context_.messages();
    switch (rule_) {
        case KeyRule::DigitsOnly:
            messages.show(QStringLiteral("Csak számokat írhat ide!!!"), Messages::programTitle(),
                          Msg::Icon::Exclamation, true);
            return;
        case KeyRule::LettersDigitsOnly:
            messages.show(QStringLiteral("Csak betűket és számokat írhat ide!!!"),
                          QStringLiteral("FIGYELEM !"), Msg::Icon::Exclamation, true);
            return;
        // AnyText refuses no character, so it has no message.
        case KeyRule::AnyText:
            return;
    }
}
