// orvenyes-cli: the program's exports and look-ups for batch use, without windows.
#include "CliArguments.h"
#include "ConsolePrompter.h"
#include "core/AppContext.h"
#include "export/XmlExport.h"
#include "reference/TeaorWordSearch.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

constexpr int kExportFailed = 1;
constexpr int kNothingFound = 1;
constexpr int kBadArguments = 2;
// Not "nothing found": a script must not take a broken installation for an
// activity without a class.
constexpr int kSearchFailed = 3;

void print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

int exportXml(const CliArguments& arguments) {
    ConsolePrompter prompter(stderr);
    SystemClock clock;
    // The same context the program builds: its settings come from the program folder.
    ProgramPaths paths(QCoreApplication::applicationDirPath());
    AppContext context(paths, Settings::readFrom(paths.networkIni()), prompter, clock);
    context.paths().setDataFolder(QFileInfo(arguments.dataFolder).absoluteFilePath());
    const QFileInfo out(arguments.outFile);
    const bool written =
        XmlExport(context, out.absolutePath(), out.fileName(), arguments.submission);
    return written ? 0 : kExportFailed;
}

int findTeaor(const CliArguments& arguments) {
    const TeaorWordSearch::Refusal refusal = TeaorWordSearch::Check(arguments.words);
    if (refusal != TeaorWordSearch::Refusal::None) {
        print(stderr, TeaorWordSearch::RefusalText(refusal) + u'\n');
        return kBadArguments;
    }
    ConsolePrompter prompter(stderr);
    SystemClock clock;
    ProgramPaths paths(QCoreApplication::applicationDirPath());
    AppContext context(paths, Settings::readFrom(paths.networkIni()), prompter, clock);
    const std::optional<std::vector<TeaorWordHit>> hits =
        TeaorWordSearch::Find(context, arguments.words, arguments.limit);
    if (!hits) return kSearchFailed;
    for (const TeaorWordHit& hit : *hits) {
        // The break mark places the name on the form's two lines; here it is one line.
        QString name = hit.name;
        name.remove(u'_');
        print(stdout, hit.code + u'\t' + name + u'\n');
    }
    return hits->empty() ? kNothingFound : 0;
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
    if (arguments.action == CliArguments::Action::FindTeaor) return findTeaor(arguments);
    return exportXml(arguments);
}
