#include "update/WebDownload.h"

#include "core/SafeFile.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// A server that sends nothing for this long is taken as gone.
constexpr int kSilenceMs = 30000;

}  // namespace

bool WebDownload(const QUrl& url, const QString& path) {
    if (!url.isValid() || !QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    SafeFile file(path);
    if (!file.open()) return false;

    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setTransferTimeout(kSilenceMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = network.get(request);
    bool written = true;
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        if (!file.write(reply->readAll())) {
            written = false;
            reply->abort();
        }
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The download blocks the windows, as the program always has.
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool complete = reply->error() == QNetworkReply::NoError && status == 200 && written &&
                          file.write(reply->readAll());
    reply->deleteLater();
    return complete && file.commit();
}
