#pragma once

#include <QString>

class Messages;

// The tips of the day in Tipp.INI (section "TIP"): the start-up switch
// "START", the number of the next tip "CURRENT" and the tips "1", "2", … The
// tips are shown in a cycle that starts again at 1 after the last one.
class TipCycle {
  public:
    TipCycle(QString iniPath, Messages& messages);

    // The text the tip window shows until a tip is asked for.
    static QString placeholder() { return QStringLiteral("Tip szövegek..."); }

    // Whether the tip window is to appear at every start ("START" is "T").
    bool showAtStart() const;
    // Stores the start-up switch; false, after the message, when it cannot be written.
    bool setShowAtStart(bool on) const;

    // The next tip's text; CURRENT moves on to the following tip, or back to 1
    // after the last one, and is stored. Without any tip in the file the
    // placeholder stays.
    QString nextTip() const;

  private:
    // A key's value as a 1000-character buffer reads it, "unknown" when the key
    // is missing; an empty value is reported.
    QString read(const QString& key) const;
    bool exists(int tip) const;
    bool write(const QString& key, const QString& value) const;

    QString iniPath_;
    Messages& messages_;
};
