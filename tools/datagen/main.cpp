// Build-time generator of the program folder's delivered files.
//
//   orvenyes-datagen database SCHEMA.sql CSV_FOLDER PASSWORD TARGET.mdb
//       makes a data file from its schema script and the reference lists
//       (the import directives are described in SchemaScript.h)
//   orvenyes-datagen settings TARGET.INI
//       writes CEGNET.INI in its first-run state
//   orvenyes-datagen background TARGET.jpg
//       draws the main window's background picture
#include "BackgroundPicture.h"
#include "CsvReader.h"
#include "DataFileBuilder.h"
#include "FirstRunSettings.h"
#include "SchemaScript.h"
#include "store/DbError.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "orvenyes-datagen: %s\n", qPrintable(message));
    return 1;
}

int usage() {
    return fail(QStringLiteral(
        "usage: orvenyes-datagen database SCHEMA.sql CSV_FOLDER PASSWORD TARGET.mdb\n"
        "       orvenyes-datagen settings TARGET.INI\n"
        "       orvenyes-datagen background TARGET.jpg"));
}

int buildDatabase(const QStringList& args) {
    try {
        DataFileBuilder(args[1], args[2]).build(args[0], args[3]);
    } catch (const DbError& e) {
        return fail(e.text());
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }
    return 0;
}

int writeSettings(const QString& target) {
    return FirstRunSettings::write(target) ? 0
                                           : fail(QStringLiteral("cannot write %1").arg(target));
}

int drawBackground(const QString& target) {
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return fail(QStringLiteral("cannot create the folder of %1").arg(target));
    return BackgroundPicture::draw().save(target, "JPG", 90)
               ? 0
               : fail(QStringLiteral("cannot write %1").arg(target));
}

}  // namespace

int main(int argc, char* argv[]) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    if (args.isEmpty()) return usage();
    const QString command = args.takeFirst();
    if (command == QLatin1String("database") && args.size() == 4) return buildDatabase(args);
    if (command == QLatin1String("settings") && args.size() == 1) return writeSettings(args[0]);
    if (command == QLatin1String("background") && args.size() == 1) {
        // Drawing text needs the font database of a GUI application, but never a screen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return drawBackground(args[0]);
    }
    return usage();
}
