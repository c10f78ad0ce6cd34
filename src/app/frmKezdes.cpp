/*
 * Builds the start-up check window and runs its checks. The constructor lays out the disk line,
 * the data line, their two mark labels, a status line and a hidden progress bar in a grid. load()
 * shows the free space, centres the window and keeps it on top, runs two progress passes that each
 * end by setting a mark, and then calls checkFiles(). checkFiles() walks the required files,
 * moving the bar and naming each file in lblStatus. A missing file is sent to the support
 * library's error handler, beeps, and turns the data mark into a cross. Explicit repaint() calls
 * draw each step at once, because the whole check runs inside one call without returning to the
 * event loop.
 */
#include "app/frmKezdes.h"

#include "app/DiskSpace.h"
#include "app/WindowRoutines.h"
#include "core/AppContext.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>

namespace {

// The parent owns the label, so it is deleted with the window; the object name is the same as the
// member that holds the label.
QLabel* makeLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// The mark starts empty and is filled with ✔ or ✘ by setMark. It is at least 24 pixels wide,
// centred, and uses a bold font four points larger than the label's default.
QLabel* makeMark(const QString& name, QWidget* parent) {
    QLabel* mark = makeLabel(name, QString(), parent);
    mark->setMinimumWidth(24);
    mark->setAlignment(Qt::AlignCenter);
    QFont font = mark->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    mark->setFont(font);
    return mark;
}

}  // namespace

// CustomizeWindowHint with only WindowTitleHint leaves a title bar with no close or minimize box.
// The member initializers run in the header's declaration order, and each one creates its widget
// with this window as parent.
frmKezdes::frmKezdes(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      context_(context),
      lblLemez(makeLabel(QStringLiteral("lblLemez"), QStringLiteral("Lemez="), this)),
      imgDiskOk(makeMark(QStringLiteral("imgDiskOk"), this)),
      lblAdatok(makeLabel(QStringLiteral("lblAdatok"), QStringLiteral("Adatok"), this)),
      imgDataOk(makeMark(QStringLiteral("imgDataOk"), this)),
      lblStatus(makeLabel(QStringLiteral("lblStatus"), QString(), this)),
      ProgressBar1(new QProgressBar(this)) {
    setWindowTitle(Messages::programTitle());
    // A start-up window closing before the login opens must not end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    // Retaining the size while hidden reserves the bar's row, so the window does not grow when
    // load() makes the bar visible.
    QSizePolicy keepRoom = ProgressBar1->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    ProgressBar1->setSizePolicy(keepRoom);
    ProgressBar1->setVisible(false);
    // The wide minimum and word wrap let a long native file path wrap inside lblStatus instead of
    // widening the window.
    lblStatus->setMinimumWidth(460);
    lblStatus->setWordWrap(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblLemez, 0, 0);
    layout->addWidget(imgDiskOk, 0, 1);
    layout->addWidget(lblAdatok, 1, 0);
    layout->addWidget(imgDataOk, 1, 1);
    // The status line and the bar span both columns. Only column 0 stretches, so the marks stay
    // narrow at the right.
    layout->addWidget(lblStatus, 2, 0, 1, 2);
    layout->addWidget(ProgressBar1, 3, 0, 1, 2);
    layout->setColumnStretch(0, 1);
}

// The disk text is set before the window is shown, so it is already in place on the first paint.
void frmKezdes::load() {
    showDiskSpace();
    ShowCentered(this);
    KeepOnTop(this, true);
    activateWindow();
    repaint();
    ProgressBar1->setVisible(true);
    lblStatus->setText(QStringLiteral("Lemezterület vizsgálata"));
    lblStatus->repaint();

    // Each CountProgress call with 0 and kCount (1000) comes before one mark. The disk mark
    // becomes ✔ whatever the free space is. The data mark's ✔ set here can still turn to ✘ in
    // checkFiles().
    CountProgress(ProgressBar1, 0, kCount);
    setMark(imgDiskOk, true);
    CountProgress(ProgressBar1, 0, kCount);
    setMark(imgDataOk, true);

    checkFiles();
}

// The text is "Lemez=" followed by whatever FreeSpaceText returns for the program folder.
void frmKezdes::showDiskSpace() {
    lblLemez->setText(QStringLiteral("Lemez=") + FreeSpaceText(context_.paths().programFolder()));
}

void frmKezdes::checkFiles() {
    const ProgramPaths& paths = context_.paths();
    const QStringList files = {paths.tipsIni(), paths.cegbejPDb(), paths.cegbejDb(),
                               paths.feteorDb(), paths.kmtDb()};
    // The range is 0..4 for the five files, so the last file fills the bar. This also replaces the
    // range that CountProgress left on the bar.
    ProgressBar1->setRange(0, static_cast<int>(files.size()) - 1);
    bool allPresent = true;
    for (int number = 0; number < files.size(); ++number) {
        // Native separators are used only for display. The check itself uses the path exactly as
        // ProgramPaths gives it.
        const QString shown = QDir::toNativeSeparators(files.at(number));
        ProgressBar1->setValue(number);
        lblStatus->setText(shown + QStringLiteral(" - file vizsgálata"));
        repaint();
        // isFile() is false both for a missing path and for a directory, so a folder with the
        // file's name counts as missing.
        if (QFileInfo(files.at(number)).isFile()) {
            // A cross stays once a file was missing: a later check mark would
            // tell the user that everything is in place.
            if (allPresent) setMark(imgDataOk, true);
            continue;
        }
        allPresent = false;
        // The message begins with a space and uses \r\n line breaks. It is passed with the advice
        // text and the error log path from ProgramPaths. The loop then goes on to the next file,
        // so every missing file is reported.
        context_.supportLib().genErrorHandler(
            QStringLiteral(" file-ok vizsgálata során.\r\nHiányzik a(z) ") + shown +
                QStringLiteral(" file"),
            QStringLiteral("Kérem hívja a programozó(ka)t. Köszönöm."), paths.errorLogFile());
        context_.messages().beep();
        setMark(imgDataOk, false);
    }
}

// This is static and works on either mark label: ✔ in green or ✘ in red through the style sheet.
// It repaints at once because no event loop runs during the checks.
void frmKezdes::setMark(QLabel* label, bool ok) {
    label->setText(ok ? checkMark() : crossMark());
    label->setStyleSheet(ok ? QStringLiteral("color: #1a8f2a;")
                            : QStringLiteral("color: #c8102e;"));
    label->repaint();
}
