// "KELVARIS TEDAVİ FORMU": the treatment chart of the active patient.  Made
// once after the login with its mouth models and views, kept for the run,
// and loaded afresh for the active patient at each showing: the patient's
// card, price list, doctor, episodes and rows, the three views (diagnosis,
// plan, treatment) over the 3D mouth, the right-hand lists and the tooth
// notes.  The computations live in ChartRules, the statements in ChartSql.
#pragma once
#include "CGForm.h"
#include "ChartAccounting.h"
#include "ChartRules.h"
#include "MouthViews.h"
#include "ODBGrid.h"

#include <QList>
#include <QPoint>

class QTimer;
class TCircularProgress;
class TClientDataSet;
class TOBitBtn;
class TOCheckBox;
class TOCombo;
class TOEdit;
class TOLabel;
class TOPanel;

// The doctor label: this text and the working doctor's name.
inline const QString DoctorLabelPrefix = QStringLiteral("Doktor [F3]: ");

class TLib_Tedavi_Form_Main : public TCGForm {
    Q_OBJECT
    Q_PROPERTY(QString StartMode MEMBER OpeningMode)
  public:
    explicit TLib_Tedavi_Form_Main(QWidget *parent = nullptr);
    ~TLib_Tedavi_Form_Main() override;

    // Run by the core once after the login.
    Q_INVOKABLE void LoadMouthModels();
    Q_INVOKABLE void InitSceneViews();

    // Reloads the current view, the side lists, the mouth and the tooth notes.
    void RefreshChart();
    // Hides the grids and reloads after 500 ms (every change of rows ends so).
    void RequestRefresh();
    void ShowView(TChartViewKind view);
    void HideAmountColumns();
    // Shows them again, unless the user may never see amounts.
    void ShowAmountColumns();
    // The current row of DataSet_Doktor becomes the working doctor.
    void ApplyDoctor();
    // The layout kinds: 1 panorama, 3 schematic ("F2-K Form").
    void ChooseLayout(int kind);
    void SetPanoramaLayout();
    void SetSchematicLayout();
    // "E" permanent or "S" primary teeth.
    void ChooseDentition(const QString &mode);
    // The settings dialog in mode "A" (settings) or "G" (amount hiding).
    void OpenSettings(const QString &mode);
    // The episode combo's choice of episode `number`.
    void ChooseEpisode(int number);

    // --- Adding rows --------------------------------------------------------------
    // The catalogue group of button `number` (0 "Diagnoz" .. 7 "Pedodonti").
    // `group` replaces the button's own ISLEMGURUBU (a doctor's own menu).
    void ShowOperationGroup(int number, const QString &group = QString());
    // The catalogue's row `operationId` becomes the operation to add: the
    // floating panel shows it and follows the pointer (adding mode).
    void ChooseOperation(const QString &operationId);
    // The pointer at `pos` of PanelPano: the tooth under it, when any, becomes HoverTooth.
    void HoverAt(const QPoint &pos);
    // A button pressed on the panorama.
    void PanoMouseDown(Qt::MouseButton button);
    // Adds one row of the chosen operation on `tooth`; mode "2" keeps the
    // adding mode on, "1" ends it.  True when a row was written.
    bool AddProcedure(const QString &tooth, const QString &mode);
    bool AddingMode() const;
    // Hides the floating panel; the adding mode ends.
    void EndAddingMode();

    // While the chart loads the busy panel stands in front of it.
    bool Busy() const;
    TChartViewKind View() const { return view_; }

    TMouthScene Scene;
    TMouthViews Views;

    TClientDataSet *DataSetKartHasta, *DataSetIslem, *DataSetModel, *DataSetIslemler, *DataSetDiagnoz,
        *DataSetIslemListesi, *DataSetTedaviNumaralari, *DataSetTedaviKart, *DataSet_Doktor, *LookUpDoktor,
        *DataSetPirim, *DataSetKurum, *DataSetUcretTarife, *DataSet_Ayarlar, *DatasetMesajlar, *DataSetKartKlinik,
        *DataSetKur, *DataSetAnemnez, *DataSetTedaviNotlari, *DataSetDisNotlari, *DataSetAktifIslem, *DataSetYeni,
        *DataSetStokPaket, *DataSetStokHareket, *DataSetStokKart;

    TOPanel *PanelHasta, *Panel_Tedavi, *PanelBarrrrr, *PanelUstYuva, *PanelDisler, *PanelDisTool, *Panel3DPano,
        *PanelDisNotlari, *PanelF2, *PanelHesap, *PanelIslemler, *PanelYapilanIslemler, *PanelNumaralar,
        *Panel_Grid_Tedavi, *PanelIslem, *PanelGridIslem, *PanelSecilenIslem;
    QWidget *PanelPano, *PanelCene, *PanelTekDisAyar;
    TCircularProgress *Progress;
    TOLabel *LabelAdi, *LabelSoyadi, *LabelSonIslem, *LabelYas, *LabelKurum, *LabelDoktor;
    TOLabel *SecilenAktifIslem, *SecilenAktifIslemAciklama, *DisNo;
    TOEdit *tlistearama;
    // The operation group buttons in the order of ShowOperationGroup.
    QList<TOBitBtn *> GroupButtons;
    TOBitBtn *Button3DNormal, *ButtonF2, *BEriskin, *BSut, *ButtonDiagnoz, *ButtonPlanlama, *ButtonTedavi,
        *ButtonTedaviNotlari, *ButtonAnamnez, *ButtonAyar, *ButtonTutarGizle, *ButtonDiagnozDetay, *ButtonAktar,
        *ButtonHesap, *ButtonDetay, *ButtonAktarilmayan, *ButtonOnay, *ButtonKapat;
    TOCheckBox *CheckAltCene, *CheckUstCene, *CheckTransparant;
    TOCombo *ComboTedaviNoo;
    TODBGrid *GridDiagnoz, *GridPlan, *GridTedavi, *GridIslemlerD, *GridIslemler, *GridIslem;
    QTimer *TimerShow, *TimerActive, *TimerTedaviVeriAc, *Timer1, *Timer2, *Timer3, *TimerDisMenusuDegistir;

    // Form state between events.
    QString ViewKind = QStringLiteral("T"), ViewRightCode = QStringLiteral("1031");
    int TreatmentNo = 0, PlanNo = 0, ActiveEpisodeNo = 0;
    QString TreatmentName, PlanName;
    bool EpisodeChosenByUser = false;
    QString LastRowNo, OpeningMode, OpeningView = QStringLiteral("Tedavi"), DentitionMode = QStringLiteral("E");
    QString DoctorId;
    // The working doctor's TARIFE_TIPI ("02": his own prices) and MENUTEDAVI (his own menu).
    QString DoctorTariffType, DoctorMenu;
    QString HoverTooth, PointerMode = QStringLiteral("none");
    TDoctorPremium Premium; // the working doctor's
    TCurrencyRates Rates;   // of the KUR row, read at each showing
    int PatientAge = -1, TariffSuffix = 1, DiscountRate = 0, LayoutKind = 1;
    bool StockIntegrated = false, NotTransferredOnly = false, AmountsHidden = false;
    bool UndoneOnTransfer = false, UndoneOnDirectEntry = false, ShowTransferMark = false;
    QString SettingsCondition = QStringLiteral(" ROWNO = '1'");

  protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void buildHeader();
    void buildUpper();
    void buildLower();
    void buildCatalogue();
    void buildFloatingPanel();
    void watchPanorama(QWidget *w);
    void placeFloatingPanel();
    void setFollowing(bool on);
    void showOperationGroupOfView();
    // The steps of AddProcedure.
    bool refuseAdding(const QString &warning);
    bool askRepeatPeriod(QString &reason, QString &note);
    bool sameOperationStands(int tooth);
    bool chooseSurfaces(int tooth, QString &surfaces);
    bool chooseTeeth(QString &teeth, int &units);
    void fillNewRow(int units, const QString &teeth, const QString &jaw, const QString &surfaces, const QString &reason,
                    const QString &note);
    QString operation(const char *field) const;
    void loadPatient();
    void loadChartSettings();
    void loadEpisodeList();
    void loadSideLists();
    void loadToothNoteButtons();
    void rebuildToothStates();
    void placePanels();
    void setBusy(bool busy);
    void focusGrid();
    void setAmountColumns(bool visible);
    void setTransferMarkColumn();
    void blink(TOBitBtn *button, const QString &caption, bool &lit);
    bool amountsBarred() const;
    QString card(const char *field) const;

    TChartViewKind view_ = TChartViewKind::Treatment;
    QString invoiceCondition_;
    // The rows' doctor names, read with the patient.
    QHash<QString, QString> doctorNames_;
    QList<TGridColumn> planColumns_, treatmentColumns_;
    QStringList episodeNames_;
    QList<TOBitBtn *> toothNoteButtons_;
    bool anamnesisLit_ = false, notesLit_ = false;
    QList<TOPanel *> groupPanels_;
    // Moves the floating panel with the pointer while the adding mode is on.
    QObject *follower_ = nullptr;
    // The drag that turns the panorama while no operation is chosen.
    bool dragging_ = false;
    QPoint dragFrom_;
};
