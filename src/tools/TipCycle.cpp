/*
 * Reads and writes the tip settings through IniFile on the stored path, opening the file again for
 * every key. A read that gives an empty value, or a write that fails, is reported through
 * Messages, but the call still returns. nextTip checks CURRENT, reads that tip and stores the
 * number of the following tip, wrapping back to 1.
 */
#include "tools/TipCycle.h"

#include "core/IniFile.h"
#include "core/Messages.h"

namespace {

const QString kSection = QStringLiteral("TIP");
const QString kMissing = QStringLiteral("unknown");
constexpr int kBufferSize = 1000;

}  // namespace

TipCycle::TipCycle(QString iniPath, Messages& messages)
    : iniPath_(std::move(iniPath)), messages_(messages) {}

QString TipCycle::read(const QString& key) const {
    const QString value = IniFile(iniPath_).read(kSection, key, kMissing, kBufferSize);
    if (value.isEmpty())
        messages_.error(QStringLiteral(" Invalid Entry -> %1/%2").arg(kSection, key),
                        QStringLiteral("Betöltési Hiba"));
    return value;
}

bool TipCycle::exists(int tip) const {
    // A tip counts as present when its key reads as anything but the missing marker, so a tip
    // whose text is literally "unknown" counts as absent.
    return IniFile(iniPath_).read(kSection, QString::number(tip), kMissing, kBufferSize) !=
           kMissing;
}

bool TipCycle::write(const QString& key, const QString& value) const {
    if (IniFile(iniPath_).write(kSection, key, value)) return true;
    messages_.error(QStringLiteral(" Invalid Entry -> %1/%2").arg(kSection, key),
                    QStringLiteral("Betöltési Hiba"));
    return false;
}

bool TipCycle::showAtStart() const {
    // Surrounding spaces are ignored; any other value, the missing marker included, means off.
    return read(QStringLiteral("START")).trimmed() == QLatin1String("T");
}

bool TipCycle::setShowAtStart(bool on) const {
    return write(QStringLiteral("START"), on ? QStringLiteral("T") : QStringLiteral("F"));
}

QString TipCycle::nextTip() const {
    bool isNumber = false;
    int current = read(QStringLiteral("CURRENT")).toInt(&isNumber);
    // A missing, mistyped or outdated CURRENT (the tips were shortened since)
    // would show the word "unknown" as a tip; the cycle starts again instead.
    if (!isNumber || current < 1 || !exists(current)) current = 1;
    // This is reached only when tip 1 is missing too, so the file holds no tip; CURRENT is left as
    // it is.
    if (!exists(current)) return placeholder();
    const QString text = read(QString::number(current));
    // Example: with tips 1 to 3 and CURRENT 3, tip 3 is returned and CURRENT becomes 1.
    const int next = exists(current + 1) ? current + 1 : 1;
    // A failed write is reported, but the tip read is still returned.
    write(QStringLiteral("CURRENT"), QString::number(next));
    return text;
}
