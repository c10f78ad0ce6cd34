#include "items/ItemChecks.h"

#include "core/Messages.h"
#include "register/DateRoutines.h"
#include "register/FilterChars.h"

namespace {

constexpr qint64 kLargestSerial = 30000;

bool askToStore(Messages& messages, const QString& text) {
    return messages.askYesNo(text, Messages::warningTitle(), Msg::Answer::No);
}

// A listed item repeats the entry when its first line reads the same. The
// lines of a split TEÁOR name end in a blank, so both sides are compared
// trimmed; an entry without a first line names no activity to repeat.
bool repeats(const ListedItem& item, const QString& line1, ItemMode mode, qint32 itemCode) {
    if (item.withdrawn) return false;
    if (mode == ItemMode::Change && item.itemCode == itemCode) return false;
    return !line1.isEmpty() && item.line1.trimmed() == line1;
}

// A code of the other classification is named as one, so that the user sees
// why the list in use does not know it.
QString unknownCodeText(const TeaorLookup& current, const QString& code) {
    QString text = QStringLiteral("Ilyen TEÁOR szám: [%1] nincs a jelenlegi %2 jegyzékben!")
                       .arg(code, current.edition.listName);
    const QString other =
        current.otherClassification ? current.otherClassification(code) : QString();
    if (!other.isEmpty())
        text += QStringLiteral("\nEz %1 szám, a nyilvántartás viszont %2 szerint dolgozik.")
                    .arg(other, QStringLiteral("TEÁOR'") + current.edition.year);
    return text + QStringLiteral("\nMégis tároljam a tételt?");
}

}  // namespace

CheckResult CheckItem(Messages& messages, ItemValues& values, ItemMode mode, qint32 itemCode,
                      const QList<ListedItem>& listed, const TeaorLookup& current) {
    const TeaorListEdition& edition = current.edition;
    if (values.year.isEmpty()) values.year = edition.year;

    if (NumericValue(values.serial) > kLargestSerial) {
        messages.error(QStringLiteral("A tételkód [9/...] mező nem lehet nagyobb 30 000-nél!"),
                       Messages::warningTitle());
        return CheckResult::SerialTooLarge;
    }
    if (values.line1.trimmed().isEmpty() && values.line2.trimmed().isEmpty()) {
        messages.error(QStringLiteral("A TEÁOR megnevezés mező nem lehet üres, javítsa!"),
                       Messages::warningTitle());
        return CheckResult::TextMissing;
    }
    const QString date = NormalizeDateText(values.date404);
    if (date.isEmpty()) {
        messages.error(QStringLiteral("A változás dátuma nem létező nap, kérjük, hogy javítsa: "
                                      "évévévév.hóhó.napnap legyen!"),
                       Messages::warningTitle());
        return CheckResult::DateInvalid;
    }
    if (date != DateRoutines::kBlankMask) values.date404 = date;

    // A pasted code may carry a character no one sees; stored, it would not
    // be the code shown, and dropped, it would be a code nobody typed.
    if (HasHiddenChars(values.code)) {
        messages.error(QStringLiteral("A TEÁOR szám nem látható karaktert tartalmaz: [%1]\n"
                                      "Kérjük, hogy törölje a mezőt, és írja be újra a számot!")
                           .arg(HiddenCharsShown(values.code)),
                       Messages::warningTitle());
        return CheckResult::CodeHidden;
    }
    const QString code = values.code.trimmed();
    if (!code.isEmpty() && code.size() < 4 &&
        !askToStore(messages, QStringLiteral("A TEÁOR számok vagy 4 jegyűek, vagy a mező üresen "
                                             "hagyható!\nMégis tároljam a tételt?")))
        return CheckResult::Declined;

    if (values.year == edition.year && !code.isEmpty() && current.codeKnown &&
        !current.codeKnown(code) && !askToStore(messages, unknownCodeText(current, code)))
        return CheckResult::Declined;

    const QString line1 = values.line1.trimmed();
    if (values.year == edition.year && !line1.isEmpty() && current.textKnown &&
        !current.textKnown(line1) &&
        !askToStore(messages, QStringLiteral("Ilyen TEÁOR tétel: [%1] nincs a jelenlegi %2 "
                                             "jegyzékben!\nMégis tároljam a tételt?")
                                  .arg(line1, edition.listName)))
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
