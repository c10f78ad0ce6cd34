#pragma once

#include <QByteArray>
#include <QString>

// The 13T201T document while it is built: UTF-8 text in memory, starting with
// the byte-order mark, that reaches the disk only when it is complete and then
// in one step, so that a failed export never leaves a partial file behind.
class XmlDocument {
  public:
    XmlDocument();

    // Appends the text as it stands, without any separator. False when it could
    // not be appended (out of memory); the document is unchanged then.
    bool append(const QString& text);

    const QByteArray& bytes() const { return bytes_; }

    // Writes the whole document to path, replacing what is there; nothing is
    // left at path when this fails.
    bool saveTo(const QString& path) const;

  private:
    QByteArray bytes_;
};

// Appends text to the document; true when it was appended.
bool XmlWriteText(XmlDocument& document, const QString& text);

// The text as XML character data: &, < and > as entity references, nothing else changed.
QString XmlEscaped(const QString& text);
// The same, appended to out.
void XmlAppendEscaped(QString& out, QStringView text);
