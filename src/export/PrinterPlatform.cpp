/*
 * Reads printer port addresses and sets the user's default printer through the platform's print
 * system, whose library is loaded at run time. On Unix both functions go through CupsDests, which
 * resolves the CUPS entry points when it is built and owns the destination list fetched then until
 * it is destroyed. A printer there is a queue's entry without an instance name. On Windows only
 * MakeDefaultPrinter does work, through the spooler's SetDefaultPrinterW, and PrinterPorts stays
 * empty; elsewhere MakeDefaultPrinter returns false.
 */
#include "export/PrinterPlatform.h"

#include <QLibrary>

// On systems with CUPS its client library is already loaded by Qt's print
// support; it is looked up at run time so that nothing links against it and
// the program runs where it is missing. On Windows the spooler library is.
namespace {

#if defined(Q_OS_WIN)
using SetDefaultPrinterW = int(__stdcall*)(const wchar_t*);
#elif defined(Q_OS_UNIX)
struct CupsOption {
    char* name;
    char* value;
};

// Mirrors the field order of CUPS's cups_dest_t so the array the library returns can be read and
// changed in place; the order must not change.
struct CupsDest {
    char* name;
    char* instance;
    int isDefault;
    int numOptions;
    CupsOption* options;
};

using GetDests = int (*)(CupsDest**);
using FreeDests = void (*)(int, CupsDest*);
using SetDests = int (*)(int, CupsDest*);
using GetOption = const char* (*)(const char*, int, CupsOption*);

// The queue list of the user's CUPS destinations, freed when it goes.
class CupsDests {
  public:
    // Loads the CUPS library of major version 2 and resolves four entry points. The list is
    // fetched only when both getting and freeing resolved, so a fetched list can always be freed;
    // with the library missing, every pointer stays null and count() is 0.
    CupsDests() : library_(QStringLiteral("cups"), 2) {
        getDests_ = reinterpret_cast<GetDests>(library_.resolve("cupsGetDests"));
        freeDests_ = reinterpret_cast<FreeDests>(library_.resolve("cupsFreeDests"));
        setDests_ = reinterpret_cast<SetDests>(library_.resolve("cupsSetDests"));
        getOption_ = reinterpret_cast<GetOption>(library_.resolve("cupsGetOption"));
        if (getDests_ != nullptr && freeDests_ != nullptr) count_ = getDests_(&dests_);
    }
    ~CupsDests() {
        if (dests_ != nullptr) freeDests_(count_, dests_);
    }
    // Copies would free the same list twice.
    CupsDests(const CupsDests&) = delete;
    CupsDests& operator=(const CupsDests&) = delete;

    int count() const { return count_; }
    CupsDest& at(int i) { return dests_[i]; }
    // Null both when cupsGetOption did not resolve and when the destination lacks the option.
    const char* option(const CupsDest& dest, const char* name) const {
        return getOption_ == nullptr ? nullptr : getOption_(name, dest.numOptions, dest.options);
    }
    // Writes the whole list back, with any changed isDefault flags; true only when cupsSetDests
    // resolved and returned 0.
    bool save() { return setDests_ != nullptr && setDests_(count_, dests_) == 0; }

  private:
    QLibrary library_;
    GetDests getDests_ = nullptr;
    FreeDests freeDests_ = nullptr;
    SetDests setDests_ = nullptr;
    GetOption getOption_ = nullptr;
    CupsDest* dests_ = nullptr;
    int count_ = 0;
};
#endif

}  // namespace

QHash<QString, QString> PrinterPorts() {
    QHash<QString, QString> ports;
#if defined(Q_OS_UNIX)
    CupsDests dests;
    for (int i = 0; i < dests.count(); ++i) {
        const CupsDest& dest = dests.at(i);
        // Instances of a queue are skipped so each queue name maps to one entry; the device URI is
        // preferred, and queues with neither option are left out.
        if (dest.instance != nullptr) continue;
        const char* uri = dests.option(dest, "device-uri");
        if (uri == nullptr) uri = dests.option(dest, "printer-uri-supported");
        if (uri != nullptr) ports.insert(QString::fromUtf8(dest.name), QString::fromUtf8(uri));
    }
#endif
    return ports;
}

bool MakeDefaultPrinter(const QString& printerName) {
    if (printerName.isEmpty()) return false;
#if defined(Q_OS_WIN)
    QLibrary spooler(QStringLiteral("winspool.drv"));
    const auto set = reinterpret_cast<SetDefaultPrinterW>(spooler.resolve("SetDefaultPrinterW"));
    return set != nullptr && set(reinterpret_cast<const wchar_t*>(printerName.utf16())) != 0;
#elif defined(Q_OS_UNIX)
    CupsDests dests;
    const QByteArray name = printerName.toUtf8();
    bool found = false;
    for (int i = 0; i < dests.count(); ++i) {
        CupsDest& dest = dests.at(i);
        // Only the queue itself, matched byte for byte by its UTF-8 name, is flagged and every
        // other flag cleared; when none matches, nothing is saved and the result is false.
        const bool chosen = dest.instance == nullptr && name == dest.name;
        dest.isDefault = chosen ? 1 : 0;
        found = found || chosen;
    }
    return found && dests.save();
#else
    return false;
#endif
}
