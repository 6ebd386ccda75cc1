// "AYARLAR VE SABİTLER": the clinic's settings and small definition tables
// in one modal form, a fixed menu on the left and beside it the page of the
// entry last pressed.  The form keeps what its pages share: the clinic row,
// the premium-kind row, the user's row and the conditions that pick the
// central or the branch's settings rows.
#pragma once
#include "ModuleForm.h"

#include <QHash>

class TClientDataSet;
class TOBitBtn;
class TSettingsPage;
class QAction;
class QStackedWidget;

class TLib_Ayarlar_FormAyarlar : public TModuleForm {
    Q_OBJECT
  public:
    explicit TLib_Ayarlar_FormAyarlar(QWidget *parent = nullptr);

    // Set at show time (SettingsRows.h) and kept while the form lives.
    QString SmsRowFilter, AppointmentRowFilter;

    TClientDataSet *DataSetKartKlinik; // KARTKLINIK row "0"
    TClientDataSet *DataSet_Ayarlar;   // DOKTOR_PRIM_AYARLARI row "0"

    QStackedWidget *PageMenu;
    QAction *Esc;

    // The menu entry whose button is `buttonName` (B5, ButtonSMS, …): its
    // page loads and comes to the front, or its action runs.
    void Press(const QString &buttonName);
    // The page `name` when one was made for it.
    TSettingsPage *Page(const QString &name) const;

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    void openPlaceholder(const QString &caption, const QString &pageName);

    QHash<QString, TSettingsPage *> pages_;
    bool opened_ = false;
};
