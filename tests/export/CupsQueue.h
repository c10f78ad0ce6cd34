#pragma once

// The CUPS scheduler of the printing tests: started, with its PDF queue as the
// default printer, by tests/cups/start-cups.sh; jobs looked at through lpstat
// and ipptool, the printed PDFs in cups-pdf's output folder.

#include "PrintTools.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryFile>
#include <QThread>
#include <QtTest>

class CupsQueue {
  public:
    static QString name() { return QStringLiteral("OrvenyesPDF"); }

    // Runs the start script; its error output when it failed.
    static QString start(const QString& script) {
        QProcess process;
        process.start(QStringLiteral("/bin/sh"), {script});
        if (!process.waitForFinished(60000))
            return QStringLiteral("start-cups.sh nem fejeződött be");
        if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
            return QString();
        return QString::fromUtf8(process.readAllStandardError()) +
               QStringLiteral(" (kilépési kód %1)").arg(process.exitCode());
    }

    // The numbers of the queue's finished jobs.
    static QSet<int> completedJobs(const QString& queue = name()) {
        const QString listing = runTool(
            QStringLiteral("lpstat"),
            {QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"), queue});
        QSet<int> jobs;
        const QRegularExpression line(
            QStringLiteral("^%1-(\\d+)\\s").arg(QRegularExpression::escape(queue)),
            QRegularExpression::MultilineOption);
        for (auto it = line.globalMatch(listing); it.hasNext();)
            jobs.insert(it.next().captured(1).toInt());
        return jobs;
    }

    // Waits until count jobs beyond before have finished; the new ones, sorted.
    static QList<int> waitForNewJobs(const QSet<int>& before, int count,
                                     const QString& queue = name()) {
        QElapsedTimer timer;
        timer.start();
        QSet<int> fresh;
        while (timer.elapsed() < 120000) {
            fresh = completedJobs(queue) - before;
            if (fresh.size() >= count) break;
            QThread::msleep(200);
        }
        QList<int> sorted(fresh.begin(), fresh.end());
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }

    // Jobs not finished yet (pending, held, printing).
    static int openJobs(const QString& queue = name()) {
        const QString listing = runTool(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue});
        return static_cast<int>(listing.count(queue + u'-'));
    }

    // One attribute of a job, as ipptool shows it ("copies" gives "3"); empty when
    // the job does not have it (a job printed once has no "copies").
    static QString jobAttribute(int job, const QString& attribute, const QString& queue = name()) {
        QTemporaryFile test;
        if (!test.open()) return QString();
        // The scheduler shows a job's name to its owner only.
        const QString user = runTool(QStringLiteral("id"), {QStringLiteral("-un")}).trimmed();
        test.write(QStringLiteral("{\n OPERATION Get-Job-Attributes\n"
                                  " GROUP operation-attributes-tag\n"
                                  " ATTR charset attributes-charset utf-8\n"
                                  " ATTR naturalLanguage attributes-natural-language en\n"
                                  " ATTR uri printer-uri $uri\n"
                                  " ATTR integer job-id %1\n"
                                  " ATTR name requesting-user-name %2\n"
                                  " STATUS successful-ok\n"
                                  " DISPLAY %3\n}\n")
                       .arg(job)
                       .arg(user, attribute)
                       .toUtf8());
        test.close();
        const QString output =
            runTool(QStringLiteral("ipptool"),
                    {QStringLiteral("-t"), QStringLiteral("ipp://localhost/printers/%1").arg(queue),
                     test.fileName()});
        const auto match =
            QRegularExpression(QStringLiteral("%1 \\([^)]*\\) = (.*)$").arg(attribute),
                               QRegularExpression::MultilineOption)
                .match(output);
        return match.hasMatch() ? match.captured(1).trimmed() : QString();
    }

    // cups-pdf writes to ${HOME}/PDF of the printing user.
    static QString outputFolder() { return QDir::homePath() + QStringLiteral("/PDF"); }

    static QStringList outputFiles() {
        return QDir(outputFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
    }
};
