#include "ChartShots.h"

#include "Database.h"
#include "Launchers.h"
#include "Lib_Tedavi_Form_Main.h"
#include "Session.h"
#include "ShotDatabase.h"

namespace {

// The chart keeps its mouth and views for as long as it is shown.
class TChartShot : public TLib_Tedavi_Form_Main {
  public:
    explicit TChartShot(TChartViewKind view)
    {
        Scene.LoadMouthModels(QStringLiteral(TOVEK_DATA_DIR));
        InitSceneViews();
        // The opening view of the clinic's settings decides a showing without a mode.
        DBConnection->Execute(QStringLiteral("REPLACE INTO TEDAVI_AYAR (ROWNO, ACILIS_EKRANI) VALUES ('1', '%1')")
                                  .arg(view == TChartViewKind::Diagnosis ? "Diagnoz"
                                       : view == TChartViewKind::Plan    ? "Plan"
                                                                         : "Tedavi"));
        HandScreenArea(*this);
    }
};

} // namespace

std::unique_ptr<QWidget> ChartForm(TChartViewKind view)
{
    if (!ShotDatabase())
        return nullptr;
    SessionUserName = QStringLiteral("admin");
    SessionUserId = QStringLiteral("0");
    ActivePatientId = QStringLiteral("P1");
    return std::make_unique<TChartShot>(view);
}
