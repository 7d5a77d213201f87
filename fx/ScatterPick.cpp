/*
 * Finds the point under the mouse by converting each offset to pixels with the axis scales and
 * keeping the nearest one within the radius.
 */
#include "ScatterPick.h"

namespace Reaction {

qsizetype pointUnder(const QList<QPointF> &points, QPointF mouse, QPointF scale, qreal radius)
{
    qsizetype nearest = -1;
    qreal nearestSquare = radius * radius;
    for (qsizetype k = 0; k < points.size(); ++k) {
        const qreal dx = (points[k].x() - mouse.x()) * scale.x();
        const qreal dy = (points[k].y() - mouse.y()) * scale.y();
        const qreal square = dx * dx + dy * dy;
        // The first point may sit exactly on the radius, since the start bound is radius squared.
        // After that, only a strictly nearer point replaces it, so the earliest of equally near
        // points wins.
        if (square <= nearestSquare && (nearest < 0 || square < nearestSquare)) {
            nearest = k;
            nearestSquare = square;
        }
    }
    return nearest;
}

} // namespace Reaction
