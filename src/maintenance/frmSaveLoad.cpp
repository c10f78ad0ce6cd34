/*
 * Runs a three-page dialog: choose backup or restore, pick a folder, then run the copy. All three
 * group boxes are built up front in one layout, and showPage leaves exactly one visible.
 * chooseDirection records direction_ and opens page two. next puts the folder into the source or
 * target label and works out removable_. start hands the folder, removable_ and a View to
 * BackupRestore, which reports the files and progress back through that View into page three's
 * widgets.
 */
#include "maintenance/frmSaveLoad.h"

#include "app/WindowRoutines.h"
#include "app/frmDirIni.h"
#include "core/AppContext.h"
#include "maintenance/BackupRestore.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// With autoDefault off, a focused button does not become the dialog's default button. An empty
// toolTip leaves the tooltip unset.
QPushButton* button(const QString& name, const QString& caption, const QString& toolTip,
                    QWidget* parent) {
    auto* made = new QPushButton(caption, parent);
    made->setObjectName(name);
    if (!toolTip.isEmpty()) made->setToolTip(toolTip);
    made->setAutoDefault(false);
    made->setMinimumWidth(120);
    return made;
}

QLabel* wrappedText(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// Shows the files being copied and the progress of each on the third page.
class frmSaveLoad::View : public BackupView {
  public:
    explicit View(frmSaveLoad& window) : window_(window) {}

    // Paths are shown with the platform's separators. repaint lets the labels redraw while the
    // copy runs on this same thread.
    void showFiles(const QString& source, const QString& target) override {
        window_.lblForras->setText(QDir::toNativeSeparators(source));
        window_.lblCel->setText(QDir::toNativeSeparators(target));
        repaint();
    }
    void setPercent(int percent) override {
        // Equal values are skipped, so repeated reports of the same percent cost no event
        // processing.
        if (window_.prgOsszes->value() == percent) return;
        window_.prgOsszes->setValue(percent);
        repaint();
    }

  private:
    // Handles pending events such as painting but not user input, so clicks and keys made during
    // the copy wait until it returns.
    static void repaint() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
    frmSaveLoad& window_;
};

frmSaveLoad::frmSaveLoad(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("frmSaveLoad"));
    setWindowTitle(QStringLiteral("Adatbázis mentése/visszatöltése"));
    buildFrame1();
    buildFrame2();
    buildFrame3();
    auto* layout = new QVBoxLayout(this);
    // Hidden pages take no space, so adjustSize in showPage fits the window to the visible page.
    for (QGroupBox* page : {Frame1, Frame2, Frame3}) layout->addWidget(page);
    setMinimumWidth(560);
    showPage(Frame1);
}

frmSaveLoad::~frmSaveLoad() = default;

void frmSaveLoad::buildFrame1() {
    Frame1 = new QGroupBox(QStringLiteral("Mentés/visszatöltés"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* cmdMentes = button(QStringLiteral("cmdMentes"), QStringLiteral("&Mentés >>"),
                             QStringLiteral("Archivált file-ok másolása"), Frame1);
    cmdVisszatoltes = button(QStringLiteral("cmdVisszatoltes"), QStringLiteral("&Visszatöltés >>"),
                             QStringLiteral("Archivált file-ok visszatöltése"), Frame1);
    // Restore is offered only to administrators; for others the button stays visible but disabled.
    cmdVisszatoltes->setEnabled(context_.administrator);
    auto* cmdKilep = button(QStringLiteral("cmdKilep"), QStringLiteral("&Kilép"),
                            QStringLiteral("Kilép az archiváló programból"), Frame1);

    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(cmdMentes, 0, 0, Qt::AlignTop);
    grid->addWidget(
        wrappedText(QStringLiteral("Adatállományok archiválása közvetlenül a winchesterre."),
                    Frame1),
        0, 1);
    grid->addWidget(cmdVisszatoltes, 1, 0, Qt::AlignTop);
    grid->addWidget(
        wrappedText(QStringLiteral("Előzőleg archivált adatállományok visszatöltése.  "
                                   "FIGYELEM! Az aktuális adatállományok felülíródnak."),
                    Frame1),
        1, 1);
    grid->addWidget(cmdKilep, 2, 0, Qt::AlignTop);
    grid->addWidget(wrappedText(QStringLiteral("Kilépés az archiváló programból."), Frame1), 2, 1);
    grid->setColumnStretch(1, 1);

    // Both choices lead to the same page two; only the stored direction differs.
    connect(cmdMentes, &QPushButton::clicked, this, [this] { chooseDirection(Direction::Backup); });
    connect(cmdVisszatoltes, &QPushButton::clicked, this,
            [this] { chooseDirection(Direction::Restore); });
    connect(cmdKilep, &QPushButton::clicked, this, &QDialog::reject);
}

void frmSaveLoad::buildFrame2() {
    Frame2 = new QGroupBox(QStringLiteral("Meghajtó kiválasztása"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Eleres = new QLineEdit(Frame2);
    Eleres->setObjectName(QStringLiteral("Eleres"));
    // Read-only, so the folder changes only through browse or the remembered folder.
    Eleres->setReadOnly(true);
    auto* cmdBrowse = button(QStringLiteral("cmdBrowse"), QStringLiteral("&Browse"), {}, Frame2);
    auto* cmdMegsem = button(QStringLiteral("cmdMegsem"), QStringLiteral("&Mégsem"), {}, Frame2);
    auto* cmdTovabb = button(QStringLiteral("cmdTovabb"), QStringLiteral("&Tovább >>"),
                             QStringLiteral("Másolási ablak behívása"), Frame2);

    auto* grid = new QGridLayout(Frame2);
    grid->addWidget(
        wrappedText(QStringLiteral("Válassza ki, hogy az adatfájlokat melyik meghajtóra kívánja "
                                   "lementeni, illetve visszatöltés esetén az adatfájlok melyik "
                                   "meghajtón találhatóak [BROWSE]."),
                    Frame2),
        0, 0, 1, 3);
    grid->addWidget(Eleres, 1, 0, 1, 2);
    grid->addWidget(cmdBrowse, 1, 2);
    grid->addWidget(cmdMegsem, 2, 1, Qt::AlignRight);
    grid->addWidget(cmdTovabb, 2, 2);
    grid->setColumnStretch(0, 1);

    connect(cmdBrowse, &QPushButton::clicked, this, &frmSaveLoad::browse);
    connect(cmdMegsem, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdTovabb, &QPushButton::clicked, this, &frmSaveLoad::next);
}

void frmSaveLoad::buildFrame3() {
    Frame3 = new QGroupBox(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    lblForras = new QLabel(Frame3);
    lblForras->setObjectName(QStringLiteral("lblForras"));
    lblCel = new QLabel(Frame3);
    lblCel->setObjectName(QStringLiteral("lblCel"));
    for (QLabel* path : {lblForras, lblCel}) {
        path->setFrameShape(QFrame::StyledPanel);
        path->setTextInteractionFlags(Qt::TextSelectableByMouse);
        path->setMinimumWidth(360);
    }
    prgOsszes = new QProgressBar(Frame3);
    prgOsszes->setObjectName(QStringLiteral("prgOsszes"));
    // The range matches the percent that View::setPercent passes, 0 to 100.
    prgOsszes->setRange(0, 100);
    prgOsszes->setValue(0);
    cmdIndit = button(QStringLiteral("cmdIndit"), QStringLiteral("&Indít"),
                      QStringLiteral("Másolási folyamat indítása"), Frame3);
    auto* cmdVissza = button(QStringLiteral("cmdVissza"), QStringLiteral("&Vissza"),
                             QStringLiteral("Visszatér a főprogramhoz"), Frame3);

    auto* grid = new QGridLayout(Frame3);
    grid->addWidget(new QLabel(QStringLiteral("Forrás állományok:"), Frame3), 0, 0);
    grid->addWidget(lblForras, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Cél állományok:"), Frame3), 1, 0);
    grid->addWidget(lblCel, 1, 1, 1, 2);
    grid->addWidget(prgOsszes, 2, 0, 1, 3);
    grid->addWidget(cmdIndit, 3, 1, Qt::AlignRight);
    grid->addWidget(cmdVissza, 3, 2);
    grid->setColumnStretch(1, 1);

    connect(cmdIndit, &QPushButton::clicked, this, &frmSaveLoad::start);
    connect(cmdVissza, &QPushButton::clicked, this, &QDialog::reject);
}

void frmSaveLoad::showPage(QGroupBox* page) {
    for (QGroupBox* each : {Frame1, Frame2, Frame3}) each->setVisible(each == page);
    adjustSize();
}

void frmSaveLoad::chooseDirection(Direction direction) {
    direction_ = direction;
    // Starts from the folder remembered by the last start.
    Eleres->setText(RememberedBackupFolder(context_));
    showPage(Frame2);
    // cmdTovabb is a local in buildFrame2, so it is found here by its object name.
    findChild<QPushButton*>(QStringLiteral("cmdTovabb"))->setFocus();
}

void frmSaveLoad::browse() {
    frmDirIni chooser(context_, this);
    chooser.setCallProg(frmDirIni::Caller::Saveload);
    chooser.setStartFolder(Eleres->text());
    ShowCentered(&chooser, {}, 1);
    // An empty chosen folder leaves the box unchanged.
    if (!chooser.chosenFolder().isEmpty()) Eleres->setText(chooser.chosenFolder());
}

void frmSaveLoad::next() {
    const QString folder = Eleres->text();
    // Only the folder side is known here: it is the source for Restore and the target for Backup.
    // The other label stays empty until View::showFiles fills both.
    lblForras->setText(direction_ == Direction::Restore ? folder : QString());
    lblCel->setText(direction_ == Direction::Backup ? folder : QString());
    // Worked out on each visit to page three and passed to BackupRestore in start.
    removable_ = context_.driveKind().isRemovable(QDir::fromNativeSeparators(folder));
    showPage(Frame3);
    cmdIndit->setFocus();
}

void frmSaveLoad::start() {
    const QString folder = Eleres->text();
    View view(*this);
    // view and run are locals of this call; BackupRestore reports through view while backup or
    // restore runs.
    BackupRestore run(context_, view, folder, removable_);
    const BackupRestore::Result result =
        direction_ == Direction::Backup ? run.backup() : run.restore();
    // The folder is remembered whatever the result, so the next run offers it again.
    RememberBackupFolder(context_, folder);
    // After Done the start button is disabled; CloseDialog closes the window; other results leave
    // the page as it is.
    if (result == BackupRestore::Result::Done) cmdIndit->setEnabled(false);
    if (result == BackupRestore::Result::CloseDialog) reject();
}
