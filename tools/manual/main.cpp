// Builds the user manual of the program folder from its text source:
//   orvenyes-manual SOURCE.md OUTPUT.doc OUTPUT.pdf
// The .doc is RTF, which Word and LibreOffice open as a Word document.
#include "ManualPdf.h"
#include "ManualRtf.h"
#include "ManualSource.h"
#include "core/SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 4) {
        err << "usage: orvenyes-manual SOURCE.md OUTPUT.doc OUTPUT.pdf\n";
        return 2;
    }
    QString errorText;
    QStringList missingPictures;
    const QList<ManualBlock> blocks =
        ManualSource::read(arguments.at(1), &errorText, &missingPictures);
    if (blocks.isEmpty()) {
        err << "orvenyes-manual: " << errorText << '\n';
        return 1;
    }
    for (const QString& picture : missingPictures)
        err << "orvenyes-manual: warning: no picture " << picture
            << " (run tools/manual-shots.sh)\n";
    for (const QString& output : {arguments.at(2), arguments.at(3)})
        QDir().mkpath(QFileInfo(output).absolutePath());
    if (!SafeFile::save(arguments.at(2), ManualRtf(blocks), &errorText)) {
        err << "orvenyes-manual: " << arguments.at(2) << ": " << errorText << '\n';
        return 1;
    }
    if (!ManualPdf(blocks, arguments.at(3), &errorText)) {
        err << "orvenyes-manual: " << arguments.at(3) << ": " << errorText << '\n';
        return 1;
    }
    return 0;
}
