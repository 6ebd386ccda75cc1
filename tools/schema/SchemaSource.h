// Reading the readable source of the base tables (base_tables.sql): one
// CREATE TABLE per table, each ending with ";"; lines that begin with "--"
// are comments.  Shared by the generator of data/Schema.Xml and the test that
// keeps the two in step.
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

struct TSchemaSourceTable {
    QString name; // the table that the statement creates
    QString sql;  // the statement on one line, blanks collapsed, without ";"
};

inline std::vector<TSchemaSourceTable> ParseSchemaSource(const QString &source)
{
    QStringList lines;
    for (const QString &line : source.split(QLatin1Char('\n')))
        if (!line.trimmed().startsWith(QLatin1String("--")))
            lines << line;
    static const QRegularExpression create(QStringLiteral("^CREATE TABLE (\\w+)"));
    std::vector<TSchemaSourceTable> tables;
    for (const QString &statement : lines.join(QLatin1Char('\n')).split(QLatin1Char(';'))) {
        const QString sql = statement.simplified();
        if (sql.isEmpty())
            continue;
        tables.push_back({create.match(sql).captured(1), sql});
    }
    return tables;
}
