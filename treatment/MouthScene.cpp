/*
 * Holds the mouth's models, tooth states and per-view camera, and draws them with fixed-function
 * OpenGL in whatever context is current. The placement tables are built once and give, in drawing
 * order, each tooth's offset and scale in its jaw. LoadMouthModels fills the model slots from
 * MouthModelFiles. DrawJaw walks the placement table, loading the jaw frame and then each tooth's
 * frame before drawing its slot. DrawTooth draws a single slot under a close-view frame, and
 * SelectTooth is what copies a tooth into that slot.
 */
#include "MouthScene.h"

#include "FileNames.h"
#include "ObjDraw.h"

#include <GL/gl.h>
#include <map>

namespace {

constexpr double DefaultZoom = -4.8;
constexpr float JawOffset = 11;

TToothPlacement at(int tooth, float x, QVector3D scale = {1, 1, 1})
{
    // The tens digit is the quadrant, and quadrants 1, 2, 5 and 6 count as upper, so 23 is upper
    // and 46 is lower.
    const int q = tooth / 10;
    return {tooth, q == 1 || q == 2 || q == 5 || q == 6, {x, 0, 0}, scale};
}

std::vector<TToothPlacement> permanent()
{
    std::vector<TToothPlacement> t;
    // The upper central incisors also draw the upper prosthesis slots 5 and 6 in the bare jaw
    // frame.
    TToothPlacement p11 = at(11, -4.3f, {0.9f, 1, 1}), p21 = at(21, 4.3f, {0.9f, 1, 1});
    p11.SlotBefore = 5;
    p21.SlotBefore = 6;
    t.push_back(p11);
    t.push_back(p21);
    const std::pair<int, float> rows[] = {
        {12, -11},   {22, 11},   {42, -9},  {32, 9},  {13, -18}, {23, 18}, {43, -15.5}, {33, 15.5}, {14, -25}, {24, 25},
        {44, -22.5}, {34, 22.5}, {15, -32}, {25, 32}, {45, -29}, {35, 29}, {16, -41},   {26, 41},   {46, -38}, {36, 38},
        {17, -51},   {27, 51},   {47, -49}, {37, 49}, {18, -60}, {28, 60}, {48, -59},   {38, 59}};
    for (const auto &[tooth, x] : rows)
        t.push_back(at(tooth, x));
    // Scaling before moving widens the offset too: with x scale 1.1 the 2.6 shift lands at 2.86 in
    // the jaw frame. Slots 7 and 8 then follow these teeth's own frames.
    TToothPlacement p41 = at(41, -2.6f, {1.1f, 1, 1}), p31 = at(31, 2.6f, {1.1f, 1, 1});
    p41.ScaleFirst = p31.ScaleFirst = true;
    p41.SlotAfter = 7;
    p31.SlotAfter = 8;
    t.push_back(p41);
    t.push_back(p31);
    return t;
}

std::vector<TToothPlacement> primary()
{
    struct TRow {
        int Tooth;
        QVector3D T, S;
    };
    // Primary teeth get full translations, some off the jaw line: 83 and 73 are raised by 1, and
    // 84 and 74 are lowered by 0.6.
    const TRow rows[] = {
        {51, {-3.6f, 0, 0}, {1.1f, 1.1f, 1}},
        {61, {3.6f, 0, 0}, {1.1f, 1.1f, 1}},
        {81, {-2.6f, 0, 0}, {1.2f, 1.2f, 1.2f}},
        {71, {2.6f, 0, 0}, {1.2f, 1.2f, 1.2f}},
        {52, {-11, 0, 0}, {1.1f, 1, 1}},
        {62, {11, 0, 0}, {1.1f, 1, 1}},
        {82, {-8, 0, 0}, {1.2f, 1.2f, 1.2f}},
        {72, {8, 0, 0}, {1.2f, 1.2f, 1.2f}},
        {53, {-17.8f, 0, 0}, {1.2f, 1, 1}},
        {63, {17.8f, 0, 0}, {1.2f, 1, 1}},
        {83, {-14.5f, 1, 0}, {1.5f, 1.2f, 1.2f}},
        {73, {14.5f, 1, 0}, {1.5f, 1.2f, 1.2f}},
        {54, {-26, 0, 0}, {1.1f, 1.1f, 1.1f}},
        {64, {26, 0, 0}, {1.1f, 1.1f, 1.1f}},
        {84, {-22.5f, -0.6f, 0}, {1.1f, 1.1f, 1.1f}},
        {74, {22.5f, -0.6f, 0}, {1.1f, 1.1f, 1.1f}},
        {55, {-35, 0, 0}, {0.9f, 0.9f, 0.9f}},
        {65, {35, 0, 0}, {0.9f, 0.9f, 0.9f}},
        {85, {-33.6f, 0, 0}, {1, 1, 1}},
        {75, {33.6f, 0, 0}, {1, 1, 1}},
    };
    std::vector<TToothPlacement> t;
    for (const TRow &r : rows) {
        TToothPlacement p = at(r.Tooth, 0, r.S);
        p.Translate = r.T;
        // Only 51 and 61 scale first, so their 3.6 offset becomes 3.96.
        p.ScaleFirst = r.Tooth == 51 || r.Tooth == 61;
        t.push_back(p);
    }
    return t;
}

void loadMatrix(GLenum mode, const QMatrix4x4 &m)
{
    glMatrixMode(mode);
    glLoadMatrixf(m.constData());
}

} // namespace

const std::vector<TToothPlacement> &PermanentPlacement()
{
    // Built on first use and shared by every later draw.
    static const std::vector<TToothPlacement> table = permanent();
    return table;
}

const std::vector<TToothPlacement> &PrimaryPlacement()
{
    static const std::vector<TToothPlacement> table = primary();
    return table;
}

std::vector<TMouthModelFile> MouthModelFiles()
{
    std::vector<TMouthModelFile> files;
    // Quadrants 2 and 3 (6 and 7) are the mirror images of 1 and 4 (5 and 8).
    auto teeth = [&files](int first, int last, int fileOffset, bool mirror, bool objects) {
        for (int n = first; n <= last; ++n) {
            files.push_back({n, false, QStringLiteral("Dis%1.Obj").arg(n + fileOffset), mirror});
            if (objects)
                files.push_back({n, true, QStringLiteral("Obje%1.Obj").arg(n + fileOffset), mirror});
        }
    };
    teeth(11, 18, 0, false, true);
    teeth(21, 28, -10, true, true);
    teeth(31, 38, 10, true, true);
    teeth(41, 48, 0, false, true);
    teeth(51, 55, 0, false, false);
    teeth(61, 65, -10, true, false);
    teeth(81, 85, 0, false, false);
    teeth(71, 75, 10, true, false);
    // Each jaw file fills two slots, each with its own mirror flag: UstDamak fills 90 mirrored and
    // 91 as read.
    const std::tuple<const char *, int, bool, int, bool> jaws[] = {
        {"UstDamak", 90, true, 91, false},    {"AltDamak", 92, true, 93, false}, {"PanoUstProtez", 5, false, 6, true},
        {"PanoAltProtez", 7, false, 8, true}, {"Protez", 95, false, 96, true},   {"AltProtez", 97, false, 98, true}};
    for (const auto &[name, first, firstMirror, second, secondMirror] : jaws) {
        files.push_back({first, false, QLatin1String(name) + QStringLiteral(".Obj"), firstMirror});
        files.push_back({second, false, QLatin1String(name) + QStringLiteral(".Obj"), secondMirror});
    }
    return files;
}

TMouthScene::TMouthScene()
{
    ViewZoom.fill(DefaultZoom);
}

void TMouthScene::LoadMouthModels(const QString &programFolder)
{
    // Each file is read once (a missing one is reported once) and mirrored
    // in memory for the other side.
    std::map<QString, TModel> read;
    for (const TMouthModelFile &f : MouthModelFiles()) {
        // Keyed by file name, so Dis13.Obj is parsed once for slots 13 and 23. A failed read stays
        // in the map as its empty model and is not retried.
        auto it = read.find(f.File);
        if (it == read.end())
            it =
                read.emplace(f.File, LoadObjModel(ResolvePath(programFolder, QStringLiteral("Model/") + f.File), false))
                    .first;
        (f.Object ? ObjectModels : ToothModels)[size_t(f.Slot)] = f.Mirror ? MirrorModel(it->second) : it->second;
    }
}

void TMouthScene::ResetCamera()
{
    ViewRotationX.fill(0);
    ViewRotationY.fill(0);
    ViewZoom.fill(DefaultZoom);
    // Views 1 to 4 and the panorama get their own distances; every other view keeps DefaultZoom.
    const std::pair<int, double> defaults[] = {{1, -20.0}, {2, -5.0}, {3, -5.0}, {4, -11.0}, {JawView, -20.5}};
    for (const auto &[view, zoom] : defaults)
        ViewZoom[size_t(view)] = zoom;
    SelectedTooth = 15;
}

void TMouthScene::SelectTooth(int tooth)
{
    SelectedTooth = tooth;
    // Slot ToothView becomes the working copy: the close view then draws the selected tooth's
    // models and state without the panorama's placement.
    ToothModels[ToothView] = ToothModels[size_t(tooth)];
    ObjectModels[ToothView] = ObjectModels[size_t(tooth)];
    States[ToothView] = States[tooth];
}

QMatrix4x4 TMouthScene::JawFrame(bool upper, int view, double rx, double ry) const
{
    // A vertex meets these steps in reverse order. It is moved up or down by JawOffset, turned
    // about x and then y, squeezed, and finally pushed along z by the view's zoom, for example
    // 20.5 units away for the panorama after ResetCamera.
    QMatrix4x4 m;
    m.translate(0, 0, float(ViewZoom[size_t(view)]));
    m.scale(0.2f, 0.45f, 0.2f);
    m.rotate(float(ry), 0, 1, 0);
    m.rotate(float(rx), 1, 0, 0);
    m.translate(0, upper ? JawOffset : -JawOffset, 0);
    return m;
}

QMatrix4x4 TMouthScene::ToothFrame(const TToothPlacement &p, int view, double rx, double ry) const
{
    QMatrix4x4 m = JawFrame(p.Upper, view, rx, ry);
    // The order decides whether Translate is measured before or after scaling; the incisors in the
    // placement tables rely on this.
    if (p.ScaleFirst) {
        m.scale(p.Scale);
        m.translate(p.Translate);
    } else {
        m.translate(p.Translate);
        m.scale(p.Scale);
    }
    // Every tooth gets the same 1° turn about y.
    m.rotate(1, 0, 1, 0);
    return m;
}

QMatrix4x4 TMouthScene::ToothViewFrame(int view, double rx, double ry) const
{
    QMatrix4x4 m;
    m.translate(0, 0, float(ViewZoom[size_t(view)]));
    m.scale(0.2f);
    m.rotate(float(ry), 0, 1, 0);
    m.rotate(float(rx), 1, 0, 0);
    return m;
}

QMatrix4x4 TMouthScene::Projection(double aspect)
{
    QMatrix4x4 m;
    // The field of view is 70° vertically, with the near plane at 1 and the far plane at 1000.
    m.perspective(70, float(aspect), 1, 1000);
    return m;
}

void TMouthScene::InitGLView()
{
    glViewport(0, 0, 0, 0);
    loadMatrix(GL_PROJECTION, Projection(1));
    loadMatrix(GL_MODELVIEW, QMatrix4x4());
    glShadeModel(GL_SMOOTH);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    // A point light at the eye.
    const GLfloat position[] = {0, 0, 0, 1}, ambient[] = {0.1f, 0.1f, 0.1f, 1}, diffuse[] = {0.14f, 0.14f, 0.14f, 1};
    // The position is taken through the modelview matrix current at this call, which is the
    // identity. The light therefore stays at the eye whatever frames are loaded later.
    glLightfv(GL_LIGHT1, GL_POSITION, position);
    glLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
    glEnable(GL_LIGHT1);
    glDisable(GL_LIGHT2);
    glEnable(GL_LIGHTING);
}

void TMouthScene::drawSlot(int slot) const
{
    // A slot's object model is drawn before its tooth model, both under the same matrices.
    DrawObjModel(ObjectModels[size_t(slot)], slot, States);
    DrawObjModel(ToothModels[size_t(slot)], slot, States);
}

void TMouthScene::DrawJaw(QSize size, int view, bool print, double rx, double ry) const
{
    // The panorama always uses aspect 1, whatever `size` is.
    loadMatrix(GL_PROJECTION, Projection(1));
    if (print)
        glClearColor(1, 1, 1, 0);
    else
        glClearColor(0, 0, 0, 1);
    glViewport(0, 0, size.width(), size.height());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // SlotBefore is drawn in the plain jaw frame; then the tooth's frame is loaded for SlotAfter
    // and for the tooth's own slot.
    for (const TToothPlacement &p : PrimaryDentition ? PrimaryPlacement() : PermanentPlacement()) {
        if (p.SlotBefore) {
            loadMatrix(GL_MODELVIEW, JawFrame(p.Upper, view, rx, ry));
            DrawObjModel(ToothModels[size_t(p.SlotBefore)], p.SlotBefore, States);
        }
        loadMatrix(GL_MODELVIEW, ToothFrame(p, view, rx, ry));
        if (p.SlotAfter)
            DrawObjModel(ToothModels[size_t(p.SlotAfter)], p.SlotAfter, States);
        drawSlot(p.Tooth);
    }
}

void TMouthScene::DrawTooth(QSize size, int view, double rx, double ry) const
{
    // max guards against a zero height: a 300×0 view gets aspect 300.
    loadMatrix(GL_PROJECTION, Projection(double(size.width()) / std::max(1, size.height())));
    glViewport(0, 0, size.width(), size.height());
    // The close view's own context never clears to anything but black.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    loadMatrix(GL_MODELVIEW, ToothViewFrame(view, rx, ry));
    // With `view` equal to ToothView this draws slot 2, which SelectTooth fills.
    drawSlot(view);
}

QImage CaptureGLView(QSize size)
{
    if (size.isEmpty())
        return {};
    // Earlier errors are drained so that the check after the read reports only its own.
    while (glGetError() != GL_NO_ERROR) {
    }
    QImage frame(size, QImage::Format_RGB32);
    // RGB32 rows are made of whole 4-byte pixels, so 4-byte packing adds no row padding and
    // matches the image's scanlines.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // On a little-endian host the BGRA bytes form the 0xAARRGGBB words of Format_RGB32.
    glReadPixels(0, 0, size.width(), size.height(), GL_BGRA, GL_UNSIGNED_BYTE, frame.bits());
    if (glGetError() != GL_NO_ERROR)
        return {};
    // The alpha of a printout's clear colour is not the image's.
    for (int y = 0; y < size.height(); ++y) {
        auto *row = reinterpret_cast<quint32 *>(frame.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] |= 0xFF000000u;
    }
    // The frame is stored bottom-up, the image top-down.
    return frame.mirrored();
}
