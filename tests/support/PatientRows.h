// A suite database with a small patient table whose columns are of every
// kind the controls show (text, date, float, integer, code, tick, colour),
// and a dataset opened on it afresh for each test.
#pragma once
#include "TestDatabase.h"

#include <memory>

class PatientRows : public DatabaseTest {
  public:
    static void SetUpTestSuite();

  protected:
    void SetUp() override;
    void TearDown() override;

    // The rows, in ROWNO order:
    //   1 AYŞE YILMAZ   1984-05-06   1234.5  40    YUZEY 3  SEC True   KOYU ""  _RENK ""
    //   2 MEHMET KAYA   NULL         0       NULL  YUZEY 1  SEC False  KOYU E   _RENK clRed
    //   3 ZEYNEP ŞAHİN  2000-02-29   -80.25  7     YUZEY 9  SEC none   KOYU E   _RENK ""
    std::unique_ptr<TClientDataSet> Patients;
};
