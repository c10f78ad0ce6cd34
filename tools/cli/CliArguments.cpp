/*
 * Turns the command-line words of the companion program into a CliArguments record and checks them
 * before any command runs. A static table from commands() gives each command its action, its named
 * options and whether it takes one bare argument. parse finds the first word in that table and
 * walks the remaining words, putting values into record fields or into local texts. It then
 * reports required options and arguments that were not given, and runs the check for the chosen
 * action. Each check writes a Hungarian message into error and returns false on failure; helpText
 * returns the fixed usage text.
 */
#include "CliArguments.h"

#include "store/ServerDataSet.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <vector>

namespace {

// Appended only to errors about choosing a command or option (no command, unknown command or
// switch, missing options), so the user is sent to the usage text; value errors end without it.
const QString kSeeHelp = QStringLiteral("\nSegítség: orvenyes-cli --help");

// A submission code is a positive 16-bit number, as the register hands them out.
constexpr int kLargestCode = 32767;

// Writes code only when the text parses as an int in 1..kLargestCode, so "32767" is accepted while
// "0", "32768" and "12a" return false and leave code unchanged.
bool parseCode(const QString& text, int& code) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 1 || value > kLargestCode) return false;
    code = value;
    return true;
}

// Checks run in a fixed order and stop at the first failure: submission code, then data folder,
// then output file. The --force flag is only stored here; whether an existing file may be replaced
// is not decided in this function.
bool checkExportXml(CliArguments& parsed, const QString& submissionText, QString& error) {
    if (!parseCode(submissionText, parsed.submission)) {
        error = QStringLiteral(
                    "A beadvány kódja (--submission) 1 és %1 közötti egész szám lehet, "
                    "a megadott érték: \"%2\".")
                    .arg(kLargestCode)
                    .arg(submissionText);
        return false;
    }
    // A server address skips the folder test, because it names a database, not a path on this
    // machine.
    if (!ServerDataSet::IsServerPath(parsed.dataFolder) && !QFileInfo(parsed.dataFolder).isDir()) {
        error = QStringLiteral("Az adatkönyvtár nem létezik: %1")
                    .arg(QDir::toNativeSeparators(parsed.dataFolder));
        return false;
    }
    // A relative --out such as "out.xml" resolves against the current working directory, so its
    // absoluteDir is that directory.
    const QFileInfo out(parsed.outFile);
    // isDir is true only for an existing directory, so a file that does not exist yet passes this
    // test.
    if (out.isDir()) {
        error = QStringLiteral("Az --out egy könyvtárat ad meg, nem fájlt: %1")
                    .arg(QDir::toNativeSeparators(parsed.outFile));
        return false;
    }
    // Only the parent directory has to exist; the output file itself may or may not exist.
    if (!out.absoluteDir().exists()) {
        error = QStringLiteral("Az --out fájl könyvtára nem létezik: %1")
                    .arg(QDir::toNativeSeparators(out.absolutePath()));
        return false;
    }
    return true;
}

// More classes than this are no help to a reader, and the longer list has only 651.
constexpr int kLargestLimit = 651;

// Both texts are empty only when their option was absent, because parse refuses empty values for
// them. In that case the record keeps its default classification and limit. Classification is
// checked first, so its error is the one reported when both are wrong.
bool checkFindTeaor(CliArguments& parsed, const QString& limitText,
                    const QString& classificationText, QString& error) {
    if (!classificationText.isEmpty()) {
        const std::optional<TeaorClassification> classification =
            TeaorClassifications::FromShortName(classificationText);
        // FromShortName decides which short names are valid; an empty optional is treated as an
        // unknown value.
        if (!classification) {
            error = QStringLiteral(
                        "A --classification értéke 08 (TEÁOR'08) vagy 25 (TEÁOR'25) lehet, "
                        "a megadott érték: \"%1\".")
                        .arg(classificationText);
            return false;
        }
        parsed.classification = *classification;
    }
    if (limitText.isEmpty()) return true;
    bool ok = false;
    const int limit = limitText.toInt(&ok);
    // "651" is accepted, while "0", "652" and "ten" are refused with the range in the message.
    if (!ok || limit < 1 || limit > kLargestLimit) {
        error = QStringLiteral(
                    "A találatok száma (--limit) 1 és %1 közötti egész szám lehet, "
                    "a megadott érték: \"%2\".")
                    .arg(kLargestLimit)
                    .arg(limitText);
        return false;
    }
    parsed.limit = limit;
    return true;
}

// A class code as KSH writes it ("62.01") or as the lists show it ("6201").
bool checkConvertTeaor(CliArguments& parsed, const QString& codeText, QString& error) {
    // Anchored pattern of two digits, an optional dot and two digits, compiled once because it is
    // static. After trimming, " 62.01 " and "6201" match, but "62-01" and "620.1" do not.
    static const QRegularExpression code(QStringLiteral("^(\\d\\d)\\.?(\\d\\d)$"));
    const QRegularExpressionMatch match = code.match(codeText.trimmed());
    if (!match.hasMatch()) {
        error = QStringLiteral(
                    "A TEÁOR'08 szakágazat kódja négy számjegy (például 6201 vagy 62.01), "
                    "a megadott érték: \"%1\".")
                    .arg(codeText);
        return false;
    }
    // The dot is dropped, so both spellings reach the command as the same four digits, e.g.
    // "62.01" becomes "6201".
    parsed.code = match.captured(1) + match.captured(2);
    return true;
}

// A server's address may not carry a password: a command line is seen by
// every user of the machine, and lands in scripts and their logs.
bool refusePassword(const QString& url, QString& error) {
    // The result is inverted: true means refused and error is set. Plain folders and server
    // addresses without a password return false and leave error untouched.
    if (!ServerDataSet::IsServerPath(url) || !ServerDataSet::HasPassword(url)) return false;
    error = QStringLiteral(
        "Az adatbázis-kiszolgáló címében nem lehet jelszó. A jelszót a libpq "
        "jelszófájlja (.pgpass) vagy szolgáltatásfájlja adja.");
    return true;
}

// The address of an empty database on a server, without a password in it.
bool checkServerUrl(CliArguments& parsed, const QString& url, QString& error) {
    // A value that is not a server address is refused before the password test, so a folder path
    // gets the message about the expected URL form.
    if (!ServerDataSet::IsServerPath(url)) {
        error = QStringLiteral(
                    "Az init-server parancs egy PostgreSQL-adatbázis címét várja "
                    "(postgresql://gép:port/adatbázis), a megadott érték: \"%1\".")
                    .arg(url);
        return false;
    }
    if (refusePassword(url, error)) return false;
    parsed.serverUrl = url;
    return true;
}

// A folder option must name an existing folder.
bool checkFolder(const QString& folder, const QString& option, QString& error) {
    // An existing directory passes at once. Otherwise a server address gets its own message saying
    // servers are not accepted for this option, before the generic "does not exist" message.
    if (QFileInfo(folder).isDir()) return true;
    if (ServerDataSet::IsServerPath(folder)) {
        error = QStringLiteral(
                    "A(z) %1 kapcsoló itt csak könyvtárat fogad el, adatbázis-kiszolgálót nem: "
                    "%2")
                    .arg(option, folder);
        return false;
    }
    error = QStringLiteral("A(z) %1 kapcsolóval megadott könyvtár nem létezik: %2")
                .arg(option, QDir::toNativeSeparators(folder));
    return false;
}

// --data-folder names a data folder, or a register on a database server.
bool checkDataSet(const QString& dataSet, QString& error) {
    // Used only by the check command, which is the one command that accepts either a folder or a
    // server register.
    if (!ServerDataSet::IsServerPath(dataSet))
        return checkFolder(dataSet, QStringLiteral("--data-folder"), error);
    return !refusePassword(dataSet, error);
}

// Backup, restore and merge copy the files of a data folder. A register on a
// server is saved and restored by the server's own tools, which keep it whole
// while the program copies go on working.
bool refuseServer(const CliArguments& parsed, const QString& command, QString& error) {
    // Like refusePassword, true means refused. Callers test it before their folder checks, so a
    // server address gets this message rather than checkFolder's message about servers.
    if (!ServerDataSet::IsServerPath(parsed.dataFolder)) return false;
    error = QStringLiteral(
                "A(z) %1 parancs egy adatkönyvtár fájljaival dolgozik. Az "
                "adatbázis-kiszolgálón levő nyilvántartást (%2) a kiszolgáló saját eszközeivel "
                "(pg_dump, pg_restore) mentse és töltse vissza.")
                .arg(command, parsed.dataFolder);
    return true;
}

// The options each command takes, and which of them it needs.
struct Option {
    QLatin1StringView name;
    // Besides --force, the valued options --submission, --limit and --classification also have a
    // null target; parse routes their text by name into local strings for later checking.
    QString CliArguments::*target = nullptr;  // null for a switch without a value
    // Required options absent from the line are listed in the error in table order.
    bool required = false;
};

struct Command {
    QLatin1StringView name;
    // Copied into parsed.action as soon as the command word is recognised.
    CliArguments::Action action;
    std::vector<Option> options;
    // The one argument given without an option name, and how the help names
    // it; empty when the command takes none.
    QStringView argument{};
};

// Built once on the first call and shared afterwards. Command names are unique, and the order of
// each command's options sets the order of the missing-options message. For example, a bare
// export-xml reports --data-folder, --submission, --out.
const std::vector<Command>& commands() {
    using A = CliArguments;
    static const std::vector<Command> list{
        {QLatin1StringView("export-xml"),
         A::Action::ExportXml,
         {{QLatin1StringView("--data-folder"), &A::dataFolder, true},
          {QLatin1StringView("--submission"), nullptr, true},
          {QLatin1StringView("--out"), &A::outFile, true},
          {QLatin1StringView("--force"), nullptr, false}}},
        {QLatin1StringView("find-teaor"),
         A::Action::FindTeaor,
         {{QLatin1StringView("--words"), &A::words, true},
          {QLatin1StringView("--limit"), nullptr, false},
          {QLatin1StringView("--classification"), nullptr, false},
          {QLatin1StringView("--data-folder"), &A::dataFolder, false}}},
        {QLatin1StringView("convert-teaor"), A::Action::ConvertTeaor, {}, u"KÓD"},
        {QLatin1StringView("backup"),
         A::Action::Backup,
         {{QLatin1StringView("--data-folder"), &A::dataFolder, true},
          {QLatin1StringView("--to"), &A::toFolder, true}}},
        {QLatin1StringView("restore"),
         A::Action::Restore,
         {{QLatin1StringView("--from"), &A::fromFolder, true},
          {QLatin1StringView("--data-folder"), &A::dataFolder, true}}},
        {QLatin1StringView("merge"),
         A::Action::Merge,
         {{QLatin1StringView("--from"), &A::fromFolder, true},
          {QLatin1StringView("--data-folder"), &A::dataFolder, true}}},
        {QLatin1StringView("check"),
         A::Action::Check,
         {{QLatin1StringView("--data-folder"), &A::dataFolder, true}}},
        {QLatin1StringView("init-server"), A::Action::InitServer, {}, u"URL"},
    };
    // Returned by reference; the static list lives for the whole program.
    return list;
}

}  // namespace

// The record is reset first, so fields from an earlier call never survive. error is written only
// on failure. On --help the function returns true with the record still in its default state.
bool CliArguments::parse(const QStringList& arguments, CliArguments& parsed, QString& error) {
    parsed = CliArguments();
    if (arguments.isEmpty()) {
        error = QStringLiteral("Nincs megadva parancs.") + kSeeHelp;
        return false;
    }
    // Any word equal to --help or -h triggers help, even one meant as a value, e.g. "backup --to
    // --help". Help also wins over every other error on the line.
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h")))
        return true;
    const Command* command = nullptr;
    // The loop has no break, so the last match would win; names are unique, so at most one
    // matches.
    for (const Command& candidate : commands())
        if (arguments.first() == candidate.name) command = &candidate;
    if (!command) {
        error = QStringLiteral("Ismeretlen parancs: %1").arg(arguments.first()) + kSeeHelp;
        return false;
    }
    parsed.action = command->action;
    QString submissionText;
    QString limitText;
    QString classificationText;
    QString argumentText;
    bool argumentGiven = false;
    QStringList given;
    // Starts at 1 because word 0 is the command.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString option = arguments.at(i);
        // A bare word becomes the positional argument only if the command takes one and none was
        // taken yet. A second bare word falls through and is reported as superfluous. A word
        // starting with '-' is never positional, so "convert-teaor -6201" is an unknown switch.
        if (!option.startsWith(u'-') && !command->argument.isEmpty() && !argumentGiven) {
            argumentText = option;
            argumentGiven = true;
            continue;
        }
        QString value;
        // Splits at the first '=', so "--out=a=b.xml" gives option "--out" and value "a=b.xml".
        // Single-dash words are never split.
        const qsizetype equals = option.indexOf(u'=');
        const bool inlineValue = option.startsWith(QLatin1String("--")) && equals > 0;
        if (inlineValue) {
            value = option.mid(equals + 1);
            option = option.left(equals);
        }
        const Option* known = nullptr;
        // Names must match exactly; abbreviations and options of other commands are unknown here.
        for (const Option& candidate : command->options)
            if (option == candidate.name) known = &candidate;
        if (!known) {
            error = (option.startsWith(u'-') ? QStringLiteral("Ismeretlen kapcsoló: %1")
                                             : QStringLiteral("Fölösleges argumentum: %1"))
                        .arg(option) +
                    kSeeHelp;
            return false;
        }
        // Records the name for the required-option check. A repeated option is listed twice and
        // its later value overwrites the earlier one.
        given << option;
        // Handled before any value is read, so --force never swallows the next word.
        if (option == QLatin1String("--force")) {
            if (inlineValue) {
                error = QStringLiteral("A(z) --force kapcsolónak nincs értéke.");
                return false;
            }
            parsed.force = true;
            continue;
        }
        // The next word is taken as the value even if it starts with '-', e.g. "--out --force"
        // makes "--force" the file name. At the end of the line the value stays null.
        if (!inlineValue && i + 1 < arguments.size()) value = arguments.at(++i);
        // The last branch is reached only by --limit, because --force has already been handled and
        // --submission and --classification are matched above. --words is the only option allowed
        // an empty value: given last with no text, it is stored as an empty, non-null string and
        // still counts as given.
        QString* target = known->target                                 ? &(parsed.*(known->target))
                          : option == QLatin1String("--submission")     ? &submissionText
                          : option == QLatin1String("--classification") ? &classificationText
                                                                        : &limitText;
        // An empty question is the search's to refuse, with its own words.
        if (value.isEmpty() && target != &parsed.words) {
            // No kSeeHelp here; the message already names the option that lacks its value.
            error = QStringLiteral("A(z) %1 kapcsoló után meg kell adni az értékét.").arg(option);
            return false;
        }
        *target = value.isNull() ? QStringLiteral("") : value;
    }
    // Runs only after every word has been read, so all absent options are reported in one message.
    QStringList missing;
    for (const Option& option : command->options)
        if (option.required && !given.contains(option.name)) missing << option.name;
    // The positional is named by its help label, so a bare convert-teaor reports "KÓD".
    if (!command->argument.isEmpty() && !argumentGiven) missing << command->argument.toString();
    if (!missing.isEmpty()) {
        // Chooses the Hungarian article from the command's first letter: "export-xml" and
        // "init-server" get "Az", "backup" gets "A".
        const bool vowel = QStringLiteral("aeiou").contains(command->name.front());
        error = QStringLiteral("%1 %2 parancshoz hiányzik: %3.")
                    .arg(vowel ? QStringLiteral("Az") : QStringLiteral("A"), command->name,
                         missing.join(QStringLiteral(", "))) +
                kSeeHelp;
        return false;
    }
    // The action checks run only once every required option is present. Each chain stops at its
    // first failure, and that failure's message is the one left in error.
    switch (parsed.action) {
        case Action::ExportXml:
            // The password refusal comes first, so a URL carrying a password is reported even when
            // the submission code is also wrong.
            return !refusePassword(parsed.dataFolder, error) &&
                   checkExportXml(parsed, submissionText, error);
        case Action::FindTeaor:
            // The data folder is optional here. It is tested only for a password when given, and
            // its existence is not checked at this point.
            return (parsed.dataFolder.isEmpty() || !refusePassword(parsed.dataFolder, error)) &&
                   checkFindTeaor(parsed, limitText, classificationText, error);
        case Action::ConvertTeaor:
            return checkConvertTeaor(parsed, argumentText, error);
        case Action::Backup:
            // The --to folder must already exist; backup does not create it.
            return !refuseServer(parsed, QStringLiteral("backup"), error) &&
                   checkFolder(parsed.dataFolder, QStringLiteral("--data-folder"), error) &&
                   checkFolder(parsed.toFolder, QStringLiteral("--to"), error);
        case Action::Restore:
        case Action::Merge:
            // Restore and merge share the same checks; the command's own name goes into the server
            // message.
            return !refuseServer(parsed, command->name.toString(), error) &&
                   checkFolder(parsed.fromFolder, QStringLiteral("--from"), error) &&
                   checkFolder(parsed.dataFolder, QStringLiteral("--data-folder"), error);
        case Action::Check:
            // Accepts either an existing folder or a server address without a password.
            return checkDataSet(parsed.dataFolder, error);
        case Action::InitServer:
            // The address comes from the positional argument, not from an option.
            return checkServerUrl(parsed, argumentText, error);
        // Help has no entry in the table, so lookup never sets it; it falls through to the return
        // below.
        case Action::Help:
            break;
    }
    return true;
}

// Fixed literal text. The submission range it states (1 to 32767) and the options it lists must be
// kept in step with kLargestCode and the command table by hand.
QString CliArguments::helpText() {
    return QStringLiteral(
        "orvenyes-cli - az Örvényes parancssori társprogramja\n"
        "\n"
        "Használat:\n"
        "  orvenyes-cli export-xml --data-folder KÖNYVTÁR --submission KÓD --out FÁJL [--force]\n"
        "  orvenyes-cli find-teaor --words \"SZÖVEG\" [--limit N] [--classification 08|25]\n"
        "                          [--data-folder ADATKÖNYVTÁR]\n"
        "  orvenyes-cli convert-teaor KÓD\n"
        "  orvenyes-cli backup --data-folder KÖNYVTÁR --to KÖNYVTÁR\n"
        "  orvenyes-cli restore --from KÖNYVTÁR --data-folder KÖNYVTÁR\n"
        "  orvenyes-cli merge --from KÖNYVTÁR --data-folder KÖNYVTÁR\n"
        "  orvenyes-cli check --data-folder KÖNYVTÁR\n"
        "  orvenyes-cli init-server URL\n"
        "  orvenyes-cli --help\n"
        "\n"
        "Az export-xml parancs egy beadvány TEÁOR-tételeiből elkészíti a NAV 13T201T\n"
        "nyomtatvány ÁNYK-ba importálható XML fájlját, pontosan úgy, ahogy a program\n"
        "\"NAV-XML fájl\" exportja.\n"
        "\n"
        "  --data-folder KÖNYVTÁR  az adatkönyvtár, amelyben a LAPOK.MDB van, vagy egy\n"
        "                          adatbázis-kiszolgálón levő nyilvántartás címe\n"
        "                          (postgresql://SZEREPKÖR@GÉP:PORT/ADATBÁZIS, jelszó nélkül)\n"
        "  --submission KÓD        a beadvány kódja (DOKKOD), 1 és 32767 közötti egész szám\n"
        "  --out FÁJL              a létrehozandó XML fájl; egy korábbi XML exportot\n"
        "                          lecserél, más meglévő fájlt csak a --force kapcsolóval\n"
        "  --force                 a meglévő --out fájlt akkor is lecseréli, ha nem export\n"
        "  --help                  ez a leírás\n"
        "\n"
        "Az adatfájlt úgy nyitja meg, ahogy a program: a programkönyvtár\n"
        "NETWORK/CEGNET.INI fájljában beállított adatfájl-jelszóval, zárolófájllal.\n"
        "Hiba esetén a program üzenetét a szabványos hibakimenetre írja, és nem nulla\n"
        "kóddal lép ki: 1, ha az export nem sikerült, 2, ha a parancssor hibás.\n"
        "\n"
        "A find-teaor parancs a TEÁOR szakágazatok közül megkeresi azokat, amelyekhez\n"
        "a cég tevékenységének szavakkal megadott leírása a legjobban illik (a\n"
        "megnevezésük, az \"ebbe tartozik\" és más szakágazatok \"nem ebbe tartozik\"\n"
        "szövege szerint), és a legjobbakat soronként kiírja: négyjegyű kód, tabulátor,\n"
        "megnevezés. Ha egy sem illik, ezt a szabványos hibakimenetre írja.\n"
        "\n"
        "  --words SZÖVEG          mivel foglalkozik a cég, pl. \"könyvelés és adótanácsadás\"\n"
        "  --limit N               legfeljebb ennyi szakágazatot ír ki (alapérték: 10)\n"
        "  --classification 08|25  a TEÁOR'08 vagy a 2025-től érvényes TEÁOR'25 szakágazatai\n"
        "                          közül keres; nélküle a nyilvántartás TEÁOR-változata\n"
        "                          szerint (Szervíz menü), amelyet a --data-folder, vagy ha\n"
        "                          az sincs, a CEGNET.INI adatkönyvtára ad meg\n"
        "\n"
        "Kilépési kód: 0, ha talált szakágazatot, 1, ha egyet sem, 2, ha a parancssor\n"
        "vagy a keresett szöveg hibás, 3, ha a keresés nem futhatott le (például nem\n"
        "olvasható a programkönyvtár KMT/Feteor.mdb fájlja).\n"
        "\n"
        "A convert-teaor parancs kiírja, mely TEÁOR'25 szakágazatok lépnek a megadott\n"
        "TEÁOR'08 szakágazat helyébe a KSH átsorolási kulcsa szerint, soronként: kód,\n"
        "tabulátor, megnevezés. Ha egynél több sort ír ki, a szakágazat szétvált: a cég\n"
        "dönti el, ezek közül melyik tevékenységet végzi ténylegesen.\n"
        "\n"
        "  KÓD                     a TEÁOR'08 szakágazat kódja, pl. 6201 vagy 62.01\n"
        "\n"
        "Kilépési kód: 0, ha a kulcs ismeri a kódot, 1, ha nem, 2, ha a parancssor hibás,\n"
        "3, ha a programkönyvtár KMT/Feteor.mdb fájlja nem olvasható.\n"
        "\n"
        "Rendszergazdai parancsok ütemezett futtatáshoz (cron, Feladatütemező). Ugyanazt\n"
        "teszik, mint a program Szervíz menüjének megfelelő pontjai, de nem kérdeznek:\n"
        "\n"
        "  backup   a LAPOK.MDB, a Feteor.mdb és a BLOKKOD.MDB mentése a --to könyvtárba\n"
        "           (Lapok.md_, Feteor.md_, Blokkod.md_), mint a Mentés; a korábbi mentés\n"
        "           fájljait lecseréli, más fájlt nem ír felül\n"
        "  restore  a --from könyvtár mentésének visszatöltése, mint a Visszatöltés; sérült\n"
        "           mentést nem tölt vissza, a lecserélt fájlokról biztonsági másolatot tesz\n"
        "           a KMT/Backup könyvtárba\n"
        "  merge    egy régebbi adatkönyvtár (--from, benne LAPOK.MDB és BLOKKOD.MDB)\n"
        "           cégeinek átemelése, mint az Adatbázis egyesítés; vagy minden átkerül,\n"
        "           vagy semmi, és ugyanazt a régi adatállományt kétszer nem emeli át\n"
        "  check    a két közös adatfájl szerkezetének és kulcssorainak ellenőrzése\n"
        "\n"
        "A check adatbázis-kiszolgálón levő nyilvántartást is ellenőriz (--data-folder\n"
        "postgresql://…); a backup, a restore és a merge csak adatkönyvtárral dolgozik.\n"
        "Amíg egy másik programpéldány dolgozik az adatkönyvtárban, a backup, a restore\n"
        "és a merge nem indul el. Kilépési kód: 0, ha a művelet sikerült (a check: ha\n"
        "mindent rendben talált), 1, ha elutasította vagy nem sikerült, 2, ha a\n"
        "parancssor hibás. Az üzenetek a szabványos hibakimenetre kerülnek.\n"
        "\n"
        "Az init-server parancs egy PostgreSQL-kiszolgáló üres adatbázisában létrehozza\n"
        "az üres nyilvántartást (a lapok és a blokkod sémát a kulcssorokkal), ahogy egy\n"
        "adatkönyvtárban a kiadott LAPOK.MDB és BLOKKOD.MDB. Adatot tartalmazó\n"
        "adatbázishoz nem nyúl.\n"
        "\n"
        "  URL                     postgresql://SZEREPKÖR@GÉP:PORT/ADATBÁZIS?sslmode=verify-full\n"
        "                          jelszó nélkül: a jelszót a libpq jelszófájlja (~/.pgpass\n"
        "                          vagy a PGPASSFILE fájl) adja\n"
        "\n"
        "Kilépési kód: 0, ha a nyilvántartás elkészült, 1, ha az adatbázis nem üres vagy\n"
        "a létrehozás nem sikerült, 2, ha a parancssor hibás.\n");
}
