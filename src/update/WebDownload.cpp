/*
 * Streams one https GET into a file through SafeFile or into memory, enforcing a byte limit, an
 * overall deadline and, once expect has set them, an exact size and SHA-256. Reply signals drive
 * checkAnnouncedLength on the headers, take on each chunk and complete at the end. Every path,
 * stop and the deadline included, goes through finish, which runs once, drops the reply and
 * reports to done on a later event-loop turn.
 */
#include "update/WebDownload.h"

#include "core/SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <utility>

namespace {

// A server that sends nothing for this long is taken as gone.
constexpr int kSilenceMs = 30000;
// What the reply holds before it is written out: the answer never sits in
// memory whole.
constexpr qint64 kBufferBytes = 256 * 1024;

}  // namespace

WebDownload::WebDownload(QUrl url, QString path, DownloadLimits limits, QObject* parent)
    : QObject(parent), url_(std::move(url)), path_(std::move(path)), limits_(limits) {
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] { finish(DownloadOutcome::TimedOut); });
}

WebDownload::~WebDownload() {
    // Disconnected first so that the abort cannot call complete on an object being destroyed.
    if (reply_ != nullptr) {
        reply_->disconnect(this);
        reply_->abort();
    }
}

// It must come before start to take effect, since the checks read these values during the
// transfer.
void WebDownload::expect(qint64 size, const QByteArray& sha256) {
    expectedSize_ = size;
    expectedHash_ = sha256;
}

void WebDownload::start(Done done) {
    done_ = std::move(done);
    if (url_.scheme() != QStringLiteral("https") || url_.host().isEmpty())
        return finish(DownloadOutcome::NotSecure);
    if (!path_.isEmpty()) {
        file_ = std::make_unique<SafeFile>(path_);
        if (!QDir().mkpath(QFileInfo(path_).absolutePath()) || !file_->open())
            return finish(DownloadOutcome::Failed);
    }
    QNetworkRequest request(url_);
    request.setTransferTimeout(kSilenceMs);
    // Never on to http://, whatever the server answers.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    reply_ = network_.get(request);
    reply_->setReadBufferSize(kBufferBytes);
    connect(reply_, &QNetworkReply::metaDataChanged, this, &WebDownload::checkAnnouncedLength);
    connect(reply_, &QNetworkReply::readyRead, this, &WebDownload::take);
    connect(reply_, &QNetworkReply::finished, this, &WebDownload::complete);
    deadline_.start(limits_.deadline);
}

void WebDownload::stop() {
    finish(DownloadOutcome::Stopped);
}

void WebDownload::checkAnnouncedLength() {
    httpStatus_ = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant header = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (!header.isValid()) return;
    const qint64 announced = header.toLongLong();
    if (announced > limits_.maxBytes) return finish(DownloadOutcome::TooLarge);
    // Only a 200 answer is held to the signed size; an error page fails later through its status.
    if (expectedSize_ && httpStatus_ == 200 && announced != *expectedSize_)
        finish(DownloadOutcome::NotAsSigned);
}

void WebDownload::take() {
    const QByteArray bytes = reply_->readAll();
    received_ += bytes.size();
    // Checked before hashing and writing, so bytes past either limit are never stored.
    if (expectedSize_ && received_ > *expectedSize_) return finish(DownloadOutcome::NotAsSigned);
    if (received_ > limits_.maxBytes) return finish(DownloadOutcome::TooLarge);
    hash_.addData(bytes);
    if (!file_) {
        body_ += bytes;
    } else if (!file_->write(bytes)) {
        finish(DownloadOutcome::Failed);
    }
}

void WebDownload::complete() {
    httpStatus_ = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply_->error() != QNetworkReply::NoError || httpStatus_ != 200)
        return finish(DownloadOutcome::Failed);
    // Bytes still buffered are taken, and take may itself end the download, hence the check after
    // it.
    take();
    if (ended_) return;
    if (expectedSize_ && (received_ != *expectedSize_ || hash_.result() != expectedHash_))
        return finish(DownloadOutcome::NotAsSigned);
    if (file_ && !file_->commit()) return finish(DownloadOutcome::Failed);
    finish(DownloadOutcome::Stored);
}

void WebDownload::finish(DownloadOutcome outcome) {
    // The first outcome wins: a stop after the download has ended, as SignedArchive::stop may
    // send, changes nothing.
    if (ended_) return;
    ended_ = true;
    deadline_.stop();
    if (reply_ != nullptr) {
        // Disconnected before abort, since abort emits finished, which would enter complete again.
        reply_->disconnect(this);
        reply_->abort();
        // Deleted later, because finish can run inside one of this reply's own signals.
        reply_->deleteLater();
        reply_ = nullptr;
    }
    if (outcome != DownloadOutcome::Stored) body_.clear();
    // Without a commit the temporary file beside the target goes with it.
    file_.reset();
    QMetaObject::invokeMethod(
        this,
        [this, outcome] {
            // Exchanged so that done runs at most once and its captures are released; the call is
            // dropped if this object is deleted first.
            if (done_) std::exchange(done_, nullptr)(outcome);
        },
        Qt::QueuedConnection);
}
