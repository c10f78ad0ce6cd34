#pragma once

// A small HTTPS server on 127.0.0.1 for the update tests, with a certificate
// authority of its own made by the openssl command at test time. The test
// trusts that authority through the default TLS configuration of its process,
// so the program's certificate checks stay as they are.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

namespace UpdateTest {

inline bool Run(const QString& program, const QStringList& arguments, const QString& folder = {},
                QString* errorText = nullptr) {
    QProcess process;
    if (!folder.isEmpty()) process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool ok = process.waitForFinished(60000) &&
                    process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!ok && errorText != nullptr)
        *errorText = program + u' ' + arguments.join(u' ') + u'\n' +
                     QString::fromLocal8Bit(process.readAll());
    return ok;
}

inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A certificate authority and a server certificate for 127.0.0.1 signed by it.
struct TestCertificates {
    QString caCertificate;
    QString serverCertificate;
    QString serverKey;

    bool make(const QString& folder, QString* errorText) {
        const QString openssl = QStringLiteral("openssl");
        caCertificate = folder + QStringLiteral("/ca.crt");
        serverCertificate = folder + QStringLiteral("/server.crt");
        serverKey = folder + QStringLiteral("/server.key");
        const QString extensions = folder + QStringLiteral("/server.ext");
        if (!WriteAll(extensions,
                      "basicConstraints=CA:FALSE\n"
                      "keyUsage=digitalSignature\n"
                      "extendedKeyUsage=serverAuth\n"
                      "subjectAltName=IP:127.0.0.1\n"))
            return false;
        return Run(openssl,
                   {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                    "-nodes", "-keyout", folder + "/ca.key", "-out", caCertificate, "-days", "2",
                    "-subj", "/CN=Orvenyes teszt CA"},
                   folder, errorText) &&
               Run(openssl,
                   {"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                    "-keyout", serverKey, "-out", folder + "/server.csr", "-subj", "/CN=127.0.0.1"},
                   folder, errorText) &&
               Run(openssl,
                   {"x509", "-req", "-in", folder + "/server.csr", "-CA", caCertificate, "-CAkey",
                    folder + "/ca.key", "-CAcreateserial", "-out", serverCertificate, "-days", "2",
                    "-extfile", extensions},
                   folder, errorText);
    }
};

// Answers GET requests for the paths it was given; 404 for the others. A
// path can be served cut short: the header promises more than is sent.
class HttpsServer : public QTcpServer {
  public:
    bool start(const TestCertificates& certificates) {
        certificate_ = QSslCertificate(ReadAll(certificates.serverCertificate));
        key_ = QSslKey(ReadAll(certificates.serverKey), QSsl::Ec);
        return !certificate_.isNull() && !key_.isNull() && listen(QHostAddress::LocalHost);
    }
    QUrl address() const { return QUrl(QStringLiteral("https://127.0.0.1:%1").arg(serverPort())); }

    void serve(const QString& path, const QByteArray& body) { files_.insert(path, body); }
    void remove(const QString& path) { files_.remove(path); }
    void serveCutShort(const QString& path) { cutShort_ << path; }
    void serveWhole() { cutShort_.clear(); }

    // The paths asked for, in order.
    QStringList requests;

  protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(certificate_);
        socket->setPrivateKey(key_);
        connect(socket, &QSslSocket::readyRead, socket, [this, socket] { answer(socket); });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QSslSocket::sslErrors, socket, [socket] { socket->abort(); });
        socket->startServerEncryption();
    }

  private:
    void answer(QSslSocket* socket) {
        QByteArray& request = pending_[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n")) return;
        const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
        pending_.remove(socket);
        const QString path = words.size() >= 2 ? QString::fromUtf8(words[1]) : QString();
        requests << path;
        QByteArray reply;
        if (!files_.contains(path)) {
            reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        } else {
            const QByteArray& body = files_[path];
            const bool cut = cutShort_.contains(path);
            reply =
                "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" +
                (cut ? body.left(body.size() / 2) : body);
        }
        socket->write(reply);
        connect(socket, &QSslSocket::encryptedBytesWritten, socket, [socket](qint64) {
            if (socket->bytesToWrite() == 0 && socket->encryptedBytesToWrite() == 0)
                socket->disconnectFromHost();
        });
    }

    QSslCertificate certificate_;
    QSslKey key_;
    QHash<QString, QByteArray> files_;
    QStringList cutShort_;
    QHash<QSslSocket*, QByteArray> pending_;
};

}  // namespace UpdateTest
