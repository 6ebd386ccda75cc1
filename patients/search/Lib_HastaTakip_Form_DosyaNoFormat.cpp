/*
 * Dialog for a patient's three file numbers and the clinic-wide file-number prefix. showEvent
 * fills the number edits from Numbers once and opens row '0' of HASTA_DOSYA_NO_FORMAT for editing.
 * Save checks the numbers, writes them back to Numbers, and posts and saves the format row. Close
 * cancels the row but keeps the typed prefix. EditFileNumbers checks the right and runs the dialog
 * modally around a caller's TFileNumbers.
 */
#include "Lib_HastaTakip_Form_DosyaNoFormat.h"

#include "DataSetSave.h"
#include "DataSets.h"
#include "Database.h"
#include "OLabel.h"
#include "Lib_TovekMessage.h"
#include "OBitBtn.h"
#include "ODBEdit.h"
#include "OEdit.h"
#include "Rights.h"
#include "Session.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString FormatField = QStringLiteral("_FORMAT");

// The trimmed text as a whole number; a warning naming it when it is none.
bool readWholeNumber(const QString &caption, const QString &text, qint64 &value)
{
    bool ok = false;
    // On failure `value` is 0, since toLongLong returns 0 when parsing fails.
    value = text.trimmed().toLongLong(&ok);
    if (!ok)
        ShowMessageForm(MessageWarning,
                        QStringLiteral("%1 geçerli bir tam sayı değil : '%2'").arg(caption, text.trimmed()));
    return ok;
}

} // namespace

TLib_HastaTakip_Form_DosyaNoFormat::TLib_HastaTakip_Form_DosyaNoFormat(QWidget *parent) : TModuleForm(5, parent)
{
    SetCaption(QStringLiteral("DOSYA NUMARASI FORMAT AYARI"));
    SetClientSize(440, 230);
    DataSetFormat = OwnDataSet(this, "DataSetFormat");

    auto *column = new QVBoxLayout(Client());
    auto *grid = new QGridLayout;
    int row = 0;
    // Each call fills the next grid row, with the caption in column 0 and the edit in column 1.
    const auto place = [&](const QString &caption, QWidget *edit) {
        grid->addWidget(NewCaption(Client(), caption), row, 0);
        grid->addWidget(edit, row++, 1);
    };
    // Bound edits show and write fields of the current DataSetFormat row.
    const auto bound = [&](const char *name, const QString &field) {
        auto *e = new TODBEdit(Client());
        e->setObjectName(QLatin1String(name));
        e->Bind(DataSetFormat, field);
        return e;
    };
    const auto plain = [&](const char *name) {
        auto *e = new TOEdit(Client());
        e->setObjectName(QLatin1String(name));
        // The unbound number edits start at "0" until showEvent puts in the handed-in numbers.
        e->setText(QStringLiteral("0"));
        return e;
    };
    EditFormat = bound("EditFormat", FormatField);
    EditFormat->setMaxLength(10);
    place(QStringLiteral("Başlangıç Formatı"), EditFormat);
    EditAciklama = bound("EditAciklama", QStringLiteral("ACIKLAMA"));
    place(QStringLiteral("Açıklama "), EditAciklama);
    EditDosyaNo = plain("EditDosyaNo");
    place(QStringLiteral("Dosya Numarası"), EditDosyaNo);
    EditAltDosyaNo = plain("EditAltDosyaNo");
    place(QStringLiteral("Alternatif Dosya Numarası"), EditAltDosyaNo);
    EditSubeDosyaNo = plain("EditSubeDosyaNo");
    place(QStringLiteral("Şube Dosya Numarası"), EditSubeDosyaNo);
    column->addLayout(grid);
    column->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // F2 saves and Escape closes; both run the same slots as their buttons.
    ActionKaydet = AddActionButton(this, Client(), buttons, QStringLiteral("Kaydet#F2"), "ActionKaydet",
                                   QKeySequence(Qt::Key_F2), 110)
                       ->Action();
    ActionKapat = AddActionButton(this, Client(), buttons, QStringLiteral("Kapat#Esc"), "ActionKapat",
                                  QKeySequence(Qt::Key_Escape), 110)
                      ->Action();
    connect(ActionKaydet, &QAction::triggered, this, &TLib_HastaTakip_Form_DosyaNoFormat::Save);
    connect(ActionKapat, &QAction::triggered, this, &TLib_HastaTakip_Form_DosyaNoFormat::Close);
    column->addLayout(buttons);
}

void TLib_HastaTakip_Form_DosyaNoFormat::showEvent(QShowEvent *event)
{
    TModuleForm::showEvent(event);
    // Filling happens only on the first show, so hiding and showing again keeps whatever the user
    // has typed.
    if (started_)
        return;
    started_ = true;
    EditDosyaNo->setText(QString::number(Numbers.DosyaNo));
    EditAltDosyaNo->setText(Numbers.AltDosyaNo);
    EditSubeDosyaNo->setText(QString::number(Numbers.SubeDosyaNo));
    DataSetOpen(*DataSetFormat, QStringLiteral("Select * From HASTA_DOSYA_NO_FORMAT Where ROWNO = '0'"));
    // If the format row could not be opened, the numbers stay editable but no row is put in edit
    // mode.
    if (!DataSetFormat->Active())
        return;
    // Without the row the first save makes it.
    if (DataSetFormat->IsEmpty())
        DataSetFormat->Append();
    else
        DataSetFormat->Edit();
    // The focus is set after a short delay. EditFormat is the timer's context, so the call is
    // dropped if the edit is destroyed first.
    QTimer::singleShot(100, EditFormat, [this] { EditFormat->setFocus(); });
}

void TLib_HastaTakip_Form_DosyaNoFormat::Save()
{
    const QString text = EditDosyaNo->text().trimmed();
    qint64 number = 0;
    qint64 branchNumber = 0;
    // The literal "0" skips parsing, leaving `number` at 0 for the zero check. Text like "abc" is
    // warned about and nothing is saved.
    if (text != QLatin1String("0") && !readWholeNumber(QStringLiteral("Dosya Numarası"), text, number))
        return;
    // "00" is as much a zero as "0".
    if (number == 0) {
        ShowMessageForm(MessageWarning, QStringLiteral("Sıfır numarası alamazsınız !"));
        return;
    }
    // The branch number must be a whole number, but zero is accepted.
    if (!readWholeNumber(QStringLiteral("Şube Dosya Numarası"), EditSubeDosyaNo->text(), branchNumber))
        return;
    // Numbers changes only after every check has passed; the prefix is taken untrimmed.
    Numbers = {number, branchNumber, EditAltDosyaNo->text().trimmed(), EditFormat->text()};
    if (DataSetFormat->Active()) {
        // ROWNO is forced to '0' so an appended row becomes the row that showEvent reads next
        // time.
        DataSetFormat->FieldByName(QStringLiteral("ROWNO"))->SetAsString(QStringLiteral("0"));
        DataSetFormat->Post();
        SaveDataSetQuiet(*DataSetFormat);
    }
    accept();
}

void TLib_HastaTakip_Form_DosyaNoFormat::Close()
{
    // The prefix as typed goes back to the card even unsaved; the numbers do not.
    Numbers.Format = EditFormat->text();
    if (DataSetFormat->Active())
        DataSetFormat->Cancel();
    reject();
}

bool EditFileNumbers(TFileNumbers &numbers)
{
    // Returns false and shows no dialog when the edit right "1161" is refused.
    if (!CheckEditRight(SessionUserId, QStringLiteral("1161")))
        return false;
    TLib_HastaTakip_Form_DosyaNoFormat dialog;
    dialog.Numbers = numbers;
    dialog.exec();
    // Numbers is copied back whatever the dialog's result. After Kapat it holds the handed-in
    // numbers with the typed prefix.
    numbers = dialog.Numbers;
    return true;
}
