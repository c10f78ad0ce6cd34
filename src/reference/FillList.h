#pragma once

#include "reference/ListDefinition.h"

#include <QList>
#include <QString>
#include <QStringList>

class AppContext;
class QProgressBar;
class ListView;

// Fills a list view in report view with the rows of a table, or of sql when
// given, one column per non-empty field name. The first column's caption is
// shown between « and »; a width above 0 is that part of the list's width, 0 or
// less shares the width out, a single width gives every column the whole width.
// Null shows as a single blank. Unless keepOrder is -1 the rows are sorted by
// the first column. The first row is selected.
// Returns true when rows were added. A missing data file leaves the list empty
// and returns false without a message; an engine failure is reported.
bool FillList(AppContext& context, const QString& dataFile, const QString& table, ListView* list,
              const QStringList& captions, const QList<double>& widths, const QStringList& fields,
              const QString& sql = {}, QProgressBar* progress = nullptr, int keepOrder = 0);

bool FillList(AppContext& context, const ListDefinition& definition, ListView* list,
              QProgressBar* progress = nullptr);
