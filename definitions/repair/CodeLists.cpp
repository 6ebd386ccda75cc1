/*
 * Turns the central service's code-list answers into statement lists that empty and refill one
 * local table and runs them, and builds the VEM views from the rows of SKRS_VEM after copying them
 * from a reference server. Each list's function turns answer items into value tuples with row and
 * hands them to replaceStatements, which puts the delete first and batches the inserts.
 * DownloadCodeList picks that function by list kind inside RunPeerCall and passes only a non-empty
 * result to SQLGonderUnit. BuildVemViews reads and checks every row before it executes anything,
 * then executes in two passes. FetchVemDefinitions reads both remote tables before it sends either
 * local replacement.
 */
#include "CodeLists.h"

#include "Database.h"
#include "PeerCall.h"
#include "RemoteSql.h"
#include "SqlText.h"

#include <QRegularExpression>

using namespace kelvaris;

namespace {

// Rows per INSERT: the whole diagnosis list in a few dozen statements.
constexpr int RowsPerInsert = 500;

// "delete from <table>" and the rows in multi-row inserts.
QStringList replaceStatements(const QString &table, const QString &columns, const QStringList &rows)
{
    // With no rows the list holds only the delete. For example, 1,200 rows give the delete
    // followed by three inserts of 500, 500 and 200 rows.
    QStringList statements{QStringLiteral("delete from ") + table};
    // mid(i, RowsPerInsert) takes whatever is left at the end, so the last batch may be shorter
    // than the others.
    for (qsizetype i = 0; i < rows.size(); i += RowsPerInsert)
        statements << QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                          .arg(table, columns, rows.mid(i, RowsPerInsert).join(QLatin1Char(',')));
    return statements;
}

// Values go in exactly as given: the callers quote text with QuotedSql and pass numbers through
// number, so each element is already SQL.
QString row(std::initializer_list<QString> values)
{
    return QLatin1Char('(') + QStringList(values).join(QLatin1Char(',')) + QLatin1Char(')');
}

QString number(qint64 n)
{
    return QString::number(n);
}

} // namespace

// Each answer item becomes one row of code and name, both quoted text.
QStringList DiagnosisStatements(const kelvaris::ArrayOfTaniListModel &answer)
{
    QStringList rows;
    for (const TaniListModel &t : answer)
        rows << row({QuotedSql(t.Tani_Kodu), QuotedSql(t.Tani)});
    return replaceStatements(QStringLiteral("tani_icd10"), QStringLiteral("KOD,ADI"), rows);
}

// The id and the order number go in unquoted as numbers; the country and nationality names are
// quoted.
QStringList CountryStatements(const kelvaris::ArrayOfUlkelerModel &answer)
{
    QStringList rows;
    for (const UlkelerModel &u : answer)
        rows << row({number(u.TOVEKID), QuotedSql(u.ULKE), QuotedSql(u.UYRUK), number(u.SIRANO)});
    return replaceStatements(QStringLiteral("ULKELER"), QStringLiteral("ID,ULKE_ADI,ULKE_KODU,SIRA_NO"), rows);
}

QStringList ForeignPatientTypeStatements(const kelvaris::ArrayOfYabanciHastaTuruModel &answer)
{
    // A fixed row with ROWNO '0' comes first, ahead of the service's types. Each row, that one
    // included, gets SILINDI 'False'. The service's numeric ID is quoted, so it goes in as text
    // just like the fixed row.
    QStringList rows{
        row({QStringLiteral("'0'"), QuotedSql(QStringLiteral("0.LÜTFEN SEÇİNİZ")), QStringLiteral("'False'")})};
    for (const YabanciHastaTuruModel &y : answer)
        rows << row({QuotedSql(number(y.ID)), QuotedSql(y.strTurizmTuru), QStringLiteral("'False'")});
    return replaceStatements(QStringLiteral("turizmgruplari"), QStringLiteral("ROWNO,TURIZMGRUBU,SILINDI"), rows);
}

QStringList RadiologyFormStatements(const kelvaris::ArrayOfRadyolojiFormu &answer)
{
    QStringList forms, items;
    for (const RadyolojiFormu &f : answer) {
        forms << row({number(f.Id), QuotedSql(f.strRadyolojiFormu)});
        // Each item keeps its own radyolojiFormuId, so items stay tied to their form by id and not
        // by their position.
        for (const RadyolojiFormuDetay &d : f.radyolojiFormuDetays)
            items << row(
                {number(d.Id), QuotedSql(d.strRadyolojiFormuDetay), number(d.puan), number(d.radyolojiFormuId)});
    }
    // Items go before their forms, and come back after them.
    const QStringList itemStatements = replaceStatements(
        QStringLiteral("radyolojiformudetay"), QStringLiteral("ID,RADYOLOJIDETAY,PUAN,RADYOLOJIFORMU_ID"), items);
    const QStringList formStatements =
        replaceStatements(QStringLiteral("radyolojiformu"), QStringLiteral("ID,RADYOLOJIFORMU"), forms);
    // first() of each list is its delete and mid(1) holds its inserts. Example: 2 forms and 700
    // items give delete items, delete forms, one form insert, then item inserts of 500 and 200.
    // Even with no items, itemStatements still holds its delete, so first() always has a value.
    return QStringList{itemStatements.first(), formStatements.first()} + formStatements.mid(1) + itemStatements.mid(1);
}

QString CodeListQuestion(TCodeList list)
{
    // Each of the four kinds has its own text; any other value falls through to an empty string.
    switch (list) {
    case TCodeList::RadiologyForms:
        return QStringLiteral("Radyoloji Değerlendime Formlarınız güncellenecektir. #Formlarınız güncelse bu işleme "
                              "gerek yoktur. #Devam etmek istiyor musunuz?");
    case TCodeList::Diagnoses:
        return QStringLiteral("Tanı listeleriniz güncellenecektir. #Tanı listeleriniz güncelse bu işleme gerek yoktur. "
                              "#Devam etmek istiyor musunuz?");
    case TCodeList::ForeignPatientTypes:
        return QStringLiteral("Yabancı Hasta Türleriniz güncellenecektir. #Yabancı Hasta Türü verileriniz güncelse bu "
                              "işleme gerek yoktur. #Devam etmek istiyor musunuz?");
    case TCodeList::Countries:
        return QStringLiteral("Ülke bilgileri güncellenecektir. #Ülke verileriniz güncelse bu işleme gerek yoktur. "
                              "#Devam etmek istiyor musunuz?");
    }
    return {};
}

QString CodeListDoneMessage(TCodeList list)
{
    switch (list) {
    case TCodeList::RadiologyForms:
        return QStringLiteral("Radyolojı Değerlendirme Formları Başarıyla Getirilmiştir");
    case TCodeList::Diagnoses:
        return QStringLiteral("Tanı Listesi Sağlık Bakanlığından Başarıyla Getirilmiştir");
    case TCodeList::ForeignPatientTypes:
        return QStringLiteral("Yabancı Hasta Türü SKRS den Başarıyla Getirilmiştir");
    case TCodeList::Countries:
        return QStringLiteral("Ülke verileriniz SKRS den Başarıyla Getirilmiştir");
    }
    return {};
}

// Both the service call and the statement building run inside RunPeerCall. Any std::exception it
// throws becomes false before any statement is sent.
bool DownloadCodeList(TCodeList list)
{
    QStringList statements;
    try {
        statements = RunPeerCall<QStringList>([list] {
            const KelvarisSoap service = GetKelvarisSoap();
            // An empty answer is a service out of order, not an empty list.
            const auto replace = [](const auto &answer, QStringList (*statements)(decltype(answer))) {
                return answer.empty() ? QStringList() : statements(answer);
            };
            switch (list) {
            case TCodeList::RadiologyForms:
                return replace(service.RadyolojiFormuListe(), RadiologyFormStatements);
            case TCodeList::Diagnoses:
                return replace(service.SKRSTaniListe(), DiagnosisStatements);
            case TCodeList::ForeignPatientTypes:
                return replace(service.SKRSYabanciHastaTuru(), ForeignPatientTypeStatements);
            case TCodeList::Countries:
                return replace(service.SKRSGetUlke(), CountryStatements);
            }
            return QStringList();
        });
    } catch (const std::exception &) {
        return false;
    }
    // This is empty for an empty answer or an unknown kind; the table is then left untouched.
    if (statements.isEmpty())
        return false;
    SQLGonderUnit(statements);
    return true;
}

bool IsVemViewName(const QString &name)
{
    // 1 to 64 letters, digits or "_": "VEM_HASTA" passes, but "a-b" and the empty name do not.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    return plain.match(name).hasMatch();
}

bool IsVemViewStatement(const QString &statement, const QString &viewName)
{
    if (!IsVemViewName(viewName))
        return false;
    // Trailing semicolons are stripped along with the spaces between them: "CREATE VIEW v AS
    // SELECT 1 ; ;" becomes "CREATE VIEW v AS SELECT 1". Any ";" still left, even one inside a
    // quoted literal, refuses the statement.
    QString s = statement.trimmed();
    while (s.endsWith(QLatin1Char(';')))
        s = s.chopped(1).trimmed();
    // One statement: no statement separator outside the view's own text.
    if (s.contains(QLatin1Char(';')))
        return false;
    static const QRegularExpression head(
        QStringLiteral("^(?:CREATE\\s+(?:OR\\s+REPLACE\\s+)?|ALTER\\s+)VIEW\\s+`?([A-Za-z0-9_]+)`?\\s+AS\\s+SELECT\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(s);
    // The name after VIEW, with or without backticks, must equal viewName, letter case ignored:
    // "create view `Abc` as select ..." passes for "ABC".
    return m.hasMatch() && m.captured(1).compare(viewName, Qt::CaseInsensitive) == 0;
}

TVemResult BuildVemViews()
{
    TClientDataSet views;
    DataSetOpen(views, QStringLiteral("SELECT * FROM SKRS_VEM"));
    // Views are built only from fetched definitions, so an empty SKRS_VEM stops here before
    // anything is dropped.
    if (views.IsEmpty())
        return {false, QStringLiteral("Önce 1. tuşa basarak vem tablo oluşturma verilerini getiriniz !")};
    struct View {
        QString name, empty, full;
        bool filled;
    };
    std::vector<View> list;
    for (views.First(); !views.Eof(); views.Next()) {
        View v{views.FieldByName(QStringLiteral("TABLENAME"))->AsString().trimmed(),
               views.FieldByName(QStringLiteral("VIEW_SQLBOS"))->AsString(),
               views.FieldByName(QStringLiteral("VIEW_SQL"))->AsString(),
               views.FieldByName(QStringLiteral("DOLU_TABLE"))->AsString() == QLatin1String("True")};
        // Only a filled view's full definition is ever run, so an unfilled row's VIEW_SQL is not
        // checked. A single refused row returns before any view changes.
        if (!IsVemViewStatement(v.empty, v.name) || (v.filled && !IsVemViewStatement(v.full, v.name)))
            return {false, QStringLiteral("VEM görüntüsü tanımı kabul edilmedi : ") + v.name.left(64) +
                               QStringLiteral("#Hiçbir görüntü değiştirilmedi.")};
        list.push_back(v);
    }
    // View statements belong to this database's structure: they run on the
    // connection as they are, outside the journal.
    for (const View &v : list) {
        DBConnection->Execute(QStringLiteral("DROP VIEW IF EXISTS ") + QuotedIdentifier(v.name));
        DBConnection->Execute(v.empty);
    }
    // Unfilled views are altered to select a single NULL, which replaces the empty definition the
    // first pass gave them.
    for (const View &v : list)
        DBConnection->Execute(v.filled ? v.full
                                       : QStringLiteral("ALTER VIEW ") + QuotedIdentifier(v.name) +
                                             QStringLiteral(" AS SELECT NULL"));
    return {true, QStringLiteral("VEM görüntüleri başarıyla getirilmiştir")};
}

namespace {

// The remote rows as batched inserts of the local table, after its delete.
QStringList copyStatements(TClientDataSet &remote, const QString &table, const QStringList &remoteColumns,
                           const QStringList &localColumns)
{
    QStringList rows;
    for (remote.First(); !remote.Eof(); remote.Next()) {
        QStringList values;
        for (const QString &c : remoteColumns) {
            const TField *f = remote.FindField(c);
            // A column the remote result lacks, or a null value, becomes NULL. Every other value
            // is quoted as text, whatever its type.
            values << (f && !f->IsNull() ? QuotedSql(f->AsString()) : QStringLiteral("NULL"));
        }
        rows << QLatin1Char('(') + values.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // Column i of remoteColumns fills column i of localColumns, so both lists must have the same
    // length and order.
    return replaceStatements(table, localColumns.join(QLatin1Char(',')), rows);
}

} // namespace

TVemResult FetchVemDefinitions(TRemoteSqlConnection &reference)
{
    TClientDataSet views, codes;
    reference.Query(QStringLiteral("SELECT * FROM SKRS_VEM_TABLE"), views);
    reference.Query(QStringLiteral("SELECT * FROM SKRS_VEM_REFERANS"), codes);
    const QStringList viewColumns{QStringLiteral("TABLENAME"), QStringLiteral("VIEW_SQL"),
                                  QStringLiteral("VIEW_SQLBOS"), QStringLiteral("DOLU_TABLE")};
    // The remote KODU lands in the local ROWNO; the other four columns keep their names.
    SQLGonderUnit(copyStatements(views, QStringLiteral("SKRS_VEM"), QStringList{QStringLiteral("KODU")} + viewColumns,
                                 QStringList{QStringLiteral("ROWNO")} + viewColumns));
    const QStringList codeColumns{QStringLiteral("REFERANS_KODU"), QStringLiteral("KOD_TURU"),
                                  QStringLiteral("REFERANS_ADI"),  QStringLiteral("SKRS_KODU"),
                                  QStringLiteral("MEDULA_KODU"),   QStringLiteral("MKYS_KODU"),
                                  QStringLiteral("TIG_KODU")};
    // The views' table is replaced first; the reference codes follow as a separate unit.
    SQLGonderUnit(copyStatements(codes, QStringLiteral("VEM_REFERANS_KODLAR"), codeColumns, codeColumns));
    return {true, QStringLiteral("VEM verileri başarıyla getirilmiştir")};
}
