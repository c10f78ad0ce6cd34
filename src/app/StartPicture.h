#pragma once

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QWidget>

class QLabel;
class QPushButton;

// The background picture of the main window with the five start buttons on it,
// arranged as a tree and joined by lines. The lines are green; while the
// pointer rests on "BEADVÁNYOK (nyilvántartás)" all of them are yellow, while it
// rests on "ÚJ  kérelem készítése" the two below it. A balloon shows the
// button's text while the pointer rests on it.
//
// Controls: the buttons by their names (BtnBizonylatFo, BtnUjBeadvany,
// BtnTaroltBeadvany, BtnUjCeghez, BtnTaroltCeghez) and the balloon Balloon.
class StartPicture : public QWidget {
    Q_OBJECT
  public:
    StartPicture(const QString& picturePath, QWidget* parent = nullptr);

    QPushButton* button(const QString& name) const { return buttons_.value(name); }
    QLabel* balloon() const { return balloon_; }

    // The colour of the line that joins a button to its parent button.
    QColor lineColour(const QString& child) const;
    static QColor restingColour() { return QColor(0, 150, 0); }
    static QColor litColour() { return QColor(255, 230, 0); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void placeButtons();
    int buttonWidth(const QString& name) const;
    void pointerOn(const QString& name);
    void pointerOff();
    void showBalloon(QPushButton* button, const QString& text);

    QPixmap picture_;
    QHash<QString, QPushButton*> buttons_;
    QLabel* balloon_ = nullptr;
    // The button the pointer rests on, or empty.
    QString resting_;
};
