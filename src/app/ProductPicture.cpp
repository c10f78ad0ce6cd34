/*
 * Gives the start-up and progress windows their picture. The background file is scaled to fill the
 * size and cropped at the centre; a drawn spiral is used when the file yields no pixmap.
 */
#include "app/ProductPicture.h"

#include "core/ProgramPaths.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

// A whirlpool ("örvény") of a few turns on a deep blue ground.
QPixmap drawnPicture(const QSize& size) {
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, size.width(), size.height());
    ground.setColorAt(0.0, QColor(0x0b, 0x2a, 0x5b));
    ground.setColorAt(1.0, QColor(0x2f, 0x7d, 0xb8));
    painter.fillRect(pixmap.rect(), ground);

    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    const double reach = std::min(size.width(), size.height()) * 0.45;
    QPainterPath spiral(centre);
    constexpr int kSteps = 360;
    constexpr double kTurns = 3.5;
    // The radius grows with t from the centre out to reach while the angle makes 3.5 turns; at i =
    // 180 the point is half a reach out after 1.75 turns.
    for (int i = 1; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        const double angle = t * kTurns * 2 * M_PI;
        spiral.lineTo(centre + QPointF(std::cos(angle), std::sin(angle)) * (t * reach));
    }
    // The pen width is reach/30 but at least 2: at 360x120, reach is 54 and the width comes out as
    // 2.
    painter.setPen(QPen(QColor(255, 255, 255, 170), std::max(2.0, reach / 30)));
    painter.drawPath(spiral);
    return pixmap;
}

}  // namespace

QPixmap ProductPicture(const ProgramPaths& paths, const QSize& size) {
    QPixmap picture(paths.backgroundPicture());
    if (picture.isNull()) return drawnPicture(size);
    const QPixmap scaled =
        picture.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // A 720x360 file scales to 360x180 for a 360x120 size, and the copy starts 30 pixels down.
    const QPoint corner((scaled.width() - size.width()) / 2, (scaled.height() - size.height()) / 2);
    return scaled.copy(QRect(corner, size));
}
