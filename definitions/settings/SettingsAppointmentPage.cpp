/*
 * The appointment settings page. The combos are bound to the CALISMASAATLERI row that the form's
 * appointment filter selects. The four checkboxes mirror "True"/"False" text fields, two in that
 * row and two in the AYAR row keyed by SwitchRow. Enter reopens both rows every time the page
 * comes forward and starts a missing row. Save writes the checkbox fields, then posts and saves
 * each data set.
 */
#include "SettingsAppointmentPage.h"

#include "DataSetSave.h"
#include "DataSets.h"
#include "Database.h"
#include "Launchers.h"
#include "Lib_Ayarlar_FormAyarlar.h"
#include "OBitBtn.h"
#include "OCheckBox.h"
#include "ODBCombo.h"
#include "OLabel.h"
#include "Session.h"
#include "SettingsRows.h"
#include "SqlText.h"
#include "TextHelpers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Returns zero-padded numbers from `from` to `to` inclusive. numbers(0, 23, 2) gives "00" … "23",
// and numbers(1, 7, 1) gives "1" … "7".
QStringList numbers(int from, int to, int width)
{
    QStringList out;
    for (int n = from; n <= to; ++n)
        out << QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
    return out;
}

bool holdsTrue(const TClientDataSet &d, const char *field)
{
    // False for a closed or empty set and for any text other than exactly "True": "true" or "1"
    // read as unticked.
    return d.Active() && !d.IsEmpty() && d.FieldByName(QLatin1String(field))->AsString() == QLatin1String("True");
}

// Does nothing for a data set that failed to open. Edit is called only from Browse, so a row
// already in Edit or Insert is filled as it stands and then posted and saved.
void store(TClientDataSet &d, const QList<QPair<const char *, bool>> &values)
{
    if (!d.Active())
        return;
    if (d.State() == TDataSetState::Browse)
        d.Edit();
    for (const auto &[field, on] : values)
        d.FieldByName(QLatin1String(field))->SetAsString(TrueFalse(on));
    d.Post();
    SaveDataSet(d);
}

} // namespace

TSettingsAppointmentPage::TSettingsAppointmentPage(TLib_Ayarlar_FormAyarlar &form)
    : TSettingsPage(form, QStringLiteral("TabRandevu"), QStringLiteral("RANDEVU DEFTERİ AYARLARI"))
{
    DataSetSaat = OwnDataSet(this, "DataSetSaat");
    DataSetAyar = OwnDataSet(this, "DataSetAyar");

    const TSettingsBox box = MakeSettingsBox(Body(), QStringLiteral("Randevu Defteri Saat Ayarları"));
    const auto combo = [&](const QString &caption, const char *name, const char *field, const QStringList &items,
                           bool code) {
        auto *c = new TODBCombo(box.Box);
        c->setObjectName(QLatin1String(name));
        c->addItems(items);
        if (code)
            c->ImeName = QStringLiteral("CHAR(2)");
        c->Bind(DataSetSaat, QLatin1String(field));
        c->setMinimumWidth(200);
        AddSettingsRow(box, caption, c);
        return c;
    };
    // Hours are offered as two-digit strings, so the stored SAATSTART and SAATSTOP text matches an
    // item such as "09".
    ComboSaatStart = combo(QStringLiteral("Saat Başlangıcı"), "ComboSaatStart", "SAATSTART", numbers(0, 23, 2), false);
    ComboSaatStop = combo(QStringLiteral("Saat Bitimi"), "ComboSaatStop", "SAATSTOP", numbers(0, 23, 2), false);
    ComboGun = combo(QStringLiteral("Haftalık Çalışma Gün Sayısı"), "ComboGun", "GUNSAYISI", numbers(1, 7, 1), false);
    ComboAralik = combo(QStringLiteral("Randevu Zaman Aralığı"), "ComboAralik", "ZAMANARALIGI",
                        {QStringLiteral("15"), QStringLiteral("30"), QStringLiteral("60")}, false);
    ComboKaynak = combo(QStringLiteral("Randevu Kaynak Tipi"), "ComboKaynak", "KAYNAK_TIPI",
                        {QStringLiteral("01. Doktor/Personel"), QStringLiteral("02. Unitler")}, true);
    const auto check = [&](const QString &caption, const char *name) {
        auto *c = new TOCheckBox(box.Box);
        c->setObjectName(QLatin1String(name));
        c->SetCaption(caption);
        box.Rows->addRow(c);
        return c;
    };
    cSurukle = check(QStringLiteral("Sürükle bırakta  uyarı versin mi ?"), "cSurukle");
    cMeslekShow = check(QStringLiteral("Randevu detayında hasta yanında meslek görünsün"), "cMeslekShow");
    OCheckDoktorMesaj = check(QStringLiteral("Doktora Mesaj Gönderilsin mi ?"), "OCheckDoktorMesaj");
    OCheckSes = check(QStringLiteral("Uyarı Sesleri Açılsın mı ?"), "OCheckSes");

    auto *subjects = new QHBoxLayout;
    TOLabel *subjectsCaption =
        NewCaption(box.Box, QStringLiteral("Randevu Konu Ekleme. Randevunun sol kısmı renklenir."));
    auto *add = new TOBitBtn(box.Box);
    add->setObjectName(QStringLiteral("OBitBtn65"));
    add->SetCaption(QStringLiteral("Ekle"));
    add->setFixedSize(80, 26);
    connect(add, &QAbstractButton::clicked, this,
            [] { OpenColourDefinitions(QStringLiteral("RANDEVUKONU"), QStringLiteral("4100")); });
    subjects->addWidget(subjectsCaption);
    subjects->addWidget(add);
    subjects->addStretch(1);
    box.Rows->addRow(subjects);

    auto *save = new TOBitBtn(box.Box);
    save->setObjectName(QStringLiteral("OBitBtn1454"));
    save->SetCaption(QStringLiteral("Kaydet"));
    save->setFixedSize(120, 30);
    connect(save, &QAbstractButton::clicked, this, &TSettingsAppointmentPage::Save);
    box.Rows->addRow(QString(), save);

    box.Box->setMaximumWidth(560);
    auto *column = new QVBoxLayout(Body());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(box.Box);
    column->addStretch(1);
}

void TSettingsAppointmentPage::Enter()
{
    // Recomputed on every Enter from the session branch, so the AYAR row always follows the
    // current branch.
    SwitchRow = AppointmentSwitchRow(SessionBranchId);
    const QString filter = Form().AppointmentRowFilter;
    DataSetOpen(*DataSetSaat, QStringLiteral("Select * From CALISMASAATLERI Where ") + filter);
    // When the filter matches no row, a row keyed "0" is started, with the branch that
    // BranchOfFilter takes from the filter and the session branch.
    StartMissingSettingsRow(*DataSetSaat, QStringLiteral("CALISMASAATLERI"), QStringLiteral("0"),
                            BranchOfFilter(filter, SessionBranchId));
    DataSetOpen(*DataSetAyar, QStringLiteral("Select * From AYAR Where ROWNO = ") + QuotedSql(SwitchRow));
    // The AYAR row is keyed by SwitchRow itself and gets no branch value.
    StartMissingSettingsRow(*DataSetAyar, QStringLiteral("AYAR"), SwitchRow, QString());
    // The checkboxes are not bound widgets. They are read from the rows here and written back only
    // by Save.
    cSurukle->setChecked(holdsTrue(*DataSetSaat, "SURUKLEYOK"));
    cMeslekShow->setChecked(holdsTrue(*DataSetSaat, "MESLEKSHOW"));
    OCheckDoktorMesaj->setChecked(holdsTrue(*DataSetAyar, "A37"));
    OCheckSes->setChecked(holdsTrue(*DataSetAyar, "A35"));
}

void TSettingsAppointmentPage::Save()
{
    // Each flag goes back to the data set Enter read it from: MESLEKSHOW and SURUKLEYOK to the
    // hours row, A37 and A35 to the AYAR row.
    store(*DataSetSaat, {{"MESLEKSHOW", cMeslekShow->isChecked()}, {"SURUKLEYOK", cSurukle->isChecked()}});
    store(*DataSetAyar, {{"A37", OCheckDoktorMesaj->isChecked()}, {"A35", OCheckSes->isChecked()}});
}
