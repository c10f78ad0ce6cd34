/*
 * Drives FormWindow through a small subclass with two line edits and a button. It checks the
 * frame's title and close box, what Escape does, that the first-show hook runs once, where the
 * focus lands on first activation, the focus colouring, and that Enter triggers no button. Each
 * test builds its window on the stack from a Shape made by shapeWith, shows it, and waits for the
 * window system before asserting. Flags, focus and activation only settle once the window is
 * exposed or active.
 */
#include "app/FormWindow.h"
#include "common/Controls.h"

#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A window on the base with two fields, counting its first showings.
class SampleWindow : public FormWindow {
  public:
    // Both fields start with text, so the focus test can see whether showing the window left that
    // text selected. Each field gets an object name so control<T>() can find it by that name.
    explicit SampleWindow(const Shape& shape) : FormWindow(shape, nullptr) {
        auto* layout = new QVBoxLayout(this);
        for (const char* name : {"txtElso", "txtMasodik"}) {
            auto* field = new QLineEdit(QStringLiteral("kezdő szöveg"), this);
            field->setObjectName(QString::fromLatin1(name));
            layout->addWidget(field);
        }
        // The third string is the tooltip, as enterPressesNoButton checks. The button lets that
        // test see whether Enter clicks it.
        layout->addWidget(MakeButton(this, QStringLiteral("cmdVissza"), QStringLiteral("&Vissza"),
                                     QStringLiteral("Vissza a főprogramhoz")));
    }

    using FormWindow::controlsBuilt;
    using FormWindow::focusOnFirstActivation;

    // Incremented by firstShown. The tests read it to count how often the base class ran its
    // first-show work.
    int firstShowings = 0;

  protected:
    void firstShown() override { ++firstShowings; }
};

// Every shape built here passes true in the fourth place, and frameAndLeaving expects each window
// to be modal. focusColours defaults to off, so only the focusColours test turns the colouring on.
FormWindow::Shape shapeWith(FormWindow::Frame frame, bool focusColours = false) {
    return {QStringLiteral("frmMinta"), QStringLiteral("Minta ablak"), frame, true, focusColours};
}

}  // namespace

// Lets the Frame enum travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(FormWindow::Frame)

class FormWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // The frame decides both the close box and whether Escape leaves the window.
    void frameAndLeaving_data() {
        QTest::addColumn<FormWindow::Frame>("frame");
        QTest::addColumn<bool>("titled");
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<bool>("escapeLeaves");
        // Only the standard and close-box frames leave on Escape. The two frames without a close
        // box stay open.
        QTest::newRow("standard") << FormWindow::Frame::Standard << true << true << true;
        QTest::newRow("close box") << FormWindow::Frame::CloseBox << true << true << true;
        QTest::newRow("no close box") << FormWindow::Frame::NoCloseBox << true << false << false;
        QTest::newRow("no title") << FormWindow::Frame::NoTitle << false << false << false;
    }

    void frameAndLeaving() {
        QFETCH(FormWindow::Frame, frame);
        QFETCH(bool, titled);
        QFETCH(bool, closeBox);
        QFETCH(bool, escapeLeaves);
        SampleWindow window(shapeWith(frame));
        QCOMPARE(window.objectName(), QStringLiteral("frmMinta"));
        QVERIFY(window.isModal());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const Qt::WindowFlags flags = window.windowFlags();
        QCOMPARE(flags.testFlag(Qt::WindowTitleHint), titled);
        QCOMPARE(flags.testFlag(Qt::WindowCloseButtonHint), closeBox);

        // Escape is sent to the dialog itself, and whether it hides depends on the frame in the
        // data row.
        QTest::keyClick(&window, Qt::Key_Escape);
        QCOMPARE(window.isVisible(), !escapeLeaves);
        // hide() covers the rows where Escape left the window open. Either way the result is
        // Rejected, since nothing accepted the dialog.
        window.hide();
        QCOMPARE(window.result(), int(QDialog::Rejected));
    }

    // Shown, hidden and shown again: the first-show work runs once.
    void firstShownRunsOnce() {
        SampleWindow window(shapeWith(FormWindow::Frame::Standard));
        QCOMPARE(window.firstShowings, 0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.hide();
        window.show();
        // The hide and second show must not fire firstShown again, so the count stays at 1.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.firstShowings, 1);
    }

    // The field named for the first activation has the focus with its text
    // unselected, and the caret where the window asked for it.
    void focusOnFirstActivation_data() {
        QTest::addColumn<bool>("caretToEnd");
        QTest::newRow("caret kept") << false;
        QTest::newRow("caret to end") << true;
    }

    void focusOnFirstActivation() {
        QFETCH(bool, caretToEnd);
        SampleWindow window(shapeWith(FormWindow::Frame::NoCloseBox));
        // A field that has the focus as the window shows gets all its text
        // selected by the showing.
        auto* first = control<QLineEdit>(window, "txtElso");
        // Focusing the field before show reproduces the selection the showing would make, so the
        // test proves that focusOnFirstActivation clears it.
        first->setFocus();
        window.focusOnFirstActivation(first, caretToEnd);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // QTRY_COMPARE polls because the focus is set from the activation, which may land after
        // the window reports active.
        QTRY_COMPARE(QApplication::focusWidget(), first);
        QVERIFY(!first->hasSelectedText());
        // With caretToEnd false, only the absence of a selection is checked.
        if (caretToEnd) QCOMPARE(first->cursorPosition(), first->text().size());

        // Later activations leave the focus where the user put it.
        auto* second = control<QLineEdit>(window, "txtMasodik");
        second->setFocus();
        second->selectAll();
        // A second top-level widget takes activation away, so the window's return is a later
        // activation, not the first.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_COMPARE(QApplication::focusWidget(), second);
        // The selection made by hand survives, showing that the first-activation handling did not
        // run again.
        QVERIFY(second->hasSelectedText());
    }

    // The focus colouring runs only where the shape asks for it, on the
    // controls built before controlsBuilt.
    void focusColours_data() {
        QTest::addColumn<bool>("coloured");
        QTest::newRow("colouring") << true;
        QTest::newRow("plain") << false;
    }

    void focusColours() {
        QFETCH(bool, coloured);
        SampleWindow window(shapeWith(FormWindow::Frame::Standard, coloured));
        // Called before show, and the window must grow to at least the requested width.
        window.controlsBuilt(QSize(300, 200));
        QVERIFY(window.width() >= 300);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* first = control<QLineEdit>(window, "txtElso");
        auto* second = control<QLineEdit>(window, "txtMasodik");
        // Base is the field's background colour, read while the field is unfocused.
        const QColor before = second->palette().color(QPalette::Base);
        // The first field is focused before the second, so the second gets a fresh keyboard
        // focus-in, as a Tab would give it.
        first->setFocus(Qt::TabFocusReason);
        second->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), second);
        QCOMPARE(second->palette().color(QPalette::Base) != before, coloured);
    }

    // Enter in a field presses none of the window's buttons.
    void enterPressesNoButton() {
        SampleWindow window(shapeWith(FormWindow::Frame::Standard));
        auto* button = control<QPushButton>(window, "cmdVissza");
        QCOMPARE(button->toolTip(), QStringLiteral("Vissza a főprogramhoz"));
        QSignalSpy clicks(button, &QPushButton::clicked);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* field = control<QLineEdit>(window, "txtElso");
        field->setFocus();
        // In a QDialog, Return normally clicks the default button. Here the spy must count no
        // click and the window must stay open.
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(clicks.count(), 0);
        QVERIFY(window.isVisible());
    }
};

QTEST_MAIN(FormWindowTest)
#include "tst_form_window.moc"
