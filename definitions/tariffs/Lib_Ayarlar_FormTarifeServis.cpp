/*
 * Lets the user pick one tariff and rewrites it from the procedure list returned by a SOAP call.
 * Getir checks the choice and asks two questions, then starts a 100 ms single-shot timer; Import
 * runs on its timeout, after control has gone back to the event loop. Import loads ISLEM, has
 * ImportTariff turn the answer into SQL statements, and sends them with SQLGonderUnit. Every SOAP,
 * dataset or database error goes through failed, which sets ResultText to "Iptal" and rejects.
 * ResultText stays "Tamam" only when Import reaches accept.
 */
#include "Lib_Ayarlar_FormTarifeServis.h"

#include "OBitBtn.h"
#include "DataSets.h"
#include "Database.h"
#include "Lib_TovekMessage.h"
#include "OCombo.h"
#include "OLabel.h"
#include "PeerCall.h"
#include "TariffControls.h"
#include "TariffRules.h"
#include "kelvaris.h"

#include <QAction>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

TLib_Ayarlar_FormTarifeServis::TLib_Ayarlar_FormTarifeServis(QWidget *parent) : TModuleForm(5, parent)
{
    SetCaption(QStringLiteral("TDB GÜNCEL TARİFE AKTARIM"));
    SetClientSize(560, 110);
    // DataSet receives all of ISLEM in Import; DataSetTarifeler is only scratch space for filling
    // the combo.
    DataSet = OwnDataSet(this, "DataSet");
    DataSetTarifeler = OwnDataSet(this, "DataSetTarifeler");
    comboTarifeAdlari = new TOCombo(Client());
    comboTarifeAdlari->setObjectName(QStringLiteral("comboTarifeAdlari"));
    Timer = new QTimer(this);
    // Single shot: one confirmed Getir leads to exactly one Import.
    Timer->setSingleShot(true);
    Timer->setInterval(100);
    connect(Timer, &QTimer::timeout, this, &TLib_Ayarlar_FormTarifeServis::Import);

    auto *top = new QHBoxLayout;
    auto *label = NewCaption(Client(), QStringLiteral("Aktarılacak Tarife"));
    top->addWidget(label);
    top->addWidget(comboTarifeAdlari, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    connect(AddFormAction(this, Client(), buttons, QStringLiteral("TDB Tarifesini Getir#[F2]"), "ActionGetir",
                          QKeySequence(Qt::Key_F2), 220),
            &QAction::triggered, this, &TLib_Ayarlar_FormTarifeServis::Getir);
    connect(AddFormAction(this, Client(), buttons, QStringLiteral("Kapat#[Esc]"), "ActionKapat",
                          QKeySequence(Qt::Key_Escape), 140),
            &QAction::triggered, this, [this] {
                // TTariffPage::CentralUpdateClick reloads only on "Tamam", so closing with Esc
                // must leave "Iptal".
                ResultText = QStringLiteral("Iptal");
                reject();
            });
    auto *layout = new QVBoxLayout(Client());
    layout->addLayout(top);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

void TLib_Ayarlar_FormTarifeServis::showEvent(QShowEvent *event)
{
    TModuleForm::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    FillTariffItems(comboTarifeAdlari, *DataSetTarifeler);
}

void TLib_Ayarlar_FormTarifeServis::Getir()
{
    const QString item = comboTarifeAdlari->currentText();
    // Text of spaces counts as no choice, and so does the empty first item FillTariffItems adds.
    if (item.trimmed().isEmpty()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Aktarım yapılacak tarifeyi seçiniz"));
        return;
    }
    // ShowMessageForm yields false on a "no" answer; either question then ends Getir before the
    // timer starts.
    if (!ShowMessageForm(MessageQuestion, QStringLiteral("Seçtiğiniz ") + item +
                                              QStringLiteral(" tarifesi güncellenecektir. Emin misiniz ?")))
        return;
    if (!ShowMessageForm(MessageQuestion,
                         QStringLiteral("TDB listelerindeki işlemlerin isimlerinde güncelleme yaptıysanız, #tekrar TDB "
                                        "listelerindeki ilk isim listeleri gelecektir. #Yine de devam etmek istiyor "
                                        "musunuz ?")))
        return;
    Timer->start();
}

void TLib_Ayarlar_FormTarifeServis::failed(const QString &message)
{
    ResultText = QStringLiteral("Iptal");
    ShowMessageForm(MessageWarning, message);
    reject();
}

void TLib_Ayarlar_FormTarifeServis::Import()
{
    Timer->stop();
    // With no number, the warning quotes the first two characters of the item. For "3. Özel" that
    // is "3.". The dialog stays open and ResultText is left as it was.
    const std::optional<int> n = TariffNumberOfItem(comboTarifeAdlari->currentText());
    if (!n) {
        ShowMessageForm(MessageWarning,
                        QStringLiteral("'%1' geçerli bir tarife değil").arg(comboTarifeAdlari->currentText().left(2)));
        return;
    }
    // Set before the work. Every later failure overwrites it through failed, so it keeps "Tamam"
    // only on the path that reaches accept.
    ResultText = QStringLiteral("Tamam");
    DataSetOpen(*DataSet, QStringLiteral("select * from islem"));
    QStringList statements;
    try {
        const auto records =
            RunPeerCall<kelvaris::ArrayOfTovekIslem>([] { return kelvaris::GetKelvarisSoap().TovekIslemListe(); });
        // Both the fetch and ImportTariff run before anything is sent. An error in this block ends
        // in failed while no statement has reached the database.
        statements = ImportTariff(*DataSet, records, *n);
    } catch (const ESoapError &e) {
        failed(e.message());
        return;
    } catch (const EDataSetError &e) {
        failed(e.Message());
        return;
    }
    try {
        // An answer that yields no statements skips the send and still reports success.
        if (!statements.isEmpty())
            SQLGonderUnit(statements);
    } catch (const EDatabaseError &e) {
        failed(e.Message());
        return;
    }
    ShowMessageForm(MessageInfo, QStringLiteral("TDB Güncel Tarifesi Başarıyla Getirilmiştir"));
    accept();
}
