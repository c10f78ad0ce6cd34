// orvenyes-cli: the program's exports and look-ups for batch use, without windows.
#include "CliArguments.h"
#include "ConsolePrompter.h"
#include "core/AppContext.h"
#include "core/IniFile.h"
#include "export/ExportTarget.h"
#include "export/XmlExport.h"
#include "maintenance/BackupRestore.h"
#include "maintenance/DataFolderCheck.h"
#include "maintenance/DataMerge.h"
#include "maintenance/MergeProgress.h"
#include "reference/TeaorKey0825.h"
#include "reference/TeaorWordSearch.h"
#include "register/RegisterClassification.h"
#include "store/OpenDataFile.h"
#include "store/ServerRegister.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <memory>

#include <cstdio>

namespace {

constexpr int kExportFailed = 1;
constexpr int kRefusedOrFailed = 1;
constexpr int kNothingFound = 1;
constexpr int kUnknownCode = 1;
constexpr int kBadArguments = 2;
// Not "nothing found": a script must not take a broken installation for an
// activity without a class.
constexpr int kSearchFailed = 3;

void print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

// One class a line: code, tab, name. The break mark places a name on the
// form's two lines; here it is one line.
void printClass(const QString& code, QString name) {
    name.remove(u'_');
    print(stdout, code + u'\t' + name + u'\n');
}

// The same context the program builds: its settings come from the program
// folder, its messages go to standard error and every question is answered No.
class CliContext {
  public:
    explicit CliContext(const QString& dataFolder = QString())
        : paths_(QCoreApplication::applicationDirPath()),
          context_(paths_, Settings::readFrom(paths_.networkIni()), prompter_, clock_) {
        if (!dataFolder.isEmpty()) context_.paths().setDataFolder(dataSetOf(dataFolder));
    }
    // A folder as an absolute path; a server's address as it was given.
    static QString dataSetOf(const QString& given) {
        if (ProgramPaths::IsServerAddress(given)) return given.trimmed();
        return QDir::fromNativeSeparators(QFileInfo(given).absoluteFilePath());
    }
    AppContext& operator*() { return context_; }

  private:
    ConsolePrompter prompter_{stderr};
    SystemClock clock_;
    ProgramPaths paths_;
    AppContext context_;
};

int exportXml(const CliArguments& arguments) {
    CliContext cli(arguments.dataFolder);
    AppContext& context = *cli;
    const QFileInfo out(arguments.outFile);
    // A script's typing error must not turn the settings or a letter into XML.
    // A target the export never writes (a data file, a device) is the export's
    // own to refuse, with its reason.
    const QString path = out.absoluteFilePath();
    if (!arguments.force && out.exists() && ExportTargetRefusal(path).isEmpty() &&
        !IsEarlierXmlExport(path)) {
        print(stderr, QStringLiteral("A(z) %1 már létezik, és nem korábbi 13T201T XML export; a "
                                     "program nem írja felül. Ha mégis ezt akarja, adja meg a "
                                     "--force kapcsolót.\n")
                          .arg(QDir::toNativeSeparators(path)));
        return kExportFailed;
    }
    const bool written =
        XmlExport(context, out.absolutePath(), out.fileName(), arguments.submission);
    return written ? 0 : kExportFailed;
}

// The window's views, with nobody to look at them.
class SilentBackupView : public BackupView {
  public:
    void showFiles(const QString&, const QString&) override {}
    void setPercent(int) override {}
};

class SilentMergeProgress : public MergeProgress {
  public:
    void item(const QString&, qint64, qint64) override {}
};

int backupOrRestore(const CliArguments& arguments) {
    CliContext cli(arguments.dataFolder);
    AppContext& context = *cli;
    // The command line stands for the administrator's login: whoever may
    // replace the data files on disk may restore them.
    context.administrator = true;
    SilentBackupView view;
    const bool backup = arguments.action == CliArguments::Action::Backup;
    const QString folder = QDir::toNativeSeparators(
        QFileInfo(backup ? arguments.toFolder : arguments.fromFolder).absoluteFilePath());
    BackupRestore run(context, view, folder, false);
    run.setUnattended();
    return (backup ? run.backup() : run.restore()) == BackupRestore::Result::Done
               ? 0
               : kRefusedOrFailed;
}

int merge(const CliArguments& arguments) {
    CliContext cli(arguments.dataFolder);
    AppContext& context = *cli;
    const QDir from(QFileInfo(arguments.fromFolder).absoluteFilePath());
    SilentMergeProgress progress;
    DataMerge merge(
        context, progress,
        {from.filePath(QStringLiteral("LAPOK.MDB")), from.filePath(QStringLiteral("BLOKKOD.MDB"))},
        DataMerge::Mode::Unattended);
    return merge.run() == DataMerge::Result::Merged ? 0 : kRefusedOrFailed;
}

int check(const CliArguments& arguments) {
    CliContext cli(arguments.dataFolder);
    const DataFolderCheckResult result = CheckDataFolder(*cli);
    for (const QString& line : result.passed) print(stdout, line + u'\n');
    for (const QString& line : result.problems) print(stderr, line + u'\n');
    return result.problems.isEmpty() ? 0 : kRefusedOrFailed;
}

// The classification a search without --classification follows: that of the
// register --data-folder names, or else the one CEGNET.INI names, as the
// program's login would take it. Nothing when no register is named or it
// cannot be read, which has been said.
std::optional<TeaorClassification> registerClassification(AppContext& context,
                                                          const QString& dataFolder) {
    QString folder = dataFolder;
    if (folder.isEmpty())
        folder = IniFile(context.paths().networkIni())
                     .read(QStringLiteral("Hálózat"), QStringLiteral("DataBase Path"),
                           QStringLiteral(" "), 512)
                     .trimmed();
    if (folder.isEmpty()) {
        print(stderr, QStringLiteral("Nem tudom, melyik nyilvántartás TEÁOR-változata szerint "
                                     "keressek: adja meg a --data-folder vagy a "
                                     "--classification kapcsolót.\n"));
        return std::nullopt;
    }
    context.paths().setDataFolder(CliContext::dataSetOf(folder));
    return RegisterClassification::Read(context);
}

int findTeaor(const CliArguments& arguments) {
    const TeaorWordSearch::Refusal refusal = TeaorWordSearch::Check(arguments.words);
    if (refusal != TeaorWordSearch::Refusal::None) {
        print(stderr, TeaorWordSearch::RefusalText(refusal) + u'\n');
        return kBadArguments;
    }
    CliContext cli;
    AppContext& context = *cli;
    std::optional<TeaorClassification> classification = arguments.classification;
    if (!classification) classification = registerClassification(context, arguments.dataFolder);
    if (!classification) return kSearchFailed;
    const std::optional<std::vector<TeaorWordHit>> hits =
        TeaorWordSearch::Find(context, arguments.words, arguments.limit, *classification);
    if (!hits) return kSearchFailed;
    if (hits->empty()) {
        print(stderr, QStringLiteral("Egyetlen %1 szakágazat sem illik ehhez a leíráshoz: „%2”.\n")
                          .arg(TeaorClassifications::DisplayName(*classification),
                               arguments.words.simplified()));
        return kNothingFound;
    }
    for (const TeaorWordHit& hit : *hits) printClass(hit.code, hit.name);
    return 0;
}

int convertTeaor(const CliArguments& arguments) {
    CliContext cli;
    AppContext& context = *cli;
    std::optional<TeaorConversion> conversion;
    try {
        Database feteor = openDataFile(context, context.paths().feteorDb());
        conversion = TeaorKey0825::ConvertIn(feteor, arguments.code);
    } catch (const DbError& error) {
        print(stderr, QStringLiteral("A TEÁOR átsorolási kulcs nem olvasható (%1): %2\n")
                          .arg(QDir::toNativeSeparators(context.paths().feteorDb()), error.text()));
        return kSearchFailed;
    }
    if (!conversion) {
        print(stderr, TeaorKey0825::UnknownCodeText(arguments.code) + u'\n');
        return kUnknownCode;
    }
    for (const TeaorClass& target : conversion->targets) printClass(target.code, target.name);
    return 0;
}

// The register is made from the program folder's source copies of the two
// shared files, the ones a new data folder gets.
int initServer(const CliArguments& arguments) {
    CliContext cli;
    AppContext& context = *cli;
    try {
        const ServerRegister::Result result = ServerRegister::Create(
            arguments.serverUrl, context.paths().sourceLapokDb(), context.paths().sourceBlokkodDb(),
            context.settings().databasePassword);
        if (result == ServerRegister::Result::NotEmpty) {
            print(stderr, QStringLiteral("Az adatbázis nem üres, ezért nem hozok létre benne "
                                         "nyilvántartást: %1\n")
                              .arg(arguments.serverUrl));
            return kRefusedOrFailed;
        }
    } catch (const DbError& error) {
        print(
            stderr,
            QStringLiteral("A nyilvántartás nem jött létre a kiszolgálón: %1\n").arg(error.text()));
        return kRefusedOrFailed;
    }
    print(stdout, QStringLiteral("Az üres nyilvántartás elkészült: %1\n").arg(arguments.serverUrl));
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    CliArguments arguments;
    QString error;
    if (!CliArguments::parse(app.arguments().mid(1), arguments, error)) {
        print(stderr, error + u'\n');
        return kBadArguments;
    }
    if (arguments.action == CliArguments::Action::Help) {
        print(stdout, CliArguments::helpText());
        return 0;
    }
    switch (arguments.action) {
        case CliArguments::Action::FindTeaor:
            return findTeaor(arguments);
        case CliArguments::Action::ConvertTeaor:
            return convertTeaor(arguments);
        case CliArguments::Action::Backup:
        case CliArguments::Action::Restore:
            return backupOrRestore(arguments);
        case CliArguments::Action::Merge:
            return merge(arguments);
        case CliArguments::Action::Check:
            return check(arguments);
        case CliArguments::Action::InitServer:
            return initServer(arguments);
        case CliArguments::Action::ExportXml:
        case CliArguments::Action::Help:
            break;
    }
    return exportXml(arguments);
}
