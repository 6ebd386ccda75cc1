/*
 * Carries out the login path: connecting to a database server, setting up a database on first run,
 * looking up a server address through a central server, checking the user name and password, and
 * building the session. SetUpSession works in stages and calls `step` between them so the caller
 * can report progress. Reads and refusal checks come first, then the settings file, the session
 * globals, the FormData datasets and the login record, in that order. It expects a user row found
 * by FindLoginUser. Shell hooks such as the password change and the treatment form arrive through
 * SetLoginShellCalls and are skipped when unset.
 */
#include "Login.h"

#include "AktifParaBirimiDegistir.h"
#include "DataSetSave.h"
#include "DataSets.h"
#include "Database.h"
#include "DateUtils.h"
#include "FileNames.h"
#include "FormData.h"
#include "IniFiles.h"
#include "Lib_TovekMessage.h"
#include "LoginFiles.h"
#include "Passwords.h"
#include "RemoteSql.h"
#include "Schema.h"
#include "SchemaUpdate.h"
#include "Session.h"
#include "TextHelpers.h"
#include "ServerList.h"
#include "Workstation.h"
#include "SqlText.h"

#include <QNetworkInterface>
#include <QRegularExpression>

#include <stdexcept>

namespace {

// A missing column gives an invalid date, which callers treat as "no date".
QDate fieldDate(const TClientDataSet &dataSet, const char *name)
{
    const TField *field = dataSet.FindField(QLatin1String(name));
    return field ? field->AsDate() : QDate();
}

// The values a login gathers before it commits them to the session.
struct TSessionValues {
    QString userId;
    QString userType, userTitle, userAccountId, storeId;
    // These defaults mean "no branch"; a non-admin user keeps them unless his SUBE_ID names a
    // branch that is not deleted.
    QString branchId = QStringLiteral("none");
    QString branchCaption = QStringLiteral("ŞUBE : MERKEZ");
    QString branchSelect = QStringLiteral("SELECT * From SUBELER WHERE CARI_ID = 'yok'");
    bool branchesInUse = false;
    QString passwordPolicy, soundOption;
    QString imagePath, reportPath;
    // Empty when Database.ini could not be read; otherwise kept so that SetUpSession can write the
    // user name back into it.
    std::optional<QStringList> databaseIni;
    bool closeOtherSessions = false;
    QString ip, mac;
};

// Steps 4 to 7: the branch and the user's card.
void gatherBranchAndCard(TSessionValues &v, const TClientDataSet &user, bool isAdmin)
{
    TClientDataSet rows;
    DataSetOpen(rows, QStringLiteral("SELECT * From SUBELER WHERE SILINDI <> 'True'"));
    // Any undeleted branch row switches branches on and sets the caption to all branches, even for
    // admin, who then returns with no branch and no card.
    if (rows.RecordCount() > 0) {
        v.branchesInUse = true;
        v.branchCaption = QStringLiteral("ŞUBE : TÜMÜ");
    }
    if (isAdmin)
        return;
    v.userType = FieldText(user, "HESAPTURU");
    const QString branch = FieldText(user, "SUBE_ID");
    // The user's branch is taken only when branches are in use and his SUBE_ID matches a branch
    // that is not deleted; otherwise the defaults stand.
    if (v.branchesInUse && !branch.trimmed().isEmpty()) {
        DataSetOpen(rows, QStringLiteral("SELECT * From SUBELER WHERE CARI_ID = ") + QuotedSql(branch) +
                              QStringLiteral(" And SILINDI <> 'True'"));
        if (rows.RecordCount() > 0) {
            rows.First();
            v.branchId = branch;
            v.branchCaption = QStringLiteral("ŞUBE : ") + FieldText(rows, "UNVANI");
            v.branchSelect = QStringLiteral("SELECT * From SUBELER WHERE CARI_ID = ") + QuotedSql(branch);
        }
    }
    // Only Doktor and Personel accounts have a card; for other types the title, account and store
    // stay empty.
    const bool doctor = v.userType == QLatin1String("Doktor");
    if (!doctor && v.userType != QLatin1String("Personel"))
        return;
    // The card table depends on the type, and the row is matched on the user's HESAPCARIID.
    DataSetOpen(rows, QStringLiteral("Select * From ") +
                          (doctor ? QStringLiteral("KARTDOKTOR") : QStringLiteral("KARTPERSONEL")) +
                          QStringLiteral(" Where CARI_ID = ") + QuotedSql(FieldText(user, "HESAPCARIID")));
    if (rows.RecordCount() == 0)
        return;
    rows.First();
    v.userTitle = FieldText(rows, "UNVANI");
    v.userAccountId = FieldText(rows, "CARI_ID");
    if (doctor)
        v.storeId = FieldText(rows, "STOKDEPOID");
}

// Step 9: the folders of Database.ini; a missing file keeps the defaults.
void gatherFolders(TSessionValues &v)
{
    v.reportPath = DefaultReportFolder();
    v.imagePath = DefaultImageFolder();
    v.databaseIni = ReadDatabaseIni();
    if (!v.databaseIni)
        return;
    const QStringList &lines = *v.databaseIni;
    if (lines[2].trimmed() != QLatin1String("ShareOn")) {
        v.imagePath = v.reportPath = QStringLiteral("none");
        return;
    }
    if (!lines[3].trimmed().isEmpty())
        v.imagePath = lines[3];
    if (!lines[4].trimmed().isEmpty())
        v.reportPath = lines[4];
}

// Step 2: the day's reminder row of the backup warning (errors dropped).
void addReminderRow()
{
    // Checks information_schema for the table in ConnectionDatabase; an empty or "0" count stores
    // "False" in ReminderTableExists.
    const QString count = LookupValueQuiet(
        QStringLiteral("SELECT COUNT(*) as sayi FROM information_schema.tables WHERE table_schema = ") +
            QuotedSql(ConnectionDatabase) + QStringLiteral(" AND table_name = 'kullanicihatirlatma'"),
        QStringLiteral("sayi"));
    ReminderTableExists =
        count.isEmpty() || count == QLatin1String("0") ? QStringLiteral("False") : QStringLiteral("True");
    if (ReminderTableExists != QLatin1String("True"))
        return;
    const QDate today = QDate::currentDate();
    TClientDataSet reminder;
    // The window covers the last three days up to today; any row inside it, say one dated two days
    // ago, means no new row is added.
    DataSetOpenQuiet(reminder, QStringLiteral("Select * From kullanicihatirlatma Where TARIH >='") +
                                   DateToSQL(today.addDays(-3)) + QStringLiteral("' AND TARIH <= '") +
                                   DateToSQL(today) + QLatin1Char('\''));
    // A failed quiet open leaves the dataset inactive, so nothing is appended.
    if (!reminder.Active() || reminder.RecordCount() > 0)
        return;
    try {
        reminder.Append();
        reminder.FieldByName(QStringLiteral("ROWNO"))->SetAsString(NewRowNo());
        // SessionUserId must already be set, which is why SetUpSession calls this after filling
        // the session globals.
        reminder.FieldByName(QStringLiteral("USER_ID"))->SetAsString(SessionUserId);
        reminder.FieldByName(QStringLiteral("TARIH"))->SetAsDate(today);
        reminder.FieldByName(QStringLiteral("BACKUPUYARI"))->SetAsString(QStringLiteral("False"));
        reminder.Post();
        SaveDataSetQuiet(reminder);
    } catch (const std::exception &) {
    }
}

} // namespace

// Each character found in `from` is replaced by the character at the same index in `to`; any other
// character is lower-cased. For example, "İŞLEM" becomes "islem" and "IĞDIR" becomes "igdir".
QString FoldUserName(const QString &text)
{
    // "I" folds to "i" too: the Turkish lower case of "I" is the dotless "ı".
    static const QString from = QStringLiteral("şŞıİIğĞüÜçÇöÖ");
    static const QString to = QStringLiteral("ssiiigguuccoo");
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const auto i = from.indexOf(c);
        out += i >= 0 ? to[i] : c.toLower();
    }
    return out;
}

bool ConnectToServer(const QString &server)
{
    const TDatabaseSettings settings = ReadDatabaseSettings();
    // The host text is built from the server name and the configured port; the result is whatever
    // ConnectDatabase reports.
    InitDBConnection(ServerHostText(server, settings.Port), settings.Name, settings.User, settings.Password);
    return ConnectDatabase();
}

// --- First run ---------------------------------------------------------------------------

namespace {

std::function<bool()> &shippedDefaultDataLoader()
{
    // A function-local static exists on first use whatever the static initialisation order; it
    // stays empty until SetShippedDefaultDataLoader runs.
    static std::function<bool()> loader;
    return loader;
}

// The tables the schema upgrade writes rows into itself.
QStringList upgradeSeededTables()
{
    QStringList tables;
    // Captures the table name after an INSERT INTO at the start of a statement, ignoring case;
    // names are upper-cased so comparisons are made in upper case.
    static const QRegularExpression insert(QStringLiteral("^\\s*INSERT\\s+INTO\\s+(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const TSchemaUpdateContext context = CurrentSchemaUpdateContext();
    for (const auto &steps : {SchemaUpdatePart1Steps(context), SchemaUpdatePart2Steps(context)})
        for (const TSchemaStep &step : steps)
            for (const QString &statement : step.statements)
                if (const auto m = insert.match(statement); m.hasMatch())
                    tables << m.captured(1).toUpper();
    return tables;
}

void markInstalled(TClientDataSet &dataSetInstall)
{
    DataSetOpen(dataSetInstall, QStringLiteral("Select * From VERITABANI_INSTALL"));
    // The first existing row is edited, otherwise one is appended, so repeated calls add no
    // further rows once one exists.
    if (dataSetInstall.RecordCount() > 0) {
        dataSetInstall.First();
        dataSetInstall.Edit();
    } else {
        dataSetInstall.Append();
    }
    dataSetInstall.FieldByName(QStringLiteral("_INSTALL"))->SetAsString(QStringLiteral("True"));
    dataSetInstall.Post();
    SaveDataSet(dataSetInstall);
}

} // namespace

void SetShippedDefaultDataLoader(std::function<bool()> loader)
{
    shippedDefaultDataLoader() = std::move(loader);
}

bool LoadShippedDefaultData()
{
    // With no loader set this returns false, which leaves the database unmarked in
    // CreateDefaultData.
    return shippedDefaultDataLoader() ? shippedDefaultDataLoader()() : false;
}

bool DatabaseHoldsUserData()
{
    // Builds one EXISTS probe per schema table that the upgrade does not fill itself and that is
    // not SQL_LOG, VERITABANI_INSTALL or AYAR, and ORs them into a single SELECT; tables A and B,
    // for example, give "SELECT EXISTS(SELECT 1 FROM A) OR EXISTS(SELECT 1 FROM B) AS VAR".
    try {
        TClientDataSet schema;
        schema.LoadFromFile(ProgramPath(QStringLiteral("Schema.Xml")));
        QStringList own = upgradeSeededTables();
        own << QStringLiteral("SQL_LOG") << QStringLiteral("VERITABANI_INSTALL") << QStringLiteral("AYAR");
        static const QRegularExpression word(QStringLiteral("^\\w+$"));
        QStringList probes;
        for (schema.First(); !schema.Eof(); schema.Next()) {
            const QString table = schema.FieldByName(QStringLiteral("_NAME"))->AsString().trimmed();
            // Only names made of word characters go into the SQL.
            if (word.match(table).hasMatch() && !own.contains(table.toUpper()))
                probes << QStringLiteral("EXISTS(SELECT 1 FROM ") + table + QLatin1Char(')');
        }
        // No probes or no connection counts as holding data, the same cautious answer as the
        // catch.
        if (probes.isEmpty() || !DBConnection)
            return true;
        TClientDataSet answer;
        DBConnection->Query(QStringLiteral("SELECT ") + probes.join(QStringLiteral(" OR ")) + QStringLiteral(" AS VAR"),
                            answer);
        // No result row also counts as holding data; otherwise any value other than "0" means at
        // least one table has rows.
        return answer.RecordCount() == 0 || answer.Fields(0)->AsString() != QLatin1String("0");
    } catch (const std::exception &) {
        // Never take a database for empty on a guess: the load would drop its tables.
        return true;
    }
}

void PrepareSchema(TClientDataSet &dataSetAyar)
{
    // Only an EDatabaseError from the upgrade is swallowed; errors from CreateSchema and other
    // errors from the upgrade reach the caller.
    CreateSchema();
    try {
        UpgradeSchemaIfOutdated(dataSetAyar);
    } catch (const EDatabaseError &) {
        // The main window tries the upgrade again after the login.
    }
}

void CreateDefaultData(TClientDataSet &dataSetInstall)
{
    DataSetOpen(dataSetInstall, QStringLiteral("Select * From VERITABANI_INSTALL"));
    // Any row marked True means the first-run work is done.
    for (dataSetInstall.First(); !dataSetInstall.Eof(); dataSetInstall.Next())
        if (FieldText(dataSetInstall, "_INSTALL") == QLatin1String("True"))
            return;
    // A database in use that only lacks the mark keeps its rows.
    if (!DatabaseHoldsUserData()) {
        ShowMessageForm(MessageInfo,
                        QStringLiteral("Otomatik veriler oluşturulacak. Bu işlem sadece bir kere yapılacaktır..."));
        // A failed load returns before the mark is set, so the next run tries again.
        if (!LoadShippedDefaultData())
            return;
    }
    markInstalled(dataSetInstall);
}

// --- Central server look-up ------------------------------------------------------------------

bool ConnectCentralServer(TRemoteSqlConnection &connection)
{
    const auto list = GetServerConnectionList();
    // The list needs at least four entries and a non-blank first one; the first four are passed to
    // Connect.
    if (!list || list->size() < 4 || list->at(0).trimmed().isEmpty())
        return false;
    return connection.Connect({list->at(0), list->at(1), list->at(2), list->at(3)});
}

QString CustomerServerSelect(const QString &customerCode)
{
    return QStringLiteral("Select _SERVER_IP From TOVEK_MUSTERILER Where _KOD = ") + QuotedSqlServer(customerCode);
}

QString LookUpServer(TRemoteSqlConnection &connection)
{
    const QString code = ReadCustomerCode();
    // The text "False" marks failure here and below, so callers compare the returned text.
    if (!ConnectCentralServer(connection))
        return QStringLiteral("False");
    try {
        TClientDataSet rows;
        connection.Query(CustomerServerSelect(code), rows);
        connection.Close();
        if (rows.RecordCount() > 0) {
            rows.First();
            const QString address = FieldText(rows, "_SERVER_IP").trimmed();
            if (!address.isEmpty())
                return address;
        }
    } catch (const std::exception &) {
    }
    return QStringLiteral("False");
}

// --- User and password ---------------------------------------------------------------------

TUserCheck FindLoginUser(TClientDataSet &user, const QString &userName, const QString &password)
{
    // No matching row gives AdminMissing only for "admin"; for any other name an unknown user
    // looks like a wrong password.
    DataSetOpen(user, QStringLiteral("Select * From KULLANICI Where KULLANICIADI = ") + QuotedSql(userName));
    if (user.RecordCount() == 0)
        return userName == QLatin1String("admin") ? TUserCheck::AdminMissing : TUserCheck::WrongPassword;
    for (user.First(); !user.Eof(); user.Next()) {
        const TField *stored = user.FieldByName(QStringLiteral("SIFRE"));
        // Several rows may share the name; the first whose stored password matches wins, and null
        // passwords are skipped.
        if (stored->IsNull())
            continue;
        const TPasswordMatch match = MatchPassword(stored->AsString(), password);
        if (match == TPasswordMatch::NoMatch)
            continue;
        const QString rowNo = FieldText(user, "ROWNO");
        // A ClearValue match rewrites the row's stored password as a hash.
        if (match == TPasswordMatch::ClearValue) {
            // Only the hash is sent (and journalled), never the password.
            TrySQLGonder(QStringLiteral("UPDATE KULLANICI SET SIFRE = ") + QuotedSql(HashPassword(password)) +
                         QStringLiteral(" WHERE ROWNO = ") + QuotedSql(rowNo));
        }
        // The dataset is reopened on the matched ROWNO, so the caller's dataset holds exactly that
        // row; Found is returned only if it still exists.
        DataSetOpen(user, QStringLiteral("Select * From KULLANICI Where ROWNO = ") + QuotedSql(rowNo));
        return user.RecordCount() > 0 ? TUserCheck::Found : TUserCheck::WrongPassword;
    }
    return TUserCheck::WrongPassword;
}

// --- Refusals ------------------------------------------------------------------------------

TLoginRefusal AccountRefusal(const TClientDataSet &user, bool isAdmin, const QDate &today)
{
    // The lock and the time limit apply only to non-admin users; leave applies to everyone.
    if (!isAdmin) {
        if (FieldText(user, "KILITLIMI") == QLatin1String("True"))
            return TLoginRefusal::Locked;
        // A limited account without a valid end date has no time left.
        const QDate end = fieldDate(user, "KULLANIMSURESI");
        // The end day itself is refused: an account ending on the 10th can no longer log in on the
        // 10th.
        if (FieldText(user, "KULLANIMSURESIDOLSUN") == QLatin1String("True") && (!end.isValid() || today >= end))
            return TLoginRefusal::Expired;
    }
    const QDate leaveStart = fieldDate(user, "IZINBASTARIH");
    const QDate leaveEnd = fieldDate(user, "IZINBITTARIH");
    // Both bounds are strict: leave from the 1st to the 5th refuses logins only from the 2nd to
    // the 4th.
    if (leaveStart.isValid() && leaveEnd.isValid() && today > leaveStart && today < leaveEnd)
        return TLoginRefusal::OnLeave;
    return TLoginRefusal::None;
}

QString RefusalMessage(TLoginRefusal refusal)
{
    switch (refusal) {
    case TLoginRefusal::Locked:
        // "##" shows as an empty line in the message form.
        return QStringLiteral(
            "Kullanıcı Hesabınız Kilitlenmiş !##Hesabınızı Sadece [admin] Kullanıcısı Aktif Hale Getirebilir");
    case TLoginRefusal::Expired:
        return QStringLiteral("Hesabınız süreli şekilde oluşturulmuş##Hesabınızın kullanım süresi dolmuştur...");
    case TLoginRefusal::OnLeave:
        return QStringLiteral("Şu anda izinli göründüğünüz için sisteme giriş yapamazsınız !");
    case TLoginRefusal::None:
        break;
    }
    return QString();
}

bool PasswordChangeDue(const QDate &lastChange, const QDate &today)
{
    // Months are approximated as days / 30.4375 and truncated: 213 days gives 6.998, or 6, not
    // due; 214 days gives 7.03, or 7, due. A missing date is always due.
    return !lastChange.isValid() || int(lastChange.daysTo(today) / 30.4375) > 6;
}

// --- Login record ------------------------------------------------------------------------------

QString OtherOpenSessionSelect(const QDate &today, const QString &mac, const QString &userId)
{
    // Matches the user's rows from today that come from another MAC and have no exit date, that
    // is, sessions still open elsewhere.
    return QStringLiteral("SELECT ROWNO FROM KULLANICILOG WHERE TARIH='") + DateToSQL(today) +
           QStringLiteral("' AND LOCALMAC<>") + QuotedSql(mac) + QStringLiteral(" AND CIKISTARIH is NULL AND USERID=") +
           QuotedSql(userId);
}

QString LoginRecordInsert(const QString &rowNo, const QString &userId, const QDate &today, const QString &time,
                          const QString &ip, const QString &mac)
{
    // The values are positional, so their order must follow the column order of KULLANICILOG.
    return QStringLiteral("INSERT INTO KULLANICILOG VALUES(") + QuotedSql(rowNo) + QLatin1Char(',') +
           QuotedSql(userId) + QLatin1Char(',') + QuotedSql(DateToSQL(today)) + QLatin1Char(',') + QuotedSql(time) +
           QLatin1Char(',') + QuotedSql(ip) + QLatin1Char(',') + QuotedSql(mac) + QStringLiteral(",NULL,NULL)");
}

QString CloseOtherSessionsUpdate(const QDate &today, const QString &time, const QString &rowNo, const QString &userId)
{
    // Closes every open row of the user except the new one, on any date and any MAC, which is
    // wider than the select above.
    return QStringLiteral("UPDATE KULLANICILOG SET CIKISTARIH='") + DateToSQL(today) + QStringLiteral("',CIKISZAMAN=") +
           QuotedSql(time) + QStringLiteral(" WHERE ROWNO<>") + QuotedSql(rowNo) +
           QStringLiteral(" AND CIKISTARIH IS NULL AND USERID=") + QuotedSql(userId);
}

// --- Session ---------------------------------------------------------------------------------------

namespace {

TLoginShellCalls &shellCalls()
{
    static TLoginShellCalls calls;
    return calls;
}

} // namespace

void SetLoginShellCalls(TLoginShellCalls calls)
{
    shellCalls() = std::move(calls);
}

bool SetUpSession(const TClientDataSet &user, const QString &userName, const QString &server,
                  const std::function<void()> &step)
{
    const QDate today = QDate::currentDate();
    const bool isAdmin = userName == QLatin1String("admin");
    TSessionValues v;

    // Everything that can refuse the login is read and decided first;
    // nothing is written before the last refusal has passed.
    v.userId = FieldText(user, "ROWNO");
    // A successful login calls `step` twelve times; refusals return after four, five or six calls.
    step();
    // Only the exact text "True" turns the policy on; it governs both the other-session check and
    // the password-change prompt.
    v.passwordPolicy = LookupValueQuiet(QStringLiteral("SELECT ZORSIFRE FROM KARTKLINIK  WHERE ROWNO = '0'"),
                                        QStringLiteral("ZORSIFRE"));
    step();
    gatherBranchAndCard(v, user, isAdmin);
    step();
    v.soundOption = LookupValue(QStringLiteral("select A35 FROM AYAR WHERE ROWNO='0'"), QStringLiteral("A35"));
    gatherFolders(v);
    step();

    const TLoginRefusal refusal = AccountRefusal(user, isAdmin, today);
    if (refusal != TLoginRefusal::None) {
        ShowMessageForm(MessageWarning, RefusalMessage(refusal));
        return false;
    }
    step();

    v.ip = GetLocalIPAddress();
    v.mac = GetLocalMacAddress();
    // Answering no here aborts before anything has been written.
    if (v.passwordPolicy == QLatin1String("True") &&
        GetRecordIsExistQuiet(OtherOpenSessionSelect(today, v.mac, v.userId))) {
        if (!ShowMessageForm(
                MessageQuestion,
                QStringLiteral("Farklı bir bilgisayarda Kelvaris oturumunuz açıktır! #Diğer bilgisayardaki "
                               "oturum kapatılacaktır. #Devam etmek istiyor musunuz ? ")))
            return false;
        v.closeOtherSessions = true;
    }
    step();

    // ThisComputer is stored and used as "localhost".
    const QString sessionServer = server.trimmed() == ThisComputer ? QStringLiteral("localhost") : server;
    // "0" is the business id, the same value given to SessionBusinessId below.
    const QStringList settings = SettingsIniLines({sessionServer, QStringLiteral("0"), v.imagePath, v.reportPath,
                                                   v.userId, userName, v.userType, v.userTitle, v.userAccountId});
    // The settings file is written before the globals, so a failed write leaves the session
    // unchanged.
    if (!WriteLineFile(SettingsIniPath(), settings)) {
        ShowMessageForm(MessageWarning, QStringLiteral("Sistem Hatası !"));
        return false;
    }
    step();

    // The session.
    SessionServer = sessionServer;
    SessionUserName = userName;
    SessionBusinessId = QStringLiteral("0");
    SessionUserId = v.userId;
    SessionUserType = v.userType;
    SessionUserTitle = v.userTitle;
    SessionUserAccountId = v.userAccountId;
    SessionStoreId = v.storeId;
    BranchesInUse = v.branchesInUse;
    SessionBranchId = v.branchId;
    SessionBranchCaption = v.branchCaption;
    SessionPasswordPolicy = v.passwordPolicy;
    SessionSoundOption = v.soundOption;
    SessionImagePath = v.imagePath;
    SessionReportPath = v.reportPath;

    // The shared datasets are reopened for the new user; the workplace dataset uses business id
    // "0".
    DataSetOpen(*FormData->DataSetKullanici,
                QStringLiteral("Select * From KULLANICI Where ROWNO = ") + QuotedSql(SessionUserId));
    DataSetOpen(*FormData->DatasetKullaniciYetkileri,
                QStringLiteral("Select * From KULLANICIYETKILERI Where KULLANICIID = ") + QuotedSql(SessionUserId));
    DataSetOpen(*FormData->DataSetIsyeri,
                QStringLiteral("Select * From KARTKLINIK Where ROWNO = ") + QuotedSql(SessionBusinessId));
    DataSetOpen(*FormData->DatasetSube, v.branchSelect);
    step();

    // Runs after SessionUserId is set, because the reminder row records it.
    addReminderRow();
    if (v.databaseIni && userName != QLatin1String("kelvaris")) {
        QStringList lines = *v.databaseIni;
        lines[1] = userName;
        WriteDatabaseIni(lines);
    }
    // The logo is reset first, so a missing Logo.Bmp leaves it empty rather than keeping the
    // previous user's logo.
    FormData->ImageLogo = QPixmap();
    FormData->ImageLogo.load(ResolvePath(SessionImagePath, QStringLiteral("Logo.Bmp")));
    step();

    // The login record; the user's records on other computers are closed
    // only when he chose so.
    const QString time = TimeToTr(QStringLiteral("Tr"), QTime::currentTime());
    // The new row number is kept in the session; the update that closes other sessions excludes
    // this row.
    SessionLoginRowNo = NewRowNo();
    TrySQLGonder(LoginRecordInsert(SessionLoginRowNo, SessionUserId, today, time, v.ip, v.mac));
    if (v.closeOtherSessions)
        SQLGonder(CloseOtherSessionsUpdate(today, time, SessionLoginRowNo, SessionUserId));
    step();

    // Closing the form without a change does not stop the login.
    if (SessionPasswordPolicy == QLatin1String("True") && PasswordChangeDue(fieldDate(user, "SONSIFRETARIH"), today)) {
        try {
            // A missing hook is skipped, and exceptions from it are swallowed along with it.
            if (shellCalls().openPasswordChange)
                shellCalls().openPasswordChange();
        } catch (const std::exception &) {
        }
    }
    step();

    DataSetOpen(*FormData->DataSetKur, QStringLiteral("Select * From KUR WHERE ROWNO = '0'"));
    // A blank active currency opens the currency form; SessionCurrency is read only after that
    // form has had its turn.
    if (FieldText(*FormData->DataSetKur, "AKTIFPARABIRIMI").trimmed().isEmpty())
        ShowActiveCurrencyForm();
    SessionCurrency = FieldText(*FormData->DataSetKur, "AKTIFPARABIRIMI");
    if (shellCalls().createTreatmentForm)
        shellCalls().createTreatmentForm();
    step();

    // These are set last, so they change only on a fully successful login.
    LoggedIn = true;
    LocalIPAddress = v.ip;
    LocalMacAddress = v.mac;
    return true;
}
