// A full redraw of the panorama (800 x 300) with all 32 permanent teeth, as
// the chart does on every step of a drag, on Mesa's llvmpipe without a
// window: once with sound teeth and once with the state groups shown (each
// tooth carrying a filling, canal, pin, bracket, clasp, abscess, cyst ...).
// Run: build/bench/treatment/MouthSceneBench
#include "GLOffscreen.h"
#include "MessageCapture.h"
#include "MouthScene.h"

#include <GL/gl.h>
#include <chrono>
#include <cstdio>

namespace {

double frameMs(TMouthScene &scene, QSize size, int frames)
{
    // the first frames compile llvmpipe's shader variants
    for (int i = 0; i < 10; ++i)
        scene.DrawJaw(size, JawView, false, i, i);
    glFinish();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        scene.DrawJaw(size, JawView, false, i % 30, i % 45); // a drag
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
}

} // namespace

int main()
{
    const QSize size(800, 300);
    TGLOffscreen gl(size);
    if (!gl.Ok()) {
        std::printf("no offscreen OpenGL: %s\n", qPrintable(gl.Error()));
        return 1;
    }
    TMouthScene::InitGLView();
    MessageCapture messages;
    TMouthScene scene;
    scene.LoadMouthModels(QStringLiteral(TOVEK_SOURCE_DIR "/data"));
    scene.ResetCamera();
    scene.States.RebuildToothStates({}, TChartView::Treatment, {});
    std::printf("panorama, sound teeth:        %6.2f ms per frame\n", frameMs(scene, size, 60));

    QString all;
    for (const TToothPlacement &p : PermanentPlacement())
        all += QString::number(p.Tooth) + QLatin1Char(',');
    std::vector<TToothStateRow> rows;
    for (const char *keyword : {"KOMPOSITDOLGU", "CAMIONOMER", "KANAL", "AMPUTASYON_VITAL", "PIN", "BRAKET", "KROSE",
                                "KIST", "APSE", "CURUK", "KIRIK_MESSIAL", "BLACKV_AMALGAM"})
        rows.push_back({all, QStringLiteral("DT"), {}, QLatin1String(keyword), QStringLiteral("MODBL")});
    scene.States.RebuildToothStates(rows, TChartView::Treatment, {});
    std::printf("panorama, state groups shown: %6.2f ms per frame\n", frameMs(scene, size, 60));
    return 0;
}
