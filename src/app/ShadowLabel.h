#pragma once

#include <QColor>
#include <QWidget>

// A text drawn twice, the shadow a little below and to the right of the text
// in a second colour.
class ShadowLabel : public QWidget {
    Q_OBJECT
  public:
    explicit ShadowLabel(QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return text_; }
    QColor textColor() const { return QColor(0xff, 0xd7, 0x00); }
    QColor shadowColor() const { return QColor(0x00, 0x00, 0x00); }
    static constexpr int kOffset = 2;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
};
