/*
 * Builds and runs a patient search dialog whose result goes back to the caller through DataSet and
 * ResultText. The constructor stacks a search page (quick, detailed and state tabs) and two result
 * pages that share one DataSet. Searches go through runSearch and showSearchResult: a typed search
 * first runs gatherConditions, letter and ready buttons pass the base condition straight to their
 * selects. Picker rows keep the chosen ids in members that gatherConditions reads later. Mode
 * decides whether a hit is accepted at once, shown as a single pick list or shown as a tickable
 * batch list.
 */
#include "Lib_Search_HastaBul.h"

#include "DataSets.h"
#include "Database.h"
#include "DateUtils.h"
#include "OLabel.h"
#include "Lib_TovekMessage.h"
#include "ComboFill.h"
#include "OBitBtn.h"
#include "OCheckBoxNoTab.h"
#include "OCombo.h"
#include "ODBGrid.h"
#include "OEdit.h"
#include "PatientSearchSql.h"
#include "PickLaunchers.h"
#include "PickSql.h"
#include "Rights.h"
#include "Session.h"

#include <QAction>
#include <algorithm>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Result texts handed back in ResultText; Iptal is used when a confirmed pick finds nothing.
const QString Tamam = QStringLiteral("Tamam");
const QString Iptal = QStringLiteral("Iptal");
// Language tag passed to IsValidTrDate and TrToDate when the date range edits are checked and
// converted.
const QString Turkish = QStringLiteral("Tr");

// Pages get their stack index in creation order, so the order of calls fixes the indexes that
// ShowSearchPage and setCurrentWidget rely on.
QWidget *namedPage(QStackedWidget *stack, const char *name)
{
    auto *page = new QWidget(stack);
    page->setObjectName(QLatin1String(name));
    stack->addWidget(page);
    return page;
}

TOEdit *namedEdit(QWidget *parent, const char *name)
{
    auto *edit = new TOEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

TOCombo *namedCombo(QWidget *parent, const char *name, const QStringList &items)
{
    auto *combo = new TOCombo(parent);
    combo->setObjectName(QLatin1String(name));
    combo->addItems(items);
    return combo;
}

// The tag is stored in ImeName; the result grids use "DETAY" and "CHECKBOX" here. Titles go
// through UTF-8 because some hold Turkish letters such as "DOĞUM T.".
TGridColumn column(const char *field, const char *title, int width, const char *tag = "")
{
    TGridColumn c;
    c.FieldName = QLatin1String(field);
    c.Title = QString::fromUtf8(title);
    c.Width = width;
    c.ImeName = QLatin1String(tag);
    return c;
}

// Gives an empty string for a closed or empty data set or an absent field, so picker callbacks can
// read fields without checks. Values are trimmed and come from the current record only.
QString fieldText(const TClientDataSet &dataSet, const char *field)
{
    if (!dataSet.Active() || dataSet.IsEmpty())
        return QString();
    const TField *f = dataSet.FindField(QLatin1String(field));
    return f ? f->AsString().trimmed() : QString();
}

// An empty string gives false, but gatherConditions only calls this for non-empty file numbers.
bool allDigits(const QString &text)
{
    for (const QChar c : text)
        if (!c.isDigit())
            return false;
    return !text.isEmpty();
}

// A picker field opens its dialog on Space or a double click (the country
// field on any key).
class TPickKeys : public QObject {
  public:
    // The filter is parented to the edit it watches, so it is deleted together with that edit.
    TPickKeys(QObject *parent, std::function<void()> pick, bool anyKey)
        : QObject(parent), pick_(std::move(pick)), anyKey_(anyKey)
    {
    }
    // Returning true consumes the key, so an opening key is never typed into the read-only edit.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // In any-key mode only keys that produce text open the picker. Escape, Return, Enter and
        // Tab are left out so closing, confirming and focus moves still work, and keys with no
        // text, such as F6 or the arrows, pass through.
        const bool opens = anyKey_ ? !key->text().isEmpty() && key->key() != Qt::Key_Escape &&
                                         key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter &&
                                         key->key() != Qt::Key_Tab
                                   : key->key() == Qt::Key_Space;
        if (opens)
            pick_();
        return opens;
    }

  private:
    std::function<void()> pick_;
    bool anyKey_;
};

} // namespace

// Each owned data set is created once here and reused by every search and picker for the life of
// the form.
TLib_Search_FormHastaBul::TLib_Search_FormHastaBul(QWidget *parent) : TModuleForm(5, parent)
{
    SetCaption(QStringLiteral("HASTA ARAMA"));
    SetClientSize(960, 520);
    BaseCondition = SearchBaseCondition;
    DataSet = OwnDataSet(this, "DataSet");
    DataSetSecilenListe = OwnDataSet(this, "DataSetSecilenListe");
    DataSetKopya = OwnDataSet(this, "DataSetKopya");
    DataSetDoktor = OwnDataSet(this, "DataSetDoktor");
    DataSetIl = OwnDataSet(this, "DataSetIl");
    DataSetIlce = OwnDataSet(this, "DataSetIlce");
    DataSetHastaGrubu = OwnDataSet(this, "DataSetHastaGrubu");
    DataSetKurum = OwnDataSet(this, "DataSetKurum");
    DataSetSube = OwnDataSet(this, "DataSetSube");
    DataSetUlke = OwnDataSet(this, "DataSetUlke");
    DataSetRehber = OwnDataSet(this, "DataSetRehber");
    DataSetOdemeStatu = OwnDataSet(this, "DataSetOdemeStatu");
    DatasetTurizm = OwnDataSet(this, "DatasetTurizm");
    DatasetTedaviDurum = OwnDataSet(this, "DatasetTedaviDurum");

    // PageControl index 0 is the search page, 1 the single-pick list and 2 the batch list.
    // onSearchPage and the Kapat/Geri logic depend on that.
    auto *column = new QVBoxLayout(Client());
    column->setContentsMargins(8, 6, 8, 6);
    PageControl = new QStackedWidget(Client());
    PageControl->setObjectName(QStringLiteral("PageControl"));
    column->addWidget(PageControl, 1);
    TabArama = namedPage(PageControl, "TabArama");
    TabListe = namedPage(PageControl, "TabListe");
    TabToplu = namedPage(PageControl, "TabToplu");

    auto *search = new QVBoxLayout(TabArama);
    search->setContentsMargins(0, 0, 0, 0);
    auto *tabs = new QHBoxLayout;
    // Each tab button passes its own page index, which must match the PageAramalar creation order
    // below: 0 quick, 1 detailed, 2 state.
    const auto tabButton = [&](const QString &text, const char *name, int page) {
        auto *b = new TOBitBtn(TabArama);
        b->setObjectName(QLatin1String(name));
        b->SetCaption(text);
        b->setFixedSize(150, 28);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QAbstractButton::clicked, this, [this, page] { ShowSearchPage(page); });
        tabs->addWidget(b);
        return b;
    };
    ButtonPratik = tabButton(QStringLiteral("Pratik Arama"), "ButtonPratik", 0);
    ButtonDetayli = tabButton(QStringLiteral("Detaylı Arama"), "ButtonDetayli", 1);
    ButtonIstatistik = tabButton(QStringLiteral("İstatiksel Arama"), "ButtonIstatistik", 2);
    tabs->addStretch(1);
    search->addLayout(tabs);
    PageAramalar = new QStackedWidget(TabArama);
    PageAramalar->setObjectName(QStringLiteral("PageAramalar"));
    search->addWidget(PageAramalar, 1);
    TabHizli = namedPage(PageAramalar, "TabHizli");
    TabDetayli = namedPage(PageAramalar, "TabDetayli");
    TabDurum = namedPage(PageAramalar, "TabDurum");

    // The conditions are gathered in this order, whichever page holds them.
    buildQuickPage();
    buildDetailedPage();
    buildStatePage();
    buildResultPages();

    auto *buttons = new QHBoxLayout;
    // The button is made with an empty key sequence and the shortcut list is set afterwards, so
    // that Return and Enter can both trigger Tamam.
    const auto action = [&](const QString &text, const char *name, const QList<QKeySequence> &keys, auto slot) {
        TOBitBtn *b = AddActionButton(this, Client(), buttons, text, name, QKeySequence(), 120);
        b->Action()->setShortcuts(keys);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b->Action(), &QAction::triggered, this, slot);
        return b->Action();
    };
    ActionAra =
        action(QStringLiteral("Ara#F6"), "ActionAra", {Qt::Key_F6}, &TLib_Search_FormHastaBul::ButtonAraExecute);
    ActionDetay = action(QStringLiteral("Detay#[F4]"), "ActionDetay", {Qt::Key_F4},
                         &TLib_Search_FormHastaBul::ActionDetayExecute);
    buttons->addStretch(1);
    ActionTamam = action(QStringLiteral("Tamam#Enter"), "ActionTamam", {Qt::Key_Return, Qt::Key_Enter},
                         &TLib_Search_FormHastaBul::ActionTamamExecute);
    ActionKapat = action(QStringLiteral("Kapat#Esc"), "ActionKapat", {Qt::Key_Escape},
                         &TLib_Search_FormHastaBul::ActionKapatExecute);
    column->addLayout(buttons);
    // Leaving the search page turns Esc into "Geri", which goes back, and disables Ara; coming
    // back restores both.
    connect(PageControl, &QStackedWidget::currentChanged, this, [this] {
        ActionKapat->setText(onSearchPage() ? QStringLiteral("Kapat#Esc") : QStringLiteral("Geri#Esc"));
        ActionAra->setEnabled(onSearchPage());
    });
}

// --- Pages ------------------------------------------------------------------------

TOEdit *TLib_Search_FormHastaBul::conditionRow(QWidget *page, QGridLayout *grid, int row, int col, const QString &text,
                                               const char *name, int defaultOp, bool chosen)
{
    // Builds one caption, optional operator combo and edit across columns col, col+1 and col+2.
    // Only chosen rows are registered in operators_. For the others gatherConditions falls back to
    // the operator it passes, and defaultOp is not used.
    grid->addWidget(NewCaption(page, text), row, col);
    TOEdit *edit = namedEdit(page, name);
    if (chosen) {
        // The combo name is "Combo" plus the edit name without its first four characters, e.g.
        // "EditAdi" gives "ComboAdi".
        QComboBox *op =
            namedCombo(page, (QByteArray("Combo") + QByteArray(name).mid(4)).constData(), SearchOperatorCaptions());
        // The combo's index is later used directly as the operator code, so defaultOp must be a
        // valid index into SearchOperatorCaptions.
        op->setCurrentIndex(defaultOp);
        op->setFixedWidth(125);
        operators_.insert(edit, op);
        grid->addWidget(op, row, col + 1);
    }
    grid->addWidget(edit, row, col + 2);
    return edit;
}

// The edit is read-only and filled only by pick. The remove button empties it and then runs clear,
// which resets the member id behind it.
TOEdit *TLib_Search_FormHastaBul::pickerRow(QWidget *page, QGridLayout *grid, int row, int col, const QString &text,
                                            const char *name, std::function<void()> pick, std::function<void()> clear)
{
    grid->addWidget(NewCaption(page, text), row, col);
    TOEdit *edit = namedEdit(page, name);
    edit->setReadOnly(true);
    connect(edit, &TOEdit::DblClick, this, pick);
    // Only the country field opens on any key; every other picker opens on Space.
    edit->installEventFilter(new TPickKeys(edit, pick, QByteArray(name) == "EditUlke"));
    const auto button = [&](const QString &caption, const char *prefix, int width) {
        auto *b = new TOBitBtn(page);
        // Button names follow the same rule as operator combos, e.g. "EditKurum" gives
        // "ButtonSecKurum" and "ButtonSilKurum".
        b->setObjectName(QLatin1String(prefix) + QLatin1String(name).mid(4));
        b->SetCaption(caption);
        b->setFixedSize(width, 24);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    TOBitBtn *open = button(QStringLiteral("..."), "ButtonSec", 28);
    connect(open, &QAbstractButton::clicked, this, pick);
    TOBitBtn *remove = button(QStringLiteral("Referansı Sil"), "ButtonSil", 100);
    connect(remove, &QAbstractButton::clicked, this, [edit, clear] {
        edit->clear();
        clear();
    });
    auto *cell = new QHBoxLayout;
    cell->setSpacing(2);
    cell->addWidget(edit, 1);
    cell->addWidget(open);
    cell->addWidget(remove);
    grid->addLayout(cell, row, col + 1, 1, 2);
    return edit;
}

void TLib_Search_FormHastaBul::buildQuickPage()
{
    QWidget *page = TabHizli;
    auto *column = new QVBoxLayout(page);
    auto *grid = new QGridLayout;
    grid->setColumnStretch(2, 1);
    // The cell phone row gets no operator combo, so its search operator is fixed in
    // gatherConditions.
    EditAdiSoyadi = conditionRow(page, grid, 0, 0, QStringLiteral("Adı Soyadı"), "EditAdiSoyadi", OpGecen, true);
    EditTcNo = conditionRow(page, grid, 1, 0, QStringLiteral("TC. NO"), "EditTcNo", OpBaslayan, true);
    EditDosyaNo = conditionRow(page, grid, 2, 0, QStringLiteral("Dosya No"), "EditDosyaNo", OpEsit, true);
    EditDosyaNo->SetTovekEditStyle(Tovek_esInteger);
    EditAltDosyaNo = conditionRow(page, grid, 3, 0, QStringLiteral("Alt Dosya No"), "EditAltDosyaNo", OpGecen, true);
    EditCepTelefonu = conditionRow(page, grid, 4, 0, QStringLiteral("Cep Telefonu"), "EditCepTelefonu", 0, false);
    column->addLayout(grid);
    // The quick fields hold one value at a time. textEdited fires only on user edits, so the
    // setText calls in FormShow do not clear the other fields.
    quickFields_ = {EditAdiSoyadi, EditTcNo, EditDosyaNo, EditAltDosyaNo, EditCepTelefonu};
    for (QLineEdit *field : quickFields_)
        connect(field, &QLineEdit::textEdited, this, [this, field] { clearOtherQuickFields(field); });

    auto *letters = new QHBoxLayout;
    letters->setSpacing(2);
    for (const QString &letter : SearchLetters()) {
        auto *b = new TOBitBtn(page);
        b->setObjectName(QStringLiteral("ButtonHarf") + letter);
        b->SetCaption(letter);
        b->setFixedSize(30, 30);
        b->setFocusPolicy(Qt::NoFocus);
        // Each letter button runs its own search at once, with no typed conditions, only the base
        // condition.
        connect(b, &QAbstractButton::clicked, this, [this, letter] { LetterClick(letter); });
        letters->addWidget(b);
    }
    letters->addStretch(1);
    column->addLayout(letters);

    auto *ready = new QHBoxLayout;
    const auto readyButton = [&](const QString &text, const char *name, void (TLib_Search_FormHastaBul::*slot)()) {
        auto *b = new TOBitBtn(page);
        b->setObjectName(QLatin1String(name));
        b->SetCaption(text);
        b->setFixedSize(170, 30);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QAbstractButton::clicked, this, slot);
        ready->addWidget(b);
    };
    readyButton(QStringLiteral("TÜM HASTALAR"), "ButtonTumHastalar", &TLib_Search_FormHastaBul::AllPatientsClick);
    readyButton(QStringLiteral("BUGÜNKİ HASTALAR"), "ButtonBugunkuHastalar",
                &TLib_Search_FormHastaBul::TodaysPatientsClick);
    ready->addStretch(1);
    OCheckBoxNoTab1 = new TOCheckBoxNoTab(page);
    OCheckBoxNoTab1->setObjectName(QStringLiteral("OCheckBoxNoTab1"));
    OCheckBoxNoTab1->SetCaption(QStringLiteral("Silinen Hastaları Ara"));
    // clicked rather than toggled, so only user clicks go through the right check in
    // OCheckBoxNoTab1Click.
    connect(OCheckBoxNoTab1, &QAbstractButton::clicked, this, &TLib_Search_FormHastaBul::OCheckBoxNoTab1Click);
    ready->addWidget(OCheckBoxNoTab1);
    column->addLayout(ready);
    column->addStretch(1);
}

void TLib_Search_FormHastaBul::buildDetailedPage()
{
    QWidget *page = TabDetayli;
    auto *grid = new QGridLayout(page);
    grid->setVerticalSpacing(3);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(5, 1);
    EditAdi = conditionRow(page, grid, 0, 0, QStringLiteral("Adı"), "EditAdi", OpBaslayan, true);
    EditSoyadi = conditionRow(page, grid, 1, 0, QStringLiteral("Soyadı"), "EditSoyadi", OpBaslayan, true);
    EditBabaAdi = conditionRow(page, grid, 2, 0, QStringLiteral("Baba Adı"), "EditBabaAdi", OpGecen, true);
    EditAnneAdi = conditionRow(page, grid, 3, 0, QStringLiteral("Anne Adı"), "EditAnneAdi", OpGecen, true);
    // The leading empty item means "no condition": key() skips empty text, so index 0 adds
    // nothing.
    const auto fixedCombo = [&](const QString &text, const char *name, const QStringList &items, int row) {
        grid->addWidget(NewCaption(page, text), row, 0);
        QComboBox *combo = namedCombo(page, name, QStringList{QString()} + items);
        grid->addWidget(combo, row, 1, 1, 2);
        return combo;
    };
    ComboKanGrubu = fixedCombo(QStringLiteral("Kan Grubu"), "ComboKanGrubu",
                               {QStringLiteral("A RH+"), QStringLiteral("A RH-"), QStringLiteral("B RH+"),
                                QStringLiteral("B RH-"), QStringLiteral("0 RH+"), QStringLiteral("0 RH-"),
                                QStringLiteral("AB RH+"), QStringLiteral("AB RH-"), QStringLiteral("Bilinmiyor")},
                               4);
    ComboCinsiyet =
        fixedCombo(QStringLiteral("Cinsiyet"), "ComboCinsiyet", {QStringLiteral("Erkek"), QStringLiteral("Kadın")}, 5);
    EditCep2 = conditionRow(page, grid, 6, 0, QStringLiteral("Cep Telefonu"), "EditCep2", 0, false);
    EditMeslek = conditionRow(page, grid, 7, 0, QStringLiteral("Mesleği"), "EditMeslek", 0, false);

    // A pick counts only if the picker returned true and left at least one record. Otherwise the
    // previous id and text stay as they were.
    const auto picked = [](TClientDataSet &list) { return list.Active() && !list.IsEmpty(); };
    EditHastaGrubu = pickerRow(
        page, grid, 0, 3, QStringLiteral("Hasta Grubu"), "EditHastaGrubu",
        [this, picked] {
            if (PickPatientGroup(*DataSetHastaGrubu) && picked(*DataSetHastaGrubu)) {
                HastaGrubuId = fieldText(*DataSetHastaGrubu, "ROWNO");
                EditHastaGrubu->setText(fieldText(*DataSetHastaGrubu, "HASTAGRUBU"));
            }
        },
        [this] { HastaGrubuId.clear(); });
    EditKurum = pickerRow(
        page, grid, 1, 3, QStringLiteral("Anlaşmalı Kurum"), "EditKurum",
        [this] {
            QString ids;
            // The ids string is stored as returned and used as an OpList value in
            // gatherConditions; the edit shows only the current record's name.
            if (PickContractedInstitutions(QStringLiteral("2"), *DataSetKurum, ids) && !ids.isEmpty()) {
                KurumIds = ids; // the picker quotes each id
                EditKurum->setText(fieldText(*DataSetKurum, "UNVANI"));
            }
        },
        [this] { KurumIds.clear(); });
    EditRehber = pickerRow(
        page, grid, 2, 3, QStringLiteral("Rehber"), "EditRehber",
        [this, picked] {
            // The guide picker is filtered by the current institution record's CARI_ID, so an
            // institution must be picked first.
            if (KurumIds.isEmpty()) {
                ShowMessageForm(MessageWarning, QStringLiteral("Lütfen Rehberin kurumunu seçiniz!"));
                return;
            }
            if (PickInstitutionContact(*DataSetRehber, fieldText(*DataSetKurum, "CARI_ID")) && picked(*DataSetRehber)) {
                RehberId = fieldText(*DataSetRehber, "ROWNO");
                EditRehber->setText(fieldText(*DataSetRehber, "UNVANI"));
            }
        },
        [this] { RehberId.clear(); });
    EditSube = pickerRow(
        page, grid, 3, 3, QStringLiteral("ŞUBE"), "EditSube",
        [this, picked] {
            if (PickBranch(*DataSetSube) && picked(*DataSetSube)) {
                SubeId = fieldText(*DataSetSube, "CARI_ID");
                // The prefix is for display only; the search uses SubeId, not this text.
                EditSube->setText(QStringLiteral("ŞUBE : ") + fieldText(*DataSetSube, "UNVANI"));
            }
        },
        [this] { SubeId.clear(); });
    EditDoktor = pickerRow(
        page, grid, 4, 3, QStringLiteral("Hasta Doktoru"), "EditDoktor",
        [this, picked] {
            // The doctor list is filtered by the session's branch.
            if (PickDoctor(*DataSetDoktor, SessionBranchId) && picked(*DataSetDoktor)) {
                DoktorId = fieldText(*DataSetDoktor, "CARI_ID");
                EditDoktor->setText(fieldText(*DataSetDoktor, "UNVANI"));
            }
        },
        [this] { DoktorId.clear(); });
    // The visible combo shows captions and the hidden one holds the matching keys at the same
    // index. The signal keeps their indexes together, and gatherConditions reads the key combo's
    // text. Both must be filled in the same item order.
    const auto pairCombo = [&](const QString &text, const char *name, const char *keyName, int row) {
        grid->addWidget(NewCaption(page, text), row, 3);
        QComboBox *captions = namedCombo(page, name, {});
        QComboBox *keys = namedCombo(page, keyName, {});
        keys->hide();
        connect(captions, &QComboBox::currentIndexChanged, keys, &QComboBox::setCurrentIndex);
        grid->addWidget(captions, row, 4, 1, 2);
        return std::pair{captions, keys};
    };
    std::tie(ComboOdemeStatu, ComboOdemeStatuKey) =
        pairCombo(QStringLiteral("Ödeme Statü"), "ComboOdemeStatu", "ComboOdemeStatuKey", 5);
    std::tie(ComboTurizm, ComboTurizmKey) =
        pairCombo(QStringLiteral("Turizm Türü"), "ComboTurizm", "ComboTurizmKey", 6);
    EditUlke = pickerRow(
        page, grid, 7, 3, QStringLiteral("ÜLKE"), "EditUlke",
        [this, picked] {
            QString ids;
            // The picker's return value is not checked here. An empty id string or an empty data
            // set leaves the earlier country choice in place.
            PickCountries(*DataSetUlke, QStringLiteral("2"), ids);
            if (ids.trimmed().isEmpty() || !picked(*DataSetUlke))
                return;
            // The ids come back bare: quoted here like every other list value.
            UlkeIds = JoinedIds(ids.split(QLatin1Char(','), Qt::SkipEmptyParts), true);
            // The current country record's ID is kept as an integer to filter the province picker;
            // clearing the country resets it to 0.
            UlkeKodu = fieldText(*DataSetUlke, "ID").toInt();
            EditUlke->setText(fieldText(*DataSetUlke, "ULKE_ADI"));
        },
        [this] {
            UlkeIds.clear();
            UlkeKodu = 0;
        });
    EditIl = pickerRow(
        page, grid, 8, 3, QStringLiteral("İl"), "EditIl",
        [this, picked] {
            // The province search uses the country code, and the chosen ILKODU then filters the
            // district picker. The search itself matches the province by its shown name.
            if (PickProvince(UlkeKodu, *DataSetIl) && picked(*DataSetIl)) {
                IlKodu = fieldText(*DataSetIl, "ILKODU");
                EditIl->setText(fieldText(*DataSetIl, "ILADI"));
            }
        },
        [this] { IlKodu.clear(); });
    EditIlce = pickerRow(
        page, grid, 9, 3, QStringLiteral("İlçe"), "EditIlce",
        [this, picked] {
            // The district keeps no id, only its name, which gatherConditions matches as text.
            // Clearing it therefore has nothing more to reset than the edit.
            if (PickDistrict(IlKodu, *DataSetIlce) && picked(*DataSetIlce))
                EditIlce->setText(fieldText(*DataSetIlce, "ILCEADI"));
        },
        [] {});
    // The row stretch after the last row keeps the rows packed at the top.
    grid->setRowStretch(10, 1);
}

void TLib_Search_FormHastaBul::buildStatePage()
{
    QWidget *page = TabDurum;
    auto *grid = new QGridLayout(page);
    grid->setVerticalSpacing(3);
    grid->setColumnStretch(3, 1);
    // Check boxes get their object name as a QString because range and automatic rows build it
    // from the column name.
    const auto tick = [&](const QString &text, const QString &name, int row, int col) {
        auto *check = new TOCheckBoxNoTab(page);
        check->setObjectName(name);
        check->SetCaption(text);
        grid->addWidget(check, row, col);
        return check;
    };
    // Registers one date range row per column. Typing in either date ticks its box, so filling a
    // date is enough to enable that condition.
    const auto range = [&](const QString &text, const char *field, int row) {
        const QString column = QLatin1String(field);
        // The brace order is column, check box, from edit, to edit. Names come out as e.g.
        // "CheckKAYITTARIHI", "EditBasKAYITTARIHI" and "EditBitKAYITTARIHI".
        TRangeRow r{column, tick(text, QStringLiteral("Check") + column, row, 0), new TOEdit(page), new TOEdit(page)};
        r.From->setObjectName(QStringLiteral("EditBas") + column);
        r.To->setObjectName(QStringLiteral("EditBit") + column);
        for (TOEdit *e : {r.From, r.To}) {
            e->SetTovekEditStyle(Tovek_esTarih);
            e->setFixedWidth(95);
            connect(e, &QLineEdit::textEdited, r.Check, [c = r.Check] { c->setChecked(true); });
        }
        grid->addWidget(r.From, row, 1);
        grid->addWidget(r.To, row, 2);
        RangeRows.push_back(r);
    };
    // Registers one automatic row per column in AutoRows, kept apart from RangeRows. A column such
    // as SONISLEMTARIHI can therefore have both a range row and an automatic row, and the
    // "CheckOto" prefix keeps their names apart.
    const auto automatic = [&](const QString &text, const char *field, bool fewer, int row) {
        const QString column = QLatin1String(field);
        TAutoRow r{column, tick(text, QStringLiteral("CheckOto") + column, row, 4),
                   namedCombo(page, "", QStringList{QString()} + SearchMonthCaptions()),
                   namedCombo(page, "", {QStringLiteral("az olan hastalar"), QStringLiteral("fazla olan hastalar")})};
        r.Months->setObjectName(QStringLiteral("ComboAy") + column);
        r.Direction->setObjectName(QStringLiteral("ComboYon") + column);
        // Direction index 0 means fewer ("az olan"). gatherConditions tests exactly that index, so
        // the two items must stay in this order.
        r.Direction->setCurrentIndex(fewer ? 0 : 1);
        for (QComboBox *c : {r.Months, r.Direction})
            connect(c, &QComboBox::activated, r.Check, [c = r.Check] { c->setChecked(true); });
        grid->addWidget(r.Months, row, 5);
        grid->addWidget(r.Direction, row, 6);
        AutoRows.push_back(r);
    };
    range(QStringLiteral("Son Kontrol Tarihi"), "SONKONTROLTARIHI", 0);
    range(QStringLiteral("Kayıt Tarihi"), "KAYITTARIHI", 1);
    range(QStringLiteral("Doğum Tarihi"), "DOGUMTARIHI", 2);
    range(QStringLiteral("Son Ödeme Tarihi"), "SONODEMETARIHI", 3);
    range(QStringLiteral("Son Borç SMS Gönderim Tarihi"), "SMSBORCTARIH", 4);
    range(QStringLiteral("Son İşlem Tarihi"), "SONISLEMTARIHI", 5);
    range(QStringLiteral("Son Randevu Tarihi"), "SONRANDEVUTARIHI", 6);
    range(QStringLiteral("Son Ödeme Notu Tarih"), "ODEMENOTTARIHI", 7);
    range(QStringLiteral("Son Ödeme SMS Gönderim Tarihi"), "SMSODEMETARIHI", 8);
    automatic(QStringLiteral("Son İşlem Otomatik"), "SONISLEMTARIHI", true, 0);
    automatic(QStringLiteral("Son Ödeme Otomatik"), "SONODEMETARIHI", false, 1);
    automatic(QStringLiteral("Son Borç SMS Gönderim Otomatik"), "SMSBORCTARIH", false, 2);
    automatic(QStringLiteral("Son Ödeme SMS Gönderim Otomatik"), "SMSODEMETARIHI", false, 3);
    // The treatment state list is filled in FormShow, after construction.
    CheckTedaviDurum = tick(QStringLiteral("Tedavi Durumu"), QStringLiteral("CheckTedaviDurum"), 4, 4);
    ComboTedaviDurum = namedCombo(page, "ComboTedaviDurum", {});
    connect(ComboTedaviDurum, &QComboBox::activated, CheckTedaviDurum, [this] { CheckTedaviDurum->setChecked(true); });
    grid->addWidget(ComboTedaviDurum, 4, 5, 1, 2);
    grid->setRowStretch(9, 1);
}

void TLib_Search_FormHastaBul::buildResultPages()
{
    // Both result grids are bound to the same DataSet, so any search refreshes both and the one
    // shown depends only on Mode.
    const auto gridOn = [this](QWidget *page, const char *name, const QList<TGridColumn> &columns) {
        auto *box = new QVBoxLayout(page);
        box->setContentsMargins(0, 0, 0, 0);
        auto *grid = new TODBGrid(page);
        grid->setObjectName(QLatin1String(name));
        grid->SetRowSelect(true);
        grid->SetDataSource(DataSet);
        grid->SetColumns(columns);
        box->addWidget(grid);
        return grid;
    };
    GridHastaListesi = gridOn(TabListe, "GridHastaListesi",
                              {column("HASTA_ID", "", 24, "DETAY"), column("UNVANI", "ADI SOYADI", 190),
                               column("CEPTELEFONU", "CEP", 100), column("ANNEADI", "ANNE", 80),
                               column("BABAADI", "BABA", 80), column("DOKTOR", "DOKTOR", 120),
                               column("DOGUMTARIHI", "DOĞUM T.", 75), column("KAYITTARIHI", "KAYIT", 75),
                               column("DOSYANO", "DOSYANO", 65), column("HASTA_SUBE", "ŞUBE", 100)});
    // The batch grid is left editable, presumably so its CHECKBOX column can be ticked; the list
    // grid is read-only.
    GridHastaListesi->SetReadOnly(true);
    GridTopluListe = gridOn(TabToplu, "GridTopluListe",
                            {column("CHECKBOX", "", 19, "CHECKBOX"), column("HASTA_ID", "", 24, "DETAY"),
                             column("UNVANI", "ADI SOYADI", 190), column("CEPTELEFONU", "CEP T.", 100),
                             column("ANNEADI", "ANNE", 80), column("BABAADI", "BABA", 80),
                             column("DOKTOR", "DOKTOR", 120), column("DOGUMTARIHI", "DOĞUM T.", 75),
                             column("KAYITTARIHI", "KAYIT", 75), column("HASTA_SUBE", "ŞUBE", 100)});
    connect(GridHastaListesi, &QAbstractItemView::doubleClicked, this,
            &TLib_Search_FormHastaBul::GridHastaListesiDblClick);
    // The detail column opens the patient's details.
    connect(GridHastaListesi, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        // The detail column is index 0 in the list grid and index 1 in the batch grid, where the
        // CHECKBOX column comes first.
        if (index.column() == 0)
            ActionDetayExecute();
    });
    connect(GridTopluListe, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.column() == 1)
            ActionDetayExecute();
    });
}

// --- The conditions, in the order they join the statement --------------------------

bool TLib_Search_FormHastaBul::gatherConditions(QStringList &out)
{
    // Adds a condition for a non-empty edit and returns false only when a file number is not all
    // digits. The operator comes from the edit's combo when it has one, otherwise from op. E.g.
    // "Ali" in EditAdi with its combo on index 2 becomes BuildCondition("ADI", 2, "Ali").
    const auto text = [&](QLineEdit *edit, const char *field, int op) {
        const QString value = edit->text().trimmed();
        if (value.isEmpty())
            return true;
        if (edit == EditDosyaNo && !allDigits(value)) {
            ShowMessageForm(MessageWarning, QStringLiteral("Dosya numarası yalnızca rakamlardan oluşmalıdır !"));
            return false;
        }
        if (QComboBox *chosen = operators_.value(edit))
            op = chosen->currentIndex();
        out << BuildCondition(QLatin1String(field), op, value);
        return true;
    };
    // The value is trimmed only to test for emptiness; it is passed on untrimmed.
    const auto key = [&](const QString &value, const char *field, int op) {
        if (!value.trimmed().isEmpty())
            out << BuildCondition(QLatin1String(field), op, value);
    };
    // A ticked row must have two dates that IsValidTrDate accepts (it returns 0 for those), or the
    // search stops with a message. An unticked row adds nothing even if dates were typed.
    const auto range = [&](const char *field) {
        const TRangeRow &r = RangeRow(QLatin1String(field));
        if (!r.Check->isChecked())
            return true;
        for (TOEdit *e : {r.From, r.To}) {
            if (IsValidTrDate(e->text().trimmed(), Turkish) != 0) {
                ShowMessageForm(MessageWarning, QStringLiteral("Yanlış bir tarih girdiniz !"));
                return false;
            }
        }
        out << BuildRangeCondition(r.Column, TrToDate(r.From->text().trimmed(), Turkish),
                                   TrToDate(r.To->text().trimmed(), Turkish));
        return true;
    };
    // Applies only when ticked and a month is chosen. The month index is passed as is, so the
    // first real month item gives 1.
    const auto automatic = [&](const char *field) {
        const TAutoRow &r = AutoRow(QLatin1String(field));
        if (r.Check->isChecked() && r.Months->currentIndex() > 0)
            out << BuildAutomaticCondition(r.Column, r.Months->currentIndex(), r.Direction->currentIndex() == 0,
                                           QDate::currentDate());
    };
    // Conditions are appended in a fixed order and the first invalid field stops the gathering.
    // What was already added is then discarded, because ButtonAraExecute returns without
    // searching.
    if (!text(EditAdiSoyadi, "UNVANI", OpGecen) || !text(EditTcNo, "TCNO", OpBaslayan) ||
        !text(EditDosyaNo, "DOSYANO", OpEsit) || !text(EditCepTelefonu, "CEPTELEFONU", OpGecen) ||
        !text(EditAdi, "ADI", OpBaslayan) || !text(EditSoyadi, "SOYADI", OpBaslayan))
        return false;
    key(HastaGrubuId, "HASTARENGI", OpEsit);
    key(KurumIds, "KURUMREFERANSI", OpList);
    key(SubeId, "SUBE_ID", OpEsit);
    if (!text(EditBabaAdi, "BABAADI", OpGecen) || !text(EditAnneAdi, "ANNEADI", OpGecen))
        return false;
    key(ComboKanGrubu->currentText(), "KANGURUBU", OpEsit);
    key(ComboCinsiyet->currentText(), "CINSIYET", OpEsit);
    key(DoktorId, "HASTADOKTOR", OpEsit);
    // The second cell phone field can add a second CEPTELEFONU condition next to the quick page's
    // one.
    if (!text(EditCep2, "CEPTELEFONU", OpGecen) || !text(EditMeslek, "MESLEGI", OpGecen))
        return false;
    key(ComboOdemeStatuKey->currentText(), "CARIODEMESTATU", OpEsit);
    key(ComboTurizmKey->currentText(), "TURIZM", OpEsit);
    if (!text(EditAltDosyaNo, "ALTDOSYANO", OpGecen) || !range("SONKONTROLTARIHI") || !range("KAYITTARIHI") ||
        !range("DOGUMTARIHI"))
        return false;
    for (const char *field : {"SONISLEMTARIHI", "SONODEMETARIHI", "SMSBORCTARIH", "SMSODEMETARIHI"})
        automatic(field);
    if (!range("SONODEMETARIHI") || !range("SMSBORCTARIH") || !range("SONISLEMTARIHI"))
        return false;
    // Only the first two characters of the chosen treatment state go into the condition.
    if (CheckTedaviDurum->isChecked())
        key(ComboTedaviDurum->currentText().left(2), "TEDAVIDURUMU", OpEsit);
    key(EditIl->text(), "IL", OpGecen);
    key(EditIlce->text(), "ILCE", OpGecen);
    key(RehberId, "REHBER_ID", OpEsit);
    key(UlkeIds, "ULKE", OpList);
    // The last three ranges return their result directly, so a bad date here still fails the whole
    // search.
    return range("SONRANDEVUTARIHI") && range("ODEMENOTTARIHI") && range("SMSODEMETARIHI");
}

QComboBox *TLib_Search_FormHastaBul::OperatorOf(QLineEdit *edit) const
{
    return operators_.value(edit);
}

// There is no not-found check. The column must be one registered in buildStatePage, and every call
// in gatherConditions names a registered column.
TLib_Search_FormHastaBul::TRangeRow &TLib_Search_FormHastaBul::RangeRow(const QString &column)
{
    return *std::find_if(RangeRows.begin(), RangeRows.end(), [&](const TRangeRow &r) { return r.Column == column; });
}

TLib_Search_FormHastaBul::TAutoRow &TLib_Search_FormHastaBul::AutoRow(const QString &column)
{
    return *std::find_if(AutoRows.begin(), AutoRows.end(), [&](const TAutoRow &r) { return r.Column == column; });
}

// --- Behaviour ----------------------------------------------------------------------

void TLib_Search_FormHastaBul::showEvent(QShowEvent *event)
{
    // started_ makes FormShow run only on the first show, so showing the form again keeps its
    // conditions and results.
    TModuleForm::showEvent(event);
    if (started_)
        return;
    started_ = true;
    FormShow();
}

void TLib_Search_FormHastaBul::FormShow()
{
    // Without branches the branch column is hidden in both grids; the columns are copied, changed
    // and set back.
    if (!BranchesInUse) {
        for (TODBGrid *grid : {GridHastaListesi, GridTopluListe}) {
            QList<TGridColumn> columns = grid->Columns();
            for (TGridColumn &c : columns)
                if (c.FieldName == QLatin1String("HASTA_SUBE"))
                    c.Visible = false;
            grid->SetColumns(columns);
        }
    }
    const QString states = GetFieldPairList(
        *DatasetTedaviDurum, QStringLiteral("Select * From TEDAVI_DURUM WHERE SILINDI <> 'True' Order By SIRANO"),
        QStringLiteral("ROWNO,DURUM"));
    ComboTedaviDurum->clear();
    // Each treatment state arrives as one entry of a '\r'-separated list; empty entries are
    // skipped.
    ComboTedaviDurum->addItems(states.split(QLatin1Char('\r'), Qt::SkipEmptyParts));
    // Opening DataSetKopya with the empty selection gives it the field layout that
    // ActionTamamExecute copies ticked rows into.
    DataSetOpen(*DataSetKopya, PatientEmptySelectionSelect());
    // Without right 1162 the phone column is hidden in the list grid only; the batch grid still
    // shows it.
    if (!HasRight(SessionUserId, QStringLiteral("1162"))) {
        QList<TGridColumn> columns = GridHastaListesi->Columns();
        for (TGridColumn &c : columns)
            if (c.FieldName == QLatin1String("CEPTELEFONU"))
                c.Visible = false;
        GridHastaListesi->SetColumns(columns);
    }
    UlkeKodu = 0;
    PageControl->setCurrentWidget(TabArama);
    ShowSearchPage(0);
    EditAdiSoyadi->clear();
    BaseCondition = SearchBaseCondition;

    // Each pair combo is filled from its own data set, keeping captions and keys index-aligned.
    DataSetOpen(*DatasetTurizm, QStringLiteral("Select * From TURIZMGRUPLARI Where SILINDI <> 'True'"));
    FillComboPair(*DatasetTurizm, QStringLiteral("ROWNO"), QStringLiteral("TURIZMGRUBU"), QString(), ComboTurizm,
                  ComboTurizmKey);
    DataSetOpen(*DataSetOdemeStatu, QStringLiteral("SELECT * FROM CARIODEMESTATU WHERE SILINDI='False'"));
    FillComboPair(*DataSetOdemeStatu, QStringLiteral("ROWNO"), QStringLiteral("ODEMESTATU"), QString(), ComboOdemeStatu,
                  ComboOdemeStatuKey);

    // "8<name>" and "9<file number>" search at once, then choose one patient.
    const QString first = Mode.left(1);
    // E.g. Mode "9123" puts "123" in EditDosyaNo and sets Mode to "8". The search is queued with a
    // zero timer so it runs after the show has finished, and from then on Mode "8" changes what
    // Esc and an empty result do.
    if (first == QLatin1String("8") || first == QLatin1String("9")) {
        (first == QLatin1String("8") ? EditAdiSoyadi : EditDosyaNo)->setText(Mode.mid(1));
        Mode = QStringLiteral("8");
        QTimer::singleShot(0, this, &TLib_Search_FormHastaBul::ButtonAraExecute);
    }
}

// The page index must match PageAramalar's creation order; only the button for the shown page gets
// the "on" style.
void TLib_Search_FormHastaBul::ShowSearchPage(int page)
{
    PageAramalar->setCurrentIndex(page);
    TOBitBtn *buttons[] = {ButtonPratik, ButtonDetayli, ButtonIstatistik};
    for (int i = 0; i < 3; ++i)
        buttons[i]->SetTovekButtonStyle(i == page ? Tovek_BsTabOn : Tovek_BsTabOff);
    if (page == 0)
        EditAdiSoyadi->setFocus();
}

bool TLib_Search_FormHastaBul::onSearchPage() const
{
    return PageControl->currentWidget() == TabArama;
}

void TLib_Search_FormHastaBul::clearOtherQuickFields(QLineEdit *typed)
{
    for (QLineEdit *field : quickFields_)
        if (field != typed)
            field->clear();
}

void TLib_Search_FormHastaBul::ButtonAraExecute()
{
    // F6 is disabled off the search page, but this is also reached from ActionTamamExecute and the
    // start-up timer, hence the guard.
    if (!onSearchPage())
        return;
    // The old result is closed first, so a failed or empty gathering leaves no stale rows behind
    // the grids.
    DataSet->Close();
    QStringList conditions;
    if (!gatherConditions(conditions))
        return;
    // A search with no condition at all is refused rather than listing every patient; the "TÜM
    // HASTALAR" button does that, and only with its right.
    if (conditions.isEmpty()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Herhangi bir arama şartı belirlenmedi !"));
        return;
    }
    runSearch(PatientSearchSelect(BaseCondition, conditions));
}

void TLib_Search_FormHastaBul::LetterClick(const QString &letter)
{
    runSearch(PatientLetterSelect(BaseCondition, letter));
}

void TLib_Search_FormHastaBul::AllPatientsClick()
{
    // The full list requires right 1011.
    if (CheckRight(SessionUserId, QStringLiteral("1011")))
        runSearch(PatientAllSelect(BaseCondition));
}

void TLib_Search_FormHastaBul::TodaysPatientsClick()
{
    runSearch(PatientTodaySelect(BaseCondition, QDate::currentDate()));
}

void TLib_Search_FormHastaBul::runSearch(const QString &select)
{
    DataSetOpen(*DataSet, select);
    showSearchResult();
}

void TLib_Search_FormHastaBul::showSearchResult()
{
    // No rows leaves the form on the search page; under Mode "8" ResultText is set to "Kapat"
    // while the form stays open.
    if (!DataSet->Active() || DataSet->IsEmpty()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Aranan Kriterlerde Kayıt Bulunamadı..."));
        if (Mode == QLatin1String("8"))
            ResultText = QStringLiteral("Kapat");
        return;
    }
    // Mode "1" accepts the first result set at once, without letting the user choose a row.
    if (Mode == QLatin1String("1")) {
        ResultText = Tamam;
        accept();
    } else if (Mode == QLatin1String("3")) {
        // Only the user's own ticks are handed back, not what CHECKBOX holds on the card.
        for (DataSet->First(); !DataSet->Eof(); DataSet->Next()) {
            // Every row is reset to "False" and the change log is merged, so the resets become the
            // rows' stored values and are not pending changes.
            DataSet->Edit();
            DataSet->FieldByName(QStringLiteral("CHECKBOX"))->SetAsString(QStringLiteral("False"));
            DataSet->Post();
        }
        DataSet->MergeChangeLog();
        DataSet->First();
        PageControl->setCurrentWidget(TabToplu);
        GridTopluListe->setFocus();
    } else {
        PageControl->setCurrentWidget(TabListe);
        GridHastaListesi->setFocus();
    }
}

QString TLib_Search_FormHastaBul::currentPatientId() const
{
    return fieldText(*DataSet, "HASTA_ID");
}

void TLib_Search_FormHastaBul::ActionTamamExecute()
{
    if (onSearchPage()) {
        // On the search page Enter searches only from the quick tab; on the other tabs it does
        // nothing.
        if (PageAramalar->currentWidget() == TabHizli)
            ButtonAraExecute();
        return;
    }
    if (PageControl->currentWidget() == TabListe) {
        // The chosen patient is read again by id and its packet replaces DataSet, so the caller
        // gets exactly one row. An empty query result still accepts, with Iptal.
        DataSetOpen(*DataSetSecilenListe, PatientChosenSelect(currentPatientId()));
        const bool found = DataSetSecilenListe->Active() && !DataSetSecilenListe->IsEmpty();
        DataSet->CopyPacketFrom(*DataSetSecilenListe);
        ResultText = found ? Tamam : Iptal;
        accept();
        return;
    }
    // Reopening DataSetKopya drops rows from any earlier confirmation before the ticked ones are
    // appended.
    DataSetOpen(*DataSetKopya, PatientEmptySelectionSelect());
    int ticked = 0;
    for (DataSet->First(); !DataSet->Eof(); DataSet->Next()) {
        if (DataSet->FieldByName(QStringLiteral("CHECKBOX"))->AsString() != QLatin1String("True"))
            continue;
        DataSetKopya->Append();
        // Fields are matched by name: every DataSetKopya field must exist in DataSet, because
        // FieldByName is used for each one.
        for (int i = 0; i < DataSetKopya->FieldCount(); ++i) {
            TField *target = DataSetKopya->Fields(i);
            target->SetValue(DataSet->FieldByName(target->FieldName())->Value());
        }
        DataSetKopya->Post();
        ++ticked;
    }
    DataSetKopya->MergeChangeLog();
    DataSet->CopyPacketFrom(*DataSetKopya);
    // E.g. five listed rows with two ticked give two rows and Tamam. None ticked gives an empty
    // packet and Iptal, and the form is accepted either way.
    ResultText = ticked > 0 ? Tamam : Iptal;
    accept();
}

void TLib_Search_FormHastaBul::ActionKapatExecute()
{
    // On a result page Esc goes back to the search page, except under Mode "8", where it closes
    // the dialog.
    if (Mode != QLatin1String("8") && !onSearchPage()) {
        PageControl->setCurrentWidget(TabArama);
        return;
    }
    ResultText = QStringLiteral("iptal");
    reject();
}

void TLib_Search_FormHastaBul::ActionDetayExecute()
{
    const QString id = currentPatientId();
    // Details open only from a result page and only when the current row has a patient id.
    if (!onSearchPage() && !id.isEmpty())
        ShowPatientDetails(id);
}

void TLib_Search_FormHastaBul::OCheckBoxNoTab1Click()
{
    // Ticking needs right 1164. Without it the tick is undone and BaseCondition stays unchanged.
    if (OCheckBoxNoTab1->isChecked() && !CheckRight(SessionUserId, QStringLiteral("1164"))) {
        OCheckBoxNoTab1->setChecked(false);
        return;
    }
    // The switch applies only to searches run after it; results already shown stay as they are.
    BaseCondition = OCheckBoxNoTab1->isChecked() ? SearchDeletedCondition : SearchBaseCondition;
}

// Double-clicking a list row confirms that patient, like pressing Tamam.
void TLib_Search_FormHastaBul::GridHastaListesiDblClick()
{
    ActionTamamExecute();
}
