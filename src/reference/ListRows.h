#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class AppContext;

// The rows of a list's table, or of sql when given, read from dataFile the way
// ListSource reads them: the texts of the named fields in order, fields with
// an empty name left out. The program shows that it is busy meanwhile.
// Nothing for a missing file, without a word, or after an engine failure,
// which has been reported naming the table.
std::optional<std::vector<QStringList>> ReadListRows(AppContext& context, const QString& dataFile,
                                                     const QString& table,
                                                     const QStringList& fields,
                                                     const QString& sql = {});
