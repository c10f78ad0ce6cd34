#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

class Messages;

// How far the copy of one file has got, in percent; the backup dialog shows it
// on its progress bar.
class CopyProgress {
  public:
    virtual ~CopyProgress() = default;
    virtual void setPercent(int percent) = 0;
};

// Copies one file in blocks of 1024 bytes for the backup dialog, showing the
// share copied after every block: 100 only once the last block is written,
// 0 again when the file is done. Asks before it replaces an existing target.
// The target is written beside its place and put there only when complete, so
// a copy that fails leaves an earlier file of that name as it was. A target
// that is a link or not a plain file is refused with its reason, never written.
class FileCopyProgress {
  public:
    static constexpr qint64 kBlockSize = 1024;

    enum class Outcome { Copied, Declined, Failed };
    struct Result {
        Outcome outcome = Outcome::Failed;
        // The source's length when copied, otherwise 0.
        qint64 bytes = 0;
    };

    // The locale gives the date, time and thousands separators of the question.
    FileCopyProgress(Messages& messages, CopyProgress& progress, QLocale locale = QLocale());

    // A script's run asks nothing: an existing target is then replaced only
    // when it is a data file (an earlier archive, the data file a restore
    // replaces), and anything else at its place is refused.
    void setUnattended(bool unattended) { unattended_ = unattended; }

    // The question about an existing target, then the copy.
    Result run(const QString& source, const QString& target);

    // Asks whether an existing target may be replaced; true when there is none.
    bool confirmOverwrite(const QString& target);
    // The copy alone; reports "Másolási Hiba!, Kérem próbálja újra..." when it fails.
    Result copy(const QString& source, const QString& target);

    // "<target>\n<yy/MM/dd HH:mm:ss>     <size> bytes\n\nA file már létezik. Felül akarja írni?"
    static QString overwriteQuestion(const QString& target, const QDateTime& modified, qint64 size,
                                     const QLocale& locale);
    // The size grouped by thousands with the locale's separator.
    static QString groupedSize(qint64 size, const QLocale& locale);

  private:
    // Tells the user why nothing may be written at target; false when it may.
    bool refused(const QString& target);
    Result failed();

    Messages& messages_;
    CopyProgress& progress_;
    QLocale locale_;
    bool unattended_ = false;
};
