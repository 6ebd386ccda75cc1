// The ministry's code lists (diagnoses, countries, foreign-patient types,
// radiology evaluation forms) fetched from the central service, and the
// views of the ministry's VEM modules built from the reference server's
// definitions.  A list is read and checked whole before its table changes;
// the table is then replaced in one unit: the delete and batched inserts,
// each statement with its journal row, so that replication replays it.
#pragma once
#include "kelvaris.h"

#include <QString>
#include <QStringList>

enum class TCodeList { RadiologyForms, Diagnoses, ForeignPatientTypes, Countries };

// The statements that replace the list's table by the answer.
QStringList DiagnosisStatements(const kelvaris::ArrayOfTaniListModel &answer);
QStringList CountryStatements(const kelvaris::ArrayOfUlkelerModel &answer);
QStringList ForeignPatientTypeStatements(const kelvaris::ArrayOfYabanciHastaTuruModel &answer);
QStringList RadiologyFormStatements(const kelvaris::ArrayOfRadyolojiFormu &answer);

// The button's question, and its message after success.
QString CodeListQuestion(TCodeList list);
QString CodeListDoneMessage(TCodeList list);
inline const char *CodeListFailedMessage = "Bir Hata oluştu. Daha Sonra Tekrar Deneyiniz";

// Fetches the list off the window's thread and replaces its table; false
// (table unchanged) when the service failed or answered what cannot be read.
// A database failure goes to the database layer's handler.
bool DownloadCodeList(TCodeList list);

// VEM views.  A definition is run only when it is one CREATE [OR REPLACE]
// VIEW or ALTER VIEW statement of the named view; the name holds letters,
// digits and "_" only.
bool IsVemViewName(const QString &name);
bool IsVemViewStatement(const QString &statement, const QString &viewName);

struct TVemResult {
    bool Ok = false;
    QString Message;
};
// "2. Vem Tablolarını Oluştur" over the rows of SKRS_VEM: every view dropped
// and made empty, then given its definition or "AS SELECT NULL".  Every
// definition is checked before the first statement runs.
TVemResult BuildVemViews();

class TRemoteSqlConnection;
// "1. Vem Tablo verileriniz getir": SKRS_VEM and VEM_REFERANS_KODLAR replaced
// by the reference server's SKRS_VEM_TABLE and SKRS_VEM_REFERANS, each in
// one unit.  EDatabaseError when the reference server fails (nothing local
// changed then).
TVemResult FetchVemDefinitions(TRemoteSqlConnection &reference);
