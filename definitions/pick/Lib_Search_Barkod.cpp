/*
 * One-field dialog for a scanned or typed code. Started clears the previous reading and focuses
 * the edit. ChooseCurrent stores the trimmed text in Okunan and finishes, while CancelDialog
 * leaves Okunan empty. The edit is cleared on both exits, so a reused dialog starts blank.
 */
#include "Lib_Search_Barkod.h"

#include "OEdit.h"
#include "OLabel.h"

#include <QVBoxLayout>

TLib_Search_FormBarkod::TLib_Search_FormBarkod(QWidget *parent)
    : TPickDialog(QStringLiteral("BARKOD OKUYUCU"), 420, 130, parent)
{
    auto *label = new TOLabel(Client());
    label->SetCaption(QStringLiteral("Barkodu okutunuz veya manuel giriniz. Enter tuşuna basınız."));
    Column()->addWidget(label);
    EditBarkod = new TOEdit(Client());
    EditBarkod->setObjectName(QStringLiteral("EditBarkod"));
    EditBarkod->Tag = 1; // Enter takes the text, it does not move on
    Column()->addWidget(EditBarkod);
    Column()->addStretch(1);
    AddActions(QString());
    ShowResultText.clear();
    CancelResultText = QStringLiteral("İptal");
}

void TLib_Search_FormBarkod::Started()
{
    Okunan.clear();
    TPickDialog::Started();
    EditBarkod->setFocus();
}

void TLib_Search_FormBarkod::ChooseCurrent()
{
    Okunan = EditBarkod->text().trimmed();
    EditBarkod->clear();
    FinishChosen();
}

void TLib_Search_FormBarkod::CancelDialog()
{
    Okunan.clear();
    EditBarkod->clear();
    TPickDialog::CancelDialog();
}
