/*
 * Decides where the XML and PDF exports may write. It completes the file name, joins it to the
 * folder, refuses links, folders, devices and data files, asks before an existing file is
 * overwritten, and keeps the chosen export folder in the network INI. ExportTargetCheck runs the
 * folder test, then CompleteExportName, then ConfirmOverwrite, and writes the completed name back
 * through its reference argument for the caller.
 */
#include "export/ExportTarget.h"

#include "core/AppContext.h"
#include "core/IniFile.h"
#include "core/SafeFile.h"
#include "store/FileChecks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kIniSection = QStringLiteral("ExportDatabase");

QString shownPath(const QString& folder, const QString& name) {
    return QDir::toNativeSeparators(ExportTargetPath(folder, name));
}

}  // namespace

QString ExportTargetRefusal(const QString& path) {
    const QFileInfo target(path);
    const QString shown = QDir::toNativeSeparators(path);
    // A link is refused in SafeFile's wording before the folder test, because isDir would follow
    // the link.
    if (target.isSymLink()) return SafeFile::targetRefusal(path);
    if (target.isDir())
        return QStringLiteral("A(z) %1 egy könyvtár, nem lehet az export fájl!").arg(shown);
    // A missing target is accepted; the non-plain test and the data-file test apply only to
    // something that exists.
    if (!target.exists()) return {};
    if (!target.isFile())
        return QStringLiteral("A(z) %1 nem közönséges fájl, az export nem írhatja felül!")
            .arg(shown);
    if (isDataFile(path))
        return QStringLiteral("A(z) %1 adatbázis fájl, az export nem írhatja felül!").arg(shown);
    return {};
}

bool IsEarlierXmlExport(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // The export writes its declaration and the form's root element first; a
    // reader may have re-saved it with a byte order mark or line breaks.
    QByteArray head = file.read(512);
    if (head.startsWith("\xEF\xBB\xBF")) head.remove(0, 3);
    head = head.trimmed();
    if (!head.startsWith("<?xml")) return false;
    const qsizetype declarationEnd = head.indexOf("?>");
    if (declarationEnd < 0) return false;
    // The root element must follow the declaration directly, blank space aside; a comment or a
    // doctype between them makes the answer false.
    return head.mid(declarationEnd + 2).trimmed().startsWith("<nyomtatvanyok");
}

QString DefaultExportName(const QDate& day, const QString& type) {
    // The yyyy.MM.dd text is cut from its third character, eight characters long, so the century
    // is dropped and the name carries yy.MM.dd.
    return QStringLiteral("NAV_cg") + day.toString(QStringLiteral("yyyy.MM.dd")).mid(2, 8) + type;
}

QString CompleteExportName(const QString& name, const QString& type, const QDate& day) {
    if (name.isEmpty()) return DefaultExportName(day, type);
    // The last four characters are compared with the type regardless of letter case: Report.XML
    // stays as it is, Report becomes Report.xml, and any name shorter than five characters gets
    // the type appended.
    if (name.size() < 5) return name + type;
    if (name.right(4).compare(type, Qt::CaseInsensitive) != 0) return name + type;
    return name;
}

QString ExportTargetPath(const QString& folder, const QString& name) {
    QString base = QDir::fromNativeSeparators(folder);
    while (base.size() > 1 && base.endsWith(u'/')) base.chop(1);
    return base + u'/' + name;
}

bool ConfirmOverwrite(AppContext& context, const QString& folder, const QString& name) {
    // No question is asked when nothing exists at the joined path.
    if (!QFileInfo::exists(ExportTargetPath(folder, name))) return true;
    // The default answer is No, so merely confirming the box keeps the existing file.
    return context.messages().askYesNo(
        QStringLiteral("A célfájl %1 már létezik! A művelet folytatása a fájl felülírásával "
                       "jár!\nFolytassam a műveletet?")
            .arg(shownPath(folder, name)),
        QStringLiteral("Figyelem!"), Msg::Answer::No, true);
}

ExportTargetVerdict ExportTargetCheck(AppContext& context, const QString& folder, QString& name,
                                      const QString& type) {
    // An empty folder is reported as unavailable rather than being taken as the working folder;
    // the isDir test uses / separators.
    if (folder.isEmpty() || !QFileInfo(QDir::fromNativeSeparators(folder)).isDir()) {
        context.messages().error(
            QStringLiteral("A %1 könyvtár nem elérhető, válasszon másikat!").arg(folder),
            Messages::warningTitle());
        return ExportTargetVerdict::FolderMissing;
    }
    // The name is completed only after the folder has passed, and the overwrite question then
    // looks at the completed name.
    name = CompleteExportName(name, type, context.clock().today());
    return ConfirmOverwrite(context, folder, name) ? ExportTargetVerdict::Proceed
                                                   : ExportTargetVerdict::Declined;
}

QString RememberedExportFolder(const AppContext& context) {
    return IniFile::nullTrim(
        IniFile(context.paths().networkIni()).read(kIniSection, QStringLiteral("ExportDatabase")));
}

void RememberExportFolder(const AppContext& context, const QString& folder) {
    context.supportLib().writeIni(kIniSection, QStringLiteral("ExportDataBase"), folder,
                                  context.paths().networkIni());
}

QString DayExportFolder(AppContext& context) {
    const QString folder = context.paths().exportFolder(context.clock().today());
    // An existing folder is used as it is; otherwise mkpath creates it together with any missing
    // parents.
    if (QFileInfo(folder).isDir() || QDir().mkpath(folder)) return folder;
    context.messages().error(QStringLiteral(" Az export könyvtár létrehozása <<%1>> nem sikeült!")
                                 .arg(QDir::toNativeSeparators(folder)),
                             Messages::warningTitle());
    // An empty result tells the caller that the failure has already been reported.
    return QString();
}
