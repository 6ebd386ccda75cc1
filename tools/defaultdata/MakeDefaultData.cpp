// Writes data/DefaultData, one data packet per base table, from the readable
// source of the rows a new clinic starts with:
//   make_default_data tools/schema/base_tables.sql tools/defaultdata data/DefaultData
// A table without rows gets an empty packet with its columns.
#include "DataSets.h"
#include "tools/defaultdata/DefaultDataSource.h"
#include "tools/schema/SchemaSource.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace {

// Throws with the path and Qt's error text when the file cannot be opened; main prints it and
// returns 1.
QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error((path + QStringLiteral(": ") + file.errorString()).toStdString());
    return QString::fromUtf8(file.readAll());
}

// The column names of a CREATE TABLE statement.
QStringList columnsOf(const QString &sql)
{
    // The body starts after the first "(", so the parts below begin with the first column
    // definition.
    const QString body = sql.mid(sql.indexOf(QLatin1Char('(')) + 1);
    QStringList columns;
    static const QRegularExpression column(QStringLiteral("^\\s*(\\w+)\\s"));
    // depth counts nested parentheses, as in a type's length, so commas inside them do not split.
    // The post-decrement lets the ")" met at depth 0 end the body.
    int depth = 0;
    QString part;
    for (const QChar c : body) {
        if (c == QLatin1Char('('))
            ++depth;
        if (c == QLatin1Char(')') && depth-- == 0)
            break;
        if (c == QLatin1Char(',') && depth == 0) {
            columns << part;
            part.clear();
        } else {
            part += c;
        }
    }
    columns << part;
    QStringList names;
    for (const QString &c : columns) {
        // The first word of each part, followed by whitespace, is the column name. Parts starting
        // with PRIMARY, KEY, INDEX or UNIQUE are constraints and are dropped.
        const QString name = column.match(c).captured(1);
        if (!name.isEmpty() && name.compare(QLatin1String("PRIMARY"), Qt::CaseInsensitive) != 0 &&
            name.compare(QLatin1String("KEY"), Qt::CaseInsensitive) != 0 &&
            name.compare(QLatin1String("INDEX"), Qt::CaseInsensitive) != 0 &&
            name.compare(QLatin1String("UNIQUE"), Qt::CaseInsensitive) != 0)
            names << name;
    }
    return names;
}

} // namespace

// Returns 2 on wrong arguments and 1 when reading, parsing or matching throws. Packets written
// before the throw stay on disk.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        err << "usage: make_default_data base_tables.sql sourcefolder DefaultData\n";
        return 2;
    }
    try {
        const auto schema = ParseSchemaSource(readText(args[1]));
        auto tables = ParseDefaultRows(readText(args[2] + QStringLiteral("/rows.txt")));
        AddProvinces(readText(args[2] + QStringLiteral("/provinces.txt")), tables);
        QDir().mkpath(args[3]);
        QStringList known;
        for (const auto &table : schema) {
            known << table.name.toUpper();
            // value() gives an empty TSourceTable for a table without source rows, so the schema's
            // columns are used and the packet has no rows.
            const TSourceTable source = tables.value(table.name.toUpper());
            const QStringList columns = source.columns.isEmpty() ? columnsOf(table.sql) : source.columns;
            TClientDataSet packet;
            for (const QString &c : columns)
                packet.FieldDefs.push_back({c, TFieldType::String, 500});
            packet.CreateDataSet();
            for (const QStringList &row : source.rows) {
                packet.Append();
                // Rows only exist when source.columns was used, and ParseDefaultRows checked each
                // row's cell count, so row[i] is in range. Empty cells are left unset.
                for (int i = 0; i < columns.size(); ++i)
                    if (!row[i].isEmpty())
                        packet.Fields(i)->SetAsString(row[i]);
                packet.Post();
            }
            packet.MergeChangeLog();
            packet.SaveToFile(QDir(args[3]).filePath(table.name + QStringLiteral(".Xml")));
        }
        // Source tables the schema lacks are found only after every packet is written. Both sides
        // are compared in upper case.
        for (const QString &name : tables.keys())
            if (!known.contains(name))
                throw std::runtime_error("rows for a table the schema does not have: " + name.toStdString());
        err << schema.size() << " packets written to " << args[3] << "\n";
    } catch (const std::exception &e) {
        err << e.what() << "\n";
        return 1;
    }
    return 0;
}
