// Opening the treatment chart for a patient with 500 rows, on the test server
// (TOVEK_DB_* as for the tests), offscreen: from ShowTreatmentForm to the
// first frame painted with the loaded chart, and the part of it that is the
// loading itself (the rest is the two 100 ms timers of the showing).
// Run: QT_QPA_PLATFORM=offscreen build/bench/treatment/ChartOpenBench
#include "ChartFixture.h"
#include "ClinicDatabase.h"
#include "Launchers.h"
#include "Lib_Tedavi_Form_Main.h"
#include "MessageCapture.h"
#include "Session.h"
#include "TreatmentForms.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Notes when the loading timer fires and when the first frame with the
// loaded chart is painted, then closes the chart.
class TWatch : public QObject {
  public:
    TWatch(TLib_Tedavi_Form_Main &form) : form_(form)
    {
        qApp->installEventFilter(this);
        connect(form.TimerActive, &QTimer::timeout, this, [this] { loaded = Clock::now(); });
    }
    ~TWatch() override { qApp->removeEventFilter(this); }
    Clock::time_point loadStart, loaded, painted;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == form_.TimerActive && event->type() == QEvent::Timer)
            loadStart = Clock::now();
        if (event->type() == QEvent::Paint && painted == Clock::time_point() && watched->isWidgetType() &&
            !form_.Busy() && form_.isVisible() && static_cast<QWidget *>(watched)->window() == &form_ &&
            loaded != Clock::time_point()) {
            painted = Clock::now();
            QTimer::singleShot(0, &form_, &QDialog::reject);
        }
        return false;
    }

  private:
    TLib_Tedavi_Form_Main &form_;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ClinicDatabaseTest::SetUpTestSuite();
    MessageCapture messages;
    QTemporaryDir folder;
    QFile::link(QStringLiteral(TOVEK_SOURCE_DIR "/data/Model"), folder.path() + QStringLiteral("/Model"));
    ProgramFolder = folder.path();
    for (const QString &sql : ChartFixtureStatements())
        DatabaseTest::Exec(sql);
    // 500 rows: diagnoses, plans and treatments over 20 episodes and every tooth.
    DatabaseTest::Exec(QStringLiteral(
        "INSERT INTO TEDAVI (ROWNO, HASTA_ID, SUBE_ID, DPT, TEDAVINO, ISLEM, MODELADI, DIS_ID, YAPILANBOLGE, TARIH, "
        "SAAT, DURUM, DOKTOR_ID, TUTAR, PARABIRIMI, ISDELETED, SILINDI) SELECT CONCAT('B', seq), 'B1', 'none', "
        "ELT(1 + seq % 3, 'D', 'DP', 'DT'), IF(seq % 3 = 0, '0', 1 + seq % 20), 'İşlem', ELT(1 + seq % 6, "
        "'KOMPOSITDOLGU', 'KANAL', 'KURON_SERAMIK', 'IMPLANT', 'CURUK', 'AMALGAMDOLGU'), CONCAT(ELT(1 + seq % 4, "
        "'1', '2', '3', '4'), 1 + seq % 8, ','), 'MOD', DATE_SUB('2026-12-01', INTERVAL seq DAY), '10:00:00', "
        "'True', 'D1', 100 * seq, 'TL', 'False', 'False' FROM seq_1_to_500"));
    DatabaseTest::Exec(QStringLiteral("INSERT INTO KARTHASTA (HASTA_ID, SUBE_ID, ADI, SOYADI, SILINDI, UCRETTARIFESI) "
                                      "VALUES ('B1', 'none', 'Deneme', 'Hasta', 'False', '1')"));
    RegisterTreatmentForms();
    ActivePatientId = QStringLiteral("B1");
    CreateTreatmentForm();
    auto &form = *static_cast<TLib_Tedavi_Form_Main *>(TreatmentForm());

    std::vector<double> total, loading;
    for (int run = 0; run < 5; ++run) {
        TWatch watch(form);
        const auto start = Clock::now();
        ShowTreatmentForm(QStringLiteral("Tedavi"));
        total.push_back(ms(start, watch.painted));
        loading.push_back(ms(watch.loadStart, watch.loaded));
    }
    std::sort(total.begin(), total.end());
    std::sort(loading.begin(), loading.end());
    std::printf("chart of 500 rows: ShowTreatmentForm to first painted frame %.1f ms (median of 5, best %.1f), "
                "of which loading the patient %.1f ms and the showing's two 100 ms timers the rest\n",
                total[2], total[0], loading[2]);
    ClinicDatabaseTest::TearDownTestSuite();
    return 0;
}
