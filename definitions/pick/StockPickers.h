// The pick dialogs of the stock side and of places: the stock search, the
// country picker and the province/district/neighbourhood picker.
#pragma once
#include "AccountPickers.h"
#include "ListPickers.h"

class TOCombo;

// The stock code filter: F_KODU contains `code` (letter case ignored) or,
// when `code` is a whole number, KODU equals it.  A blank code keeps all.
struct TStockCodeFilter {
    explicit TStockCodeFilter(const TClientDataSet &list, const QString &code);
    bool operator()(const TRecordBuffer &row) const;
    bool KeepsAll() const { return code_.isEmpty(); }

  private:
    QString code_;
    bool number_ = false;
    int secondCode_, code1_;
};

// Mode "1" stock list search (ticks), "2" one card, "3" ticked cards.
class TLib_Search_FormStokBul : public TPickDialog {
    Q_OBJECT
  public:
    explicit TLib_Search_FormStokBul(QWidget *parent = nullptr);

    TClientDataSet *DataSet;
    TClientDataSet *DataSetSecilenListee;
    TClientDataSet *DataSetCombo;
    TODBGrid *GridListe;
    TOEdit *EditAdi;
    TOEdit *EditKodu;
    TOCombo *EditGrubu;

    // What Enter in EditKodu and a choice in EditGrubu do.
    void FilterByCode();
    void FilterByGroup();

  protected:
    void Started() override;
    void LoadList() override;
    void ChooseCurrent() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void confirm();
};

// Mode "1" one country, "2" the ticked ones; ChosenIds their IDs joined by ",".
class TLib_Search_FormUlkesec : public TListPickDialog {
    Q_OBJECT
    Q_PROPERTY(QString ChosenIds MEMBER ChosenIds)
  public:
    explicit TLib_Search_FormUlkesec(QWidget *parent = nullptr);
    QString ChosenIds;

  protected:
    void Started() override;
    void ChooseCurrent() override;
};

// Mode "1" a province of the country "ParentCode" (0 is 215), "2" a district
// of the province "ParentCode", "3" a neighbourhood of the district "ParentCode".
class TLib_Search_FormIlIlceSec : public TListPickDialog {
    Q_OBJECT
  public:
    explicit TLib_Search_FormIlIlceSec(QWidget *parent = nullptr);

  protected:
    void Started() override;
};

// The place picker's list of `mode` under `parent`, limited to names that
// begin with `letter` when one is given.
QString PlaceListSelect(const QString &mode, const QString &parent, const QString &letter = QString());

// A fixed asset or material card, of the group "GroupCode" when one is given.
class TLib_Search_FormDemirbasBul : public TListPickDialog {
    Q_OBJECT
  public:
    explicit TLib_Search_FormDemirbasBul(QWidget *parent = nullptr);
    TOCombo *EditGrubu;
    QAction *ActionBarkod; // reads a barcode and lists its cards

    // The cards whose barcode is `productCode`, of every group; an empty
    // code warns and changes nothing.
    void FindByBarcode(const QString &productCode);
    void FilterByGroup();

  protected:
    void Started() override;
};

// An item of a completed sterilisation run; the search finds the name or the
// barcode number.
class TLib_Search_FormBakimSterilBul : public TListPickDialog {
    Q_OBJECT
  public:
    explicit TLib_Search_FormBakimSterilBul(QWidget *parent = nullptr);

  protected:
    void Started() override;
    void ChooseCurrent() override;
};

// A whole number of items, preset 1.
class TLib_Muhasebe_FormSterilAdet : public TPickDialog {
    Q_OBJECT
    Q_PROPERTY(int Count MEMBER Count)
  public:
    explicit TLib_Muhasebe_FormSterilAdet(QWidget *parent = nullptr);
    int Count = 1;
    TOEdit *EditDosyaNo;

  protected:
    void Started() override;
    void ChooseCurrent() override;
};

// The sterile list select; `onlyUnused` leaves out the items already used.
QString SterileListSelect(bool onlyUnused);

// A warehouse of the dialog's branch; the branch is shown, not changed.
class TLib_Muhasebe_FormDepoSec : public TAccountCardPickDialog {
    Q_OBJECT
  public:
    explicit TLib_Muhasebe_FormDepoSec(QWidget *parent = nullptr);

  protected:
    void Started() override;
};
