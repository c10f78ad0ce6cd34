#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// What the maker signs for an archive of the update server: the name it is
// published under, the version of the program it installs (empty for the
// banner page), its length and its SHA-256. The signature file published
// beside the archive ("….sig") holds these lines and the signature of them, so
// that both the archive's bytes and the version they are taken for come only
// from the holder of the release key: the unsigned information file can no
// longer pass an older archive off as a newer one.
struct ArchiveManifest {
    QString archiveName;
    QString version;
    qint64 size = 0;
    // 32 bytes.
    QByteArray sha256;

    // The lines the signature covers.
    QByteArray signedText() const;
    // The lines read back; nothing for anything but exactly such lines.
    static std::optional<ArchiveManifest> parse(const QByteArray& text);
    // The manifest of an archive file: its length and hash read from disk.
    static std::optional<ArchiveManifest> ofFile(const QString& archive, const QString& archiveName,
                                                 const QString& version);
};

// A version as a manifest may carry it: the update's version number, a
// decimal number of at most nine characters.
bool IsVersionNumber(const QString& text);

// The contents of a signature file: the manifest's lines and the signature line.
QByteArray SignatureFileText(const ArchiveManifest& manifest, const QByteArray& signature);

// The manifest of a signature file whose signature verifies with the PEM
// public key file; nothing for a missing, foreign or malformed signature.
std::optional<ArchiveManifest> VerifiedManifest(const QByteArray& signatureFile,
                                                const QString& publicKeyFile);

// The maker's step: writes the signature file of an archive, published under
// archiveName as the given version; false with the reason in errorText.
bool SignArchive(const QString& archive, const QString& archiveName, const QString& version,
                 const QString& privateKeyFile, const QString& signatureFile,
                 QString* errorText = nullptr);
