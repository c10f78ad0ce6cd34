#include "export/XmlDocument.h"

#include "core/SafeFile.h"

#include <QStringEncoder>
#include <algorithm>
#include <new>

XmlDocument::XmlDocument() : bytes_(QByteArrayLiteral("\xEF\xBB\xBF")) {}

bool XmlDocument::append(const QString& text) {
    // Encoded straight into the document: large exports append thousands of pieces.
    const qsizetype used = bytes_.size();
    try {
        QStringEncoder encoder(QStringConverter::Utf8);
        bytes_.resize(used + encoder.requiredSpace(text.size()));
        char* end = encoder.appendToBuffer(bytes_.data() + used, text);
        bytes_.resize(end - bytes_.constData());
        return true;
    } catch (const std::bad_alloc&) {
        bytes_.resize(used);
        return false;
    }
}

bool XmlDocument::saveTo(const QString& path) const {
    return SafeFile::save(path, bytes_);
}

bool XmlWriteText(XmlDocument& document, const QString& text) {
    return document.append(text);
}

void XmlAppendEscaped(QString& out, QStringView text) {
    qsizetype plain = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'&' && c != u'<' && c != u'>') continue;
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
