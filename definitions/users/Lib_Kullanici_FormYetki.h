// The forms that grant and edit a user's rights:
//   TLib_Kullanici_FormYetki        "KULLANICI YETKİLERİ"  the catalogue: a double-click grants one
//                                                          right; the door to the bulk editor
//   TLib_Kullanici_FormYeniYetki    "YETKİ EKLEME FORMU"   grants one right with its flags
//   TLib_Kullanici_FormYetkiDetayi  "KULLANICI YETKİSİ"    the three flags of a granted right
//   TLib_Kullanici_FormYetki_Toplu  "KULLANICI YETKİLERİ"  every right of the catalogue with four ticks
#pragma once
#include "ModuleForm.h"
#include "UserSql.h"

class QAction;
class QTreeWidget;
class QTreeWidgetItem;
class TOCheckBox;
class TODBGrid;
class TOEdit;

// Fills `tree` with `nodes`; each item keeps its code (UserRole) and kind (UserRole + 1).
void FillRightsTree(QTreeWidget *tree, const std::vector<TRightNode> &nodes);
int RightItemCode(const QTreeWidgetItem *item);
bool IsRightItem(const QTreeWidgetItem *item);

class TLib_Kullanici_FormYetki : public TModuleForm {
    Q_OBJECT
  public:
    TLib_Kullanici_FormYetki(const QString &userId, QWidget *parent = nullptr);

    QString ResultText = QStringLiteral("yok");
    QTreeWidget *TreeYetki;
    QAction *ActionHizliYetki, *ActionKapat;

    void AddSelectedRight(QTreeWidgetItem *item); // the double-click
    void OpenBulkEditor();                        // "Hızlı Yetki Düzenleme#"

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    QString userId_;
};

class TLib_Kullanici_FormYeniYetki : public TModuleForm {
    Q_OBJECT
  public:
    TLib_Kullanici_FormYeniYetki(const QString &userId, const QString &code, QWidget *parent = nullptr);

    QString ResultText = QStringLiteral("Iptal");
    TOEdit *EditYetki;
    TOCheckBox *CheckEkleme, *CheckSilme, *CheckDuzeltme;
    QAction *ActionTamam, *ActionKapat;

    void Grant(); // "Tamam#F2"

  private:
    TRightRow row_;
};

class TLib_Kullanici_FormYetkiDetayi : public TModuleForm {
    Q_OBJECT
  public:
    TLib_Kullanici_FormYetkiDetayi(const QString &key, QWidget *parent = nullptr);

    TOEdit *EditYetki;
    TOCheckBox *CheckEkleme, *CheckDuzeltme, *CheckSilme;
    QAction *ActionKaydet, *ActionKapat;

    void Save(); // "Kaydet#[F2]"

  private:
    QString key_;
};

class TLib_Kullanici_FormYetki_Toplu : public TModuleForm {
    Q_OBJECT
  public:
    TLib_Kullanici_FormYetki_Toplu(const QString &userId, const std::vector<TRightRow> &rows,
                                   QWidget *parent = nullptr);

    QString ResultText = QStringLiteral("yok"); // "var" after a save
    TClientDataSet *DataSetYetkiHizli;
    TODBGrid *GridYetki;
    TOEdit *EditAdi;
    QAction *ActionKaydet, *ActionKapat;

    void FilterByName(const QString &text); // the "Adı" edit
    void Save();                            // "Kaydet#F1"

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    QString userId_;
};
