#pragma once

#include "ManualSource.h"

#include <QString>

// The manual as a PDF with a text layer (so it can be searched and read by
// tools), A4 pages, a contents list and every chapter on a new page.
bool ManualPdf(const QList<ManualBlock>& blocks, const QString& path, QString* errorText);
