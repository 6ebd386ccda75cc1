// The editors of the address lists, the dental units and the patient groups:
// province with its districts, district with its neighbourhoods,
// neighbourhood, dental unit card and patient group card.  A district or a
// neighbourhood is stored by its own editor at once, whatever its parent
// editor does afterwards.
#pragma once
#include "EditorForm.h"

#include <functional>

class TODBGrid;
class TOBitBtn;
class TOEdit;
class TOLabel;

// An editor with a list of child rows (districts of a province,
// neighbourhoods of a district): new, detail and delete, each child saved by
// its own editor.
class TParentEditorForm : public TEditorForm {
    Q_OBJECT
  public:
    TClientDataSet *Children;
    TODBGrid *GridIlceler;

    void NewChild();
    void ChildDetail();
    void DeleteChild();

  protected:
    struct TChildList {
        QString DataSetName, Table, ParentField, NameField, Title;
        QString NewCaption, NoChoiceWarning;
        std::function<TEditorForm *()> NewEditor;
    };
    TParentEditorForm(const QString &caption, int clientWidth, int clientHeight, QWidget *parent);
    void AddChildList(const TChildList &list);
    // The key children point to.
    virtual QString ParentKey() const = 0;
    void LoadChildren();

  private:
    void runChildEditor(bool newRow, const QString &key);
    TChildList list_;
};

class TLib_Ayarlar_FormYeniIl : public TParentEditorForm {
    Q_OBJECT
    Q_PROPERTY(int UlkeKodu MEMBER UlkeKodu)
    Q_PROPERTY(QString IlKodu MEMBER IlKodu)
  public:
    explicit TLib_Ayarlar_FormYeniIl(QWidget *parent = nullptr);
    int UlkeKodu = 215;
    QString IlKodu; // handed back after "Kaydet"
    TODBEdit *EIlAdi;

  protected:
    QString ParentKey() const override;
    void Started() override;
    bool Check() override;
    void Complete() override;
};

class TLib_Ayarlar_FormYeniIlce : public TParentEditorForm {
    Q_OBJECT
  public:
    explicit TLib_Ayarlar_FormYeniIlce(QWidget *parent = nullptr);

  protected:
    QString ParentKey() const override;
    void Started() override;
    bool Check() override;
};

class TLib_Ayarlar_FormYeniMahalle : public TEditorForm {
    Q_OBJECT
  public:
    explicit TLib_Ayarlar_FormYeniMahalle(QWidget *parent = nullptr);

  protected:
    bool Check() override;
};

class TLib_Ayarlar_FormUnit : public TEditorForm {
    Q_OBJECT
  public:
    explicit TLib_Ayarlar_FormUnit(QWidget *parent = nullptr);
    TODBEdit *EditAdi;
    TOEdit *EditSube;
    TOLabel *LabelDoktor;
    QList<TOBitBtn *> ColourButtons; // R1 … R14

    // The number of the marked colour button, "0" for none.
    QString MarkedColour() const;
    void MarkColour(int number);
    void PickDoctor();
    void ClearDoctor();

  protected:
    void Started() override;
    bool Check() override;
    void Complete() override;
};

class TLib_Ayarlar_FormHastaGrubuEkle : public TEditorForm {
    Q_OBJECT
  public:
    explicit TLib_Ayarlar_FormHastaGrubuEkle(QWidget *parent = nullptr);
    TOEdit *EditSube;

  protected:
    void Started() override;
    bool Check() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void pickBranch();
};
