// Small drawing helpers shared by the self-drawn forms and controls.
#pragma once
#include <QColor>
#include <QPainter>

// A Windows-style rectangle outline: the pixels x1..x2-1 by y1..y2-1.
inline void DrawOutline(QPainter &p, int x1, int y1, int x2, int y2, const QColor &c)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    p.fillRect(x1, y1, x2 - x1, 1, c);
    p.fillRect(x1, y2 - 1, x2 - x1, 1, c);
    p.fillRect(x1, y1, 1, y2 - y1, c);
    p.fillRect(x2 - 1, y1, 1, y2 - y1, c);
}
