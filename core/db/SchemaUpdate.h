// The schema upgrade: two fixed lists of statements that bring a database of
// any age, created from Schema.Xml, to the layout this program expects.  The
// lists are the schema's change history.  Every structure statement, seed row
// and account statement either fails on the server when its change is there
// already or changes nothing, and every failure is dropped, so the lists
// always run whole.  They run on a connection of their own: nothing of them
// reaches the statement journal SQL_LOG, so the replication service never
// copies them.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TClientDataSet;
class TDBConnection;

// One step of a list.  Its statements run in order; an error ends the step
// (the rest of it is skipped) and the next step runs.
struct TSchemaStep {
    QStringList statements;
    // A select; when set, the step runs only when it returns a row.
    QString onlyIf;
};

// What the lists need beyond their fixed texts.
struct TSchemaUpdateContext {
    QString database;         // the program's database, named as the main connection names it
    QString userReadPassword; // empty: the read-only account is not created
    QString techSignPassword; // empty: the signing account is not created
    QDate today;              // the journal keeps the twelve months before it
};

// The main connection's database, the account passwords of Tovek.ini
// [DATABASE] (UserReadPassword, TechSignPassword) and today's date.
TSchemaUpdateContext CurrentSchemaUpdateContext();

std::vector<TSchemaStep> SchemaUpdatePart1Steps(const TSchemaUpdateContext &context);
std::vector<TSchemaStep> SchemaUpdatePart2Steps(const TSchemaUpdateContext &context);

// "DELETE FROM SQL_LOG WHERE SUBSTRING(ROWNO,1,8) <'yyyymmdd'" for the day
// twelve calendar months before `today` (the last day of a shorter month).
QString JournalPruneStatement(const QDate &today);

// Runs the steps on `connection`; no statement error escapes.  A statement
// that changes a column's type fails rather than cut a stored value.
void RunSchemaSteps(TDBConnection &connection, const std::vector<TSchemaStep> &steps);

void SchemaUpdatePart1(TDBConnection &query);
void SchemaUpdatePart2(TDBConnection &query);

// Runs both lists on the open connection, then closes and frees it.
void RunSchemaUpdate(std::unique_ptr<TDBConnection> query);

// Start-up check and stamp: opens "Select * From AYAR Where ROWNO = '0'" into
// `dataSetAyar`; when its A33 is empty or differs from ProgramVersionText,
// opens an upgrade connection with the main connection's values, runs both
// lists and stamps A33 with one journalled UPDATE.  True when the lists ran.
// An upgrade connection that cannot be opened raises EDatabaseError before any
// statement is sent, and A33 stays as it was.
bool UpgradeSchemaIfOutdated(TClientDataSet &dataSetAyar);
