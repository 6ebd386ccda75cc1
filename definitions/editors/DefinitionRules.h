// The selects and rules of the definition editors and the definition list
// pages, apart from their forms: list selects, new codes, and what a delete
// may do.  Every key and text goes into the SQL quoted.
#pragma once
#include <QString>

inline const QString EditorTamam = QStringLiteral("Tamam");
inline const QString EditorIptal = QStringLiteral("Iptal");
inline const QString ModeInsert = QStringLiteral("Insert");
inline const QString ModeEdit = QStringLiteral("Edit");

// The generic definition list: rows not deleted, of the branch when one is given.
QString DefinitionListSelect(const QString &table, const QString &branchKey);
// The coloured definition list: rows not deleted (or never marked).
QString ColourListSelect(const QString &table);

// The code of a new province after the highest numeric code of ILLER (its
// text; empty when the table has no row): that number + 1, "9000001" once the
// highest code has 8 digits or more, "1" for the first province.
QString NextProvinceCode(const QString &highestCode);

// The branch condition of the patient-group page: " WHERE SUBE_ID = '…'" for
// a branch, nothing for "none".
QString PatientGroupBranchCondition(const QString &branchId);
// The patient-group list, ordered by name (entering) or by branch first (after a change).
QString PatientGroupListSelect(const QString &branchId, bool branchFirst);
// The branch column of a unit row: the branch title, "none" when the unit has
// no known branch, "MERKEZ" on a clinic without branches.
QString UnitBranchText(const QString &branchTitle, bool branchesInUse);

// Delete rules of the pages.  The refusals give the warning to show, or
// nothing when the row may go.
QString TreatmentStateDeleteRefusal(const QString &silmeIzinYok);
QString BranchDeleteRefusal(const QString &branchKey);
// A patient group is removed for good; a unit is marked deleted.
QString PatientGroupDeleteSql(const QString &key);
QString UnitDeleteSql(const QString &key);
// Members of procedure groups that no longer exist (soft-deleted groups keep theirs).
QString OrphanGroupMembersDeleteSql();
