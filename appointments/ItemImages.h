// The small status pictures of the book's items, drawn by the program: the
// appointment book's seven (new, arrived, unreachable, did not come, booked,
// waiting, informed) and the agenda's nine (activity types, done, cancelled,
// postponed).
#pragma once
#include <QList>
#include <QPixmap>

QList<QPixmap> AppointmentImages();
QList<QPixmap> AgendaImages();
