#pragma once

#include <QString>

// Detached Ed25519 signatures of the archives the program downloads. The maker
// signs each archive with the release private key; the program unpacks an
// archive only when its signature verifies against the public key shipped in
// the program folder, so code from anywhere else never reaches the setup step.

// The signature file beside an archive.
QString SignatureFileOf(const QString& archive);

// True only when the signature file holds a valid signature of exactly the
// archive's bytes made with the private key of the PEM public key file. A
// missing key, signature or archive, or any other kind of key, gives false.
bool SignatureValid(const QString& archive, const QString& signatureFile,
                    const QString& publicKeyFile);

// Signs the archive with the PEM Ed25519 private key and writes the signature
// file; false with the reason in errorText when it cannot.
bool SignArchive(const QString& archive, const QString& privateKeyFile,
                 const QString& signatureFile, QString* errorText = nullptr);
