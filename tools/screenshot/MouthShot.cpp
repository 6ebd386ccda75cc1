/*
 * Builds the mouth-scene form for one of three shots. The constructor lays out a panorama area, a
 * tooth area and a caption label, loads the mouth models and resets the camera. It gives the
 * States shot a fixed set of tooth states, selects one tooth and only then hands the areas to the
 * views. MouthForm returns the form through a TOForm owner.
 */
#include "MouthShot.h"

#include "CGForm.h"
#include "MouthViews.h"
#include "OLabel.h"

#include <QHBoxLayout>

namespace {

// The form keeps its scene and views alive as long as it is shown.
class TMouthForm : public TCGForm {
  public:
    // scene_ is declared before views_, so it is constructed first and is already alive when
    // views_ is built over it.
    explicit TMouthForm(TMouthShot shot) : TCGForm(4), views_(*this, scene_)
    {
        SetCaption(QStringLiteral("TEDAVİ KARTI - AĞIZ GÖRÜNÜMÜ"));
        SetClientSize(920, 420);
        auto *pano = new QWidget(Client());
        pano->setGeometry(8, 8, 600, 400);
        auto *tooth = new QWidget(Client());
        tooth->setGeometry(616, 40, 296, 368);
        auto *label = new TOLabel(Client());
        label->setGeometry(616, 8, 296, 26);

        scene_.LoadMouthModels(QStringLiteral(TOVEK_DATA_DIR));
        scene_.ResetCamera();
        // Panorama keeps these defaults: tooth 16 selected, no state rows and the camera as
        // ResetCamera left it.
        int selected = 16;
        std::vector<TToothStateRow> rows;
        // Each row takes the comma-ended tooth list as written, the fixed text "DT", an empty
        // third member, the keyword and the surfaces, which are empty unless given.
        auto add = [&rows](const char *teeth, const char *keyword, const char *surfaces = "") {
            rows.push_back(
                {QLatin1String(teeth), QStringLiteral("DT"), {}, QLatin1String(keyword), QLatin1String(surfaces)});
        };
        if (shot == TMouthShot::CloseView) {
            selected = 26;
            // Only the close view turns the tooth view: 15 about X and -35 about Y, with tooth 26
            // selected.
            scene_.ViewRotationX[ToothView] = 15;
            scene_.ViewRotationY[ToothView] = -35;
        } else if (shot == TMouthShot::States) {
            add("15,24,", "KOMPOSITDOLGU", "MOB");
            add("14,45,", "AMALGAMDOLGU", "BOD");
            add("11,21,", "KURON_SERAMIK");
            add("36,", "IMPLANT");
            add("46,", "DISYOK");
            add("12,", "KANAL");
            add("33,", "BRAKET");
            selected = 36;
        }
        // Runs for every shot; Panorama and CloseView pass an empty row list.
        scene_.States.RebuildToothStates(rows, TChartView::Treatment, {});
        scene_.SelectTooth(selected);
        // The caption shows the same number that was selected, for example "Diş : 36" for States.
        label->SetCaption(QStringLiteral("Diş : %1").arg(selected));
        views_.InitSceneViews(new QWidget(Client()), pano, tooth);
    }

  private:
    TMouthScene scene_;
    TMouthViews views_;
};

} // namespace

std::unique_ptr<TOForm> MouthForm(TMouthShot shot)
{
    return std::make_unique<TMouthForm>(shot);
}
