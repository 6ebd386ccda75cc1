// The appointment book "RANDEVU DEFTERİ" (and, opened as "AJANDA", the
// agenda "AJANDA DEFTERİ"): a day, week or month grid of the appointments
// with one column per ticked resource.  The grid is set up from the working
// hours, filled from the shown table after every change, and built into
// planner items by BuildPlannerItems.
#pragma once
#include "BookLayout.h"
#include "ModuleForm.h"

class QCalendarWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QTimer;
class TClientDataSet;
class TODBGrid;
class TOBitBtn;
class TOLabel;
class TPlanner;

class TLib_Planner_FormRandevuDefteri : public TModuleForm {
    Q_OBJECT
    Q_PROPERTY(QString DefterTuru MEMBER DefterTuru)
    Q_PROPERTY(QString SubeId MEMBER SubeId)
  public:
    explicit TLib_Planner_FormRandevuDefteri(QWidget *parent = nullptr);

    QString DefterTuru = QStringLiteral("RANDEVU"); // book kind: "RANDEVU" or "AJANDA"
    QString SubeId = QStringLiteral("none");        // branch

    TClientDataSet *DataSetKaynak, *DataSetKaynakRenkleri, *DataSetRandevu, *DataSetRandevu_Gecici, *DataRandevularim,
        *DataSetGunSaatleri;
    QCalendarWidget *Calendar;
    TODBGrid *GridDoktor;
    TPlanner *GridHaftalik;
    QLabel *LabelBosListe;
    TOLabel *LabelTarihYetki, *PanelBaslik;
    QLineEdit *EditSube;
    QComboBox *ComboKaynakListesi, *ComboTuru;
    TOBitBtn *ButtonGunluk, *ButtonHaftalik, *ButtonAylik, *OBitBtn1, *OBitBtn3, *OBitBtn9, *btnBeklemeListesi;
    QTimer *TimerBekleyiniz;
    QTimer *TimerBekleme; // blinks "Bekleme Listesi" while patients wait

    // The book's state.
    QString ShownTable() const { return shownTable_; }
    TBookView View() const { return view_; }
    const TBookHours &Hours() const { return hours_; }
    QString ResourceColumn() const { return resourceColumn_; }
    const TVisibleResources &Visible() const { return visible_; }
    QString SearchCondition() const { return searchCondition_; }
    bool ByDate() const;              // week view with one column per day
    QString ItemKey(int index) const; // ROWNO of the grid's item `index`

    // Opening: the set-up, the day view and the view Tedavi.ini names.
    Q_INVOKABLE void OpenBook();
    void SetUpPlanner();
    void LoadResourceList();
    void FillVisibleResources();
    void SelectSingleResource(int index);
    void PrepareReload(); // every change ends with it: the grid reloads after a pause
    void CheckWaitingRoom();
    void Reload();   // the pause's end: loads the view into the grid
    void ShowRows(); // the loaded rows into the grid
    TDayRange ShownRange() const;
    void SetView(TBookView view);
    void ShowDay(const QDate &date);
    void ShowDayOfHeader(int section);
    void SwitchResourceType();
    void ResourceTicked();
    void EditResources(); // "Düzenle"
    void EditWorkingHours(int section);

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    void buildItems(const TDayRange &range);
    void setHeaders(const TDayRange &range);
    void applyElapsedTint();
    void openWaitingList();
    QString ownCard() const; // the user's doctor card in scope "PERSONEL", else empty
    bool agenda() const { return DefterTuru == QLatin1String("AJANDA"); }

    QString shownTable_ = QStringLiteral("RANDEVU");
    TBookView view_ = TBookView::Day;
    TBookHours hours_;
    QString resourceTypeOverride_;
    QString resourceColumn_ = QStringLiteral("KAYNAKID");
    TVisibleResources visible_;
    QString searchCondition_;
    QString lastTicked_;
    bool opened_ = false;
    bool fillingResources_ = false;
    bool tickPending_ = false;
    bool waitingSignShown_ = false;
};
