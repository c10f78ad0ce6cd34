#pragma once

#include <QString>
#include <QStringList>

class Messages;
class SupportLib;

// Where the desktop's calculator is looked for: the program names in order of
// preference and the folders searched, the system's PATH when none are given.
struct CalculatorSearch {
    QStringList programs;
    QStringList folders;

    // The calculator of the desktop the program runs on: "calc.exe" in the
    // Windows folder or its System32 on Windows, the calculators of the common Linux desktops
    // on the PATH elsewhere.
    static CalculatorSearch desktop(const SupportLib& supportLib);
};

// The full path of the first calculator found, or empty.
QString FindCalculator(const CalculatorSearch& search);

// Starts the calculator in a window of its own and waits until the user closes
// it, the program's windows working meanwhile. Without a calculator (or when it
// cannot be started) the user is told to install one.
void RunCalculator(const CalculatorSearch& search, Messages& messages);
