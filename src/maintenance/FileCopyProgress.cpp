/*
 * Copies one file for the backup dialog in fixed blocks through SafeFile. Before writing, it
 * checks that the target may be written and asks before replacing an existing file. run chains the
 * refusal check, the overwrite question and copy; copy checks the target again because it can also
 * be called alone. Progress goes to the CopyProgress after every block. Any read, write or commit
 * failure ends in the same error message and an empty result. The locale only shapes the timestamp
 * and size in the overwrite question.
 */
#include "maintenance/FileCopyProgress.h"

#include "core/Messages.h"
#include "core/SafeFile.h"
#include "store/FileChecks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The separator a locale writes between the first two fields of a format,
// such as "." in "yyyy. MM. dd." or ":" in "HH:mm".
QString separatorOf(const QString& format, const QString& fallback) {
    // Example: "yyyy'-'MM" skips "yyyy", then takes "'-'" up to the M, and removing the quotes
    // leaves "-". A format that starts with a non-letter gives the text before its first field.
    qsizetype from = 0;
    while (from < format.size() && format.at(from).isLetter()) ++from;
    qsizetype to = from;
    while (to < format.size() && !format.at(to).isLetter()) ++to;
    QString separator = format.mid(from, to - from);
    separator.remove(u'\'');
    separator = separator.trimmed();
    // A format with nothing between its fields, such as "yyyyMMdd", falls back to the given
    // separator.
    return separator.isEmpty() ? fallback : separator;
}

}  // namespace

FileCopyProgress::FileCopyProgress(Messages& messages, CopyProgress& progress, QLocale locale)
    : messages_(messages), progress_(progress), locale_(std::move(locale)) {}

QString FileCopyProgress::groupedSize(qint64 size, const QLocale& locale) {
    QString digits = QString::number(size);
    // Inserts from the right in steps of three. For 1234567 a separator goes in before index 4,
    // then before index 1, giving "1,234,567" with a comma separator.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, locale.groupSeparator());
    return digits;
}

QString FileCopyProgress::overwriteQuestion(const QString& target, const QDateTime& modified,
                                            qint64 size, const QLocale& locale) {
    const QString date = separatorOf(locale.dateFormat(QLocale::ShortFormat), QStringLiteral("/"));
    const QString time = separatorOf(locale.timeFormat(QLocale::ShortFormat), QStringLiteral(":"));
    // The separators are quoted so the format reads them as literal text, whatever characters they
    // hold.
    const QString stamp =
        modified.toString(QStringLiteral("yy'%1'MM'%1'dd HH'%2'mm'%2'ss").arg(date, time));
    return QDir::toNativeSeparators(target) + u'\n' + stamp + QStringLiteral("     ") +
           groupedSize(size, locale) +
           QStringLiteral(" bytes\n\nA file már létezik. Felül akarja írni?");
}

bool FileCopyProgress::confirmOverwrite(const QString& target) {
    const QFileInfo info(target);
    if (!info.exists()) return true;
    if (unattended_) {
        // The error names the target, so a script's run shows why nothing was written.
        if (isDataFile(target)) return true;
        messages_.error(QStringLiteral("A(z) %1 már létezik, és nem adatfájl; felügyelet nélkül a "
                                       "program nem írja felül.")
                            .arg(QDir::toNativeSeparators(target)),
                        QStringLiteral("Adatarchiválás"));
        return false;
    }
    return messages_.askYesNo(overwriteQuestion(target, info.lastModified(), info.size(), locale_),
                              QStringLiteral("Adatarchiválás"));
}

FileCopyProgress::Result FileCopyProgress::run(const QString& source, const QString& target) {
    // Checked before the question, so the user is never asked about a target that could not be
    // written anyway.
    if (refused(target)) return {Outcome::Failed, 0};
    // Unattended, nobody declined: the target simply could not be written.
    if (!confirmOverwrite(target)) return {unattended_ ? Outcome::Failed : Outcome::Declined, 0};
    return copy(source, target);
}

bool FileCopyProgress::refused(const QString& target) {
    const QString refusal = SafeFile::targetRefusal(target);
    if (refusal.isEmpty()) return false;
    messages_.error(refusal, QStringLiteral("Adatarchiválás"));
    return true;
}

FileCopyProgress::Result FileCopyProgress::copy(const QString& source, const QString& target) {
    if (refused(target)) return {Outcome::Failed, 0};
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly)) return failed();
    SafeFile output(target);
    if (!output.open()) return failed();
    progress_.setPercent(0);

    const qint64 length = input.size();
    qint64 written = 0;
    while (written < length) {
        const QByteArray block = input.read(std::min(kBlockSize, length - written));
        // An empty read before the expected length is reached (the source shrank or could not be
        // read) stops the copy instead of looping forever.
        if (block.isEmpty() || !output.write(block)) return failed();
        written += block.size();
        // Rounded down, so that 100 means every byte is written, also when the
        // last block is a single byte of a long file.
        progress_.setPercent(static_cast<int>(100 * written / length));
    }
    // An empty file skips the loop, so 100 is set here to show it complete before the bar returns
    // to 0.
    if (length == 0) progress_.setPercent(100);
    if (!output.commit()) return failed();
    progress_.setPercent(0);
    return {Outcome::Copied, length};
}

FileCopyProgress::Result FileCopyProgress::failed() {
    messages_.show(QStringLiteral("Másolási Hiba!, Kérem próbálja újra..."),
                   Messages::programTitle(), Msg::Icon::None);
    return {Outcome::Failed, 0};
}
