#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkReply;
class SafeFile;

// How a download ended.
enum class DownloadOutcome {
    Stored,
    // The server could not be reached or answered with an error, or the file
    // could not be written.
    Failed,
    // Not an https:// address: nothing is fetched in the clear.
    NotSecure,
    // The answer grew past the limit.
    TooLarge,
    // The whole answer did not arrive before the deadline.
    TimedOut,
    // The user stopped it.
    Stopped,
    // The bytes are not the ones that were signed.
    NotAsSigned
};

struct DownloadLimits {
    qint64 maxBytes = 0;
    // For the whole download, however steadily the server sends.
    std::chrono::milliseconds deadline{0};
};

// One HTTPS GET, streamed into a file or kept in memory, without blocking: the
// windows go on while it runs. A file's bytes go to a temporary file beside it
// that takes the file's place only when the whole answer arrived and passed
// every check; whatever else ends the download leaves nothing of it behind and
// an older file of the same name as it was. Certificates are checked as the
// system's (and the program's) trust says.
class WebDownload : public QObject {
  public:
    using Done = std::function<void(DownloadOutcome)>;

    // An empty path keeps the answer in memory (body()).
    WebDownload(QUrl url, QString path, DownloadLimits limits, QObject* parent = nullptr);
    ~WebDownload() override;
    WebDownload(const WebDownload&) = delete;
    WebDownload& operator=(const WebDownload&) = delete;

    // The answer must be exactly these many bytes with this SHA-256; it is
    // given up as soon as it runs longer, and kept only when it matches.
    void expect(qint64 size, const QByteArray& sha256);

    // Starts the download; done runs once when it ends, always later from the
    // event loop, never from within start().
    void start(Done done);
    // Ends a running download as Stopped.
    void stop();

    const QByteArray& body() const { return body_; }
    // The server's HTTP status once it answered, 0 before.
    int httpStatus() const { return httpStatus_; }

  private:
    void checkAnnouncedLength();
    void take();
    void complete();
    void finish(DownloadOutcome outcome);

    QUrl url_;
    QString path_;
    DownloadLimits limits_;
    std::optional<qint64> expectedSize_;
    QByteArray expectedHash_;

    QNetworkAccessManager network_;
    QNetworkReply* reply_ = nullptr;
    QTimer deadline_;
    std::unique_ptr<SafeFile> file_;
    QByteArray body_;
    QCryptographicHash hash_{QCryptographicHash::Sha256};
    qint64 received_ = 0;
    int httpStatus_ = 0;
    bool ended_ = false;
    Done done_;
};
