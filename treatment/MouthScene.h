// The mouth of the treatment chart: the tooth models in their slots, the
// per-view camera, the fixed placement of every tooth in the panorama and
// the close view of the selected tooth.  The drawing works in whatever
// OpenGL context is current, so a view widget and an offscreen test share it.
#pragma once
#include "ObjModel.h"
#include "ToothStates.h"

#include <QImage>
#include <QMatrix4x4>
#include <QSize>
#include <array>

// Where a tooth stands in the panorama, in its jaw's frame.
struct TToothPlacement {
    int Tooth;
    bool Upper;
    QVector3D Translate;
    QVector3D Scale{1, 1, 1};
    bool ScaleFirst = false; // scale, then translate
    int SlotBefore = 0;      // a prosthesis slot drawn in the jaw frame first
    int SlotAfter = 0;       // a prosthesis slot drawn in the tooth's frame first
};

// Drawing order of the permanent and the primary dentition.
const std::vector<TToothPlacement> &PermanentPlacement();
const std::vector<TToothPlacement> &PrimaryPlacement();

// One model file of the mouth and the slot it fills.
struct TMouthModelFile {
    int Slot;
    bool Object;  // ObjectModels rather than ToothModels
    QString File; // under Model/ of the program folder
    bool Mirror;
};
// In loading order.
std::vector<TMouthModelFile> MouthModelFiles();

// Panorama views.
constexpr int JawView = 10;
// The close view; also the slot of its working copy.
constexpr int ToothView = 2;

class TMouthScene {
  public:
    TMouthScene();

    std::array<TModel, SlotCount + 1> ToothModels, ObjectModels;
    TToothStates States;
    std::array<float, SlotCount + 1> ViewRotationX{}, ViewRotationY{};
    std::array<double, SlotCount + 1> ViewZoom;
    int SelectedTooth = 15;
    bool PrimaryDentition = false; // the chart's dentition mode "S"

    // Every file of MouthModelFiles under `programFolder`; a missing or
    // unreadable file is reported once and leaves its slots empty.
    void LoadMouthModels(const QString &programFolder);
    void ResetCamera();
    // Copies the tooth's models and state into the close view's slot.
    void SelectTooth(int tooth);

    // The matrices of the drawing: the jaw frame, a tooth's frame in it and
    // the projections.
    QMatrix4x4 JawFrame(bool upper, int view, double rx, double ry) const;
    QMatrix4x4 ToothFrame(const TToothPlacement &p, int view, double rx, double ry) const;
    QMatrix4x4 ToothViewFrame(int view, double rx, double ry) const;
    static QMatrix4x4 Projection(double aspect);

    // The fixed state of a view, once per new context.
    static void InitGLView();
    // The panorama; `print` clears to white for the chart's printout.
    void DrawJaw(QSize size, int view, bool print, double rx, double ry) const;
    // The close view of slot `view`.
    void DrawTooth(QSize size, int view, double rx, double ry) const;

  private:
    void drawSlot(int slot) const;
};

// The current frame of the current context as a 32-bit image of `size`.
QImage CaptureGLView(QSize size);
