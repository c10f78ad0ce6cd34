#include "core/DriveKind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// The mount table writes blanks, tabs, line feeds and back slashes in names as
// three octal digits after a back slash.
QString unescapeMountField(const QString& field) {
    QString text;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field.at(i) == u'\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                text += QChar(code);
                i += 3;
                continue;
            }
        }
        text += field.at(i);
    }
    return text;
}

bool isUnder(const QString& folder, const QString& mountPoint) {
    if (mountPoint == QLatin1String("/")) return folder.startsWith(u'/');
    return folder == mountPoint || folder.startsWith(mountPoint + u'/');
}

QString deviceOfFolder(const QString& folder, const QString& mountTable) {
    QString device;
    qsizetype longest = -1;
    for (const QString& line : mountTable.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        if (fields.size() < 2) continue;
        const QString mountPoint = unescapeMountField(fields.at(1));
        // A later mount on the same point hides the earlier one.
        if (isUnder(folder, mountPoint) && mountPoint.size() >= longest) {
            longest = mountPoint.size();
            device = unescapeMountField(fields.at(0));
        }
    }
    return device;
}

QString readFlag(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed()
                                          : QString();
}

}  // namespace

namespace LinuxDrives {

bool isRemovable(const QString& folder, const QString& mountTable, const QString& sysBlockFolder) {
    const QFileInfo info(folder);
    const QString real = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(folder);
    QString device = deviceOfFolder(real, mountTable);
    if (!device.startsWith(QLatin1String("/dev/"))) return false;
    // Mounted through a link such as /dev/disk/by-uuid/…: the link names the device.
    const QString target = QFileInfo(device).canonicalFilePath();
    if (!target.isEmpty()) device = target;
    const QString name = QFileInfo(device).fileName();

    const QDir blocks(sysBlockFolder);
    if (blocks.exists(name)) return readFlag(blocks.filePath(name + "/removable")) == "1";
    // A partition is listed inside the folder of its disk.
    for (const QString& disk : blocks.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (QFileInfo(blocks.filePath(disk + u'/' + name)).isDir())
            return readFlag(blocks.filePath(disk + "/removable")) == "1";
    return false;
}

}  // namespace LinuxDrives

namespace {

class PlatformDriveKind : public DriveKind {
  public:
    bool isRemovable(const QString& folder) const override {
#ifdef _WIN32
        // The drive is named by the folder's first two characters ("A:").
        const QString root = QDir::toNativeSeparators(folder).left(2) + u'\\';
        return GetDriveTypeW(reinterpret_cast<const wchar_t*>(root.utf16())) == DRIVE_REMOVABLE;
#else
        QFile mounts(QStringLiteral("/proc/mounts"));
        if (!mounts.open(QIODevice::ReadOnly)) return false;
        return LinuxDrives::isRemovable(folder, QString::fromUtf8(mounts.readAll()),
                                        QStringLiteral("/sys/block"));
#endif
    }
};

}  // namespace

const DriveKind& DriveKind::platform() {
    static const PlatformDriveKind kind;
    return kind;
}
