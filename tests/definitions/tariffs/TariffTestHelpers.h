// What the tariff tests share: a suite database with a small catalogue and
// thirty named tariffs, and reading cells of ISLEM back.
#pragma once
#include "ClinicDatabase.h"
#include "MessageCapture.h"
#include "SessionGuard.h"
#include "SqlText.h"

#include <QMap>
#include <QStringList>

class TariffDatabaseTest : public ClinicDatabaseTest {
  protected:
    void SetUp() override
    {
        Exec("DELETE FROM ISLEM");
        Exec("DELETE FROM TARIFEADLARI");
        Exec("DELETE FROM SQL_LOG");
        for (int n = 1; n <= 30; ++n)
            Exec(QStringLiteral(
                     "INSERT INTO TARIFEADLARI (ROWNO, ADI, ACIKLAMA, ISLEMDIL) VALUES ('%1', 'Tarife %2', '', '1')")
                     .arg(n, 2, 10, QLatin1Char('0'))
                     .arg(n));
    }

    // A procedure with its group and deleted flag, and any further columns.
    static void addProcedure(const QString &id, const QString &name, const QString &group, bool deleted = false,
                             const QMap<QString, QString> &columns = {})
    {
        QMap<QString, QString> all{{"ISLEM_ID", id},
                                   {"ISLEMADI", name},
                                   {"ISLEMGURUBU", group},
                                   {"SILINDI", deleted ? "True" : "False"},
                                   {"SIRANO", "1"}};
        all.insert(columns);
        QStringList names, values;
        for (auto it = all.begin(); it != all.end(); ++it) {
            names << it.key();
            values << QuotedSql(it.value());
        }
        Exec("INSERT INTO ISLEM (" + names.join(',') + ") VALUES (" + values.join(',') + ")");
    }

    static QString cell(const QString &id, const QString &column)
    {
        return Scalar("SELECT " + column + " FROM ISLEM WHERE ISLEM_ID = " + QuotedSql(id));
    }
    static double number(const QString &id, const QString &column) { return cell(id, column).toDouble(); }
    // ISLEM as text, every column of every row, to see that nothing changed.
    static QString snapshot()
    {
        return Scalar("SELECT GROUP_CONCAT(CONCAT_WS('|', ISLEM_ID, ISLEMADI, ISLEMADI1, SILINDI, TUTAR1, TUTAR2, "
                      "KDV2, PARABIRIMI2, ISLEMGURUBU) ORDER BY ISLEM_ID SEPARATOR ';') FROM ISLEM");
    }

    const TSessionGuard session_;
    MessageCapture capture_;
};
