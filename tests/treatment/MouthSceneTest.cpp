/*
 * Tests the mouth scene of the treatment module. The first tests check that the shipped tooth
 * model files match the generator's output, the loading order and mirroring of the model files,
 * the placement tables, the camera reset and the report of missing models. Through an offscreen
 * OpenGL context, further tests check what the panorama and close views draw for various tooth
 * states. The render fixture skips its tests when no surfaceless EGL context can be made. A last
 * test checks the handles of a fresh CGForm.
 */
#include "CGForm.h"
#include "GLOffscreen.h"
#include "MessageCapture.h"
#include "MouthScene.h"
#include "ObjDraw.h"
#include "ToothModelGenerator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString dataDir()
{
    // TOVEK_DATA_DIR overrides the source tree's data folder.
    return qEnvironmentVariable("TOVEK_DATA_DIR", QStringLiteral(TOVEK_SOURCE_DIR "/data"));
}

TEST(ToothModels, ShippedFilesAreTheGeneratorsOutput)
{
    const std::map<QString, QByteArray> generated = GenerateToothModels();
    QStringList shipped = QDir(dataDir() + QStringLiteral("/Model")).entryList(QDir::Files);
    // Comparing the file count also catches files in the folder that the generator does not write.
    EXPECT_EQ(shipped.size(), qsizetype(generated.size()));
    for (const auto &[name, text] : generated) {
        QFile f(dataDir() + QStringLiteral("/Model/") + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        // Compared byte for byte, so line-ending or formatting changes fail too.
        EXPECT_TRUE(f.readAll() == text) << name.toStdString() << " differs: run make_tooth_models data/Model";
    }
}

TEST(MouthScene, ModelFilesInLoadingOrder)
{
    const std::vector<TMouthModelFile> files = MouthModelFiles();
    // 32 teeth with a tooth file and an object file each, plus 20 and 12 further entries: 96 in
    // all.
    ASSERT_EQ(files.size(), size_t(32 * 2 + 20 + 12));
    auto find = [&](int slot, bool object) {
        for (const TMouthModelFile &f : files)
            if (f.Slot == slot && f.Object == object)
                return f;
        // A slot that is not found gives a default entry with an empty File and Mirror false,
        // which the slot 53 object case expects.
        return TMouthModelFile{};
    };
    // Each tuple is (slot, object file, file name, mirrored). For example, slot 26's object loads
    // Obje16.Obj mirrored and slot 37 loads Dis47.Obj mirrored, while slot 11 loads Dis11.Obj as
    // it is.
    const std::tuple<int, bool, const char *, bool> cases[] = {{11, false, "Dis11.Obj", false},
                                                               {26, true, "Obje16.Obj", true},
                                                               {37, false, "Dis47.Obj", true},
                                                               {44, true, "Obje44.Obj", false},
                                                               {63, false, "Dis53.Obj", true},
                                                               {75, false, "Dis85.Obj", true},
                                                               {90, false, "UstDamak.Obj", true},
                                                               {91, false, "UstDamak.Obj", false},
                                                               {6, false, "PanoUstProtez.Obj", true},
                                                               {97, false, "AltProtez.Obj", false},
                                                               {53, true, "", false}};
    for (const auto &[slot, object, file, mirror] : cases) {
        const TMouthModelFile f = find(slot, object);
        EXPECT_EQ(f.File, QLatin1String(file)) << slot;
        EXPECT_EQ(f.Mirror, mirror) << slot;
    }
    // The first and last entries pin down the loading order at both ends.
    EXPECT_EQ(files.front().File, QStringLiteral("Dis11.Obj"));
    EXPECT_EQ(files.back().File, QStringLiteral("AltProtez.Obj"));
}

TEST(MouthScene, PlacementTables)
{
    TMouthScene scene;
    scene.ResetCamera();
    const std::vector<TToothPlacement> &perm = PermanentPlacement();
    ASSERT_EQ(perm.size(), 32u);
    EXPECT_EQ(perm.front().Tooth, 11);
    EXPECT_EQ(perm.front().SlotBefore, 5);
    EXPECT_EQ(perm.back().Tooth, 31);
    EXPECT_EQ(perm.back().SlotAfter, 8);
    EXPECT_EQ(PrimaryPlacement().size(), 20u);
    // where the origin of a tooth lands in the jaw frame (before the frame's
    // own scale): (x, offset)
    struct TCase {
        int Tooth;
        bool Primary;
        float X, Y;
    };
    // The values are in table units. For tooth 11, the expected point is x = -4.3 × 0.2 = -0.86
    // and y = 11 × 0.45 = 4.95, at a fixed z of -20.5.
    const TCase cases[] = {{11, false, -4.3f, 11}, {48, false, -59, -11},   {31, false, 2.86f, -11},
                           {51, true, -3.96f, 11}, {83, true, -14.5f, -10}, {75, true, 33.6f, -11}};
    for (const TCase &c : cases) {
        const auto &table = c.Primary ? PrimaryPlacement() : PermanentPlacement();
        const auto it =
            std::find_if(table.begin(), table.end(), [&](const TToothPlacement &p) { return p.Tooth == c.Tooth; });
        ASSERT_NE(it, table.end());
        const QVector3D world = scene.ToothFrame(*it, JawView, 0, 0).map(QVector3D(0, 0, 0));
        EXPECT_NEAR(world.x(), c.X * 0.2f, 1e-3) << c.Tooth;
        EXPECT_NEAR(world.y(), c.Y * 0.45f, 1e-3) << c.Tooth;
        EXPECT_NEAR(world.z(), -20.5f, 1e-3) << c.Tooth;
    }
}

TEST(MouthScene, ResetCameraAndSelection)
{
    TMouthScene scene;
    scene.ViewRotationX[10] = 30;
    scene.ViewZoom[7] = -1;
    scene.SelectedTooth = 26;
    scene.ResetCamera();
    // Pairs of (view, zoom). View 7 was set to -1 above, so its -4.8 shows that ResetCamera
    // overwrote it.
    const std::pair<int, double> zooms[] = {{1, -20}, {2, -5}, {3, -5}, {4, -11}, {10, -20.5}, {7, -4.8}, {100, -4.8}};
    for (const auto &[view, zoom] : zooms)
        EXPECT_DOUBLE_EQ(scene.ViewZoom[size_t(view)], zoom) << view;
    EXPECT_EQ(scene.ViewRotationX[10], 0);
    // The reset moves the selection to tooth 15 instead of keeping 26.
    EXPECT_EQ(scene.SelectedTooth, 15);

    MessageCapture messages;
    scene.LoadMouthModels(dataDir());
    // Loading the shipped models must not raise any message.
    EXPECT_TRUE(messages.messages.isEmpty());
    // Gives tooth 26 the KANAL state in the treatment chart; after selecting it, the close view's
    // state names carry KANAL at index 12.
    scene.States.RebuildToothStates({{QStringLiteral("26,"), QStringLiteral("DT"), {}, QStringLiteral("KANAL"), {}}},
                                    TChartView::Treatment, {});
    scene.SelectTooth(26);
    EXPECT_EQ(scene.SelectedTooth, 26);
    EXPECT_EQ(scene.States[ToothView].Names[12], QStringLiteral("KANAL"));
    // the close view shows the mirrored file of tooth 16
    ASSERT_GT(scene.ToothModels[ToothView].VertexCount, 0);
    // The close view of 26 uses slot 16's model mirrored, so vertex 1's x has the opposite sign.
    EXPECT_EQ(scene.ToothModels[ToothView].Vertices[1].X, -scene.ToothModels[16].Vertices[1].X);
    EXPECT_EQ(scene.ObjectModels[ToothView].VertexCount, scene.ObjectModels[16].VertexCount);
}

TEST(MouthScene, MissingModelsAreReportedOnceAndLeaveEmptySlots)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("model"));
    // Copied under lower-case folder and file names to check that the loader ignores case.
    QFile::copy(dataDir() + QStringLiteral("/Model/Dis16.Obj"), dir.path() + QStringLiteral("/model/dis16.obj"));
    MessageCapture messages;
    TMouthScene scene;
    scene.LoadMouthModels(dir.path());
    // One message for each of 48 files except the one copied.
    EXPECT_EQ(messages.messages.size(), 48 - 1);
    // Slot 26 loads from the copied dis16 file, as the loading table gives.
    EXPECT_GT(scene.ToothModels[26].VertexCount, 0); // any case of the folder and file name
    // The object file of 16 is absent, so that slot stays empty with no groups.
    EXPECT_EQ(scene.ObjectModels[16].GroupCount, 0);
}

// ---- drawing, offscreen -------------------------------------------------

class MouthRender : public testing::Test {
  protected:
    static constexpr QSize PanoSize{800, 300};

    void SetUp() override
    {
        // The offscreen context is made current here, so the GL work of the scene below goes into
        // its framebuffer.
        gl_ = std::make_unique<TGLOffscreen>(PanoSize);
        if (!gl_->Ok())
            GTEST_SKIP() << "no offscreen OpenGL: " << gl_->Error().toStdString();
        TMouthScene::InitGLView();
        // Swallows any messages from model loading so that no message form opens.
        MessageCapture messages;
        scene_.LoadMouthModels(dataDir());
        scene_.ResetCamera();
        scene_.States.RebuildToothStates({}, TChartView::Treatment, {});
    }

    QImage jaw(bool print = false)
    {
        scene_.DrawJaw(PanoSize, JawView, print, 0, 0);
        // Reads back the framebuffer just drawn into an image of the same size.
        return CaptureGLView(PanoSize);
    }

    // The pixel where the middle of a tooth's crown lands in the panorama.
    QPoint crownPixel(int tooth) const
    {
        const auto &table = scene_.PrimaryDentition ? PrimaryPlacement() : PermanentPlacement();
        const auto it =
            std::find_if(table.begin(), table.end(), [&](const TToothPlacement &p) { return p.Tooth == tooth; });
        // The crown middle lies 7.5 units from the tooth origin, downward for upper teeth and
        // upward for lower teeth, and 1.5 units forward.
        const QVector3D crown(0, it->Upper ? -7.5f : 7.5f, 1.5f);
        const QVector3D ndc = (TMouthScene::Projection(1) * scene_.ToothFrame(*it, JawView, 0, 0)).map(crown);
        // Normalized coordinates from -1 to 1 become pixels, with y flipped because image rows run
        // downward. For example, ndc (0, 0) maps to (400, 150).
        return QPoint(int((ndc.x() + 1) / 2 * PanoSize.width()), int((1 - ndc.y()) / 2 * PanoSize.height()));
    }

    // A gray level above 40 counts as something drawn.
    static bool lit(const QImage &image, QPoint p) { return qGray(image.pixel(p)) > 40; }

    static double share(const QImage &image, QRgb background)
    {
        qint64 n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) != background;
        // The fraction of pixels that differ from the background, from 0 to 1.
        return double(n) / (image.width() * image.height());
    }

    std::unique_ptr<TGLOffscreen> gl_;
    TMouthScene scene_;
};

TEST_F(MouthRender, PanoramaShowsEveryToothWhereTheTablePlacesIt)
{
    const QImage image = jaw();
    EXPECT_EQ(image.size(), PanoSize);
    EXPECT_EQ(image.depth(), 32);
    // At least 15% of the panorama must differ from the black background.
    EXPECT_GT(share(image, qRgb(0, 0, 0)), 0.15);
    for (const TToothPlacement &p : PermanentPlacement())
        EXPECT_TRUE(lit(image, crownPixel(p.Tooth))) << p.Tooth;
    // The middle of the left edge stays background black.
    EXPECT_EQ(image.pixel(2, PanoSize.height() / 2), qRgb(0, 0, 0));

    // DISYOK on 16 and 36 must leave their crown pixels dark while neighbour 15 is still drawn.
    scene_.States.RebuildToothStates(
        {{QStringLiteral("16,36,"), QStringLiteral("DT"), {}, QStringLiteral("DISYOK"), {}}}, TChartView::Treatment,
        {});
    const QImage missing = jaw();
    EXPECT_FALSE(lit(missing, crownPixel(16)));
    EXPECT_FALSE(lit(missing, crownPixel(36)));
    EXPECT_TRUE(lit(missing, crownPixel(15)));
}

TEST_F(MouthRender, PrimaryDentition)
{
    // Switches both the drawn teeth and the table that crownPixel uses.
    scene_.PrimaryDentition = true;
    const QImage image = jaw();
    for (const TToothPlacement &p : PrimaryPlacement())
        EXPECT_TRUE(lit(image, crownPixel(p.Tooth))) << p.Tooth;
}

TEST_F(MouthRender, PrintoutOnWhiteThenBlackAgain)
{
    const QImage printed = jaw(true);
    // Printing draws on white; the next ordinary draw is black again, so the print mode does not
    // stick.
    EXPECT_EQ(printed.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_LT(share(printed, qRgb(255, 255, 255)), 0.9);
    EXPECT_EQ(jaw().pixel(2, 2), qRgb(0, 0, 0));
}

TEST_F(MouthRender, CloseViewOfEachKindOfTooth)
{
    const QSize size(300, 300);
    for (int tooth : {11, 13, 15, 16, 26, 31, 37, 44, 48, 53, 65, 74, 85}) {
        scene_.SelectTooth(tooth);
        scene_.DrawTooth(size, ToothView, 0, 0);
        const QImage image = CaptureGLView(size);
        // The tens digit is the quadrant: quadrants 1, 2, 5 and 6 are upper. Their crowns are
        // expected lower in the image (y 200), and lower teeth's crowns higher (y 100).
        const int quadrant = tooth / 10;
        const bool upper = quadrant == 1 || quadrant == 2 || quadrant == 5 || quadrant == 6;
        EXPECT_TRUE(lit(image, QPoint(150, upper ? 200 : 100))) << tooth; // the crown
        // Between 3% and 60% of the close view must be drawn.
        EXPECT_GT(share(image, qRgb(0, 0, 0)), 0.03) << tooth;
        EXPECT_LT(share(image, qRgb(0, 0, 0)), 0.6) << tooth;
    }
    scene_.States.RebuildToothStates({{QStringLiteral("16,"), QStringLiteral("D"), {}, QStringLiteral("DISYOK"), {}}},
                                     TChartView::Diagnosis, {});
    scene_.SelectTooth(16);
    scene_.DrawTooth(size, ToothView, 0, 0);
    // A tooth marked DISYOK in the diagnosis chart draws nothing: every pixel stays black.
    EXPECT_EQ(share(CaptureGLView(size), qRgb(0, 0, 0)), 0);
}

TEST_F(MouthRender, GroupsFollowTheirParts)
{
    const QSize size(300, 300);
    // Gives tooth 16 one keyword, selects it and draws the close view turned by `ry`, then
    // captures the result.
    auto drawn = [&](const char *keyword, double ry = 0) {
        scene_.States.RebuildToothStates(
            {{QStringLiteral("16,"), QStringLiteral("DT"), {}, QLatin1String(keyword), {}}}, TChartView::Treatment, {});
        scene_.SelectTooth(16);
        scene_.DrawTooth(size, ToothView, 0, ry);
        return CaptureGLView(size);
    };
    const QImage sound = drawn("");
    // With KOK, fewer pixels are drawn than for a sound tooth, but still more than 3%.
    const QImage rootRest = drawn("KOK"); // the crown is gone, the root stays
    EXPECT_LT(share(rootRest, qRgb(0, 0, 0)), share(sound, qRgb(0, 0, 0)));
    EXPECT_GT(share(rootRest, qRgb(0, 0, 0)), 0.03);
    const QImage bracket = drawn("BRAKET");
    EXPECT_NE(bracket, sound);
    // At ry 180 the lingual side faces the viewer, so KIRIK_LINGUAL must change the image.
    EXPECT_NE(drawn("KIRIK_LINGUAL", 180), drawn("", 180)); // seen from the tongue
}

TEST(CGForm, HandlesOfAFreshForm)
{
    TCGForm form(4);
    // Before InitContext there is no view, so MakeCurrent has nothing to act on.
    form.MakeCurrent(); // nothing to make current
    EXPECT_EQ(form.DC(), nullptr);
    EXPECT_EQ(form.RC(), nullptr);
    QWidget *panel = new QWidget(form.Client());
    // InitContext makes the GL view as a child of the panel, and DC then returns that view.
    TGLView *view = form.InitContext(panel);
    EXPECT_EQ(form.DC(), view);
    EXPECT_EQ(view->parentWidget(), panel);
    EXPECT_EQ(view->format().profile(), QSurfaceFormat::CompatibilityProfile);
    EXPECT_EQ(view->format().depthBufferSize(), 24);
    form.SetDC(view);
    form.MakeCurrent();
    form.ReleaseContext();
    // ReleaseContext clears DC again.
    EXPECT_EQ(form.DC(), nullptr);
}

} // namespace
