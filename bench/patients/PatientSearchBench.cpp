// The patient search over 200,000 patients: a name prefix, a name part, a
// file number and an initial letter through the form, each against the same
// select opened bare, on the test server (TOVEK_DB_* as for the tests),
// offscreen.
// Run: QT_QPA_PLATFORM=offscreen build/bench/patients/PatientSearchBench
#include "BenchDatabase.h"
#include "ClinicDatabase.h"
#include "DataSets.h"
#include "Database.h"
#include "Lib_Search_HastaBul.h"
#include "Lib_TovekMessage.h"
#include "OEdit.h"
#include "PatientSearchSql.h"
#include "Session.h"

#include <QApplication>
#include <QComboBox>
#include <QStackedWidget>
#include <chrono>
#include <cstdio>
#include <functional>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ClinicDatabaseTest::SetUpTestSuite();
    // Every message is answered yes at once, so no dialog can stop a timed search.
    SetMessageAnswerer([](int, const QString &) { return true; });
    DatabaseTest::Exec(
        "INSERT INTO KARTHASTA (HASTA_ID, SUBE_ID, DOSYANO, ADI, SOYADI, UNVANI, TCNO, CEPTELEFONU, CINSIYET, ULKE, "
        "SILINDI, KAYITTARIHI, CHECKBOX) SELECT CONCAT('H', seq), 'none', seq, ELT(1 + seq % 6, 'Ayşe', 'Ali', "
        "'Mehmet', 'Işıl', 'Zeynep', 'Can'), ELT(1 + seq % 7, 'Kaya', 'Demir', 'Yılmaz', 'Çelik', 'Öztürk', 'Şahin', "
        "'Aydın'), '', LPAD(seq, 11, '1'), CONCAT('0555', seq), 'Kadın', '215', 'False', "
        "DATE_SUB('2026-12-01', INTERVAL seq % 3000 DAY), 'False' FROM seq_1_to_200000");
    // UNVANI becomes name, surname and file number: seq 12 gives 1 + 12 % 6 = 1 and 1 + 12 % 7 =
    // 6, so 'Ayşe Şahin 12'.
    DatabaseTest::Exec("UPDATE KARTHASTA SET UNVANI = CONCAT(ADI, ' ', SOYADI, ' ', DOSYANO)");
    // Statistics are refreshed after the bulk insert and update, so that both the bare select and
    // the form's select are planned on the real data.
    DatabaseTest::Exec("ANALYZE TABLE KARTHASTA");

    TLib_Search_FormHastaBul form;
    form.Mode = QStringLiteral("2"); // results stay in the form
    form.show();
    QApplication::processEvents();
    const int runs = 5;
    TClientDataSet bare;
    // Each case times the bare select and then the form. The form's dataset text is compared with
    // the bare select, so a mismatch shows that the two times do not measure the same query.
    const auto compare = [&](const char *what, const QString &select, const std::function<void()> &search) {
        const double bareMs = BestMilliseconds(runs, [&] { DataSetOpen(bare, select); });
        const double formMs = BestMilliseconds(runs, [&] {
            // The search tab is made current in every run, so the search starts from the same page
            // each time.
            form.PageControl->setCurrentWidget(form.TabArama);
            search();
            QApplication::processEvents();
        });
        std::printf("%-28s rows %6d: bare select %7.1f ms, search form %7.1f ms (%.2fx)\n", what,
                    form.DataSet->RecordCount(), bareMs, formMs, formMs / bareMs);
        if (form.DataSet->CommandText != select)
            std::printf("  (the form ran another select: %s)\n", qPrintable(form.DataSet->CommandText));
    };
    const auto byName = [&](const QString &text, int op) {
        // The text and the operator index are copied into the returned closure, because it runs
        // after byName has returned; the form is captured by reference.
        return [&form, text, op] {
            form.EditAdiSoyadi->setText(text);
            form.OperatorOf(form.EditAdiSoyadi)->setCurrentIndex(op);
            form.ButtonAraExecute();
        };
    };
    compare("name prefix 'Zeynep Şahin 1'",
            PatientSearchSelect(SearchBaseCondition, {BuildCondition("UNVANI", OpBaslayan, "Zeynep Şahin 1")}),
            byName(QStringLiteral("Zeynep Şahin 1"), OpBaslayan));
    compare("name prefix 'Zeynep Şahin 12'",
            PatientSearchSelect(SearchBaseCondition, {BuildCondition("UNVANI", OpBaslayan, "Zeynep Şahin 12")}),
            byName(QStringLiteral("Zeynep Şahin 12"), OpBaslayan));
    compare("name part 'Şahin 123'",
            PatientSearchSelect(SearchBaseCondition, {BuildCondition("UNVANI", OpGecen, "Şahin 123")}),
            byName(QStringLiteral("Şahin 123"), OpGecen));
    // The name is cleared so the file number search runs without a name condition; the closure
    // clears it again in every run.
    form.EditAdiSoyadi->clear();
    compare("file number 123456",
            PatientSearchSelect(SearchBaseCondition, {BuildCondition("DOSYANO", OpEsit, "123456")}), [&] {
                form.EditAdiSoyadi->clear();
                form.EditDosyaNo->setText(QStringLiteral("123456"));
                form.ButtonAraExecute();
            });
    // The file number is cleared so it doesn't narrow the letter search.
    form.EditDosyaNo->clear();
    // The baseline for the letter is built by PatientLetterSelect and not by BuildCondition.
    compare("letter Z", PatientLetterSelect(SearchBaseCondition, QStringLiteral("Z")),
            [&] { form.LetterClick(QStringLiteral("Z")); });
    ClinicDatabaseTest::TearDownTestSuite();
    return 0;
}
