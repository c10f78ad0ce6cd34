#include "core/IniFile.h"

#include "core/SafeFile.h"

#include <QFile>
#include <QStringList>

namespace {

QStringList readLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

bool isSectionHeader(const QString& line, QString* name) {
    const QString t = line.trimmed();
    if (!t.startsWith(u'[') || !t.endsWith(u']')) return false;
    if (name) *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The key of a "key=value" line, or empty when the line holds none.
QString keyOf(const QString& line) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq <= 0 || line.trimmed().startsWith(u';')) return {};
    return line.left(eq).trimmed();
}

}  // namespace

QString IniFile::nullTrim(const QString& text) {
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return (nul >= 0 ? text.left(nul) : text).trimmed();
}

QString IniFile::read(const QString& section, const QString& key, const QString& defaultValue,
                      int bufferSize) const {
    QString value = defaultValue;
    bool inSection = false;
    for (const QString& line : readLines(path_)) {
        QString name;
        if (isSectionHeader(line, &name)) {
            inSection = sameName(name, section);
            continue;
        }
        if (inSection && sameName(keyOf(line), key)) {
            value = line.mid(line.indexOf(u'=') + 1).trimmed();
            break;
        }
    }
    if (bufferSize > 0) value = value.left(bufferSize - 1);
    return nullTrim(value);
}

bool IniFile::write(const QString& section, const QString& key, const QString& value) const {
    QStringList lines = readLines(path_);
    const QString entry = key + u'=' + value;
    qsizetype sectionStart = -1;
    qsizetype insertAt = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString name;
        if (isSectionHeader(lines[i], &name)) {
            if (sectionStart >= 0) break;
            if (sameName(name, section)) {
                sectionStart = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (sectionStart < 0) continue;
        if (sameName(keyOf(lines[i]), key)) {
            lines[i] = entry;
            insertAt = -2;
            break;
        }
        if (!lines[i].trimmed().isEmpty()) insertAt = i + 1;
    }
    if (sectionStart < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines << QString();
        lines << u'[' + section + u']' << entry;
    } else if (insertAt >= 0) {
        lines.insert(insertAt, entry);
    }
    return SafeFile::save(path_, (lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8());
}
