#include "items/ItemChecks.h"

#include "core/Messages.h"
#include "register/DateRoutines.h"
#include "register/FilterChars.h"

namespace {

constexpr qint64 kLargestSerial = 30000;
const QString kTitle = QStringLiteral("Figyelem");
const QString kEdition08 = QStringLiteral("08");

bool askToStore(Messages& messages, const QString& text) {
    return messages.askYesNo(text, kTitle, Msg::Answer::No);
}

// A listed item repeats the entry when its first line reads the same. The
// lines of a split TEÁOR name end in a blank, so both sides are compared
// trimmed; an entry without a first line names no activity to repeat.
bool repeats(const ListedItem& item, const QString& line1, ItemMode mode, qint32 itemCode) {
    if (item.withdrawn) return false;
    if (mode == ItemMode::Change && item.itemCode == itemCode) return false;
    return !line1.isEmpty() && item.line1.trimmed() == line1;
}

}  // namespace

CheckResult CheckItem(Messages& messages, ItemValues& values, ItemMode mode, qint32 itemCode,
                      const QList<ListedItem>& listed, const TeaorLookup& teaor08) {
    if (values.year.isEmpty()) values.year = kEdition08;

    if (NumericValue(values.serial) > kLargestSerial) {
        messages.error(QStringLiteral("A tételkód [9/...] mező nem lehet nagyobb 30 000-nél!"),
                       kTitle);
        return CheckResult::SerialTooLarge;
    }
    if (values.line1.trimmed().isEmpty() && values.line2.trimmed().isEmpty()) {
        messages.error(QStringLiteral("A TEÁOR megnevezés mező nem lehet üres, javítsa!"), kTitle);
        return CheckResult::TextMissing;
    }
    const QString date = NormalizeDateText(values.date404);
    if (date.isEmpty()) {
        messages.error(QStringLiteral("A változás dátuma nem létező nap, kérjük, hogy javítsa: "
                                      "évévévév.hóhó.napnap legyen!"),
                       kTitle);
        return CheckResult::DateInvalid;
    }
    if (date != DateRoutines::kBlankMask) values.date404 = date;

    // A pasted code may carry a character no one sees; stored, it would not
    // be the code shown, and dropped, it would be a code nobody typed.
    if (HasHiddenChars(values.code)) {
        messages.error(QStringLiteral("A TEÁOR szám nem látható karaktert tartalmaz: [%1]\n"
                                      "Kérjük, hogy törölje a mezőt, és írja be újra a számot!")
                           .arg(HiddenCharsShown(values.code)),
                       kTitle);
        return CheckResult::CodeHidden;
    }
    const QString code = values.code.trimmed();
    if (!code.isEmpty() && code.size() < 4 &&
        !askToStore(messages, QStringLiteral("A TEÁOR számok vagy 4 jegyűek, vagy a mező üresen "
                                             "hagyható!\nMégis tároljam a tételt?")))
        return CheckResult::Declined;

    if (values.year == kEdition08 && !code.isEmpty() && teaor08.codeKnown &&
        !teaor08.codeKnown(code) &&
        !askToStore(messages, QStringLiteral("Ilyen TEÁOR szám: [%1] nincs a jelenlegi TEÁOR08 "
                                             "jegyzékben!\nMégis tároljam a tételt?")
                                  .arg(code)))
        return CheckResult::Declined;

    const QString line1 = values.line1.trimmed();
    if (values.year == kEdition08 && !line1.isEmpty() && teaor08.textKnown &&
        !teaor08.textKnown(line1) &&
        !askToStore(messages, QStringLiteral("Ilyen TEÁOR tétel: [%1] nincs a jelenlegi TEÁOR08 "
                                             "jegyzékben!\nMégis tároljam a tételt?")
                                  .arg(line1)))
        return CheckResult::Declined;

    for (const ListedItem& item : listed) {
        if (!repeats(item, line1, mode, itemCode)) continue;
        if (askToStore(
                messages,
                QStringLiteral("A %1 TEÁOR már létezik! Mégis tárolni akarja?").arg(values.code)))
            break;
        return CheckResult::Abandoned;
    }
    return CheckResult::Pass;
}
