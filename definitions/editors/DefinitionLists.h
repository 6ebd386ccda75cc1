// The small definition editors: the generic definition list "TANIMLAMA" and
// its entry form (tables of code, text, order number and branch), the
// coloured list and its entry form (code, name, colour, order number), the
// survey, treatment-state and payment-state editors, and the two one-value
// dialogs.
#pragma once
#include "EditorForm.h"

class QAction;
class QPlainTextEdit;
class TColorBox;
class TOCheckBox;
class TODBGrid;
class TOEdit;
class TOLabel;

// A list of definitions over the table TabloAdi: new, detail and soft delete
// under the rights of YetkiKodu.
class TDefinitionListForm : public TModuleForm {
    Q_OBJECT
    Q_PROPERTY(QString TabloAdi MEMBER TabloAdi)
    Q_PROPERTY(QString YetkiKodu MEMBER YetkiKodu)
  public:
    QString TabloAdi;
    QString YetkiKodu;
    TClientDataSet *DataSet;
    TODBGrid *ODBGrid1;

    Q_INVOKABLE void LoadList();
    Q_INVOKABLE void NewRow();
    Q_INVOKABLE void ShowDetail();
    Q_INVOKABLE void DeleteRow();

  protected:
    TDefinitionListForm(const QString &caption, const QString &textField, QWidget *parent);
    virtual QString ListSelect() const = 0;
    virtual bool MayOpenDetail() = 0;
    // The entry form of this list, owned by it.
    virtual TEditorForm *NewEntryForm() = 0;
    // The values of a new row beyond its code.
    virtual void FillNewRow(TClientDataSet &row) = 0;
    void showEvent(QShowEvent *event) override;

  private:
    void openEntry(bool newRow);
    bool shown_ = false;
};

class TLib_Utilities_FormTanim : public TDefinitionListForm {
    Q_OBJECT
    Q_PROPERTY(QString SubeId MEMBER SubeId)
  public:
    explicit TLib_Utilities_FormTanim(QWidget *parent = nullptr);
    QString SubeId;

  protected:
    QString ListSelect() const override;
    bool MayOpenDetail() override;
    TEditorForm *NewEntryForm() override;
    void FillNewRow(TClientDataSet &row) override;
};

class TLib_Utilities_FormTanimEkle : public TEditorForm {
    Q_OBJECT
  public:
    explicit TLib_Utilities_FormTanimEkle(QWidget *parent = nullptr);
    TODBEdit *Adi, *ODBEdit1;

  protected:
    void Started() override;
    bool Check() override;
};

class TLib_Ayarlar_FormTanimlama : public TDefinitionListForm {
    Q_OBJECT
  public:
    explicit TLib_Ayarlar_FormTanimlama(QWidget *parent = nullptr);

  protected:
    QString ListSelect() const override;
    bool MayOpenDetail() override;
    TEditorForm *NewEntryForm() override;
    void FillNewRow(TClientDataSet &row) override;
};

class TLib_Ayarlar_FormYeniTanim : public TEditorForm {
    Q_OBJECT
  public:
    explicit TLib_Ayarlar_FormYeniTanim(QWidget *parent = nullptr);
    TColorBox *ColorBox1;
    TODBEdit *Adi, *ODBEdit2;

  protected:
    void Started() override;
    bool Check() override;
};

class TLib_Ayarlar_FormAnket : public TEditorForm {
    Q_OBJECT
  public:
    explicit TLib_Ayarlar_FormAnket(QWidget *parent = nullptr);
    TODBEdit *Edit1, *editBaslik, *ODBEdit1;
    TOCheckBox *cTamamlandi;

  protected:
    void Started() override;
    bool Check() override;
    void Complete() override;
};

class TLib_Ayarlar_FormTedaviDurum : public TEditorForm {
    Q_OBJECT
  public:
    explicit TLib_Ayarlar_FormTedaviDurum(QWidget *parent = nullptr);

  protected:
    bool Check() override;
    void Complete() override;
};

class TLib_Ayarlar_FormOdemeDurumuEkle : public TEditorForm {
    Q_OBJECT
  public:
    explicit TLib_Ayarlar_FormOdemeDurumuEkle(QWidget *parent = nullptr);

  protected:
    bool Check() override;
    void Complete() override;
};

// One line of text; the launcher reads editCaption after "Tamam".
class TLib_Utilities_FormAlanEkle : public TEditorForm {
    Q_OBJECT
  public:
    explicit TLib_Utilities_FormAlanEkle(QWidget *parent = nullptr);
    TOLabel *LabelCaption;
    TOEdit *editCaption;

  protected:
    bool Check() override;
};

class TLib_Utilities_FormMemo : public TEditorForm {
    Q_OBJECT
  public:
    explicit TLib_Utilities_FormMemo(QWidget *parent = nullptr);
    TOLabel *LabelCaption;
    QPlainTextEdit *memoText;
};
