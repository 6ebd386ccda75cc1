/*
 * Gives each drawing panel an OpenGL view with one fixed legacy pixel format, and lets a form
 * track which view and context it draws into. The view hands its initialization and painting to
 * the OnInit and OnPaint callbacks, so the scene code lives elsewhere. TCGForm only stores the
 * view and context pointers, makes them current and asks for repaints.
 */
#include "CGForm.h"

#include <QOpenGLContext>
#include <QVBoxLayout>

TGLView::TGLView(QWidget *parent) : QOpenGLWidget(parent)
{
    setFormat(ViewFormat());
    // The frame is drawn whole on every paint.
    setUpdateBehavior(QOpenGLWidget::NoPartialUpdate);
}

QSurfaceFormat TGLView::ViewFormat()
{
    QSurfaceFormat f;
    f.setRenderableType(QSurfaceFormat::OpenGL);
    f.setProfile(QSurfaceFormat::CompatibilityProfile);
    f.setVersion(2, 1);
    f.setRedBufferSize(8);
    f.setGreenBufferSize(8);
    f.setBlueBufferSize(8);
    f.setAlphaBufferSize(8);
    f.setDepthBufferSize(24);
    f.setStencilBufferSize(0);
    f.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    f.setStereo(false);
    return f;
}

bool TGLView::Available()
{
    // Probed once with a throwaway context of the views' format; the answer is kept for the rest
    // of the process.
    static const bool available = [] {
        QOpenGLContext context;
        context.setFormat(ViewFormat());
        return context.create();
    }();
    return available;
}

void TGLView::initializeGL()
{
    if (OnInit)
        OnInit();
    emit ContextReady();
}

void TGLView::paintGL()
{
    if (OnPaint)
        OnPaint();
}

TCGForm::TCGForm(int tag, QWidget *parent) : TModuleForm(tag, parent) {}

TCGForm::~TCGForm()
{
    ReleaseContext();
}

void TCGForm::SetDC(TGLView *dc)
{
    if (dc == dc_)
        return;
    dc_ = dc;
    update();
}

void TCGForm::SetRC(QOpenGLContext *rc)
{
    if (rc == rc_)
        return;
    rc_ = rc;
    update();
}

TGLView *TCGForm::InitContext(QWidget *panel)
{
    auto *view = new TGLView(panel);
    if (!panel->layout()) {
        auto *layout = new QVBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    panel->layout()->addWidget(view);
    SetDC(view);
    SetRC(view->context());
    // The view's context exists only after its first initialization, so RC is taken again then,
    // and only while this view is still the form's DC.
    connect(view, &TGLView::ContextReady, this, [this, view] {
        if (dc_ == view)
            SetRC(view->context());
    });
    return view;
}

void TCGForm::MakeCurrent()
{
    if (dc_ && rc_)
        dc_->makeCurrent();
}

void TCGForm::SwapBuffers()
{
    // update() only schedules a repaint; paintGL then draws the frame and the widget presents it.
    if (dc_)
        dc_->update();
}

void TCGForm::ReleaseContext()
{
    if (dc_ && rc_)
        dc_->doneCurrent();
    rc_ = nullptr;
    dc_ = nullptr;
}
