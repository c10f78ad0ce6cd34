#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The user manual's source: a small markup kept as plain text in the
// repository. Lines beginning "% " give the title and subtitle, "# " a chapter,
// "## " a section, "- " a bullet, "1. " a numbered step, "![caption](file)" a
// picture; other lines join into paragraphs, which end at a blank line. Inside
// a text, **…** is bold.
struct ManualBlock {
    enum Kind { Title, Subtitle, Chapter, Section, Paragraph, Bullet, Numbered, Picture };
    Kind kind = Paragraph;
    QString text;    // the text, the picture's caption
    QString file;    // Picture: the image file, absolute
    int number = 0;  // Numbered: the step's number
};

// A piece of a text with or without bold.
struct ManualSpan {
    QString text;
    bool bold = false;
};

namespace ManualSource {

// The blocks of the source file; pictures are resolved against its folder,
// and those not there are left out and listed in missingPictures. Empty, with
// errorText set, when the file cannot be read.
QList<ManualBlock> read(const QString& path, QString* errorText,
                        QStringList* missingPictures = nullptr);

QList<ManualSpan> spans(const QString& text);
QString plain(const QString& text);

}  // namespace ManualSource
