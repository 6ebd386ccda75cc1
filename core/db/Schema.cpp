#include "Schema.h"

#include "DataSets.h"
#include "Database.h"
#include "FileNames.h"

extern "C" bool CreateSchema()
{
    TClientDataSet schema;
    schema.LoadFromFile(ProgramPath(QStringLiteral("Schema.Xml")));
    bool ok = true;
    schema.First();
    // At least one pass: a file without records sends one empty statement, which fails.
    do {
        try {
            if (!ExecSQLUnlogged(schema.FieldByName(QStringLiteral("_SQL"))->AsString()))
                ok = false;
        } catch (const EDataSetError &) {
            ok = false;
        }
        schema.Next();
    } while (!schema.Eof());
    return ok;
}
