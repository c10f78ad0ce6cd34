#include "CliArguments.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kSeeHelp = QStringLiteral("\nSegítség: orvenyes-cli --help");

// A submission code is a positive 16-bit number, as the register hands them out.
constexpr int kLargestCode = 32767;

bool parseCode(const QString& text, int& code) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 1 || value > kLargestCode) return false;
    code = value;
    return true;
}

bool checkExportXml(CliArguments& parsed, const QString& submissionText, QString& error) {
    if (parsed.dataFolder.isEmpty() || submissionText.isEmpty() || parsed.outFile.isEmpty()) {
        QStringList missing;
        if (parsed.dataFolder.isEmpty()) missing << QStringLiteral("--data-folder");
        if (submissionText.isEmpty()) missing << QStringLiteral("--submission");
        if (parsed.outFile.isEmpty()) missing << QStringLiteral("--out");
        error = QStringLiteral("Az export-xml parancshoz hiányzik: %1.").arg(missing.join(u", ")) +
                kSeeHelp;
        return false;
    }
    if (!parseCode(submissionText, parsed.submission)) {
        error = QStringLiteral(
                    "A beadvány kódja (--submission) 1 és %1 közötti egész szám lehet, "
                    "a megadott érték: \"%2\".")
                    .arg(kLargestCode)
                    .arg(submissionText);
        return false;
    }
    const QFileInfo folder(parsed.dataFolder);
    if (!folder.isDir()) {
        error = QStringLiteral("Az adatkönyvtár nem létezik: %1")
                    .arg(QDir::toNativeSeparators(parsed.dataFolder));
        return false;
    }
    const QFileInfo out(parsed.outFile);
    if (out.isDir()) {
        error = QStringLiteral("Az --out egy könyvtárat ad meg, nem fájlt: %1")
                    .arg(QDir::toNativeSeparators(parsed.outFile));
        return false;
    }
    if (!out.absoluteDir().exists()) {
        error = QStringLiteral("Az --out fájl könyvtára nem létezik: %1")
                    .arg(QDir::toNativeSeparators(out.absolutePath()));
        return false;
    }
    return true;
}

// More classes than this are no help to a reader, and the list has only 615.
constexpr int kLargestLimit = 615;

bool checkFindTeaor(CliArguments& parsed, const QString& limitText, QString& error) {
    if (parsed.words.isNull()) {
        error = QStringLiteral("A find-teaor parancshoz hiányzik: --words.") + kSeeHelp;
        return false;
    }
    if (limitText.isEmpty()) return true;
    bool ok = false;
    const int limit = limitText.toInt(&ok);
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

}  // namespace

bool CliArguments::parse(const QStringList& arguments, CliArguments& parsed, QString& error) {
    parsed = CliArguments();
    if (arguments.isEmpty()) {
        error = QStringLiteral("Nincs megadva parancs.") + kSeeHelp;
        return false;
    }
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h")))
        return true;
    if (arguments.first() == QLatin1String("export-xml")) {
        parsed.action = Action::ExportXml;
    } else if (arguments.first() == QLatin1String("find-teaor")) {
        parsed.action = Action::FindTeaor;
    } else {
        error = QStringLiteral("Ismeretlen parancs: %1").arg(arguments.first()) + kSeeHelp;
        return false;
    }
    const bool exporting = parsed.action == Action::ExportXml;
    QString submissionText;
    QString limitText;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString option = arguments.at(i);
        QString value;
        const qsizetype equals = option.indexOf(u'=');
        if (option.startsWith(QLatin1String("--")) && equals > 0) {
            value = option.mid(equals + 1);
            option = option.left(equals);
        } else if (i + 1 < arguments.size()) {
            value = arguments.at(++i);
        }
        QString* target = nullptr;
        if (exporting && option == QLatin1String("--data-folder"))
            target = &parsed.dataFolder;
        else if (exporting && option == QLatin1String("--submission"))
            target = &submissionText;
        else if (exporting && option == QLatin1String("--out"))
            target = &parsed.outFile;
        else if (!exporting && option == QLatin1String("--words"))
            target = &parsed.words;
        else if (!exporting && option == QLatin1String("--limit"))
            target = &limitText;
        if (!target) {
            error = QStringLiteral("Ismeretlen kapcsoló: %1").arg(option) + kSeeHelp;
            return false;
        }
        // An empty question is the search's to refuse, with its own words.
        if (value.isEmpty() && target != &parsed.words) {
            error = QStringLiteral("A(z) %1 kapcsoló után meg kell adni az értékét.").arg(option);
            return false;
        }
        *target = value.isNull() ? QStringLiteral("") : value;
    }
    return exporting ? checkExportXml(parsed, submissionText, error)
                     : checkFindTeaor(parsed, limitText, error);
}

QString CliArguments::helpText() {
    return QStringLiteral(
        "orvenyes-cli - az Örvényes parancssori társprogramja\n"
        "\n"
        "Használat:\n"
        "  orvenyes-cli export-xml --data-folder KÖNYVTÁR --submission KÓD --out FÁJL\n"
        "  orvenyes-cli find-teaor --words \"SZÖVEG\" [--limit N]\n"
        "  orvenyes-cli --help\n"
        "\n"
        "Az export-xml parancs egy beadvány TEÁOR-tételeiből elkészíti a NAV 13T201T\n"
        "nyomtatvány ÁNYK-ba importálható XML fájlját, pontosan úgy, ahogy a program\n"
        "\"NAV-XML fájl\" exportja.\n"
        "\n"
        "  --data-folder KÖNYVTÁR  az adatkönyvtár, amelyben a LAPOK.MDB van\n"
        "  --submission KÓD        a beadvány kódja (DOKKOD), 1 és 32767 közötti egész szám\n"
        "  --out FÁJL              a létrehozandó XML fájl; a már meglévő fájlt lecseréli\n"
        "  --help                  ez a leírás\n"
        "\n"
        "Az adatfájlt úgy nyitja meg, ahogy a program: a programkönyvtár\n"
        "NETWORK/CEGNET.INI fájljában beállított adatfájl-jelszóval, zárolófájllal.\n"
        "Hiba esetén a program üzenetét a szabványos hibakimenetre írja, és nem nulla\n"
        "kóddal lép ki: 1, ha az export nem sikerült, 2, ha a parancssor hibás.\n"
        "\n"
        "A find-teaor parancs a TEÁOR 08 szakágazatok közül megkeresi azokat, amelyekhez\n"
        "a cég tevékenységének szavakkal megadott leírása a legjobban illik (a\n"
        "megnevezésük, az \"ebbe tartozik\" és más szakágazatok \"nem ebbe tartozik\"\n"
        "szövege szerint), és a legjobbakat soronként kiírja: négyjegyű kód, tabulátor,\n"
        "megnevezés.\n"
        "\n"
        "  --words SZÖVEG          mivel foglalkozik a cég, pl. \"könyvelés és adótanácsadás\"\n"
        "  --limit N               legfeljebb ennyi szakágazatot ír ki (alapérték: 10)\n"
        "\n"
        "Kilépési kód: 0, ha talált szakágazatot, 1, ha egyet sem, 2, ha a parancssor\n"
        "vagy a keresett szöveg hibás, 3, ha a keresés nem futhatott le (például nem\n"
        "olvasható a programkönyvtár KMT/Feteor.mdb fájlja).\n");
}
