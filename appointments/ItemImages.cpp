/*
 * Draws the status pictures as 16-pixel round badges, each with a white sign on a coloured disc.
 * Their list order is their index: the appointment pictures follow the numbers that
 * AppointmentImage returns, and the agenda list puts six numbered activity types before done,
 * cancelled and postponed at 6, 7 and 8, the codes of AgendaStatus.
 */
#include "ItemImages.h"

#include <QPainter>

namespace {

QPixmap badge(const QColor &color, const QString &mark)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(color.darker(150));
    p.setBrush(color);
    p.drawEllipse(1, 1, 14, 14);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, mark);
    return picture;
}

} // namespace

QList<QPixmap> AppointmentImages()
{
    return {badge(QColor(40, 120, 220), QStringLiteral("Y")),  badge(QColor(30, 150, 60), QStringLiteral("✓")),
            badge(QColor(230, 140, 0), QStringLiteral("?")),   badge(QColor(200, 30, 30), QStringLiteral("✗")),
            badge(QColor(110, 110, 130), QStringLiteral("R")), badge(QColor(150, 60, 180), QStringLiteral("B")),
            badge(QColor(0, 150, 160), QStringLiteral("i"))};
}

QList<QPixmap> AgendaImages()
{
    QList<QPixmap> images;
    // The six type colours step the hue by 40 degrees at the same saturation and value.
    for (int type = 0; type < 6; ++type)
        images << badge(QColor::fromHsv(type * 40, 160, 200), QString::number(type));
    images << badge(QColor(30, 150, 60), QStringLiteral("✓")) << badge(QColor(200, 30, 30), QStringLiteral("✗"))
           << badge(QColor(230, 140, 0), QStringLiteral("→"));
    return images;
}
