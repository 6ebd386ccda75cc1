// "ŞİFRE GÜNCELLEME FORMU": the logged-in user changes his own password.
// The old password is checked against the stored hash; the new one is
// stored as its hash with today as the date of the last change.
#pragma once
#include "ModuleForm.h"

class QAction;
class TOEdit;

class TFormUserPasswordChange : public TModuleForm {
    Q_OBJECT
  public:
    explicit TFormUserPasswordChange(QWidget *parent = nullptr);

    TOEdit *EditKullanici, *Sifre, *Sifre1, *Sifre2;
    QAction *ActionTamam, *ActionKapat;

    // The checks in their order; on success the change, a message and the close.
    void ChangePassword();

  protected:
    void showEvent(QShowEvent *event) override;
};
