// TCGForm: the base of forms that draw with OpenGL (module forms, so that
// the shell's launchers can open them).  Each drawing panel gets
// a TGLView (a QOpenGLWidget with a compatibility-profile context, so the
// fixed-function calls of the scene work); the form holds the handles of the
// view it draws into at the moment.
#pragma once
#include "ModuleForm.h"

#include <QOpenGLWidget>
#include <functional>

class QOpenGLContext;

class TGLView : public QOpenGLWidget {
    Q_OBJECT
  public:
    explicit TGLView(QWidget *parent = nullptr);

    // The pixel format of every view: RGBA, 24 depth bits, no stencil,
    // double buffered, legacy OpenGL.
    static QSurfaceFormat ViewFormat();
    // Whether the platform gives OpenGL contexts at all (a workstation or a
    // display without OpenGL draws no view rather than failing).
    static bool Available();

    std::function<void()> OnInit;  // once the context exists
    std::function<void()> OnPaint; // draws the whole frame

  signals:
    void ContextReady();

  protected:
    void initializeGL() override;
    void paintGL() override;
};

class TCGForm : public TModuleForm {
    Q_OBJECT
  public:
    explicit TCGForm(int tag, QWidget *parent = nullptr);
    ~TCGForm() override;

    // The view drawn into (the device context) and its rendering context;
    // each setter repaints the form when the value changes.
    TGLView *DC() const { return dc_; }
    void SetDC(TGLView *dc);
    QOpenGLContext *RC() const { return rc_; }
    void SetRC(QOpenGLContext *rc);

    // Puts a view over the whole of `panel` and makes it the form's; its
    // context comes with the view's first showing (RC() follows then).
    TGLView *InitContext(QWidget *panel);
    // Makes RC current on DC; nothing while either is missing.
    void MakeCurrent();
    // Presents the frame of DC.
    void SwapBuffers();
    // Leaves no context current and lets go of the handles.
    void ReleaseContext();

  private:
    TGLView *dc_ = nullptr;
    QOpenGLContext *rc_ = nullptr;
};
