/*
 * Shows the SMS account's remaining credit and sender id in two read-only fields, filled by
 * QuerySmsBalance for the SMSEXPLORER row that Filtre selects. Filtre has to be set before the
 * first show, since the query posted from that show reads it. Query runs once, and Queried reports
 * that the attempt has ended.
 */
#include "Lib_Ayarlar_FormSMSHesabi.h"

#include "DataSets.h"
#include "Database.h"
#include "OBitBtn.h"
#include "OLabel.h"
#include "SettingsPages.h"
#include "SmsAccount.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

TLib_Ayarlar_FormSMSHesabi::TLib_Ayarlar_FormSMSHesabi(QWidget *parent) : TModuleForm(5, parent)
{
    SetCaption(QStringLiteral("BAKİYE SORGULAMA"));
    SetClientSize(330, 130);
    DataSetSms = OwnDataSet(this, "DataSetSms");
    const auto field = [this](const char *name) {
        auto *e = new QLineEdit(Client());
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        return e;
    };
    EditK = field("EditK");
    EditG = field("EditG");
    auto *rows = new QFormLayout;
    const auto row = [&](const QString &caption, QWidget *w) { rows->addRow(NewCaption(Client(), caption), w); };
    row(QStringLiteral("Kalan Bakiye"), EditK);
    row(QStringLiteral("Gönderen ID"), EditG);
    auto *ok = new QAction(QStringLiteral("Tamam"), this);
    ok->setObjectName(QStringLiteral("HastaKartlariKaydet"));
    // Escape triggers this accept action too, so Escape closes the dialog as accepted, not
    // rejected.
    ok->setShortcut(Qt::Key_Escape);
    addAction(ok);
    connect(ok, &QAction::triggered, this, &QDialog::accept);
    auto *button = new TOBitBtn(Client());
    button->setObjectName(QStringLiteral("ButtonTamam"));
    button->SetAction(ok);
    button->setFixedSize(110, 30);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(button);
    auto *column = new QVBoxLayout(Client());
    column->setContentsMargins(12, 12, 12, 10);
    column->addLayout(rows);
    column->addStretch(1);
    column->addLayout(buttons);
}

void TLib_Ayarlar_FormSMSHesabi::showEvent(QShowEvent *event)
{
    TModuleForm::showEvent(event);
    // Only the first show posts the query, so hiding and showing the dialog again does not ask the
    // provider a second time.
    if (started_)
        return;
    started_ = true;
    // The dialog stands before the provider is asked, so the wait shows over it.
    QTimer::singleShot(0, this, &TLib_Ayarlar_FormSMSHesabi::Query);
}

void TLib_Ayarlar_FormSMSHesabi::Query()
{
    DataSetOpen(*DataSetSms, QStringLiteral("Select * From SMSEXPLORER Where ") + Filtre);
    // The read failed and was reported: there is no account to ask about.
    if (DataSetSms->Active()) {
        // The window goes on while the provider is asked: done only once the answer is shown.
        const TSmsBalance balance = QuerySmsBalance(*DataSetSms);
        EditK->setText(balance.Credit);
        EditG->setText(balance.SenderId);
    }
    // Set even when the read failed. Queried therefore means the attempt is over, not that values
    // were found.
    queried_ = true;
}
