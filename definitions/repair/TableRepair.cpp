/*
 * Repairs every table, runs the schema upgrade on a fresh connection, then makes sure SMSEXPLORER
 * row '1' exists and copies the provider's sender id into BAYI_ID of the account row that
 * `smsAccountFilter` selects. When the upgrade connection fails, the upgrade is skipped and the
 * SMS steps still run.
 */
#include "TableRepair.h"

#include "DataSetSave.h"
#include "Database.h"
#include "Recovery.h"
#include "SchemaUpdate.h"
#include "TovekSend.h"

void RepairAndUpgrade(const QString &smsAccountFilter)
{
    RepairAllTables();
    // The upgrade frees its connection: each run gets one of its own.
    auto upgrade = std::make_unique<TDBConnection>();
    if (upgrade->Connect({ConnectionHost, ConnectionDatabase, ConnectionUser, ConnectionPassword}))
        RunSchemaUpdate(std::move(upgrade));
    try {
        // The SMS steps end without a message in any of these cases: no row matches the filter,
        // the provider does not answer, the answer has an empty sender id, or a std::exception is
        // thrown.
        if (!GetRecordIsExistQuiet(QStringLiteral("Select * From SMSEXPLORER Where ROWNO='1'")))
            ExecSQLLogged(QStringLiteral("INSERT INTO SMSEXPLORER (ROWNO) VALUES('1')"));
        TClientDataSet account;
        DataSetOpenQuiet(account, QStringLiteral("Select * From SMSEXPLORER Where ") + smsAccountFilter);
        if (account.IsEmpty())
            return;
        const TSmsAccountAnswer answer =
            SmsKullaniciBilgileri(QStringLiteral("2"), account.FieldByName(QStringLiteral("KULLANICI"))->AsString(),
                                  account.FieldByName(QStringLiteral("SIFRE"))->AsString());
        if (!answer.Answered || answer.SenderId.isEmpty())
            return;
        // Only BAYI_ID changes: the row is put into Edit, the field set, posted and saved quietly.
        account.Edit();
        account.FieldByName(QStringLiteral("BAYI_ID"))->SetAsString(answer.SenderId);
        account.Post();
        SaveDataSetQuiet(account);
    } catch (const std::exception &) {
        // The repair is done; a missing SMS account is no failure of it.
    }
}
