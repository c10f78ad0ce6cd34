#include "app/LoginScramble.h"

#include <QList>
#include <array>

namespace {

constexpr int kGroupSize = 10;

// Three fillers of 4, 3 and 2 characters make up the nine after each character.
const std::array<QString, 3>& fillers() {
    static const std::array<QString, 3> parts = {QStringLiteral("K7mQ"), QStringLiteral("x2R"),
                                                 QStringLiteral("9p")};
    return parts;
}

using Order = std::array<int, 3>;

// The order of the fillers for each position in the cycle of four; every
// position differs between names and passwords.
constexpr std::array<Order, 4> kNameOrders = {{{0, 1, 2}, {2, 0, 1}, {1, 2, 0}, {0, 2, 1}}};
constexpr std::array<Order, 4> kPasswordOrders = {{{1, 0, 2}, {2, 1, 0}, {0, 2, 1}, {1, 2, 0}}};

}  // namespace

QString ScrambleText(const QString& text, const QString& mode) {
    const auto& orders = mode == QLatin1String("1") ? kPasswordOrders : kNameOrders;
    QString scrambled;
    // Whole code points, so that a character outside the basic plane is not torn
    // into halves that the UTF-8 settings file could not hold.
    const QList<uint> characters = text.toUcs4();
    scrambled.reserve(characters.size() * kGroupSize);
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const char32_t character = characters[i];
        scrambled += QString::fromUcs4(&character, 1);
        for (const int part : orders[i % orders.size()]) scrambled += fillers()[part];
    }
    return scrambled;
}

QString UnscrambleText(const QString& text) {
    QList<uint> stored = text.trimmed().toUcs4();
    if (stored.isEmpty()) return QString();
    // Settings values are trimmed when read, which takes away a leading blank of
    // the text itself: the groups then come up one character short.
    if (stored.size() > kGroupSize && stored.size() % kGroupSize == kGroupSize - 1)
        stored.prepend(u' ');
    const auto characterAt = [&](qsizetype i) {
        const char32_t character = stored[i];
        return QString::fromUcs4(&character, 1);
    };
    if (stored.size() <= kGroupSize) return characterAt(0);
    QString plain;
    for (qsizetype i = 0; i + kGroupSize <= stored.size(); i += kGroupSize) plain += characterAt(i);
    return plain;
}
