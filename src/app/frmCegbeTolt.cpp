/*
 * Builds the shared progress window around a shadowed text line, fills its edge frame with a dark
 * background, and updates that line immediately.
 */
#include "app/frmCegbeTolt.h"

#include "app/ShadowLabel.h"

#include <QFrame>

// The new ShadowLabel goes to the base class and to lblText alike, so both refer to one widget.
frmCegbeTolt::frmCegbeTolt(const ProgramPaths& paths, QWidget* parent)
    : frmCegbeTolt(paths, new ShadowLabel, parent) {}

frmCegbeTolt::frmCegbeTolt(const ProgramPaths& paths, ShadowLabel* textLine, QWidget* parent)
    : ProgressWindow(paths, textLine, parent), lblText(textLine) {
    // A dark ground under the text keeps both colours of the shadowed line readable.
    edge()->setAutoFillBackground(true);
    QPalette ground = edge()->palette();
    ground.setColor(QPalette::Window, QColor(0x3a, 0x6e, 0xa5));
    edge()->setPalette(ground);
}

void frmCegbeTolt::setText(const QString& text) {
    lblText->setText(text);
    lblText->repaint();
}

QString frmCegbeTolt::text() const {
    return lblText->text();
}
