/*
 * Lets the user pick a folder through a drive list and a folder tree backed by a QFileSystemModel,
 * and records the pick in chosenFolder_ with native separators. openAt is the single route for
 * showing a folder: it syncs the drive list, roots the model and tree at that folder's volume,
 * stores openFolder_ and reveals it. Because the model reads directories in the background, the
 * directoryLoaded handler repeats the reveal as each ancestor arrives. Wherever the code sets the
 * drive index itself, the combo box's signals are blocked, so only user picks reach driveChanged,
 * which uses shownDrive_ to roll back.
 */
#include "app/frmDirIni.h"

#include "app/frmMakeDir.h"
#include "core/AppContext.h"
#include "store/FileChecks.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// When QStorageInfo cannot identify the volume, this falls back to the system root path;
// QDir::rootPath is static, so the folder itself does not affect the fallback.
QString rootOf(const QString& folder) {
    const QStorageInfo volume(folder);
    return volume.isValid() ? volume.rootPath() : QDir(folder).rootPath();
}

// A drive is ready only when its volume is valid and ready and its root is an existing, readable
// directory.
bool driveReady(const QString& root) {
    const QStorageInfo volume(root);
    return volume.isValid() && volume.isReady() && QFileInfo(root).isDir() &&
           QDir(root).isReadable();
}

QString driveLabel(const QStorageInfo& volume) {
    QString label = QDir::toNativeSeparators(volume.rootPath());
    const QString name = volume.name();
    if (!name.isEmpty() && name != volume.rootPath()) label += QStringLiteral(" [%1]").arg(name);
    return label;
}

}  // namespace

frmDirIni::frmDirIni(AppContext& context, QWidget* parent)
    : FormWindow({QStringLiteral("frmDirIni"), QStringLiteral("A központi adatbázis helye")},
                 parent),
      context_(context) {
    drives_ = new QComboBox(this);
    drives_->setObjectName(QStringLiteral("Drive1"));

    model_ = new QFileSystemModel(this);
    // Only folders and drive roots are listed, without the . and .. entries.
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    tree_ = new QTreeView(this);
    tree_->setObjectName(QStringLiteral("Dir1"));
    tree_->setModel(model_);
    tree_->setHeaderHidden(true);
    // Column 0 holds the name; the size, type and date columns are hidden.
    for (int column = 1; column < model_->columnCount(); ++column) tree_->hideColumn(column);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* cmdOK = new QPushButton(QStringLiteral("&Rendben"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto* cmdCancel = MakeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Mégsem"));
    auto* cmdNewDir = MakeButton(this, QStringLiteral("cmdNewDir"), QStringLiteral("Uj &Könyvtár"));

    auto* lists = new QVBoxLayout;
    lists->addWidget(drives_);
    lists->addWidget(tree_, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    buttons->addWidget(cmdNewDir);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    resize(520, 380);

    // Filled with signals blocked and before the connection exists, so adding the first item does
    // not run driveChanged.
    fillDrives();
    connect(drives_, &QComboBox::currentIndexChanged, this, &frmDirIni::driveChanged);
    connect(cmdOK, &QPushButton::clicked, this, &frmDirIni::choose);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdNewDir, &QPushButton::clicked, this, &frmDirIni::newFolder);
    // The file system is read in the background: the folders on the way down to
    // the open folder can be unfolded only once they are read.
    connect(model_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        // Reveals again when the loaded folder is the open folder or one of its ancestors. The
        // added trailing slash keeps loading "/data" from matching "/database".
        if (!openFolder_.isEmpty() &&
            (openFolder_ == loaded ||
             openFolder_.startsWith(loaded.endsWith(u'/') ? loaded : loaded + u'/')))
            revealOpenFolder();
    });
}

void frmDirIni::fillDrives() {
    const QSignalBlocker quiet(drives_);
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady()) continue;
        drives_->addItem(driveLabel(volume), volume.rootPath());
    }
}

void frmDirIni::firstShown() {
    // Starts in the backup dialog's folder only when Saveload opened the chooser and that folder
    // exists; otherwise it starts in the process's current folder.
    const bool fromBackup = callProg_ == Caller::Saveload && folderExists(startFolder_);
    openAt(fromBackup ? QDir::fromNativeSeparators(startFolder_) : QDir::currentPath());
}

void frmDirIni::selectDriveOf(const QString& folder) {
    const QString root = rootOf(folder);
    // A root that is not among the listed volumes is appended so the combo box can still show it.
    // shownDrive_ remembers the index for rolling back a refused drive change.
    int index = drives_->findData(root);
    const QSignalBlocker quiet(drives_);
    if (index < 0) {
        drives_->addItem(QDir::toNativeSeparators(root), root);
        index = drives_->count() - 1;
    }
    drives_->setCurrentIndex(index);
    shownDrive_ = index;
}

void frmDirIni::openAt(const QString& folder) {
    const QString path = QDir::cleanPath(folder);
    selectDriveOf(path);
    const QString root = rootOf(path);
    // The model watches the whole volume, and the tree shows it from its root down.
    model_->setRootPath(root);
    tree_->setRootIndex(model_->index(root));
    // Stored before the reveal, because revealOpenFolder and the directoryLoaded handler both read
    // openFolder_.
    openFolder_ = path;
    revealOpenFolder();
}

void frmDirIni::revealOpenFolder() {
    const QModelIndex current = model_->index(openFolder_);
    // Expands each ancestor the model can already resolve; anything not yet readable is retried
    // from the directoryLoaded handler.
    for (QModelIndex up = current.parent(); up.isValid(); up = up.parent()) tree_->expand(up);
    tree_->setCurrentIndex(current);
    tree_->scrollTo(current);
}

void frmDirIni::driveChanged(int index) {
    const QString root = drives_->itemData(index).toString();
    // An unready drive puts the list back on the previously shown drive, with signals blocked so
    // this handler does not run again.
    if (!driveReady(root)) {
        context_.messages().error(
            QStringLiteral("A(z) %1 meghajtó nem üzemkész!").arg(QDir::toNativeSeparators(root)),
            Messages::warningTitle());
        const QSignalBlocker quiet(drives_);
        drives_->setCurrentIndex(shownDrive_);
        return;
    }
    const QString here = QDir::currentPath();
    // On the drive that holds the current folder, that folder opens; on any other drive, its root
    // does.
    openAt(rootOf(here) == root ? here : root);
}

QString frmDirIni::highlightedFolder() const {
    const QModelIndex current = tree_->currentIndex();
    return current.isValid() ? model_->filePath(current) : QString();
}

void frmDirIni::choose() {
    QString folder = highlightedFolder();
    // Without a highlighted row the open folder counts; an empty result rejects the dialog,
    // leaving chosenFolder_ empty.
    if (folder.isEmpty()) folder = openFolder_;
    chosenFolder_ = QDir::toNativeSeparators(folder);
    if (chosenFolder_.isEmpty())
        reject();
    else
        accept();
}

void frmDirIni::newFolder() {
    Messages& messages = context_.messages();
    QString parentFolder = highlightedFolder();
    if (parentFolder.isEmpty()) {
        messages.error(QStringLiteral("Az egérrel előszőr jelöljön ki egy könyvtárat!"),
                       Messages::warningTitle());
        return;
    }
    if (!folderExists(parentFolder)) {
        messages.error(QStringLiteral("A megjelölt könyvtár << %1 >> fizikailag nem létezik!")
                           .arg(QDir::toNativeSeparators(parentFolder)),
                       Messages::warningTitle());
        return;
    }
    // The separator is derived with the program folder as reference; an empty result stops the
    // command with a message.
    const QString separator = pathSeparatorOf(parentFolder, context_.paths().programFolder());
    if (separator.isEmpty()) {
        messages.error(QStringLiteral("A könyvtár struktúra szabálytalan...hívja a programozót!"),
                       Messages::warningTitle());
        return;
    }
    // With separator "\", "C:\Data" becomes "C:\Data\" before frmMakeDir receives it.
    if (!parentFolder.endsWith(separator)) parentFolder += separator;

    frmMakeDir makeDir(context_, parentFolder, this);
    makeDir.exec();
    // The tree moves to the new folder only when frmMakeDir reports success and the folder really
    // exists.
    if (makeDir.writeReturnOk() && folderExists(makeDir.retDir())) openAt(makeDir.retDir());
}
