#pragma once

#include <QString>

// The stored form of the login password: a salted, slow hash that cannot be
// turned back into the password. Written self-describing,
// "pbkdf2-sha256$<iterations>$<salt>$<hash>" with salt and hash in Base64, so
// that a later version can raise the work factor and still read older entries.
namespace PasswordHash {

// A new hash of the password with a fresh random salt.
QString make(const QString& password);
// True when the stored text is written in the hash form (well formed or not).
bool isHash(const QString& stored);
// True when stored is a well-formed hash.
bool isWellFormed(const QString& stored);
// True when stored is a well-formed hash of exactly this password.
bool verify(const QString& password, const QString& stored);

}  // namespace PasswordHash
