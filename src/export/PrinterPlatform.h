#pragma once

#include <QHash>
#include <QString>

// What Qt's printer support does not offer, from the platform's print system.

// The port or device address of every printer queue, by queue name, where the
// platform tells it (CUPS: the device URI). Empty where it does not.
QHash<QString, QString> PrinterPorts();

// Makes the named printer the default printer of this user, as the system's
// printer dialog does on Windows. False when the platform refused.
bool MakeDefaultPrinter(const QString& printerName);
