/*
 * Defines the signed manifest of an update archive: five fixed lines giving the format, archive
 * name, version, size and SHA-256. In the signature file a base64 signature line follows them.
 * SignArchive checks the name and version, hashes the archive through ofFile, signs signedText,
 * and saves the manifest followed by the signature line. VerifiedManifest splits such a file at
 * its last signature line, checks the signature over the text before it, and only then parses that
 * text. parse accepts only text that signedText reproduces byte for byte.
 */
#include "update/ArchiveManifest.h"

#include "core/SafeFile.h"
#include "update/ArchiveSignature.h"

#include <QCryptographicHash>
#include <QFile>
#include <QList>
#include <QRegularExpression>

namespace {

// The first line names the format, so that a signature of anything else never
// reads as a manifest.
const QByteArray kFirstLine = QByteArrayLiteral("orvenyes-manifest 1");
const QByteArray kSignatureKey = QByteArrayLiteral("signature=");
// A SHA-256 digest is 32 bytes.
constexpr qsizetype kHashSize = 32;

// "key=value" with exactly this key; the value, or nothing.
std::optional<QByteArray> valueOf(const QByteArray& line, const QByteArray& key) {
    // The '=' is added here, so the key "size" does not match a line such as "sizes=1".
    if (!line.startsWith(key + '=')) return std::nullopt;
    return line.mid(key.size() + 1);
}

bool plainName(const QString& name) {
    // Allows 1 to 100 letters, digits, dots, underscores or hyphens, with no path separators or
    // spaces.
    static const QRegularExpression allowed(QStringLiteral(R"(^[A-Za-z0-9._-]{1,100}$)"));
    return allowed.match(name).hasMatch();
}

}  // namespace

bool IsVersionNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral(R"(^\d+(\.\d+)?$)"));
    // At most nine characters of digits, with at most one dotted part: "12" and "2.10" pass, while
    // "1.2.3", ".5" and "1234567890" fail.
    return text.size() <= 9 && number.match(text).hasMatch();
}

QByteArray ArchiveManifest::signedText() const {
    return kFirstLine + '\n' + "archive=" + archiveName.toUtf8() + '\n' +
           "version=" + version.toUtf8() + '\n' + "size=" + QByteArray::number(size) + '\n' +
           "sha256=" + sha256.toHex() + '\n';
}

std::optional<ArchiveManifest> ArchiveManifest::parse(const QByteArray& text) {
    // Chopping the required final newline before splitting keeps split from adding an empty sixth
    // entry.
    if (!text.endsWith('\n')) return std::nullopt;
    const QList<QByteArray> lines = text.chopped(1).split('\n');
    if (lines.size() != 5 || lines[0] != kFirstLine) return std::nullopt;
    const auto name = valueOf(lines[1], "archive");
    const auto version = valueOf(lines[2], "version");
    const auto size = valueOf(lines[3], "size");
    const auto hash = valueOf(lines[4], "sha256");
    if (!name || !version || !size || !hash) return std::nullopt;

    ArchiveManifest manifest;
    manifest.archiveName = QString::fromUtf8(*name);
    manifest.version = QString::fromUtf8(*version);
    bool sizeRead = false;
    manifest.size = size->toLongLong(&sizeRead);
    manifest.sha256 = QByteArray::fromHex(*hash);
    // fromHex skips characters it cannot decode, so the hash is encoded again and compared, which
    // rejects uppercase or stray characters. An empty version is allowed; a negative or unreadable
    // size is not.
    if (!plainName(manifest.archiveName) ||
        (!manifest.version.isEmpty() && !IsVersionNumber(manifest.version)) || !sizeRead ||
        manifest.size < 0 || manifest.sha256.size() != kHashSize ||
        manifest.sha256.toHex() != *hash)
        return std::nullopt;
    // Read back exactly as written: no second spelling of the same manifest.
    if (manifest.signedText() != text) return std::nullopt;
    return manifest;
}

std::optional<ArchiveManifest> ArchiveManifest::ofFile(const QString& archive,
                                                       const QString& archiveName,
                                                       const QString& version) {
    QFile file(archive);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Reads the whole file into the hash; a read error gives no manifest.
    if (!hash.addData(&file)) return std::nullopt;
    ArchiveManifest manifest;
    manifest.archiveName = archiveName;
    manifest.version = version;
    // The size is the file's size when the hash was taken.
    manifest.size = file.size();
    manifest.sha256 = hash.result();
    return manifest;
}

QByteArray SignatureFileText(const ArchiveManifest& manifest, const QByteArray& signature) {
    return manifest.signedText() + kSignatureKey + signature.toBase64() + '\n';
}

std::optional<ArchiveManifest> VerifiedManifest(const QByteArray& signatureFile,
                                                const QString& publicKeyFile) {
    // The last "\nsignature=" is used, so the signed text is everything up to and including that
    // newline; a signature line at the very start of the file is not found.
    const qsizetype line = signatureFile.lastIndexOf('\n' + kSignatureKey);
    if (line < 0 || !signatureFile.endsWith('\n')) return std::nullopt;
    const QByteArray text = signatureFile.left(line + 1);
    // The encoded part lies between the key and the final newline, which the check above requires.
    const QByteArray encoded = signatureFile.mid(line + 1 + kSignatureKey.size()).chopped(1);
    // In abort mode, any invalid base64 character makes decoding fail instead of being skipped.
    const auto decoded =
        QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    // The signature is checked over the raw bytes before parsing, so parse only ever sees bytes
    // that passed the check.
    if (!decoded || !SignatureValid(text, *decoded, publicKeyFile)) return std::nullopt;
    return ArchiveManifest::parse(text);
}

bool SignArchive(const QString& archive, const QString& archiveName, const QString& version,
                 const QString& privateKeyFile, const QString& signatureFile, QString* errorText) {
    // Sets the caller's error text when one was given and yields false for the return.
    const auto fail = [errorText](const QString& text) {
        if (errorText != nullptr) *errorText = text;
        return false;
    };
    if (!plainName(archiveName))
        return fail(QStringLiteral("a közzétett név nem egyszerű fájlnév: %1").arg(archiveName));
    if (!version.isEmpty() && !IsVersionNumber(version))
        return fail(QStringLiteral("a verzió legfeljebb kilenc jegyű szám lehet: %1").arg(version));
    const std::optional<ArchiveManifest> manifest =
        ArchiveManifest::ofFile(archive, archiveName, version);
    if (!manifest) return fail(QStringLiteral("nem olvasható: %1").arg(archive));
    QByteArray signature;
    // SignBytes receives errorText itself, so this failure returns without calling fail.
    if (!SignBytes(manifest->signedText(), privateKeyFile, signature, errorText)) return false;
    QString writeError;
    // A failed save reports the target path in front of SafeFile's own error text.
    if (!SafeFile::save(signatureFile, SignatureFileText(*manifest, signature), &writeError))
        return fail(QStringLiteral("%1: %2").arg(signatureFile, writeError));
    return true;
}
