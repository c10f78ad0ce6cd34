#pragma once

// The printing tests' own CUPS scheduler (tests/cups/private-scheduler.sh) in a
// temporary folder, with its PDF queue as its default printer. This process
// and every tool it starts reach that scheduler only: CUPS_SERVER names its
// socket, and HOME and CUPS_SERVERROOT point into its folder, so a default
// printer the tests choose is written there and not into the machine's
// lpoptions. Jobs are looked at through lpstat and ipptool; the queue's backend
// keeps each submitted PDF as job-N.pdf in outputFolder().

#include "PrintTools.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>
#include <QUrl>
#include <QtTest>

class CupsQueue {
  public:
    static QString name() { return QStringLiteral("OrvenyesPDF"); }

    CupsQueue() = default;
    CupsQueue(const CupsQueue&) = delete;
    CupsQueue& operator=(const CupsQueue&) = delete;
    ~CupsQueue() { stop(); }

    // Starts the scheduler and points this process at it; its error output when
    // it did not start.
    QString start(const QString& script) {
        if (!folder_.isValid()) return QStringLiteral("nincs ideiglenes mappa");
        scheduler_.setProgram(QStringLiteral("/bin/sh"));
        scheduler_.setArguments(
            {script, folder_.path(), QString::number(QCoreApplication::applicationPid())});
        scheduler_.start();
        QElapsedTimer timer;
        timer.start();
        QByteArray said;
        while (!said.contains("ready\n") && timer.elapsed() < 60000) {
            if (scheduler_.state() == QProcess::NotRunning) break;
            scheduler_.waitForReadyRead(200);
            said += scheduler_.readAllStandardOutput();
        }
        if (!said.contains("ready\n")) {
            const QString failure = QString::fromUtf8(scheduler_.readAllStandardError());
            stop();
            return failure.isEmpty() ? QStringLiteral("private-scheduler.sh nem indult el")
                                     : failure;
        }
        qputenv("CUPS_SERVER", socket().toUtf8());
        qputenv("CUPS_SERVERROOT", (folder_.path() + QStringLiteral("/client")).toUtf8());
        qputenv("HOME", (folder_.path() + QStringLiteral("/home")).toUtf8());
        return QString();
    }

    // The script stops the scheduler and removes its folder on TERM (and by
    // itself when this process is gone).
    void stop() {
        if (scheduler_.state() == QProcess::NotRunning) return;
        scheduler_.terminate();
        if (!scheduler_.waitForFinished(30000)) {
            scheduler_.kill();
            scheduler_.waitForFinished(5000);
        }
    }

    QString socket() const { return folder_.path() + QStringLiteral("/cups.sock"); }
    QString outputFolder() const { return folder_.path() + QStringLiteral("/out"); }

    QStringList outputFiles() const {
        return QDir(outputFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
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

    // One attribute of a job, as ipptool shows it ("copies" gives "3"); empty when
    // the job does not have it (a job printed once has no "copies").
    QString jobAttribute(int job, const QString& attribute, const QString& queue = name()) const {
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
        // A local socket goes into an IPP address as its percent-encoded path.
        const QString printer =
            QStringLiteral("ipp://%1/printers/%2")
                .arg(QString::fromLatin1(QUrl::toPercentEncoding(socket())), queue);
        const QString output =
            runTool(QStringLiteral("ipptool"), {QStringLiteral("-t"), printer, test.fileName()});
        const auto match =
            QRegularExpression(QStringLiteral("%1 \\([^)]*\\) = (.*)$").arg(attribute),
                               QRegularExpression::MultilineOption)
                .match(output);
        return match.hasMatch() ? match.captured(1).trimmed() : QString();
    }

  private:
    QTemporaryDir folder_{QDir::tempPath() + QStringLiteral("/orvenyes-cups-XXXXXX")};
    QProcess scheduler_;
};

// What on this machine says which printers there are and which is the
// default, read before the tests start the scheduler and compared after it
// stopped: the user's and the system's lpoptions, the system's printer list,
// and which CUPS schedulers run.
class MachinePrinterState {
  public:
    static MachinePrinterState now(const QString& home) {
        MachinePrinterState state;
        for (const QString& path :
             {home + QStringLiteral("/.cups/lpoptions"), QStringLiteral("/etc/cups/lpoptions"),
              QStringLiteral("/etc/cups/printers.conf")}) {
            QFile file(path);
            state.files.insert(path, file.open(QIODevice::ReadOnly)
                                         ? QString::fromUtf8(file.readAll())
                                         : QStringLiteral("(nincs vagy nem olvasható)"));
        }
        state.schedulers = runningSchedulers();
        return state;
    }

    // What differs from before, one line each; empty when nothing does.
    QStringList differencesFrom(const MachinePrinterState& before) const {
        QStringList differences;
        for (auto it = before.files.cbegin(); it != before.files.cend(); ++it)
            if (files.value(it.key()) != it.value())
                differences << QStringLiteral("%1 megváltozott").arg(it.key());
        if (schedulers != before.schedulers)
            differences << QStringLiteral("futó CUPS ütemezők: előtte [%1], utána [%2]")
                               .arg(before.schedulers.join(u' '), schedulers.join(u' '));
        return differences;
    }

    QHash<QString, QString> files;
    QStringList schedulers;

  private:
    static QStringList runningSchedulers() {
        QStringList found;
        QDirIterator processes(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
        while (processes.hasNext()) {
            const QString folder = processes.next();
            QFile commandLine(folder + QStringLiteral("/cmdline"));
            if (!commandLine.open(QIODevice::ReadOnly)) continue;
            const QByteArray program = commandLine.readAll().split('\0').value(0);
            if (program.endsWith("cupsd")) found << processes.fileName();
        }
        found.sort();
        return found;
    }
};
