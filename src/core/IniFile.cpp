/*
 * Reads and rewrites small INI files line by line, keeping no state between calls besides the
 * path. Each read or write loads the whole file through readLines, which decodes it and splits it
 * into lines. read scans the matching sections for the first matching key and shapes the value as
 * a fixed buffer would. write edits the line list in place and saves all of it as UTF-8 with CRLF
 * endings through SafeFile, so a file read as UTF-16 or in the code page is written back as UTF-8.
 */
#include "core/IniFile.h"

#include "core/SafeFile.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>

namespace {

// The upper half of the Windows-1250 code page (Central European), in which
// Windows editors save a settings file as "ANSI" on a Hungarian system.
constexpr char16_t kWindows1250[128] = {
    0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021, 0xFFFD, 0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// A byte below 0x80 maps to itself; a higher byte indexes the table at byte minus 0x80, so 0xC1
// takes entry 0x41. The result has exactly one character per byte.
QString fromWindows1250(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        text += code < 0x80 ? QChar(code) : QChar(kWindows1250[code - 0x80]);
    }
    return text;
}

// Settings files are written as UTF-8; one saved by Notepad may be UTF-16 (with
// its byte order mark) or in the Windows code page, and reads just as well.
QString decodeSettings(const QByteArray& bytes) {
    // A byte order mark chooses the decoding and is dropped from the text.
    if (bytes.startsWith("\xFF\xFE")) return QStringDecoder(QStringDecoder::Utf16LE)(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF")) return QStringDecoder(QStringDecoder::Utf16BE)(bytes.mid(2));
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
    // Without a mark the bytes are tried as UTF-8, and any invalid sequence sends the whole file
    // through the code page table instead.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    return utf8.hasError() ? fromWindows1250(bytes) : text;
}

QStringList readLines(const QString& path) {
    QFile file(path);
    // A missing or unreadable file reads as no lines: read then gives the default, and write
    // creates the file.
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString text = decodeSettings(file.readAll());
    // CRLF becomes LF before splitting, so no line keeps the CR of a Windows line end.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(u'\n');
    // A file ending in a line break splits into an empty last element; it is dropped, otherwise
    // write would add one more blank line on every save.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

bool isSectionHeader(const QString& line, QString* name) {
    const QString t = line.trimmed();
    // Only the trimmed line's first and last characters decide, so "[ Main ]" names the section
    // Main.
    if (!t.startsWith(u'[') || !t.endsWith(u']')) return false;
    if (name) *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The key of a "key=value" line, or empty when the line holds none.
QString keyOf(const QString& line) {
    const qsizetype eq = line.indexOf(u'=');
    // An '=' at position 0, or a line starting with ';' after blanks, gives an empty key.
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
        // Every header switches inSection on or off, so a section whose name appears twice is
        // searched in both places, and the first match wins.
        if (isSectionHeader(line, &name)) {
            inSection = sameName(name, section);
            continue;
        }
        if (inSection && sameName(keyOf(line), key)) {
            // The value is everything after the first '=', trimmed, so "Path = a=b " gives "a=b".
            value = line.mid(line.indexOf(u'=') + 1).trimmed();
            break;
        }
    }
    // With the default bufferSize of 80, a 100-character value keeps its first 79; a size of zero
    // or less keeps the value whole.
    if (bufferSize > 0) value = value.left(bufferSize - 1);
    return nullTrim(value);
}

bool IniFile::write(const QString& section, const QString& key, const QString& value) const {
    QStringList lines = readLines(path_);
    const QString entry = key + u'=' + value;
    // sectionStart marks the first matching header. insertAt is the line after that section's last
    // non-blank line; it becomes -2 once an existing key was replaced, and stays -1 while no
    // section matched.
    qsizetype sectionStart = -1;
    qsizetype insertAt = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString name;
        if (isSectionHeader(lines[i], &name)) {
            // The next header ends the search, so only the first matching section is edited, even
            // if a later one repeats its name.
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
        // Blank lines are skipped, so a new key goes right after the section's last entry, before
        // the blank line that separates it from the next section.
        if (!lines[i].trimmed().isEmpty()) insertAt = i + 1;
    }
    if (sectionStart < 0) {
        // A blank line is put between non-blank earlier text and the new section header.
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines << QString();
        lines << u'[' + section + u']' << entry;
    } else if (insertAt >= 0) {
        lines.insert(insertAt, entry);
    }
    // Every line, the last included, ends in CRLF.
    return SafeFile::save(path_,
                          (lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8());
}
