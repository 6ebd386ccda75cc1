/*
 * Builds and drives the patient's treatment chart: an operation catalogue on the left, a 3D
 * panorama or flat F2-K schematic of the mouth with side lists above, and the diagnosis, plan or
 * treatment grid with its episode combo below. Showing the form clears the previous patient,
 * raises the busy overlay and chains TimerShow into TimerActive, whose loadPatient opens the
 * patient's data sets and shows the opening view. Later view and episode changes go through
 * RequestRefresh, which hides the grids and lets TimerTedaviVeriAc call RefreshChart to reload
 * rows, side lists, tooth states and note buttons. view_, PlanNo, TreatmentNo, LayoutKind and
 * DentitionMode are the shared state these paths read, and placePanels sets every panel's geometry
 * by hand.
 */
#include "Lib_Tedavi_Form_Main.h"

#include "ChartAccounting.h"
#include "ChartSql.h"
#include "CircularProgress.h"
#include "DataSets.h"
#include "Database.h"
#include "Launchers.h"
#include "Lib_Tedavi_Form_TedaviAyar.h"
#include "Lib_TovekMessage.h"
#include "OBitBtn.h"
#include "OCheckBox.h"
#include "OCombo.h"
#include "OEdit.h"
#include "OLabel.h"
#include "OPanel.h"
#include "Rights.h"
#include "Session.h"
#include "Startup.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace {

// Settings and card flags count as set only when their trimmed text is exactly this word.
const QString True = QStringLiteral("True");
constexpr int HeaderHeight = 30;
constexpr int ToolHeight = 30;
constexpr int NoteBarHeight = 30;
constexpr int RowHeight = 30;
constexpr int CatalogueWidth = 200;
constexpr int GroupHeight = 27;
// Two button rows and a few grid rows stay below the mouth.
constexpr int GridRoom = 2 * RowHeight + 130;

TOPanel *panel(QWidget *parent, const char *name)
{
    auto *p = new TOPanel(parent);
    p->setObjectName(QLatin1String(name));
    return p;
}

QTimer *timer(QObject *form, const char *name, int ms, bool once)
{
    auto *t = new QTimer(form);
    t->setObjectName(QLatin1String(name));
    t->setInterval(ms);
    t->setSingleShot(once);
    return t;
}

TOBitBtn *button(QWidget *parent, const char *name, const QString &caption, int width,
                 TTovekButtonStyle style = Tovek_BsToolMenu)
{
    auto *b = new TOBitBtn(parent);
    b->setObjectName(QLatin1String(name));
    b->SetCaption(caption);
    b->SetTovekButtonStyle(style);
    // Every such button is RowHeight - 2 = 28 pixels high, fitting a 30-pixel row.
    b->setFixedSize(width, RowHeight - 2);
    return b;
}

// Each grid is read-only with whole-row selection and shows its data set directly, so what it
// lists follows that data set's filter and cursor.
TODBGrid *grid(QWidget *parent, const char *name, TClientDataSet *rows, const QList<TGridColumn> &columns)
{
    auto *g = new TODBGrid(parent);
    g->setObjectName(QLatin1String(name));
    g->SetColumns(columns);
    g->SetDataSource(rows);
    g->SetReadOnly(true);
    g->SetRowSelect(true);
    return g;
}

TGridColumn column(const char *field, const QString &title, int width, const QString &tag = {})
{
    TGridColumn c;
    c.FieldName = QLatin1String(field);
    c.Title = title;
    c.Width = width;
    // The column tag rides in ImeName; this file uses it for the "CHECKBOX" and "DURUM" columns.
    c.ImeName = tag;
    return c;
}

TGridColumn stretch(const char *field, const QString &title, int width)
{
    TGridColumn c = column(field, title, width);
    // StretchColumnMark in DropDownRows marks the column as stretching; each list here marks its
    // operation-name column this way.
    c.DropDownRows = StretchColumnMark;
    return c;
}

// These three fields are the ones setAmountColumns hides or shows, matched by field name only.
bool isAmountColumn(const TGridColumn &c)
{
    return c.FieldName == QLatin1String("TUTAR") || c.FieldName == QLatin1String("MASRAF") ||
           c.FieldName == QLatin1String("PARABIRIMI");
}

TChartView sceneView(TChartViewKind view)
{
    // Treatment and any value outside the switch both end on TChartView::Treatment.
    switch (view) {
    case TChartViewKind::Diagnosis:
        return TChartView::Diagnosis;
    case TChartViewKind::Plan:
        return TChartView::Plan;
    case TChartViewKind::Treatment:
        break;
    }
    return TChartView::Treatment;
}

// The flat chart of the permanent teeth ("F2-K"): the tooth numbers in their
// quadrants between the buccal and lingual sides.
class TChartSchematic : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // Sixteen teeth share the width: at 748 pixels each cell is 46 wide and each box 42, inset
        // by 2 on each side; rows are a sixth of the height but never under 24.
        const int w = width() / 16, h = std::max(24, height() / 6);
        const auto row = [&](int y, const QList<int> &teeth) {
            for (int i = 0; i < teeth.size(); ++i) {
                const QRect r(i * w + 2, y, w - 4, h);
                p.setPen(QColor(0x60, 0x70, 0x80));
                p.drawRoundedRect(r, 4, 4);
                p.drawText(r, Qt::AlignCenter, QString::number(teeth[i]));
            }
        };
        // The upper row reads 18..11 then 21..28 and the lower 48..41 then 31..38, so the
        // patient's right side is on the viewer's left.
        QList<int> upper, lower;
        for (int n = 18; n >= 11; --n)
            upper << n;
        for (int n = 21; n <= 28; ++n)
            upper << n;
        for (int n = 48; n >= 41; --n)
            lower << n;
        for (int n = 31; n <= 38; ++n)
            lower << n;
        p.setPen(Qt::darkGray);
        p.drawText(QRect(0, 4, width(), 20), Qt::AlignCenter, QStringLiteral("BUCCAL"));
        row(28, upper);
        p.drawText(QRect(0, height() / 2 - 10, width(), 20), Qt::AlignCenter, QStringLiteral("LINGUAL"));
        // The lower row sits 28 pixels above the bottom, mirroring the upper row's 28 from the
        // top.
        row(height() - 28 - h, lower);
        p.setPen(Qt::darkGray);
        p.drawText(QRect(0, height() - 24, width(), 20), Qt::AlignCenter, QStringLiteral("BUCCAL"));
    }
};

} // namespace

// Data sets are created first and owned by the form, then the timers, then the panels; the busy
// overlay comes after the content panels, so it sits above them when shown.
TLib_Tedavi_Form_Main::TLib_Tedavi_Form_Main(QWidget *parent) : TCGForm(1, parent), Views(*this, Scene)
{
    SetCaption(QStringLiteral("KELVARIS TEDAVİ FORMU (") + SessionUserName + QLatin1Char(')'));
    DataSetKartHasta = OwnDataSet(this, "DataSetKartHasta");
    DataSetIslem = OwnDataSet(this, "DataSetIslem");
    DataSetModel = OwnDataSet(this, "DataSetModel");
    DataSetIslemler = OwnDataSet(this, "DataSetIslemler");
    DataSetDiagnoz = OwnDataSet(this, "DataSetDiagnoz");
    DataSetIslemListesi = OwnDataSet(this, "DataSetIslemListesi");
    DataSetTedaviNumaralari = OwnDataSet(this, "DataSetTedaviNumaralari");
    DataSetTedaviKart = OwnDataSet(this, "DataSetTedaviKart");
    DataSet_Doktor = OwnDataSet(this, "DataSet_Doktor");
    LookUpDoktor = OwnDataSet(this, "LookUpDoktor");
    DataSetPirim = OwnDataSet(this, "DataSetPirim");
    DataSetKurum = OwnDataSet(this, "DataSetKurum");
    DataSetUcretTarife = OwnDataSet(this, "DataSetUcretTarife");
    DataSet_Ayarlar = OwnDataSet(this, "DataSet_Ayarlar");
    DatasetMesajlar = OwnDataSet(this, "DatasetMesajlar");
    DataSetKartKlinik = OwnDataSet(this, "DataSetKartKlinik");
    DataSetKur = OwnDataSet(this, "DataSetKur");
    DataSetAnemnez = OwnDataSet(this, "DataSetAnemnez");
    DataSetTedaviNotlari = OwnDataSet(this, "DataSetTedaviNotlari");
    DataSetDisNotlari = OwnDataSet(this, "DataSetDisNotlari");
    DataSetAktifIslem = OwnDataSet(this, "DataSetAktifIslem");
    DataSetYeni = OwnDataSet(this, "DataSetYeni");
    DataSetStokPaket = OwnDataSet(this, "DataSetStokPaket");
    DataSetStokHareket = OwnDataSet(this, "DataSetStokHareket");
    DataSetStokKart = OwnDataSet(this, "DataSetStokKart");

    // TimerShow and TimerActive are single 100 ms hops that take the patient loading out of
    // showEvent, so the form and its busy overlay appear before the queries run.
    TimerShow = timer(this, "TimerShow", 100, true);
    TimerActive = timer(this, "TimerActive", 100, true);
    // TimerTedaviVeriAc waits 500 ms and each RequestRefresh restarts it, so quick clicks on tabs
    // or episodes end in one refresh.
    TimerTedaviVeriAc = timer(this, "TimerTedaviVeriAc", 500, true);
    // Timer1 and Timer2 repeat every second to blink the anamnesis and notes buttons; loadPatient
    // starts them only when there is something to see.
    Timer1 = timer(this, "Timer1", 1000, false);
    Timer2 = timer(this, "Timer2", 1000, false);
    // Timer3 closes the chart 10 ms later; loadPatient uses it when refusing a patient, so the
    // reject happens after loadPatient has returned.
    Timer3 = timer(this, "Timer3", 10, true);
    TimerDisMenusuDegistir = timer(this, "TimerDisMenusuDegistir", 100, true);
    connect(TimerShow, &QTimer::timeout, this, [this] {
        EndAddingMode();
        TreatmentName.clear();
        PlanName.clear();
        TimerActive->start();
    });
    connect(TimerActive, &QTimer::timeout, this, &TLib_Tedavi_Form_Main::loadPatient);
    connect(TimerTedaviVeriAc, &QTimer::timeout, this, [this] {
        // A delayed refresh always ends the "not transferred only" filter, which is why
        // ButtonAktarilmayan calls RefreshChart directly to keep it on.
        NotTransferredOnly = false;
        RefreshChart();
    });
    connect(Timer1, &QTimer::timeout, this, [this] { blink(ButtonAnamnez, QStringLiteral("Anamnez"), anamnesisLit_); });
    connect(Timer2, &QTimer::timeout, this,
            [this] { blink(ButtonTedaviNotlari, QStringLiteral("Tedavi Notları"), notesLit_); });
    connect(Timer3, &QTimer::timeout, this, &QDialog::reject);
    // The layout switch runs after ChooseLayout raised the busy overlay, and clears it when done.
    connect(TimerDisMenusuDegistir, &QTimer::timeout, this, [this] {
        if (LayoutKind == 3)
            SetSchematicLayout();
        else
            SetPanoramaLayout();
        setBusy(false);
    });

    buildHeader();
    Panel_Tedavi = panel(Client(), "Panel_Tedavi");
    buildUpper();
    buildLower();
    buildCatalogue();
    PanelBarrrrr = panel(Client(), "PanelBarrrrr");
    Progress = new TCircularProgress(80, PanelBarrrrr);
    Progress->setFixedSize(64, 64);
    auto *busy = new QGridLayout(PanelBarrrrr);
    busy->addWidget(Progress, 0, 0, Qt::AlignCenter);
    PanelBarrrrr->hide();
    buildFloatingPanel();
    SetClientSize(1000, 560);
}

TLib_Tedavi_Form_Main::~TLib_Tedavi_Form_Main() = default;

void TLib_Tedavi_Form_Main::buildHeader()
{
    PanelHasta = panel(Client(), "PanelHasta");
    auto *row = new QHBoxLayout(PanelHasta);
    row->setContentsMargins(6, 2, 6, 2);
    const auto label = [&](const char *name, int stretch = 0) {
        auto *l = new TOLabel(PanelHasta);
        l->setObjectName(QLatin1String(name));
        row->addWidget(l, stretch);
        return l;
    };
    auto *title = label("LabelAktifHasta");
    title->SetCaption(QStringLiteral("AKTİF HASTA :"));
    LabelAdi = label("LabelAdi");
    LabelSoyadi = label("LabelSoyadi");
    LabelYas = label("LabelYas");
    LabelSonIslem = label("LabelSonIslem");
    LabelKurum = label("LabelKurum", 1);
    LabelDoktor = label("LabelDoktor");
    ButtonKapat = button(PanelHasta, "ButtonKapat", QStringLiteral("Kapat#Esc"), 96);
    row->addWidget(ButtonKapat);
    // The Esc action belongs to the form, so its shortcut works wherever the focus is inside the
    // chart.
    auto *close = new QAction(QStringLiteral("Kapat#Esc"), this);
    close->setShortcut(Qt::Key_Escape);
    addAction(close);
    ButtonKapat->SetAction(close);
    // Esc first ends the adding mode, then closes the chart.
    connect(close, &QAction::triggered, this, [this] {
        if (AddingMode())
            EndAddingMode();
        else
            reject();
    });
}

void TLib_Tedavi_Form_Main::buildUpper()
{
    PanelUstYuva = panel(Panel_Tedavi, "PanelUstYuva");
    PanelDisler = panel(PanelUstYuva, "PanelDisler");
    PanelDisTool = panel(PanelDisler, "PanelDisTool");
    auto *tools = new QHBoxLayout(PanelDisTool);
    tools->setContentsMargins(2, 1, 2, 1);
    tools->setSpacing(3);
    Button3DNormal = button(PanelDisTool, "Button3DNormal", QStringLiteral("3D Pano"), 76, Tovek_BsTabOn);
    ButtonF2 = button(PanelDisTool, "ButtonF2", QStringLiteral("F2-K Form"), 84, Tovek_BsTabOff);
    BEriskin = button(PanelDisTool, "BEriskin", QStringLiteral("Erişkin"), 70, Tovek_BsTabOn);
    BSut = button(PanelDisTool, "BSut", QStringLiteral("Süt"), 56, Tovek_BsTabOff);
    // These tabs start as 3D panorama and adult teeth, matching LayoutKind 1 and DentitionMode "E"
    // that loadPatient sets.
    for (TOBitBtn *b : {Button3DNormal, ButtonF2, BEriskin, BSut})
        tools->addWidget(b);
    connect(Button3DNormal, &QAbstractButton::clicked, this, [this] { ChooseLayout(1); });
    connect(ButtonF2, &QAbstractButton::clicked, this, [this] { ChooseLayout(3); });
    connect(BEriskin, &QAbstractButton::clicked, this, [this] { ChooseDentition(QStringLiteral("E")); });
    connect(BSut, &QAbstractButton::clicked, this, [this] { ChooseDentition(QStringLiteral("S")); });
    tools->addSpacing(8);
    const auto check = [&](const char *name, const QString &caption) {
        auto *c = new TOCheckBox(PanelDisTool);
        c->setObjectName(QLatin1String(name));
        c->setText(caption);
        c->setChecked(true);
        tools->addWidget(c);
        // Each toggle rebuilds all three switches from the boxes in upper jaw, lower jaw,
        // transparency order, whichever box changed; setChecked(true) comes before this connect,
        // so building the boxes fires nothing.
        connect(c, &QAbstractButton::toggled, this, [this] {
            Scene.States.Switches = {CheckUstCene->isChecked(), CheckAltCene->isChecked(),
                                     CheckTransparant->isChecked()};
            Scene.States.ApplyChartSwitches();
            Views.RedrawScene();
        });
        return c;
    };
    CheckAltCene = check("CheckAltCene", QStringLiteral("Alt Çene"));
    CheckUstCene = check("CheckUstCene", QStringLiteral("Üst Çene"));
    CheckTransparant = check("CheckTransparant", QStringLiteral("Transparant"));
    tools->addStretch(1);

    Panel3DPano = panel(PanelDisler, "Panel3DPano");
    auto *pano = new QVBoxLayout(Panel3DPano);
    pano->setContentsMargins(0, 0, 0, 0);
    pano->setSpacing(0);
    PanelPano = new QWidget(Panel3DPano);
    PanelPano->setObjectName(QStringLiteral("PanelPano"));
    pano->addWidget(PanelPano, 1);
    PanelDisNotlari = panel(Panel3DPano, "PanelDisNotlari");
    PanelDisNotlari->setFixedHeight(NoteBarHeight);
    auto *notes = new QHBoxLayout(PanelDisNotlari);
    notes->setContentsMargins(2, 1, 2, 1);
    notes->setSpacing(2);
    notes->addStretch(1);
    pano->addWidget(PanelDisNotlari);
    PanelF2 = panel(PanelDisler, "PanelF2");
    auto *schematic = new QVBoxLayout(PanelF2);
    schematic->addWidget(new TChartSchematic(PanelF2));
    PanelF2->hide();
    // The scene's other two views live in panels of the selection dialogs.
    PanelCene = new QWidget(this);
    PanelCene->setObjectName(QStringLiteral("PanelCene"));
    PanelCene->hide();
    PanelTekDisAyar = new QWidget(this);
    PanelTekDisAyar->setObjectName(QStringLiteral("PanelTekDisAyar"));
    PanelTekDisAyar->hide();

    PanelHesap = panel(PanelUstYuva, "PanelHesap");
    auto *side = new QVBoxLayout(PanelHesap);
    side->setContentsMargins(2, 0, 2, 0);
    PanelIslemler = panel(PanelHesap, "PanelIslemler");
    side->addWidget(PanelIslemler);
    auto *lists = new QVBoxLayout(PanelIslemler);
    lists->setContentsMargins(0, 0, 0, 0);
    const auto title = [&](const QString &caption) {
        auto *l = new TOLabel(PanelIslemler);
        l->SetCaption(caption);
        lists->addWidget(l);
    };
    title(QStringLiteral("DİAGNOZ LİSTESİ"));
    GridIslemlerD = grid(PanelIslemler, "GridIslemlerD", DataSetDiagnoz,
                         {column("TARIH", QStringLiteral("TARİH"), 74), column("DIS_ID", QStringLiteral("DİŞ"), 60),
                          stretch("ISLEM", QStringLiteral("İŞLEM"), 120)});
    lists->addWidget(GridIslemlerD, 1);
    title(QStringLiteral("YAPILAN TÜM İŞLEMLER"));
    GridIslemler = grid(PanelIslemler, "GridIslemler", DataSetIslemler,
                        {column("TEDAVINO", QStringLiteral("NO"), 28), column("TARIH", QStringLiteral("TARİH"), 74),
                         column("DIS_ID", QStringLiteral("DİŞ"), 60), stretch("ISLEM", QStringLiteral("İŞLEM"), 120)});
    // Stretch 2 against the diagnosis list's 1 gives the full history twice its height.
    lists->addWidget(GridIslemler, 2);
}

void TLib_Tedavi_Form_Main::buildCatalogue()
{
    PanelIslem = panel(Client(), "PanelIslem");
    auto *column_ = new QVBoxLayout(PanelIslem);
    column_->setContentsMargins(2, 2, 2, 2);
    column_->setSpacing(1);
    tlistearama = new TOEdit(PanelIslem);
    tlistearama->setObjectName(QStringLiteral("tlistearama"));
    tlistearama->setPlaceholderText(QStringLiteral("İşlem Ara"));
    column_->addWidget(tlistearama);
    connect(tlistearama, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!DataSetIslemListesi->Active())
            return;
        // The typed text passes through FilterQuote before going inside the quoted LIKE pattern;
        // typing "kanal" keeps the operations whose name contains it. Nothing happens while the
        // catalogue is closed.
        DataSetIslemListesi->SetFilter(QStringLiteral("ISLEMADI LIKE '%") + FilterQuote(text) + QStringLiteral("%'"));
        DataSetIslemListesi->SetFiltered(true);
    });
    PanelGridIslem = panel(PanelIslem, "PanelGridIslem");
    auto *gridRoom = new QVBoxLayout(PanelGridIslem);
    gridRoom->setContentsMargins(0, 0, 0, 0);
    GridIslem =
        grid(PanelGridIslem, "GridIslem", DataSetIslemListesi, {stretch("ISLEMADI", QStringLiteral("İŞLEM"), 160)});
    gridRoom->addWidget(GridIslem);
    // A click takes the ISLEM_ID of the current catalogue row; a closed or empty list does
    // nothing.
    connect(GridIslem, &QAbstractItemView::clicked, this, [this] {
        if (DataSetIslemListesi->Active() && !DataSetIslemListesi->IsEmpty())
            ChooseOperation(DataSetIslemListesi->FieldByName(QStringLiteral("ISLEM_ID"))->AsString());
    });
    const struct {
        const char *Name;
        QString Caption;
    } groups[] = {
        {"ButtonDiagnozListesi", QStringLiteral("Diagnoz")},
        {"ButtonMuayene", QStringLiteral("Muayene Ve Teşhis")},
        {"ButtonTedaviEndodonti", QStringLiteral("Tedavi Ve Endodonti")},
        {"ButtonCerrahi", QStringLiteral("Cerrahi")},
        {"ButtonProtez", QStringLiteral("Protez")},
        {"ButtonPeriodontoloji", QStringLiteral("Periodontoloji")},
        {"ButtonOrtodonti", QStringLiteral("Ortodonti")},
        {"ButtonPedodonti", QStringLiteral("Pedodonti")},
    };
    for (const auto &g : groups) {
        TOPanel *p = panel(PanelIslem, "");
        // "ButtonDiagnozListesi".mid(6) drops "Button", so the first panel is named
        // "DiagnozListesiPanel".
        p->setObjectName(QLatin1String(g.Name).mid(6) + QStringLiteral("Panel"));
        auto *inside = new QVBoxLayout(p);
        inside->setContentsMargins(0, 0, 0, 0);
        inside->setSpacing(1);
        // The button is CatalogueWidth - 4 = 196 wide, leaving room for the column's 2-pixel
        // margins.
        TOBitBtn *b = button(p, g.Name, g.Caption, CatalogueWidth - 4, Tovek_BsMenu);
        b->setFixedHeight(GroupHeight);
        inside->addWidget(b);
        p->setFixedHeight(GroupHeight);
        column_->addWidget(p);
        // number is the index the button gets in GroupButtons and groupPanels_; index 0 is the
        // diagnosis group that ShowView hides outside the diagnosis view.
        const int number = int(GroupButtons.size());
        connect(b, &QAbstractButton::clicked, this, [this, number] { ShowOperationGroup(number); });
        GroupButtons << b;
        groupPanels_ << p;
    }
    column_->addStretch(0);
}

void TLib_Tedavi_Form_Main::buildFloatingPanel()
{
    PanelSecilenIslem = panel(Client(), "PanelSecilenIslem");
    PanelSecilenIslem->SetTovekBorderStyle(Tovek_bsClient);
    PanelSecilenIslem->SetTovekBrushColor(Tovek_bcCokAcik);
    // The panel rides beside the pointer; clicks go through to the mouth.
    PanelSecilenIslem->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *lines = new QVBoxLayout(PanelSecilenIslem);
    // SetFixedSize makes the panel take exactly the size its lines need, again after each caption
    // change.
    lines->setSizeConstraint(QLayout::SetFixedSize);
    lines->setContentsMargins(6, 4, 6, 4);
    lines->setSpacing(1);
    const auto line = [&](const char *name) {
        auto *l = new TOLabel(PanelSecilenIslem);
        l->setObjectName(QLatin1String(name));
        l->SetTovekAutoSize(true); // every line whole
        lines->addWidget(l);
        return l;
    };
    SecilenAktifIslem = line("SecilenAktifIslem");
    QFont bold = SecilenAktifIslem->font();
    bold.setBold(true);
    SecilenAktifIslem->setFont(bold);
    SecilenAktifIslemAciklama = line("SecilenAktifIslemAciklama");
    line("LabelIptal")->SetCaption(QStringLiteral("iptal için [esc]"));
    DisNo = line("DisNo");
    DisNo->setFont(bold);
    PanelSecilenIslem->hide();
}

void TLib_Tedavi_Form_Main::buildLower()
{
    PanelYapilanIslemler = panel(Panel_Tedavi, "PanelYapilanIslemler");
    auto *column_ = new QVBoxLayout(PanelYapilanIslemler);
    column_->setContentsMargins(2, 2, 2, 2);
    column_->setSpacing(2);

    auto *tabs = new QHBoxLayout;
    ButtonDiagnoz = button(PanelYapilanIslemler, "Diagnoz", QStringLiteral("Diagnoz"), 96, Tovek_BsTabOff);
    ButtonPlanlama = button(PanelYapilanIslemler, "ButtonPlanlama", QStringLiteral("Planlama"), 96, Tovek_BsTabOff);
    ButtonTedavi = button(PanelYapilanIslemler, "Tedavi", QStringLiteral("Tedavi"), 96, Tovek_BsTabOn);
    ButtonTedaviNotlari =
        button(PanelYapilanIslemler, "ButtonTedaviNotlari", QStringLiteral("Tedavi Notları"), 124, Tovek_BsTabOff);
    ButtonAnamnez = button(PanelYapilanIslemler, "ButtonAnamnez", QStringLiteral("Anamnez"), 104);
    for (TOBitBtn *b : {ButtonDiagnoz, ButtonPlanlama, ButtonTedavi, ButtonTedaviNotlari, ButtonAnamnez})
        tabs->addWidget(b);
    // The follow-up notes come with their own module.
    ButtonTedaviNotlari->setEnabled(false);
    // Each tab only records the view and asks for a delayed refresh; grids and buttons switch in
    // ShowView once TimerTedaviVeriAc fires.
    connect(ButtonDiagnoz, &QAbstractButton::clicked, this, [this] {
        view_ = TChartViewKind::Diagnosis;
        RequestRefresh();
    });
    connect(ButtonPlanlama, &QAbstractButton::clicked, this, [this] {
        view_ = TChartViewKind::Plan;
        RequestRefresh();
    });
    connect(ButtonTedavi, &QAbstractButton::clicked, this, [this] {
        view_ = TChartViewKind::Treatment;
        RequestRefresh();
    });
    connect(ButtonAnamnez, &QAbstractButton::clicked, this, [] { OpenAnamnesis(); });
    tabs->addStretch(1);
    ButtonAyar = button(PanelYapilanIslemler, "ButtonAyar", QStringLiteral("Ayar#"), 80);
    ButtonTutarGizle = button(PanelYapilanIslemler, "ButtonTutarGizle", QStringLiteral("Tutar Gizle"), 104);
    tabs->addWidget(ButtonAyar);
    tabs->addWidget(ButtonTutarGizle);
    // "A" opens the chart settings and "G" the amount hiding; OpenSettings checks the matching
    // right for each.
    connect(ButtonAyar, &QAbstractButton::clicked, this, [this] { OpenSettings(QStringLiteral("A")); });
    connect(ButtonTutarGizle, &QAbstractButton::clicked, this, [this] { OpenSettings(QStringLiteral("G")); });
    column_->addLayout(tabs);

    auto *bar = new QHBoxLayout;
    PanelNumaralar = panel(PanelYapilanIslemler, "PanelNumaralar");
    auto *numbers = new QHBoxLayout(PanelNumaralar);
    numbers->setContentsMargins(0, 0, 0, 0);
    ComboTedaviNoo = new TOCombo(PanelNumaralar);
    ComboTedaviNoo->setObjectName(QStringLiteral("ComboTedaviNoo"));
    ComboTedaviNoo->setMinimumWidth(440);
    ComboTedaviNoo->setMaxVisibleItems(20);
    numbers->addWidget(ComboTedaviNoo, 1);
    // Combo rows are 0-based and episode numbers 1-based; activated fires only on a user's choice,
    // so the refills in loadEpisodeList do not reach ChooseEpisode.
    connect(ComboTedaviNoo, &QComboBox::activated, this, [this](int index) { ChooseEpisode(index + 1); });
    bar->addWidget(PanelNumaralar, 1);
    ButtonDiagnozDetay =
        button(PanelYapilanIslemler, "ButtonDiagnozDetay", QStringLiteral("Diagnoz Tarih Düzenleme"), 190);
    ButtonAktar = button(PanelYapilanIslemler, "ButtonAktar", QStringLiteral("Aktar#F8"), 84);
    ButtonHesap = button(PanelYapilanIslemler, "ButtonHesap", QStringLiteral("Hesap#F5"), 84);
    ButtonDetay = button(PanelYapilanIslemler, "ButtonDetay", QStringLiteral("Detay#F2"), 84);
    ButtonAktarilmayan = button(PanelYapilanIslemler, "ButtonAktarilmayan", QStringLiteral("Aktarılmayan T."), 124);
    ButtonOnay = button(PanelYapilanIslemler, "ButtonOnay", QStringLiteral("Onay F4#"), 84);
    // Their dialogs (dates, transfer, account, detail, approval) come with the row actions.
    for (TOBitBtn *b : {ButtonDiagnozDetay, ButtonAktar, ButtonHesap, ButtonDetay, ButtonOnay})
        b->setEnabled(false);
    connect(ButtonAktarilmayan, &QAbstractButton::clicked, this, [this] {
        NotTransferredOnly = true;
        RefreshChart();
    });
    for (TOBitBtn *b : {ButtonDiagnozDetay, ButtonAktar, ButtonHesap, ButtonDetay, ButtonAktarilmayan, ButtonOnay})
        bar->addWidget(b);
    column_->addLayout(bar);

    Panel_Grid_Tedavi = panel(PanelYapilanIslemler, "Panel_Grid_Tedavi");
    auto *grids = new QVBoxLayout(Panel_Grid_Tedavi);
    grids->setContentsMargins(0, 0, 0, 0);
    // The check-box mark column is shared by all three grids.
    const TGridColumn mark = column("DURUM_ISARETLEYEN", QString(), 19, QStringLiteral("CHECKBOX"));
    GridDiagnoz = grid(Panel_Grid_Tedavi, "GridDiagnoz", DataSetIslem,
                       {mark, column("TARIH", QStringLiteral("TARİH"), 76), column("SAAT", QStringLiteral("SAAT"), 60),
                        column("DOKTOR", QStringLiteral("DOKTOR"), 170), column("DIS_ID", QStringLiteral("DİŞ"), 80),
                        column("YAPILANBOLGE", QStringLiteral("YÜZEY"), 60),
                        stretch("ISLEM", QStringLiteral("DURUM - DİAGNOZ"), 200)});
    planColumns_ = {mark,
                    column("AKTARILDI", QString(), 24, QStringLiteral("DURUM")),
                    column("TARIH", QStringLiteral("TARİH"), 76),
                    column("SAAT", QStringLiteral("SAAT"), 60),
                    column("DOKTOR", QStringLiteral("DOKTOR"), 150),
                    column("DIS_ID", QStringLiteral("DİŞ"), 70),
                    column("YAPILANBOLGE", QStringLiteral("YÜZEY"), 56),
                    stretch("ISLEM", QStringLiteral("OPERASYON"), 180),
                    column("ACIKLAMA", QStringLiteral("AÇIKLAMA"), 120),
                    column("TUTAR", QStringLiteral("TUTAR"), 70),
                    column("PARABIRIMI", QStringLiteral("PARA"), 50)};
    GridPlan = grid(Panel_Grid_Tedavi, "GridPlan", DataSetIslem, planColumns_);
    treatmentColumns_ = {mark,
                         column("DURUM", QString(), 24, QStringLiteral("DURUM")),
                         column("PLAN_TARIHI", QStringLiteral("AKT. TARİHİ"), 76),
                         column("TARIH", QStringLiteral("İŞLEM TARİHİ"), 84),
                         column("SAAT", QStringLiteral("SAAT"), 60),
                         column("DOKTOR", QStringLiteral("DOKTOR"), 150),
                         column("DIS_ID", QStringLiteral("DİŞ"), 70),
                         column("YAPILANBOLGE", QStringLiteral("YÜZEY"), 56),
                         stretch("ISLEM", QStringLiteral("OPERASYON"), 170),
                         column("ACIKLAMA", QStringLiteral("AÇIKLAMA"), 110),
                         column("TUTAR", QStringLiteral("TUTAR"), 70),
                         column("PARABIRIMI", QStringLiteral("PARA"), 50),
                         column("AKTARILDI", QString(), 24, QStringLiteral("DURUM"))};
    GridTedavi = grid(Panel_Grid_Tedavi, "GridTedavi", DataSetIslem, treatmentColumns_);
    // A click on any title of the treatment grid selects its third column.
    connect(GridTedavi, &TODBGrid::SelectColChanged, this, [this](int c) {
        // In treatmentColumns_ index 2 is PLAN_TARIHI ("AKT. TARİHİ"); any other column the user
        // selects is moved back there.
        if (c != 2)
            GridTedavi->SetSelectCol(2);
    });
    for (TODBGrid *g : {GridDiagnoz, GridPlan, GridTedavi})
        grids->addWidget(g);
    column_->addWidget(Panel_Grid_Tedavi, 1);
}

bool TLib_Tedavi_Form_Main::Busy() const
{
    // The busy state is nothing but the overlay's visibility.
    return PanelBarrrrr->isVisible();
}

void TLib_Tedavi_Form_Main::setBusy(bool busy)
{
    // Raising the overlay while busy, and Panel_Tedavi afterwards, decides which of the two
    // overlapping panels is on top and takes the clicks.
    PanelBarrrrr->setVisible(busy);
    if (busy) {
        PanelBarrrrr->raise();
        Progress->Start();
    } else {
        Progress->Stop();
        Panel_Tedavi->raise();
    }
}

void TLib_Tedavi_Form_Main::LoadMouthModels()
{
    Scene.LoadMouthModels(ProgramFolder);
}

void TLib_Tedavi_Form_Main::InitSceneViews()
{
    // Without OpenGL the panorama holds a notice instead of the scene; in both cases PanelPano is
    // watched.
    if (TGLView::Available()) {
        // Besides PanelPano, Views receives the two hidden form-level panels built in buildUpper.
        Views.InitSceneViews(PanelCene, PanelPano, PanelTekDisAyar);
        watchPanorama(PanelPano);
        return;
    }
    // The lists and grids work without the mouth.
    auto *note = new TOLabel(PanelPano);
    note->setObjectName(QStringLiteral("LabelOpenGLYok"));
    note->SetCaption(QStringLiteral("Bu bilgisayarda 3D görünüm açılamıyor (OpenGL yok)."));
    note->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(PanelPano);
    layout->addWidget(note);
    watchPanorama(PanelPano);
}

QString TLib_Tedavi_Form_Main::card(const char *field) const
{
    // Empty text stands alike for a closed card, an empty card and a missing field, so callers
    // test isEmpty().
    if (!DataSetKartHasta->Active() || DataSetKartHasta->IsEmpty())
        return {};
    const TField *f = DataSetKartHasta->FindField(QLatin1String(field));
    return f ? f->AsString() : QString();
}

void TLib_Tedavi_Form_Main::showEvent(QShowEvent *event)
{
    // The base showEvent runs first; then the previous patient's data sets and labels are cleared
    // before any new query.
    TCGForm::showEvent(event);
    // Nothing of the previous patient stays, also when this one is refused.
    for (TClientDataSet *d : {DataSetKartHasta, DataSetIslem, DataSetModel, DataSetIslemler, DataSetDiagnoz,
                              DataSetKurum, DataSetDisNotlari})
        d->Close();
    for (TOLabel *l : {LabelAdi, LabelSoyadi, LabelYas, LabelSonIslem, LabelKurum})
        l->SetCaption(QString());
    ButtonAktarilmayan->hide();
    ButtonOnay->hide();
    // KARTKLINIK row 0 holds the clinic-wide flags that loadChartSettings and the stock check
    // read.
    DataSetOpen(*DataSetKartKlinik, QStringLiteral("select * from KARTKLINIK WHERE ROWNO='0'"));
    HandCurrencyRow(*this);
    Rates = CurrencyRates(*DataSetKur);
    EpisodeChosenByUser = false;
    Timer1->stop();
    Timer2->stop();
    // Setting both flags to true and blinking once leaves them false: the buttons start with plain
    // captions and no warning picture, and only the timers make them flash.
    anamnesisLit_ = notesLit_ = true;
    blink(ButtonAnamnez, QStringLiteral("Anamnez"), anamnesisLit_);
    blink(ButtonTedaviNotlari, QStringLiteral("Tedavi Notları"), notesLit_);
    placePanels();
    setBusy(true);
    TimerShow->start();
}

void TLib_Tedavi_Form_Main::hideEvent(QHideEvent *event)
{
    // A hidden chart waits for its next showing without work.
    for (QTimer *t : {TimerShow, TimerActive, TimerTedaviVeriAc, Timer1, Timer2, TimerDisMenusuDegistir})
        t->stop();
    // The timers are stopped first, then adding mode ends and the busy animation stops, so a
    // hidden chart does no further loading or blinking.
    EndAddingMode();
    Progress->Stop();
    TCGForm::hideEvent(event);
}

void TLib_Tedavi_Form_Main::resizeEvent(QResizeEvent *event)
{
    TCGForm::resizeEvent(event);
    placePanels();
}

void TLib_Tedavi_Form_Main::blink(TOBitBtn *button, const QString &caption, bool &lit)
{
    // lit flips on every call: lit shows "Anamnez#" with the warning picture, unlit shows plain
    // "Anamnez" with none.
    lit = !lit;
    button->SetCaption(lit ? caption + QLatin1Char('#') : caption);
    button->SetPicture(lit ? style()->standardPixmap(QStyle::SP_MessageBoxWarning) : QPixmap());
}

bool TLib_Tedavi_Form_Main::amountsBarred() const
{
    // AmountsBarredForUser decides from right 10316 and the user name; grids, refresh and settings
    // all ask again instead of caching the answer.
    return AmountsBarredForUser(HasRight(SessionUserId, QStringLiteral("10316")), SessionUserName);
}

void TLib_Tedavi_Form_Main::loadPatient()
{
    // The patient id is read once, so every query of this load uses the same patient.
    const QString patient = ActivePatientId;
    invoiceCondition_ = InvoiceCondition(GetReportInvoiceMode());
    DataSetOpen(*DataSetModel, QStringLiteral("SELECT * From TEDAVI WHERE rowno = '0'"));
    loadChartSettings();
    // Stock integration is on only when the clinic row has ISSTOKENTEGRE equal to "True" after
    // trimming.
    StockIntegrated = DataSetKartKlinik->Active() && !DataSetKartKlinik->IsEmpty() &&
                      DataSetKartKlinik->FieldByName(QStringLiteral("ISSTOKENTEGRE"))->AsString().trimmed() == True;
    DataSetOpen(*LookUpDoktor, QStringLiteral("Select * From KARTDOKTOR"));
    doctorNames_ = DoctorNames(*LookUpDoktor);
    DataSetOpen(*DataSetKartHasta, PatientCardSelect(patient));

    // Another branch's patient is not shown at all: the chart closes itself.
    if (SessionBranchId != QLatin1String("none") && !card("SUBE_ID").isEmpty() && card("SUBE_ID") != SessionBranchId &&
        !HasRight(SessionUserId, QStringLiteral("4222"))) {
        // Refused when the session has a branch, the card names a different non-empty branch and
        // the user lacks right 4222; the return leaves the lists closed as showEvent left them.
        ShowMessageForm(MessageWarning, QStringLiteral("Diğer şubenin hastalarını görme yetkiniz yoktur"));
        Timer3->start();
        return;
    }

    QString institutionList;
    // An institution's price list applies only when the card's UCRETTARIFESI is "K"; then the
    // institution's own UCRETTARIFESI is passed on to PatientPriceList.
    if (card("UCRETTARIFESI") == QLatin1String("K")) {
        DataSetOpen(*DataSetKurum, InstitutionSelect(card("KURUMREFERANSI")));
        if (DataSetKurum->Active() && !DataSetKurum->IsEmpty())
            institutionList = DataSetKurum->FieldByName(QStringLiteral("UCRETTARIFESI"))->AsString();
    } else {
        DataSetOpen(*DataSetKurum, NoInstitutionSelect());
    }
    const QString priceList = PatientPriceList(card("UCRETTARIFESI"), institutionList, card("KURUMTARIFE"));
    DataSetOpen(*DataSetUcretTarife, TariffHeaderSelect(priceList));
    TariffSuffix = ::TariffSuffix(priceList);
    DiscountRate = ::DiscountRate(card("INDIRIMORANI"));
    const TField *birth = DataSetKartHasta->FindField(QStringLiteral("DOGUMTARIHI"));
    // A missing birth field or empty card passes an invalid date to PatientAge; a negative age
    // leaves the age label empty.
    PatientAge = ::PatientAge(birth && !DataSetKartHasta->IsEmpty() ? birth->AsDate() : QDate(), QDate::currentDate());
    LabelAdi->SetCaption(card("ADI"));
    LabelSoyadi->SetCaption(card("SOYADI"));
    LabelYas->SetCaption(PatientAge >= 0 ? QStringLiteral("Yaş: %1").arg(PatientAge) : QString());
    const TField *last = DataSetKartHasta->FindField(QStringLiteral("SONISLEMTARIHI"));
    const QDate lastVisit = last && !DataSetKartHasta->IsEmpty() ? last->AsDate() : QDate();
    LabelSonIslem->SetCaption(lastVisit.isValid() ? QStringLiteral("Son işlem: ") + lastVisit.toString("dd.MM.yyyy")
                                                  : QString());
    const TField *institution = DataSetKurum->FindField(QStringLiteral("UNVANI"));
    LabelKurum->SetCaption(institution && !DataSetKurum->IsEmpty()
                               ? QStringLiteral("Anlaşmalı K.: ") + institution->AsString()
                               : QString());

    Scene.States.TransparencyMode = ReadScreenMode(ProgramFolder);
    AmountsHidden = ReadAmountsHidden(ProgramFolder);

    DataSetOpen(*DataSetAnemnez, AnamnesisSelect(patient));
    bool anamnesis = false;
    // Field 0 is skipped; any other field that is non-empty and not "False" counts as an anamnesis
    // entry and starts the anamnesis button blinking.
    if (DataSetAnemnez->Active() && !DataSetAnemnez->IsEmpty())
        for (int i = 1; i < DataSetAnemnez->FieldCount(); ++i) {
            const QString value = DataSetAnemnez->Fields(i)->AsString().trimmed();
            anamnesis = anamnesis || (!value.isEmpty() && value != QLatin1String("False"));
        }
    if (anamnesis)
        Timer1->start();
    DataSetOpen(*DataSetTedaviNotlari, FollowUpNotesSelect(patient));
    if (DataSetTedaviNotlari->Active() && !DataSetTedaviNotlari->IsEmpty())
        Timer2->start();

    const TField *language = DataSetUcretTarife->FindField(QStringLiteral("ISLEMDIL"));
    DataSetOpen(
        *DataSetIslemListesi,
        CatalogueSelect(TariffSuffix, language && !DataSetUcretTarife->IsEmpty() ? language->AsString() : QString()));

    DataSetOpen(*DataSet_Doktor, DoctorsSelect());
    bool doctorApplied = false;
    // Doctor choice in order: with right 1034, the patient's doctor or else the first doctor; a
    // doctor user then overrides with their own account; otherwise a clinic with exactly one
    // doctor gets that one. A later ApplyDoctor wins, since it overwrites the same fields.
    if (HasRight(SessionUserId, QStringLiteral("1034"))) {
        LabelDoktor->SetCaption(QString());
        if (!card("HASTADOKTOR").isEmpty())
            DataSetOpen(*DataSet_Doktor, DoctorSelect(card("HASTADOKTOR")));
        DataSet_Doktor->First();
        ApplyDoctor();
        doctorApplied = true;
    }
    if (SessionUserType.trimmed() == QLatin1String("Doktor")) {
        DataSetOpen(*DataSet_Doktor, DoctorSelect(SessionUserAccountId));
        ApplyDoctor();
        doctorApplied = true;
    }
    // The only doctor of the clinic works without being chosen.
    if (!doctorApplied && DataSet_Doktor->RecordCount() == 1)
        ApplyDoctor();

    // For treatments ("DT") and plans ("DP"), the last episode's number and name are written
    // through the pointers into TreatmentNo/TreatmentName and PlanNo/PlanName.
    for (const auto &[kind, number, name] : {std::tuple{QStringLiteral("DT"), &TreatmentNo, &TreatmentName},
                                             std::tuple{QStringLiteral("DP"), &PlanNo, &PlanName}}) {
        DataSetOpen(*DataSetTedaviNumaralari, EpisodeRowsSelect(patient, kind));
        const TLastEpisode last = LastEpisode(EpisodeRows(*DataSetTedaviNumaralari));
        *number = last.No;
        *name = last.Name;
    }

    // Signals are blocked so re-ticking the boxes does not fire the toggle handler and redraw; the
    // switches are reset directly below instead.
    for (TOCheckBox *c : {CheckAltCene, CheckUstCene, CheckTransparant}) {
        const QSignalBlocker block(c);
        c->setChecked(true);
    }
    Scene.States.Switches = {};
    Scene.ResetCamera();
    DentitionMode = QStringLiteral("E");
    Scene.PrimaryDentition = false;
    BEriskin->SetTovekButtonStyle(Tovek_BsTabOn);
    BSut->SetTovekButtonStyle(Tovek_BsTabOff);
    LayoutKind = 1;

    // Order matters: ShowView needs PlanNo and TreatmentNo from the loop above, and
    // SetPanoramaLayout rebuilds tooth states from the DataSetModel that ShowView just filled.
    ShowView(FirstChartView(OpeningMode, OpeningView));
    showOperationGroupOfView();
    loadSideLists();
    loadToothNoteButtons();
    SetPanoramaLayout();
    setBusy(false);
    // Amount columns follow the saved hidden flag, and barred users never see them even when the
    // flag is off.
    if (AmountsHidden || amountsBarred())
        HideAmountColumns();
    else
        ShowAmountColumns();
    focusGrid();
}

void TLib_Tedavi_Form_Main::loadChartSettings()
{
    // KENDITEDAVI and KENDISMS decide, through SettingsScope, whether chart settings and messages
    // are read per branch.
    const QString perBranch = DataSetKartKlinik->Active() && !DataSetKartKlinik->IsEmpty()
                                  ? DataSetKartKlinik->FieldByName(QStringLiteral("KENDITEDAVI"))->AsString()
                                  : QString();
    const QString perBranchSms = DataSetKartKlinik->Active() && !DataSetKartKlinik->IsEmpty()
                                     ? DataSetKartKlinik->FieldByName(QStringLiteral("KENDISMS"))->AsString()
                                     : QString();
    SettingsCondition = SettingsScope(SessionBranchId, perBranch);
    DataSetOpen(*DatasetMesajlar, MessagesSelect(SettingsScope(SessionBranchId, perBranchSms)));
    DataSetOpen(*DataSet_Ayarlar, ChartSettingsSelect(SettingsCondition));
    const auto option = [this](const char *field) {
        if (!DataSet_Ayarlar->Active() || DataSet_Ayarlar->IsEmpty())
            return QString();
        const TField *f = DataSet_Ayarlar->FindField(QLatin1String(field));
        return f ? f->AsString().trimmed() : QString();
    };
    // An option is true only when its trimmed value is exactly "True"; a missing row or field
    // gives false.
    UndoneOnTransfer = option("C1") == True;
    UndoneOnDirectEntry = option("C2") == True;
    ShowTransferMark = option("C5") == True;
    OpeningView = option("ACILIS_EKRANI");
    // With no opening screen set, the chart opens on the treatment view.
    if (OpeningView.isEmpty())
        OpeningView = QStringLiteral("Tedavi");
    setTransferMarkColumn();
}

void TLib_Tedavi_Form_Main::ApplyDoctor()
{
    // With no doctor row, the previous doctor's label, id and premium stay as they were.
    if (!DataSet_Doktor->Active() || DataSet_Doktor->IsEmpty())
        return;
    const auto field = [this](const char *name) {
        const TField *f = DataSet_Doktor->FindField(QLatin1String(name));
        return f ? f->AsString() : QString();
    };
    LabelDoktor->SetCaption(DoctorLabelPrefix + field("UNVANI"));
    DoctorId = field("CARI_ID");
    DataSetOpen(*DataSetPirim, DoctorPricesSelect(DoctorId));
    DoctorTariffType = field("TARIFE_TIPI").trimmed();
    DoctorMenu = field("MENUTEDAVI").trimmed();
    Premium = DoctorPremium(field("PIRIMSEKLI"), field("PRIMYUZDE").toDouble(), field("CALISMASEKLI"));
}

void TLib_Tedavi_Form_Main::ShowView(TChartViewKind view)
{
    view_ = view;
    const TChartViewInfo &info = ChartViewInfo(view);
    ViewKind = info.Kind;
    ViewRightCode = info.RightCode;
    // Every view except diagnosis has episodes, so only those views show the episode combo and the
    // account and detail buttons.
    const bool episodes = view != TChartViewKind::Diagnosis;
    ButtonDiagnozDetay->setVisible(view == TChartViewKind::Diagnosis);
    ButtonAktar->setVisible(view == TChartViewKind::Plan);
    ButtonAktarilmayan->setVisible(view == TChartViewKind::Plan);
    ButtonHesap->setVisible(episodes);
    ButtonDetay->setVisible(episodes);
    ButtonOnay->setVisible(view == TChartViewKind::Treatment);
    ButtonDiagnoz->SetTovekButtonStyle(view == TChartViewKind::Diagnosis ? Tovek_BsTabOn : Tovek_BsTabOff);
    ButtonPlanlama->SetTovekButtonStyle(view == TChartViewKind::Plan ? Tovek_BsTabOn : Tovek_BsTabOff);
    ButtonTedavi->SetTovekButtonStyle(view == TChartViewKind::Treatment ? Tovek_BsTabOn : Tovek_BsTabOff);
    ButtonTedaviNotlari->SetTovekButtonStyle(Tovek_BsTabOff);
    GridDiagnoz->setVisible(view == TChartViewKind::Diagnosis);
    GridPlan->setVisible(view == TChartViewKind::Plan);
    GridTedavi->setVisible(view == TChartViewKind::Treatment);
    PanelNumaralar->setVisible(episodes);
    // Into or out of the diagnoses, the catalogue opens the view's group.
    const bool diagnoses = view == TChartViewKind::Diagnosis;
    // groupChanges is read before the visibility changes: going from treatment to diagnosis the
    // hidden group panel gives true == true, so the catalogue switches group; from treatment to
    // plan the panel stays hidden and the group is left alone.
    const bool groupChanges = groupPanels_[0]->isHidden() == diagnoses;
    groupPanels_[0]->setVisible(diagnoses);
    if (groupChanges && DataSetIslemListesi->Active())
        showOperationGroupOfView();
    if (episodes)
        loadEpisodeList();

    // DataSetIslem is reloaded unfiltered and DataSetModel copies it before the view filter goes
    // on; the model keeps its own ModelRowsFilter for the tooth states, while DataSetIslem shows
    // only the view's episode, PlanNo for plans and TreatmentNo otherwise.
    DataSetIslem->SetFiltered(false);
    DataSetOpen(*DataSetIslem, ChartRowsSelect(ActivePatientId, invoiceCondition_));
    DecorateRows(*DataSetIslem, doctorNames_);
    DataSetModel->CopyPacketFrom(*DataSetIslem);
    DataSetModel->SetIndexFieldNames(QStringLiteral("TARIH;ROWNO"));
    const QString modelFilter = ModelRowsFilter(view, NotTransferredOnly);
    DataSetModel->SetFilter(modelFilter);
    DataSetModel->SetFiltered(!modelFilter.isEmpty());
    const int episode = view == TChartViewKind::Plan ? PlanNo : TreatmentNo;
    DataSetIslem->SetFilter(ViewRowsFilter(view, episode));
    DataSetIslem->SetFiltered(true);
    DataSetIslem->First();
    // After the reload the cursor returns to LastRowNo when one is set; otherwise it stays on the
    // first row.
    if (!LastRowNo.isEmpty())
        DataSetIslem->Locate(QStringLiteral("ROWNO"), LastRowNo);
}

void TLib_Tedavi_Form_Main::loadEpisodeList()
{
    const TChartViewInfo &info = ChartViewInfo(view_);
    DataSetOpen(*DataSetTedaviKart, EpisodeHeadersSelect(ActivePatientId, info.Kind));
    DataSetOpen(*DataSetTedaviNumaralari, EpisodeRowsSelect(ActivePatientId, info.Dpt));
    const std::vector<TEpisodeHeader> headers = EpisodeHeaders(*DataSetTedaviKart);
    const QStringList items = EpisodeItems(info.Word, EpisodeRows(*DataSetTedaviNumaralari), headers);
    episodeNames_.clear();
    // episodeNames_ gets one entry per episode number 1..EpisodeCount, with "none" where there is
    // no header or the name is empty; index n - 1 belongs to episode n.
    for (int n = 1; n <= EpisodeCount; ++n) {
        const auto h = std::find_if(headers.begin(), headers.end(), [n](const auto &x) { return x.No == n; });
        episodeNames_ << (h == headers.end() || h->Name.isEmpty() ? QStringLiteral("none") : h->Name);
    }
    int &current = view_ == TChartViewKind::Plan ? PlanNo : TreatmentNo;
    // ChosenEpisode picks from the current number, the headers and whether the user already chose;
    // if it picks 3, the combo shows index 2.
    const int chosen = ChosenEpisode(current, headers, EpisodeChosenByUser);
    const QSignalBlocker block(ComboTedaviNoo);
    ComboTedaviNoo->clear();
    ComboTedaviNoo->addItems(items);
    ComboTedaviNoo->setCurrentIndex(chosen - 1);
    // The write goes through the reference into PlanNo or TreatmentNo, whichever view_ selects.
    current = chosen;
    ActiveEpisodeNo = chosen;
}

void TLib_Tedavi_Form_Main::ChooseEpisode(int number)
{
    // Numbers outside 1..EpisodeCount, and any choice in the diagnosis view, are ignored.
    if (number < 1 || number > EpisodeCount || view_ == TChartViewKind::Diagnosis)
        return;
    EpisodeChosenByUser = true;
    // value() gives an empty name when the list is shorter than the number; a "none" entry is kept
    // as the name.
    const QString name = episodeNames_.value(number - 1).trimmed();
    if (view_ == TChartViewKind::Treatment) {
        TreatmentNo = number;
        TreatmentName = name;
    } else {
        PlanNo = number;
        PlanName = name;
    }
    ActiveEpisodeNo = number;
    RequestRefresh();
}

void TLib_Tedavi_Form_Main::loadSideLists()
{
    // The side lists show treatments ("DT") and diagnoses ("D") under the same invoice condition
    // as the grids.
    DataSetOpen(*DataSetIslemler, SideListSelect(ActivePatientId, QStringLiteral("DT"), invoiceCondition_));
    DataSetOpen(*DataSetDiagnoz, SideListSelect(ActivePatientId, QStringLiteral("D"), invoiceCondition_));
}

void TLib_Tedavi_Form_Main::loadToothNoteButtons()
{
    DataSetOpen(*DataSetDisNotlari, ToothNotesSelect(ActivePatientId));
    // The old buttons are deleted first; deleting a widget also removes it from the bar's layout.
    qDeleteAll(toothNoteButtons_);
    toothNoteButtons_.clear();
    auto *bar = static_cast<QHBoxLayout *>(PanelDisNotlari->layout());
    QSet<QString> made;
    // From the last note to the first: one button per tooth.
    for (int recNo = DataSetDisNotlari->Active() ? DataSetDisNotlari->RecordCount() : 0; recNo >= 1; --recNo) {
        DataSetDisNotlari->SetRecNo(recNo);
        const QString tooth = DataSetDisNotlari->FieldByName(QStringLiteral("DISNO"))->AsString().trimmed();
        // Walking backward keeps the latest note per tooth: with notes for 11, 21, 11 the buttons
        // are 11 from record 3 and 21 from record 2, and record 1 is skipped.
        if (tooth.isEmpty() || made.contains(tooth))
            continue;
        made.insert(tooth);
        TOBitBtn *b = button(PanelDisNotlari, "", tooth + QLatin1Char('#'), 44, Tovek_BsTabOff);
        b->setObjectName(QStringLiteral("DisNotu") + tooth);
        // The tooth notes open with their own module.
        b->setEnabled(false);
        // Inserting before the last item keeps the trailing stretch at the end of the bar.
        bar->insertWidget(bar->count() - 1, b);
        toothNoteButtons_ << b;
    }
}

void TLib_Tedavi_Form_Main::rebuildToothStates()
{
    Scene.PrimaryDentition = DentitionMode == QLatin1String("S");
    // Tooth states are built from DataSetModel's filtered rows, the view and the plan number as
    // text.
    Scene.States.RebuildToothStates(ToothStateRows(*DataSetModel), sceneView(view_), QString::number(PlanNo));
}

void TLib_Tedavi_Form_Main::RefreshChart()
{
    ShowView(view_);
    // In the plan view the side lists are not reloaded.
    if (view_ != TChartViewKind::Plan)
        loadSideLists();
    rebuildToothStates();
    Views.RedrawScene();
    loadToothNoteButtons();
    // Showing the grid panel ends the hiding begun by RequestRefresh.
    Panel_Grid_Tedavi->show();
    focusGrid();
}

void TLib_Tedavi_Form_Main::RequestRefresh()
{
    // Barred users lose the amount columns before the 500 ms wait, so the columns never show
    // during the reload.
    if (amountsBarred())
        HideAmountColumns();
    Panel_Grid_Tedavi->hide();
    TimerTedaviVeriAc->start();
}

void TLib_Tedavi_Form_Main::focusGrid()
{
    // Only one grid is visible at a time, so at most one takes the focus.
    for (TODBGrid *g : {GridDiagnoz, GridPlan, GridTedavi})
        if (g->isVisible())
            g->setFocus();
}

void TLib_Tedavi_Form_Main::setAmountColumns(bool visible)
{
    // The stored column lists are changed and handed back to the grids, so later SetColumns calls
    // keep the visibility; GridDiagnoz has no amount columns and is left alone.
    for (auto [g, columns] : {std::pair{GridPlan, &planColumns_}, std::pair{GridTedavi, &treatmentColumns_}}) {
        for (TGridColumn &c : *columns)
            if (isAmountColumn(c))
                c.Visible = visible;
        g->SetColumns(*columns);
    }
}

void TLib_Tedavi_Form_Main::HideAmountColumns()
{
    setAmountColumns(false);
}

void TLib_Tedavi_Form_Main::ShowAmountColumns()
{
    // Showing still respects the bar: a barred user gets false.
    setAmountColumns(!amountsBarred());
}

void TLib_Tedavi_Form_Main::setTransferMarkColumn()
{
    // The last treatment column is AKTARILDI, so option C5 alone decides whether the transfer mark
    // shows at the end of the treatment grid.
    treatmentColumns_.last().Visible = ShowTransferMark;
    GridTedavi->SetColumns(treatmentColumns_);
}

void TLib_Tedavi_Form_Main::OpenSettings(const QString &mode)
{
    const bool amounts = mode == QLatin1String("G");
    // "G" needs a user who is not barred and has FiyatlariSaklama; every other mode needs
    // TedaviAyarlari. Without the right, no dialog opens.
    if (amounts ? amountsBarred() || !CheckRight(SessionUserId, YetkiKodu::FiyatlariSaklama)
                : !CheckRight(SessionUserId, YetkiKodu::TedaviAyarlari))
        return;
    TLib_Tedavi_Form_TedaviAyar dialog(this);
    dialog.SettingsMode = mode;
    dialog.ScopeCondition = SettingsCondition;
    // A branch is passed only when the settings scope names SUBE_ID.
    dialog.ScopeBranch = SettingsCondition.contains(QLatin1String("SUBE_ID")) ? SessionBranchId : QString();
    dialog.exec();
    // After the amounts dialog, the flag it returns is applied at once and the grids are
    // refreshed; other modes reload the chart settings, which also reapplies the transfer mark
    // column.
    if (amounts) {
        AmountsHidden = dialog.AmountsHidden;
        RequestRefresh();
        if (AmountsHidden)
            HideAmountColumns();
        else
            ShowAmountColumns();
    } else {
        loadChartSettings();
    }
}

// --- Layouts ---------------------------------------------------------------------

void TLib_Tedavi_Form_Main::placePanels()
{
    // Worked for a 1000 x 560 client: header 1000 x 30, catalogue 200 x 530 at the left, content
    // 800 x 530 at x 200; the busy overlay covers catalogue and content.
    const QSize client = Client()->size();
    PanelHasta->setGeometry(0, 0, client.width(), HeaderHeight);
    const int below = client.height() - HeaderHeight;
    PanelIslem->setGeometry(0, HeaderHeight, CatalogueWidth, below);
    const QRect content(CatalogueWidth, HeaderHeight, std::max(0, client.width() - CatalogueWidth), below);
    Panel_Tedavi->setGeometry(content);
    PanelBarrrrr->setGeometry(0, HeaderHeight, client.width(), below);
    int upper = 0, mouth = 0;
    // Schematic: upper = min(390, 530 - 190) = 340 and mouth = min(748, 800) = 748, leaving
    // PanelHesap 48 pixels at x 752. In the panorama PanoramaLayout sets the sizes from the screen
    // width and decides whether the side lists show.
    if (LayoutKind == 3) {
        upper = std::min(390, content.height() - GridRoom);
        mouth = std::min(748, content.width());
        PanelIslemler->show();
    } else {
        QScreen *s = screen();
        const TPanoramaLayout layout =
            PanoramaLayout(content.width(), content.height(), s ? s->geometry().width() : content.width(), GridRoom);
        upper = layout.UpperHeight;
        mouth = layout.MouthWidth;
        PanelIslemler->setVisible(layout.SideLists);
    }
    PanelUstYuva->setGeometry(0, 0, content.width(), upper);
    PanelDisler->setGeometry(0, 0, mouth, upper);
    // max(0, …) keeps widths and heights from going negative when the window is smaller than the
    // fixed parts.
    PanelHesap->setGeometry(mouth + 4, 0, std::max(0, content.width() - mouth - 4), upper);
    PanelDisTool->setGeometry(0, 0, mouth, ToolHeight);
    Panel3DPano->setGeometry(0, ToolHeight, mouth, std::max(0, upper - ToolHeight));
    PanelF2->setGeometry(0, ToolHeight, mouth, std::max(0, upper - ToolHeight));
    PanelYapilanIslemler->setGeometry(0, upper, content.width(), std::max(0, content.height() - upper));
}

void TLib_Tedavi_Form_Main::ChooseLayout(int kind)
{
    // Primary teeth are refused in the schematic, here and in ChooseDentition, so the schematic is
    // only entered with permanent teeth.
    if (kind == 3 && DentitionMode == QLatin1String("S")) {
        ShowMessageForm(MessageWarning, NoPrimaryInSchematic);
        return;
    }
    LayoutKind = kind;
    // The switch itself waits 100 ms on TimerDisMenusuDegistir, so the busy overlay shows first.
    setBusy(true);
    TimerDisMenusuDegistir->start();
}

void TLib_Tedavi_Form_Main::SetPanoramaLayout()
{
    // LayoutKind is set here as well, so direct calls such as the one in loadPatient keep it in
    // step with the panels.
    LayoutKind = 1;
    placePanels();
    PanelHesap->show();
    PanelYapilanIslemler->show();
    Panel3DPano->show();
    PanelF2->hide();
    Button3DNormal->SetTovekButtonStyle(Tovek_BsTabOn);
    ButtonF2->SetTovekButtonStyle(Tovek_BsTabOff);
    Scene.ResetCamera();
    rebuildToothStates();
    Views.RedrawScene();
}

void TLib_Tedavi_Form_Main::SetSchematicLayout()
{
    // Unlike the panorama, the schematic neither rebuilds tooth states nor redraws the scene, and
    // placePanels always shows the side lists for it.
    LayoutKind = 3;
    placePanels();
    PanelYapilanIslemler->show();
    Panel3DPano->hide();
    PanelF2->show();
    ButtonF2->SetTovekButtonStyle(Tovek_BsTabOn);
    Button3DNormal->SetTovekButtonStyle(Tovek_BsTabOff);
}

void TLib_Tedavi_Form_Main::ChooseDentition(const QString &mode)
{
    if (mode == QLatin1String("S") && LayoutKind == 3) {
        ShowMessageForm(MessageWarning, NoPrimaryInSchematic);
        return;
    }
    BEriskin->SetTovekButtonStyle(mode == QLatin1String("E") ? Tovek_BsTabOn : Tovek_BsTabOff);
    BSut->SetTovekButtonStyle(mode == QLatin1String("S") ? Tovek_BsTabOn : Tovek_BsTabOff);
    // rebuildToothStates reads DentitionMode, so it must be set before the rebuild.
    DentitionMode = mode;
    Scene.ResetCamera();
    rebuildToothStates();
    Views.RedrawScene();
}
