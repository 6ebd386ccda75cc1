// The mouth scene on a TCGForm's panels: view 1 (draws nothing), the
// panorama (view 10) and the close view (view 2), each its own TGLView.
#pragma once
#include "MouthScene.h"

#include <QImage>
#include <map>

class TCGForm;
class TGLView;
class QWidget;

class TMouthViews {
  public:
    TMouthViews(TCGForm &form, TMouthScene &scene) : form_(form), scene_(scene) {}

    // PanelCene as view 1, PanelPano as view 10, PanelTekDisAyar as view 2.
    void InitSceneViews(QWidget *panelCene, QWidget *panelPano, QWidget *panelTekDisAyar);
    TGLView *InitGLView(QWidget *panel, int view);
    TGLView *View(int view) const;

    // Redraws the panorama; with `print` the frame is drawn on white, kept
    // in ChartCaptureBitmap, and the next redraw is black again.
    void DrawJawView(bool print = false);
    // Redraws the close view; any other view number does nothing.
    void RedrawToothView(int view);
    void RedrawScene();

    QImage ChartCaptureBitmap;

  private:
    void makeCurrent(int view);
    QSize pixelSize(int view) const;

    TCGForm &form_;
    TMouthScene &scene_;
    std::map<int, TGLView *> views_;
};
