#include "common/HoldingCopy.h"

#include "core/Settings.h"
#include "store/Database.h"
#include "store/Query.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>
#include <optional>

namespace {
const char kOption[] = "--hold-open";
const char kReadingOption[] = "--hold-reading";
}  // namespace

HoldingCopy::HoldingCopy(const QString& dataFile, Hold hold) {
    process_.start(
        QCoreApplication::applicationFilePath(),
        {QString::fromLatin1(hold == Hold::Reading ? kReadingOption : kOption), dataFile});
    started_ =
        process_.waitForReadyRead(20000) && process_.readLine().trimmed() == QByteArray("open");
}

void HoldingCopy::kill() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished(20000);
}

bool HoldingCopy::runIfAsked(int argc, char* argv[]) {
    if (argc != 3) return false;
    const bool reading = QByteArray(argv[1]) == kReadingOption;
    if (!reading && QByteArray(argv[1]) != kOption) return false;
    QCoreApplication app(argc, argv);
    Database db(QString::fromLocal8Bit(argv[2]), Settings().databasePassword);
    // A read stopped after its first row keeps the engine's shared lock on
    // the file until the statement ends, as a long read of another copy does.
    std::optional<Query> read;
    if (reading) {
        read.emplace(db, QStringLiteral("SELECT name FROM sqlite_master"));
        if (!read->next()) return true;
    }
    std::fputs("open\n", stdout);
    std::fflush(stdout);
    QThread::sleep(120);
    return true;
}
