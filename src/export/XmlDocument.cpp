/*
 * Buffers UTF-8 text and writes it to the file in pieces. append encodes into pending_, flush
 * opens the file on first use and writes what is pending, and commit flushes the rest before the
 * file's own commit. A failure is sticky, so later calls return false.
 */
#include "export/XmlDocument.h"

#include <QStringEncoder>
#include <algorithm>
#include <new>

namespace {
// Written to the file in pieces of about this size, not per row.
constexpr qsizetype kFlushBytes = 64 * 1024;
}  // namespace

XmlDocument::XmlDocument(const QString& path)
    : file_(path), pending_(QByteArrayLiteral("\xEF\xBB\xBF")) {
    // The byte-order mark opens the buffer, so it precedes the first piece written; the reserve
    // leaves room for a full piece plus the text that pushes it over.
    pending_.reserve(kFlushBytes + 4096);
}

bool XmlDocument::append(const QString& text) {
    if (failed_) return false;
    const qsizetype used = pending_.size();
    try {
        QStringEncoder encoder(QStringConverter::Utf8);
        // requiredSpace is an upper bound: the buffer grows to it, is filled, then is cut back to
        // the bytes produced.
        pending_.resize(used + encoder.requiredSpace(text.size()));
        char* end = encoder.appendToBuffer(pending_.data() + used, text);
        pending_.resize(end - pending_.constData());
    } catch (const std::bad_alloc&) {
        // Out of memory leaves the buffer as it was before this call.
        pending_.resize(used);
        failed_ = true;
        return false;
    }
    return pending_.size() < kFlushBytes || flush();
}

bool XmlDocument::flush() {
    if (!failed_ && !opened_) {
        opened_ = true;
        failed_ = !file_.open();
    }
    if (!failed_ && !pending_.isEmpty()) failed_ = !file_.write(pending_);
    pending_.truncate(0);
    return !failed_;
}

bool XmlDocument::commit() {
    return flush() && file_.commit();
}

bool XmlWriteText(XmlDocument& document, const QString& text) {
    return document.append(text);
}

void XmlAppendEscaped(QString& out, QStringView text) {
    qsizetype plain = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'&' && c != u'<' && c != u'>') continue;
        // Plain runs are copied whole: "a<b" adds "a", then "&lt;", then "b".
        out += text.mid(plain, i - plain);
        out += c == u'&'   ? QLatin1String("&amp;")
               : c == u'<' ? QLatin1String("&lt;")
                           : QLatin1String("&gt;");
        plain = i + 1;
    }
    out += text.mid(plain);
}

QString XmlEscaped(const QString& text) {
    if (std::none_of(text.cbegin(), text.cend(),
                     [](QChar c) { return c == u'&' || c == u'<' || c == u'>'; }))
        return text;
    QString out;
    out.reserve(text.size() + 16);
    XmlAppendEscaped(out, text);
    return out;
}
