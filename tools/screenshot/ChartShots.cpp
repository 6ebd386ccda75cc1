#include "ChartShots.h"

#include "ChartFixture.h"
#include "Database.h"
#include "Launchers.h"
#include "Lib_Tedavi_Form_Main.h"
#include "Schema.h"
#include "SchemaUpdate.h"
#include "Session.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

QString g_database;

TDBConnection::Params serverParams()
{
    return {qEnvironmentVariable("TOVEK_DB_HOST", QStringLiteral("127.0.0.1")) + QLatin1Char(':') +
                qEnvironmentVariable("TOVEK_DB_PORT"),
            QString(), qEnvironmentVariable("TOVEK_DB_USER", QStringLiteral("root")),
            qEnvironmentVariable("TOVEK_DB_PASSWORD")};
}

// The scratch database with the whole schema and the fixture, made once.
bool chartDatabase()
{
    if (!g_database.isEmpty())
        return true;
    QTextStream err(stderr);
    if (!qEnvironmentVariableIsSet("TOVEK_DB_PORT")) {
        err << "chart shots need a database server (TOVEK_DB_*)\n";
        return false;
    }
    TDBConnection admin;
    if (!admin.Connect(serverParams())) {
        err << "chart shots: " << admin.LastError() << '\n';
        return false;
    }
    g_database = QStringLiteral("tovek_shots_%1").arg(QCoreApplication::applicationPid());
    admin.Execute(QStringLiteral("CREATE DATABASE ") + g_database);
    const auto params = serverParams();
    InitDBConnection(params.host, g_database, params.user, params.password);
    ConnectDatabase();
    const QString folder = ProgramFolder;
    ProgramFolder = QStringLiteral(TOVEK_DATA_DIR);
    CreateSchema();
    TClientDataSet ayar;
    UpgradeSchemaIfOutdated(ayar);
    ProgramFolder = folder;
    for (const QString &sql : ChartFixtureStatements())
        DBConnection->Execute(sql);
    return true;
}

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
    if (!chartDatabase())
        return nullptr;
    SessionUserName = QStringLiteral("admin");
    SessionUserId = QStringLiteral("0");
    ActivePatientId = QStringLiteral("P1");
    return std::make_unique<TChartShot>(view);
}

void DropChartDatabase()
{
    if (g_database.isEmpty())
        return;
    TDBConnection admin;
    if (admin.Connect(serverParams()))
        admin.Execute(QStringLiteral("DROP DATABASE IF EXISTS ") + g_database);
    g_database.clear();
}
