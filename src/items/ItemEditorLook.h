#pragma once

class QColor;
class QPushButton;
class QWidget;

// The colours the items editor's parts share: what is locked shows grey with
// black text, and the button faces that say which choice or output is live.
namespace ItemEditorLook {

// A locked field or list shows grey; an open one returns to the palette's own.
void paintLocked(QWidget* widget, bool locked);
// A push button's face in colour.
void paintFace(QPushButton* button, const QColor& face);
// The face of a button that is not singled out.
QColor plainFace();

}  // namespace ItemEditorLook
