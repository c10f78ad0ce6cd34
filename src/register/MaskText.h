#pragma once

#include <QByteArrayView>
#include <QString>

// The characters an entry mask shows before anything is typed.
inline bool IsMaskCharacter(char16_t c) {
    return c == u'_' || c == u'-' || c == u'.' || c == u'/' || c == u' ';
}

// A masked entry field the user never filled keeps its prompt characters
// ("________-_-__", "____.__.__"), and is stored that way; shown to the user in
// a list or on paper it is empty.
inline QString ShownMaskText(const QString& text) {
    if (!text.contains(u'_')) return text;
    for (const QChar c : text)
        if (!IsMaskCharacter(c.unicode())) return text;
    return {};
}

// The same for a text read as UTF-8 (the prompt characters are all ASCII).
inline QByteArrayView ShownMaskText(QByteArrayView utf8) {
    if (!utf8.contains('_')) return utf8;
    for (const char c : utf8)
        if (!IsMaskCharacter(static_cast<unsigned char>(c))) return utf8;
    return {};
}
