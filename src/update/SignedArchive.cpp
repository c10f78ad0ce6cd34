#include "update/SignedArchive.h"

#include "core/ProgramPaths.h"
#include "update/ArchiveSignature.h"
#include "update/UpdateServer.h"
#include "update/WebDownload.h"

#include <QFile>

bool SignedArchive::downloadArchive() const {
    return WebDownload(url, path);
}

bool SignedArchive::downloadAndVerifySignature(const ProgramPaths& paths) const {
    const QString signature = SignatureFileOf(path);
    // A signature left from an earlier download must not stand in for a missing one.
    QFile::remove(signature);
    return WebDownload(UpdateServer::signatureOf(url), signature) &&
           SignatureValid(path, signature, paths.releasePublicKey());
}
