/*
 * Forwards the TextClipboard calls to the application's QClipboard.
 */
#include "items/SystemClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

// False when there is no mime data, no text format, or only empty text.
bool SystemClipboard::hasText() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasText() && !data->text().isEmpty();
}

QString SystemClipboard::text() const {
    return QGuiApplication::clipboard()->text();
}

void SystemClipboard::setText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

void SystemClipboard::clear() {
    QGuiApplication::clipboard()->clear();
}
