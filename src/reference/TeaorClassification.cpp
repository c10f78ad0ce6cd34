#include "reference/TeaorClassification.h"

namespace TeaorClassifications {

QString DisplayName(TeaorClassification classification) {
    return classification == TeaorClassification::Teaor25 ? QStringLiteral("TEÁOR'25")
                                                          : QStringLiteral("TEÁOR'08");
}

QString ShortName(TeaorClassification classification) {
    return classification == TeaorClassification::Teaor25 ? QStringLiteral("25")
                                                          : QStringLiteral("08");
}

std::optional<TeaorClassification> FromShortName(const QString& text) {
    if (text == QLatin1String("08")) return TeaorClassification::Teaor08;
    if (text == QLatin1String("25")) return TeaorClassification::Teaor25;
    return std::nullopt;
}

QString Table(TeaorClassification classification) {
    return classification == TeaorClassification::Teaor25 ? QStringLiteral("TEAOR25")
                                                          : QStringLiteral("TEAOR");
}

}  // namespace TeaorClassifications
