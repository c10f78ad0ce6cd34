#pragma once

class QWidget;

// The focus colouring of entry fields: the control that got the focus turns light
// yellow with window-text colour, every other taking part turns olive with the
// window-background colour as text. Taking part: visible combo boxes and list
// boxes, and visible, enabled line edits, text boxes and list views. Tree views
// (item views whose root is decorated) start the colouring but are not coloured.
// The window remembers the control it coloured last; nothing is done again for it.
void HighlightActiveControl(QWidget* form, QWidget* control);

// Forgets the remembered control, as every window does when it loads.
void ForgetActiveControl(QWidget* form);

// Calls HighlightActiveControl whenever one of the form's entry controls that
// exist now takes the focus, so that a window need not write a focus handler for
// each of them.
void HighlightOnFocus(QWidget* form);
