/*
 * A spinner of twelve dots. A QTimer owned by the widget advances the lit position by one, modulo
 * 12, every stepMs. Each paint draws the whole ring with the dots behind the lit one fading.
 * SetPosition and SetColor only store the value and schedule a repaint.
 */
#include "CircularProgress.h"

#include "O_ComponentConst.h"

#include <QPainter>
#include <QTimer>
#include <cmath>

TCircularProgress::TCircularProgress(int stepMs, QWidget *parent) : QWidget(parent), timer_(new QTimer(this))
{
    timer_->setInterval(stepMs);
    // The modulo wraps the ring, so position 11 steps to 0.
    connect(timer_, &QTimer::timeout, this, [this] { SetPosition((position_ + 1) % Dots); });
}

void TCircularProgress::Start() { timer_->start(); }
void TCircularProgress::Stop() { timer_->stop(); }
bool TCircularProgress::Running() const { return timer_->isActive(); }

void TCircularProgress::SetPosition(int position)
{
    position_ = position;
    update();
}

void TCircularProgress::SetColor(const QColor &color)
{
    color_ = color;
    update();
}

void TCircularProgress::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    // Example: a side of 70 gives a ring radius of 28 and dots of radius 5.
    const double radius = side / 2 - side / 10;
    const double dot = side / 14;
    const QPointF centre(width() / 2.0, height() / 2.0);
    for (int i = 0; i < Dots; ++i) {
        // Subtracting π/2 puts dot 0 at the top. Because y grows downward, the dots follow
        // clockwise.
        const double angle = 2 * M_PI * i / Dots - M_PI / 2;
        // Dots behind the lit one fade out, so the ring seems to turn.
        const int behind = (position_ - i + Dots) % Dots;
        QColor c = color_.isValid() ? color_ : BrushColorCokKoyu;
        // For behind = 0..3 the alpha is 1.0, 0.78, 0.56 and 0.34; every other dot is 0.18.
        c.setAlphaF(behind < 4 ? 1.0 - behind * 0.22 : 0.18);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(centre + QPointF(radius * std::cos(angle), radius * std::sin(angle)), dot, dot);
    }
}
