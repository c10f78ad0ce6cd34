/*
 * Parses the manual's markup line by line into a flat list of blocks. Each trimmed line is tested
 * against the line prefixes in a fixed order, and the first match decides its kind. Plain lines
 * build up a pending paragraph, which is closed by a blank line, by any other kind of block and by
 * the end of the file. spans and plain deal with the **bold** markers inside a text, which the
 * writers apply after reading.
 */
#include "ManualSource.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace ManualSource {

// Splitting on "**" puts the marked text at odd indexes: "a **b** c" gives "a ", "b", " c", and
// only "b" is bold. Empty parts are dropped, so "**x**" yields a single bold span. After an
// unpaired marker the rest of the text is bold.
QList<ManualSpan> spans(const QString& text) {
    QList<ManualSpan> result;
    const QStringList parts = text.split(QStringLiteral("**"));
    for (int i = 0; i < parts.size(); ++i)
        if (!parts.at(i).isEmpty()) result.append({parts.at(i), i % 2 == 1});
    return result;
}

QString plain(const QString& text) {
    return QString(text).remove(QStringLiteral("**"));
}

// errorText is set only when the file cannot be opened. The whole file is then read at once and
// decoded as UTF-8.
QList<ManualBlock> read(const QString& path, QString* errorText, QStringList* missingPictures) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *errorText = QStringLiteral("cannot read %1").arg(path);
        return {};
    }
    const QString folder = QFileInfo(path).absolutePath();
    // Built once for all calls. The groups are greedy, so the caption runs to the last "](" and
    // the file name to the closing ")".
    static const QRegularExpression picture(QStringLiteral("^!\\[(.*)\\]\\((.+)\\)$"));
    static const QRegularExpression numbered(QStringLiteral("^(\\d+)\\. (.*)$"));

    QList<ManualBlock> blocks;
    QString paragraph;
    const auto endParagraph = [&] {
        if (!paragraph.isEmpty()) blocks.append({ManualBlock::Paragraph, paragraph, {}, 0});
        paragraph.clear();
    };
    // The first "% " line becomes the Title and every later one a Subtitle.
    int titleLines = 0;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // Lines are trimmed, so indented markup is still recognised and paragraph lines lose their
        // leading spaces.
        const QString line = raw.trimmed();
        if (line.isEmpty()) {
            endParagraph();
            continue;
        }
        QRegularExpressionMatch match;
        if (line.startsWith(QLatin1String("% "))) {
            endParagraph();
            blocks.append({titleLines++ == 0 ? ManualBlock::Title : ManualBlock::Subtitle,
                           line.mid(2),
                           {},
                           0});
        } else if (line.startsWith(QLatin1String("## "))) {
            endParagraph();
            blocks.append({ManualBlock::Section, line.mid(3), {}, 0});
        } else if (line.startsWith(QLatin1String("# "))) {
            endParagraph();
            blocks.append({ManualBlock::Chapter, line.mid(2), {}, 0});
        } else if (line.startsWith(QLatin1String("- "))) {
            endParagraph();
            blocks.append({ManualBlock::Bullet, line.mid(2), {}, 0});
        } else if ((match = numbered.match(line)).hasMatch()) {
            endParagraph();
            blocks.append(
                {ManualBlock::Numbered, match.captured(2), {}, match.captured(1).toInt()});
        } else if ((match = picture.match(line)).hasMatch()) {
            endParagraph();
            // The picture's file is resolved against the source file's folder. missingPictures is
            // optional; with a null pointer a missing picture is simply dropped.
            const QString image = folder + u'/' + match.captured(2);
            // The pictures come from tools/manual-shots.sh; before its first run
            // the manual is made without them.
            if (QFileInfo(image).isFile())
                blocks.append({ManualBlock::Picture, match.captured(1), image, 0});
            else if (missingPictures != nullptr)
                missingPictures->append(image);
        } else {
            // Lines of a paragraph are joined with a single space.
            paragraph += (paragraph.isEmpty() ? QString() : QStringLiteral(" ")) + line;
        }
    }
    // Flushes a paragraph still pending when the file ends without a blank line.
    endParagraph();
    return blocks;
}

}  // namespace ManualSource
