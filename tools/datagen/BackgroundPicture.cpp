/*
 * Paints the background onto an RGB32 image in three layers, each over the one before: a diagonal
 * gradient ground, then a whirlpool made of a soft elliptical glow and seven spiral arms, then the
 * centred title with a light shadow. Every size comes from the image's height or width, so the
 * layout keeps its proportions at any size.
 */
#include "BackgroundPicture.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace BackgroundPicture {

namespace {

const QString kTitle = QStringLiteral("Örvényes");

void paintGround(QPainter& painter, const QRectF& area) {
    QLinearGradient ground(area.topLeft(), area.bottomRight());
    ground.setColorAt(0.0, QColor(226, 238, 240));
    ground.setColorAt(0.55, QColor(176, 207, 214));
    ground.setColorAt(1.0, QColor(112, 156, 170));
    painter.fillRect(area, ground);
}

// One arm of the whirlpool: a logarithmic spiral from the rim towards the centre.
QPainterPath spiralArm(const QPointF& centre, qreal outerRadius, qreal startAngle) {
    QPainterPath arm;
    constexpr int kSteps = 240;
    constexpr qreal kTurns = 2.25;
    for (int i = 0; i <= kSteps; ++i) {
        const qreal t = static_cast<qreal>(i) / kSteps;
        const qreal angle = startAngle + t * kTurns * 2 * M_PI;
        // Over the 2.25 turns the radius shrinks to e^-2.6, about 7% of the outer radius. At t =
        // 0.5 it is outerRadius * e^-1.3, about 0.27 of it.
        const qreal radius = outerRadius * qExp(-2.6 * t);
        const QPointF point(centre.x() + radius * qCos(angle),
                            centre.y() + radius * qSin(angle) * 0.62);
        if (i == 0)
            arm.moveTo(point);
        else
            arm.lineTo(point);
    }
    return arm;
}

void paintWhirlpool(QPainter& painter, const QPointF& centre, qreal radius) {
    QRadialGradient glow(centre, radius);
    glow.setColorAt(0.0, QColor(255, 255, 255, 110));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, radius, radius * 0.62);

    painter.setBrush(Qt::NoBrush);
    constexpr int kArms = 7;
    for (int arm = 0; arm < kArms; ++arm) {
        const qreal share = static_cast<qreal>(arm) / kArms;
        // Arm k starts k/7 of a turn further round, with an outer radius of 0.8 + 0.2*k/7 of the
        // given radius. Later arms are more opaque (alpha 60 up to 132) and thinner (7.0 down to
        // 3.4 px).
        QPen pen(QColor(40, 92, 112, 60 + arm * 12));
        pen.setWidthF(7.0 - arm * 0.6);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.drawPath(spiralArm(centre, radius * (0.8 + 0.2 * share), share * 2 * M_PI));
    }
}

void paintTitle(QPainter& painter, const QRectF& area) {
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(qRound(area.height() * 0.14));
    font.setBold(true);
    painter.setFont(font);
    // The text band runs from 70% to 90% of the height, below the whirlpool's centre at 38%. The
    // light copy drawn 2 px down-right first stays under the dark title.
    const QRectF band(area.left(), area.height() * 0.70, area.width(), area.height() * 0.2);
    painter.setPen(QColor(255, 255, 255, 150));
    painter.drawText(band.translated(2, 2), Qt::AlignCenter, kTitle);
    painter.setPen(QColor(28, 70, 88));
    painter.drawText(band, Qt::AlignCenter, kTitle);
}

}  // namespace

QImage draw(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF area(0, 0, width, height);
    paintGround(painter, area);
    paintWhirlpool(painter, QPointF(width * 0.5, height * 0.38), height * 0.42);
    paintTitle(painter, area);
    painter.end();
    return image;
}

}  // namespace BackgroundPicture
