// "KULLANICI İŞLEMLERİ": the users list, the user card and the user's rights
// tree.  The list begins with the built-in "admin", whose page only tells
// that he holds every right; the card never loads or shows a stored
// password: an empty password field on an existing user keeps his password.
#pragma once
#include "ModuleForm.h"

class QAction;
class QListWidget;
class QStackedWidget;
class QTreeWidget;
class TClientDataSet;
class TOBitBtn;
class TOCheckBox;
class TODBEdit;
class TOEdit;
class TOLabel;

class TLib_Kullanici_FormKullanici : public TModuleForm {
    Q_OBJECT
    Q_PROPERTY(QString SubeId MEMBER SubeId)
  public:
    explicit TLib_Kullanici_FormKullanici(QWidget *parent = nullptr);

    QString SubeId = QStringLiteral("none"); // the branch filter of the list ("none": every branch)

    TClientDataSet *DataSetKullanici, *DataSet, *DataSetKullaniciYetkiler, *DataSetSube, *DAtaSetSubeFlitre,
        *DatasetKartklinik;
    QListWidget *ListKullanici;
    QStackedWidget *PageAna;
    QWidget *TabBos, *TabYonetici, *TabKullanici;
    QWidget *PanelSube, *PanelSubeFlitre;
    TOEdit *EditSubeFlitre, *EditKullanici, *EditSifre, *EAdi, *ESayadi, *EEmail, *EditSube;
    TODBEdit *Sure, *IzinBas, *IzinBit;
    TOCheckBox *KSuresiDolsun, *CheckKilitli, *CheckMobil, *cZorlu;
    QTreeWidget *TreeYetkiler;
    QAction *Yeni, *Sil, *Kapat, *ActionKaydet, *Detay;
    TOBitBtn *ButtonSil;

    // The list and the card.
    Q_INVOKABLE void LoadUserList();
    void OpenSelectedUser();
    void LoadUserCard();
    void LoadUserRights();
    void NewUser();    // "Yeni#F1"
    void SaveCard();   // "Kaydet#F2"
    void DeleteUser(); // "Sil#F9"
    void CloseCard();  // "Kapat#[Esc]" and the "İptal" buttons
    void FilterBranch();
    // The card's links.
    void LinkAccount();
    void UnlinkAccount();
    void PickUserBranch();
    void ClearUserBranch();
    // Rights.
    void GrantRights();   // "Yeni & Hızlı Yetki Düzenleme Ekranı"
    void WithdrawRight(); // "Sil" of the rights panel
    void ShowRightDetail();
    void CloneUser(); // "Klonla#"

    // The user whose card is open: his login name and ROWNO (empty: a new card).
    const QString &OpenUserName() const { return openName_; }
    const QString &OpenUserId() const { return openId_; }
    // The ids of the list's lines, line by line ("0" for "admin").
    const QStringList &LineIds() const { return lineIds_; }

  protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    bool cardSaved();
    bool cardShown() const;
    void showAccount(const QString &firstName, const QString &surname, const QString &email);
    void setCardField(const char *name, const QString &value);
    void selectTreeIndex();

    QString openName_;
    QString openId_;
    QStringList lineIds_;
    int treeIndex_ = 0;
};
