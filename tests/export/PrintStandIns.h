#pragma once

// Stand-ins for the print system and the report engine, for the tests that
// must not print on a real queue: they answer as told and write down what
// they were asked.

#include "export/PrinterList.h"
#include "export/ReportEngine.h"

#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

class StandInPrinters : public PrinterSource {
  public:
    QList<InstalledPrinter> printers;
    PrinterEntry fallback;
    bool broken = false;
    QList<InstalledPrinter> installed() const override {
        if (broken) throw std::runtime_error("spooler");
        return printers;
    }
    PrinterEntry defaultPrinter() const override { return fallback; }
};

class RecordingEngine : public ReportEngine {
  public:
    struct Call {
        bool print = true;
        QString reportFile;
        QString prefix;
        std::optional<int> key;
        int copies = 0;
        bool collate = false;
        QString folder;
        QString extension;
        QString baseName;
    };

    bool print(const QString& reportFile, const QString& prefix, std::optional<int> key, int copies,
               bool collate) override {
        calls << Call{true, reportFile, prefix, key, copies, collate, {}, {}, {}};
        return succeed;
    }
    bool exportFile(const QString& reportFile, const QString& prefix, std::optional<int> key,
                    const QString& folder, const QString& extension,
                    const QString& baseName) override {
        calls << Call{false, reportFile, prefix, key, 0, false, folder, extension, baseName};
        return succeed;
    }

    // The copies of each print, in order.
    QList<int> printedCopies() const {
        QList<int> copies;
        for (const Call& call : calls)
            if (call.print) copies << call.copies;
        return copies;
    }
    // The key of each print, -1 for none.
    QList<int> printedKeys() const {
        QList<int> keys;
        for (const Call& call : calls)
            if (call.print) keys << call.key.value_or(-1);
        return keys;
    }
    // Whether the last print asked for collated copies.
    bool collated() const {
        for (auto it = calls.crbegin(); it != calls.crend(); ++it)
            if (it->print) return it->collate;
        return false;
    }
    int exports() const {
        int count = 0;
        for (const Call& call : calls)
            if (!call.print) ++count;
        return count;
    }

    QList<Call> calls;
    bool succeed = true;
};
