/*
 * Lays the five start buttons over a background picture and draws the lines of their tree. Every
 * resize calls placeButtons, which picks one caption font for all buttons and sets each button's
 * geometry from its row and fixed place. Enter and Leave events on the buttons, caught by the
 * event filter, set resting_ and the balloon; paintEvent reads resting_ through lineColour to
 * light the lines.
 */
#include "app/StartPicture.h"

#include "app/StartButtons.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// Where the buttons stand, as parts of the picture's width and height.
QPointF placeOf(const QString& name) {
    using namespace StartButtons;
    // Places are the centres of the buttons as fractions of the widget's width and height; any
    // name not matched earlier gets the stored-company place.
    if (name == kRegister) return {0.50, 0.15};
    if (name == kNewRequest) return {0.28, 0.40};
    if (name == kStoredRequest) return {0.72, 0.40};
    if (name == kNewCompany) return {0.14, 0.65};
    return {0.43, 0.65};  // kStoredCompany
}

// The part of the picture's width a button of a row takes: the two buttons of
// the bottom row share the left half, so they are the narrowest.
double widthPart(int row) {
    // For a width of 800 this gives 336, 320 and 208 pixels for rows 0, 1 and 2 before clamping to
    // 140–340.
    return row == 0 ? 0.42 : row == 1 ? 0.40 : 0.26;
}
constexpr int kSmallestButton = 140;
constexpr int kLargestButton = 340;
constexpr int kPadding = 28;

QString buttonStyle(bool top) {
    return QStringLiteral(
               "QPushButton { color: #202020; background-color: %1; border: 2px solid #6b4a12; "
               "border-radius: 10px; padding: 8px 6px; }"
               "QPushButton:hover { background-color: %2; }"
               "QPushButton:pressed { background-color: #e09a20; }")
        .arg(top ? QStringLiteral("#ffd36b") : QStringLiteral("#fab941"),
             top ? QStringLiteral("#ffe49e") : QStringLiteral("#fcd17f"));
}

// The largest bold font up to 13 points whose caption fits the width.
QFont fittingFont(const QFont& base, const QString& caption, int width) {
    QFont font = base;
    font.setBold(true);
    // Sizes run from 13 down to 8; if even 8 is too wide the loop still ends at 8, so the font
    // returned may not fit.
    for (int size = 13; size > 7; --size) {
        font.setPointSize(size);
        if (QFontMetrics(font).horizontalAdvance(caption) + kPadding <= width) break;
    }
    return font;
}

}  // namespace

StartPicture::StartPicture(const QString& picturePath, QWidget* parent)
    : QWidget(parent), picture_(picturePath) {
    setObjectName(QStringLiteral("Picture1"));
    setMinimumSize(560, 360);
    // Buttons are created in the table's order and keyed by name, so every parent name in the
    // table has a button in buttons_.
    for (const StartButton& definition : StartButtons::all()) {
        auto* button = new QPushButton(definition.caption, this);
        button->setObjectName(definition.name);
        button->setStyleSheet(buttonStyle(definition.row == 0));
        button->setCursor(Qt::PointingHandCursor);
        // The picture itself watches each button, to learn of Enter and Leave without subclassing
        // QPushButton.
        button->installEventFilter(this);
        buttons_.insert(definition.name, button);
    }
    balloon_ = new QLabel(this);
    balloon_->setObjectName(QStringLiteral("Balloon"));
    balloon_->setTextFormat(Qt::PlainText);
    balloon_->setWordWrap(true);
    balloon_->setMaximumWidth(460);
    balloon_->setStyleSheet(QStringLiteral(
        "QLabel { background-color: #ffffe1; color: black; border: 1px solid #808080; "
        "border-radius: 6px; padding: 8px; }"));
    balloon_->hide();
}

QColor StartPicture::lineColour(const QString& child) const {
    using namespace StartButtons;
    const StartButton* definition = StartButtons::find(child);
    // Unknown names and the top button, which has no line to a parent, always get the resting
    // colour.
    if (definition == nullptr || definition->parent.isEmpty()) return restingColour();
    // With the pointer on the register button, every line is lit.
    if (resting_ == kRegister) return litColour();
    // With the pointer on the new-request button, only the lines into its two children are lit;
    // the line into it stays green.
    if (resting_ == kNewRequest && definition->parent == kNewRequest) return litColour();
    return restingColour();
}

void StartPicture::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeButtons();
}

int StartPicture::buttonWidth(const QString& name) const {
    // Only names from buttons_ are passed, and all of them are in the table, so find never returns
    // null here.
    const int row = StartButtons::find(name)->row;
    return std::clamp(static_cast<int>(widthPart(row) * width()), kSmallestButton, kLargestButton);
}

void StartPicture::placeButtons() {
    // One font for all five: the largest that fits every caption in its button.
    int points = 13;
    // A first pass only finds the smallest fitting size, so that no button ends up with a larger
    // caption font than another.
    for (auto it = buttons_.cbegin(); it != buttons_.cend(); ++it)
        points = std::min(
            points, fittingFont(font(), it.value()->text(), buttonWidth(it.key())).pointSize());
    QFont captionFont = font();
    captionFont.setBold(true);
    captionFont.setPointSize(points);
    for (auto it = buttons_.cbegin(); it != buttons_.cend(); ++it) {
        QPushButton* button = it.value();
        button->setFont(captionFont);
        // Height follows the chosen font through the size hint, with 8 pixels more.
        const QSize size(buttonWidth(it.key()), button->sizeHint().height() + 8);
        const QPointF place = placeOf(it.key());
        // For a width of 800, the new-company centre is 0.14·800 = 112 and its width 208, so x =
        // 112 − 104 = 8.
        const int x = static_cast<int>(place.x() * width()) - size.width() / 2;
        const int y = static_cast<int>(place.y() * height()) - size.height() / 2;
        // x is kept at least 4 pixels from both sides; the max keeps the upper bound from falling
        // below 4 when the widget is narrower than the button. y is not clamped.
        button->setGeometry(std::clamp(x, 4, std::max(4, width() - size.width() - 4)), y,
                            size.width(), size.height());
    }
    // Button moves change where the tree lines run, so the picture is drawn again.
    update();
}

void StartPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!picture_.isNull()) {
        // Filled without distortion: scaled to cover, the middle shown.
        const QPixmap scaled =
            picture_.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        // A 1000×500 picture on an 800×600 widget is scaled to 1200×600 and drawn from source
        // offset (200, 0), cutting equal strips from left and right.
        painter.drawPixmap(0, 0, scaled, (scaled.width() - width()) / 2,
                           (scaled.height() - height()) / 2, width(), height());
    } else
        painter.fillRect(rect(), QColor(0x1f, 0x4e, 0x79));
    painter.setRenderHint(QPainter::Antialiasing);
    // Tree lines: down from the parent, across, and down into the child.
    for (const StartButton& definition : StartButtons::all()) {
        if (definition.parent.isEmpty()) continue;
        const QRect from = buttons_.value(definition.parent)->geometry();
        const QRect to = buttons_.value(definition.name)->geometry();
        // The horizontal part of each line runs halfway between the parent's bottom and the
        // child's top.
        const int middle = (from.bottom() + to.top()) / 2;
        painter.setPen(
            QPen(lineColour(definition.name), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPoint points[] = {QPoint(from.center().x(), from.bottom()),
                                 QPoint(from.center().x(), middle), QPoint(to.center().x(), middle),
                                 QPoint(to.center().x(), to.top())};
        painter.drawPolyline(points, 4);
    }
}

bool StartPicture::eventFilter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QPushButton*>(watched);
    // The name lookup makes sure the object is one of this picture's own buttons and not another
    // button with the same name.
    if (button != nullptr && buttons_.value(button->objectName()) == button) {
        if (event->type() == QEvent::Enter)
            pointerOn(button->objectName());
        else if (event->type() == QEvent::Leave)
            pointerOff();
    }
    // The event is passed on, never swallowed, so the buttons still get their own hover handling.
    return QWidget::eventFilter(watched, event);
}

void StartPicture::pointerOn(const QString& name) {
    resting_ = name;
    if (const StartButton* definition = StartButtons::find(name))
        showBalloon(buttons_.value(name), definition->balloonText());
    update();
}

void StartPicture::pointerOff() {
    resting_.clear();
    balloon_->hide();
    update();
}

void StartPicture::showBalloon(QPushButton* button, const QString& text) {
    balloon_->setText(text);
    balloon_->adjustSize();
    const QRect anchor = button->geometry();
    // The balloon goes 8 pixels below the button, or 8 pixels above it when it would run past the
    // bottom edge.
    QPoint place(anchor.left(), anchor.bottom() + 8);
    if (place.y() + balloon_->height() > height())
        place.setY(anchor.top() - balloon_->height() - 8);
    place.setX(std::clamp(place.x(), 4, std::max(4, width() - balloon_->width() - 4)));
    // A balloon flipped above a button near the top is pushed down to 4 pixels from the top edge.
    place.setY(std::max(place.y(), 4));
    balloon_->move(place);
    // Raised so that it covers the buttons, which were created before it.
    balloon_->raise();
    balloon_->show();
}
