/*
 * Builds the SQL text of the user editor by concatenation, passing each value through QuotedSql,
 * and turns datasets and the rights catalogue into plain rows. Flag columns are handled as the
 * strings "True" and "False". Rights flow from RightRows, which reads a dataset, through
 * UserRightsView or BulkRightRows, which merge the rows with the catalogue tree, to statement
 * lists that the caller runs as one unit. UserWithPassword is the one function here that opens a
 * query itself, and the others only return text or values.
 */
#include "UserSql.h"

#include "DataSetSave.h"
#include "DataSets.h"
#include "Database.h"
#include "DateUtils.h"
#include "PickSql.h"
#include "Passwords.h"
#include "SqlText.h"
#include "TextHelpers.h"

namespace {

// Flags are compared with this exact, case-sensitive text, so "true", an empty value or any other
// text counts as not set.
const QString True = QStringLiteral("True");

// A column the dataset lacks gives an empty string instead of an error, so a row missing that
// column just has empty fields.
QString fieldText(const TClientDataSet &rows, int row, const char *name)
{
    const TField *field = rows.FindField(QLatin1String(name));
    return field ? rows.CellText(row, field->Index()) : QString();
}

} // namespace

// --- The users list ---------------------------------------------------------------

QString UserListSelect(const QString &branchId)
{
    // The branch filter comes from BranchCondition and sits between the table and the ordering.
    return QStringLiteral("Select ROWNO, KULLANICIADI From KULLANICI ") + BranchCondition(branchId, "WHERE") +
           QStringLiteral(" Order By KULLANICIADI");
}

QList<TUserLine> UserLines(const TClientDataSet &rows)
{
    // The administrator line is seeded first, so it is listed even when the table is empty.
    // Example: rows (0, admin) and (5, ali) give [(admin, 0), (ali, 5)], because the row with id
    // "0" is skipped.
    QList<TUserLine> lines{{AdminName, AdminId}};
    for (int i = 0; i < rows.RecordCount(); ++i) {
        const QString id = fieldText(rows, i, "ROWNO");
        if (id != AdminId)
            lines.append({fieldText(rows, i, "KULLANICIADI"), id});
    }
    return lines;
}

// --- The card ------------------------------------------------------------------------

QString UserCardSelect(const QString &rowNo)
{
    return QStringLiteral("Select ROWNO, KULLANICIADI, HESAPTURU, HESAPCARIID, ADI, SOYADI, SUBE_ID, KILITLIMI, "
                          "WEBYASAK, KULLANIMSURESIDOLSUN, KULLANIMSURESI, IZINBASTARIH, IZINBITTARIH, KAYITTARIHI, "
                          "KAYITSAATI, KAYDEDEN, SILINDI From KULLANICI Where ROWNO = ") +
           QuotedSql(rowNo);
}

QString UserByNameSelect(const QString &name)
{
    return QStringLiteral("Select ROWNO, KULLANICIADI From KULLANICI Where KULLANICIADI = ") + QuotedSql(name);
}

QString ClinicRowSelect()
{
    // The clinic settings live in the row with ROWNO '0', the same row StrongPasswordUpdate
    // writes.
    return QStringLiteral("Select * From KARTKLINIK Where ROWNO = '0'");
}

QString StrongPasswordUpdate(bool on)
{
    return QStringLiteral("UPDATE KARTKLINIK SET ZORSIFRE='") + TrueFalse(on) + QStringLiteral("' WHERE ROWNO='0'");
}

QStringList UserCardSaveStatements(TClientDataSet &card, const QString &name, const QString &passwordHash,
                                   bool strongPasswords)
{
    TClientDataSet delta;
    // Only the card row's pending change becomes statements here, through ChangeStatements on the
    // delta.
    card.GetDelta(delta);
    QStringList statements = ChangeStatements(delta, QStringLiteral("KULLANICI"));
    QString sets = QStringLiteral("KULLANICIADI = ") + QuotedSql(name);
    // An empty hash means no new password was typed, so SIFRE is left untouched.
    if (!passwordHash.isEmpty())
        sets += QStringLiteral(", SIFRE = ") + QuotedSql(passwordHash);
    // This name update comes after the delta's statements, so when the list is run in order the
    // typed name is the one left in the row.
    statements << QStringLiteral("UPDATE KULLANICI SET ") + sets + QStringLiteral(" WHERE ROWNO = ") +
                      QuotedSql(card.FieldByName(QStringLiteral("ROWNO"))->AsString());
    statements << StrongPasswordUpdate(strongPasswords);
    return statements;
}

// --- Rights ------------------------------------------------------------------------------

bool TRightRow::AnyTicked() const
{
    // Any one of the four flags exactly "True" makes the row count as a granted right.
    return Read == True || Add == True || Delete == True || Edit == True;
}

QString RightKey(const QString &userId, const QString &code)
{
    // The user id and code are joined with no separator: user "12" with code "1020" gives
    // "121020".
    return userId + code;
}

QString UserRightsSelect(const QString &userId)
{
    return QStringLiteral("Select * From KULLANICIYETKILERI where KULLANICIID = ") + QuotedSql(userId) +
           QStringLiteral(" order by ROWNO");
}

QString RightByKeySelect(const QString &key)
{
    return QStringLiteral("Select * From KULLANICIYETKILERI where ROWNO = ") + QuotedSql(key);
}

std::vector<TRightRow> RightRows(const TClientDataSet &rows)
{
    std::vector<TRightRow> out;
    // An inactive dataset yields no rows instead of reading its fields.
    if (!rows.Active())
        return out;
    for (int i = 0; i < rows.RecordCount(); ++i) {
        TRightRow r;
        r.UserId = fieldText(rows, i, "KULLANICIID");
        r.GroupCode = fieldText(rows, i, "YETKIGRUPKODU");
        r.GroupCaption = fieldText(rows, i, "YETKIGRUBU");
        r.Code = fieldText(rows, i, "YETKIKODU");
        r.Caption = fieldText(rows, i, "YETKIADI");
        r.LongCaption = fieldText(rows, i, "YETKIUZUNADI");
        r.Read = fieldText(rows, i, "OKUMA");
        r.Add = fieldText(rows, i, "EKLEME");
        r.Delete = fieldText(rows, i, "SILME");
        r.Edit = fieldText(rows, i, "DUZELTME");
        out.push_back(r);
    }
    return out;
}

QString RightInsert(const TRightRow &row)
{
    // The values follow the column list of the INSERT below one for one, with the key from Key()
    // first.
    const QStringList values = {row.Key(),       row.UserId, row.GroupCode, row.GroupCaption, row.Code, row.Caption,
                                row.LongCaption, row.Read,   row.Add,       row.Delete,       row.Edit};
    QStringList quoted;
    for (const QString &v : values)
        quoted << QuotedSql(v);
    return QStringLiteral("INSERT INTO KULLANICIYETKILERI (ROWNO, KULLANICIID, YETKIGRUPKODU, YETKIGRUBU, YETKIKODU, "
                          "YETKIADI, YETKIUZUNADI, OKUMA, EKLEME, SILME, DUZELTME) Values (") +
           quoted.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString RightFlagsUpdate(const QString &key, bool add, bool edit, bool remove)
{
    // The parameter order is add, edit, remove, and each goes to its own column (EKLEME, DUZELTME,
    // SILME).
    return QStringLiteral("Update KULLANICIYETKILERI Set EKLEME = '") + TrueFalse(add) +
           QStringLiteral("', DUZELTME = '") + TrueFalse(edit) + QStringLiteral("', SILME = '") + TrueFalse(remove) +
           QStringLiteral("' Where ROWNO = ") + QuotedSql(key);
}

QString RightDelete(const QString &key)
{
    return QStringLiteral("Delete From KULLANICIYETKILERI Where ROWNO = ") + QuotedSql(key);
}

QString UserRightsDelete(const QString &userId)
{
    return QStringLiteral("Delete From KULLANICIYETKILERI Where KULLANICIID = ") + QuotedSql(userId);
}

QString HeldRightCaption(const QString &caption, const TRightRow &held)
{
    QString text = caption + QStringLiteral(" >> Yetki : [Giriş]");
    if (held.Add == True)
        text += QStringLiteral(" [Ekleme]");
    if (held.Delete == True)
        text += QStringLiteral(" [Silme]");
    if (held.Edit == True)
        text += QStringLiteral(" [Düzeltme]");
    return text;
}

std::vector<TRightNode> UserRightsView(const std::vector<TRightNode> &catalogue, const std::vector<TRightRow> &held)
{
    // The map points into `held`, so it is valid only during this call. When two rows share a
    // code, the later row replaces the earlier one.
    QHash<QString, const TRightRow *> byCode;
    for (const TRightRow &r : held)
        byCode.insert(r.Code, &r);
    std::vector<TRightNode> view;
    for (const TRightNode &node : catalogue) {
        // Any node with children is treated as a group and filtered recursively. The kept group
        // gets code 0 and a caption without flags.
        if (!node.Children.empty()) {
            TRightNode group{node.NodeKind, 0, node.Caption, UserRightsView(node.Children, held)};
            // A group left without rights goes.
            if (!group.Children.empty())
                view.push_back(std::move(group));
            continue;
        }
        // Leaf nodes that are not rights, such as separators, are dropped.
        if (node.NodeKind != TRightNode::Right)
            continue;
        // The catalogue code is matched as decimal text: 1020 finds a row whose Code is "1020" but
        // not "01020".
        const TRightRow *row = byCode.value(QString::number(node.Code));
        if (row)
            view.push_back({node.NodeKind, node.Code, HeldRightCaption(node.Caption, *row), {}});
    }
    return view;
}

std::vector<TRightRow> BulkRightRows(const QString &userId, const std::vector<TRightNode> &catalogue,
                                     const std::vector<TRightRow> &held)
{
    QHash<QString, const TRightRow *> byCode;
    for (const TRightRow &r : held)
        byCode.insert(r.Code, &r);
    std::vector<TRightRow> rows;
    // A right the user does not hold keeps the four "False" defaults. A held one gets Read set to
    // "True", and its other flags are normalised to "True" or "False".
    const auto add = [&](const TRightNode &right, const QString &groupCode, const QString &groupCaption) {
        TRightRow r;
        r.UserId = userId;
        r.GroupCode = groupCode;
        r.GroupCaption = groupCaption;
        r.Code = QString::number(right.Code);
        r.Caption = right.Caption;
        if (const TRightRow *h = byCode.value(r.Code)) {
            // A held right shows its entry ticked and its own flags.
            r.Read = True;
            r.Add = TrueFalse(h->Add == True);
            r.Delete = TrueFalse(h->Delete == True);
            r.Edit = TrueFalse(h->Edit == True);
        }
        rows.push_back(r);
    };
    // A top-level right is its own group: right 1020 "X" gets GroupCode "1020" and GroupCaption
    // "X". For other nodes only their direct right children are added.
    for (const TRightNode &node : catalogue) {
        if (node.NodeKind == TRightNode::Right) {
            add(node, QString::number(node.Code), node.Caption);
            continue;
        }
        for (const TRightNode &child : node.Children)
            if (child.NodeKind == TRightNode::Right)
                add(child, QString::number(node.Code), node.Caption);
    }
    return rows;
}

QStringList BulkRightsSaveStatements(const QString &userId, const std::vector<TRightRow> &rows)
{
    // Everything is deleted first and only ticked rows are inserted again, so a right whose ticks
    // were all cleared disappears.
    QStringList statements{UserRightsDelete(userId)};
    for (const TRightRow &r : rows)
        if (r.AnyTicked())
            statements << RightInsert(r);
    return statements;
}

// --- Cloning ------------------------------------------------------------------------------

QStringList CloneStatements(const TCloneTarget &target, const std::vector<TRightRow> &source,
                            const QSet<QString> &targetCodes)
{
    QStringList statements;
    // A new target gets its user row with the given hash and "False" for time-limited use, locked
    // and deleted.
    if (target.IsNew)
        statements << QStringLiteral("INSERT INTO KULLANICI (ROWNO, KULLANICIADI, SIFRE, KULLANIMSURESIDOLSUN, "
                                     "KILITLIMI, SILINDI) Values (") +
                          QuotedSql(target.Id) + QLatin1Char(',') + QuotedSql(target.Name) + QLatin1Char(',') +
                          QuotedSql(target.PasswordHash) + QStringLiteral(",'False','False','False')");
    // A new target's id is cleared too, so no leftover rights under that id mix with the copies.
    if (target.DropOldRights || target.IsNew)
        statements << UserRightsDelete(target.Id);
    // Each row is copied by value, so setting UserId changes neither `source` nor its key, and
    // Key() in RightInsert then uses the target id.
    for (TRightRow r : source) {
        // When old rights stay, a code the target already holds is skipped. For example, a target
        // holding "1020" keeps its own 1020 row and the source's 1020 row is not copied, so no
        // second row with the same key is inserted.
        if (!target.DropOldRights && !target.IsNew && targetCodes.contains(r.Code))
            continue;
        r.UserId = target.Id;
        statements << RightInsert(r);
    }
    return statements;
}

// --- Password change ---------------------------------------------------------------------

QString PasswordChangeWarning(bool oldMatches, const QString &oldPassword, const QString &newPassword,
                              const QString &repeat, bool strongPasswords)
{
    // The first failing check wins. A wrong old password with empty new fields gives only the
    // wrong-old message. With strong rules off, "abc" typed twice passes every check up to the
    // five-character one.
    if (!oldMatches)
        return QStringLiteral("Eski şifreyi yanlış girdiniz !");
    if (newPassword.isEmpty() || repeat.isEmpty())
        return QStringLiteral("Şifre alanları boş girilemez !");
    // CheckPasswordRules fills `message` with its own warning text, which is returned as it is.
    if (QString message; strongPasswords && !CheckPasswordRules(newPassword, message))
        return message;
    if (newPassword == oldPassword)
        return QStringLiteral("Eski şifrenizden farklı bir şifre belirleyiniz !");
    if (newPassword != repeat)
        return QStringLiteral("Sifre ve şifre-tekrarı aynı değil !");
    // The length is counted in UTF-16 code units.
    if (newPassword.size() < 5)
        return QStringLiteral("Şifre en az beş karakter olmalıdır");
    return {};
}

QString PasswordChangeUpdate(const QString &rowNo, const QString &passwordHash, const QDate &today)
{
    return QStringLiteral("Update KULLANICI Set SIFRE = ") + QuotedSql(passwordHash) +
           QStringLiteral(", SONSIFRETARIH = ") + QuotedSql(DateToSQL(today)) + QStringLiteral(" Where ROWNO = ") +
           QuotedSql(rowNo);
}

QString UserWithPassword(const QString &name, const QString &typed)
{
    TClientDataSet rows;
    // Only the name goes into the query. The typed password is compared in code against the stored
    // SIFRE value.
    DataSetOpen(rows, QStringLiteral("Select ROWNO, SIFRE From KULLANICI Where KULLANICIADI = ") + QuotedSql(name));
    // Column 0 is ROWNO and column 1 is SIFRE, in the select's order. Rows with a null SIFRE are
    // skipped, and among several rows with the same name the first one that matches wins.
    for (int i = 0; i < rows.RecordCount(); ++i)
        if (!rows.CellIsNull(i, 1) && MatchPassword(rows.CellText(i, 1), typed) != TPasswordMatch::NoMatch)
            return rows.CellText(i, 0);
    return {};
}

// --- Account picker ------------------------------------------------------------------------

QString AccountCardsSelect(const QString &kind, const QString &branchId)
{
    // Any kind other than exactly "Doktor" reads from KARTPERSONEL.
    const bool doctor = kind == QLatin1String("Doktor");
    const QString table = doctor ? QStringLiteral("KARTDOKTOR") : QStringLiteral("KARTPERSONEL");
    // Max picks a single branch caption, and IFNULL gives 'MERKEZ' when the card's SUBE_ID matches
    // no branch.
    return QStringLiteral("Select CARI_ID, UNVANI, ADI, SOYADI, EMAIL, ") +
           (doctor ? QStringLiteral("UZMANLIKALANI") : QStringLiteral("GOREVI")) +
           QStringLiteral(", EVTELEFONU, CEPTELEFONU, IFNULL((Select Max(UNVANI) From SUBELER Where CARI_ID = ") +
           table + QStringLiteral(".SUBE_ID),'MERKEZ') as SUBE From ") + table +
           QStringLiteral(" Where SILINDI <> 'True'") + BranchCondition(branchId);
}

QStringList UserDeleteStatements(const QString &rowNo)
{
    // The rights are deleted by KULLANICIID, which holds the same ROWNO as the user row.
    return {QStringLiteral("DELETE FROM KULLANICI WHERE ROWNO = ") + QuotedSql(rowNo), UserRightsDelete(rowNo)};
}
