// The user dialog "KULLANICI SEÇİNİZ": the users with the title of their
// doctor or staff card, the built-in "yonetici" first; mode "1" chooses one,
// mode "2" hands back the ticked ones.
#pragma once
#include "PickDialog.h"

class QStackedWidget;

class TLib_Search_FormKulaniciSec : public TPickDialog {
    Q_OBJECT
  public:
    explicit TLib_Search_FormKulaniciSec(QWidget *parent = nullptr);

    TClientDataSet *DataSetKullanicilar;
    QStackedWidget *PageControl;
    QWidget *TabSec;
    QWidget *TabListeSec;
    TODBGrid *GridSec;
    TODBGrid *GridListeSec;

  protected:
    void Started() override;
    void LoadList() override;
    void ChooseCurrent() override;
    void CancelDialog() override;

  private:
    void appendUser(const QString &rowNo, const QString &name, const QString &title);
};
