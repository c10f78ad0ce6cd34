#pragma once

#include <QByteArray>
#include <QString>

// Ed25519 signatures made with the maker's release key. The program trusts
// what the maker signed only when the signature verifies against the public
// key shipped in the program folder, so that code from anywhere else never
// reaches the setup step.

// True only when signature is a valid signature of exactly these bytes made
// with the private key of the PEM public key file. A missing or unreadable
// key, or any other kind of key, gives false.
bool SignatureValid(const QByteArray& message, const QByteArray& signature,
                    const QString& publicKeyFile);

// Signs the bytes with the PEM Ed25519 private key; false with the reason in
// errorText when it cannot.
bool SignBytes(const QByteArray& message, const QString& privateKeyFile, QByteArray& signature,
               QString* errorText = nullptr);
