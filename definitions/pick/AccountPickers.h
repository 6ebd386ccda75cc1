// The pick dialogs of the accounts side: branches, cash/cheque/bond boxes,
// banks, POS terminals and their instalments, parent accounts, the account
// cards and the contracted institutions with their contacts.
#pragma once
#include "ListPickers.h"

class QTimer;

class TLib_Search_FormSubeSec : public TPickDialog {
    Q_OBJECT
  public:
    explicit TLib_Search_FormSubeSec(QWidget *parent = nullptr);

    TClientDataSet *DataSet;      // "TÜMÜ" and the branches
    TClientDataSet *DataSetSecim; // the chosen SUBELER row
    TODBGrid *Grid;
    QTimer *TimerKapat;

  protected:
    void LoadList() override;
    void ChooseCurrent() override;
};

// A cash box, cheque or bond portfolio: the list names each box's owner and
// always offers the clinic's central box.
struct TBoxPickSpec {
    QString Caption;
    QString Table;
    QString CentralName;
    QString NameTitle;
    bool DelayedDoubleClick = false;
    bool HeaderOnlyForBranch = false; // the header shows for a branch key, whatever the clinic's mode
};

class TBoxPickDialog : public TPickDialog {
    Q_OBJECT
  public:
    explicit TBoxPickDialog(TBoxPickSpec spec, QWidget *parent = nullptr);

    TClientDataSet *DataSetKasa; // _CARI_ID, _UNVANI, _YETKILI
    TClientDataSet *DataSetKasaSecimi;
    TClientDataSet *DataSetDoktor;
    TClientDataSet *DataSetPersonel;
    TODBGrid *GridKasa;

  protected:
    void Started() override;
    void LoadList() override;
    void ChooseCurrent() override;

  private:
    TBoxPickSpec spec_;
};

class TLib_Search_FormKasaSec : public TBoxPickDialog {
    Q_OBJECT
  public:
    explicit TLib_Search_FormKasaSec(QWidget *parent = nullptr);
};
class TLib_Search_Form_CekSec : public TBoxPickDialog {
    Q_OBJECT
  public:
    explicit TLib_Search_Form_CekSec(QWidget *parent = nullptr);
};
class TLib_Search_Form_SenetSec : public TBoxPickDialog {
    Q_OBJECT
  public:
    explicit TLib_Search_Form_SenetSec(QWidget *parent = nullptr);
};

class TLib_Search_FormBankaSec : public TListPickDialog {
    Q_OBJECT
  public:
    explicit TLib_Search_FormBankaSec(QWidget *parent = nullptr);
};
class TLib_Search_Form_PosSec : public TListPickDialog {
    Q_OBJECT
  public:
    explicit TLib_Search_Form_PosSec(QWidget *parent = nullptr);
};
// The POS key is the property "PosId".
class TLib_Search_FormTaksitSec : public TListPickDialog {
    Q_OBJECT
  public:
    explicit TLib_Search_FormTaksitSec(QWidget *parent = nullptr);
};
class TLib_Search_FormUstHesapSec : public TListPickDialog {
    Q_OBJECT
  public:
    explicit TLib_Search_FormUstHesapSec(QWidget *parent = nullptr);
};

// One card of a single account table; the chosen key and name stay readable.
class TAccountCardPickDialog : public TListPickDialog {
    Q_OBJECT
    Q_PROPERTY(QString ChosenId MEMBER ChosenId)
    Q_PROPERTY(QString ChosenName MEMBER ChosenName)
  public:
    TAccountCardPickDialog(const QString &caption, const QString &table, QWidget *parent);
    TAccountCardPickDialog(TListPickSpec spec, QWidget *parent);
    QString ChosenId;
    QString ChosenName;

  protected:
    void ChooseCurrent() override;
    void CancelDialog() override;
};
class TLib_Search_FormGenelCariSec : public TAccountCardPickDialog {
    Q_OBJECT
  public:
    explicit TLib_Search_FormGenelCariSec(QWidget *parent = nullptr);
};
class TLib_Search_FormFirmaAvansSec : public TAccountCardPickDialog {
    Q_OBJECT
  public:
    explicit TLib_Search_FormFirmaAvansSec(QWidget *parent = nullptr);
};
class TLib_Search_FormMedikalSec : public TAccountCardPickDialog {
    Q_OBJECT
  public:
    explicit TLib_Search_FormMedikalSec(QWidget *parent = nullptr);
};

// Every account card of the six card tables; search by name or parent code.
class TLib_Search_FormCariSec : public TListPickDialog {
    Q_OBJECT
  public:
    explicit TLib_Search_FormCariSec(QWidget *parent = nullptr);
    TOEdit *EditKodu;

  protected:
    void ChooseCurrent() override;
};

// Mode "1" one institution, "2" the ticked ones with ChosenIds for an IN list.
class TLib_Search_FormAnlasmaliKurumSec : public TListPickDialog {
    Q_OBJECT
    Q_PROPERTY(QString ChosenIds MEMBER ChosenIds)
  public:
    explicit TLib_Search_FormAnlasmaliKurumSec(QWidget *parent = nullptr);
    QString ChosenIds;

  protected:
    void Started() override;
    void ChooseCurrent() override;
};

// The contacts of the institution in the property "KurumId".
class TLib_Search_FormKurumRehber : public TListPickDialog {
    Q_OBJECT
  public:
    explicit TLib_Search_FormKurumRehber(QWidget *parent = nullptr);

  protected:
    void ChooseCurrent() override;
};

class TOCombo;
class TOBitBtn;

// The account filter: a group of account cards and maybe one card of it.
class TLib_Search_FormCariKartSec : public TPickDialog {
    Q_OBJECT
    Q_PROPERTY(QString AccountId MEMBER AccountId)
    Q_PROPERTY(QString GroupCode MEMBER GroupCode)
  public:
    explicit TLib_Search_FormCariKartSec(QWidget *parent = nullptr);

    QString AccountId = QStringLiteral("T"); // "T": every card of the group
    QString GroupCode = QStringLiteral("none");
    TOCombo *ComboIslemTuru;
    TOEdit *EditCari;
    TOBitBtn *ButtonSec;
    TOPanel *PanelSpace;
    TClientDataSet *DataSetCari;

    // What choosing item `index` of the combo does.
    void GroupChosen(int index);
    // ButtonSec: the group's card picker.
    void PickCard();

  protected:
    void Started() override;
    void ChooseCurrent() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
