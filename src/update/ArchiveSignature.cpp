/*
 * Signs and verifies byte strings with Ed25519 keys read from PEM files, using OpenSSL's one-shot
 * digest-sign and digest-verify calls. Both paths load the key through readKey, which turns away
 * every key type but Ed25519, and then run a fresh digest context. The unique_ptr aliases free
 * each OpenSSL object on every return path. Signatures are 64 bytes on both sides, and any other
 * length counts as a failure.
 */
#include "update/ArchiveSignature.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <QFile>
#include <memory>

namespace {

// Ed25519 signatures always take 64 bytes, so a signature of another length is turned away before
// OpenSSL sees it.
constexpr qsizetype kSignatureSize = 64;

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Bio = std::unique_ptr<BIO, BioFree>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, ContextFree>;

bool readWhole(const QString& path, QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

Key readKey(const QString& path, bool privateKey) {
    QByteArray pem;
    if (!readWhole(path, pem)) return {};
    // The PEM text is wrapped in a read-only memory BIO over pem's bytes, and pem outlives bio
    // because both are locals of this call.
    Bio bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())));
    if (!bio) return {};
    Key key(privateKey ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr)
                       : PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    // Another kind of key would verify by other rules; only Ed25519 is trusted.
    if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) return {};
    return key;
}

const unsigned char* bytesOf(const QByteArray& bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

}  // namespace

bool SignatureValid(const QByteArray& message, const QByteArray& signature,
                    const QString& publicKeyFile) {
    const Key key = readKey(publicKeyFile, false);
    if (!key || signature.size() != kSignatureSize) return false;
    const DigestContext context(EVP_MD_CTX_new());
    // Ed25519 takes no separate digest, so the digest type is null and the whole message goes to
    // one EVP_DigestVerify call rather than to update calls.
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    return EVP_DigestVerify(context.get(), bytesOf(signature), signature.size(), bytesOf(message),
                            message.size()) == 1;
}

bool SignBytes(const QByteArray& message, const QString& privateKeyFile, QByteArray& signature,
               QString* errorText) {
    // Sets the reason only when the caller asked for one, and gives false so that each failing
    // step can return it directly.
    const auto fail = [errorText](const QString& text) {
        if (errorText != nullptr) *errorText = text;
        return false;
    };
    const Key key = readKey(privateKeyFile, true);
    if (!key) return fail(QStringLiteral("nem Ed25519 titkos kulcs: %1").arg(privateKeyFile));
    const DigestContext context(EVP_MD_CTX_new());
    // size goes in as the buffer's capacity and comes back as the number of bytes written; a
    // result other than 64 counts as a failure.
    size_t size = kSignatureSize;
    signature = QByteArray(kSignatureSize, '\0');
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                       bytesOf(message), message.size()) != 1 ||
        size != static_cast<size_t>(kSignatureSize))
        return fail(QStringLiteral("az aláírás nem sikerült"));
    return true;
}
