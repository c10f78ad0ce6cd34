#include "app/PasswordHash.h"

#include <QByteArray>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>
#include <optional>

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
// The work factor: a login check costs a noticeable fraction of a second for
// a guesser and stays quick enough to run on every keystroke of the password.
constexpr int kIterations = 100000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// A stored count above this is a damaged or forged setting: checking it would
// freeze the login for minutes.
constexpr int kMaxIterations = 2000000;

struct Parts {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

std::optional<Parts> parse(const QString& stored) {
    const QStringList fields = stored.split(u'$');
    if (fields.size() != 4 || fields.at(0) != kScheme) return std::nullopt;
    bool number = false;
    Parts parts;
    parts.iterations = fields.at(1).toInt(&number);
    if (!number || parts.iterations < 1 || parts.iterations > kMaxIterations) return std::nullopt;
    const auto decode = [](const QString& text) {
        return QByteArray::fromBase64Encoding(text.toLatin1(),
                                              QByteArray::AbortOnBase64DecodingErrors);
    };
    const QByteArray::FromBase64Result salt = decode(fields.at(2));
    const QByteArray::FromBase64Result hash = decode(fields.at(3));
    if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.size() != kHashBytes)
        return std::nullopt;
    parts.salt = salt.decoded;
    parts.hash = hash.decoded;
    return parts;
}

QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, kHashBytes);
}

// Compares without stopping at the first difference, so the time taken says
// nothing about how much of the hash was right.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}

}  // namespace

namespace PasswordHash {

QString make(const QString& password) {
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()),
                                          kSaltBytes / static_cast<int>(sizeof(quint32)));
    const QByteArray hash = derive(password, salt, kIterations);
    return QStringList{kScheme, QString::number(kIterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(hash.toBase64())}
        .join(u'$');
}

bool isHash(const QString& stored) {
    return stored.startsWith(kScheme + u'$');
}

bool isWellFormed(const QString& stored) {
    return parse(stored).has_value();
}

bool verify(const QString& password, const QString& stored) {
    const std::optional<Parts> parts = parse(stored);
    if (!parts) return false;
    return sameBytes(derive(password, parts->salt, parts->iterations), parts->hash);
}

}  // namespace PasswordHash
