/*
 * Checks a company's tax number by its length and by a weighted check digit, and reports a wrong
 * number to the user through Messages when the caller asks for it.
 */
#include "register/TaxNumberCheck.h"

#include "core/Messages.h"

namespace {

const QString kCorrectIt =
    QStringLiteral("Kérjük, hogy javítsa a hibát, mert a kérelem így nem adható be!");

bool checkDigitFits(const QString& digits) {
    // Worked example: for first digits 1234567 the sum is 9+14+9+4+45+42+21 = 144, so last is 4
    // and the eighth digit must be 6; a sum ending in 0 needs an eighth digit of 0.
    static constexpr int kWeights[7] = {9, 7, 3, 1, 9, 7, 3};
    int sum = 0;
    for (int i = 0; i < 7; ++i) {
        const int digit = digits.at(i).digitValue();
        if (digit < 0) return false;
        sum += kWeights[i] * digit;
    }
    const int last = sum % 10;
    const int eighth = digits.at(7).digitValue();
    if (eighth < 0) return false;
    return (eighth == 0 && last == 0) || eighth == 10 - last;
}

}  // namespace

int CheckTaxNumber(Messages& messages, const QString& name, const QString& digits, int show) {
    const QString number = digits.trimmed();
    if (name.trimmed().isEmpty() || number.isEmpty()) return 0;
    QString problem;
    // The length is tested first, so checkDigitFits only ever sees exactly 11 characters and its
    // reads up to position 7 stay in range.
    if (number.size() != 11)
        problem = QStringLiteral("Az adószám [%1] hibás, 11 számjegyből kell állnia!").arg(number);
    else if (!checkDigitFits(number))
        problem = QStringLiteral("Az adószám [%1] valószínűleg hibás!").arg(number);
    if (problem.isEmpty()) return 0;
    if (show > 0)
        messages.show(problem + u'\n' + kCorrectIt, QStringLiteral("Figyelem...kitöltési hiba!"),
                      Msg::Icon::Exclamation, true);
    return 1;
}
