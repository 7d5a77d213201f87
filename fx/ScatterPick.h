#pragma once
#include <QList>
#include <QPointF>

// Which point of a scatter plot the mouse is on.
namespace Reaction {

// The position of the point nearest to mouse whose marker, radius pixels
// round its centre, holds the mouse; -1 when none does. Points and mouse
// are in the plot's values; scale gives the pixels per value of each axis.
// Of points equally near, the first.
qsizetype pointUnder(const QList<QPointF> &points, QPointF mouse, QPointF scale, qreal radius);

} // namespace Reaction
