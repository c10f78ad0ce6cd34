#pragma once

#include <QString>

// A masked entry field the user never filled keeps its prompt characters
// ("________-_-__", "____.__.__"), and is stored that way; shown to the user in
// a list or on paper it is empty.
inline QString ShownMaskText(const QString& text) {
    if (!text.contains(u'_')) return text;
    for (const QChar c : text)
        if (c != u'_' && c != u'-' && c != u'.' && c != u'/' && c != u' ') return text;
    return {};
}
