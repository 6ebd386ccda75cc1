// The patient file's test fixture: three patients, a temporary program and
// image folder, the fake central service and the messages captured.
#pragma once
#include "ActivePatient.h"
#include "ClinicDatabase.h"
#include "DefinitionForms.h"
#include "DataSets.h"
#include "FakeKelvarisService.h"
#include "FormInput.h"
#include "Launchers.h"
#include "Lib_HastaTakip_FormHastaKarti.h"
#include "MessageCapture.h"
#include "NextModal.h"
#include "OCombo.h"
#include "ODBEdit.h"
#include "PatientForms.h"
#include "QtPrinters.h"
#include "SessionGuard.h"
#include "SqlText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

class PatientFile : public ClinicDatabaseTest {
  protected:
    static void SetUpTestSuite()
    {
        ClinicDatabaseTest::SetUpTestSuite();
        RegisterPatientForms();
        RegisterDefinitionForms();
    }

    void SetUp() override
    {
        Exec("DELETE FROM KARTHASTA");
        Exec("INSERT INTO KARTHASTA (HASTA_ID, SUBE_ID, DOSYANO, SUBEDOSYANO, ADI, SOYADI, UNVANI, TCNO, CEPTELEFONU, "
             "ULKE, SILINDI, KAYITTARIHI, RISK_TUTARI, CINSIYET) VALUES "
             "('H1', 'none', 41, 3, 'Can', 'Demir', 'Can Demir', '12345678901', '05321112233', '215', 'False', "
             "'2026-01-02', 100, 'Erkek'), "
             "('H2', 'S2', 7, 1, 'Ali', 'O''Neil', 'Ali O''Neil', '', '', '215', 'False', '2026-01-03', 0, 'Erkek'), "
             "('H3', 'none', NULL, 4, 'Eski', 'Hasta', 'Eski Hasta', '99999999999', '', '215', 'True', "
             "'2026-01-01', 0, 'Kadın')");
        ProgramFolder = folder_.path();
        SessionImagePath = folder_.path();
        SessionBranchId = "none";
        SessionUserId = "0";
        ActivePatientId = "none";
        central_.UseAsCentralService();
    }

    // Opens the card in `mode`, lets `fill` type into it, saves and answers the
    // questions with `answer`; the card's result.
    QString runCard(const QString &mode, const std::function<void(TLib_HastaTakip_FormHastaKarti &)> &fill,
                    const QString &patient = QString())
    {
        QString result;
        ActOnNextModalOf<TLib_HastaTakip_FormHastaKarti>([&](TLib_HastaTakip_FormHastaKarti *card) {
            fill(*card);
            card->Save();
            if (card->isVisible())
                card->ActionKapat->trigger();
        });
        if (mode == "Yeni") {
            QString key;
            OpenNewPatientCard(key);
        } else {
            OpenPatientCard(patient, Scalar("SELECT ADI FROM KARTHASTA WHERE HASTA_ID=" + QuotedSql(patient)),
                            Scalar("SELECT SOYADI FROM KARTHASTA WHERE HASTA_ID=" + QuotedSql(patient)),
                            Scalar("SELECT TCNO FROM KARTHASTA WHERE HASTA_ID=" + QuotedSql(patient)));
        }
        return DialogResultText;
    }

    static void type(QLineEdit *edit, const QString &text)
    {
        // Key by key, letters outside ASCII too, as the user types them.
        edit->setFocus();
        edit->clear();
        typeText(edit, text);
    }

    const TSessionGuard session_;
    QTemporaryDir folder_;
    MessageCapture messages_;
    FakeKelvarisService central_;
};
