// "KULLANICI KLONLAMA": asks for the login name of the user into whom the
// open user's rights are copied.
#pragma once
#include "ModuleForm.h"

class TOEdit;

class TLib_Kullanici_Klonla : public TModuleForm {
    Q_OBJECT
  public:
    explicit TLib_Kullanici_Klonla(QWidget *parent = nullptr);

    QString ResultText = QStringLiteral("Iptal"); // "Tamam" with a name
    TOEdit *EditKullanici;

    void Confirm(); // "Tamam#[Enter]"
};
