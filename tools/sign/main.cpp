// orvenyes-sign [--version VERSION] [--name NAME] PRIVATE-KEY.pem ARCHIVE [SIGNATURE]
//
// Writes the signature file of an archive, by default beside it as
// ARCHIVE.sig: the signed manifest that names the archive as published on the
// server (NAME, by default the archive's own file name), the program version
// it installs (VERSION; required for the update archive, none for the banner
// page), its length and its SHA-256. The program checks the archive against it
// before it puts anything in place, and installs only the version signed here.
#include "update/ArchiveManifest.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("a telepített programverzió"),
                                     QStringLiteral("VERZIÓ"));
    const QCommandLineOption name(QStringLiteral("name"),
                                  QStringLiteral("az archívum neve a kiszolgálón"),
                                  QStringLiteral("NÉV"));
    parser.addOption(version);
    parser.addOption(name);
    parser.process(app);
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() < 2 || arguments.size() > 3) {
        std::fputs(
            "Használat: orvenyes-sign [--version VERZIÓ] [--name NÉV] TITKOS-KULCS.pem ARCHÍVUM "
            "[ALÁÍRÁS]\n",
            stderr);
        return 2;
    }
    const QString archive = arguments[1];
    const QString signature =
        arguments.size() == 3 ? arguments[2] : archive + QStringLiteral(".sig");
    const QString published =
        parser.isSet(name) ? parser.value(name) : QFileInfo(archive).fileName();
    QString error;
    if (!SignArchive(archive, published, parser.value(version), arguments[0], signature, &error)) {
        std::fprintf(stderr, "orvenyes-sign: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
