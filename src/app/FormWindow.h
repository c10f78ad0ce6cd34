#pragma once

#include <QDialog>
#include <QSize>
#include <QString>

class QLineEdit;
class QPushButton;

// What every dialog window of the program says about itself, said in one
// place: its given name (its objectName, by which callers and tests find it),
// its title, whether it is modal, its frame and how it may be left, the focus
// colouring of its fields, and what it does when it is first shown or first
// activated. Each window still builds its own controls.
class FormWindow : public QDialog {
    Q_OBJECT

  public:
    // The window's frame, and with it how the user may leave the window.
    enum class Frame {
        // The platform's dialog frame: the close box and Escape cancel.
        Standard,
        // A title with a close box only: the close box and Escape cancel.
        CloseBox,
        // A title and no close box: Escape does nothing either, the window is
        // left through its own buttons.
        NoCloseBox,
        // Neither title nor close box; left through its own buttons.
        NoTitle,
    };

    struct Shape {
        QString name;
        // None when empty.
        QString title;
        Frame frame = Frame::Standard;
        bool modal = false;
        // The entry fields turn colour as the focus moves (HighlightOnFocus).
        bool focusColours = false;
    };

    Frame frame() const { return frame_; }

  public slots:
    // A window without a close box ignores Escape; the others cancel.
    void reject() override;

  protected:
    FormWindow(const Shape& shape, QWidget* parent);

    // Called once every control exists: starts the focus colouring when the
    // shape asks for it, and when wanted is valid gives the window that size
    // (or as much of it as the screen has room for) and lays it out, so that
    // lists filled before the first show take their column widths from it.
    void controlsBuilt(const QSize& wanted = {});

    // Runs once, right after the window is first shown.
    virtual void firstShown() {}

    // On the window's first activation the field gets the focus with nothing
    // selected: showing a dialog hands its focus field a Tab-like focus that
    // selects the whole text, and the user's first key would replace it.
    // caretToEnd puts the caret after the text as well.
    void focusOnFirstActivation(QLineEdit* field, bool caretToEnd = false);

    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

  private:
    Frame frame_;
    bool focusColours_;
    bool shown_ = false;
    bool activated_ = false;
    QLineEdit* firstField_ = nullptr;
    bool caretToEnd_ = false;
};

// A push button of a window: its given name, caption and tool tip, and no
// default-button role, so that Enter in a field or list never presses it.
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QString& tip = {});
