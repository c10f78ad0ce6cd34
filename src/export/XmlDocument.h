#pragma once

#include "core/SafeFile.h"

#include <QByteArray>
#include <QString>

// The 13T201T document while it is written: UTF-8 text, starting with the
// byte-order mark, streamed into a file beside the target that takes the
// target's place only when the document is complete (commit). A failed export
// never leaves a partial file behind, and memory stays the same however many
// items the submission has. The file is created with the first piece written,
// so a document that fits in one piece is saved in one step at the end.
class XmlDocument {
  public:
    explicit XmlDocument(const QString& path);

    // Appends the text as it stands, without any separator. False when it could
    // not be written.
    bool append(const QString& text);

    // Puts the complete document in the target's place; false, and nothing
    // replaced, after any failure.
    bool commit();

  private:
    bool flush();

    SafeFile file_;
    bool opened_ = false;
    QByteArray pending_;
    bool failed_ = false;
};

// Appends text to the document; true when it was appended.
bool XmlWriteText(XmlDocument& document, const QString& text);

// The text as XML character data: &, < and > as entity references, nothing else changed.
QString XmlEscaped(const QString& text);
// The same, appended to out.
void XmlAppendEscaped(QString& out, QStringView text);
