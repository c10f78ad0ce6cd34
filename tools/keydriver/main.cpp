// orvenyes-keydriver: one program copy's login entry-code steps and key
// allocations without windows. Several of them started at once on one data
// folder behave as several workstations do.
#include "core/AppContext.h"
#include "store/EntryCodes.h"
#include "store/KeyAllocation.h"
#include "store/OpenDataFile.h"
#include "store/ServerDataSet.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QThread>
#include <cstdio>
#include <optional>

namespace {

// Printed to stderr when the arguments are rejected and to stdout for --help; its last paragraph
// lists the values of ExitCode.
const char* const kUsage =
    "Használat: orvenyes-keydriver [kapcsolók] PROGRAMKÖNYVTÁR ADATKÖNYVTÁR TÁBLA DARAB\n"
    "\n"
    "Lefuttatja a bejelentkezés belépőkód-lépéseit úgy, ahogy a PROGRAMKÖNYVTÁR-ból\n"
    "indított programpéldány tenné (annak saját KMT.mdb-jével), majd DARAB kódot kér\n"
    "és enged el a TÁBLA kódsorából az ADATKÖNYVTÁR LAPOK.MDB-jében. Minden kódot\n"
    "külön sorba ír. ADATKÖNYVTÁR helyén egy adatbázis-kiszolgálón lévő nyilvántartás\n"
    "címe is állhat (postgresql://gép:port/adatbázis?sslmode=…); a jelszót a libpq\n"
    "jelszófájlja adja. A LAPOK és VA8_9DATA tábla 32 bites, a többi 16 bites kódot kap.\n"
    "A \"Folytatja a próbálkozást?\" kérdésekre Igen, minden más kérdésre Nem a\n"
    "válasz; az üzenetek a hibakimenetre kerülnek.\n"
    "\n"
    "Kapcsolók:\n"
    "  --hold       egy kódot kér, kiírja, majd a zárolást és a LAPOK.MDB-t nyitva\n"
    "               tartva várakozik, amíg le nem állítják (összeomlás utánzására)\n"
    "  --answer-no  minden kérdésre Nem a válasz\n"
    "  --stats      a végén kiírja a hibakimenetre, hányszor talált foglalt sort\n"
    "  --help       ez a leírás\n"
    "\n"
    "Kilépési kód: 0 siker, 1 sikertelen kódkérés vagy elengedés, 2 sikertelen\n"
    "belépőkód-lépések, 3 hibás paraméterek.\n";

// main returns only these values.
enum ExitCode { kOk = 0, kKeyFailed = 1, kEntryFailed = 2, kBadArguments = 3 };

// Each line is written as UTF-8 and flushed at once, so output shows up even from a --hold process
// that never exits.
void printLine(std::FILE* stream, const QString& line) {
    std::fputs((line + u'\n').toUtf8().constData(), stream);
    std::fflush(stream);
}

// Answers without a screen: keeps trying while another copy holds a row and
// refuses everything else, a forced unlock above all.
class ConsolePrompter : public Prompter {
  public:
    explicit ConsolePrompter(bool answerNo) : answerNo_(answerNo) {}

    // Ok-only messages are printed and acknowledged. Any other message gets Yes only when
    // --answer-no is off and its text ends with the retry question; otherwise it gets No when the
    // buttons offer No, and Cancel when they do not. Every answer is echoed to stderr.
    Msg::Answer show(const Message& message) override {
        if (message.buttons == Msg::Buttons::Ok) {
            printLine(stderr, message.title + QStringLiteral(": ") + message.text);
            return Msg::Answer::Ok;
        }
        const bool yes =
            !answerNo_ && message.text.endsWith(QStringLiteral("Folytatja a próbálkozást?"));
        printLine(stderr, message.title + QStringLiteral(": ") + message.text +
                              (yes ? QStringLiteral(" -> Igen") : QStringLiteral(" -> Nem")));
        if (yes) return Msg::Answer::Yes;
        const bool hasNo =
            message.buttons == Msg::Buttons::YesNo || message.buttons == Msg::Buttons::YesNoCancel;
        return hasNo ? Msg::Answer::No : Msg::Answer::Cancel;
    }
    // There is nothing to sound without a screen.
    void beep() override {}

  private:
    bool answerNo_;
};

// count stays 0 and the flags stay false unless parse sets them.
struct Arguments {
    QString programFolder;
    QString dataFolder;
    QString table;
    int count = 0;
    bool hold = false;
    bool answerNo = false;
    bool stats = false;
    bool help = false;
};

// Flags may stand anywhere among the positional arguments. An unknown --option fails, while a
// single-dash word other than -h counts as positional. help returns before the count check, so
// --help alone is accepted. Example: "P D LAPOK 5" passes, while "P D LAPOK -1" or "P D LAPOK x"
// fails.
bool parse(const QStringList& args, Arguments& out) {
    QStringList positional;
    for (const QString& arg : args) {
        if (arg == QLatin1String("--hold"))
            out.hold = true;
        else if (arg == QLatin1String("--answer-no"))
            out.answerNo = true;
        else if (arg == QLatin1String("--stats"))
            out.stats = true;
        else if (arg == QLatin1String("--help") || arg == QLatin1String("-h"))
            out.help = true;
        else if (arg.startsWith(QLatin1String("--")))
            return false;
        else
            positional << arg;
    }
    if (out.help) return true;
    if (positional.size() != 4) return false;
    bool number = false;
    out.programFolder = QFileInfo(positional.at(0)).absoluteFilePath();
    // A server's address is taken as it is written; a folder is made absolute.
    out.dataFolder = ServerDataSet::IsServerPath(positional.at(1))
                         ? positional.at(1)
                         : QFileInfo(positional.at(1)).absoluteFilePath();
    out.table = positional.at(2);
    out.count = positional.at(3).toInt(&number);
    return number && out.count >= 0 && !out.table.isEmpty();
}

// Names are compared without regard to case, so lapok also takes the 32-bit calls.
bool isLongTable(const QString& table) {
    return table.compare(QLatin1String("LAPOK"), Qt::CaseInsensitive) == 0 ||
           table.compare(QLatin1String("VA8_9DATA"), Qt::CaseInsensitive) == 0;
}

// The callers treat 0 as a failed request.
qint64 takeCode(KeyAllocation& keys, const QString& table) {
    return isLongTable(table) ? keys.newCodeLong(table) : keys.newCode(table);
}

// The code is narrowed to the width that the matching release call takes.
bool releaseCode(KeyAllocation& keys, const QString& table, qint64 code) {
    return isLongTable(table) ? keys.releaseCodeLong(table, static_cast<qint32>(code))
                              : keys.releaseCode(table, static_cast<int>(code));
}

// Success maps to an empty string; main calls this only for the other results.
QString entryFailure(EntryCodes::Result result) {
    switch (result) {
        case EntryCodes::Result::PurgeFailed:
            return QStringLiteral(
                "A bejelentkezés nem folytatható: a nyomtatási sorok törlése "
                "nem sikerült.");
        case EntryCodes::Result::ExitCheckFailed:
            return QStringLiteral("A program befejeződik: a kilépés ellenőrzése nem sikerült.");
        case EntryCodes::Result::KmtDbUnavailable:
            return QStringLiteral(
                "A KMT.mdb nem nyitható meg kizárólagosan (talán egy másik "
                "programpéldány használja ugyanebből a programkönyvtárból).");
        case EntryCodes::Result::Success:
            break;
    }
    return {};
}

// A program copy that dies in the middle of its work: the lock mark stays in
// the key table, and the data file, opened before the code was taken, stays
// open until the process is killed.
[[noreturn]] void holdForever(const Database&) {
    // The Database is taken by reference so the caller must have one open; it stays open while the
    // loop sleeps in hour-long steps until the process is killed.
    for (;;) QThread::sleep(3600);
}

}  // namespace

int main(int argc, char* argv[]) {
    // QCoreApplication must exist before arguments() is read; mid(1) then drops the program name.
    QCoreApplication app(argc, argv);
    Arguments args;
    if (!parse(QCoreApplication::arguments().mid(1), args)) {
        std::fputs(kUsage, stderr);
        return kBadArguments;
    }
    if (args.help) {
        std::fputs(kUsage, stdout);
        return kOk;
    }

    // The context is built from the program folder's own settings file and the chosen data folder,
    // as a started program copy would build it.
    ConsolePrompter prompter(args.answerNo);
    SystemClock clock;
    ProgramPaths paths(args.programFolder);
    paths.setDataFolder(args.dataFolder);
    AppContext context(paths, Settings::readFrom(paths.networkIni()), prompter, clock);

    // The entry-code steps must succeed before any key is taken; if they fail, the program prints
    // a message and exits with kEntryFailed.
    EntryCodes entryCodes(context);
    const EntryCodes::Result entered = entryCodes.run();
    if (entered != EntryCodes::Result::Success) {
        printLine(stderr, entryFailure(entered));
        return kEntryFailed;
    }
    printLine(stderr, QStringLiteral("Belépőkód: %1 (előző: %2)")
                          .arg(context.entryCode)
                          .arg(context.previousEntryCode));

    KeyAllocation keys(context);
    if (args.hold) {
        // The data file is opened before the code is taken and is kept in lapok, so it is still
        // open while holdForever runs.
        std::optional<Database> lapok;
        try {
            lapok.emplace(openDataFile(context, context.paths().lapokDb()));
        } catch (const DbError& e) {
            printLine(stderr, e.text());
            return kKeyFailed;
        }
        const qint64 code = takeCode(keys, args.table);
        // The code is printed only after it has been taken, and holdForever then never returns.
        if (code == 0) return kKeyFailed;
        printLine(stdout, QString::number(code));
        holdForever(*lapok);
    }

    int result = kOk;
    // Each code is released right after it is printed, and the first failed take or release stops
    // the loop. With a count of 0, only the entry-code steps run.
    for (int i = 0; i < args.count && result == kOk; ++i) {
        const qint64 code = takeCode(keys, args.table);
        if (code == 0) {
            result = kKeyFailed;
            break;
        }
        printLine(stdout, QString::number(code));
        if (!releaseCode(keys, args.table, code)) result = kKeyFailed;
    }
    // The sum covers contended reads of both allocators: this one and the one that the entry-code
    // steps used.
    if (args.stats)
        printLine(stderr, QStringLiteral("Újrapróbálkozások: %1")
                              .arg(keys.contendedReads() + entryCodes.keys().contendedReads()));
    return result;
}
