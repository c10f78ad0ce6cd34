/*
 * Unpacks ARJ archives with the external arj program in stages. The listing is read first, and the
 * archive is turned away if any name would escape the target. The archive is then extracted into a
 * temporary folder under the target, and that tree is checked for links and for paths that resolve
 * outside it. Only after that are its plain files renamed into place. QTemporaryDir removes the
 * temporary folder, with anything left in it, when ArjExtract returns.
 */
#include "update/ArjExtract.h"

#include "update/RunAndWait.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Empty when no arj is on the search path, and ArjEntryNames then gives false.
QString archiver() {
    return QStandardPaths::findExecutable(QStringLiteral("arj"));
}

// Everything under the fresh folder must be a plain file or folder inside it:
// a link could point anywhere once moved into place.
bool StaysInside(const QString& folder, QStringList& files) {
    // The trailing slash stops a sibling that shares the prefix, such as a folder "fresh2" beside
    // "fresh", from passing the startsWith test.
    const QString root = QFileInfo(folder).canonicalFilePath() + u'/';
    QDirIterator walk(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QFileInfo entry(walk.next());
        if (entry.isSymLink() || !(entry.isFile() || entry.isDir())) return false;
        if (!entry.canonicalFilePath().startsWith(root)) return false;
        // Files are collected relative to the root: root /t/.x/ and file /t/.x/a/b.txt give
        // a/b.txt. Folders are not listed because MoveInto creates them.
        if (entry.isFile()) files << entry.canonicalFilePath().mid(root.size());
    }
    return true;
}

bool MoveInto(const QString& from, const QStringList& files, const QString& target) {
    QDir targetDir(target);
    for (const QString& relative : files) {
        const QString destination = targetDir.filePath(relative);
        if (!QDir().mkpath(QFileInfo(destination).absolutePath())) return false;
        // An existing file is removed first because QFile::rename does not overwrite its
        // destination.
        if (QFileInfo::exists(destination) && !QFile::remove(destination)) return false;
        if (!QFile::rename(QDir(from).filePath(relative), destination)) return false;
    }
    return true;
}

}  // namespace

bool EntryLeavesTarget(const QString& name) {
    QString path = name;
    path.replace(u'\\', u'/');
    if (path.startsWith(u'/')) return true;
    // A ':' as the second character marks a drive-letter name such as C:x or C:/x.
    if (path.size() >= 2 && path.at(1) == u':') return true;
    const QStringList steps = path.split(u'/');
    // Only a whole ".." step counts, so a name like "a..b" passes.
    return steps.contains(QStringLiteral(".."));
}

bool ArjEntryNames(const QString& archive, QStringList& names) {
    const QString program = archiver();
    if (program.isEmpty()) return false;
    const ProcessOutcome listing = RunAndWait(program, {QStringLiteral("v"), archive});
    if (!listing.succeeded()) return false;
    // "001) name" for every entry, and "N files" in the summary line.
    static const QRegularExpression entry(QStringLiteral(R"(^\d{3,}\) (.*)$)"));
    static const QRegularExpression summary(QStringLiteral(R"(^\s*(\d+) files?\s)"));
    // Stays -1 until a summary line is seen, so a listing without one never matches the name
    // count, not even an empty listing.
    int counted = -1;
    names.clear();
    for (const QString& line : QString::fromLatin1(listing.output).split(u'\n')) {
        const QString text = line.endsWith(u'\r') ? line.chopped(1) : line;
        // The entry pattern is tried first, so a line that matches both patterns counts as a name.
        if (const QRegularExpressionMatch match = entry.match(text); match.hasMatch())
            names << match.captured(1);
        else if (const QRegularExpressionMatch total = summary.match(text); total.hasMatch())
            counted = total.captured(1).toInt();
    }
    // A name the listing could not show on its line is not one to trust.
    return counted == names.size();
}

Unpacking ArjExtract(const QString& archive, const QString& targetFolder) {
    // A missing archive changes nothing in the target and is reported as Done.
    if (!QFileInfo::exists(archive)) return Unpacking::Done;
    QStringList names;
    if (!ArjEntryNames(archive, names)) return Unpacking::Failed;
    for (const QString& name : names)
        if (EntryLeavesTarget(name)) return Unpacking::LeavesFolder;

    if (!QDir().mkpath(targetFolder)) return Unpacking::Failed;
    // The fresh folder is created inside the target, so each later rename stays on one volume.
    // QTemporaryDir replaces the XXXXXX with random characters.
    QTemporaryDir fresh(QDir(targetFolder).filePath(QStringLiteral(".kicsomagolas-XXXXXX")));
    if (!fresh.isValid()) return Unpacking::Failed;
    const ProcessOutcome unpacked =
        RunAndWait(archiver(), {QStringLiteral("x"), QFileInfo(archive).absoluteFilePath(),
                                fresh.path() + u'/', QStringLiteral("-yrv")});
    if (!unpacked.succeeded()) return Unpacking::Failed;
    QStringList files;
    // The extracted tree is checked again after unpacking, because the listing check covers only
    // the names and not what the extracted entries turned out to be.
    if (!StaysInside(fresh.path(), files)) return Unpacking::LeavesFolder;
    return MoveInto(fresh.path(), files, targetFolder) ? Unpacking::Done : Unpacking::Failed;
}
