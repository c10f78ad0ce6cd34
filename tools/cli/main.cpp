// orvenyes-cli: the program's exports for batch use, without windows.
#include "CliArguments.h"
#include "ConsolePrompter.h"
#include "core/AppContext.h"
#include "export/XmlExport.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

constexpr int kExportFailed = 1;
constexpr int kBadArguments = 2;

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
    return exportXml(arguments);
}
