#pragma once

#include <QString>
#include <QtTest>

// Types text into a widget one key press at a time, as a keyboard would.
// QTest::keyClicks only knows Latin-1; Hungarian "ő" and "ű" need this.
inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        const QChar upper = c.toUpper();
        const auto key = upper.unicode() < 0x100 ? Qt::Key(upper.unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
    }
}
