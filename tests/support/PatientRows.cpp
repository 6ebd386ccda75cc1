/*
 * Gives each test of the patient fixture the same three KARTHASTA rows. The table is created once
 * per suite, emptied and refilled before every test, and opened in a new dataset that the teardown
 * drops.
 */
#include "PatientRows.h"

void PatientRows::SetUpTestSuite()
{
    DatabaseTest::SetUpTestSuite();
    // The latin5 charset (Turkish) holds the Turkish letters of the names such as Ş and İ.
    Exec("CREATE TABLE KARTHASTA (ROWNO VARCHAR(30) NOT NULL PRIMARY KEY, ADI VARCHAR(40), DOGUMTARIHI DATE, "
         "BAKIYE DOUBLE, YAS INT, YUZEY CHAR(1), SEC VARCHAR(5), DURUM VARCHAR(5), NOTLAR VARCHAR(200), "
         "KOYU VARCHAR(1), _RENK VARCHAR(20), RENK VARCHAR(3), TUTAR DECIMAL(15,2)) DEFAULT CHARSET=latin5");
}

void PatientRows::SetUp()
{
    Exec("DELETE FROM KARTHASTA");
    Exec("INSERT INTO KARTHASTA VALUES "
         "('1', 'AYŞE YILMAZ', '1984-05-06', 1234.5, 40, '3', 'True', 'True', 'Kanal tedavisi', '', '', '3', 10.5), "
         "('2', 'MEHMET KAYA', NULL, 0, NULL, '1', 'False', 'false', NULL, 'E', 'clRed', 'x', 0), "
         "('3', 'ZEYNEP ŞAHİN', '2000-02-29', -80.25, 7, '9', 'none', 'DT', '', 'E', '', '14', NULL)");
    Patients = std::make_unique<TClientDataSet>();
    // Ordering by ROWNO keeps the row order the header's table documents.
    DataSetOpen(*Patients, "SELECT * FROM KARTHASTA ORDER BY ROWNO");
}

void PatientRows::TearDown()
{
    Patients.reset();
}
