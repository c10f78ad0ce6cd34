#pragma once

#include <QString>

class Messages;

// The program's support library: Windows folder, NUL trimming, INI writing,
// file deletion and the error reporter that shows an error and appends it to
// the error log.
class SupportLib {
  public:
    explicit SupportLib(Messages& messages) : messages_(messages) {}

    QString getWinDir() const;
    static QString sNullTrim(const QString& text);
    void writeIni(const QString& section, const QString& key, const QString& value,
                  const QString& iniPath) const;
    void killFile(const QString& path) const;
    // Shows "place" (what was being done and what is missing) with the error
    // text, and appends both with the time to logFile.
    void genErrorHandler(const QString& place, const QString& errorText,
                         const QString& logFile) const;

  private:
    Messages& messages_;
};
