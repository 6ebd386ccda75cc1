/*
 * Edits the address lists (provinces, districts, neighbourhoods), dental units and patient groups,
 * on top of TEditorForm's field rows and save/close bar. TParentEditorForm adds a read-only grid
 * of child rows loaded from list_.Table by the parent's key, with new, detail and delete buttons.
 * Each child opens in its own modal editor over a row selected by ROWNO; the grid is reloaded and
 * moved to that row only when the editor returns EditorTamam. AddChildList must run before
 * LoadChildren or runChildEditor, since both read list_. The unit editor keeps its appointment
 * colour as an "X" caption on one of fourteen buttons and writes it to RANDEVURENK in Complete.
 */
#include "AddressEditors.h"

#include "DataSetSave.h"
#include "DataSets.h"
#include "Database.h"
#include "DateUtils.h"
#include "DefinitionRules.h"
#include "Lib_TovekMessage.h"
#include "OBitBtn.h"
#include "ODBEdit.h"
#include "ODBGrid.h"
#include "ODBtext.h"
#include "OEdit.h"
#include "OLabel.h"
#include "PickDialog.h"
#include "PickSql.h"
#include "O_ComponentConst.h"
#include "PickLaunchers.h"
#include "Session.h"
#include "SqlText.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

// Put before the branch title, or before "none", in the read-only branch edits. The patient group
// editor's Started writes the bare title without it.
const QString SubePrefix = QStringLiteral("ŞUBE : ");

// Builds a button 26 pixels high that never takes keyboard focus, so clicking it leaves focus in
// the edit the user was typing in.
TOBitBtn *smallButton(QWidget *parent, const char *name, const QString &caption, int width)
{
    auto *b = new TOBitBtn(parent);
    b->setObjectName(QLatin1String(name));
    b->SetCaption(caption);
    b->setFixedSize(width, 26);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The branch text is only shown, never typed; it changes only through pickBranchInto and
// clearBranch.
TOEdit *branchEdit(QWidget *parent)
{
    auto *edit = new TOEdit(parent);
    edit->setObjectName(QStringLiteral("EditSube"));
    edit->setReadOnly(true);
    return edit;
}

// PickBranch into the row's SUBE_ID and the branch text; "TÜMÜ" gives "none".
void pickBranchInto(TClientDataSet &row, TOEdit *editSube)
{
    TClientDataSet chosen;
    // A cancelled pick or an empty result leaves both the row and the text untouched, and the row
    // is not put into edit state.
    if (!PickBranch(chosen) || !chosen.Active() || chosen.IsEmpty())
        return;
    EditCurrentRow(row);
    // The chosen branch's CARI_ID becomes the row's SUBE_ID, and its UNVANI is what the edit
    // shows.
    row.FieldByName(QStringLiteral("SUBE_ID"))->SetAsString(chosen.FieldByName(QStringLiteral("CARI_ID"))->AsString());
    editSube->setText(SubePrefix + chosen.FieldByName(QStringLiteral("UNVANI"))->AsString());
}

void clearBranch(TClientDataSet &row, TOEdit *editSube)
{
    EditCurrentRow(row);
    // An empty SUBE_ID stands for no branch; the text shows "none" without any lookup.
    row.FieldByName(QStringLiteral("SUBE_ID"))->SetAsString(QString());
    editSube->setText(SubePrefix + QStringLiteral("none"));
}

} // namespace

// --- Parent editors ---------------------------------------------------------------------------

TParentEditorForm::TParentEditorForm(const QString &caption, int clientWidth, int clientHeight, QWidget *parent)
    : TEditorForm(caption, clientWidth, clientHeight, parent), Children(new TClientDataSet(this))
{
}

// In the constructors here this runs after the form's own edits and before AddSaveAndClose, so the
// child grid and its buttons sit between the fields and the save bar.
void TParentEditorForm::AddChildList(const TChildList &list)
{
    // LoadChildren, ChildDetail and runChildEditor all read list_, so it has to be set before any
    // of them runs.
    list_ = list;
    Children->setObjectName(list.DataSetName);
    GridIlceler = new TODBGrid(Client());
    GridIlceler->setObjectName(QStringLiteral("GridIlceler"));
    // A single column shows the child's name field under list.Title. The grid is read-only, so
    // children change only through their own editors.
    GridIlceler->SetColumns({PickColumn(list.NameField, list.Title)});
    GridIlceler->SetDataSource(Children);
    GridIlceler->SetReadOnly(true);
    // Stretch factor 1 gives the grid all spare height.
    Column()->addWidget(GridIlceler, 1);
    auto *row = new QHBoxLayout;
    // The lambda captures row and this by reference; it is used only within this method, while row
    // still exists.
    const auto button = [&](const char *name, const QString &caption, void (TParentEditorForm::*slot)()) {
        TOBitBtn *b = smallButton(Client(), name, caption, 100);
        connect(b, &QAbstractButton::clicked, this, slot);
        row->addWidget(b);
    };
    button("ButtonYeni", list.NewCaption, &TParentEditorForm::NewChild);
    button("ButtonDetay", QStringLiteral("Detay"), &TParentEditorForm::ChildDetail);
    button("ButtonSil", QStringLiteral("Sil"), &TParentEditorForm::DeleteChild);
    row->addStretch(1);
    Column()->addLayout(row);
    // A double-click works the same as the Detay button.
    connect(GridIlceler, &QAbstractItemView::doubleClicked, this, &TParentEditorForm::ChildDetail);
}

void TParentEditorForm::LoadChildren()
{
    // Table and field names come from list_ as they stand, and only the parent key is quoted. For
    // a province this gives Select * From ILCELER Where ILKODU = followed by the quoted code,
    // Order By ILCEADI.
    DataSetOpen(*Children, QStringLiteral("Select * From ") + list_.Table + QStringLiteral(" Where ") +
                               list_.ParentField + QStringLiteral(" = ") + QuotedSql(ParentKey()) +
                               QStringLiteral(" Order By ") + list_.NameField);
}

void TParentEditorForm::NewChild()
{
    // NewRowNo supplies the new child's ROWNO. After a save, the same key finds the row again in
    // the reloaded grid.
    runChildEditor(true, NewRowNo());
}

void TParentEditorForm::ChildDetail()
{
    // An inactive or empty child list gives an empty key. That key is refused with the list's
    // warning instead of opening an editor.
    const QString key = Children->Active() && !Children->IsEmpty()
                            ? Children->FieldByName(QStringLiteral("ROWNO"))->AsString()
                            : QString();
    if (key.isEmpty()) {
        ShowMessageForm(MessageWarning, list_.NoChoiceWarning);
        return;
    }
    runChildEditor(false, key);
}

void TParentEditorForm::runChildEditor(bool newRow, const QString &key)
{
    // A fresh editor comes from list_.NewEditor each time, and unique_ptr deletes it when this
    // method returns, whatever the result.
    std::unique_ptr<TEditorForm> editor(list_.NewEditor());
    TClientDataSet &row = *editor->DataSet;
    // A new child selects by ROWNO "0", not by its new key, and then appends a row. An existing
    // child selects its own row and enters edit state.
    DataSetOpen(row, RowByKeySelect(list_.Table, QStringLiteral("ROWNO"), newRow ? QStringLiteral("0") : key));
    if (newRow) {
        row.Append();
        row.FieldByName(QStringLiteral("ROWNO"))->SetAsString(key);
        // The appended row gets its own key and the parent's key, so after the reload it appears
        // under this parent.
        row.FieldByName(list_.ParentField)->SetAsString(ParentKey());
        editor->Mode = ModeInsert;
    } else {
        EditCurrentRow(row);
        editor->Mode = ModeEdit;
    }
    editor->exec();
    // Any result other than EditorTamam leaves the grid as it was; only a save reloads it.
    if (editor->ResultText != EditorTamam)
        return;
    LoadChildren();
    Children->Locate(QStringLiteral("ROWNO"), key);
    GridIlceler->setFocus();
}

void TParentEditorForm::DeleteChild()
{
    // Deleting the grid's current row is left to DeleteDataSetRecord; the list is not reloaded
    // here.
    DeleteDataSetRecord(*Children);
}

// --- Province, district, neighbourhood ------------------------------------------------------------

TLib_Ayarlar_FormYeniIl::TLib_Ayarlar_FormYeniIl(QWidget *parent)
    : TParentEditorForm(QStringLiteral("İL VE İLÇE KAYIT FORMU"), 420, 420, parent)
{
    EIlAdi = AddEdit(QStringLiteral("İl Adı"), "EIlAdi", "ILADI", 50);
    connect(EIlAdi, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    // Districts are the ILCELER rows whose ILKODU equals this province's code, listed by ILCEADI.
    // Each opens in a district editor parented to this form.
    AddChildList({QStringLiteral("DataSetIlce"), QStringLiteral("ILCELER"), QStringLiteral("ILKODU"),
                  QStringLiteral("ILCEADI"), QStringLiteral("İLÇELERİ"), QStringLiteral("Yeni İlçe"),
                  QStringLiteral("İlçe Seçimi Yapınız !"), [this] { return new TLib_Ayarlar_FormYeniIlce(this); }});
    AddSaveAndClose(QStringLiteral("Kapat"), true);
}

QString TLib_Ayarlar_FormYeniIl::ParentKey() const
{
    // Districts point at the province code, not at the province's ROWNO.
    return Value("ILKODU");
}

void TLib_Ayarlar_FormYeniIl::Started()
{
    if (Mode == ModeInsert) {
        // The row is appended only if the dataset is not already in insert state, so a caller that
        // appended first does not get a second row.
        if (DataSet->State() != TDataSetState::Insert)
            DataSet->Append();
        SetValue("ULKE_KODU", QString::number(UlkeKodu));
        // The maximum is taken over ILKODU+0, so codes compare as numbers and 10 beats 9.
        // NextProvinceCode builds the new code from that maximum.
        SetValue("ILKODU", NextProvinceCode(LookupValue(QStringLiteral("Select Max(ILKODU+0) as IL_KODU From ILLER"),
                                                        QStringLiteral("IL_KODU"))));
    }
    // Children are loaded once; starting the form again keeps the list it already has.
    if (!Children->Active())
        LoadChildren();
    EIlAdi->setFocus();
}

bool TLib_Ayarlar_FormYeniIl::Check()
{
    const QString name = Value("ILADI").trimmed();
    if (name.isEmpty())
        return Refuse(QStringLiteral("İl Adını Boş Girdiniz !"));
    // The duplicate-name query runs only on insert. An edited province is not compared against the
    // stored names, its own included.
    if (Mode == ModeInsert && GetRecordIsExist(QStringLiteral("Select * From ILLER WHERE ILADI = ") + QuotedSql(name)))
        return Refuse(QStringLiteral("Aynı İL Adı Zaten Kullanılmış !"));
    return true;
}

void TLib_Ayarlar_FormYeniIl::Complete()
{
    // After a save, IlKodu hands the province code back to whoever opened the form.
    IlKodu = Value("ILKODU");
}

TLib_Ayarlar_FormYeniIlce::TLib_Ayarlar_FormYeniIlce(QWidget *parent)
    : TParentEditorForm(QStringLiteral("İLÇE KAYIT FORMU"), 420, 400, parent)
{
    AddEdit(QStringLiteral("İlçe Adı"), "Adi", "ILCEADI", 50)->setFocus();
    AddChildList({QStringLiteral("DataSetMahalle"), QStringLiteral("MAHALLE"), QStringLiteral("ILCEKODU"),
                  QStringLiteral("MAHALLEADI"), QStringLiteral("MAHALLE"), QStringLiteral("Yeni Mah"),
                  QStringLiteral("Mahalle Seçimi Yapınız !"),
                  [this] { return new TLib_Ayarlar_FormYeniMahalle(this); }});
    AddSaveAndClose(QStringLiteral("Kapat"), true);
}

QString TLib_Ayarlar_FormYeniIlce::ParentKey() const
{
    // Neighbourhoods point at the district's ROWNO, not at a code as districts do.
    return Value("ROWNO");
}

void TLib_Ayarlar_FormYeniIlce::Started()
{
    // Unlike the province editor, this one reloads its children on every start.
    LoadChildren();
}

bool TLib_Ayarlar_FormYeniIlce::Check()
{
    // A non-blank name returns true. Otherwise the result is whatever Refuse returns for the
    // message.
    return !Value("ILCEADI").trimmed().isEmpty() || Refuse(QStringLiteral("İlçe adını boş geçemessiniz !"));
}

TLib_Ayarlar_FormYeniMahalle::TLib_Ayarlar_FormYeniMahalle(QWidget *parent)
    : TEditorForm(QStringLiteral("Mahalle Düzenleme"), 420, 90, parent)
{
    AddEdit(QStringLiteral("Mahalle Adı"), "Adi", "MAHALLEADI", 80)->setFocus();
    AddSaveAndClose(QStringLiteral("Kapat"), true);
}

bool TLib_Ayarlar_FormYeniMahalle::Check()
{
    return !Value("MAHALLEADI").trimmed().isEmpty() || Refuse(QStringLiteral("Mahalle adını boş geçemessiniz !"));
}

// --- Dental unit ------------------------------------------------------------------------------------

TLib_Ayarlar_FormUnit::TLib_Ayarlar_FormUnit(QWidget *parent)
    : TEditorForm(QStringLiteral("UNIT KAYIT FORMU"), 560, 330, parent)
{
    EditAdi = AddEdit(QStringLiteral("Unit Adı"), "EditAdi", "UNVANI", 12);
    AddEdit(QStringLiteral("Açıklama"), "EIlAdi", "ACIKLAMA", 80);

    auto *colours = new QWidget(Client());
    auto *grid = new QGridLayout(colours);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(3);
    // Fourteen buttons fill two rows of seven. For example, n = 8 lands at row 1, column 0 and n =
    // 14 at row 1, column 6. Button n shows RowColorCodes[n], so entry 0 of that table is not used
    // here.
    for (int n = 1; n <= 14; ++n) {
        auto *b = smallButton(colours, "", QString(), 40);
        b->setObjectName(QStringLiteral("R%1").arg(n));
        b->SetTovekBrushColor(Tovek_bcOzgun);
        b->SetColor(RowColorCodes[size_t(n)]);
        // Pressing takes the mark from every button, releasing gives it to this one.
        connect(b, &QAbstractButton::pressed, this, [this] { MarkColour(0); });
        connect(b, &QAbstractButton::clicked, this, [this, n] { MarkColour(n); });
        grid->addWidget(b, (n - 1) / 7, (n - 1) % 7);
        ColourButtons << b;
    }
    AddRow(QStringLiteral("Randevu Rengi"), colours);

    auto *kaydeden = new TODBtext(Client());
    kaydeden->setObjectName(QStringLiteral("TextKaydeden"));
    kaydeden->Bind(DataSet, QStringLiteral("KAYDEDEN"));
    AddRow(QStringLiteral("Kaydeden"), kaydeden);
    auto *tarih = new TODBtext(Client());
    tarih->setObjectName(QStringLiteral("TextKayitTarihi"));
    tarih->Bind(DataSet, QStringLiteral("KAYITTARIHI"));
    AddRow(QStringLiteral("Kayıt Tarihi"), tarih);

    auto *branchRow = new QWidget(Client());
    auto *br = new QHBoxLayout(branchRow);
    br->setContentsMargins(0, 0, 0, 0);
    EditSube = branchEdit(branchRow);
    TOBitBtn *pickBranch = smallButton(branchRow, "ButtonSubeSec", QStringLiteral("..."), 30);
    TOBitBtn *clearBranchButton = smallButton(branchRow, "ButtonSubeSil", QStringLiteral("X"), 30);
    connect(pickBranch, &QAbstractButton::clicked, this, [this] { pickBranchInto(*DataSet, EditSube); });
    connect(clearBranchButton, &QAbstractButton::clicked, this, [this] { clearBranch(*DataSet, EditSube); });
    br->addWidget(EditSube, 1);
    br->addWidget(pickBranch);
    br->addWidget(clearBranchButton);
    AddRow(QStringLiteral("Klinik Şube"), branchRow);

    auto *doctorRow = new QWidget(Client());
    auto *dr = new QHBoxLayout(doctorRow);
    dr->setContentsMargins(0, 0, 0, 0);
    LabelDoktor = new TOLabel(doctorRow);
    LabelDoktor->setObjectName(QStringLiteral("LabelDoktor"));
    TOBitBtn *pickDoctor = smallButton(doctorRow, "ButtonDoktorSec", QStringLiteral("..."), 30);
    TOBitBtn *clearDoctor = smallButton(doctorRow, "ButtonDoktorSil", QStringLiteral("X"), 30);
    connect(pickDoctor, &QAbstractButton::clicked, this, &TLib_Ayarlar_FormUnit::PickDoctor);
    connect(clearDoctor, &QAbstractButton::clicked, this, &TLib_Ayarlar_FormUnit::ClearDoctor);
    dr->addWidget(LabelDoktor, 1);
    dr->addWidget(pickDoctor);
    dr->addWidget(clearDoctor);
    AddRow(QStringLiteral("Bağlı Doktor"), doctorRow);

    AddSaveAndClose(QStringLiteral("İptal"), true);
}

// The marked button is the one whose caption is "X", and its position plus one is the colour
// number. A marked R3 gives "3".
QString TLib_Ayarlar_FormUnit::MarkedColour() const
{
    for (int i = 0; i < ColourButtons.size(); ++i)
        if (ColourButtons[i]->Caption() == QLatin1String("X"))
            return QString::number(i + 1);
    return QStringLiteral("0");
}

// MarkColour(5) marks R5 alone. A 0, or any number outside 1–14, clears every mark.
void TLib_Ayarlar_FormUnit::MarkColour(int number)
{
    for (int i = 0; i < ColourButtons.size(); ++i)
        ColourButtons[i]->SetCaption(i + 1 == number ? QStringLiteral("X") : QString());
}

void TLib_Ayarlar_FormUnit::Started()
{
    // A blank or non-numeric RANDEVURENK turns into 0 through toInt, so no button is marked.
    MarkColour(Value("RANDEVURENK").trimmed().toInt());
    const QString doctor = Value("YETKILIID");
    // With no YETKILIID the label is cleared without a query; otherwise the doctor's UNVANI is
    // looked up in KARTDOKTOR by CARI_ID.
    LabelDoktor->setText(
        doctor.isEmpty() ? QString()
                         : LookupValue(RowByKeySelect(QStringLiteral("KARTDOKTOR"), QStringLiteral("CARI_ID"), doctor),
                                       QStringLiteral("UNVANI")));
    // Focus moves after 100 ms. EditAdi is the timer's context, so the call is dropped if the edit
    // is destroyed first.
    QTimer::singleShot(100, EditAdi, [this] { EditAdi->setFocus(); });
}

void TLib_Ayarlar_FormUnit::PickDoctor()
{
    TClientDataSet chosen;
    // Only doctors for the session's branch are offered; a cancel or an empty pick changes
    // nothing.
    if (!::PickDoctor(chosen, SessionBranchId) || !chosen.Active() || chosen.IsEmpty())
        return;
    SetValue("YETKILIID", chosen.FieldByName(QStringLiteral("CARI_ID"))->AsString());
    LabelDoktor->setText(chosen.FieldByName(QStringLiteral("UNVANI"))->AsString());
}

void TLib_Ayarlar_FormUnit::ClearDoctor()
{
    // The doctor is removed only after the user says yes to the question.
    if (!ShowMessageForm(MessageQuestion, QStringLiteral("Unit doktorunu kaldırmak istediğinizden emin misiniz ?")))
        return;
    SetValue("YETKILIID", QString());
    LabelDoktor->clear();
}

bool TLib_Ayarlar_FormUnit::Check()
{
    return !Value("UNVANI").trimmed().isEmpty() || Refuse(QStringLiteral("Unit adını boş geçemessiniz !"));
}

void TLib_Ayarlar_FormUnit::Complete()
{
    // The buttons only change their captions; RANDEVURENK is written from them here, at Complete.
    SetValue("RANDEVURENK", MarkedColour());
}

// --- Patient group -----------------------------------------------------------------------------------

TLib_Ayarlar_FormHastaGrubuEkle::TLib_Ayarlar_FormHastaGrubuEkle(QWidget *parent)
    : TEditorForm(QStringLiteral("HASTA GRUBU KAYDI"), 460, 150, parent)
{
    AddEdit(QStringLiteral("Hasta Grubu"), "Edit1", "HASTAGRUBU", 100)->setFocus();
    AddEdit(QStringLiteral("Açıklama"), "ODBEdit2", "ACIKLAMA", 200);
    auto *branchRow = new QWidget(Client());
    auto *br = new QHBoxLayout(branchRow);
    br->setContentsMargins(0, 0, 0, 0);
    EditSube = branchEdit(branchRow);
    EditSube->setToolTip(QStringLiteral("[Space]"));
    // With this filter, a double-click or Space on the read-only branch edit opens the branch
    // pick.
    EditSube->installEventFilter(this);
    TOBitBtn *pick = smallButton(branchRow, "ButtonSubeSec", QStringLiteral("Klinik Şube Seç"), 110);
    TOBitBtn *clear = smallButton(branchRow, "ButtonSubeSil", QStringLiteral("Klinik Şube Kaldır"), 120);
    connect(pick, &QAbstractButton::clicked, this, &TLib_Ayarlar_FormHastaGrubuEkle::pickBranch);
    connect(clear, &QAbstractButton::clicked, this, [this] { clearBranch(*DataSet, EditSube); });
    br->addWidget(EditSube, 1);
    br->addWidget(pick);
    br->addWidget(clear);
    AddRow(QStringLiteral("Şube"), branchRow);
    AddSaveAndClose(QStringLiteral("İptal"), false);
}

void TLib_Ayarlar_FormHastaGrubuEkle::Started()
{
    // Shows the bare branch title without SubePrefix. An empty SUBE_ID is still looked up.
    EditSube->setText(
        LookupValue(RowByKeySelect(QStringLiteral("SUBELER"), QStringLiteral("CARI_ID"), Value("SUBE_ID")),
                    QStringLiteral("UNVANI")));
}

bool TLib_Ayarlar_FormHastaGrubuEkle::Check()
{
    // A nameless group could not be told apart in the patient card's list.
    return !Value("HASTAGRUBU").trimmed().isEmpty() || Refuse(QStringLiteral("Hasta grubu adını boş geçemessiniz !"));
}

void TLib_Ayarlar_FormHastaGrubuEkle::pickBranch()
{
    pickBranchInto(*DataSet, EditSube);
}

bool TLib_Ayarlar_FormHastaGrubuEkle::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EditSube) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            pickBranch();
            // Returning true consumes the event, so the edit does not get it as well.
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
            pickBranch();
            return true;
        }
    }
    // All other events, and events from other objects, go to TEditorForm's filter.
    return TEditorForm::eventFilter(watched, event);
}
