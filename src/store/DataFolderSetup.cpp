/*
 * Prepares the data folder at login. After checking that a path was given, it creates the folder
 * and copies the two source data files into it, but only on a first run with CreateMode "0" or
 * "1". The steps report through SetupProgress. BusyPointer keeps the busy pointer on for the scope
 * of prepareDataFolder and turns it off before any message is shown.
 */
#include "store/DataFolderSetup.h"

#include "core/AppContext.h"
#include "core/IniFile.h"
#include "store/FileChecks.h"

#include <QDir>
#include <QFile>

namespace {

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Keeps the pointer busy for a scope; ends early when a message must be shown
// with the ordinary pointer.
class BusyPointer {
  public:
    explicit BusyPointer(SetupProgress& progress) : progress_(progress) { progress_.setBusy(true); }
    ~BusyPointer() { end(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
    void end() {
        if (!busy_) return;
        busy_ = false;
        progress_.setBusy(false);
    }

  private:
    SetupProgress& progress_;
    bool busy_ = true;
};

}  // namespace

QString DataFolderSetup::createMode() const {
    const QString mode = IniFile(context_.paths().networkIni())
                             .read(QStringLiteral("CreateDatabase"), QStringLiteral("CreateMode"));
    return mode.isEmpty() ? QStringLiteral("0") : mode;
}

bool DataFolderSetup::prepareDataFolder(const QString& dataFolder, const QString& firstRunFlag) {
    BusyPointer busy(progress_);
    // A path made only of spaces is refused like an empty one.
    if (dataFolder.trimmed().isEmpty()) {
        busy.end();
        context_.messages().error(QStringLiteral("Az adatbázis útvonalat kötelező megadni!"),
                                  Messages::warningTitle());
        return false;
    }
    const QString mode = createMode();
    // For example, firstRunFlag "1" with CreateMode "2", or firstRunFlag "0", returns true without
    // touching the folder.
    if (firstRunFlag == QLatin1String("1") &&
        (mode == QLatin1String("0") || mode == QLatin1String("1")))
        return createDataFolder(dataFolder);
    return true;
}

bool DataFolderSetup::createDataFolder(const QString& dataFolder) {
    progress_.setRange(0, 3);
    progress_.setVisible(true);
    const QString failure = runSteps(dataFolder);
    progress_.setVisible(false);
    // The pointer goes off before the message. setBusy is not counted, so the later off from
    // BusyPointer's destructor changes nothing.
    progress_.setBusy(false);
    if (failure.isEmpty()) return true;
    context_.messages().error(failure, Messages::warningTitle());
    return false;
}

QString DataFolderSetup::runSteps(const QString& dataFolder) {
    progress_.setValue(1);
    progress_.setStatus(QStringLiteral("Adatbázis könyvtár létrehozása folyamatban..."));
    if (!folderExists(dataFolder)) {
        // mkdir, not mkpath: a mistyped path must not leave a chain of stray folders.
        QDir().mkdir(dataFolder);
        if (!folderExists(dataFolder))
            return QStringLiteral(
                       "A(z) %1 könyvtár létrehozása nem sikerült! A rendszer automatikusan csak "
                       "egy könyvtárszintet hoz létre! Pl.: C:\\CEGEK\\ADATOK esetén a "
                       "C:\\CEGEK\\ könyvtárnak már léteznie kell!")
                .arg(native(dataFolder));
    }

    const ProgramPaths& paths = context_.paths();
    progress_.setValue(2);
    progress_.setStatus(QStringLiteral("LAPOK.MDB bemásolása folyamatban..."));
    QString failure = copyDataFile(paths.sourceLapokDb(), ProgramPaths::lapokDbIn(dataFolder));
    // A failed copy ends the steps here: the second file is not attempted, and the folder made in
    // step 1 stays.
    if (!failure.isEmpty()) return failure;

    progress_.setValue(3);
    progress_.setStatus(QStringLiteral("BLOKKOD.MDB bemásolása folyamatban..."));
    return copyDataFile(paths.sourceBlokkodDb(), ProgramPaths::blokkodDbIn(dataFolder));
}

QString DataFolderSetup::copyDataFile(const QString& source, const QString& target) {
    // An existing target counts as success, so a data file already in the folder is never
    // overwritten.
    if (fileExists(target)) return {};
    if (!fileExists(source))
        return QStringLiteral("A(z) %1 adatbázis elveszett!").arg(native(source));
    // The result of the copy is not used; the check for the target file below decides.
    QFile::copy(source, target);
    if (!fileExists(target))
        return QStringLiteral("A(z) %1 adatbázis létrehozása nem sikerült!").arg(native(target));
    return {};
}
