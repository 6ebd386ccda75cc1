// The chart's adding of rows: the operation catalogue and its groups, the
// floating panel that follows the pointer while an operation is chosen,
// the tooth under the pointer and the checks and writing of one row.
#include "ChartAdding.h"
#include "ChartSql.h"
#include "DataSetSave.h"
#include "DataSets.h"
#include "Database.h"
#include "DateUtils.h"
#include "Lib_Tedavi_Form_DisSec.h"
#include "Lib_Tedavi_Form_Main.h"
#include "Lib_TovekMessage.h"
#include "OBitBtn.h"
#include "OLabel.h"
#include "OPanel.h"
#include "Rights.h"
#include "Session.h"
#include "StockPackage.h"

#include <QApplication>
#include <QCursor>
#include <QLocale>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <optional>

namespace {

const QString True = QStringLiteral("True");

// The ISLEMGURUBU of each group button.
const char *const GroupFilters[] = {"0", "1", "2", "5", "4", "6", "7", "3"};
// Indexes into GroupButtons, not ISLEMGURUBU values. For example, the surgery default opens button
// 3, which filters on GroupFilters[3], that is "5".
constexpr int SurgeryGroup = 3, DiagnosisGroup = 0;

// Passes every pointer move of the program to the chart while it follows the pointer.
class TPointerFollower : public QObject {
  public:
    // Keeps the callback that runs on each mouse move.
    TPointerFollower(QObject *parent, std::function<void()> moved) : QObject(parent), moved_(std::move(moved)) {}

  protected:
    // The filter is installed on the whole application, so it sees moves over every widget. It
    // returns false, so every event still reaches its own receiver and the filter only observes.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove)
            moved_();
        return false;
    }

  private:
    std::function<void()> moved_;
};

// Returns empty text for a closed or empty dataset or a missing field, so callers can read the
// current record without checking first.
QString fieldText(const TClientDataSet &d, const QString &name)
{
    if (!d.Active() || d.IsEmpty())
        return {};
    const TField *f = d.FindField(name);
    return f ? f->AsString() : QString();
}

// The numeric partner of fieldText. It gives 0 for a closed or empty dataset or a missing field,
// and otherwise the value passed through FiniteOrZero.
double fieldNumber(const TClientDataSet &d, const QString &name)
{
    if (!d.Active() || d.IsEmpty())
        return 0;
    const TField *f = d.FindField(name);
    return f ? FiniteOrZero(f->AsFloat()) : 0;
}

// A filter literal of the client-side filter language.
QString filterText(const QString &text)
{
    // Wraps the FilterQuote result in single quotes; group 5, for example, becomes '5'.
    return QLatin1Char('\'') + FilterQuote(text) + QLatin1Char('\'');
}

QString money(double amount)
{
    // The Turkish locale groups with '.' and uses ',' for decimals, so 1234.5 becomes "1.234,50".
    return QLocale(QLocale::Turkish).toString(amount, 'f', 2);
}

} // namespace

// --- Catalogue ----------------------------------------------------------------------

void TLib_Tedavi_Form_Main::ShowOperationGroup(int number, const QString &group)
{
    // An out-of-range number changes neither the buttons nor the filter.
    if (number < 0 || number >= int(GroupButtons.size()))
        return;
    // Only the opened group's panel may grow. Every other panel shrinks to its button's height, so
    // the closed groups stay visible as a column of buttons.
    for (int i = 0; i < int(GroupButtons.size()); ++i) {
        const bool open = i == number;
        GroupButtons[i]->SetTovekButtonStyle(open ? Tovek_BsTabOn : Tovek_BsMenu);
        TOPanel *p = groupPanels_[i];
        if (open) {
            p->setMinimumHeight(0);
            p->setMaximumHeight(QWIDGETSIZE_MAX);
            // The single grid moves into the opened panel's layout with stretch 1, so it always
            // sits under the chosen button.
            static_cast<QVBoxLayout *>(p->layout())->addWidget(PanelGridIslem, 1);
        } else {
            p->setFixedHeight(GroupButtons[i]->height());
        }
        static_cast<QVBoxLayout *>(PanelIslem->layout())->setStretchFactor(p, open ? 1 : 0);
    }
    PanelGridIslem->show();
    // Without an open operation list only the buttons change.
    if (!DataSetIslemListesi->Active())
        return;
    // A given group text overrides the button's own filter value. ShowOperationGroup(3) with no
    // text filters ISLEMGURUBU = '5'.
    DataSetIslemListesi->SetFilter(QStringLiteral("ISLEMGURUBU = ") +
                                   filterText(group.isEmpty() ? QLatin1String(GroupFilters[number]) : group));
    DataSetIslemListesi->SetFiltered(true);
    // Moves to the first row of the filtered list.
    DataSetIslemListesi->First();
}

void TLib_Tedavi_Form_Main::showOperationGroupOfView()
{
    // The diagnosis view always opens button 0.
    if (View() == TChartViewKind::Diagnosis) {
        ShowOperationGroup(DiagnosisGroup);
        return;
    }
    // A doctor with his own menu opens the group his kind of operations belongs to.
    const QString own = SessionUserType.trimmed() == QLatin1String("Doktor") ? DoctorMenu : QString();
    if (!own.isEmpty()) {
        bool ok = false;
        // SIRADOKTOR of the doctor's menu row gives the button index. It must parse and lie
        // between 1 and the last button. A doctor's menu can therefore never open the diagnosis
        // button, and anything out of range falls back to surgery. The filter then uses the menu
        // text itself.
        const int button = LookupValue(OperationKindSelect(own), QStringLiteral("SIRADOKTOR")).trimmed().toInt(&ok);
        if (ok && button > DiagnosisGroup && button < int(GroupButtons.size())) {
            ShowOperationGroup(button, own);
            return;
        }
    }
    ShowOperationGroup(SurgeryGroup);
}

// --- Choosing and the floating panel ---------------------------------------------------

QString TLib_Tedavi_Form_Main::operation(const char *field) const
{
    // Reads a column of the chosen operation's record. It is empty while no operation has been
    // chosen.
    return fieldText(*DataSetAktifIslem, QLatin1String(field));
}

namespace {

// The doctor's own row of the operation in his PERSONEL_ISLEM rows.
std::optional<TDoctorOwnPrice> ownPrice(TClientDataSet &rows, const QString &operationId)
{
    // Locate moves the current record of rows, so later reads of DataSetPirim see this operation's
    // row. It returns nullopt when the doctor has no row for the operation.
    if (!rows.Active() || rows.IsEmpty() || !rows.Locate(QStringLiteral("ISLEM_ID"), operationId))
        return std::nullopt;
    TDoctorOwnPrice p;
    p.Price = fieldNumber(rows, QStringLiteral("TUTAR"));
    p.Currency = fieldText(rows, QStringLiteral("PARABIRIMI"));
    p.Cost = fieldNumber(rows, QStringLiteral("MASRAF"));
    p.PremiumPercent = fieldNumber(rows, QStringLiteral("PRIM_YUZDESI"));
    p.PremiumAmount = fieldNumber(rows, QStringLiteral("PRIM_TUTARI"));
    p.PremiumCurrency = fieldText(rows, QStringLiteral("PRIM_TUTARI_PARABIRIMI"));
    return p;
}

} // namespace

void TLib_Tedavi_Form_Main::ChooseOperation(const QString &operationId)
{
    // The operation is read in the language of the current tariff (ISLEMDIL). If no row comes
    // back, the panel and pointer mode stay as they were.
    DataSetOpen(*DataSetAktifIslem,
                ActiveOperationSelect(operationId, fieldText(*DataSetUcretTarife, QStringLiteral("ISLEMDIL"))));
    if (!DataSetAktifIslem->Active() || DataSetAktifIslem->IsEmpty())
        return;
    SecilenAktifIslem->SetCaption(operation("ISLEMADI"));
    // The list price of one unit, by the same rule as the written row.
    const TTariffColumns columns = TariffColumns(TariffSuffix);
    const std::optional<TDoctorOwnPrice> own = ownPrice(*DataSetPirim, operationId);
    TAmountInput in;
    in.Operation.Price = fieldNumber(*DataSetAktifIslem, columns.Amount);
    in.Operation.Currency = fieldText(*DataSetAktifIslem, columns.Currency);
    // Tariff type "02" lets RowAmounts take the doctor's own price into account.
    in.DoctorOwnPrices = DoctorTariffType == QLatin1String("02");
    // Points into the local optional, so it is valid only for the RowAmounts call below.
    in.Own = own ? &*own : nullptr;
    const TRowAmounts amounts = RowAmounts(in);
    // When amounts are barred the caption stays empty. Otherwise it reads "#", the list amount in
    // Turkish form, a space and the currency.
    SecilenAktifIslemAciklama->SetCaption(amountsBarred() ? QString()
                                                          : QLatin1Char('#') + money(amounts.ListAmount) +
                                                                QLatin1Char(' ') + amounts.Currency);
    PointerMode = QStringLiteral("Islem");
    SetPanoramaLayout();
    // The tooth caption stays empty until the pointer passes over a tooth.
    DisNo->SetCaption(QString());
    PanelSecilenIslem->show();
    setFollowing(true);
}

bool TLib_Tedavi_Form_Main::AddingMode() const
{
    // Adding mode is the visibility of the floating panel itself. isHidden is true only after an
    // explicit hide, so a hidden ancestor does not end the mode. The dialogs that hide the panel
    // do end it for as long as they are open.
    return !PanelSecilenIslem->isHidden();
}

void TLib_Tedavi_Form_Main::EndAddingMode()
{
    PanelSecilenIslem->hide();
    setFollowing(false);
}

void TLib_Tedavi_Form_Main::setFollowing(bool on)
{
    // Switching on or off twice does nothing, so at most one follower is ever installed. Deleting
    // the follower removes its filter from the application.
    if (on && !follower_) {
        // Pointer moves drive the panel: nothing runs while the pointer rests.
        follower_ = new TPointerFollower(this, [this] { placeFloatingPanel(); });
        qApp->installEventFilter(follower_);
    } else if (!on && follower_) {
        delete follower_;
        follower_ = nullptr;
    }
    // Places the panel at once, so it appears at the pointer without waiting for the first move.
    if (on)
        placeFloatingPanel();
}

void TLib_Tedavi_Form_Main::placeFloatingPanel()
{
    // The panel is sized first, so the clamp uses its current size.
    PanelSecilenIslem->adjustSize();
    const QSize room = Client()->size() - PanelSecilenIslem->size();
    // Offsets the panel to the lower right of the pointer. With a client of 800x600, a panel of
    // 200x100 and the pointer at (750,580), the target is (758,596), which is clamped to
    // (600,500). std::max keeps the upper bound at 0 or above when the panel is larger than the
    // client.
    const QPoint at = Client()->mapFromGlobal(QCursor::pos()) + QPoint(8, 16);
    PanelSecilenIslem->move(std::clamp(at.x(), 0, std::max(0, room.width())),
                            std::clamp(at.y(), 0, std::max(0, room.height())));
    // Keeps the panel above its sibling widgets.
    PanelSecilenIslem->raise();
}

// --- The panorama ---------------------------------------------------------------------

void TLib_Tedavi_Form_Main::watchPanorama(QWidget *w)
{
    // Mouse tracking delivers moves without a pressed button. Only the children that exist at this
    // call are watched.
    w->setMouseTracking(true);
    w->installEventFilter(this);
    for (QWidget *child : w->findChildren<QWidget *>()) {
        child->setMouseTracking(true);
        child->installEventFilter(this);
    }
}

bool TLib_Tedavi_Form_Main::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    // Events of widgets outside the panorama go to the base form's filter.
    if (!w || (w != PanelPano && !PanelPano->isAncestorOf(w)))
        return TCGForm::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto *e = static_cast<QMouseEvent *>(event);
        const QPoint at = PanelPano->mapFromGlobal(e->globalPosition().toPoint());
        // Every move updates the hovered tooth, whether adding or dragging.
        HoverAt(at);
        if (dragging_) {
            // Vertical motion turns the jaw view about X and horizontal motion about Y, one unit
            // per pixel. Because dragFrom_ advances each time, the deltas add up step by step. A
            // move from (100,50) to (110,45) adds -5 to X and 10 to Y.
            Scene.ViewRotationX[JawView] += float(at.y() - dragFrom_.y());
            Scene.ViewRotationY[JawView] += float(at.x() - dragFrom_.x());
            dragFrom_ = at;
            Views.DrawJawView();
        }
        break;
    }
    case QEvent::MouseButtonPress: {
        const auto *e = static_cast<QMouseEvent *>(event);
        // In adding mode a press writes a row and is consumed, so it starts no drag.
        if (AddingMode()) {
            PanoMouseDown(e->button());
            return true;
        }
        dragging_ = true;
        dragFrom_ = PanelPano->mapFromGlobal(e->globalPosition().toPoint());
        break;
    }
    case QEvent::MouseButtonRelease:
        // Any button release ends a drag.
        dragging_ = false;
        break;
    default:
        break;
    }
    // Returns false, so the watched widgets still receive their events.
    return false;
}

void TLib_Tedavi_Form_Main::HoverAt(const QPoint &pos)
{
    const int tooth =
        HoverToothAt(pos.x(), pos.y(), PanelPano->width(), PanelPano->height(), DentitionMode == QLatin1String("S"));
    // A position off the teeth keeps the last tooth, so a click just beside a tooth still uses the
    // tooth last hovered.
    if (tooth > 0)
        HoverTooth = QString::number(tooth);
    DisNo->SetCaption(HoverTooth.trimmed());
}

void TLib_Tedavi_Form_Main::PanoMouseDown(Qt::MouseButton button)
{
    // A right click sends mode "2", which keeps adding mode on after the row is written. A left
    // click sends "1", which ends it.
    AddProcedure(HoverTooth, button == Qt::RightButton ? QStringLiteral("2") : QStringLiteral("1"));
}

// --- Adding one row ---------------------------------------------------------------------

bool TLib_Tedavi_Form_Main::refuseAdding(const QString &warning)
{
    // Always ends adding mode and returns false, so callers can return its result directly. It
    // warns only when given text.
    EndAddingMode();
    if (!warning.isEmpty())
        ShowMessageForm(MessageWarning, warning);
    return false;
}

bool TLib_Tedavi_Form_Main::askRepeatPeriod(QString &reason, QString &note)
{
    // A true result means continue. The check runs only in the treatment view and only when the
    // age-based period from ALT18 and UST18 is positive.
    const int period =
        RepeatPeriod(PatientAge, operation("ALT18").trimmed().toInt(), operation("UST18").trimmed().toInt());
    if (ViewKind != QLatin1String("T") || period <= 0)
        return true;
    TClientDataSet earlier;
    DataSetOpen(earlier,
                RepeatRowsSelect(ActivePatientId, operation("ISLEM_ID"), QDate::currentDate().addDays(-period)));
    if (!earlier.Active() || earlier.IsEmpty())
        return true;
    // Shows the date of the current row of the rows found since today minus the period.
    const QDate done = earlier.FieldByName(QStringLiteral("TARIH"))->AsDate();
    if (!ShowMessageForm(MessageQuestion,
                         QStringLiteral("Tetkik istem periyodu uyarısı! İstediğiniz tetkikin ") +
                             done.toString(QStringLiteral("dd.MM.yyyy")) +
                             QStringLiteral(" tarihinde sonucu mevcuttur. İsteme devam etmek istediğinizden emin "
                                            "misiniz?-Evet/Hayır")))
        return false;
    TLib_Tedavi_Form_RontgenNeden dialog(this);
    dialog.exec();
    // Only "Tamam" fills in the reason and note. Any result but "Iptal" continues, possibly with
    // both left empty.
    if (dialog.DialogResult == QLatin1String("Tamam")) {
        reason = dialog.RequestReason;
        note = dialog.RequestNote;
    }
    return dialog.DialogResult != QLatin1String("Iptal");
}

bool TLib_Tedavi_Form_Main::sameOperationStands(int tooth)
{
    QString select;
    const QString clicked = tooth > 0 ? QString::number(tooth) : QString();
    // A true result means refuse. Only the treatment and plan views check; the plan view passes
    // PlanNo and the treatment view passes 0. When no tooth was clicked, an empty tooth text is
    // passed.
    if (ViewKind == QLatin1String("T"))
        select = SameOperationSelect(ActivePatientId, QStringLiteral("DT"), operation("ISLEM_ID"), 0, clicked);
    else if (ViewKind == QLatin1String("P"))
        select = SameOperationSelect(ActivePatientId, QStringLiteral("DP"), operation("ISLEM_ID"), PlanNo, clicked);
    else
        return false;
    // The row is refused only when a matching row exists and the user declines to continue.
    return GetRecordIsExist(select) &&
           !ShowMessageForm(MessageQuestion, QStringLiteral("Aynı işlem uygulanmış !#Devam etmek istiyor musnuz ?"));
}

bool TLib_Tedavi_Form_Main::chooseSurfaces(int tooth, QString &surfaces)
{
    // A positive BOLGESEL gives the number of surfaces the dialog offers. Zero or less skips the
    // dialog and leaves the surfaces empty.
    const int kind = operation("BOLGESEL").trimmed().toInt();
    if (kind <= 0)
        return true;
    PanelSecilenIslem->hide();
    TLib_Tedavi_Form_BolgeSec dialog(this);
    dialog.ToothNo = tooth;
    dialog.SurfaceCount = kind;
    dialog.move(QCursor::pos());
    dialog.exec();
    // The panel is placed again after the dialog, because the pointer has usually moved.
    PanelSecilenIslem->show();
    placeFloatingPanel();
    surfaces = dialog.SelectedSurfaces;
    return dialog.DialogResult == QLatin1String("Tamam");
}

bool TLib_Tedavi_Form_Main::chooseTeeth(QString &teeth, int &units)
{
    // When AsksToothDialog declines, the teeth stay empty and units stay at the caller's 0.
    if (!AsksToothDialog(operation("DIS_SECIMI").trimmed().toInt()))
        return true;
    PanelSecilenIslem->hide();
    // Removes the follower while the dialog is open; turning it back on afterwards also places the
    // panel.
    setFollowing(false);
    TLib_Tedavi_Form_DisSec dialog(this);
    dialog.exec();
    PanelSecilenIslem->show();
    setFollowing(true);
    teeth = dialog.SelectedTeeth;
    units = dialog.SelectedCount;
    // The dialog reports a cancel as the teeth text "Exit".
    return teeth != QLatin1String("Exit");
}

bool TLib_Tedavi_Form_Main::AddProcedure(const QString &tooth, const QString &mode)
{
    if (!AddingMode())
        return false;
    // Rows with RPT set need right 10312 as well as the view's own adding right.
    if (operation("RPT").trimmed() == True && !HasAddRight(SessionUserId, QStringLiteral("10312")))
        return refuseAdding(QStringLiteral("Bu menü için, veri ekleme yetkiniz yok !"));
    if (!CheckAddRight(SessionUserId, ViewRightCode))
        return refuseAdding(QString());
    if (LabelDoktor->text().isEmpty())
        return refuseAdding(QStringLiteral("İşlem yapan doktoru seçmediniz !"));
    const int kind = operation("DIS_SECIMI").trimmed().toInt();
    const int clicked = tooth.trimmed().toInt();
    // Before the pointer has been over a tooth there is none to work on.
    if (clicked <= 0 && NeedsClickedTooth(kind, operation("BOLGESEL").trimmed().toInt())) {
        // Unlike the refusals, this warning keeps adding mode on, so the user can move onto a
        // tooth and click again.
        ShowMessageForm(MessageWarning, NoToothYet);
        return false;
    }
    // The question is asked only when the anamnesis records a pregnancy and the operation has a
    // LOINC code.
    if (!fieldText(*DataSetAnemnez, QStringLiteral("HAMILELIK")).trimmed().isEmpty() &&
        !operation("LOINC").trimmed().isEmpty() &&
        !ShowMessageForm(MessageQuestion,
                         QStringLiteral("Hastanın hamilelik durumu bulunmaktadır. İşlem risklidir !# Devam etmek "
                                        "istiyor musunuz ?")))
        return false;
    QString reason, note;
    if (!askRepeatPeriod(reason, note))
        return false;
    if (sameOperationStands(clicked))
        return refuseAdding(QString());
    QString surfaces, dialogTeeth;
    int units = 0;
    // A cancel in either dialog returns false and keeps adding mode on.
    if (!chooseSurfaces(clicked, surfaces) || !chooseTeeth(dialogTeeth, units))
        return false;
    const TToothSelection selection = ToothSelection(kind, clicked, dialogTeeth);
    // Only selection kind 5 passes the dialog's unit count; every other kind passes 0.
    fillNewRow(kind == 5 ? units : 0, selection.Teeth, selection.Jaw, surfaces, reason, note);

    const bool treatment = ViewKind == QLatin1String("T");
    {
        // The row and its stock movements are written together or not at all.
        TSaveUnit unit;
        // Stock is posted only in the treatment view, only when direct entries are not marked
        // undone, and only when stock is integrated.
        if (treatment && !UndoneOnDirectEntry && StockIntegrated)
            PostStockPackage(*DataSetStokPaket, *DataSetStokHareket, *DataSetStokKart,
                             fieldText(*DataSet_Ayarlar, QStringLiteral("OTOMATIKDEPO")).trimmed(), *DataSetYeni,
                             *DataSet_Doktor);
        SaveDataSetQuiet(*DataSetYeni);
        unit.Commit();
    }
    // Only the treatment view updates the patient's last visit, after the save.
    if (treatment)
        TrySQLGonder(LastVisitUpdate(ActivePatientId, QDate::currentDate()));
    EndAddingMode();
    // Mode "2" reopens the panel after EndAddingMode, so the same operation can be added again at
    // once.
    if (mode == QLatin1String("2")) {
        PanelSecilenIslem->show();
        setFollowing(true);
    }
    NotTransferredOnly = false;
    RefreshChart();
    return true;
}

void TLib_Tedavi_Form_Main::fillNewRow(int units, const QString &teeth, const QString &jaw, const QString &surfaces,
                                       const QString &reason, const QString &note)
{
    // Appends and posts one record into DataSetYeni. Writing it to the database is left to the
    // caller.
    TClientDataSet &row = *DataSetYeni;
    DataSetOpen(row, NewChartRowSelect());
    row.Append();
    const auto set = [&row](const char *field, const QString &value) {
        row.FieldByName(QLatin1String(field))->SetAsString(value);
    };
    const auto setNumber = [&row](const char *field, double value) {
        row.FieldByName(QLatin1String(field))->SetAsFloat(value);
    };
    const QDate today = QDate::currentDate();
    const bool treatment = ViewKind == QLatin1String("T"), plan = ViewKind == QLatin1String("P");
    const bool undone = treatment && UndoneOnDirectEntry;
    // The treatment view uses TreatmentNo with "DT", the plan view PlanNo with "DP", and any other
    // view 0 with "D".
    const int episode = treatment ? TreatmentNo : plan ? PlanNo : 0;
    const QString dpt = treatment ? QStringLiteral("DT") : plan ? QStringLiteral("DP") : QStringLiteral("D");
    const int kind = operation("DIS_SECIMI").trimmed().toInt();

    // The new row number is kept in LastRowNo as well as in the row.
    LastRowNo = NewRowNo();
    set("ROWNO", LastRowNo);
    set("SUBE_ID", SessionBranchId);
    set("TEDAVINO", QString::number(episode));
    set("RONTGENNEDEN", reason);
    set("RONTGENDIGER", note);
    if (treatment || plan)
        set("TEDAVIADI", (treatment ? TreatmentName : PlanName).trimmed());
    set("HASTA_ID", ActivePatientId);
    set("DOKTOR_ID", DoctorId);
    // When direct treatment entries are marked undone, TARIH stays empty and DURUM is written
    // "False".
    if (!undone)
        row.FieldByName(QStringLiteral("TARIH"))->SetAsDate(today);
    set("CENE_BOLGE", jaw);
    // Operations with a LOINC code mark the row as carrying an image.
    if (!operation("LOINC").trimmed().isEmpty())
        set("GORUNTU", True);
    row.FieldByName(QStringLiteral("PLAN_TARIHI"))->SetAsDate(today);
    row.FieldByName(QStringLiteral("KAYITTARIHI"))->SetAsDate(today);
    set("DOKTOR", QStringLiteral("Doktor : ") + LabelDoktor->text().mid(DoctorLabelPrefix.size()));
    set("DURUM", undone ? QStringLiteral("False") : True);
    set("ANLASMALI_CARIID", fieldText(*DataSetKurum, QStringLiteral("CARI_ID")));
    set("ANLASMATIPI", fieldText(*DataSetKurum, QStringLiteral("ANLASMATIPI")));
    set("REHBER_ID", fieldText(*DataSetKartHasta, QStringLiteral("REHBER_ID")));
    set("SAAT", QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    set("SUTDAIMI", QStringLiteral("0"));
    set("ISLEM", SecilenAktifIslem->text());
    set("ISLEMID", operation("ISLEM_ID"));
    bool minutes = false;
    // Falls back to 20 when the estimate does not parse, so "" gives 20 and "45" gives 45.
    const int duration = operation("TAHMINI_ISLEM_SURESI").trimmed().toInt(&minutes);
    row.FieldByName(QStringLiteral("SURE"))->SetAsInteger(minutes ? duration : 20);
    // An empty estimated tooth state is written as "9".
    const QString state = operation("TAHMINI_DIS_DURUMU").trimmed();
    set("DIS_DURUMU", state.isEmpty() ? QStringLiteral("9") : state);
    set("DPT", dpt);
    set("RPT", operation("RPT"));
    set("MODELADI", operation("MODELADI"));
    set("DIS_ID", teeth);
    set("YAPILANBOLGE",
        operation("MODELADI").trimmed() == QLatin1String("CAMIONOMER") ? QStringLiteral("MODBL") : surfaces);
    set("F2STYLE", operation("BOLGESEL"));
    row.FieldByName(QStringLiteral("SECILIDISSAYISI"))->SetAsInteger(units);

    // Uses the same tariff columns and own price as the preview in ChooseOperation. Here it adds
    // cost, VAT, share, agreement, institution percent, units, discount and rates.
    const TTariffColumns columns = TariffColumns(TariffSuffix);
    const std::optional<TDoctorOwnPrice> own = ownPrice(*DataSetPirim, operation("ISLEM_ID"));
    TAmountInput in;
    in.Operation.Price = fieldNumber(*DataSetAktifIslem, columns.Amount);
    in.Operation.Cost = fieldNumber(*DataSetAktifIslem, columns.Cost);
    in.Operation.Vat = fieldNumber(*DataSetAktifIslem, columns.Vat);
    in.Operation.Share = fieldNumber(*DataSetAktifIslem, columns.Share);
    in.Operation.Currency = fieldText(*DataSetAktifIslem, columns.Currency);
    in.AgreementKind = fieldText(*DataSetKurum, QStringLiteral("ANLASMATIPI")).trimmed();
    in.InstitutionPercent = fieldNumber(*DataSetKurum, QStringLiteral("KURUM_YUZDESI"));
    in.SelectionKind = kind;
    in.Units = units;
    in.DoctorOwnPrices = DoctorTariffType == QLatin1String("02");
    in.Own = own ? &*own : nullptr;
    in.DiscountRate = DiscountRate;
    in.Rates = Rates;
    const TRowAmounts amounts = RowAmounts(in);
    setNumber("LISTETUTAR", amounts.ListAmount);
    set("LISTEPARABIRIMI", amounts.Currency);
    set("PARABIRIMI", amounts.Currency);
    setNumber("KDV", amounts.Vat);
    setNumber("MASRAF", amounts.Cost);
    setNumber("AKY", amounts.Share);
    setNumber("TUTAR", amounts.Amount);
    // Without a rate, DOVIZTUTAR is left as the new record had it.
    if (amounts.HasRate)
        setNumber("DOVIZTUTAR", amounts.Rate);

    // The premium uses the same own-price row as the amounts.
    const TRowPremium premium = RowPremium(Premium, in.Own, kind, units);
    setNumber("PIRIM_YUZDESI", premium.Percent);
    set("DOKTOR_PRIM_TIPI", premium.Type);
    setNumber("PIRIM", premium.Amount);
    set("PIRIM_PARABIRIMI", premium.Currency);
    row.FieldByName(QStringLiteral("INDIRIMORANI"))->SetAsInteger(DiscountRate);
    set("SILINDI", QStringLiteral("False"));
    set("ISDELETED", QStringLiteral("False"));
    set("KAYDEDEN", SessionUserName);
    // AKTIF is copied from the current episode's row and is set only when that lookup returns
    // text.
    const QString active =
        LookupValue(EpisodeActiveSelect(ActivePatientId, dpt, ActiveEpisodeNo), QStringLiteral("AKTIF"));
    if (!active.isEmpty())
        set("AKTIF", active);
    row.Post();
}
