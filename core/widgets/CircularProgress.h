// The circular progress animation of the wait forms: a ring of dots of which
// one is lit, moving one step per interval while it runs.
#pragma once
#include <QWidget>

class QTimer;

class TCircularProgress : public QWidget {
    Q_OBJECT
  public:
    explicit TCircularProgress(int stepMs, QWidget *parent = nullptr);

    void Start();
    void Stop();
    bool Running() const;
    int Position() const { return position_; }
    void SetPosition(int position);
    void SetColor(const QColor &color);  // the lit dot; the theme's darkest brush until set

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    static constexpr int Dots = 12;
    QTimer *timer_;
    int position_ = 0;
    QColor color_;
};
