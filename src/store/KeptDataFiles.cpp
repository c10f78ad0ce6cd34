/*
 * Keeps one open connection per data file path and reuses it while the file's size, modification
 * time and status-change time match the stamp taken when it was opened; otherwise the file is
 * opened afresh. A cached connection retakes its lock on reuse, and each Read lets it go again.
 * One instance per context is made on first use.
 */
#include "store/KeptDataFiles.h"

#include "core/AppContext.h"

#include <QFileInfo>

KeptDataFiles::Stamp KeptDataFiles::stampOf(const QString& path) {
    const QFileInfo file(path);
    return {file.size(), file.lastModified(), file.metadataChangeTime()};
}

KeptDataFiles::Read KeptDataFiles::read(const QString& path, const QString& password) {
    const Stamp now = stampOf(path);
    auto kept = files_.find(path);
    // Equal stamps mean the same unchanged file, so the connection is reused, and its lock, let go
    // by the last Read, is taken again.
    if (kept != files_.end() && kept->second.stamp == now) {
        kept->second.db->takeLockAgain();
        return Read(*kept->second.db);
    }
    // The stale entry is destroyed before the new connection is made.
    if (kept != files_.end()) files_.erase(kept);
    // Opening takes the lock file; the read lets it go.
    auto db = std::make_unique<Database>(path, password);
    Database& opened = *db;
    files_[path] = Kept{now, std::move(db)};
    return Read(opened);
}

void KeptDataFiles::close(const QString& path) {
    files_.erase(path);
}

KeptDataFiles& KeptDataFiles::of(AppContext& context) {
    if (!context.keptDataFiles) context.keptDataFiles = std::make_shared<KeptDataFiles>();
    return *context.keptDataFiles;
}
