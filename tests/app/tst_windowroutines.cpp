/*
 * Tests the shared window helpers: ShowCentered's placement and modal modes, KeepOnTop, the two
 * progress windows, message boxes over on-top windows, the busy-file wait sign and the shadowed
 * label. Modal cases schedule a zero-delay or timed single-shot before the blocking call, so the
 * lambda runs inside the modal wait, records what it sees and then ends the wait; the checks come
 * after the call returns. Centring is compared against the primary screen's available area with a
 * small tolerance.
 */
#include "app/FileWaitSign.h"
#include "app/MessageBoxPrompter.h"
#include "app/ShadowLabel.h"
#include "app/WindowRoutines.h"
#include "app/frmCegbeTolt.h"
#include "app/frmTOLTES.h"
#include "common/Controls.h"
#include "common/TestProgramFolder.h"
#include "tools/frmTip.h"

#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

namespace {

// The area windows are centred on when no owner rectangle is given.
QRect screenArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

bool centredOn(const QWidget& window, const QRect& area) {
    const QPoint offset = window.geometry().center() - area.center();
    // Allows a few pixels of rounding between the two centres: an offset of (2, 2) sums to 4 and
    // passes, while (3, 2) sums to 5 and fails.
    return offset.manhattanLength() <= 4;
}

// Both shared progress windows offer the same calls.
template <typename Window>
void checkProgressWindow(const ProgramPaths& paths) {
    Window window(paths);
    window.load();
    QVERIFY(window.isVisible());
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    // WindowType_Mask isolates the window type from the hint bits, so the type must be exactly
    // Tool, while frameless and on-top are checked as separate hints.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY2(centredOn(window, screenArea()), qPrintable(QDebug::toString(window.geometry())));
    QVERIFY(!control<QLabel>(window, "Image1")->pixmap().isNull());

    window.setText(QStringLiteral("Adatbázis tömörítése…"));
    QCOMPARE(window.text(), QStringLiteral("Adatbázis tömörítése…"));
    QProgressBar* bar = control<QProgressBar>(window, "ProgressBar1");
    // The accessor and the named child must be the same bar, so code using either one drives a
    // single display.
    QCOMPARE(bar, window.progressBar());
    bar->setRange(0, 10);
    bar->setValue(7);
    QCOMPARE(bar->value(), 7);
}

}  // namespace

class WindowRoutinesTest : public QObject {
    Q_OBJECT

  private slots:
    void showCentered_data() {
        QTest::addColumn<QRect>("owner");
        // A null QRect is invalid, which the test treats as centring on the screen area.
        QTest::newRow("screen") << QRect();
        QTest::newRow("owner area") << QRect(40, 30, 300, 200);
    }

    void showCentered() {
        QFETCH(QRect, owner);
        QWidget window;
        window.resize(120, 80);
        // With the default mode, ShowCentered shows the window without waiting and returns 0.
        QCOMPARE(ShowCentered(&window, owner), 0);
        QVERIFY(window.isVisible());
        QVERIFY(!window.isModal());
        QVERIFY(centredOn(window, owner.isValid() ? owner : screenArea()));
    }

    // Odd modes run modally until the window goes; even modes do not wait.
    void modalModes_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("modal");
        QTest::newRow("1") << 1 << true;
        // -1 counts as odd too, so it is modal like 1 and 3.
        QTest::newRow("-1") << -1 << true;
        QTest::newRow("3") << 3 << true;
        QTest::newRow("0") << 0 << false;
        QTest::newRow("2") << 2 << false;
    }

    void modalModes() {
        QFETCH(int, mode);
        QFETCH(bool, modal);
        QDialog dialog;
        bool wasModal = false;
        // In the modal modes this fires inside ShowCentered's wait and done(5) ends it, so the
        // result is 5; in the other modes ShowCentered has already returned 0 before the event
        // loop runs this, so the dialog is still visible.
        QTimer::singleShot(0, &dialog, [&] {
            wasModal = dialog.isVisible() && dialog.isModal();
            dialog.done(5);
        });
        const int result = ShowCentered(&dialog, {}, mode);
        if (modal) {
            QVERIFY(wasModal);
            QCOMPARE(result, 5);
            QVERIFY(!dialog.isVisible());
        } else {
            QCOMPARE(result, 0);
            QVERIFY(dialog.isVisible());
        }
    }

    void modalPlainWindowWaitsUntilHidden() {
        QWidget window;
        bool wasModal = false;
        QTimer::singleShot(0, &window, [&] {
            wasModal = window.isVisible() && window.windowModality() == Qt::ApplicationModal;
            window.close();
        });
        // A plain widget has no exec, so ShowCentered must make it application-modal for the wait,
        // return 0 once it closes and set the modality back to NonModal afterwards.
        QCOMPARE(ShowCentered(&window, {}, 1), 0);
        QVERIFY(wasModal);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.windowModality(), Qt::NonModal);
    }

    void keepOnTopKeepsPlaceAndSize() {
        QWidget window;
        window.setGeometry(100, 90, 210, 140);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect before = window.geometry();
        for (const bool on : {true, false}) {
            // Changing window flags ordinarily hides a widget, so each switch must leave it shown
            // and at the same geometry.
            KeepOnTop(&window, on);
            QCOMPARE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
            QVERIFY(window.isVisible());
            QCOMPARE(window.geometry(), before);
        }
    }

    void progressWindows() {
        TestProgramFolder folder;
        checkProgressWindow<frmTOLTES>(folder.context().paths());
        checkProgressWindow<frmCegbeTolt>(folder.context().paths());
    }

    // A message shown while a window that stays on top is open (the daily tip,
    // a progress window) comes above it and takes the focus, so the user can
    // answer it; under the other window it would leave the program looking hung.
    void messageComesAboveAnOnTopWindow_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("napi jótanács") << "tip";
        QTest::newRow("folyamatjelző") << "progress";
    }
    void messageComesAboveAnOnTopWindow() {
        QFETCH(QString, window);
        TestProgramFolder folder;
        std::unique_ptr<QWidget> onTop;
        if (window == QLatin1String("tip")) {
            auto tip = std::make_unique<frmTip>(folder.context());
            tip->show();
            onTop = std::move(tip);
        } else {
            auto progress = std::make_unique<frmCegbeTolt>(folder.context().paths());
            progress->load();
            onTop = std::move(progress);
        }
        QVERIFY(QTest::qWaitForWindowExposed(onTop.get()));
        onTop->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), onTop.get());

        bool boxOnTop = false;
        bool boxActive = false;
        bool ordinaryPointer = false;
        // Looked at once the box had time to come up and be raised, then answered.
        QTimer::singleShot(300, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (!box || !box->isVisible()) continue;
                boxOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                boxActive = QApplication::activeWindow() == box;
                // The box must show the ordinary pointer even though the caller has set a wait
                // cursor.
                ordinaryPointer = QGuiApplication::overrideCursor()->shape() == Qt::ArrowCursor;
                box->buttons().first()->click();
            }
        });
        // Asked in the middle of a busy stretch: answered with the ordinary pointer.
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        MessageBoxPrompter prompter;
        const Msg::Answer answer =
            prompter.show({QStringLiteral("Az internetről a frissítés letöltése nem sikerült!"),
                           QStringLiteral("Figyelem"), Msg::Icon::Information, Msg::Buttons::Ok,
                           Msg::Answer::Ok});
        // After the answer, the caller's wait cursor must be back, so the ordinary pointer applies
        // only while the box is up.
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QGuiApplication::restoreOverrideCursor();
        QCOMPARE(answer, Msg::Answer::Ok);
        QVERIFY(boxOnTop);
        QVERIFY(boxActive);
        QVERIFY(ordinaryPointer);
    }

    // A wait for a busy data file: no sign for a moment's wait, then a window
    // naming the file, which Esc or its button gives up; it goes once the
    // engine stops asking. Other clicks are held back meanwhile.
    void fileWaitSignShowsAndGivesUp_data() {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("Esc") << false;
        QTest::newRow("gomb") << true;
    }
    void fileWaitSignShowsAndGivesUp() {
        QFETCH(bool, byButton);
        const QString file = QStringLiteral("/adat/LAPOK.MDB");
        FileWaitSign sign;
        // waiting takes the milliseconds waited so far and returns true while the wait goes on;
        // below kShowAfterMs no window is made.
        QVERIFY(sign.waiting(file, 0));
        QVERIFY(sign.waiting(file, FileWaitSign::kShowAfterMs - 1));
        QVERIFY(!sign.window());
        // 2500 ms is past the threshold, so the window appears, and its label gives the wait in
        // whole seconds, 2.
        QVERIFY(sign.waiting(file, 2500));
        QWidget* window = sign.window();
        QVERIFY(window && window->isVisible());
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(control<QLabel>(*window, "lblVarakozas")
                    ->text()
                    .contains(QDir::toNativeSeparators(file) + QStringLiteral(" adatfájlt")));
        QVERIFY(control<QLabel>(*window, "lblVarakozas")
                    ->text()
                    .contains(QStringLiteral("2 másodperc")));
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);

        QPushButton other(QStringLiteral("Másik"));
        bool otherClicked = false;
        QObject::connect(&other, &QPushButton::clicked, [&] { otherClicked = true; });
        other.show();
        // The sign holds back clicks on other windows while it is up, so this one has no effect.
        QTest::mouseClick(&other, Qt::LeftButton);
        QVERIFY(!otherClicked);

        if (byButton)
            control<QPushButton>(*window, "cmdFelad")->click();
        else
            QTest::keyClick(window, Qt::Key_Escape);
        // After giving up, the next poll returns false, which tells the caller to stop waiting.
        QVERIFY(!sign.waiting(file, 2600));
        // The window may go only after the event loop runs, hence the retrying check.
        QTRY_VERIFY(!sign.window());
        // Its wait cursor is popped too, leaving no override.
        QVERIFY(!QGuiApplication::overrideCursor());
        QTest::mouseClick(&other, Qt::LeftButton);
        QVERIFY(otherClicked);
    }

    // The shadowed line shows both of its colours.
    void shadowTextDrawsTwoColours() {
        ShadowLabel label;
        label.setText(QStringLiteral("Betöltés folyamatban"));
        label.resize(label.sizeHint());
        const QImage image = label.grab().toImage();
        bool text = false;
        bool shadow = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // Alpha is masked off on both sides, so only the RGB values are compared, and one
                // exact pixel of each colour is enough.
                const QRgb pixel = image.pixel(x, y) & 0xffffff;
                text = text || pixel == (label.textColor().rgb() & 0xffffff);
                shadow = shadow || pixel == (label.shadowColor().rgb() & 0xffffff);
            }
        QVERIFY(text);
        QVERIFY(shadow);
    }
};

QTEST_MAIN(WindowRoutinesTest)
#include "tst_windowroutines.moc"
