/*
 * Builds the form for one ISLEM row, with captions and controls placed into a grid column by
 * column. Most controls bind straight to fields of DataSet. The price, currency, VAT, share and
 * cost controls bind through SetTariff to the columns of one tariff, so one form serves every
 * tariff. The RPT, ISLAB and SILINDI flags are held as the text "True" or "False" and are copied
 * between check boxes and fields by hand: in showEvent when the form opens, and in Save. Save
 * stamps the date and user, posts and saves the row, then sets ResultText to "Tamam".
 */
#include "Lib_Ayarlar_FormYeniTarife.h"

#include "OBitBtn.h"
#include "DataSetSave.h"
#include "DataSets.h"
#include "OCheckBox.h"
#include "ODBCombo.h"
#include "ODBEdit.h"
#include "OLabel.h"
#include "Session.h"
#include "TariffControls.h"
#include "TariffRules.h"
#include "TextHelpers.h"

#include <QAction>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Three columns of captions and controls whose longest items show whole within 1024 x 600.
constexpr int FormWidth = 960, FormHeight = 430, AktifPanelHeight = 25;

} // namespace

// The 3D model choices for MODELADI. The first item is "YOK", and openProcedure selects index 0
// before the row is loaded.
QStringList TLib_Ayarlar_FormYeniTarife::ModelNames()
{
    QStringList names;
    for (const char *n : {"YOK",
                          "AMALGAMDOLGU",
                          "KOMPOSITDOLGU",
                          "INLEYDOLGU",
                          "CAMIONOMER",
                          "BLACKV_AMALGAM",
                          "BLACKV_CAM_IONOMER",
                          "BLACKV_KOMPOSIT",
                          "KANAL",
                          "IMPLANT",
                          "DISYOK",
                          "BRAKET",
                          "BRAKETCIKART",
                          "KROSE",
                          "AMPUTASYON_VITAL",
                          "AMPUTASYON_MORTAL",
                          "PIN",
                          "DOKUM",
                          "PROTEZ",
                          "KURON_METAL",
                          "KURON_AKRILIK",
                          "KURON_SERAMIK",
                          "KOPRU",
                          "APSE",
                          "KIST",
                          "CURUK",
                          "CURUK",
                          "CURUK",
                          "KOK",
                          "KIRIK_DISTAL",
                          "KIRIK_MESSIAL",
                          "KIRIK_LINGUAL",
                          "KIRIK_BUCCAL",
                          "KIRIK_O",
                          "KIRIK_SERVIKAL",
                          "TUMCENE"})
        names << QLatin1String(n);
    return names;
}

TLib_Ayarlar_FormYeniTarife::TLib_Ayarlar_FormYeniTarife(QWidget *parent) : TModuleForm(5, parent)
{
    SetCaption(QStringLiteral("TEDAVİ İŞLEMİ KAYIT FORMU"));
    SetClientSize(FormWidth, FormHeight);
    DataSet = OwnDataSet(this, "DataSet");

    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(3);
    int row = 0, column = 0;
    // Places a caption in grid column `column` and its control in the next column, top to bottom.
    // After 12 rows it moves two grid columns right. The 23 controls below fill 12 rows in columns
    // 0–1 and 11 rows in columns 2–3.
    const auto place = [&](const QString &caption, QWidget *w) {
        auto *label = NewCaption(Client(), caption);
        grid->addWidget(label, row, column);
        grid->addWidget(w, row, column + 1);
        if (++row == 12) {
            row = 0;
            column += 2;
        }
    };
    // A null field leaves the edit unbound; SetTariff binds the tariff controls later. A maxLength
    // of 0 keeps the edit's default length.
    const auto edit = [&](const QString &caption, const char *name, const char *field, int maxLength = 0) {
        auto *e = new TODBEdit(Client());
        e->setObjectName(QLatin1String(name));
        if (field)
            e->Bind(DataSet, QLatin1String(field));
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        place(caption, e);
        return e;
    };
    // Items are added before Bind. `code` is stored in ImeName exactly as given.
    const auto combo = [&](const QString &caption, const char *name, const char *field, const QStringList &items,
                           const QString &code = QString()) {
        auto *c = new TODBCombo(Client());
        c->setObjectName(QLatin1String(name));
        c->ImeName = code;
        c->addItems(items);
        if (field)
            c->Bind(DataSet, QLatin1String(field));
        place(caption, c);
        return c;
    };
    // Check boxes get an empty caption cell and carry their own text. They are not bound;
    // showEvent and Save move their values.
    const auto check = [&](const QString &caption, const char *name) {
        auto *c = new TOCheckBox(Client());
        c->setObjectName(QLatin1String(name));
        c->SetCaption(caption);
        place(QString(), c);
        return c;
    };

    LabelIslemGrubu = new TOLabel(Client());
    LabelIslemGrubu->setObjectName(QStringLiteral("LabelIslemGrubu"));
    place(QStringLiteral("İşlem Grubu "), LabelIslemGrubu);
    EditIslemAdi = edit(QStringLiteral("İşlem Adı "), "EditIslemAdi", "ISLEMADI");
    edit(QStringLiteral("Açıklama "), "EditAciklama", "ISLEMACIKLAMA");
    // Left unbound here: SetTariff binds it to the chosen tariff's column.
    EditTutar = edit(QStringLiteral("Tutar (KDV Dahil) "), "EditTutar", nullptr);
    ComboParaBirimi = combo(QStringLiteral("Para Birimi"), "ComboParaBirimi", nullptr, TariffCurrencies());
    EditKdv = edit(QStringLiteral("KDV % "), "EditKdv", nullptr);
    EditMasraf = edit(QStringLiteral("Masraf"), "EditMasraf", nullptr);
    edit(QStringLiteral("İşlem Kodu"), "EditIslemKodu", "ISLEM_KODU");
    // Starts with no items. SetToothStates fills the list and binds it again.
    ComboDisDurumu = combo(QStringLiteral("Varsayılan Diş Durumu"), "ComboDisDurumu", "TAHMINI_DIS_DURUMU", {},
                           QStringLiteral("CHAR(2)"));
    edit(QStringLiteral("Varsayılan Süre"), "EditSure", "TAHMINI_ISLEM_SURESI");
    ComboModel = combo(QStringLiteral("3D Model"), "ComboModel", "MODELADI", ModelNames());
    // Index 0 reads "0. Yok" and index i reads like "3. Yüzey Seçimi : 3 yüzlü" for i = 3.
    QStringList surfaces{QStringLiteral("0. Yok")};
    for (int i = 1; i <= 5; ++i)
        surfaces << QStringLiteral("%1. Yüzey Seçimi : %1 yüzlü").arg(i);
    ComboYuzey = combo(QStringLiteral("Yüzey Seçimi"), "ComboYuzey", "BOLGESEL", surfaces, QStringLiteral("CHAR(1)"));
    ComboDisSecimi =
        combo(QStringLiteral("Diş Seçimi"), "ComboDisSecimi", "DIS_SECIMI",
              {QStringLiteral("0. Yok"), QStringLiteral("1. Tıklanan Diş"), QStringLiteral("2. Seçilen Dişler"),
               QStringLiteral("3. Total Çene (Alt veya Üst)"), QStringLiteral("4. Tüm Çene (Hem Alt Hem Üst)"),
               QStringLiteral("5. Seçilen Dişler (Çarpanlı İşlem)")},
              QStringLiteral("CHAR(1)"));
    EditAky = edit(QStringLiteral("AKY % "), "EditAky", nullptr);
    edit(QStringLiteral("İşlem Adı 2. Dil"), "EditIslemAdi1", "ISLEMADI1");
    CheckRpt = check(QStringLiteral("RPT"), "CheckRpt");
    CheckLab = check(QStringLiteral("Lab İşlemi ?"), "CheckLab");
    edit(QStringLiteral("LOINC KODU"), "EditLoinc", "LOINC");
    edit(QStringLiteral("18 Yaş Altı Gün"), "EditAlt18", "ALT18");
    edit(QStringLiteral("18 Yaş Üstü Gün"), "EditUst18", "UST18");
    edit(QStringLiteral("İşlem Adı 3. Dil"), "EditIslemAdi2", "ISLEMADI2");
    edit(QStringLiteral("Güncelleme T."), "EditUpdateTarihi", "UPDATETARIHI")->setReadOnly(true);
    edit(QStringLiteral("Güncelleyen K ."), "EditUpdateKullanici", "UPDATE_KULLANICI")->setReadOnly(true);

    // Shown only for a deleted row opened in "Edit" mode; see showEvent.
    PanelAktif = new QWidget(Client());
    PanelAktif->setObjectName(QStringLiteral("PanelAktif"));
    PanelAktif->setFixedHeight(AktifPanelHeight);
    auto *aktifRow = new QHBoxLayout(PanelAktif);
    aktifRow->setContentsMargins(0, 0, 0, 0);
    chkAktif = new TOCheckBox(PanelAktif);
    chkAktif->setObjectName(QStringLiteral("chkAktif"));
    chkAktif->SetCaption(QStringLiteral("Aktif Hale Getir"));
    aktifRow->addWidget(chkAktif);
    aktifRow->addStretch(1);

    cBuTarife = new TOCheckBox(Client());
    cBuTarife->setObjectName(QStringLiteral("cBuTarife"));
    cBuTarife->SetCaption(QStringLiteral("Bu işlem sadece bu tarifede görünsün"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cBuTarife);
    buttons->addStretch(1);
    ActionKaydet = AddFormAction(this, Client(), buttons, QStringLiteral("Kaydet#[F2]"), "ActionKaydet",
                                 QKeySequence(Qt::Key_F2), 140);
    connect(ActionKaydet, &QAction::triggered, this, &TLib_Ayarlar_FormYeniTarife::Save);
    ActionKapat = AddFormAction(this, Client(), buttons, QStringLiteral("Kapat#[Esc]"), "ActionKapat",
                                QKeySequence(Qt::Key_Escape), 140);
    connect(ActionKapat, &QAction::triggered, this, [this] {
        ResultText = QStringLiteral("Iptal");
        reject();
    });

    auto *layout = new QVBoxLayout(Client());
    layout->addLayout(grid, 1);
    layout->addWidget(PanelAktif);
    layout->addLayout(buttons);
    // Binds the tariff controls to the default tariff 1. Openers call SetTariff again with their
    // own tariff.
    SetTariff(TariffNo);
}

void TLib_Ayarlar_FormYeniTarife::SetTariff(int n)
{
    TariffNo = n;
    // Calling SetTariff again moves all five bindings to the columns of the new tariff n.
    const TTariffColumns t = TariffColumnsOf(n);
    EditTutar->Bind(DataSet, t.Tutar);
    ComboParaBirimi->Bind(DataSet, t.ParaBirimi);
    EditKdv->Bind(DataSet, t.Kdv);
    EditAky->Bind(DataSet, t.Aky);
    EditMasraf->Bind(DataSet, t.Masraf);
}

void TLib_Ayarlar_FormYeniTarife::SetToothStates(const QStringList &lines)
{
    // Clearing first keeps a second call from appending to the old list. The field is bound again
    // once the items have been replaced.
    ComboDisDurumu->clear();
    ComboDisDurumu->addItems(lines);
    ComboDisDurumu->Bind(DataSet, QStringLiteral("TAHMINI_DIS_DURUMU"));
}

void TLib_Ayarlar_FormYeniTarife::showEvent(QShowEvent *event)
{
    TModuleForm::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    // The "only this tariff" choice always starts unchecked, whatever the last use was.
    cBuTarife->SetChecked(false);
    const auto text = [this](const char *field) {
        // On an inactive DataSet every lookup yields an empty string, so both flags read false and
        // the panel stays hidden.
        return DataSet->Active() ? DataSet->FieldByName(QLatin1String(field))->AsString() : QString();
    };
    // Example: Mode "Edit" with SILINDI "True" shows the panel and makes the client height 430 +
    // 25 = 455. Any other case keeps 430.
    const bool revivable = Mode == QLatin1String("Edit") && text("SILINDI") == QLatin1String("True");
    PanelAktif->setVisible(revivable);
    SetClientSize(FormWidth, FormHeight + (revivable ? AktifPanelHeight : 0));
    // Placed after the resize, so the final size is the one fitted into the screen.
    PlaceInScreenArea();
    // Every way of closing except a completed Save reports a cancel.
    ResultText = QStringLiteral("Iptal");
    // Rates of at most two digits; set after the row is loaded, since loading sets the edits' lengths.
    EditKdv->setMaxLength(2);
    EditAky->setMaxLength(2);
    EditIslemAdi->setFocus();
    // Only the exact text "True" checks the box. Any other value, empty included, leaves it
    // unchecked.
    CheckRpt->SetChecked(text("RPT") == QLatin1String("True"));
    CheckLab->SetChecked(text("ISLAB") == QLatin1String("True"));
}

void TLib_Ayarlar_FormYeniTarife::Save()
{
    // With no row loaded nothing happens and the dialog stays open.
    if (!DataSet->Active())
        return;
    const auto set = [this](const char *field, const QString &value) {
        DataSet->FieldByName(QLatin1String(field))->SetAsString(value);
    };
    // Edit comes before the field writes. Setting SILINDI to "False" also revives a deleted row
    // saved from this form.
    DataSet->Edit();
    set("SILINDI", QStringLiteral("False"));
    set("RPT", TrueFalse(CheckRpt->Checked()));
    set("ISLAB", TrueFalse(CheckLab->Checked()));
    // "Edit" stamps UPDATETARIHI and UPDATE_KULLANICI. Any other mode stamps KAYITTARIHI and
    // KAYDEDEN. The other pair of fields is left untouched.
    const bool editing = Mode == QLatin1String("Edit");
    DataSet->FieldByName(editing ? QStringLiteral("UPDATETARIHI") : QStringLiteral("KAYITTARIHI"))
        ->SetAsDate(QDate::currentDate());
    set(editing ? "UPDATE_KULLANICI" : "KAYDEDEN", SessionUserName);
    // Runs while the row is still in edit, before Post.
    if (cBuTarife->Checked())
        HideInOtherTariffs(*DataSet, TariffNo);
    DataSet->Post();
    SaveDataSet(*DataSet);
    // Set only after SaveDataSet has returned, so the opener reloads only after a save.
    ResultText = QStringLiteral("Tamam");
    accept();
}
