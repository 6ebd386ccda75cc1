// Writes data/Schema.Xml, the schema file that ships with the program, from
// the readable source of the base tables:
//   make_schema_xml tools/schema/base_tables.sql data/Schema.Xml
#include "DataSets.h"
#include "tools/schema/SchemaSource.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    // The program name plus exactly two paths. A wrong argument count exits with 2; read failures,
    // bad statements and save errors exit with 1.
    if (args.size() != 3) {
        err << "usage: make_schema_xml base_tables.sql Schema.Xml\n";
        return 2;
    }
    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly)) {
        err << args[1] << ": " << source.errorString() << "\n";
        return 1;
    }
    const auto tables = ParseSchemaSource(QString::fromUtf8(source.readAll()));
    TClientDataSet schema;
    // Each table becomes one record: _NAME is a string up to 100 wide, and _SQL is a memo holding
    // the collapsed statement from ParseSchemaSource.
    schema.FieldDefs = {{QStringLiteral("_NAME"), TFieldType::String, 100}, {QStringLiteral("_SQL"), TFieldType::Memo}};
    schema.CreateDataSet();
    for (const auto &table : tables) {
        // ParseSchemaSource leaves the name empty for a statement that is not a CREATE TABLE. One
        // such statement stops the run before the output file is written.
        if (table.name.isEmpty()) {
            err << "not a CREATE TABLE: " << table.sql.left(60) << "\n";
            return 1;
        }
        schema.Append();
        schema.FieldByName(QStringLiteral("_NAME"))->SetAsString(table.name);
        schema.FieldByName(QStringLiteral("_SQL"))->SetAsString(table.sql);
        schema.Post();
    }
    schema.MergeChangeLog();
    try {
        schema.SaveToFile(args[2]);
    } catch (const EDataSetError &e) {
        err << e.Message() << "\n";
        return 1;
    }
    // The count goes to stderr, like the errors, so stdout stays empty.
    err << tables.size() << " tables written to " << args[2] << "\n";
    return 0;
}
