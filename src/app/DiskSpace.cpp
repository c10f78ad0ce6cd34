/*
 * Reports the free space on a folder's drive in megabytes, either as a number or as display text.
 */
#include "app/DiskSpace.h"

#include <QStorageInfo>

// Half a megabyte is added before dividing, so the result rounds to the nearest MB: 1,572,864
// bytes gives 2, and 400 KB gives 0. An invalid or unready volume, or a negative byte count, gives
// no value.
std::optional<qint64> FreeMBytes(const QString& folder) {
    const QStorageInfo storage(folder);
    if (!storage.isValid() || !storage.isReady()) return std::nullopt;
    const qint64 bytes = storage.bytesAvailable();
    if (bytes < 0) return std::nullopt;
    constexpr qint64 kMByte = 1024 * 1024;
    return (bytes + kMByte / 2) / kMByte;
}

QString FreeSpaceText(const QString& folder) {
    const std::optional<qint64> megabytes = FreeMBytes(folder);
    if (!megabytes) return {};
    return QString::number(*megabytes) + QStringLiteral(" MByte");
}
