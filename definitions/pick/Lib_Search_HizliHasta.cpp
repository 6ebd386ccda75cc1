/*
 * Quick patient registration. Started opens KARTHASTA, appends a new row and fills its keys and
 * record-keeping fields, and the five edits bound to that row take the name, surname and phones.
 * Save writes UNVANI from the name and surname, warns on a blank name or surname and asks before
 * keeping a duplicate title. It then posts and saves the row and puts its HASTA_ID in HastaId. A
 * cancel sets HastaId to "none", which the caller can tell apart from a real id.
 */
#include "Lib_Search_HizliHasta.h"

#include "DataSetSave.h"
#include "DataSets.h"
#include "Database.h"
#include "DateUtils.h"
#include "Lib_TovekMessage.h"
#include "OBitBtn.h"
#include "ODBEdit.h"
#include "OLabel.h"
#include "RecordKeys.h"
#include "SqlText.h"

#include <QAction>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>

TLib_Search_FormHizliHasta::TLib_Search_FormHizliHasta(QWidget *parent)
    : TPickDialog(QStringLiteral("HIZLI HASTA KAYDI"), 360, 250, parent),
      DataSetKullanici(NewDataSet(QStringLiteral("DataSetKullanici"))),
      DataSetHasta(NewDataSet(QStringLiteral("DataSetHasta")))
{
    // Nothing is saved unless "Kaydet" saves it; closing otherwise is a cancel.
    ShowResultText = PickIptal;
    auto *form = new QFormLayout;
    const auto edit = [&](const QString &caption, const QString &name, const QString &field) {
        auto *e = new TODBEdit(Client());
        e->setObjectName(name);
        e->Bind(DataSetHasta, field);
        auto *label = new TOLabel(Client());
        label->SetCaption(caption);
        form->addRow(label, e);
        return e;
    };
    EditAdi = edit(QStringLiteral("Ad "), QStringLiteral("EditAdi"), QStringLiteral("ADI"));
    EditSoyadi = edit(QStringLiteral("Soyad "), QStringLiteral("EditSoyadi"), QStringLiteral("SOYADI"));
    EditCep = edit(QStringLiteral("Cep Telefonu "), QStringLiteral("EditCep"), QStringLiteral("CEPTELEFONU"));
    EditEv = edit(QStringLiteral("Ev Telefonu "), QStringLiteral("EditEv"), QStringLiteral("EVTELEFONU"));
    EditIs = edit(QStringLiteral("İş Telefonu "), QStringLiteral("EditIs"), QStringLiteral("ISTELEFONU"));
    Column()->addLayout(form, 1);
    AddActions(QString());
    // Adding the action to the dialog makes F2 work from whichever edit has focus, and the button
    // below shares the same action.
    ActionKaydet = new QAction(QStringLiteral("Kaydet#F2"), this);
    ActionKaydet->setObjectName(QStringLiteral("ActionKaydet"));
    ActionKaydet->setShortcut(Qt::Key_F2);
    addAction(ActionKaydet);
    connect(ActionKaydet, &QAction::triggered, this, &TLib_Search_FormHizliHasta::Save);
    // Enter moves between the edits; only F2 saves.
    ActionTamam->setEnabled(false);
    auto *save = new TOBitBtn(ButtonRow());
    save->SetAction(ActionKaydet);
    save->setFixedSize(120, 32);
    save->setFocusPolicy(Qt::NoFocus);
    // The save button goes at index 1, after whatever AddActions placed first. The cast assumes
    // the button row uses a QHBoxLayout.
    static_cast<QHBoxLayout *>(ButtonRow()->layout())->insertWidget(1, save);
}

void TLib_Search_FormHizliHasta::Started()
{
    TPickDialog::Started();
    // Opened only to have KARTHASTA's columns to append into; Append then adds the new row.
    DataSetOpen(*DataSetHasta, QStringLiteral("Select * From KARTHASTA Where HASTA_ID = '0'"));
    const QDateTime now = QDateTime::currentDateTime();
    DataSetHasta->Append();
    const auto set = [this](const char *field, const QString &value) {
        DataSetHasta->FieldByName(QLatin1String(field))->SetAsString(value);
    };
    set("HASTA_ID", NewRowNo());
    DataSetHasta->FieldByName(QStringLiteral("DOSYANO"))
        ->SetAsInteger(
            NextNumber(QStringLiteral("DOSYANO"), QStringLiteral("Select MAX(DOSYANO) AS DOSYANO From KARTHASTA")));
    set("SILINDI", QStringLiteral("False"));
    set("CHECKBOX", QStringLiteral("Yeni"));
    set("HASTARENGI", QStringLiteral("Hızlı Girilen"));
    DataSetHasta->FieldByName(QStringLiteral("KAYITTARIHI"))->SetAsDate(now.date());
    set("KAYITSAATI", now.time().toString(QStringLiteral("HH:mm:ss")));
    set("KAYDEDEN", DataSetKullanici->Active() && !DataSetKullanici->IsEmpty()
                        ? DataSetKullanici->FieldByName(QStringLiteral("KULLANICIADI"))->AsString()
                        : QString());
    EditAdi->setFocus();
}

void TLib_Search_FormHizliHasta::Save()
{
    // Trimmed only for the checks and the title. ADI and SOYADI keep what was typed, while UNVANI
    // is built from the trimmed parts, for example the name and surname joined with one space.
    const QString name = DataSetHasta->FieldByName(QStringLiteral("ADI"))->AsString().trimmed();
    const QString surname = DataSetHasta->FieldByName(QStringLiteral("SOYADI"))->AsString().trimmed();
    if (name.isEmpty()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Hasta adını boş geçemessiniz !"));
        return;
    }
    if (surname.isEmpty()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Hasta soyadını boş geçemessiniz !"));
        return;
    }
    const QString title = name + QLatin1Char(' ') + surname;
    DataSetHasta->FieldByName(QStringLiteral("UNVANI"))->SetAsString(title);
    // Only rows whose SILINDI is not 'True' count as duplicates. Answering no returns with the new
    // row still open for editing.
    if (GetRecordIsExist(QStringLiteral("Select * From KARTHASTA Where UNVANI = ") + QuotedSql(title) +
                         QStringLiteral(" AND SILINDI <> 'True'")) &&
        !ShowMessageForm(MessageQuestion,
                         QStringLiteral("Dikkat ! Aynı isimde hasta var.#Yine de kaydetmek ister misiniz ?")))
        return;
    // HastaId is set only after SaveDataSet returns; FinishChosen then closes the dialog with that
    // id.
    const QString key = DataSetHasta->FieldByName(QStringLiteral("HASTA_ID"))->AsString();
    DataSetHasta->Post();
    SaveDataSet(*DataSetHasta);
    HastaId = key;
    FinishChosen();
}

void TLib_Search_FormHizliHasta::CancelDialog()
{
    HastaId = QStringLiteral("none");
    TPickDialog::CancelDialog();
}
