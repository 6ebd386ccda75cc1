// Closes every modal window that comes up while it lives, after letting
// `inspect` look at it, and keeps their captions in order.  For code that
// may or may not open a window: a test sees what opened instead of hanging.
#pragma once
#include <QStringList>

#include <functional>

class QTimer;
class QWidget;

class ModalLog {
  public:
    explicit ModalLog(std::function<void(QWidget *)> inspect = nullptr);
    ~ModalLog();
    ModalLog(const ModalLog &) = delete;
    ModalLog &operator=(const ModalLog &) = delete;

    QStringList Captions;

  private:
    QTimer *timer_;
};
