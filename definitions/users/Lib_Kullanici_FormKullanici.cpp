/*
 * Runs the user administration form: a user list on the left, filtered by branch, and a stacked
 * widget showing an empty page, an admin page, or a user card with its rights tree. openId_ and
 * openName_ name the user whose card is open; an empty openId_ means an unsaved new card, which
 * cardSaved refuses for linking, rights and cloning. Opening goes OpenSelectedUser, LoadUserCard,
 * LoadUserRights; SaveCard posts the edits into DataSetKullanici, sends all statements as one
 * unit, then reloads list and card. lineIds_ runs parallel to the list's rows, so a row number
 * picks the user's id.
 */
#include "Lib_Kullanici_FormKullanici.h"

#include "DataSets.h"
#include "Database.h"
#include "DateUtils.h"
#include "DefaultDataImport.h"
#include "Feedback.h"
#include "Lib_Kullanici_FormHesapSec.h"
#include "Lib_Kullanici_FormYetki.h"
#include "Lib_Kullanici_Klonla.h"
#include "Lib_TovekMessage.h"
#include "OBitBtn.h"
#include "OCheckBox.h"
#include "ODBEdit.h"
#include "OEdit.h"
#include "OLabel.h"
#include "OPanel.h"
#include "Passwords.h"
#include "PickLaunchers.h"
#include "PickSql.h"
#include "Rights.h"
#include "Session.h"
#include "SqlText.h"
#include "TextHelpers.h"
#include "UserEdits.h"
#include "UserSql.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The right code checked for adding, editing and deleting users and their rights.
const QString UsersRight = QStringLiteral("4000");
// Flag fields are stored as these exact strings; a field holding anything else, such as an empty
// value, leaves its check box unchecked.
const QString True = QStringLiteral("True");
const QString False = QStringLiteral("False");
const QString SaveCardFirst = QStringLiteral("Lütfen Öncelikle Kartı Kaydediniz !");

TOEdit *newEdit(QWidget *parent, const char *name, bool readOnly)
{
    auto *edit = new TOEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(readOnly);
    // Read-only edits are skipped by Tab.
    if (readOnly)
        edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

TOCheckBox *newCheck(QWidget *parent, const QString &caption, const char *name)
{
    auto *box = new TOCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setText(caption);
    return box;
}

TOBitBtn *newButton(QWidget *parent, const QString &caption, const char *name, int width)
{
    auto *button = new TOBitBtn(parent);
    button->setObjectName(QLatin1String(name));
    button->SetCaption(caption);
    button->setFixedSize(width, 26);
    return button;
}

QWidget *newPage(QStackedWidget *pages, const char *name)
{
    auto *page = new QWidget(pages);
    page->setObjectName(QLatin1String(name));
    pages->addWidget(page);
    return page;
}

QString fieldText(const TClientDataSet &dataSet, const char *name)
{
    const TField *field = dataSet.FindField(QLatin1String(name));
    // Gives an empty string when the field is missing, the dataset is closed or has no row, so
    // callers can compare with True or test for emptiness without checking the dataset first.
    return field && dataSet.Active() && !dataSet.IsEmpty() ? field->AsString() : QString();
}

// The position of `item` in tree order, and back.
int treeIndexOf(QTreeWidget *tree, const QTreeWidgetItem *item)
{
    // The iterator walks the tree in pre-order, parents before children. An item not found gives
    // 0, the first position.
    int i = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it, ++i)
        if (*it == item)
            return i;
    return 0;
}

QTreeWidgetItem *treeItemAt(QTreeWidget *tree, int index)
{
    // An index past the last item gives nullptr, which selectTreeIndex treats as no selection.
    int i = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it, ++i)
        if (i == index)
            return *it;
    return nullptr;
}

} // namespace

TLib_Kullanici_FormKullanici::TLib_Kullanici_FormKullanici(QWidget *parent) : TModuleForm(1, parent)
{
    SetCaption(QStringLiteral("KULLANICI İŞLEMLERİ"));
    SetClientSize(980, 540);
    DataSetKullanici = OwnDataSet(this, "DataSetKullanici");
    DataSet = OwnDataSet(this, "DataSet");
    DataSetKullaniciYetkiler = OwnDataSet(this, "DataSetKullaniciYetkiler");
    DataSetSube = OwnDataSet(this, "DataSetSube");
    DAtaSetSubeFlitre = OwnDataSet(this, "DAtaSetSubeFlitre");
    DatasetKartklinik = OwnDataSet(this, "DatasetKartklinik");

    auto *column = new QVBoxLayout(Client());
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(6);
    auto *body = new QHBoxLayout;
    column->addLayout(body, 1);

    // --- The list ---------------------------------------------------------------------
    auto *listPanel = new QWidget(Client());
    listPanel->setFixedWidth(150);
    auto *listColumn = new QVBoxLayout(listPanel);
    listColumn->setContentsMargins(0, 0, 0, 0);
    PanelSubeFlitre = new QWidget(listPanel);
    PanelSubeFlitre->setObjectName(QStringLiteral("PanelSubeFlitre"));
    auto *filterRow = new QHBoxLayout(PanelSubeFlitre);
    filterRow->setContentsMargins(0, 0, 0, 0);
    EditSubeFlitre = newEdit(PanelSubeFlitre, "EditSubeFlitre", true);
    TOBitBtn *filterButton = newButton(PanelSubeFlitre, QStringLiteral("Şube"), "ButtonSubeSecFlitre", 50);
    connect(filterButton, &QAbstractButton::clicked, this, &TLib_Kullanici_FormKullanici::FilterBranch);
    filterRow->addWidget(EditSubeFlitre, 1);
    filterRow->addWidget(filterButton);
    listColumn->addWidget(PanelSubeFlitre);
    listColumn->addWidget(NewCaption(listPanel, QStringLiteral("KULLANICILAR"), 5));
    ListKullanici = new QListWidget(listPanel);
    ListKullanici->setObjectName(QStringLiteral("ListKullanici"));
    // The filter lets Enter open the selected user and makes other keys drop the open card; see
    // eventFilter.
    ListKullanici->installEventFilter(this);
    connect(ListKullanici, &QListWidget::itemClicked, this, &TLib_Kullanici_FormKullanici::OpenSelectedUser);
    listColumn->addWidget(ListKullanici, 1);
    body->addWidget(listPanel);

    // --- The pages ------------------------------------------------------------------------
    PageAna = new QStackedWidget(Client());
    PageAna->setObjectName(QStringLiteral("PageAna"));
    body->addWidget(PageAna, 1);
    // Pages are switched by widget pointer, never by index, so their order here does not matter.
    TabBos = newPage(PageAna, "TabBos");
    auto *emptyColumn = new QVBoxLayout(TabBos);
    auto *emptyPicture = NewCaption(TabBos, QStringLiteral("KULLANICI İŞLEMLERİ"), 5);
    emptyPicture->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyPicture, 1);

    TabYonetici = newPage(PageAna, "TabYonetici");
    auto *adminColumn = new QVBoxLayout(TabYonetici);
    adminColumn->addStretch(1);
    for (TOLabel *l :
         {NewCaption(TabYonetici, QStringLiteral("ADMİN YETKİ PANELİ"), 5),
          NewCaption(TabYonetici, QStringLiteral("Dikkat : Admin kullanıcısı tüm yetkilere sahiptir."), 4)}) {
        l->setAlignment(Qt::AlignCenter);
        adminColumn->addWidget(l);
    }
    auto *adminButtons = new QHBoxLayout;
    adminButtons->addStretch(1);
    adminButtons->addWidget(newButton(TabYonetici, QStringLiteral("Tamam#[Enter]"), "OBitBtn2", 120));
    TOBitBtn *adminCancel = newButton(TabYonetici, QStringLiteral("İptal#[Esc]"), "OBitBtn4", 120);
    // On the admin page Cancel leads through CloseCard back to the empty page.
    connect(adminCancel, &QAbstractButton::clicked, this, &TLib_Kullanici_FormKullanici::CloseCard);
    adminButtons->addWidget(adminCancel);
    adminButtons->addStretch(1);
    adminColumn->addLayout(adminButtons);
    adminColumn->addStretch(1);

    // --- The card ---------------------------------------------------------------------------
    TabKullanici = newPage(PageAna, "TabKullanici");
    auto *cardRow = new QHBoxLayout(TabKullanici);
    cardRow->setContentsMargins(0, 0, 0, 0);
    auto *card = new TOPanel(TabKullanici);
    card->setObjectName(QStringLiteral("PanelKart"));
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(6, 4, 6, 6);
    cardColumn->setSpacing(4);
    cardColumn->addWidget(NewCaption(card, QStringLiteral("KULLANICI KARTI"), 5));
    auto *halves = new QHBoxLayout;
    auto *left = new QGridLayout;
    auto *right = new QGridLayout;
    for (QGridLayout *g : {left, right}) {
        g->setVerticalSpacing(3);
        g->setColumnStretch(1, 1);
    }
    halves->addLayout(left, 1);
    halves->addSpacing(8);
    halves->addLayout(right, 1);
    cardColumn->addLayout(halves);
    // The left grid's row counter, shared by leftField and passed to note; the right grid uses r,
    // so each half counts its own rows.
    int row = 0;
    const auto leftField = [&](const QString &caption, QWidget *field) {
        left->addWidget(NewCaption(card, caption), row, 0);
        left->addWidget(field, row++, 1);
    };
    // Takes the row counter by reference so it can serve both halves and advance whichever counter
    // it is given.
    const auto note = [](QGridLayout *g, int &r, QWidget *parent, const QString &text) {
        g->addWidget(NewCaption(parent, text, 3), r++, 0, 1, 2);
    };
    EditKullanici = NewLoginNameEdit(card, QStringLiteral("EditKullanici"));
    leftField(QStringLiteral("Kullanıcı Adı"), EditKullanici);
    auto *passwordRow = new QWidget(card);
    auto *passwordLine = new QHBoxLayout(passwordRow);
    passwordLine->setContentsMargins(0, 0, 0, 0);
    EditSifre = NewPasswordEdit(passwordRow, QStringLiteral("EditSifre"), passwordLine);
    leftField(QStringLiteral("Şifre"), passwordRow);
    auto *accountRow = new QHBoxLayout;
    accountRow->addWidget(NewCaption(card, QStringLiteral("BAĞLI PERSONEL"), 5));
    accountRow->addStretch(1);
    TOBitBtn *linkButton = newButton(card, QStringLiteral("Personel Seç#"), "ButtonCari", 96);
    TOBitBtn *unlinkButton = newButton(card, QStringLiteral("İptal Et#"), "OBitBtn6", 70);
    connect(linkButton, &QAbstractButton::clicked, this, &TLib_Kullanici_FormKullanici::LinkAccount);
    connect(unlinkButton, &QAbstractButton::clicked, this, &TLib_Kullanici_FormKullanici::UnlinkAccount);
    accountRow->addWidget(linkButton);
    accountRow->addWidget(unlinkButton);
    left->addLayout(accountRow, row++, 0, 1, 2);
    EAdi = newEdit(card, "EAdi", true);
    ESayadi = newEdit(card, "ESayadi", true);
    EEmail = newEdit(card, "EEmail", true);
    leftField(QStringLiteral("Adı"), EAdi);
    leftField(QStringLiteral("Soyadı"), ESayadi);
    leftField(QStringLiteral("Email"), EEmail);
    PanelSube = new QWidget(card);
    PanelSube->setObjectName(QStringLiteral("PanelSube"));
    auto *branchRow = new QHBoxLayout(PanelSube);
    branchRow->setContentsMargins(0, 0, 0, 0);
    branchRow->addWidget(NewCaption(PanelSube, QStringLiteral("Bağlı Şube")));
    EditSube = newEdit(PanelSube, "EditSube", true);
    TOBitBtn *branchPick = newButton(PanelSube, QStringLiteral("..."), "ButtonSubeSec", 28);
    TOBitBtn *branchClear = newButton(PanelSube, QStringLiteral("X"), "ButtonSubeSil", 28);
    connect(branchPick, &QAbstractButton::clicked, this, &TLib_Kullanici_FormKullanici::PickUserBranch);
    connect(branchClear, &QAbstractButton::clicked, this, &TLib_Kullanici_FormKullanici::ClearUserBranch);
    branchRow->addWidget(EditSube, 1);
    branchRow->addWidget(branchPick);
    branchRow->addWidget(branchClear);
    left->addWidget(PanelSube, row++, 0, 1, 2);
    IzinBas = new TODBEdit(card);
    IzinBas->setObjectName(QStringLiteral("IzinBas"));
    // The leave dates are bound straight to DataSetKullanici and reach the database through Post,
    // unlike the check boxes and names, which SaveCard copies into the row by hand.
    IzinBas->Bind(DataSetKullanici, QStringLiteral("IZINBASTARIH"));
    IzinBit = new TODBEdit(card);
    IzinBit->setObjectName(QStringLiteral("IzinBit"));
    IzinBit->Bind(DataSetKullanici, QStringLiteral("IZINBITTARIH"));
    leftField(QStringLiteral("İzin Başlangıç Tarihi"), IzinBas);
    leftField(QStringLiteral("İzin Bitiş Tarihi"), IzinBit);
    note(left, row, card, QStringLiteral("Belirtilen tarih aralıklarında personel izinli "));
    note(left, row, card, QStringLiteral("olduğundan sisteme giriş yapamaz."));

    int r = 0;
    right->addWidget(NewCaption(card, QStringLiteral("Kullanım Süresi Dolsun mu")), r, 0);
    KSuresiDolsun = newCheck(card, QStringLiteral("Evet"), "KSuresiDolsun");
    right->addWidget(KSuresiDolsun, r++, 1);
    right->addWidget(NewCaption(card, QStringLiteral("Sonlanma Tarihi")), r, 0);
    Sure = new TODBEdit(card);
    Sure->setObjectName(QStringLiteral("Sure"));
    Sure->Bind(DataSetKullanici, QStringLiteral("KULLANIMSURESI"));
    right->addWidget(Sure, r++, 1);
    note(right, r, card, QStringLiteral("Süresi Sonunda Otomatik Olarak Sonlanır"));
    CheckKilitli = newCheck(card, QStringLiteral("Kullanıcı Kilitli"), "CheckKilitli");
    right->addWidget(CheckKilitli, r++, 0, 1, 2);
    CheckMobil = newCheck(card, QStringLiteral("Mobil Kullanıcı Kilitli"), "CheckMobil");
    right->addWidget(CheckMobil, r++, 0, 1, 2);
    note(right, r, card, QStringLiteral("Kullanıcının, mobil ekrandan girişleri kapanır."));
    cZorlu = newCheck(card, QStringLiteral("Zorlu şifre kullan."), "cZorlu");
    right->addWidget(cZorlu, r++, 0, 1, 2);
    note(right, r, card, QStringLiteral("Kullanıcıyı zorlu bir şifre kullanmaya yönlendirir."));
    note(right, r, card, QStringLiteral("Farklı bir pcde oturum açıldığında, ilk oturumu"));
    note(right, r, card, QStringLiteral("kapatır."));
    note(right, r, card, QStringLiteral("Kullanıcı 6 ayda 1 yeni  şifre belirlemesi gerekir"));
    right->setRowStretch(r, 1);
    cardColumn->addStretch(1);
    auto *cardButtons = new QHBoxLayout;
    ActionKaydet =
        AddFormAction(this, card, cardButtons, QStringLiteral("Kaydet#F2"), "ActionKaydet", QKeySequence(Qt::Key_F2));
    connect(ActionKaydet, &QAction::triggered, this, &TLib_Kullanici_FormKullanici::SaveCard);
    TOBitBtn *cardCancel = newButton(card, QStringLiteral("İptal#[Esc]"), "OBitBtn1", 120);
    cardCancel->setFixedHeight(32);
    connect(cardCancel, &QAbstractButton::clicked, this, &TLib_Kullanici_FormKullanici::CloseCard);
    cardButtons->addWidget(cardCancel);
    Detay =
        AddFormAction(this, card, cardButtons, QStringLiteral("Detay#[F4]"), "ActionDetay", QKeySequence(Qt::Key_F4));
    // Reads the open card again from the database, discarding unsaved edits; does nothing on a new
    // card or when the card page is not shown.
    connect(Detay, &QAction::triggered, this, [this] {
        if (cardShown() && !openId_.isEmpty())
            LoadUserCard();
    });
    cardButtons->addStretch(1);
    cardColumn->addLayout(cardButtons);
    cardRow->addWidget(card, 1);

    // --- The rights panel -----------------------------------------------------------------------
    auto *rights = new TOPanel(TabKullanici);
    rights->setObjectName(QStringLiteral("PanelYetki"));
    auto *rightsColumn = new QVBoxLayout(rights);
    rightsColumn->setContentsMargins(6, 4, 6, 6);
    rightsColumn->addWidget(NewCaption(rights, QStringLiteral("KULLANICI YETKİLERİ"), 5));
    TreeYetkiler = new QTreeWidget(rights);
    TreeYetkiler->setObjectName(QStringLiteral("TreeYetkiler"));
    TreeYetkiler->setHeaderHidden(true);
    // Long captions scroll sideways instead of being cut.
    TreeYetkiler->setTextElideMode(Qt::ElideNone);
    TreeYetkiler->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TreeYetkiler->header()->setStretchLastSection(false);
    TreeYetkiler->installEventFilter(this);
    connect(TreeYetkiler, &QTreeWidget::itemDoubleClicked, this, &TLib_Kullanici_FormKullanici::ShowRightDetail);
    rightsColumn->addWidget(TreeYetkiler, 1);
    auto *rightsButtons = new QGridLayout;
    // The fixed width of 10 is undone right away so the grid sizes the buttons; at counts cells
    // three to a row, so 0 spanning 3 fills row 0 and 3, 4, 5 fill row 1's columns 0, 1, 2.
    const auto rightsButton = [&](const QString &caption, const char *name, int at, int span,
                                  void (TLib_Kullanici_FormKullanici::*slot)()) {
        TOBitBtn *b = newButton(rights, caption, name, 10);
        b->setMinimumWidth(0);
        b->setMaximumWidth(QWIDGETSIZE_MAX);
        connect(b, &QAbstractButton::clicked, this, slot);
        rightsButtons->addWidget(b, at / 3, at % 3, 1, span);
    };
    rightsButton(QStringLiteral("Yeni & Hızlı Yetki Düzenleme Ekranı"), "ButtonYetkiEkle", 0, 3,
                 &TLib_Kullanici_FormKullanici::GrantRights);
    rightsButton(QStringLiteral("Sil"), "ButtonYetkiSil", 3, 1, &TLib_Kullanici_FormKullanici::WithdrawRight);
    rightsButton(QStringLiteral("Detay"), "OBitBtn3", 4, 1, &TLib_Kullanici_FormKullanici::ShowRightDetail);
    rightsButton(QStringLiteral("Klonla#"), "ButtonVezne", 5, 1, &TLib_Kullanici_FormKullanici::CloneUser);
    rightsColumn->addLayout(rightsButtons);
    rights->setFixedWidth(245);
    cardRow->addWidget(rights);

    // --- The form's buttons -------------------------------------------------------------------
    auto *buttons = new QHBoxLayout;
    Yeni = AddFormAction(this, Client(), buttons, QStringLiteral("Yeni#F1"), "ActionYeni", QKeySequence(Qt::Key_F1));
    connect(Yeni, &QAction::triggered, this, &TLib_Kullanici_FormKullanici::NewUser);
    Sil = AddFormAction(this, Client(), buttons, QStringLiteral("Sil#F9"), "ActionSil", QKeySequence(Qt::Key_F9));
    ButtonSil = findChild<TOBitBtn *>(QStringLiteral("ButtonSil"));
    connect(Sil, &QAction::triggered, this, &TLib_Kullanici_FormKullanici::DeleteUser);
    buttons->addStretch(1);
    Kapat = AddFormAction(this, Client(), buttons, QStringLiteral("Kapat#[Esc]"), "ActionKapat",
                          QKeySequence(Qt::Key_Escape));
    connect(Kapat, &QAction::triggered, this, &TLib_Kullanici_FormKullanici::CloseCard);
    column->addLayout(buttons);
}

void TLib_Kullanici_FormKullanici::showEvent(QShowEvent *event)
{
    TModuleForm::showEvent(event);
    // The caption is rebuilt on each show with the session's user name, and the branch controls
    // appear only when branches are in use.
    SetCaption(QStringLiteral("KULLANICI İŞLEMLERİ (") + SessionUserName + QLatin1Char(')'));
    PanelSube->setVisible(BranchesInUse);
    PanelSubeFlitre->setVisible(BranchesInUse);
}

bool TLib_Kullanici_FormKullanici::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == ListKullanici) {
            if (enter) {
                OpenSelectedUser();
                return true;
            }
            // Moving in the list leaves the card that was open.
            PageAna->setCurrentWidget(TabBos);
            // Sil is enabled again here because NewUser disables it while a new card is open.
            Sil->setEnabled(true);
        } else if (watched == TreeYetkiler && enter) {
            ShowRightDetail();
            return true;
        }
    }
    // Enter on the list or tree returns true above so the widget does not also handle it; every
    // other event goes on to the base form.
    return TModuleForm::eventFilter(watched, event);
}

bool TLib_Kullanici_FormKullanici::cardShown() const
{
    return PageAna->currentWidget() == TabKullanici;
}

bool TLib_Kullanici_FormKullanici::cardSaved()
{
    // A non-empty openId_ means the card has a stored row; a new card gets the warning and the
    // caller stops.
    if (!openId_.isEmpty())
        return true;
    ShowMessageForm(MessageWarning, SaveCardFirst);
    return false;
}

void TLib_Kullanici_FormKullanici::setCardField(const char *name, const QString &value)
{
    // Only a browsing dataset needs Edit; after Append or an earlier Edit the field is written
    // into the pending row directly.
    if (DataSetKullanici->State() == TDataSetState::Browse)
        DataSetKullanici->Edit();
    DataSetKullanici->FieldByName(QLatin1String(name))->SetAsString(value);
}

void TLib_Kullanici_FormKullanici::showAccount(const QString &firstName, const QString &surname, const QString &email)
{
    EAdi->setText(firstName);
    ESayadi->setText(surname);
    EEmail->setText(email);
}

// --- The list and the card ------------------------------------------------------------------

void TLib_Kullanici_FormKullanici::LoadUserList()
{
    TClientDataSet rows;
    DataSetOpen(rows, UserListSelect(SubeId));
    // The list and lineIds_ are cleared and filled together, so row i of the list always pairs
    // with lineIds_[i].
    ListKullanici->clear();
    lineIds_.clear();
    for (const TUserLine &line : UserLines(rows)) {
        ListKullanici->addItem(line.Name);
        lineIds_ << line.Id;
    }
}

void TLib_Kullanici_FormKullanici::OpenSelectedUser()
{
    const int line = ListKullanici->currentRow();
    // Catches both no selection, which gives -1, and a row without an id.
    if (line < 0 || line >= lineIds_.size()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Lütfen Detayını Görmek İstediğiniz Kullanıcıyı Seçiniz..."));
        return;
    }
    openName_ = ListKullanici->item(line)->text();
    openId_ = lineIds_.at(line);
    LoadUserCard();
}

void TLib_Kullanici_FormKullanici::LoadUserCard()
{
    // The admin user has no card to edit; only the admin page is shown.
    if (openId_ == AdminId) {
        PageAna->setCurrentWidget(TabYonetici);
        return;
    }
    DataSetOpen(*DataSetKullanici, UserCardSelect(openId_));
    DataSetOpen(*DatasetKartklinik, ClinicRowSelect());
    // No row for the id means the user was removed elsewhere, so the open user is dropped and the
    // list refreshed.
    if (DataSetKullanici->IsEmpty()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Seçtiğiniz kullanıcı artık yok; başka bir bilgisayarda "
                                                       "silinmiş olabilir.#Liste yenilendi."));
        openName_.clear();
        openId_.clear();
        LoadUserList();
        PageAna->setCurrentWidget(TabBos);
        return;
    }
    PageAna->setCurrentWidget(TabKullanici);
    // Account names are cleared first so a card with no linked card, or a link to a missing one,
    // shows blanks.
    showAccount({}, {}, {});
    const QString kind = fieldText(*DataSetKullanici, "HESAPTURU");
    // Only these two kinds have a card table; the linked key is quoted with QuotedSql before going
    // into the query.
    if (kind == QLatin1String("Personel") || kind == QLatin1String("Doktor")) {
        const QString table =
            kind == QLatin1String("Doktor") ? QStringLiteral("KARTDOKTOR") : QStringLiteral("KARTPERSONEL");
        DataSetOpen(*DataSet, QStringLiteral("Select ADI, SOYADI, EMAIL From ") + table +
                                  QStringLiteral(" Where CARI_ID = ") +
                                  QuotedSql(fieldText(*DataSetKullanici, "HESAPCARIID")));
        showAccount(fieldText(*DataSet, "ADI"), fieldText(*DataSet, "SOYADI"), fieldText(*DataSet, "EMAIL"));
    }
    // Puts the loaded row into edit mode so setCardField and the bound edits write into it until
    // SaveCard posts or CloseCard cancels.
    DataSetKullanici->Edit();
    Sil->setEnabled(true);
    // A freshly opened card selects the first tree item; WithdrawRight and ShowRightDetail set
    // other positions before reloading.
    treeIndex_ = 0;
    EditKullanici->setText(fieldText(*DataSetKullanici, "KULLANICIADI"));
    // The stored password is never shown: an empty field keeps it.
    EditSifre->clear();
    EditSifre->setPlaceholderText(QStringLiteral("değişmeyecekse boş"));
    CheckKilitli->setChecked(fieldText(*DataSetKullanici, "KILITLIMI") == True);
    CheckMobil->setChecked(fieldText(*DataSetKullanici, "WEBYASAK") == True);
    KSuresiDolsun->setChecked(fieldText(*DataSetKullanici, "KULLANIMSURESIDOLSUN") == True);
    EditSube->clear();
    const QString branch = fieldText(*DataSetKullanici, "SUBE_ID");
    // A blank SUBE_ID means no branch, so no lookup runs and the branch edit stays empty.
    if (!branch.trimmed().isEmpty()) {
        DataSetOpen(*DataSetSube, RowByKeySelect(QStringLiteral("SUBELER"), QStringLiteral("CARI_ID"), branch));
        EditSube->setText(fieldText(*DataSetSube, "UNVANI"));
    }
    // The strong-password option is read from the clinic row, not the user row, so it shows the
    // same value on every card.
    cZorlu->setChecked(fieldText(*DatasetKartklinik, "ZORSIFRE") == True);
    LoadUserRights();
}

void TLib_Kullanici_FormKullanici::selectTreeIndex()
{
    if (QTreeWidgetItem *item = treeItemAt(TreeYetkiler, treeIndex_))
        TreeYetkiler->setCurrentItem(item);
}

void TLib_Kullanici_FormKullanici::LoadUserRights()
{
    DataSetOpen(*DataSetKullaniciYetkiler, UserRightsSelect(openId_));
    const std::vector<TRightNode> view = UserRightsView(RightCatalogue(), RightRows(*DataSetKullaniciYetkiler));
    // With no rights the tree still gets one group item, which IsRightItem rejects, so Sil and
    // Detay do nothing on it.
    if (view.empty())
        FillRightsTree(TreeYetkiler, {{TRightNode::Group, 0, QStringLiteral("Yetkileri"), {}}});
    else
        FillRightsTree(TreeYetkiler, view);
    TreeYetkiler->expandAll();
    // Reselects by position in tree order, since the items were just rebuilt.
    selectTreeIndex();
}

void TLib_Kullanici_FormKullanici::NewUser()
{
    if (!CheckAddRight(SessionUserId, UsersRight))
        return;
    showAccount({}, {}, {});
    EditSifre->clear();
    EditSifre->setPlaceholderText(QString());
    EditSube->clear();
    EditKullanici->clear();
    CheckKilitli->setChecked(false);
    CheckMobil->setChecked(false);
    KSuresiDolsun->setChecked(false);
    // Opened with an empty id; Append then adds the row the new card fills.
    DataSetOpen(*DataSetKullanici, UserCardSelect(QString()));
    DataSetOpen(*DatasetKartklinik, ClinicRowSelect());
    cZorlu->setChecked(fieldText(*DatasetKartklinik, "ZORSIFRE") == True);
    DataSetKullanici->Append();
    PageAna->setCurrentWidget(TabKullanici);
    openName_.clear();
    // An empty openId_ marks the card as new: SaveCard then demands a password and assigns ROWNO,
    // and cardSaved refuses links and rights.
    openId_.clear();
    setCardField("KULLANIMSURESIDOLSUN", False);
    setCardField("KILITLIMI", False);
    EditKullanici->setFocus();
    // Disabled so F9 cannot delete the list's selected user while a new card is being filled.
    Sil->setEnabled(false);
    FillRightsTree(
        TreeYetkiler,
        {{TRightNode::Group, 0, QStringLiteral("Yetkileri"), {{TRightNode::Group, 0, QStringLiteral("Boş"), {}}}}});
    TreeYetkiler->expandAll();
}

void TLib_Kullanici_FormKullanici::SaveCard()
{
    // F2 does nothing unless the card page is shown.
    if (!cardShown())
        return;
    const bool isNew = openId_.isEmpty();
    // A new card already passed the add-right check in NewUser; only changes to an existing user
    // need the edit right.
    if (!isNew && !CheckEditRight(SessionUserId, UsersRight))
        return;
    const QString name = EditKullanici->text();
    const QString password = EditSifre->text();
    if (name.trimmed().isEmpty()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Kullanıcı Adı Boş Girilemez!"));
        return;
    }
    // A new user must have a password; for an existing one an empty field keeps the stored hash.
    if (isNew && password.isEmpty()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Şifre Boş Girilemez!"));
        return;
    }
    // The uniqueness check is skipped when the name is unchanged; on a new card openName_ is
    // empty, so every name is checked, e.g. renaming ali to veli queries veli.
    if (name != openName_ && GetRecordIsExist(UserByNameSelect(name))) {
        ShowMessageForm(MessageWarning, QStringLiteral("Kullanıcı Adı Zaten Kullanılmış!"));
        return;
    }
    if (isNew) {
        // A new row gets its key here; it is read back after Post and becomes openId_.
        setCardField("ROWNO", NewRowNo());
        setCardField("SILINDI", False);
    }
    const QDateTime now = QDateTime::currentDateTime();
    // The date goes in as a date and the time as text, e.g. 14:05 for five past two in the
    // afternoon.
    DataSetKullanici->FieldByName(QStringLiteral("KAYITTARIHI"))->SetAsDate(now.date());
    setCardField("KAYITSAATI", now.time().toString(QStringLiteral("hh:mm")));
    setCardField("KAYDEDEN", SessionUserName);
    setCardField("ADI", EAdi->text());
    setCardField("SOYADI", ESayadi->text());
    setCardField("KILITLIMI", TrueFalse(CheckKilitli->isChecked()));
    setCardField("WEBYASAK", TrueFalse(CheckMobil->isChecked()));
    setCardField("KULLANIMSURESIDOLSUN", TrueFalse(KSuresiDolsun->isChecked()));
    DataSetKullanici->Post();
    const QString id = DataSetKullanici->FieldByName(QStringLiteral("ROWNO"))->AsString();
    // The row, the name, the password's hash and the clinic's option: all of it or none.
    ShowSavingCursor();
    // An empty password sends an empty string in place of a hash.
    SQLGonderUnit(UserCardSaveStatements(*DataSetKullanici, name,
                                         password.isEmpty() ? QString() : HashPassword(password), cZorlu->isChecked()));
    // The posted row is marked as no longer pending, since the unit above already stored it.
    DataSetKullanici->MergeChangeLog();
    // openId_ must be set before LoadUserCard, which loads the card by it.
    openName_ = name;
    openId_ = id;
    LoadUserList();
    LoadUserCard();
    Sil->setEnabled(true);
}

void TLib_Kullanici_FormKullanici::DeleteUser()
{
    // Deletion targets the user selected in the list, not necessarily the open card; a disabled
    // Sil means a new card is open.
    if (!Sil->isEnabled() || !CheckDeleteRight(SessionUserId, UsersRight))
        return;
    const int line = ListKullanici->currentRow();
    if (line < 0 || line >= lineIds_.size()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Lütfen Silmek İstediğiniz Kullanıcıyı Listeden Seçiniz"));
        return;
    }
    const QString id = lineIds_.at(line);
    if (id == AdminId) {
        ShowMessageForm(MessageWarning, QStringLiteral("Admin Kullanıcısı Silinemez !!!"));
        return;
    }
    // A row already removed elsewhere is reported instead of deleted.
    if (!GetRecordIsExist(UserCardSelect(id))) {
        ShowMessageForm(MessageWarning, QStringLiteral("Silinecek veri bulunamadı !"));
    } else if (ShowMessageForm(MessageQuestion, QStringLiteral("Bu kaydı silmek istediğinizden emin misiniz?"))) {
        ShowSavingCursor();
        SQLGonderUnit(UserDeleteStatements(id));
        // Deleting the open user clears openId_ so no later action works on a removed row.
        if (id == openId_) {
            openName_.clear();
            openId_.clear();
        }
    }
    // The list is reloaded and the card closed whether the user was deleted, missing or kept.
    LoadUserList();
    PageAna->setCurrentWidget(TabBos);
}

void TLib_Kullanici_FormKullanici::CloseCard()
{
    // On the empty page this closes the form; from any other page it cancels pending edits and
    // returns to the empty page.
    if (PageAna->currentWidget() == TabBos) {
        reject();
        return;
    }
    // Cancel is only called on an open dataset with a pending edit or insert.
    if (DataSetKullanici->Active() && DataSetKullanici->State() != TDataSetState::Browse)
        DataSetKullanici->Cancel();
    PageAna->setCurrentWidget(TabBos);
    ListKullanici->setFocus();
    Sil->setEnabled(true);
}

void TLib_Kullanici_FormKullanici::FilterBranch()
{
    // The filter changes only when the right check passes, the picker returns and it holds a row;
    // the list is reloaded in every case with the current SubeId.
    if (CheckRight(SessionUserId, QStringLiteral("4220")) && PickBranch(*DAtaSetSubeFlitre) &&
        !DAtaSetSubeFlitre->IsEmpty()) {
        EditSubeFlitre->setText(QStringLiteral("ŞUBE : ") + fieldText(*DAtaSetSubeFlitre, "UNVANI"));
        SubeId = fieldText(*DAtaSetSubeFlitre, "CARI_ID");
    }
    LoadUserList();
}

// --- The card's links -------------------------------------------------------------------------

void TLib_Kullanici_FormKullanici::LinkAccount()
{
    if (!cardSaved())
        return;
    TLib_Kullanici_FormHesapSec picker(this);
    // The picker lists only cards of the session's branch.
    picker.BranchId = SessionBranchId;
    picker.exec();
    if (!picker.Chosen)
        return;
    // The link goes into the pending edit and reaches the database only on SaveCard; the email is
    // shown but not written to the row.
    setCardField("HESAPCARIID", picker.ChosenId);
    setCardField("HESAPTURU", picker.ChosenKind);
    setCardField("ADI", picker.ChosenFirstName);
    setCardField("SOYADI", picker.ChosenSurname);
    showAccount(picker.ChosenFirstName, picker.ChosenSurname, picker.ChosenEmail);
}

void TLib_Kullanici_FormKullanici::UnlinkAccount()
{
    if (!cardSaved())
        return;
    // Clears the same four fields LinkAccount sets; like linking, it is stored only by SaveCard.
    for (const char *field : {"HESAPCARIID", "HESAPTURU", "ADI", "SOYADI"})
        setCardField(field, QString());
    showAccount({}, {}, {});
}

void TLib_Kullanici_FormKullanici::PickUserBranch()
{
    // A cancelled pick or one with no row leaves the branch unchanged.
    if (!PickBranch(*DataSetSube) || DataSetSube->IsEmpty())
        return;
    setCardField("SUBE_ID", fieldText(*DataSetSube, "CARI_ID"));
    EditSube->setText(fieldText(*DataSetSube, "UNVANI"));
}

void TLib_Kullanici_FormKullanici::ClearUserBranch()
{
    setCardField("SUBE_ID", QString());
    EditSube->clear();
}

// --- Rights -----------------------------------------------------------------------------------

void TLib_Kullanici_FormKullanici::GrantRights()
{
    if (!CheckAddRight(SessionUserId, UsersRight) || !cardSaved())
        return;
    TLib_Kullanici_FormYetki picker(openId_, this);
    picker.exec();
    // The result text yok means nothing changed, so the tree is not reloaded.
    if (picker.ResultText == QLatin1String("yok"))
        return;
    LoadUserRights();
    TreeYetkiler->setFocus();
}

void TLib_Kullanici_FormKullanici::WithdrawRight()
{
    QTreeWidgetItem *item = TreeYetkiler->currentItem();
    // Groups, separators and the placeholder match no right row.
    if (!IsRightItem(item) || !CheckDeleteRight(SessionUserId, UsersRight))
        return;
    if (!ShowMessageForm(MessageQuestion, QStringLiteral("Yetkiyi silmek istediğinizden emin misiniz ?")))
        return;
    // The right is found by the open user's id and the item's numeric code.
    SQLGonderWithCursor(RightDelete(RightKey(openId_, QString::number(RightItemCode(item)))));
    // After reload the selection moves to the item above the removed one, e.g. removing position 4
    // selects position 3; max keeps it at 0 for the first item.
    treeIndex_ = std::max(0, treeIndexOf(TreeYetkiler, item) - 1);
    LoadUserRights();
    TreeYetkiler->setFocus();
}

void TLib_Kullanici_FormKullanici::ShowRightDetail()
{
    QTreeWidgetItem *item = TreeYetkiler->currentItem();
    if (!IsRightItem(item))
        return;
    if (!cardSaved() || !CheckEditRight(SessionUserId, UsersRight))
        return;
    TLib_Kullanici_FormYetkiDetayi detail(RightKey(openId_, QString::number(RightItemCode(item))), this);
    detail.exec();
    // Keeps the same tree position after the detail dialog, since the tree is rebuilt.
    treeIndex_ = treeIndexOf(TreeYetkiler, item);
    LoadUserRights();
    TreeYetkiler->setFocus();
}

void TLib_Kullanici_FormKullanici::CloneUser()
{
    // The clone makes users and grants rights: it needs the add right, as both do.
    if (!cardSaved() || !CheckAddRight(SessionUserId, UsersRight))
        return;
    TLib_Kullanici_Klonla ask(this);
    ask.exec();
    // Only the result text Tamam goes on; any other result leaves everything unchanged.
    if (ask.ResultText != QLatin1String("Tamam"))
        return;
    const QString name = ask.EditKullanici->text();
    TClientDataSet found;
    DataSetOpen(found, UserByNameSelect(name));
    TCloneTarget target;
    target.Name = name;
    // An unknown name becomes a new user with a fresh key and the default password's hash; an
    // existing one keeps its key and the user decides whether its old rights go.
    if (found.IsEmpty()) {
        target.Id = NewRowNo();
        target.IsNew = true;
        target.PasswordHash = HashPassword(DefaultUserPassword());
    } else {
        target.Id = fieldText(found, "ROWNO");
        target.DropOldRights = ShowMessageForm(
            MessageQuestion, QStringLiteral("Kullanıcının eski profilini silmek istediğinizden# emin misiniz ?"));
    }
    TClientDataSet source, held;
    DataSetOpen(source, UserRightsSelect(openId_));
    DataSetOpen(held, UserRightsSelect(target.Id));
    // Codes the target already holds are passed on with the source's rights to CloneStatements.
    QSet<QString> heldCodes;
    for (const TRightRow &r : RightRows(held))
        heldCodes.insert(r.Code);
    ShowSavingCursor();
    SQLGonderUnit(CloneStatements(target, RightRows(source), heldCodes));
    // After cloning the card switches to the target: the typed name for a new user, the stored
    // name for an existing one.
    openName_ = target.IsNew ? name : fieldText(found, "KULLANICIADI");
    openId_ = target.Id;
    LoadUserList();
    LoadUserCard();
}
