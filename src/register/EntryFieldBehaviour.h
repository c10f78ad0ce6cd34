#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>

class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QLabel;
class QLineEdit;
class QStatusBar;
class QWidget;

// The hints the register entry windows show in their status bar.
namespace EntryHints {
inline const QString kShortName =
    QStringLiteral("A cég nyilvántartási neve. Pl.: Maravon Kft. Kötelező megadni!");
inline const QString kFormName = QStringLiteral("A cég neve az űrlapon. Pl.: Maravon Kft.!");
inline const QString kRegistration =
    QStringLiteral("Adja meg a cégjegyzékszámot. Például: 01-09-563718.");
inline const QString kTaxNumber = QStringLiteral("Adja meg az adószámot. Például: 24861359-2-42.");
inline const QString kSubmissionName =
    QStringLiteral("A beadvány nyilvántartási neve. Pl.: 25 db. TEÁOR változás. Kötelező megadni!");
inline const QString kSignatory =
    QStringLiteral("Adja meg az aláíró/képvislő nevét. Pl.: Minta Elek!");
inline const QString kPlace = QStringLiteral("Adja meg keltezés-helység nevét. Pl.: Budapest!");
inline const QString kDate =
    QStringLiteral("Adja meg a keltezés-dátumot. Pl.: 2012.05.01. Kötelező megadni!");
}  // namespace EntryHints

// The status bar of an entry window (sbrHelp) with its first panel, Panel1,
// which shows the hint of the field that has the focus.
QStatusBar* MakeHintBar(QWidget* window, QLabel*& panel);

// The buttons of an entry window, right-aligned in one row, none of them taking
// Enter (Enter moves between the fields).
QHBoxLayout* MakeButtonRow(std::initializer_list<QPushButton*> buttons);

// Shows hint in panel whenever field gets the focus.
void ShowHintOnFocus(QWidget* field, QLabel* panel, const QString& hint);

// Enter in field moves the focus to the field next() names at that moment.
void MoveFocusOnEnter(QWidget* field, std::function<QWidget*()> next);

// The field never holds a hidden character (WithoutHiddenChars): typed,
// pasted or set by the program, what it shows is what will be stored.
void DropHiddenChars(QLineEdit* field);

// A frame whose block is not in use: every field and button in it disabled,
// fields grey (&HC0C0C0) with black text, and the notes hidden.
void DisableFrame(QGroupBox* frame, const QList<QWidget*>& notes);
