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
#include <QSet>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QStringList>
#include <QTcpServer>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <optional>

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

// Answers GET requests for the paths it was given; 404 for the others. A path
// can be served the way a hostile or broken server would: cut short (the header
// promises more than is sent), one byte at a time, or without end.
class HttpsServer : public QTcpServer {
  public:
    enum class Delivery {
        Whole,
        CutShort,
        // One byte every trickleMs, however long it takes.
        Trickle,
        // Announces 2 GB and sends for as long as the client reads.
        Endless,
        // Sends for as long as the client reads, with no length announced.
        EndlessUnannounced
    };

    bool start(const TestCertificates& certificates) {
        certificate_ = QSslCertificate(ReadAll(certificates.serverCertificate));
        key_ = QSslKey(ReadAll(certificates.serverKey), QSsl::Ec);
        return !certificate_.isNull() && !key_.isNull() && listen(QHostAddress::LocalHost);
    }
    QUrl address() const { return QUrl(QStringLiteral("https://127.0.0.1:%1").arg(serverPort())); }

    void serve(const QString& path, const QByteArray& body) { files_.insert(path, body); }
    void remove(const QString& path) { files_.remove(path); }
    void deliver(const QString& path, Delivery delivery) { deliveries_.insert(path, delivery); }
    void serveWhole() { deliveries_.clear(); }

    // Connections the clients have not closed yet: a refused download must not
    // go on in the background.
    int openConnections() const { return static_cast<int>(sockets_.size()); }

    // The paths asked for, in order.
    QStringList requests;
    int trickleMs = 700;

  protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        sockets_.insert(socket);
        socket->setLocalCertificate(certificate_);
        socket->setPrivateKey(key_);
        connect(socket, &QSslSocket::readyRead, socket, [this, socket] { answer(socket); });
        connect(socket, &QSslSocket::disconnected, socket, [this, socket] {
            sockets_.remove(socket);
            pending_.remove(socket);
            socket->deleteLater();
        });
        connect(socket, &QSslSocket::sslErrors, socket, [socket] { socket->abort(); });
        socket->startServerEncryption();
    }

  private:
    static QByteArray header(const QByteArray& status, std::optional<qint64> length) {
        QByteArray text = "HTTP/1.1 " + status + "\r\nContent-Type: application/octet-stream\r\n";
        if (length) text += "Content-Length: " + QByteArray::number(*length) + "\r\n";
        return text + "Connection: close\r\n\r\n";
    }

    void answer(QSslSocket* socket) {
        QByteArray& request = pending_[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n")) return;
        const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
        pending_.remove(socket);
        const QString path = words.size() >= 2 ? QString::fromUtf8(words[1]) : QString();
        requests << path;
        if (!files_.contains(path)) {
            socket->write(header("404 Not Found", 0));
            return closeWhenWritten(socket);
        }
        const QByteArray& body = files_[path];
        switch (deliveries_.value(path, Delivery::Whole)) {
            case Delivery::Whole:
                socket->write(header("200 OK", body.size()) + body);
                return closeWhenWritten(socket);
            case Delivery::CutShort:
                socket->write(header("200 OK", body.size()) + body.left(body.size() / 2));
                return closeWhenWritten(socket);
            case Delivery::Trickle:
                socket->write(header("200 OK", body.size()));
                return trickle(socket, body);
            case Delivery::Endless:
                socket->write(header("200 OK", 2LL * 1024 * 1024 * 1024));
                return sendForever(socket);
            case Delivery::EndlessUnannounced:
                socket->write(header("200 OK", std::nullopt));
                return sendForever(socket);
        }
    }

    void closeWhenWritten(QSslSocket* socket) {
        connect(socket, &QSslSocket::encryptedBytesWritten, socket, [socket](qint64) {
            if (socket->bytesToWrite() == 0 && socket->encryptedBytesToWrite() == 0)
                socket->disconnectFromHost();
        });
    }

    void trickle(QSslSocket* socket, const QByteArray& body) {
        auto* timer = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(0);
        connect(timer, &QTimer::timeout, socket, [socket, timer, body, sent] {
            if (*sent >= body.size()) {
                timer->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(body.mid((*sent)++, 1));
        });
        timer->start(trickleMs);
    }

    // Keeps a little written ahead of the client, for as long as it reads.
    static void sendForever(QSslSocket* socket) {
        const QByteArray chunk(64 * 1024, 'x');
        const auto more = [socket, chunk] {
            if (socket->encryptedBytesToWrite() + socket->bytesToWrite() < 4 * chunk.size())
                socket->write(chunk);
        };
        connect(socket, &QSslSocket::encryptedBytesWritten, socket, more);
        more();
    }

    QSslCertificate certificate_;
    QSslKey key_;
    QHash<QString, QByteArray> files_;
    QHash<QString, Delivery> deliveries_;
    QHash<QSslSocket*, QByteArray> pending_;
    QSet<QSslSocket*> sockets_;
};

}  // namespace UpdateTest
