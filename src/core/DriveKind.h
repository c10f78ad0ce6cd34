#pragma once

#include <QString>

// Which kind of drive a folder lies on. The backup dialog asks the user to put
// in the next disk when its folder is on a drive whose medium is taken out and
// put in (a floppy, a memory stick, a card); tests stand in for the platform.
class DriveKind {
  public:
    virtual ~DriveKind() = default;
    virtual bool isRemovable(const QString& folder) const = 0;

    // The operating system's answer.
    static const DriveKind& platform();
};

namespace LinuxDrives {

// The Linux answer from the mount table (the text of /proc/mounts) and the
// block device folder (/sys/block): the folder's drive is the mount with the
// longest mount point above it, and its device, or the disk the device is a
// partition of, says "1" in its "removable" file.
bool isRemovable(const QString& folder, const QString& mountTable, const QString& sysBlockFolder);

}  // namespace LinuxDrives
