#pragma once

#include <QLineEdit>

// A masked entry field ("9999.99.99", "99-99-999999" …) whose text, as the
// program means it, is what the user sees: unfilled positions read as "_".
class MaskedLineEdit : public QLineEdit {
    Q_OBJECT
  public:
    MaskedLineEdit(const QString& inputMask, QWidget* parent = nullptr);

    // The text with its prompt characters, "____.__.__" when untouched.
    QString maskedText() const { return displayText(); }

    // Entering the field puts the caret at its first position.
    void setCaretToStartOnFocus(bool on) { caretToStart_ = on; }

  protected:
    void focusInEvent(QFocusEvent* event) override;

  private:
    bool caretToStart_ = false;
};
