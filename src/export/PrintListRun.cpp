/*
 * Sends the TEÁOR sheets named in the print list to the report engine, either printed with the
 * requested copies or exported once as a file, and maps export format codes to file extensions.
 * PrintListRun reads the pages to print first and only then shows the bar and status line through
 * ShownProgress, so a failed read never shows them. Any exception ends the run with false, after
 * the bar has been hidden again.
 */
#include "export/PrintListRun.h"

#include "core/AppContext.h"
#include "export/PrintList.h"
#include "export/PrintProgress.h"
#include "export/ReportEngine.h"

#include <QDir>

namespace {

// Keeps the dialog's progress bar and status line up for the length of a run.
class ShownProgress {
  public:
    // A null progress makes both constructor and destructor do nothing; the destructor hides what
    // the constructor showed, also when an exception leaves the run.
    explicit ShownProgress(PrintProgress* progress) : progress_(progress) {
        if (progress_ == nullptr) return;
        progress_->showStatus(true);
        progress_->showBar(true);
    }
    ~ShownProgress() {
        if (progress_ == nullptr) return;
        progress_->showStatus(false);
        progress_->showBar(false);
    }
    ShownProgress(const ShownProgress&) = delete;
    ShownProgress& operator=(const ShownProgress&) = delete;

  private:
    PrintProgress* progress_;
};

// Strips the extension case-insensitively, and only when something is left: "lista.PDF" with
// ".pdf" gives "lista", while ".pdf" alone stays as it is.
QString baseNameWithout(const QString& fileName, const QString& extension) {
    if (fileName.size() > extension.size() && fileName.endsWith(extension, Qt::CaseInsensitive))
        return fileName.left(fileName.size() - extension.size());
    return fileName;
}

}  // namespace

QString PrintRunExtension(int formatCode) {
    switch (formatCode) {
        case 14:
            return QStringLiteral(".doc");
        case 31:
            return QStringLiteral(".pdf");
        case 32:
            return QStringLiteral(".html");
        case 37:
            return QStringLiteral(".xml");
        // Every other code, including the request's default 35, exports as RTF.
        default:
            return QStringLiteral(".rtf");
    }
}

bool PrintListRun(AppContext& context, ReportEngine& engine, const PrintRunRequest& request,
                  PrintProgress* progress) {
    const int copies = request.copies <= 0 ? 1 : request.copies;
    const QString extension = PrintRunExtension(request.formatCode);
    const QString sheetType = TeaorSheetType();
    const QString reportFile = context.paths().reportFile(sheetType);
    const QString prefix = QStringLiteral("{%1.BELEPKOD}=").arg(sheetType);
    const QString baseName = baseNameWithout(request.exportFileName, extension);

    try {
        const TeaorPagesToPrint teaor = ReadTeaorPagesToPrint(context);
        const ShownProgress shown(progress);

        // Collated printing repeats the whole list once per copy; otherwise one pass asks for all
        // copies at once. Three copies collated give three passes of one copy, uncollated one pass
        // of three; an export is always a single pass.
        const bool passPerCopy = !request.exporting && request.collate;
        const int passes = passPerCopy ? copies : 1;
        const int copiesPerPrint = passPerCopy ? 1 : copies;
        for (int pass = 0; pass < passes; ++pass) {
            if (progress != nullptr) {
                progress->setRange(0, request.expectedPages);
                progress->setValue(0);
            }
            // An unlisted or empty TEÁOR set still counts as success, after the bar has been
            // reset.
            if (!teaor.listed || teaor.pages == 0) continue;
            const int n = teaor.pages;
            if (progress != nullptr) {
                progress->setStatus(QStringLiteral("%1. - %2. TEÁOR lapok...")
                                        .arg(teaor.otherSheetsBefore)
                                        .arg(teaor.otherSheetsBefore + n));
                // With 2 other sheets and 4 pages the status reads "2. - 6. TEÁOR lapok..."; the
                // bar moves only when the pages fit its range.
                if (n <= request.expectedPages) progress->setValue(n);
            }
            if (!request.exporting) {
                if (!engine.print(reportFile, prefix, context.entryCode, copiesPerPrint,
                                  request.collate))
                    return false;
            } else {
                if (!engine.exportFile(reportFile, prefix, context.entryCode, request.exportFolder,
                                       extension, baseName))
                    return false;
                QString folder = QDir::fromNativeSeparators(request.exportFolder);
                while (folder.size() > 1 && folder.endsWith(u'/')) folder.chop(1);
                context.messages().show(
                    QStringLiteral("Az export fájlt a(z) [%1] eléréssel létrehoztam!")
                        .arg(QDir::toNativeSeparators(folder + u'/' + baseName + extension)),
                    Messages::warningTitle(), Msg::Icon::Exclamation);
            }
        }
        return true;
    } catch (const std::exception&) {
        // The engine has said what went wrong; a run that cannot read its lists ends quietly.
        return false;
    }
}
