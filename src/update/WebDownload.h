#pragma once

#include <QString>
#include <QUrl>

// Fetches the URL and stores its bytes as the whole content of the file. The
// bytes go to a temporary file beside it that takes the file's place only when
// the whole answer arrived: a failed or cut-off download leaves an older file
// of the same name as it was. True only when this download was stored.
// Certificates are checked as the system's (and the program's) trust says;
// blocks until the answer is in or the server has been silent too long.
bool WebDownload(const QUrl& url, const QString& path);
