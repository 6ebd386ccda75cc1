// Creation of the base tables from the schema file Schema.Xml of the program
// folder: a client dataset whose records name a table (_NAME) and hold the
// statement that creates it (_SQL).  The statements change nothing on a
// database that already has the tables; the schema upgrade (SchemaUpdate.h)
// brings them to the present layout afterwards.
#pragma once

// Runs every statement of the file, in file order, without journal.  True
// when all of them went through; a failing one only makes the result false.
// A missing or unreadable file raises EDataSetError to the caller.  Exported
// from the program under exactly this name.
extern "C" __attribute__((visibility("default"))) bool CreateSchema();
