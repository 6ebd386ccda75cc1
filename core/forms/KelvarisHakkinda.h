// The about box "KELVARIS HAKKINDA": the clinic code and the program's
// version; a click on the picture, the address or the values opens the
// maker's web site.
#pragma once
#include "OForms.h"

class TOimage;
class TOLabel;
class TOPanel;

// Characters 6 to 12 of the clinic's customer code, as far as it has them.
QString ClinicCodeShown(const QString &customerCode);

class TFormKelvarisHakkinda : public TOForm {
    Q_OBJECT
  public:
    explicit TFormKelvarisHakkinda(QWidget *parent = nullptr);

    // Set by the opener before showing.
    QString VersionText;
    QString SettingsVersion; // Settings.ini [TOVEK_CONST] Version
    QString Folder;          // the program folder

    TOimage *Image;
    TOPanel *OPanel2;
    TOLabel *Label1, *Label2, *Label4, *Label5;
    TOLabel *LabelPacket, *Yazilim;

  protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void FormShow();
};
