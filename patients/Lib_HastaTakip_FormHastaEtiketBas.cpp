/*
 * A label-printing form built around a queue of ETIKETLISTESI rows for the user's branch, shown in
 * a grid with a tick column. The queue is loaded on the first show and reloaded after each add or
 * removal. Adding and removing need right 1020. Printing or editing the template first copies the
 * queue into the label sheet, clears the old report band files, and writes new ones to the program
 * folder. The report call runs only if that write succeeds.
 */
#include "Lib_HastaTakip_FormHastaEtiketBas.h"

#include "DataSetSave.h"
#include "DataSets.h"
#include "Database.h"
#include "Lib_TovekMessage.h"
#include "Lib_TovekReport.h"
#include "OBitBtn.h"
#include "ODBGrid.h"
#include "OLabel.h"
#include "PatientLabels.h"
#include "PatientLaunchers.h"
#include "PickLaunchers.h"
#include "DateUtils.h"
#include "ReportBands.h"
#include "Rights.h"
#include "Session.h"
#include "SqlText.h"

#include <QAction>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// The right code checked for adding to and removing from the queue.
const QString LabelRight = QStringLiteral("1020");
// The report list name passed to both printing and the template editor.
const QString LabelList = QStringLiteral("AdresEtiketi.Txt");
} // namespace

TLib_HastaTakip_FormHastaEtiketBas::TLib_HastaTakip_FormHastaEtiketBas(QWidget *parent) : TModuleForm(0, parent)
{
    SetCaption(QStringLiteral("ETİKET BASIM FORMU"));
    SetClientSize(900, 520);
    DataSetKlinik = OwnDataSet(this, "DataSetKlinik");
    DataSetHastaKayit = OwnDataSet(this, "DataSetHastaKayit");
    DataSetEtiket = OwnDataSet(this, "DataSetEtiket");
    // The label sheet gets its shape once here and is filled only when printing is prepared.
    CreateLabelSheet(*DataSetEtiket);
    // The label is never shown and only holds the logo pixmap that PrepareBands passes on.
    ImageLogo = new TOLabel(this);
    ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
    ImageLogo->hide();

    auto *column = new QVBoxLayout(Client());
    auto *title = new TOLabel(Client());
    title->setText(QStringLiteral("HASTA LİSTESİ"));
    title->setStyleSheet(QStringLiteral("font-weight: bold"));
    column->addWidget(title);
    GridHastaKayit = new TODBGrid(Client());
    GridHastaKayit->setObjectName(QStringLiteral("GridHastaKayit"));
    GridHastaKayit->SetRowSelect(true);
    GridHastaKayit->SetDataSource(DataSetHastaKayit);
    const auto gridColumn = [](const char *field, const char *caption, int width, const QString &tag = QString()) {
        TGridColumn c;
        c.FieldName = QLatin1String(field);
        c.Title = QString::fromUtf8(caption);
        c.Width = width;
        c.ImeName = tag;
        return c;
    };
    // SECIM is the tick column that RemoveTicked reads for "True".
    QList<TGridColumn> columns = {gridColumn("SECIM", "", 30, QStringLiteral("CHECKBOX")),
                                  gridColumn("UNVANI", "ADI SOYADI", 200),
                                  gridColumn("ADRESI", "ADRESİ", 280),
                                  gridColumn("ULKE_ADI", "ÜLKE", 110),
                                  gridColumn("IL", "İL", 90),
                                  gridColumn("ILCE", "İLÇE", 90)};
    columns[2].DropDownRows = StretchColumnMark;
    GridHastaKayit->SetColumns(columns);
    connect(GridHastaKayit, &QAbstractItemView::doubleClicked, this, &TLib_HastaTakip_FormHastaEtiketBas::ShowDetails);
    column->addWidget(GridHastaKayit, 1);

    auto *buttons = new QHBoxLayout, *printButtons = new QHBoxLayout;
    // Creates the button, connects its action to the slot and returns the action, so a caller can
    // change its shortcuts.
    const auto action = [&](QHBoxLayout *row, const QString &caption, const char *name, const QKeySequence &key,
                            int width, auto slot) {
        TOBitBtn *b = AddActionButton(this, Client(), row, caption, name, key, width);
        connect(b->Action(), &QAction::triggered, this, slot);
        return b->Action();
    };
    action(buttons, QStringLiteral("Listeye Hasta Ekle#F1"), "ActionEkle", QKeySequence(Qt::Key_F1), 200,
           &TLib_HastaTakip_FormHastaEtiketBas::AddPatients);
    // setShortcuts replaces the single F4 key, so Return and Enter open the details too.
    action(buttons, QStringLiteral("Hasta Detayı#F4"), "ActionDetay", QKeySequence(Qt::Key_F4), 160,
           &TLib_HastaTakip_FormHastaEtiketBas::ShowDetails)
        ->setShortcuts({QKeySequence(Qt::Key_F4), QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    action(buttons, QStringLiteral("Seçilenleri Listeden Çıkart#F9"), "ActionCikart", QKeySequence(Qt::Key_F9), 250,
           &TLib_HastaTakip_FormHastaEtiketBas::RemoveTicked);
    action(buttons, QStringLiteral("Listenin Tümünü  Sil#F7"), "ActionTumunuSil", QKeySequence(Qt::Key_F7), 200,
           &TLib_HastaTakip_FormHastaEtiketBas::RemoveAll);
    buttons->addStretch(1);
    action(printButtons, QStringLiteral("Listenin Tümüne Etiket Yaz#F10"), "ActionYazdir", QKeySequence(Qt::Key_F10),
           260, [this] {
               // The report runs only when PrepareBands reports success.
               if (PrepareBands())
                   PrintReport(SessionAppHandle, SessionReportPath, LabelList, ProgramFolder);
           });
    action(printButtons, QStringLiteral("Etiket Şablonunu Ayarla#F11"), "ActionSablon", QKeySequence(Qt::Key_F11), 240,
           [this] {
               if (PrepareBands())
                   EditReportTemplates(SessionAppHandle, SessionReportPath, LabelList, ProgramFolder);
           });
    printButtons->addStretch(1);
    action(printButtons, QStringLiteral("Kapat#Esc"), "ActionKapat", QKeySequence(Qt::Key_Escape), 130,
           &QDialog::reject);
    column->addLayout(buttons);
    column->addLayout(printButtons);
}

void TLib_HastaTakip_FormHastaEtiketBas::showEvent(QShowEvent *event)
{
    TModuleForm::showEvent(event);
    // The queue loads only on the first show; showing the form again keeps the current queue and
    // position.
    if (opened_)
        return;
    opened_ = true;
    LoadQueue();
}

void TLib_HastaTakip_FormHastaEtiketBas::LoadQueue()
{
    // Only the queue rows of the session's branch are selected.
    DataSetOpen(*DataSetHastaKayit, LabelQueueSelect(SessionBranchId));
    GridHastaKayit->setFocus();
}

void TLib_HastaTakip_FormHastaEtiketBas::AddPatients()
{
    // Without the add right nothing happens.
    if (!CheckAddRight(SessionUserId, LabelRight))
        return;
    TClientDataSet chosen;
    // A cancelled picker returns false and nothing is added.
    if (!PickPatient(QStringLiteral("3"), chosen))
        return;
    // Keys are the stamp plus a running number: stamp S and three chosen patients give S1, S2, S3.
    const QString stamp = NewRowNo();
    TClientDataSet row;
    // Opened only to give `row` the table's columns to append to.
    DataSetOpen(row, QStringLiteral("Select * From ETIKETLISTESI Where ROWNO = '0'"));
    int number = 0;
    for (chosen.First(); !chosen.Eof(); chosen.Next()) {
        row.Append();
        row.FieldByName(QStringLiteral("ROWNO"))->SetAsString(stamp + QString::number(++number));
        row.FieldByName(QStringLiteral("HASTAID"))
            ->SetAsString(chosen.FieldByName(QStringLiteral("HASTA_ID"))->AsString());
        // The user's branch, so that the row shows in his queue.
        row.FieldByName(QStringLiteral("SUBE_ID"))->SetAsString(SessionBranchId);
        row.Post();
        // Each row is saved as soon as it is posted, one at a time.
        SaveDataSetQuiet(row);
    }
    LoadQueue();
}

void TLib_HastaTakip_FormHastaEtiketBas::ShowDetails()
{
    if (DataSetHastaKayit->Active() && !DataSetHastaKayit->IsEmpty())
        ShowPatientDetails(DataSetHastaKayit->FieldByName(QStringLiteral("HASTA_ID"))->AsString());
}

void TLib_HastaTakip_FormHastaEtiketBas::RemoveTicked()
{
    // The right is checked first, so a user without it never sees the question.
    if (!CheckDeleteRight(SessionUserId, LabelRight) ||
        !ShowMessageForm(MessageQuestion, QStringLiteral("Seçili listeyi silmek istediğinizden emin misiniz ?")))
        return;
    if (DataSetHastaKayit->Active()) {
        // The keys of ticked rows are collected during the walk, then deleted with one statement
        // each.
        QStringList ticked;
        for (DataSetHastaKayit->First(); !DataSetHastaKayit->Eof(); DataSetHastaKayit->Next())
            if (DataSetHastaKayit->FieldByName(QStringLiteral("SECIM"))->AsString() == QLatin1String("True"))
                ticked << DataSetHastaKayit->FieldByName(QStringLiteral("ROWNO"))->AsString();
        for (const QString &rowNo : std::as_const(ticked))
            SQLGonderWithCursor(QStringLiteral("Delete From ETIKETLISTESI Where ROWNO = ") + QuotedSql(rowNo));
    }
    // The queue is reloaded and the cursor set to the first row even when the dataset was not
    // active.
    LoadQueue();
    DataSetHastaKayit->First();
}

void TLib_HastaTakip_FormHastaEtiketBas::RemoveAll()
{
    if (!CheckDeleteRight(SessionUserId, LabelRight) ||
        !ShowMessageForm(MessageQuestion, QStringLiteral("Tüm listeyi silmek istediğinizden emin misiniz ?")))
        return;
    // The delete has no condition, so it removes every row of ETIKETLISTESI, including rows of
    // other branches.
    SQLGonderWithCursor(QStringLiteral("Delete From ETIKETLISTESI"));
    LoadQueue();
}

void TLib_HastaTakip_FormHastaEtiketBas::BuildSheet()
{
    // The grid lets go of the queue while it is walked.
    GridHastaKayit->SetDataSource(nullptr);
    BuildLabelSheet(*DataSetHastaKayit, *DataSetEtiket);
    // Reattached after the walk so the grid shows the queue again.
    GridHastaKayit->SetDataSource(DataSetHastaKayit);
}

bool TLib_HastaTakip_FormHastaEtiketBas::PrepareBands()
{
    // The sheet is rebuilt from the current queue before the old band files are cleared and new
    // ones written, and the save's result decides whether printing or template editing goes ahead.
    BuildSheet();
    ClearReportBandFiles(ProgramFolder);
    return SaveReportBand(DataSetKlinik, ImageLogo->pixmap().toImage(), ProgramFolder, 4, *DataSetEtiket);
}
