#include "common/HoldingCopy.h"

#include "core/Settings.h"
#include "store/Database.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

namespace {
const char kOption[] = "--hold-open";
}

HoldingCopy::HoldingCopy(const QString& dataFile) {
    process_.start(QCoreApplication::applicationFilePath(),
                   {QString::fromLatin1(kOption), dataFile});
    started_ =
        process_.waitForReadyRead(20000) && process_.readLine().trimmed() == QByteArray("open");
}

void HoldingCopy::kill() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished(20000);
}

bool HoldingCopy::runIfAsked(int argc, char* argv[]) {
    if (argc != 3 || QByteArray(argv[1]) != kOption) return false;
    QCoreApplication app(argc, argv);
    Database db(QString::fromLocal8Bit(argv[2]), Settings().databasePassword);
    std::fputs("open\n", stdout);
    std::fflush(stdout);
    QThread::sleep(120);
    return true;
}
