// orvenyes-sign PRIVATE-KEY.pem ARCHIVE [SIGNATURE]
//
// Writes the detached Ed25519 signature of an archive, by default beside it as
// ARCHIVE.sig, which the program checks before it unpacks the archive.
#include "update/ArchiveSignature.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() < 2 || arguments.size() > 3) {
        std::fputs("Használat: orvenyes-sign TITKOS-KULCS.pem ARCHÍVUM [ALÁÍRÁS]\n", stderr);
        return 2;
    }
    const QString signature = arguments.size() == 3 ? arguments[2] : SignatureFileOf(arguments[1]);
    QString error;
    if (!SignArchive(arguments[1], arguments[0], signature, &error)) {
        std::fprintf(stderr, "orvenyes-sign: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
