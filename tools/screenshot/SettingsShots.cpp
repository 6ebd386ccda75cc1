/*
 * Shows the settings form and the SMS balance dialog with sample rows instead of database reads.
 * sampleRow rebuilds a dataset as text fields, appends and posts one row, then reopens it for
 * editing. SettingsShot sets the session globals and sizes the form to the screen area. It defers
 * the menu press and the page filling to a zero-delay timer, so these run after the form is shown
 * and has done its own reads. fillClinic and fillMessaging then overwrite the datasets those reads
 * left. The page that scrolls is moved to its end in one more deferred step.
 */
#include "SettingsShots.h"

#include "DataSets.h"
#include "Lib_Ayarlar_FormAyarlar.h"
#include "Lib_Ayarlar_FormSMSHesabi.h"
#include "SecretEdit.h"
#include "Session.h"
#include "SettingsForms.h"
#include "SettingsMessagingPage.h"
#include "SettingsRows.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>

namespace {

using Values = QList<std::pair<const char *, QString>>;

// `dataSet` holding one row of `values` (text fields), as a read would leave it.
void sampleRow(TClientDataSet &dataSet, const Values &values)
{
    // Clearing first drops whatever fields an earlier read or call defined, so the dataset ends up
    // with exactly the fields in values, each a 600-wide string.
    dataSet.FieldDefs.clear();
    for (const auto &[name, value] : values)
        dataSet.FieldDefs.push_back({QLatin1String(name), TFieldType::String, 600});
    dataSet.CreateDataSet();
    dataSet.Append();
    // Each field is looked up by the same name it was defined with above, so every pair in values
    // is set once.
    for (const auto &[name, value] : values)
        dataSet.FieldByName(QLatin1String(name))->SetAsString(value);
    dataSet.Post();
    // The posted row is opened again for editing.
    dataSet.Edit();
}

void fillClinic(TLib_Ayarlar_FormAyarlar &form)
{
    // The clinic card and the settings dataset are replaced together, because the clinic page is
    // entered through the same press.
    sampleRow(*form.DataSetKartKlinik, {{"ROWNO", "0"},
                                        {"UNVANI", "Gülümse Ağız ve Diş Sağlığı Polikliniği"},
                                        {"YETKILI1", "Dt. Ayşe Kaya"},
                                        {"YETKILI2", "Dt. Mehmet Öztürk"},
                                        {"MUSTERI_KODU", "TVK01K123456"},
                                        {"KVKK", "01"},
                                        {"TELEFON1", "0216 555 12 34"},
                                        {"TELEFON2", "0532 111 22 33"},
                                        {"EMAIL", "bilgi@gulumse.com.tr"},
                                        {"ADRES", "Caferağa Mah. Moda Cad. No: 12/3"},
                                        {"FAX", "0216 555 12 35"},
                                        {"IL", "İSTANBUL"},
                                        {"ILCE", "KADIKÖY"},
                                        {"VERGINO", "1234567890"},
                                        {"EFATURA_KODU", "01.E-Fatura"},
                                        {"VERGIDAIRESI", "Kadıköy"},
                                        {"EK1", "urn:mail:defaultpk"},
                                        {"ENTEGRATOR", "01"}});
    // The settings row carries only its row number and the calculation type.
    sampleRow(*form.DataSet_Ayarlar, {{"ROWNO", "0"}, {"HESAPLAMA_TIPI", "02"}});
}

void fillMessaging(TSettingsMessagingPage &page)
{
    sampleRow(*page.DataSetSms, {{"ROWNO", "1"}, {"KULLANICI", "gulumse"}, {"SIFRE", "x"}});
    // ShowStored is set on each password edit only after its dataset holds the row.
    page.SMSExSifre->ShowStored(true);
    sampleRow(
        *page.DataSetEmail,
        {{"ROWNO", "1"}, {"SMTP", "smtp.gulumse.com.tr"}, {"KULLANICI", "bilgi@gulumse.com.tr"}, {"PORT", "587"}});
    page.EmailSifre->ShowStored(true);
    Values templates = {{"ROWNO", "1"}, {"KVKKLINK", "https://onay.kelvaris.invalid/?id=K123456"}};
    // templates keeps raw pointers into these byte arrays, so names must stay alive until
    // sampleRow below has read them. The reserve sizes it for every template up front.
    std::vector<QByteArray> names;
    names.reserve(MessageTemplates().size());
    // Each template adds one field, named after its Column and holding its DefaultText. The row
    // therefore has ROWNO, KVKKLINK and one field per template.
    for (const TMessageTemplate &t : MessageTemplates()) {
        names.push_back(t.Column.toLatin1());
        templates.push_back({names.back().constData(), t.DefaultText});
    }
    sampleRow(*page.DataSetMesajlar, templates);
    page.LabelAnket->setText(QStringLiteral("Tedavi Sonrası Memnuniyet Anketi"));
}

} // namespace

std::unique_ptr<QWidget> SettingsShot(const char *button, bool scrolledDown)
{
    RegisterSettingsForms();
    // These globals are set here and not restored, so later shots in the same run see them.
    BranchesInUse = true;
    SessionUserName = QStringLiteral("ayse");
    auto form = std::make_unique<TLib_Ayarlar_FormAyarlar>();
    // The form covers the screen area that main read from the primary screen.
    form->setGeometry(ScreenAreaLeft, ScreenAreaTop, ScreenAreaWidth, ScreenAreaHeight);
    const QString entry = QLatin1String(button);
    // Once shown (the form reads its rows then), the page is entered and filled.
    QTimer::singleShot(0, form.get(), [f = form.get(), entry, scrolledDown] {
        f->Press(entry);
        // Only B5 fills the clinic rows. Any other entry is filled only when PageMenu's current
        // page after the press is a TSettingsMessagingPage; otherwise the page keeps what its own
        // read left.
        if (entry == QLatin1String("B5"))
            fillClinic(*f);
        else if (auto *page = qobject_cast<TSettingsMessagingPage *>(f->PageMenu->currentWidget()))
            fillMessaging(*page);
        // The scroll is queued once more, per scroll area, so it runs after the events the press
        // and the fill have already queued; it then sets each bar to its maximum.
        if (scrolledDown)
            for (QScrollArea *area : f->findChildren<QScrollArea *>())
                QTimer::singleShot(
                    0, area, [area] { area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum()); });
    });
    return form;
}

std::unique_ptr<QWidget> SmsBalanceShot()
{
    // The balance dialog needs only the registration, not the session globals that SettingsShot
    // sets.
    RegisterSettingsForms();
    auto form = std::make_unique<TLib_Ayarlar_FormSMSHesabi>();
    form->EditK->setText(QStringLiteral("1500"));
    form->EditG->setText(QStringLiteral("GULUMSEDIS"));
    return form;
}
