/*
 * Builds the working-hours dialog for one resource and one weekday and runs its four actions.
 * Start must be called before exec. It stores the resource key, branch, name, weekday and date
 * that the actions read, fills the three date fields and shows the stored times. Save writes the
 * hours and closes with accept. Moving appointments needs a target doctor from PickTargetDoctor
 * and a confirmed question. CloseSlots opens a separate module for the same resource and branch.
 */
#include "Lib_Planner_FormSaatGir.h"

#include "DataSets.h"
#include "Database.h"
#include "DateUtils.h"
#include "Launchers.h"
#include "Lib_TovekMessage.h"
#include "ModuleForm.h"
#include "OBitBtn.h"
#include "OLabel.h"
#include "PickLaunchers.h"
#include "PlannerResources.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>

// Lays out label and field rows on a grid. The three action buttons are made on row 8 by the
// helper, then moved into one horizontal layout that spans all three columns.
TLib_Planner_FormSaatGir::TLib_Planner_FormSaatGir(QWidget *parent) : TOForm(5, parent)
{
    SetCaption(QStringLiteral("PERSONEL ÇALIŞMA SAATLERİ"));
    SetClientSize(440, 300);
    DataSetSaat = OwnDataSet(this, "DataSetSaat");
    DataSetDoktor = OwnDataSet(this, "DataSetDoktor");
    auto *grid = new QGridLayout(Client());
    const auto label = [&](const QString &caption, int row, int col) {
        auto *l = new TOLabel(Client());
        l->SetCaption(caption);
        grid->addWidget(l, row, col);
        return l;
    };
    // An empty mask leaves the field free text; the date fields use "99.99.9999", where each 9
    // requires a digit.
    const auto edit = [&](const char *name, const QString &mask, int row, int col) {
        auto *e = new QLineEdit(Client());
        e->setObjectName(QLatin1String(name));
        if (!mask.isEmpty())
            e->setInputMask(mask);
        grid->addWidget(e, row, col);
        return e;
    };
    const auto button = [&](const QString &caption, const char *name, auto slot, int row, int col) {
        auto *b = new TOBitBtn(Client());
        b->setObjectName(QLatin1String(name));
        b->SetCaption(caption);
        b->setFixedHeight(28);
        connect(b, &QAbstractButton::clicked, this, slot);
        grid->addWidget(b, row, col);
        return b;
    };
    label(QStringLiteral("Kaynak"), 0, 0);
    LabelKaynak = label(QString(), 0, 1);
    LabelKaynak->setObjectName(QStringLiteral("LabelKaynak"));
    label(QStringLiteral("Gün"), 1, 0);
    LabelGun = label(QString(), 1, 1);
    LabelGun->setObjectName(QStringLiteral("LabelGun"));
    label(QStringLiteral("Başlangıç Saati"), 2, 0);
    EditSaatStart = edit("EditSaatStart", QString(), 2, 1);
    label(QStringLiteral("Bitiş Saati"), 3, 0);
    EditSaatStop = edit("EditSaatStop", QString(), 3, 1);
    label(QStringLiteral("Tarihinden"), 4, 0);
    EditTarihBas = edit("EditTarihBas", QStringLiteral("99.99.9999"), 4, 1);
    label(QStringLiteral("Tarihine Kadar"), 5, 0);
    EditTarihSon = edit("EditTarihSon", QStringLiteral("99.99.9999"), 5, 1);
    button(QStringLiteral("Kaydet"), "ButtonKaydet", &TLib_Planner_FormSaatGir::Save, 5, 2);
    label(QStringLiteral("Aktarılacak Tarih"), 6, 0);
    EditAktarTarih = edit("EditAktarTarih", QStringLiteral("99.99.9999"), 6, 1);
    label(QStringLiteral("Aktarılacak Doktor"), 7, 0);
    EditDoktor = edit("EditDoktor", QString(), 7, 1);
    EditDoktor->setReadOnly(true);
    button(QStringLiteral("..."), "ButtonDoktorSec", &TLib_Planner_FormSaatGir::PickTargetDoctor, 7, 2);
    auto *buttons = new QHBoxLayout;
    for (TOBitBtn *b :
         {button(QStringLiteral("Randevuları Aktar"), "ButtonAktar", &TLib_Planner_FormSaatGir::MoveAppointments, 8, 0),
          button(QStringLiteral("Randevu Ayarla"), "ButtonAyarla", &TLib_Planner_FormSaatGir::CloseSlots, 8, 1),
          button(QStringLiteral("Kapat"), "ButtonKapat", &QDialog::reject, 8, 2)}) {
        // The helper always places a button on the grid, so each one is removed before going into
        // the row.
        grid->removeWidget(b);
        buttons->addWidget(b);
    }
    grid->addLayout(buttons, 8, 0, 1, 3);
    grid->setColumnStretch(1, 1);
}

// Stores the values the actions use and shows the name and weekday. All three date fields start at
// date. The hours come from the first stored row for this resource and date.
void TLib_Planner_FormSaatGir::Start(const QString &resourceKey, const QString &branch, const QString &resourceName,
                                     const QString &weekdayName, int weekday, const QDate &date)
{
    resourceKey_ = resourceKey;
    branch_ = branch;
    resourceName_ = resourceName;
    weekday_ = weekday;
    date_ = date;
    LabelKaynak->SetCaption(resourceName);
    LabelGun->SetCaption(weekdayName);
    const QString day = DateToTr(ComponentLanguage, date);
    for (QLineEdit *e : {EditTarihBas, EditTarihSon, EditAktarTarih})
        e->setText(day);
    DataSetOpen(*DataSetSaat, WorkingHoursSelect(resourceKey, date));
    const TField *start = DataSetSaat->FindField(QStringLiteral("SAATSTART"));
    const TField *stop = DataSetSaat->FindField(QStringLiteral("SAATSTOP"));
    // Without a row, or without the field, the time stays empty.
    EditSaatStart->setText(DataSetSaat->RecordCount() > 0 && start ? start->AsString() : QString());
    EditSaatStop->setText(DataSetSaat->RecordCount() > 0 && stop ? stop->AsString() : QString());
}

// Saves the typed times for the stored weekday, from the date given to Start up to the date in
// EditTarihSon, then closes with accept.
void TLib_Planner_FormSaatGir::Save()
{
    const QDate to = TrToDate(EditTarihSon->text(), ComponentLanguage);
    SaveWorkingHours(resourceKey_, date_, EditSaatStart->text(), EditSaatStop->text(), to, weekday_);
    accept();
}

// Keeps the earlier choice when the pick leaves the set closed or empty.
void TLib_Planner_FormSaatGir::PickTargetDoctor()
{
    PickDoctor(*DataSetDoktor, branch_);
    if (!DataSetDoktor->Active() || DataSetDoktor->RecordCount() == 0)
        return;
    doctorId_ = DataSetDoktor->FieldByName(QStringLiteral("CARI_ID"))->AsString();
    EditDoktor->setText(DataSetDoktor->FieldByName(QStringLiteral("UNVANI"))->AsString());
}

// Refuses when no doctor is picked, then asks for confirmation naming both doctors. The move
// starts at the date in EditAktarTarih and ends with a success message.
void TLib_Planner_FormSaatGir::MoveAppointments()
{
    if (doctorId_.isEmpty()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Lütfen randevuların aktarılacağı doktoru seçiniz!"));
        return;
    }
    const QDate from = TrToDate(EditAktarTarih->text(), ComponentLanguage);
    if (!ShowMessageForm(MessageQuestion, resourceName_ +
                                              QStringLiteral(" doktorunun randevuları seçilen tarihten "
                                                             "itibaren ") +
                                              EditDoktor->text() +
                                              QStringLiteral(" doktoruna aktarılacaktır. Devam etmek istiyor musunuz")))
        return;
    SQLGonderWithCursor(MoveAppointmentsStatement(doctorId_, resourceKey_, from));
    ShowMessageForm(MessageInfo, QStringLiteral("Randevular başarıyla aktarılmıştır"));
}

// Opens the slot-closing module for this resource and branch; this dialog stays open.
void TLib_Planner_FormSaatGir::CloseSlots()
{
    RunModuleForm(QStringLiteral("TLib_FormCari_DoktorRandevu"), QStringLiteral("DOKTOR RANDEVU EKRANI KAPATMA"),
                  [this](TModuleForm &f) {
                      f.SetText(QStringLiteral("KaynakId"), resourceKey_);
                      f.SetText(QStringLiteral("SubeId"), branch_);
                  });
}
