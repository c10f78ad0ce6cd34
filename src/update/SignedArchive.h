#pragma once

#include <QString>
#include <QUrl>

class ProgramPaths;

// An archive of the maker's server with its detached signature beside it.
struct SignedArchive {
    QUrl url;
    // Where the archive is stored; the signature goes beside it.
    QString path;

    // Downloads the archive alone; false when it could not be stored.
    bool downloadArchive() const;
    // Downloads the signature and checks the stored archive against the
    // program's public key; false for a missing, wrong or foreign signature and
    // for an archive that is not exactly what was signed.
    bool downloadAndVerifySignature(const ProgramPaths& paths) const;
};
