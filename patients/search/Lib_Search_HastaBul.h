// The patient search "HASTA ARAMA": a quick search (name, file number,
// identity or mobile number, initial letters, two ready lists), a detailed
// search over the card's columns and a search by state (date ranges,
// automatic month rows, treatment state).  Every way runs one select over
// KARTHASTA; the mode handed in decides what becomes of its rows:
//   "1" every row found, "2" and "4" one row chosen from a list, "3" the
//   ticked rows, "8<name>" / "9<file number>" a search at once, then one row.
#pragma once
#include "ModuleForm.h"

#include <QHash>

#include <functional>
#include <vector>

class QAction;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QStackedWidget;
class TClientDataSet;
class TOBitBtn;
class TOCheckBoxNoTab;
class TODBGrid;
class TOEdit;

class TLib_Search_FormHastaBul : public TModuleForm {
    Q_OBJECT
    Q_PROPERTY(QString Mode MEMBER Mode)
    Q_PROPERTY(QString ResultText MEMBER ResultText)
  public:
    explicit TLib_Search_FormHastaBul(QWidget *parent = nullptr);

    QString Mode;
    QString ResultText = QStringLiteral("Iptal");
    QString BaseCondition;

    TClientDataSet *DataSet, *DataSetSecilenListe, *DataSetKopya, *DataSetDoktor, *DataSetIl, *DataSetIlce,
        *DataSetHastaGrubu, *DataSetKurum, *DataSetSube, *DataSetUlke, *DataSetRehber, *DataSetOdemeStatu,
        *DatasetTurizm, *DatasetTedaviDurum;
    QStackedWidget *PageControl, *PageAramalar;
    QWidget *TabArama, *TabListe, *TabToplu, *TabHizli, *TabDetayli, *TabDurum;
    TOBitBtn *ButtonPratik, *ButtonDetayli, *ButtonIstatistik;
    TODBGrid *GridHastaListesi, *GridTopluListe;
    // Quick page.
    TOEdit *EditAdiSoyadi, *EditTcNo, *EditDosyaNo, *EditAltDosyaNo, *EditCepTelefonu;
    TOCheckBoxNoTab *OCheckBoxNoTab1; // "Silinen Hastaları Ara"
    // Detailed page.
    TOEdit *EditAdi, *EditSoyadi, *EditBabaAdi, *EditAnneAdi, *EditCep2, *EditMeslek;
    QComboBox *ComboKanGrubu, *ComboCinsiyet, *ComboOdemeStatu, *ComboOdemeStatuKey, *ComboTurizm, *ComboTurizmKey;
    TOEdit *EditDoktor, *EditHastaGrubu, *EditKurum, *EditRehber, *EditSube, *EditUlke, *EditIl, *EditIlce;
    // State page.
    QComboBox *ComboTedaviDurum;
    TOCheckBoxNoTab *CheckTedaviDurum;
    QAction *ActionAra, *ActionTamam, *ActionKapat, *ActionDetay;

    // Picked keys beside the read-only fields.
    QString DoktorId, SubeId, HastaGrubuId, KurumIds, UlkeIds, RehberId, IlKodu;
    int UlkeKodu = 0; // the province picker's country, 0 = Türkiye

    // The rows of the state page by their column; a condition row's
    // operator list by its edit.
    struct TRangeRow {
        QString Column;
        TOCheckBoxNoTab *Check;
        TOEdit *From, *To;
    };
    struct TAutoRow {
        QString Column;
        TOCheckBoxNoTab *Check;
        QComboBox *Months, *Direction;
    };
    std::vector<TRangeRow> RangeRows;
    std::vector<TAutoRow> AutoRows;
    QComboBox *OperatorOf(QLineEdit *edit) const;
    TRangeRow &RangeRow(const QString &column);
    TAutoRow &AutoRow(const QString &column);

  public slots:
    void FormShow();
    void ButtonAraExecute();
    void ActionTamamExecute();
    void ActionKapatExecute();
    void ActionDetayExecute();
    void OCheckBoxNoTab1Click();
    void GridHastaListesiDblClick();
    void LetterClick(const QString &letter);
    void AllPatientsClick();       // "TÜM HASTALAR"
    void TodaysPatientsClick();    // "BUGÜNKİ HASTALAR"
    void ShowSearchPage(int page); // 0 quick, 1 detailed, 2 state

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    void buildQuickPage();
    void buildDetailedPage();
    void buildStatePage();
    void buildResultPages();
    // A captioned edit, with its operator list when `chosen`.
    TOEdit *conditionRow(QWidget *page, QGridLayout *grid, int row, int col, const QString &caption, const char *name,
                         int defaultOp, bool chosen);
    // A read-only field filled by a pick dialog, with "Referansı Sil" beside it.
    TOEdit *pickerRow(QWidget *page, QGridLayout *grid, int row, int col, const QString &caption, const char *name,
                      std::function<void()> pick, std::function<void()> clear);
    // Every filled field's condition in the statement's order; false when a
    // value is refused (the user was told).
    bool gatherConditions(QStringList &out);
    void runSearch(const QString &select);
    void showSearchResult();
    bool onSearchPage() const;
    void clearOtherQuickFields(QLineEdit *typed);
    QString currentPatientId() const;

    QHash<QLineEdit *, QComboBox *> operators_;
    std::vector<QLineEdit *> quickFields_;
    bool started_ = false;
};
