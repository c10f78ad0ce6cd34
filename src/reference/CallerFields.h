#pragma once

#include <QString>

class QWidget;

// The fields of a window that called the picker, found by their control names
// (BK9_01S01, HELYSEG, IRODAIRSZ …) anywhere inside the window. Text goes into
// line edits, text boxes, combo boxes and labels; a tick into check boxes and
// other checkable buttons. A missing or unsuitable control is left alone and
// reported by the false result.
class CallerFields {
  public:
    explicit CallerFields(QWidget* window) : window_(window) {}

    bool setText(const QString& name, const QString& text) const;
    bool setChecked(const QString& name, bool checked) const;
    QString text(const QString& name) const;

  private:
    QWidget* find(const QString& name) const;
    QWidget* window_;
};
