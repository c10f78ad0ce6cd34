#include "tools/Calculator.h"

#include "core/Messages.h"
#include "core/SupportLib.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>

CalculatorSearch CalculatorSearch::desktop(const SupportLib& supportLib) {
#ifdef Q_OS_WIN
    // Early Windows kept its calculator in the Windows folder; the versions in
    // use today keep it in System32 below it.
    const QString windows = supportLib.getWinDir();
    return {{QStringLiteral("calc.exe")}, {windows, windows + QStringLiteral("/System32")}};
#else
    Q_UNUSED(supportLib);
    return {{QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
             QStringLiteral("galculator"), QStringLiteral("mate-calc"), QStringLiteral("xcalc")},
            {}};
#endif
}

QString FindCalculator(const CalculatorSearch& search) {
    for (const QString& program : search.programs) {
        const QString found = QStandardPaths::findExecutable(program, search.folders);
        if (!found.isEmpty()) return found;
    }
    return {};
}

namespace {

// The advice names what fits the platform: Windows' own calculator there, a
// desktop calculator from the distribution's packages elsewhere.
void reportMissing(const CalculatorSearch& search, Messages& messages) {
    const bool windowsCalculator = search.programs.contains(QStringLiteral("calc.exe"));
    QString text;
    if (windowsCalculator || search.programs.isEmpty()) {
        text = QStringLiteral(
            "Sajnos, nem találom a számológép file-t!\r\nKérem indítsa el a "
            "Windows telepítőt, majd installálja a 'calc.exe' programot.");
    } else {
        text = QStringLiteral(
                   "Sajnos, nem találom a számológép programot!\r\nKérem telepítse "
                   "a(z) '%1' programot a rendszer csomagkezelőjével.")
                   .arg(search.programs.first());
        if (search.programs.size() > 1)
            text += QStringLiteral(" (Ezek közül bármelyik megfelel: %1.)")
                        .arg(search.programs.join(QStringLiteral(", ")));
    }
    messages.show(text, QStringLiteral("FIGYELEM !"), Msg::Icon::Exclamation);
}

}  // namespace

void RunCalculator(const CalculatorSearch& search, Messages& messages) {
    const QString program = FindCalculator(search);
    if (program.isEmpty()) {
        reportMissing(search, messages);
        return;
    }
    QProcess calculator;
    QEventLoop waiting;
    QObject::connect(&calculator, &QProcess::finished, &waiting, &QEventLoop::quit);
    QObject::connect(&calculator, &QProcess::errorOccurred, &waiting, &QEventLoop::quit);
    // Ending the program while the calculator is open must not wait for it.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &waiting,
                     &QEventLoop::quit);
    calculator.setProgram(program);
    calculator.setProcessChannelMode(QProcess::ForwardedChannels);
    calculator.start();
    if (!calculator.waitForStarted()) {
        reportMissing(search, messages);
        return;
    }
    // A calculator still open when the program ends closes with it.
    if (calculator.state() != QProcess::NotRunning) waiting.exec();
}
