/*
 * Binds the scene to the form's panels: each panel gets a TGLView recorded under its view number.
 * The panorama and the close view get paint callbacks that draw with that view's rotations and
 * pixel size. A redraw makes the view the form's DC and RC and schedules a paint, while printing
 * draws and reads back at once.
 */
#include "MouthViews.h"

#include "CGForm.h"

void TMouthViews::InitSceneViews(QWidget *panelCene, QWidget *panelPano, QWidget *panelTekDisAyar)
{
    InitGLView(panelCene, 1);
    InitGLView(panelPano, JawView);
    InitGLView(panelTekDisAyar, ToothView);
}

TGLView *TMouthViews::InitGLView(QWidget *panel, int view)
{
    TGLView *v = form_.InitContext(panel);
    v->OnInit = [] { TMouthScene::InitGLView(); };
    // View 1 gets no OnPaint, so it only initializes.
    if (view == JawView)
        v->OnPaint = [this, view] {
            scene_.DrawJaw(pixelSize(view), view, false, scene_.ViewRotationX[size_t(view)],
                           scene_.ViewRotationY[size_t(view)]);
        };
    else if (view == ToothView)
        v->OnPaint = [this, view] {
            scene_.DrawTooth(pixelSize(view), view, scene_.ViewRotationX[size_t(view)],
                             scene_.ViewRotationY[size_t(view)]);
        };
    views_[view] = v;
    return v;
}

TGLView *TMouthViews::View(int view) const
{
    const auto it = views_.find(view);
    return it == views_.end() ? nullptr : it->second;
}

QSize TMouthViews::pixelSize(int view) const
{
    const TGLView *v = View(view);
    // The size is in device pixels: a 400×300 widget at ratio 2 gives 800×600, and an unknown view
    // gives an empty size.
    return v ? v->size() * v->devicePixelRatio() : QSize();
}

void TMouthViews::makeCurrent(int view)
{
    TGLView *v = View(view);
    form_.SetDC(v);
    form_.SetRC(v ? v->context() : nullptr);
    form_.MakeCurrent();
}

void TMouthViews::DrawJawView(bool print)
{
    // Without a context yet, nothing is printed and ChartCaptureBitmap keeps its old image.
    if (print && View(JawView) && View(JawView)->context()) {
        // The printout is drawn and read back at once; the view then shows
        // its usual frame again.
        makeCurrent(JawView);
        const QSize size = pixelSize(JawView);
        scene_.DrawJaw(size, JawView, true, scene_.ViewRotationX[JawView], scene_.ViewRotationY[JawView]);
        ChartCaptureBitmap = CaptureGLView(size);
        View(JawView)->doneCurrent();
    }
    // The scheduled paint draws the usual black frame over the printout.
    makeCurrent(JawView);
    form_.SwapBuffers();
}

void TMouthViews::RedrawToothView(int view)
{
    if (view != ToothView)
        return;
    makeCurrent(ToothView);
    form_.SwapBuffers();
}

void TMouthViews::RedrawScene()
{
    DrawJawView();
    RedrawToothView(ToothView);
}
