/*
 * The public constructor makes a new label and delegates, so one label reaches both ProgressWindow
 * and lblText; setText repaints it at once and text reads it back.
 */
#include "app/frmTOLTES.h"

#include <QLabel>

frmTOLTES::frmTOLTES(const ProgramPaths& paths, QWidget* parent)
    : frmTOLTES(paths, new QLabel, parent) {}

frmTOLTES::frmTOLTES(const ProgramPaths& paths, QLabel* textLine, QWidget* parent)
    : ProgressWindow(paths, textLine, parent), lblText(textLine) {
    lblText->setAlignment(Qt::AlignCenter);
}

void frmTOLTES::setText(const QString& text) {
    lblText->setText(text);
    lblText->repaint();
}

QString frmTOLTES::text() const {
    return lblText->text();
}
