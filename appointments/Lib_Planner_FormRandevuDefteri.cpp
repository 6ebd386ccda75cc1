/*
 * Builds the appointment book window and drives it: a calendar, a ticked resource list and a
 * planner grid. Loading waits for the first show, when OpenBook sets up the planner from the
 * clinic's working hours, loads the resource list and picks the opening view. Every change (view,
 * day, resource, tick, type switch, edit dialog) ends in PrepareReload. PrepareReload hides the
 * grid and starts a 400 ms single-shot timer, and its Reload loads the shown range from
 * shownTable_ and passes it through ShowRows to the headers and items. visible_ is the shared list
 * of resources that becomes the grid's columns, and the waiting-list button blinks every second
 * while the waiting-room query finds a row.
 */
#include "Lib_Planner_FormRandevuDefteri.h"

#include "AppointmentItems.h"
#include "DataSets.h"
#include "Database.h"
#include "DateUtils.h"
#include "FileNames.h"
#include "ImagesData.h"
#include "IniFiles.h"
#include "ItemImages.h"
#include "Launchers.h"
#include "Lib_Planner_FormKaynakAyar.h"
#include "Lib_Planner_FormSaatGir.h"
#include "Lib_TovekMessage.h"
#include "OBitBtn.h"
#include "OCombo.h"
#include "ODBGrid.h"
#include "OLabel.h"
#include "Planner.h"
#include "Rights.h"
#include "Session.h"
#include "TextHelpers.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Compared against the clinic card's KENDIRANDEVU text in SetUpPlanner.
const QString True = QStringLiteral("True");
// Captions of ComboTuru's two entries; ByDate and SetView compare or set the combo by these exact
// texts, so changing one string changes which week layout is chosen.
const QString ByDateText = QStringLiteral("Tarih Bazında");
const QString ByResourceText = QStringLiteral("Tarih/Kaynak");
const QColor ElapsedTint(250, 250, 255);
// Upper end passed to SetActiveRange in ShowRows; only the lower end moves with the clock.
constexpr int LastActiveCell = 600;

// The resource list's columns: colour swatch (not for units), tick and name.
QList<TGridColumn> resourceGridColumns(bool withColour)
{
    // Builds one grid column from the field name, the tag stored in ImeName and the width in
    // pixels.
    const auto column = [](const char *field, const char *tag, int width) {
        TGridColumn c;
        c.FieldName = QLatin1String(field);
        c.ImeName = QLatin1String(tag);
        c.Width = width;
        return c;
    };
    TGridColumn name = column("UNVANI", "", 150);
    name.Title = QStringLiteral("ADI SOYADI");
    name.DropDownRows = StretchColumnMark;
    // Tick comes before name; with colour the swatch is put in front, giving swatch, tick, name.
    QList<TGridColumn> columns = {column("CHECKBOX", "CHECKBOX", 19), name};
    if (withColour)
        columns.prepend(column("RANDEVURENK", "COLOR", 12));
    return columns;
}

} // namespace

// Creates the six datasets the form owns and lays out two columns. The left one holds the
// calendar, branch box, resource list and buttons; the right one holds the title, the two combos,
// the planner grid and the view buttons. Timers and signals are wired last; no data is loaded
// here.
TLib_Planner_FormRandevuDefteri::TLib_Planner_FormRandevuDefteri(QWidget *parent) : TModuleForm(1, parent)
{
    SetCaption(QStringLiteral("RANDEVU DEFTERİ"));
    SetClientSize(1000, 540);
    DataSetKaynak = OwnDataSet(this, "DataSetKaynak");
    DataSetKaynakRenkleri = OwnDataSet(this, "DataSetKaynakRenkleri");
    DataSetRandevu = OwnDataSet(this, "DataSetRandevu");
    DataSetRandevu_Gecici = OwnDataSet(this, "DataSetRandevu_Gecici");
    DataRandevularim = OwnDataSet(this, "DataRandevularim");
    DataSetGunSaatleri = OwnDataSet(this, "DataSetGunSaatleri");
    // Both sets are prepared before GridDoktor is bound to DataSetKaynak below.
    CreateResourceList(*DataSetKaynak);
    CreateItemDataSet(*DataSetRandevu_Gecici);

    auto *row = new QHBoxLayout(Client());
    row->setContentsMargins(2, 2, 2, 2);
    auto *left = new QVBoxLayout;
    left->setSpacing(3);
    Calendar = new QCalendarWidget(Client());
    Calendar->setObjectName(QStringLiteral("Calendar"));
    Calendar->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    Calendar->setFirstDayOfWeek(Qt::Monday);
    Calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    Calendar->setFixedSize(210, 160);
    left->addWidget(Calendar);
    LabelTarihYetki = new TOLabel(Client());
    LabelTarihYetki->setObjectName(QStringLiteral("LabelTarihYetki"));
    LabelTarihYetki->SetCaption(QStringLiteral("Tarih Değiştirme Yetkiniz Yok"));
    // OpenBook shows it only when the calendar is not visible.
    LabelTarihYetki->hide();
    left->addWidget(LabelTarihYetki);
    // OpenBook hides it unless a branch row that is not deleted exists.
    EditSube = new QLineEdit(QStringLiteral("ŞUBE : MERKEZ"), Client());
    EditSube->setObjectName(QStringLiteral("EditSube"));
    EditSube->setReadOnly(true);
    left->addWidget(EditSube);
    auto *listTitle = new TOLabel(Client());
    listTitle->SetCaption(QStringLiteral("KAYNAK LİSTESİ"));
    listTitle->setStyleSheet(QStringLiteral("font-weight: bold"));
    left->addWidget(listTitle);
    GridDoktor = new TODBGrid(Client());
    GridDoktor->setObjectName(QStringLiteral("GridDoktor"));
    GridDoktor->SetDataSource(DataSetKaynak);
    GridDoktor->SetReadOnly(true); // only the tick changes
    GridDoktor->SetColumns(resourceGridColumns(true));
    left->addWidget(GridDoktor, 1);
    LabelBosListe = new QLabel(Client());
    LabelBosListe->setObjectName(QStringLiteral("LabelBosListe"));
    LabelBosListe->setText(QStringLiteral("Listede Görünür Olarak Seçili \nHiç Kaynak Yok\n\nVeya Hiç Doktor yada "
                                          "Personel \nKartı Oluşturulmamış"));
    LabelBosListe->setAlignment(Qt::AlignCenter);
    // Takes the grid's place when LoadResourceList finds no resources; after a load exactly one of
    // the two is visible.
    LabelBosListe->hide();
    left->addWidget(LabelBosListe, 1);
    // Makes a 28-pixel-high button that calls slot on click; slot may be a member function or a
    // lambda.
    const auto button = [this](const QString &caption, const char *objectName, auto slot) {
        auto *b = new TOBitBtn(Client());
        b->setObjectName(QLatin1String(objectName));
        b->SetCaption(caption);
        b->setFixedHeight(28);
        connect(b, &QAbstractButton::clicked, this, slot);
        return b;
    };
    OBitBtn9 = button(QStringLiteral("Düzenle"), "OBitBtn9", &TLib_Planner_FormRandevuDefteri::EditResources);
    OBitBtn3 = button(QStringLiteral("Randevu Kaynağı Değiştir"), "OBitBtn3",
                      &TLib_Planner_FormRandevuDefteri::SwitchResourceType);
    left->addWidget(OBitBtn9);
    left->addWidget(OBitBtn3);
    row->addLayout(left);

    auto *right = new QVBoxLayout;
    right->setSpacing(3);
    auto *top = new QHBoxLayout;
    PanelBaslik = new TOLabel(Client());
    PanelBaslik->setObjectName(QStringLiteral("PanelBaslik"));
    PanelBaslik->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 11pt"));
    top->addWidget(PanelBaslik, 1);
    ComboKaynakListesi = new TOCombo(Client());
    ComboKaynakListesi->setObjectName(QStringLiteral("ComboKaynakListesi"));
    ComboKaynakListesi->setMinimumWidth(180);
    top->addWidget(ComboKaynakListesi);
    ComboTuru = new TOCombo(Client());
    ComboTuru->setObjectName(QStringLiteral("ComboTuru"));
    ComboTuru->addItems({ByDateText, ByResourceText});
    // Starts on the per-resource layout and hidden; only SetView in the week view can show it.
    ComboTuru->setCurrentText(ByResourceText);
    ComboTuru->hide();
    top->addWidget(ComboTuru);
    right->addLayout(top);
    GridHaftalik = new TPlanner(Client());
    GridHaftalik->setObjectName(QStringLiteral("GridHaftalik"));
    right->addWidget(GridHaftalik, 1);
    auto *buttons = new QHBoxLayout;
    // The day view needs no right; week and month each check their own right code and do nothing
    // when it is refused.
    ButtonGunluk = button(QStringLiteral("Günlük"), "ButtonGunluk", [this] { SetView(TBookView::Day); });
    ButtonHaftalik = button(QStringLiteral("Haftalık"), "ButtonHaftalik", [this] {
        if (CheckRight(SessionUserId, QLatin1String(YetkiKodu::RandevuHaftalikDefter)))
            SetView(TBookView::Week);
    });
    ButtonAylik = button(QStringLiteral("Aylık"), "ButtonAylik", [this] {
        if (CheckRight(SessionUserId, QLatin1String(YetkiKodu::RandevuAylikDefter)))
            SetView(TBookView::Month);
    });
    // Returns to today in the current view; ShowDay snaps the date to the view's range.
    OBitBtn1 = button(QStringLiteral("Güncel Tarih"), "OBitBtn1", [this] { ShowDay(QDate::currentDate()); });
    btnBeklemeListesi = button(QStringLiteral("Bekleme Listesi"), "btnBeklemeListesi",
                               &TLib_Planner_FormRandevuDefteri::openWaitingList);
    for (TOBitBtn *b : {ButtonGunluk, ButtonHaftalik, ButtonAylik, OBitBtn1, btnBeklemeListesi}) {
        b->setFixedWidth(110);
        buttons->addWidget(b);
    }
    // Set after the loop's common 110 so this button alone is wider.
    btnBeklemeListesi->setFixedWidth(130);
    buttons->addStretch(1);
    connect(
        AddFormAction(this, Client(), buttons, QStringLiteral("Kapat/[Esc]"), "ActionKapat", Qt::Key_Escape, 110, 28),
        &QAction::triggered, this, &QDialog::reject);
    right->addLayout(buttons);
    row->addLayout(right, 1);

    // Debounce timer: PrepareReload restarts it, so several changes within 400 ms cause a single
    // Reload.
    TimerBekleyiniz = new QTimer(this);
    TimerBekleyiniz->setObjectName(QStringLiteral("TimerBekleyiniz"));
    TimerBekleyiniz->setSingleShot(true);
    TimerBekleyiniz->setInterval(400);
    connect(TimerBekleyiniz, &QTimer::timeout, this, &TLib_Planner_FormRandevuDefteri::Reload);
    // Repeats every second; CheckWaitingRoom starts and stops it.
    TimerBekleme = new QTimer(this);
    TimerBekleme->setObjectName(QStringLiteral("TimerBekleme"));
    TimerBekleme->setInterval(1000);
    connect(TimerBekleme, &QTimer::timeout, this, [this] {
        // Scaled once, on the first tick, and reused by every later tick.
        static const QPixmap sign =
            TFormImagesData::Instance().ImageDikkat.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Toggling each second shows the picture for one second and clears it for the next.
        waitingSignShown_ = !waitingSignShown_;
        btnBeklemeListesi->SetPicture(waitingSignShown_ ? sign : QPixmap());
    });

    connect(Calendar, &QCalendarWidget::clicked, this, &TLib_Planner_FormRandevuDefteri::ShowDay);
    // Index 0 is the "Tüm Kaynak Listesi" entry and rebuilds visible_ from every ticked resource;
    // a higher index narrows visible_ to that one resource.
    connect(ComboKaynakListesi, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (index > 0)
            SelectSingleResource(index);
        else
            FillVisibleResources();
        PrepareReload();
    });
    connect(ComboTuru, qOverload<int>(&QComboBox::activated), this, [this] { PrepareReload(); });
    // Reacts to ticks in the resource list. Changes made during LoadResourceList, changes to a
    // field other than CHECKBOX, and reports while a tick is already queued are ignored. A
    // negative field index passes the field test, so record-wide changes count too. ResourceTicked
    // clears tickPending_ when the queued call runs.
    connect(DataSetKaynak, &TClientDataSet::RecordChanged, this, [this](int field) {
        const TField *tick = DataSetKaynak->FindField(QStringLiteral("CHECKBOX"));
        // One tick may report its field and its post: it is handled once, after the grid is done.
        if (fillingResources_ || !tick || (field != tick->Index() && field >= 0) || tickPending_)
            return;
        tickPending_ = true;
        QTimer::singleShot(0, this, &TLib_Planner_FormRandevuDefteri::ResourceTicked);
    });
    // In the day view a header double-click edits that resource's working hours; in the week and
    // month views it opens the day that header names.
    connect(GridHaftalik, &TPlanner::HeaderDoubleClicked, this, [this](int section) {
        if (view_ == TBookView::Day)
            EditWorkingHours(section);
        else
            ShowDayOfHeader(section);
    });
}

// Does its set-up on the first show only: the user name is appended to the caption once, and
// OpenBook is queued.
void TLib_Planner_FormRandevuDefteri::showEvent(QShowEvent *event)
{
    TModuleForm::showEvent(event);
    if (opened_)
        return;
    opened_ = true;
    SetCaption(Caption() + QStringLiteral(" (") + SessionUserName + QLatin1Char(')'));
    // The form sets itself up once it has been painted.
    QTimer::singleShot(100, this, &TLib_Planner_FormRandevuDefteri::OpenBook);
}

// Returns false in the day and month views; in the week view it depends on the combo text.
bool TLib_Planner_FormRandevuDefteri::ByDate() const
{
    return view_ == TBookView::Week && ComboTuru->currentText() == ByDateText;
}

// Shows the branch box and the no-right label, builds the planner, then chooses the opening view.
void TLib_Planner_FormRandevuDefteri::OpenBook()
{
    EditSube->setVisible(GetRecordIsExist(QStringLiteral("Select CARI_ID From SUBELER Where SILINDI <> 'True'")));
    LabelTarihYetki->setVisible(!Calendar->isVisibleTo(this));
    SetUpPlanner();
    if (ScreenAreaWidth > 0)
        HandScreenArea(*this);
    // The day view is the default; a view button whose right check passes changes it through
    // SetView.
    view_ = TBookView::Day;
    // The second line of Tedavi.ini opens the week or the month view, when the user may see it.
    const QStringList settings = ReadLineFile(ProgramPath(QStringLiteral("Tedavi.ini")));
    // Example: a file whose second line is " 2 " opens the month view. A file with fewer than two
    // lines, or any other value, keeps the day view and reloads it.
    const QString opening = settings.size() >= 2 ? settings[1].trimmed() : QString();
    if (opening == QLatin1String("1"))
        ButtonHaftalik->click();
    else if (opening == QLatin1String("2"))
        ButtonAylik->click();
    else
        PrepareReload();
}

// Reads clinic card row 0 to see whether KENDIRANDEVU is "True" and loads this branch's book hours
// accordingly. A resource type set by SwitchResourceType replaces the stored one. Scale, images,
// table and caption then depend on whether this is the agenda.
void TLib_Planner_FormRandevuDefteri::SetUpPlanner()
{
    TClientDataSet clinic, hoursRow;
    DataSetOpen(clinic, QStringLiteral("Select * From KARTKLINIK WHERE ROWNO = '0'"));
    DataSetOpen(hoursRow, BookHoursSelect(FieldText(clinic, "KENDIRANDEVU") == True, SubeId));
    hours_ = BookHoursOf(hoursRow);
    if (!resourceTypeOverride_.isEmpty())
        hours_.ResourceType = resourceTypeOverride_;
    // The header height is taken off and the result kept at zero or above; e.g. a 20-pixel
    // viewport under a taller header gives 0.
    const int gridHeight = std::max(GridHaftalik->viewport()->height() - TPlanner::HeaderHeight, 0);
    if (agenda()) {
        shownTable_ = QStringLiteral("AJANDA");
        GridHaftalik->SetScale(AgendaScale(gridHeight));
        GridHaftalik->SetImages(AgendaImages());
        SetCaption(QStringLiteral("AJANDA DEFTERİ"));
        btnBeklemeListesi->hide();
    } else {
        shownTable_ = QStringLiteral("RANDEVU");
        GridHaftalik->SetScale(BookScale(hours_, gridHeight));
        GridHaftalik->SetImages(AppointmentImages());
        // Scrolls so the current hour's first cell is on top; e.g. at 14:35 the grid opens at the
        // 14:00 cell.
        GridHaftalik->SetTopCell(ElapsedCells(hours_, QTime(QTime::currentTime().hour(), 0)));
    }
    LoadResourceList();
    // A reloaded list drops any search, and the layout combo returns to per-resource and hidden,
    // matching the day view both callers set next.
    searchCondition_.clear();
    ComboTuru->setCurrentText(ByResourceText);
    ComboTuru->hide();
}

// Fills DataSetKaynak and the colour set for this book kind, resource type, branch, scope and
// user. The loader reports whether the resources are units; that decides the column items are
// matched on (UNIT or KAYNAKID) and whether the colour column shows.
void TLib_Planner_FormRandevuDefteri::LoadResourceList()
{
    TResourceQuery query;
    query.BookKind = agenda() ? QStringLiteral("AJANDA") : QStringLiteral("RANDEVU");
    query.ResourceType = hours_.ResourceType;
    query.Branch = SubeId;
    query.Scope = PlannerScope;
    query.PersonId = SessionUserAccountId;
    // While set, the RecordChanged handler ignores the load's own changes instead of treating them
    // as ticks.
    fillingResources_ = true;
    const bool units = ::LoadResourceList(*DataSetKaynak, *DataSetKaynakRenkleri, query);
    fillingResources_ = false;
    resourceColumn_ = units ? QStringLiteral("UNIT") : QStringLiteral("KAYNAKID");
    // Units have no colour of their own.
    GridDoktor->SetColumns(resourceGridColumns(!units));
    const bool empty = DataSetKaynak->RecordCount() == 0;
    GridDoktor->setVisible(!empty);
    LabelBosListe->setVisible(empty);
    // Runs for an empty list too, so the combo and visible_ are emptied as well.
    FillVisibleResources();
}

// Rebuilds visible_ from the ticked resources and refills the combo with the all-resources entry
// first, so combo index i > 0 maps to visible_ entry i − 1. Any search is dropped, and the cursor
// goes back to the last ticked CARI_ID.
void TLib_Planner_FormRandevuDefteri::FillVisibleResources()
{
    searchCondition_.clear();
    visible_ = VisibleResources(*DataSetKaynak);
    ComboKaynakListesi->clear();
    ComboKaynakListesi->addItem(QStringLiteral("Tüm Kaynak Listesi"));
    ComboKaynakListesi->addItems(visible_.Names);
    ComboKaynakListesi->setCurrentIndex(0);
    if (!lastTicked_.isEmpty())
        DataSetKaynak->Locate(QStringLiteral("CARI_ID"), lastTicked_);
}

// Narrows visible_ to one resource. The full list is computed again rather than taken from
// visible_, which may already hold one entry. Example: index 3 picks entry 2; index 0 or one past
// the count leaves visible_ unchanged.
void TLib_Planner_FormRandevuDefteri::SelectSingleResource(int index)
{
    const TVisibleResources all = VisibleResources(*DataSetKaynak);
    if (index < 1 || index > all.Count())
        return;
    const int i = index - 1;
    visible_ = TVisibleResources{{all.Names[i]}, {all.Keys[i]}, {all.Colours[i]}};
}

// The waiting-room check runs for appointments only. The title carries the combo's resource name
// only when a single resource is chosen. The grid stays hidden until Reload shows it.
void TLib_Planner_FormRandevuDefteri::PrepareReload()
{
    if (!agenda())
        CheckWaitingRoom();
    PanelBaslik->SetCaption(
        BookTitle(view_, ComboKaynakListesi->currentIndex() > 0 ? ComboKaynakListesi->currentText() : QString()));
    GridHaftalik->hide();
    TimerBekleyiniz->start();
}

// Stops the timer in case Reload is called directly. Day hours are loaded only in the day view,
// the only view where setHeaders reads them.
void TLib_Planner_FormRandevuDefteri::Reload()
{
    TimerBekleyiniz->stop();
    const TDayRange range = ShownRange();
    try {
        if (view_ == TBookView::Day)
            DataSetOpen(*DataSetGunSaatleri, DayHoursSelect(range.First));
        DataSetOpen(*DataSetRandevu, BookLoadSelect(shownTable_, range, searchCondition_));
        ShowRows();
    } catch (const std::exception &) {
        // The grid still shows, with its columns and without items.
        DataSetGunSaatleri->Close();
        DataSetRandevu->Close();
        ShowRows();
        // Only std::exception is caught; the warning comes after the empty grid is drawn.
        ShowMessageForm(MessageWarning, QStringLiteral("Hata Oluştu !"));
    }
    GridHaftalik->show();
    GridHaftalik->setFocus();
}

// Passed to the waiting-room query and the waiting list; in any other scope an empty id is passed.
QString TLib_Planner_FormRandevuDefteri::ownCard() const
{
    return PlannerScope == QLatin1String("PERSONEL") ? SessionUserAccountId : QString();
}

// The button is reset to its caption with no picture and the blink is stopped first. When no row
// is found it stays still; when one is found the blink restarts from the picture-less state.
void TLib_Planner_FormRandevuDefteri::CheckWaitingRoom()
{
    // A failed check only leaves the button still: the reload that follows reports the failure.
    const bool waiting = GetRecordIsExistQuiet(WaitingRoomSelect(Calendar->selectedDate(), ownCard()));
    TimerBekleme->stop();
    waitingSignShown_ = false;
    btnBeklemeListesi->SetCaption(QStringLiteral("Bekleme Listesi"));
    btnBeklemeListesi->SetPicture(QPixmap());
    if (waiting)
        TimerBekleme->start();
}

// Opens the waiting list module with the selected date in SQL form, the own card and the branch.
void TLib_Planner_FormRandevuDefteri::openWaitingList()
{
    RunModuleForm(QStringLiteral("TLib_Planner_FormBeklemeListesi"), QStringLiteral("BEKLEME LİSTESİ"),
                  [&](TModuleForm &f) {
                      f.SetText(QStringLiteral("Tarih"), DateToSQL(Calendar->selectedDate()));
                      f.SetText(QStringLiteral("PersonelId"), ownCard());
                      f.SetText(QStringLiteral("SubeId"), SubeId);
                  });
}

// ShowDay uses the same BookRange call to snap the calendar to the range's first day.
TDayRange TLib_Planner_FormRandevuDefteri::ShownRange() const
{
    return BookRange(view_, Calendar->selectedDate(), hours_.Days);
}

// Clears earlier tints, marks the past part of the day, then sets headers and items for the shown
// range.
void TLib_Planner_FormRandevuDefteri::ShowRows()
{
    const TDayRange range = ShownRange();
    GridHaftalik->ClearColumnTints();
    // The time before now is drawn as past; the agenda's rows are slots, not times.
    if (!agenda())
        GridHaftalik->SetActiveRange(ElapsedCells(hours_, QTime::currentTime()), LastActiveCell);
    setHeaders(range);
    buildItems(range);
    // Only today's day view of the appointment book gets the elapsed-time tint.
    if (view_ == TBookView::Day && !agenda() && range.First == QDate::currentDate())
        applyElapsedTint();
}

// In the day view each visible resource adds one group caption built from its SAATSTART and
// SAATSTOP, matched by CARIID. A resource without a row gets empty times, and so does every
// resource when no day set is open.
void TLib_Planner_FormRandevuDefteri::setHeaders(const TDayRange &range)
{
    const TBookColumns columns = BookColumns(view_, ByDate(), range, visible_);
    QStringList groups = columns.GroupCaptions;
    if (view_ == TBookView::Day) {
        // Each column is headed by the resource's working hours of the day, when it has any.
        QHash<QString, std::pair<QString, QString>> hoursOf;
        if (DataSetGunSaatleri->Active())
            for (DataSetGunSaatleri->First(); !DataSetGunSaatleri->Eof(); DataSetGunSaatleri->Next())
                hoursOf.insert(FieldText(*DataSetGunSaatleri, "CARIID"), {FieldText(*DataSetGunSaatleri, "SAATSTART"),
                                                                          FieldText(*DataSetGunSaatleri, "SAATSTOP")});
        // Walks visible_ in order so each caption lines up with its resource's column.
        for (const QString &key : visible_.Keys) {
            const auto h = hoursOf.value(key);
            groups << DayHeaderCaption(h.first, h.second, range.First);
        }
    }
    GridHaftalik->SetColumns(columns.Captions, groups, columns.Group, columns.FixedWidth);
}

// Builds planner items from the loaded rows into DataSetRandevu_Gecici and gives the grid a text
// function that reads that set by row; the rows are then copied to DataRandevularim.
void TLib_Planner_FormRandevuDefteri::buildItems(const TDayRange &range)
{
    TItemContext context;
    context.Agenda = agenda();
    context.ShowProfession = hours_.ShowProfession;
    context.ResourceColumn = resourceColumn_;
    context.Visible = visible_;
    context.ColourOfResource = ResourceColours(*DataSetKaynakRenkleri);
    const bool byDate = ByDate();
    // Example: a day two days after range.First for resource 1 passes offset 2, the range's day
    // count, 1 and the visible count to BookColumnOf.
    context.ColumnOf = [&](const QDate &day, int resource) {
        return BookColumnOf(view_, byDate, int(range.First.daysTo(day)), range.Days(), resource, visible_.Count());
    };
    // Copied out so the row-text lambda holds a value instead of context, which ends with this
    // call.
    const bool showProfession = context.ShowProfession;
    GridHaftalik->SetItems(BuildPlannerItems(*DataSetRandevu, *DataSetRandevu_Gecici, context), [=, this](int row) {
        // A row outside the temporary set yields no lines.
        return row < DataSetRandevu_Gecici->RecordCount()
                   ? ItemLines(DataSetRandevu_Gecici->RecordAt(row), showProfession)
                   : QStringList();
    });
    DataRandevularim->CopyPacketFrom(*DataSetRandevu_Gecici);
}

// Maps a grid item index to its row in DataSetRandevu_Gecici and returns that row's ROWNO. A
// negative or too large index, or a row outside the set, gives an empty string.
QString TLib_Planner_FormRandevuDefteri::ItemKey(int index) const
{
    const auto &items = GridHaftalik->Items();
    const int row = index >= 0 && size_t(index) < items.size() ? items[size_t(index)].Row : -1;
    return row >= 0 && row < DataSetRandevu_Gecici->RecordCount()
               ? DataSetRandevu_Gecici->CellText(row, int(TItemField::ROWNO))
               : QString();
}

// Tints cells 0 up to the count elapsed before now in each of the visible_.Count() columns, one
// per resource in the day view.
void TLib_Planner_FormRandevuDefteri::applyElapsedTint()
{
    const int elapsed = ElapsedCells(hours_, QTime::currentTime());
    for (int c = 0; c < visible_.Count(); ++c)
        GridHaftalik->SetColumnTint(c, 0, elapsed, ElapsedTint);
}

// The date layout is offered only in the week view and when the resource type is not "02", and is
// then preselected; otherwise the combo is hidden on the per-resource layout. Every view change
// jumps to today.
void TLib_Planner_FormRandevuDefteri::SetView(TBookView view)
{
    view_ = view;
    const bool byDateOffered = view == TBookView::Week && hours_.ResourceType != QLatin1String("02");
    ComboTuru->setCurrentText(byDateOffered ? ByDateText : ByResourceText);
    ComboTuru->setVisible(byDateOffered);
    ShowDay(QDate::currentDate());
}

// Snaps the calendar to the first day of the view's range that contains date and drops any search
// before reloading.
void TLib_Planner_FormRandevuDefteri::ShowDay(const QDate &date)
{
    searchCondition_.clear();
    Calendar->setSelectedDate(BookRange(view_, date, hours_.Days).First);
    PrepareReload();
}

// Section 0 is not a data column, so the group caption over column section − 1 is read as a date.
// A caption that does not parse falls back to today. The view is set to Day before ShowDay, so
// snapping and reload follow the day view.
void TLib_Planner_FormRandevuDefteri::ShowDayOfHeader(int section)
{
    QDate date =
        TrToDate(GridHaftalik->GroupCaptions().value(GridHaftalik->Columns().DayOf(section - 1)), ComponentLanguage);
    if (!date.isValid())
        date = QDate::currentDate();
    view_ = TBookView::Day;
    ComboTuru->setCurrentText(ByResourceText);
    ComboTuru->hide();
    ShowDay(date);
}

// "01" becomes "02" and any other type becomes "01". The override persists into later SetUpPlanner
// calls; the planner is rebuilt and returned to the day view.
void TLib_Planner_FormRandevuDefteri::SwitchResourceType()
{
    resourceTypeOverride_ = hours_.ResourceType == QLatin1String("01") ? QStringLiteral("02") : QStringLiteral("01");
    SetUpPlanner();
    view_ = TBookView::Day;
    PrepareReload();
}

// Remembers the ticked row's CARI_ID, rebuilds visible_ and reloads. Outside scope PERSONEL, a
// non-empty list's ticks are also written to the tick file.
void TLib_Planner_FormRandevuDefteri::ResourceTicked()
{
    tickPending_ = false;
    lastTicked_ = FieldText(*DataSetKaynak, "CARI_ID");
    FillVisibleResources();
    PrepareReload();
    if (DataSetKaynak->RecordCount() > 0 && PlannerScope != QLatin1String("PERSONEL"))
        WriteLineFile(TickFilePath(), TickLines(*DataSetKaynak));
}

// Needs the resource-editing right. After the modal form closes, whether it saved or not, the list
// is loaded again and the grid reloaded.
void TLib_Planner_FormRandevuDefteri::EditResources()
{
    if (!CheckRight(SessionUserId, QLatin1String(YetkiKodu::RandevuKaynakDuzenleme)))
        return;
    TLib_Planner_FormKaynakAyar form(agenda() ? QStringLiteral("Ajanda") : QStringLiteral("Randevu"),
                                     hours_.ResourceType, this);
    form.exec();
    LoadResourceList();
    PrepareReload();
}

// Header section 1 is resource 0. A section outside visible_ or a refused right does nothing. The
// hours form gets the calendar's date and its weekday (QDate numbering, 1 = Monday), and the book
// reloads after it closes.
void TLib_Planner_FormRandevuDefteri::EditWorkingHours(int section)
{
    const int resource = section - 1;
    if (resource < 0 || resource >= visible_.Count() ||
        !CheckRight(SessionUserId, QLatin1String(YetkiKodu::RandevuAjandaAyarlari)))
        return;
    const QDate date = Calendar->selectedDate();
    TLib_Planner_FormSaatGir form(this);
    form.Start(visible_.Keys[resource], SubeId, visible_.Names[resource], TurkishDayName(date.dayOfWeek()),
               date.dayOfWeek(), date);
    form.exec();
    PrepareReload();
}
