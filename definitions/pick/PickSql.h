// Selects and small computations of the pick dialogs, apart from their
// widgets so that they can be tested on their own.
#pragma once
#include <QHash>
#include <QList>
#include <QStringList>
#include <QString>

class TClientDataSet;

// "none" and an empty key both mean every branch.
bool IsAllBranches(const QString &branchId);
// `opener` + " SUBE_ID = '<branch>'" with a space before it (" And SUBE_ID = …",
// " WHERE SUBE_ID = …"); empty for every branch.
QString BranchCondition(const QString &branchId, const QString &opener = QStringLiteral("And"));
// "Select * From <table> Where <key> = '<value>'": the chosen row read again
// by its key, so that the caller receives every column of the table.
QString RowByKeySelect(const QString &table, const QString &keyField, const QString &value);

// A treatment card of a patient: its number and the name of its first row.
struct TTreatmentCard {
    int Number = 0;
    QString Name;
    bool operator==(const TTreatmentCard &o) const { return Number == o.Number && Name == o.Name; }
};
QString TreatmentRowsSelect(const QString &patientId);
// The cards of the treatment rows in `rows` (ordered by card number, then
// date): one per number that has rows, in ascending order, named by the first
// row's TEDAVIADI or "none" when that is blank.  Card numbers that are not
// whole numbers are left out.
QList<TTreatmentCard> TreatmentCards(const TClientDataSet &rows);

// The diagnosis link tables a record can have; any other name is refused.
bool IsDiagnosisTable(const QString &table);
QString DiagnosesOfRecordSelect(const QString &table, const QString &recordId);
// Adds the diagnosis `code`/`name` of record `recordId` to `selection` unless
// a row of it is there; in single-choice mode every other row goes.
// Returns whether a row was added.
bool AddDiagnosis(TClientDataSet &selection, const QString &code, const QString &name, const QString &recordId,
                  bool singleChoice);

// The account cards of the six card tables for the account picker, each
// with HESAP_KODU = parent code "." card key.
QString AccountListSelect(const QString &branchId);
// The cards of every table whose account code is `code`, deleted ones and
// all branches included, tagged with their group number CARIGRUP.
QString AccountByCodeSelect(const QString &code);
// The keys joined by ",", each as an SQL literal when `quoted`.
QString JoinedIds(const QStringList &keys, bool quoted);
// `text` as a LIKE pattern that finds only itself ("%", "_" and "\" escaped),
// still to be quoted.
QString LikePattern(const QString &text);
// A LIKE pattern literal for the texts that begin with `prefix` taken as
// itself ("%", "_" and "\" find only themselves).
QString LikePrefixSql(const QString &prefix);
// The owner column of a box: "Doktor : " / "Personel : " + the card's name
// ("none" for a card that is gone), empty for any other owner group.
QString BoxOwnerText(const QString &group, const QString &ownerId, const QHash<QString, QString> &doctors,
                     const QHash<QString, QString> &staff);
