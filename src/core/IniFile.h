#pragma once

#include <QString>

// Small INI files of sections and keys ("CEGNET.INI", "Tipp.INI"). Sections and
// keys compare without regard to case; text is UTF-8. Reading gives the value
// as a fixed buffer would: at most bufferSize - 1 characters, cut at the first
// NUL and trimmed, so a missing key read with the default " " comes back empty.
class IniFile {
  public:
    explicit IniFile(QString path) : path_(std::move(path)) {}

    QString read(const QString& section, const QString& key,
                 const QString& defaultValue = QStringLiteral(" "), int bufferSize = 80) const;
    // Writes the key, creating the section and the file when needed; false when
    // the file cannot be written.
    bool write(const QString& section, const QString& key, const QString& value) const;

    // The text up to its first NUL, without surrounding blanks.
    static QString nullTrim(const QString& text);

    const QString& path() const { return path_; }

  private:
    QString path_;
};
