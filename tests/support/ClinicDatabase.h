// A suite database with the program's whole schema: made from the shipped
// schema file, upgraded by the schema upgrade and stamped with this
// program's version, so the code under test finds every table and column.
#pragma once
#include "TestDatabase.h"

class ClinicDatabaseTest : public DatabaseTest {
  public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    // Grants `code` to `user` as the user editor does (adding, editing and deleting allowed).
    static void Grant(const QString &user, const QString &code);
};
