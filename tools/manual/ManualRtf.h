#pragma once

#include "ManualSource.h"

#include <QByteArray>

// The manual as an RTF document that Word and LibreOffice open as a Word
// document: A4 pages, a contents list, every chapter on a new page, the
// pictures embedded as PNG and scaled to the text width.
QByteArray ManualRtf(const QList<ManualBlock>& blocks);
