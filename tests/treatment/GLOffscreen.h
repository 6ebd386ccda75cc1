// An OpenGL context without any window for the drawing tests: Mesa's
// surfaceless EGL platform with a compatibility profile, drawing into a
// framebuffer object of the asked size.  The offscreen Qt platform of the
// tests has no OpenGL of its own.
#pragma once
#include <QSize>
#include <QString>

class TGLOffscreen {
  public:
    explicit TGLOffscreen(QSize size);
    ~TGLOffscreen();
    TGLOffscreen(const TGLOffscreen &) = delete;
    TGLOffscreen &operator=(const TGLOffscreen &) = delete;

    bool Ok() const { return error_.isEmpty(); }
    QString Error() const { return error_; }
    QSize Size() const { return size_; }

  private:
    QSize size_;
    QString error_;
    void *display_ = nullptr, *context_ = nullptr;
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
};
