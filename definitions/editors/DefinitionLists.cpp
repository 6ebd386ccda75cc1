/*
 * Defines the list forms and entry forms of the simple definition tables. TDefinitionListForm
 * loads its list the first time it is shown, opens the entry form its subclass returns for a new
 * or the current row, and reloads the list when that form ends with EditorTamam; deleting only
 * marks SILINDI. The entry forms build their fields on TEditorForm and use its hooks: Started
 * seeds values or focus, Check refuses a save with a message, and Complete sets final values.
 */
#include "DefinitionLists.h"

#include "ColorBox.h"
#include "DataSetSave.h"
#include "DataSets.h"
#include "Database.h"
#include "DefinitionRules.h"
#include "Lib_TovekMessage.h"
#include "OBitBtn.h"
#include "OCheckBox.h"
#include "ODBEdit.h"
#include "ODBGrid.h"
#include "OEdit.h"
#include "OLabel.h"
#include "OMemo.h"
#include "O_ComponentConst.h"
#include "PickDialog.h"
#include "PickSql.h"
#include "RecordKeys.h"
#include "Rights.h"
#include "Session.h"
#include "TextHelpers.h"

#include <QAction>
#include <QDate>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace {

// Shared refusal of the entry forms whose required field is blank.
const QString BosGecemessiniz = QStringLiteral("Boş geçemessiniz !");
const QString SilmekIstiyorMusunuz = QStringLiteral("Kayıdı silmek istediğinizden emin misiniz ?");

// The survey services the two buttons open.
const QString GoogleFormsAddress = QStringLiteral("https://docs.google.com/forms/");
const QString SurveyMonkeyAddress = QStringLiteral("https://www.surveymonkey.com/");

} // namespace

// --- The two lists ------------------------------------------------------------------

TDefinitionListForm::TDefinitionListForm(const QString &caption, const QString &textField, QWidget *parent)
    : TModuleForm(5, parent), DataSet(new TClientDataSet(this))
{
    DataSet->setObjectName(QStringLiteral("DataSet"));
    SetCaption(caption);
    SetClientSize(520, 420);
    auto *layout = new QVBoxLayout(Client());
    layout->setContentsMargins(8, 8, 8, 8);
    ODBGrid1 = new TODBGrid(Client());
    ODBGrid1->setObjectName(QStringLiteral("ODBGrid1"));
    // The grid shows the column the subclass names, with that field name as its title too, and the
    // order number at width 70.
    ODBGrid1->SetColumns(
        {PickColumn(textField, textField), PickColumn(QStringLiteral("SIRANO"), QStringLiteral("SIRA NO"), 70)});
    ODBGrid1->SetDataSource(DataSet);
    ODBGrid1->SetReadOnly(true);
    layout->addWidget(ODBGrid1, 1);
    auto *buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    // Each action gets a caption, an object name, a shortcut and a width of 110, and is wired to a
    // member slot of this form; the lambda captures the layout by reference, so it is used only
    // while the constructor runs.
    const auto action = [&](const QString &caption, const char *name, Qt::Key key, auto slot) {
        connect(AddFormAction(this, Client(), buttons, caption, name, QKeySequence(key), 110), &QAction::triggered,
                this, slot);
    };
    action(QStringLiteral("Yeni#F1"), "ActionYeni", Qt::Key_F1, &TDefinitionListForm::NewRow);
    action(QStringLiteral("Detay#F4"), "ActionDetay", Qt::Key_F4, &TDefinitionListForm::ShowDetail);
    action(QStringLiteral("Sil#F9"), "ActionSil", Qt::Key_F9, &TDefinitionListForm::DeleteRow);
    // Pushes Kapat to the far end of the button row.
    buttons->addStretch(1);
    action(QStringLiteral("Kapat#Esc"), "ActionKapat", Qt::Key_Escape, &QDialog::reject);
    // A double click is the same as Detay, its right check included.
    connect(ODBGrid1, &QAbstractItemView::doubleClicked, this, &TDefinitionListForm::ShowDetail);
}

void TDefinitionListForm::showEvent(QShowEvent *event)
{
    TModuleForm::showEvent(event);
    // Only the first show loads the list; the query is built here and not in the constructor
    // because TabloAdi and SubeId are properties set after construction.
    if (shown_)
        return;
    shown_ = true;
    LoadList();
}

void TDefinitionListForm::LoadList()
{
    // The subclass builds the select from its table and, for the generic list, its branch.
    DataSetOpen(*DataSet, ListSelect());
}

void TDefinitionListForm::NewRow()
{
    // Without the add right for YetkiKodu no entry form opens.
    if (!CheckAddRight(SessionUserId, YetkiKodu))
        return;
    openEntry(true);
}

void TDefinitionListForm::ShowDetail()
{
    // An inactive or empty list has no current row to open, and each subclass applies its own
    // right check.
    if (!DataSet->Active() || DataSet->IsEmpty() || !MayOpenDetail())
        return;
    openEntry(false);
}

void TDefinitionListForm::openEntry(bool newRow)
{
    // The entry form is deleted when this method returns, whether it was saved or not.
    std::unique_ptr<TEditorForm> entry(NewEntryForm());
    TClientDataSet &row = *entry->DataSet;
    if (newRow) {
        // Deleted rows keep their codes: the free code is looked for among all rows.
        const QString code = FirstFreeCode(QStringLiteral("ROWNO"), QStringLiteral("SELECT * FROM ") + TabloAdi);
        // The entry's row set is opened by key only to get the table's fields; the new row is
        // appended to it, stamped with its code, author and today's date, and the subclass fills
        // the rest.
        DataSetOpen(row, RowByKeySelect(TabloAdi, QStringLiteral("ROWNO"), QStringLiteral("yok")));
        row.Append();
        row.FieldByName(QStringLiteral("ROWNO"))->SetAsString(code);
        row.FieldByName(QStringLiteral("KAYDEDEN"))->SetAsString(SessionUserName);
        row.FieldByName(QStringLiteral("KAYITTARIHI"))->SetAsDate(QDate::currentDate());
        FillNewRow(row);
        // Mode must be set before exec, since the form runs entirely inside it.
        entry->Mode = ModeInsert;
    } else {
        // An existing row is reread from the table by its ROWNO and put into edit.
        DataSetOpen(row, RowByKeySelect(TabloAdi, QStringLiteral("ROWNO"),
                                        DataSet->FieldByName(QStringLiteral("ROWNO"))->AsString()));
        EditCurrentRow(row);
        entry->Mode = ModeEdit;
    }
    entry->exec();
    // Only a saved entry reloads the list; a cancelled one leaves the grid as it was.
    if (entry->ResultText == EditorTamam)
        LoadList();
}

void TDefinitionListForm::DeleteRow()
{
    // Nothing happens on an empty list or without the delete right, and the question below can
    // still stop it.
    if (!DataSet->Active() || DataSet->IsEmpty() || !CheckDeleteRight(SessionUserId, YetkiKodu))
        return;
    if (!ShowMessageForm(MessageQuestion, SilmekIstiyorMusunuz))
        return;
    // The row is kept: SILINDI becomes "True", the change is saved without a message, and the list
    // is then read again from the table.
    DataSet->Edit();
    DataSet->FieldByName(QStringLiteral("SILINDI"))->SetAsString(QStringLiteral("True"));
    DataSet->Post();
    SaveDataSetQuiet(*DataSet);
    LoadList();
}

TLib_Utilities_FormTanim::TLib_Utilities_FormTanim(QWidget *parent)
    : TDefinitionListForm(QStringLiteral("TANIMLAMA"), QStringLiteral("DURUM"), parent)
{
}

QString TLib_Utilities_FormTanim::ListSelect() const
{
    return DefinitionListSelect(TabloAdi, SubeId);
}

bool TLib_Utilities_FormTanim::MayOpenDetail()
{
    // Opening a row here needs the edit right, while the coloured list asks for the add right.
    return CheckEditRight(SessionUserId, YetkiKodu);
}

TEditorForm *TLib_Utilities_FormTanim::NewEntryForm()
{
    return new TLib_Utilities_FormTanimEkle(this);
}

void TLib_Utilities_FormTanim::FillNewRow(TClientDataSet &row)
{
    // A list without a branch gives its rows no branch either.
    row.FieldByName(QStringLiteral("SUBE_ID"))->SetAsString(SubeId == QLatin1String("none") ? QString() : SubeId);
    row.FieldByName(QStringLiteral("SILINDI"))->SetAsString(QStringLiteral("False"));
}

TLib_Ayarlar_FormTanimlama::TLib_Ayarlar_FormTanimlama(QWidget *parent)
    : TDefinitionListForm(QStringLiteral("ADI"), QStringLiteral("ADI"), parent)
{
}

QString TLib_Ayarlar_FormTanimlama::ListSelect() const
{
    return ColourListSelect(TabloAdi);
}

bool TLib_Ayarlar_FormTanimlama::MayOpenDetail()
{
    // Changing a coloured definition needs the right to add one.
    return CheckAddRight(SessionUserId, YetkiKodu);
}

TEditorForm *TLib_Ayarlar_FormTanimlama::NewEntryForm()
{
    return new TLib_Ayarlar_FormYeniTanim(this);
}

void TLib_Ayarlar_FormTanimlama::FillNewRow(TClientDataSet &row)
{
    // New rows start as clWhite; the entry form's colour box picks up this text in Started.
    row.FieldByName(QStringLiteral("RENKKODU"))->SetAsString(QStringLiteral("clWhite"));
}

// --- The two entry forms ---------------------------------------------------------------

TLib_Utilities_FormTanimEkle::TLib_Utilities_FormTanimEkle(QWidget *parent)
    : TEditorForm(QStringLiteral("TANIMLAMA EKRANI"), 420, 130, parent)
{
    // Adi is bound to SIRANO and ODBEdit1 to DURUM; Check tests Adi.
    Adi = AddEdit(QStringLiteral("SIRA NO"), "Adi", "SIRANO");
    ODBEdit1 = AddEdit(QStringLiteral("DURUM"), "ODBEdit1", "DURUM");
    AddSaveAndClose(QStringLiteral("Kapat"), true);
}

void TLib_Utilities_FormTanimEkle::Started()
{
    // Each saved row is marked live, new and edited rows alike.
    SetValue("SILINDI", QStringLiteral("False"));
    Adi->setFocus();
}

bool TLib_Utilities_FormTanimEkle::Check()
{
    // When the order number is blank, Refuse shows the message and its result becomes Check's.
    return !Adi->text().trimmed().isEmpty() || Refuse(BosGecemessiniz);
}

TLib_Ayarlar_FormYeniTanim::TLib_Ayarlar_FormYeniTanim(QWidget *parent)
    : TEditorForm(QStringLiteral("TANIMLAMA"), 420, 160, parent)
{
    ColorBox1 = new TColorBox(Client());
    ColorBox1->setObjectName(QStringLiteral("ColorBox1"));
    AddRow(QStringLiteral("RENK"), ColorBox1);
    // Only the user's choice writes RENKKODU: activated is not emitted when SetColorText changes
    // the selection in Started, so opening a row leaves its colour text as stored.
    connect(ColorBox1, &TColorBox::ColorChosen, this, [this](const QString &text) { SetValue("RENKKODU", text); });
    Adi = AddEdit(QStringLiteral("ADI"), "Adi", "ADI");
    ODBEdit2 = AddEdit(QStringLiteral("SIRANO"), "ODBEdit2", "SIRANO");
    AddSaveAndClose(QStringLiteral("Kapat"), true);
}

void TLib_Ayarlar_FormYeniTanim::Started()
{
    // Seeds the box from the stored text; a text naming no listed colour appears as a custom entry
    // at the top.
    ColorBox1->SetColorText(Value("RENKKODU"));
    SetValue("SILINDI", QStringLiteral("False"));
    Adi->setFocus();
}

bool TLib_Ayarlar_FormYeniTanim::Check()
{
    // A blank or space-only name stops the save.
    return !Value("ADI").trimmed().isEmpty() || Refuse(BosGecemessiniz);
}

// --- Survey, treatment state, payment state ------------------------------------------------

TLib_Ayarlar_FormAnket::TLib_Ayarlar_FormAnket(QWidget *parent)
    : TEditorForm(QStringLiteral("ANKET TANIMLAMA EKRANI"), 640, 470, parent)
{
    // Edit1 shows TARIH, which Started sets for a new survey.
    Edit1 = AddEdit(QStringLiteral("Anket Tarihi"), "Edit1", "TARIH");
    editBaslik = AddEdit(QStringLiteral("Anket Başlık"), "editBaslik", "BASLIK", 200);
    ODBEdit1 = AddEdit(QStringLiteral("Anket Link"), "ODBEdit1", "LINK", 200);
    AddMemo(QStringLiteral("Anket Açıklama"), "ODBMemo1", "ACIKLAMA");
    AddMemo(QStringLiteral("Anket Sonuç"), "ODBMemo3", "SONUC");
    cTamamlandi = new TOCheckBox(Client());
    cTamamlandi->setObjectName(QStringLiteral("cTamamlandi"));
    cTamamlandi->SetCaption(QStringLiteral("Tamamlandı"));
    AddRow(QString(), cTamamlandi);
    // Adds one service row under the fields: a 140 by 30 button that opens the given address with
    // the desktop's default handler, and beside it a wrapping label taking the remaining width.
    const auto service = [this](const char *name, const QString &caption, const QString &text, const QString &address) {
        auto *button = new TOBitBtn(Client());
        button->setObjectName(QLatin1String(name));
        button->SetCaption(caption);
        button->setFixedSize(140, 30);
        connect(button, &QAbstractButton::clicked, this, [address] { QDesktopServices::openUrl(QUrl(address)); });
        // A plain label: the theme's labels keep to one line and this text needs two.
        auto *label = new QLabel(text, Client());
        label->setFont(ComponentFont());
        label->setWordWrap(true);
        auto *row = new QHBoxLayout;
        row->addWidget(button);
        row->addWidget(label, 1);
        Column()->addLayout(row);
    };
    service("ButtonGoogleForms", QStringLiteral("Google Forms#"),
            QStringLiteral("Google forms ile ücretsiz oluşturduğunuz anketleri, hastalarınıza sms olarak "
                           "gönderebilirsiniz."),
            GoogleFormsAddress);
    service("ButtonSurveyMonkey", QStringLiteral("SurveyMonkey#"),
            QStringLiteral("Surveymonkey platformu ile profesyonel anketler hazırlayıp, hastalarınıza sms olarak "
                           "gönderebilirsiniz"),
            SurveyMonkeyAddress);
    AddSaveAndClose(QStringLiteral("İptal"), false);
}

void TLib_Ayarlar_FormAnket::Started()
{
    // The check box is not bound to the row: it is set from TAMAMLANDI here and written back in
    // Complete.
    cTamamlandi->SetChecked(Value("TAMAMLANDI") == QLatin1String("True"));
    // A new survey's row is put into edit and dated today.
    if (Mode == ModeInsert) {
        EditCurrentRow(*DataSet);
        DataSet->FieldByName(QStringLiteral("TARIH"))->SetAsDate(QDate::currentDate());
    }
    editBaslik->setFocus();
}

bool TLib_Ayarlar_FormAnket::Check()
{
    // The title is checked before the link, so only the first blank field is reported.
    if (Value("BASLIK").trimmed().isEmpty())
        return Refuse(QStringLiteral("Lütfen Anket başlığı giriniz !"));
    if (Value("LINK").trimmed().isEmpty())
        return Refuse(QStringLiteral("Lütfen Anket linkini giriniz !"));
    return true;
}

void TLib_Ayarlar_FormAnket::Complete()
{
    // TrueFalse turns the check box state into the text the row keeps.
    SetValue("TAMAMLANDI", TrueFalse(cTamamlandi->Checked()));
    SetValue("SILINDI", QStringLiteral("False"));
}

TLib_Ayarlar_FormTedaviDurum::TLib_Ayarlar_FormTedaviDurum(QWidget *parent)
    : TEditorForm(QStringLiteral("TEDAVİ DURUM TANIMLAMA"), 420, 130, parent)
{
    AddEdit(QStringLiteral("Tedavi Durum"), "Edit1", "DURUM", 100)->setFocus();
    AddEdit(QStringLiteral("Sıra No"), "ODBEdit2", "SIRANO");
    AddSaveAndClose(QStringLiteral("İptal"), false);
}

bool TLib_Ayarlar_FormTedaviDurum::Check()
{
    // A nameless state would stand as an empty line in the patient card's list.
    return !Value("DURUM").trimmed().isEmpty() || Refuse(QStringLiteral("Tedavi durumunu boş geçemessiniz !"));
}

void TLib_Ayarlar_FormTedaviDurum::Complete()
{
    // Each saved treatment state is marked live.
    SetValue("SILINDI", QStringLiteral("False"));
}

TLib_Ayarlar_FormOdemeDurumuEkle::TLib_Ayarlar_FormOdemeDurumuEkle(QWidget *parent)
    : TEditorForm(QStringLiteral("ÖDEME DURUMU "), 420, 130, parent)
{
    AddEdit(QStringLiteral("Ödeme Durumu"), "Edit1", "ODEMESTATU", 100)->setFocus();
    AddEdit(QStringLiteral("Açıklama"), "ODBEdit2", "ACIKLAMA", 200);
    AddSaveAndClose(QStringLiteral("İptal"), false);
}

bool TLib_Ayarlar_FormOdemeDurumuEkle::Check()
{
    return !Value("ODEMESTATU").trimmed().isEmpty() || Refuse(QStringLiteral("Ödeme durumunu boş geçemessiniz !"));
}

void TLib_Ayarlar_FormOdemeDurumuEkle::Complete()
{
    SetValue("SILINDI", QStringLiteral("False"));
}

// --- One-value dialogs ----------------------------------------------------------------------

TLib_Utilities_FormAlanEkle::TLib_Utilities_FormAlanEkle(QWidget *parent)
    : TEditorForm(QStringLiteral("TANIMLAMA EKRANI"), 420, 100, parent)
{
    LabelCaption = new TOLabel(Client());
    LabelCaption->setObjectName(QStringLiteral("LabelCaption"));
    LabelCaption->SetCaption(QStringLiteral("DURUM"));
    editCaption = new TOEdit(Client());
    editCaption->setObjectName(QStringLiteral("editCaption"));
    auto *row = new QHBoxLayout;
    row->addWidget(LabelCaption);
    row->addWidget(editCaption, 1);
    Column()->addLayout(row);
    AddSaveAndClose(QStringLiteral("Kapat"), true);
    // After any close other than Tamam the text is cleared, so a launcher reading editCaption
    // after a cancel gets an empty line.
    connect(this, &QDialog::finished, this, [this] {
        if (ResultText != EditorTamam)
            editCaption->clear();
    });
}

bool TLib_Utilities_FormAlanEkle::Check()
{
    // Tamam with an empty or space-only line is refused.
    return !editCaption->text().trimmed().isEmpty() || Refuse(BosGecemessiniz);
}

TLib_Utilities_FormMemo::TLib_Utilities_FormMemo(QWidget *parent)
    : TEditorForm(QStringLiteral("VERİ EKRANI"), 600, 400, parent)
{
    LabelCaption = new TOLabel(Client());
    LabelCaption->setObjectName(QStringLiteral("LabelCaption"));
    LabelCaption->SetCaption(QStringLiteral("VERİ"));
    Column()->addWidget(LabelCaption);
    memoText = new TOMemo(Client());
    memoText->setObjectName(QStringLiteral("memoText"));
    // Read-only: the dialog only shows the text handed to it.
    memoText->setReadOnly(true);
    Column()->addWidget(memoText, 1);
    AddSaveAndClose(QStringLiteral("Kapat"), true);
    // F2 only closes: the button shows "Kapat" alone.
    findChild<QWidget *>(QStringLiteral("ButtonKaydet"))->hide();
}
