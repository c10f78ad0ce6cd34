#pragma once

#include <QObject>

class QLineEdit;

// Masks a login field's text with "*" and lets the Ctrl key, pressed in the
// field while it holds text, show the text and mask it again.
class PasswordMasking : public QObject {
    Q_OBJECT
  public:
    enum class Start {
        // Masked from the start.
        Masked,
        // Masking begins when a key is typed into the field while it is empty.
        OnFirstKey,
    };

    // Installs a masking owned by the field itself.
    static PasswordMasking* install(QLineEdit* field, Start start);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit PasswordMasking(QLineEdit* field);

    QLineEdit* field_;
};
