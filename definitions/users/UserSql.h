// Selects, statements and computations of the user editor, apart from its
// widgets so that they can be tested on their own.  Every user name, branch
// key and right value goes into the statements quoted; passwords only ever
// reach a statement as their hash.
#pragma once
#include "Rights.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

class TClientDataSet;

// The built-in administrator: listed first, never a row of the list.
inline const QString AdminName = QStringLiteral("admin");
inline const QString AdminId = QStringLiteral("0");
// Login names and passwords are at most this long, as typed.
inline constexpr int UserTextLength = 20;

// --- The users list ---------------------------------------------------------------
// The users of a branch ("none": of every branch) in the order of their names.
QString UserListSelect(const QString &branchId);
struct TUserLine {
    QString Name;
    QString Id;
    bool operator==(const TUserLine &o) const { return Name == o.Name && Id == o.Id; }
};
// "admin" with id "0" first, then every row of `rows` but the one of "0".
QList<TUserLine> UserLines(const TClientDataSet &rows);

// --- The card ------------------------------------------------------------------------
// The card's columns of one user, never his password; ROWNO first (the save's key).
QString UserCardSelect(const QString &rowNo);
QString UserByNameSelect(const QString &name);
QString ClinicRowSelect();
// The clinic-wide strong-password option.
QString StrongPasswordUpdate(bool on);
// What a save of the card sends: the card row's pending change, the login
// name exactly as typed (a dataset save would turn its quotes into blanks,
// and the login would not find it) with the new password's hash when one was
// typed, and the strong-password option.
QStringList UserCardSaveStatements(TClientDataSet &card, const QString &name, const QString &passwordHash,
                                   bool strongPasswords);

// --- Rights ------------------------------------------------------------------------------
// A row of KULLANICIYETKILERI: its key is the user's ROWNO followed by the code.
struct TRightRow {
    QString UserId, GroupCode, GroupCaption, Code, Caption, LongCaption;
    QString Read = QStringLiteral("False"), Add = QStringLiteral("False"), Delete = QStringLiteral("False"),
            Edit = QStringLiteral("False");
    QString Key() const { return UserId + Code; }
    // Adding, editing or deleting ticked: the row grants the right.
    bool AnyTicked() const;
};
QString RightKey(const QString &userId, const QString &code);
QString UserRightsSelect(const QString &userId);
QString RightByKeySelect(const QString &key);
// The rows of a rights dataset (the current values, in its order).
std::vector<TRightRow> RightRows(const TClientDataSet &rows);
QString RightInsert(const TRightRow &row);
QString RightFlagsUpdate(const QString &key, bool add, bool edit, bool remove);
QString RightDelete(const QString &key);
QString UserRightsDelete(const QString &userId);

// The card's view of the catalogue: only the rights the user holds, each
// captioned with its flags (caption >> Yetki : [Giriş] [Ekleme] [Silme]
// [Düzeltme]); groups keep their place with the code 0 and go when they are
// left without rights; separators go.
std::vector<TRightNode> UserRightsView(const std::vector<TRightNode> &catalogue, const std::vector<TRightRow> &held);
QString HeldRightCaption(const QString &caption, const TRightRow &held);

// The bulk editor's rows: every right of the catalogue in tree order, its four
// flags "False", or those of the row the user holds (entry "True").
std::vector<TRightRow> BulkRightRows(const QString &userId, const std::vector<TRightNode> &catalogue,
                                     const std::vector<TRightRow> &held);
// The bulk save as one unit: every right of the user goes, the rows with a
// tick come back; a row with no tick at all is no right.
QStringList BulkRightsSaveStatements(const QString &userId, const std::vector<TRightRow> &rows);

// --- Cloning ------------------------------------------------------------------------------
struct TCloneTarget {
    QString Id;
    QString Name;
    bool IsNew = false;        // made by the clone with the default password
    QString PasswordHash;      // of a new target
    bool DropOldRights = true; // the target's own rights go first
};
// One unit: the new user row, the removal of the target's rights, a copy of
// every source right under the target's key.  When the old rights stay, a
// right the target holds already keeps its row and is not copied.
QStringList CloneStatements(const TCloneTarget &target, const std::vector<TRightRow> &source,
                            const QSet<QString> &targetCodes);

// --- Password change ---------------------------------------------------------------------
// The first warning the change meets, in the form's order; empty when the
// change may go through.  `oldMatches`: the typed old password is the user's.
QString PasswordChangeWarning(bool oldMatches, const QString &oldPassword, const QString &newPassword,
                              const QString &repeat, bool strongPasswords);
QString PasswordChangeUpdate(const QString &rowNo, const QString &passwordHash, const QDate &today);
// The ROWNO of the user `name` whose stored password is `typed`; empty when none.
QString UserWithPassword(const QString &name, const QString &typed);

// --- Account picker ------------------------------------------------------------------------
// The undeleted cards of KARTDOKTOR (kind "Doktor") or KARTPERSONEL
// ("Personel") of a branch ("none": of every branch), each with the caption
// of its branch as SUBE ("MERKEZ" for none).  The columns the picker shows
// and hands back, never the card's secrets.
QString AccountCardsSelect(const QString &kind, const QString &branchId);

// A user and his rights go together.
QStringList UserDeleteStatements(const QString &rowNo);
