#pragma once

// Outside readers of the printing tests' output: poppler's pdftotext and
// pdfinfo for PDF files, unrtf for RTF and Word files.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTextDocumentFragment>

inline QString runTool(const QString& program, const QStringList& arguments,
                       int* exitCode = nullptr) {
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForFinished(120000);
    if (exitCode != nullptr)
        *exitCode =
            finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString pdfText(const QString& path) {
    return runTool(QStringLiteral("pdftotext"),
                   {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
}

inline int pdfPages(const QString& path) {
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    const auto match =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// unrtf's text mode prints letters outside Latin-1 as bytes of the file's code
// page; its HTML mode turns every \uN into a character reference, which is
// read back here as text.
inline QString rtfText(const QString& path) {
    const QString html = runTool(QStringLiteral("unrtf"), {QStringLiteral("--html"), path});
    return QTextDocumentFragment::fromHtml(html).toPlainText();
}

// Blanks and line breaks of an outside reader's text made single blanks.
inline QString simplified(const QString& text) {
    return text.simplified();
}
