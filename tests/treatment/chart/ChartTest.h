// The chart shown for the active patient P1 of the chart's small clinic,
// as the launchers show it, for the tests of the chart form.
#pragma once
#include "ChartFixture.h"
#include "ClinicDatabase.h"
#include "DataSets.h"
#include "Launchers.h"
#include "Lib_Tedavi_Form_Main.h"
#include "MessageCapture.h"
#include "NextModal.h"
#include "ODBGrid.h"
#include "QtPrinters.h"
#include "SessionGuard.h"
#include "TreatmentForms.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using Form = TLib_Tedavi_Form_Main;

class TreatmentChart : public ClinicDatabaseTest {
  protected:
    static void SetUpTestSuite()
    {
        ClinicDatabaseTest::SetUpTestSuite();
        RegisterTreatmentForms();
    }

    void SetUp() override
    {
        for (const QString &sql : ChartFixtureStatements())
            Exec(sql);
        setInvoiceMode("1");
        // The chart's mouth models come from the program folder.
        QFile::link(QStringLiteral(TOVEK_SOURCE_DIR "/data/Model"), folder_.path() + "/Model");
        ProgramFolder = folder_.path();
        SessionBranchId = "none";
        SessionUserId = "0";
        SessionUserName = "admin";
        SessionUserType.clear();
        ActivePatientId = "P1";
    }

    static void setInvoiceMode(const QString &mode)
    {
        Exec("INSERT INTO AYAR (ROWNO, A40) VALUES ('0', '" + mode + "') ON DUPLICATE KEY UPDATE A40 = '" + mode + "'");
    }

    // Shows the chart as the launchers do, lets `inspect` look at it once it
    // has loaded, and closes it unless it closed itself.
    void openChart(const std::function<void(Form &)> &inspect, const QString &mode = QString())
    {
        ActOnNextModalOf<Form>([&](Form *form) {
            EXPECT_TRUE(QTest::qWaitFor([form] { return !form->Busy() || !form->isVisible(); }, 5000));
            inspect(*form);
            if (form->isVisible())
                form->reject();
        });
        ShowTreatmentForm(mode);
    }

    // The view's rows as "ROWNO:DURUM" in grid order.
    static QStringList rows(Form &form)
    {
        QStringList out;
        TClientDataSet &d = *form.DataSetIslem;
        for (d.First(); !d.Eof(); d.Next())
            out << d.FieldByName("ROWNO")->AsString() + ":" + d.FieldByName("DURUM")->AsString();
        return out;
    }

    static QStringList keys(TClientDataSet &d)
    {
        QStringList out;
        for (d.First(); !d.Eof(); d.Next())
            out << d.FieldByName(d.FindField("ROWNO") ? "ROWNO" : "ISLEM_ID")->AsString();
        return out;
    }

    static bool columnShown(TODBGrid *grid, const QString &field)
    {
        for (int i = 0; i < grid->ColumnCount(); ++i)
            if (grid->Column(i).FieldName == field)
                return grid->Column(i).Visible;
        return false;
    }

    const TSessionGuard session_;
    QTemporaryDir folder_;
    MessageCapture messages_;
};
