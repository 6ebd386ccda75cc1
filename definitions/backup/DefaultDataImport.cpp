/*
 * Loads default data into the database from a folder of XML packets, one per table named in
 * Schema.Xml. It drops every listed table, recreates all of them from the schema's _SQL statements
 * and runs the schema update. It then inserts each packet's rows inside a transaction, stamps the
 * program version and compares row counts against the packets. Helpers turn packet texts into SQL
 * literals, and the "none" marker leaves a column out of an insert. Problems go into the report's
 * warnings, and the progress callback is told about each bar's step.
 */
#include "DefaultDataImport.h"

#include "DataSets.h"
#include "FileNames.h"
#include "IniFiles.h"
#include "Passwords.h"
#include "SchemaUpdate.h"
#include "SqlText.h"
#include "Version.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace {

// Marks a value to leave out of the insert. Real literals are numbers or start with a quote, so
// they never equal it.
const QString None = QStringLiteral("none");
const QString OldVersionNote = QStringLiteral("#Eski Sürümden Arktarım işlemlerinde Normaldir");

QString doubleQuoted(const QString &text)
{
    return QLatin1Char('"') + EscapeSqlText(text) + QLatin1Char('"');
}

// Only the first ten characters are read, so a date followed by a time still parses. ISO order is
// tried before the dotted day-first form.
QDate packetDate(const QString &text)
{
    for (const char *format : {"yyyy-MM-dd", "dd.MM.yyyy"}) {
        const QDate d = QDate::fromString(text.left(10), QLatin1String(format));
        if (d.isValid())
            return d;
    }
    return QDate();
}

QTime packetTime(const QString &text)
{
    // A date-time text carries its time after the date.
    const QString t = text.size() > 10 && text[10] == QLatin1Char(' ') ? text.mid(11) : text;
    // The seconds form reads the first eight characters and the minutes form the first five.
    for (const char *format : {"HH:mm:ss", "HH:mm"}) {
        const QTime time = QTime::fromString(t.left(int(strlen(format))), QLatin1String(format));
        if (time.isValid())
            return time;
    }
    return QTime();
}

// Table names of the schema file; a name that is not a plain word is left out
// (it would go into statements unquoted).
QStringList schemaTables(QStringList &warnings)
{
    QStringList tables;
    TClientDataSet schema;
    try {
        schema.LoadFromFile(ProgramPath(QStringLiteral("Schema.Xml")));
    } catch (const EDataSetError &e) {
        warnings << QStringLiteral("Schema.Xml okunamadı !#") + e.Message();
        return tables;
    }
    // A name passes only if it is one or more word characters from start to end.
    static const QRegularExpression word(QStringLiteral("^\\w+$"));
    for (schema.First(); !schema.Eof(); schema.Next()) {
        const QString name = schema.FieldByName(QStringLiteral("_NAME"))->AsString().trimmed();
        if (word.match(name).hasMatch())
            tables << name;
    }
    return tables;
}

// A statement that fails with EDatabaseError gives false instead of raising.
bool tryExecute(TDBConnection &connection, const QString &sql)
{
    try {
        connection.Execute(sql);
        return true;
    } catch (const EDatabaseError &) {
        return false;
    }
}

// The packet of `table` in `folder`, its name matched without regard to case.
QString packetPath(const QString &folder, const QString &table)
{
    return ResolvePath(folder, table + QStringLiteral(".Xml"));
}

} // namespace

// Empty or blank text gives "none". Numeric types, and the byte types too, are printed with two
// decimals, so "12" gives 12.00, and text that does not parse gives "none". Date types become
// quoted yyyy-MM-dd, time becomes quoted HH:mm:ss, and every other type becomes an escaped
// double-quoted string.
QString ImportValueLiteral(TFieldType columnType, const QString &text)
{
    const QString value = text.trimmed();
    if (value.isEmpty())
        return None;
    switch (columnType) {
    case TFieldType::Smallint:
    case TFieldType::Integer:
    case TFieldType::Word:
    case TFieldType::Float:
    case TFieldType::BCD:
    case TFieldType::FMTBcd:
    case TFieldType::Bytes:
    case TFieldType::VarBytes: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok ? QString::number(number, 'f', 2) : None;
    }
    case TFieldType::Date:
    case TFieldType::DateTime:
    case TFieldType::TimeStamp: {
        const QDate date = packetDate(value);
        return date.isValid() ? QLatin1Char('"') + date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('"')
                              : None;
    }
    case TFieldType::Time: {
        const QTime time = packetTime(value);
        return time.isValid() ? QLatin1Char('"') + time.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char('"') : None;
    }
    default:
        return doubleQuoted(value);
    }
}

// Builds one INSERT from the packet's current record. `columns` supplies the table's own layout,
// and packet fields are matched to it by upper-cased name. Columns that are missing from the
// packet, null or without a usable literal are left out, so they take the table's default. In
// KULLANICI the SIFRE column always gets `passwordHash` instead of the packet's value. When no
// column has a value the result is empty, and the caller skips it.
QString ImportInsertStatement(const QString &table, const TClientDataSet &columns, const TClientDataSet &packet,
                              const QString &passwordHash)
{
    QHash<QString, const TField *> packetFields;
    for (int i = 0; i < packet.FieldCount(); ++i)
        packetFields.insert(packet.Fields(i)->FieldName().toUpper(), packet.Fields(i));
    const bool users = table.compare(QLatin1String("KULLANICI"), Qt::CaseInsensitive) == 0;
    QStringList names, values;
    for (int i = 0; i < columns.FieldCount(); ++i) {
        const TField *column = columns.Fields(i);
        QString literal;
        if (users && column->FieldName().compare(QLatin1String("SIFRE"), Qt::CaseInsensitive) == 0) {
            literal = doubleQuoted(passwordHash);
        } else {
            const TField *field = packetFields.value(column->FieldName().toUpper());
            literal = field && !field->IsNull() ? ImportValueLiteral(column->DataType(), field->AsString()) : None;
        }
        if (literal == None)
            continue;
        names << column->FieldName();
        values << literal;
    }
    if (names.isEmpty())
        return QString();
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(QLatin1Char(',')) +
           QStringLiteral(") Values (") + values.join(QLatin1Char(',')) + QLatin1Char(')');
}

// The built-in default is used when Tovek.ini has no such entry.
QString DefaultUserPassword()
{
    return TIniFile(ProgramPath(QStringLiteral("Tovek.ini")))
        .ReadString(QStringLiteral("DEFAULTDATA"), QStringLiteral("UserPassword"), QStringLiteral("12345"));
}

TImportReport ImportDefaultData(const TDBConnection::Params &params, const QString &folder,
                                const QString &defaultPassword, const TImportProgress &progress)
{
    TImportReport report;
    const auto step = [&](TImportBar bar, int value, int maximum) {
        if (progress)
            progress(bar, value, maximum);
    };
    // Nothing is dropped unless there is something to load in its place.
    if (!QFileInfo(folder).isDir()) {
        report.Warnings << QStringLiteral("Yedek kaynağı bulunamadı :#") + folder;
        return report;
    }
    // A schema that cannot be read, or that has no usable table name, ends the import before
    // anything is dropped.
    const QStringList tables = schemaTables(report.Warnings);
    if (tables.isEmpty())
        return report;
    TDBConnection connection;
    if (!connection.Connect(params)) {
        report.Warnings << QStringLiteral("Bir Hatayla karşılaşıldı#") + connection.LastError();
        return report;
    }
    const int count = int(tables.size());

    for (int i = 0; i < count; ++i) {
        // Drop failures are ignored, for example when a table does not exist yet.
        tryExecute(connection, QStringLiteral("Drop Table ") + tables[i]);
        step(TImportBar::Drop, i + 1, count);
    }

    TClientDataSet schema;
    schema.LoadFromFile(ProgramPath(QStringLiteral("Schema.Xml")));
    bool created = true;
    for (schema.First(); !schema.Eof(); schema.Next())
        created = tryExecute(connection, schema.FieldByName(QStringLiteral("_SQL"))->AsString()) && created;
    // The packets carry the present layout: the columns later versions added
    // must be there before the rows go in.
    auto upgrade = std::make_unique<TDBConnection>();
    // The update gets its own connection and takes ownership of it. If that connection fails, the
    // update is skipped without a warning.
    if (upgrade->Connect(params))
        RunSchemaUpdate(std::move(upgrade));
    step(TImportBar::Create, 100, 100);
    if (!created)
        report.Warnings << QStringLiteral("Eksik Tablo Oluşturuldu !") + OldVersionNote;

    TClientDataSet packet, columns;
    for (int i = 0; i < count; ++i) {
        const QString &table = tables[i];
        const QString path = packetPath(folder, table);
        // The bar moves for every table, including those without a packet.
        step(TImportBar::Tables, i + 1, count);
        if (!QFileInfo::exists(path))
            continue;
        try {
            packet.LoadFromFile(path);
            // LIMIT 0 returns the table's columns without rows. Any failure to load the packet or
            // query the table skips that table.
            connection.Query(QStringLiteral("Select * From ") + table + QStringLiteral(" LIMIT 0"), columns);
        } catch (const std::exception &) {
            continue;
        }
        const int rows = packet.RecordCount();
        int done = 0;
        // Each table's rows go in one transaction. Failed inserts are ignored, and the commit runs
        // anyway.
        tryExecute(connection, QStringLiteral("START TRANSACTION"));
        for (packet.First(); !packet.Eof(); packet.Next()) {
            const bool users = table.compare(QLatin1String("KULLANICI"), Qt::CaseInsensitive) == 0;
            // Only KULLANICI rows get the hashed default password.
            const QString insert =
                ImportInsertStatement(table, columns, packet, users ? HashPassword(defaultPassword) : QString());
            // A row the table refuses is left out; the count check names the table.
            if (!insert.isEmpty())
                tryExecute(connection, insert);
            step(TImportBar::Rows, ++done, rows);
        }
        tryExecute(connection, QStringLiteral("COMMIT"));
    }
    // The schema is at this program's version: the upgrade need not run again.
    tryExecute(connection, QStringLiteral("UPDATE AYAR SET A33 = ") +
                               QuotedSql(QString::fromLatin1(ProgramVersionText)) +
                               QStringLiteral(" WHERE ROWNO = '0'"));
    // Ran is set once the load has finished, whatever the verification below finds.
    report.Ran = true;

    // Only tables whose packet loads and whose row count matches are counted. A missing packet or
    // a failed count query is skipped without a warning, yet it still keeps Verified false.
    int verified = 0;
    for (int i = 0; i < count; ++i) {
        const QString &table = tables[i];
        const QString path = packetPath(folder, table);
        if (!QFileInfo::exists(path))
            continue;
        try {
            packet.LoadFromFile(path);
        } catch (const EDataSetError &) {
            report.Warnings << table + QStringLiteral(".Xml Yedek kaynak dosyasi bozulmuş");
            continue;
        }
        TClientDataSet counted;
        try {
            connection.Query(QStringLiteral("SELECT COUNT(*) FROM ") + table, counted);
        } catch (const EDatabaseError &) {
            continue;
        }
        // The single COUNT(*) value is compared with the packet's record count.
        if (counted.Fields(0)->AsInteger() != packet.RecordCount()) {
            report.Warnings << table + QStringLiteral(" Tablosundan Eksik veri Getirilmiş !");
            continue;
        }
        step(TImportBar::Check, ++verified, count);
    }
    report.Verified = verified == count;
    if (!report.Verified)
        report.Warnings << QStringLiteral("Eksik tablo yüklemesi !") + OldVersionNote;
    return report;
}
