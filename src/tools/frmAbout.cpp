/*
 * Builds the about dialog: a title widget drawn embossed in a large bold font, a label with the
 * version line, and a default OK button that accepts the dialog. The items are stacked vertically,
 * and the OK button is pushed to the right.
 */
#include "tools/frmAbout.h"

#include "core/Messages.h"
#include "tools/EmbossedText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

class EmbossedTitle : public QWidget {
  public:
    // The 30-point bold font is set on the widget itself, so sizeHint measures with the same font
    // paintEvent draws with. The accessible name carries the title text, because the widget only
    // paints it.
    EmbossedTitle(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
        QFont big = font();
        big.setPointSize(30);
        big.setBold(true);
        setFont(big);
        setAccessibleName(text_);
    }
    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        // The 24 and 12 pixels of padding leave room for the one-pixel offset copies plus a
        // margin; for example, a title 300 pixels wide asks for 324.
        return {metrics.horizontalAdvance(text_) + 24, metrics.height() + 12};
    }
    const QString& text() const { return text_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // The text is centred in the whole widget, so any extra width the layout gives is split
        // evenly on both sides.
        EmbossedText::draw(painter, rect(), Qt::AlignCenter, text_);
    }

  private:
    QString text_;
};

}  // namespace

frmAbout::frmAbout(QWidget* parent, const ProgramVersion& version)
    : FormWindow(
          {QStringLiteral("frmAbout"), Messages::programTitle() + QStringLiteral(" névjegy")},
          parent),
      lblTitle(new EmbossedTitle(Messages::programTitle(), this)),
      lblVersion(new QLabel(version.aboutLine(), this)),
      cmdOK(new QPushButton(QStringLiteral("&OK"), this)) {
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // The light copies of the title need a surface darker than white.
    setStyleSheet(QStringLiteral("frmAbout { background-color: #d4d0c8; }"));
    // As the default button, OK is triggered by Enter.
    cmdOK->setDefault(true);

    auto* buttons = new QHBoxLayout;
    // The stretch takes the free width, which keeps OK at the right edge.
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 14);
    layout->addWidget(lblTitle);
    layout->addWidget(lblVersion, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}
