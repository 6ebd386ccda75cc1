// The login without its form: connecting to the server the workstation
// names, the first-run set-up of a new database, the look-up of the clinic's
// server on the maker's central SQL Server, the check of user and password,
// the refusals and the session set-up with its login record.
#pragma once
#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class QNetworkInterface;
class TClientDataSet;
class TRemoteSqlConnection;

// The user box as it is sent: lower case, and the Turkish letters ş, ı, İ, ğ,
// ü, ç, ö of either case as s, i, g, u, c, o.
QString FoldUserName(const QString &text);

// Points the shared connection at the server text of the page with the
// database and account of Tovek.ini [DATABASE] and connects.
bool ConnectToServer(const QString &server);

// --- First run ----------------------------------------------------------------------
// Loads the shipped default data into a new database through the loader the
// backup module installs at start; true when the load went through whole.
// Without a loader nothing is loaded.
bool LoadShippedDefaultData();
void SetShippedDefaultDataLoader(std::function<bool()> loader);

// Whether the database of the shared connection holds rows of a clinic: a row
// in any table of Schema.Xml but the journal, the install flag, the settings
// row the schema stamp writes (AYAR) and the tables the schema upgrade fills
// itself.  A database that cannot be asked counts as holding rows.
bool DatabaseHoldsUserData();

// Creates the base tables and brings the schema to this version (the stamp
// in AYAR.A33 goes through `dataSetAyar`); runs at every connection.
void PrepareSchema(TClientDataSet &dataSetAyar);
// On a database not yet marked in VERITABANI_INSTALL: tells the user and
// loads the default data, and marks the database when it loaded.  Runs once
// a user name and password were accepted, never for a refused attempt.
void CreateDefaultData(TClientDataSet &dataSetInstall);

// --- Central server look-up -----------------------------------------------------------
// Connects `connection` with entries 1 to 4 of the central service's server
// list (server, database, user, password); false when there is no list, the
// server entry is blank or the connection fails.
bool ConnectCentralServer(TRemoteSqlConnection &connection);
// The clinic's server address recorded on the central SQL Server for the
// customer code of Tovekid.ini, or "False" when it has none or cannot be
// asked.  std::runtime_error when Tovekid.ini is missing.
QString LookUpServer(TRemoteSqlConnection &connection);
// The select the look-up sends (a T-SQL text).
QString CustomerServerSelect(const QString &customerCode);

// --- User and password -------------------------------------------------------------------
enum class TUserCheck {
    Found,        // `user` holds the user's row alone
    AdminMissing, // the database has no "admin" yet: the login stops without a message
    WrongPassword,
};
// Looks the user up by name and compares the password with the stored hash.
// A row that still holds its password in the clear is accepted once and its
// value replaced by the hash.
TUserCheck FindLoginUser(TClientDataSet &user, const QString &userName, const QString &password);

// --- Refusals ----------------------------------------------------------------------------
enum class TLoginRefusal { None, Locked, Expired, OnLeave };
// Locked and expired accounts ("admin" never is); a leave from IZINBASTARIH
// to IZINBITTARIH, both days themselves excluded.  `user` is the user's row.
TLoginRefusal AccountRefusal(const TClientDataSet &user, bool isAdmin, const QDate &today);
QString RefusalMessage(TLoginRefusal refusal);

// Under the clinic's password policy: more than six whole months (of 30.4375
// days) since the last change, or no change recorded.
bool PasswordChangeDue(const QDate &lastChange, const QDate &today);

// --- Login record ----------------------------------------------------------------------------
QString OtherOpenSessionSelect(const QDate &today, const QString &mac, const QString &userId);
QString LoginRecordInsert(const QString &rowNo, const QString &userId, const QDate &today, const QString &time,
                          const QString &ip, const QString &mac);
QString CloseOtherSessionsUpdate(const QDate &today, const QString &time, const QString &rowNo, const QString &userId);

// --- Session -----------------------------------------------------------------------------------
// Fills the session values, the data module and Settings.ini for the user
// of `user` (his row alone), writes the login record, offers the password
// change when the policy asks for one, asks for the active currency when the
// clinic has none and makes the treatment chart.  A refusal (lock, expiry, leave,
// the other-computer question answered "Hayır", Settings.ini not writable)
// shows its message and returns false before anything is written: the
// session values stay as they were.  `step` is called at each main step.
bool SetUpSession(const TClientDataSet &user, const QString &userName, const QString &server,
                  const std::function<void()> &step);

// The two forms of the shell that the session set-up opens: the password
// change and the treatment chart.  The shell installs them at start-up;
// until then neither opens.
struct TLoginShellCalls {
    std::function<void()> openPasswordChange;
    std::function<void()> createTreatmentForm;
};
void SetLoginShellCalls(TLoginShellCalls calls);
