/*
 * Builds the SMS and e-mail settings page. The SMS account box and the mail server box sit side by
 * side above a box of bulk message templates, all inside a vertical scroll area. Four owned
 * datasets back the page: SMSEXPLORER and MESAJLAR rows narrowed by the form's SmsRowFilter, the
 * EMAILSERVIS row with ROWNO 1, and ANKETLISTESI for survey titles. Enter opens the datasets and
 * fills the check boxes and the survey caption. Each Kaydet button posts and saves its own
 * dataset, while passwords are written separately through StoreSecret. TTemplateMemo keeps each
 * template to a single line of at most TemplateMaxLength characters.
 */
#include "SettingsMessagingPage.h"

#include "DataSetSave.h"
#include "DataSets.h"
#include "Database.h"
#include "EditorForm.h"
#include "Launchers.h"
#include "Lib_Ayarlar_FormAyarlar.h"
#include "Lib_TovekMessage.h"
#include "OBitBtn.h"
#include "OCheckBox.h"
#include "ODBEdit.h"
#include "OLabel.h"
#include "O_ComponentConst.h"
#include "PickLaunchers.h"
#include "SecretEdit.h"
#include "Session.h"
#include "SettingsRows.h"
#include "TextHelpers.h"
#include "WebPages.h"

#include <QClipboard>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// This is the shared success text for the three save buttons.
const QString Saved = QStringLiteral("Bilgiler başarı ile kaydedildi...");

// Creates a TOBitBtn with an object name and caption, fixed to the given width and a height of 26
// pixels.
TOBitBtn *button(QWidget *parent, const char *name, const QString &caption, int width)
{
    auto *b = new TOBitBtn(parent);
    b->setObjectName(QLatin1String(name));
    b->SetCaption(caption);
    b->setFixedSize(width, 26);
    return b;
}

// A line of text that wraps inside its box.
QLabel *wrappedLine(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setFont(ComponentFont());
    label->setWordWrap(true);
    return label;
}

} // namespace

// --- Template memo ------------------------------------------------------------------

TTemplateMemo::TTemplateMemo(QWidget *parent) : TODBMemo(parent)
{
    // Tab moves the focus instead of inserting a tab. Wrapping at the widget width, with no
    // horizontal bar, lets a one-line template show over several visual lines.
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int TTemplateMemo::room() const
{
    // Returns how many characters may still be entered: the limit minus the current length, plus
    // the selected length, because typing or pasting replaces the selection. For example, with a
    // limit of 160, 150 characters of text and 4 selected, the room is 14.
    return TemplateMaxLength - int(toPlainText().size()) + int(textCursor().selectedText().size());
}

void TTemplateMemo::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return; // a template is one line
    const QString typed = event->text();
    // Only printable text typed without Ctrl counts against the room, so Backspace, arrow keys and
    // Ctrl shortcuts still work in a full memo. A keystroke whose text exceeds the room is dropped
    // whole.
    if (!typed.isEmpty() && typed.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier) &&
        int(typed.size()) > room())
        return;
    TODBMemo::keyPressEvent(event);
}

void TTemplateMemo::insertFromMimeData(const QMimeData *source)
{
    QString pasted = source->text();
    // CRLF is replaced first so that a Windows line break becomes one space rather than two.
    pasted.replace(QLatin1String("\r\n"), QLatin1String(" "));
    pasted.replace(QLatin1Char('\n'), QLatin1Char(' '));
    pasted.replace(QLatin1Char('\r'), QLatin1Char(' '));
    // qMax guards against a negative room, which occurs when the stored text is already longer
    // than the limit; the paste then inserts nothing.
    pasted.truncate(qMax(0, room()));
    insertPlainText(pasted);
}

// --- Page ---------------------------------------------------------------------------

TSettingsMessagingPage::TSettingsMessagingPage(TLib_Ayarlar_FormAyarlar &form)
    : TSettingsPage(form, QStringLiteral("TabSMS"), QStringLiteral("SMS VE EMAİL AYARLARI"))
{
    // The datasets are created here but opened only in Enter. Until then Active() is false, and
    // the save slots return early.
    DataSetSms = OwnDataSet(this, "DataSetSms");
    DataSetMesajlar = OwnDataSet(this, "DataSetMesajlar");
    DataSetEmail = OwnDataSet(this, "DataSetEmail");
    DataSetAnket = OwnDataSet(this, "DataSetAnket");

    // The page body holds only the scroll area, and every box lives on the content widget, so the
    // whole page scrolls when its height is small.
    auto *scroll = new QScrollArea(Body());
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    scroll->setWidget(content);
    auto *bodyLayout = new QVBoxLayout(Body());
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(scroll);

    // Each edit is bound to one field of the given dataset and added to the box as a captioned
    // row.
    const auto edit = [](const TSettingsBox &box, const QString &caption, TClientDataSet *d, const char *field,
                         const char *name) {
        auto *e = new TODBEdit(box.Box);
        e->setObjectName(QLatin1String(name));
        e->Bind(d, QLatin1String(field));
        AddSettingsRow(box, caption, e);
        return e;
    };
    // Password edits are not bound to any field; their new value is written on save through
    // StoreSecret.
    const auto secret = [](const TSettingsBox &box, const char *name) {
        auto *e = new TSecretEdit(box.Box);
        e->setObjectName(QLatin1String(name));
        AddSettingsRow(box, QStringLiteral("Şifre"), e);
        return e;
    };

    const TSettingsBox sms = MakeSettingsBox(content, QStringLiteral("SMS SUNUCU AYARLARI"));
    SMSExKullanici = edit(sms, QStringLiteral("Kullanıcı Adı"), DataSetSms, "KULLANICI", "SMSExKullanici");
    SMSExSifre = secret(sms, "SMSExSifre");
    auto *smsButtons = new QHBoxLayout;
    auto *saveSms = button(sms.Box, "OBitBtn22", QStringLiteral("Kaydet"), 90);
    // The balance button saves the account first; see ShowBalance.
    auto *balance = button(sms.Box, "OBitBtn20", QStringLiteral("Kalan Kredi Durumunu Göster"), 210);
    smsButtons->addWidget(balance);
    smsButtons->addStretch(1);
    smsButtons->addWidget(saveSms);
    sms.Rows->addRow(smsButtons);
    connect(saveSms, &QAbstractButton::clicked, this, &TSettingsMessagingPage::SaveSmsAccount);
    connect(balance, &QAbstractButton::clicked, this, &TSettingsMessagingPage::ShowBalance);

    const TSettingsBox mail = MakeSettingsBox(content, QStringLiteral("EMAİL SUNUCU AYARLARI"));
    edit(mail, QStringLiteral("SMTP Server"), DataSetEmail, "SMTP", "EditSmtp");
    edit(mail, QStringLiteral("Kullanıcı Adı"), DataSetEmail, "KULLANICI", "EditEmailKullanici");
    EmailSifre = secret(mail, "EmailSifre");
    edit(mail, QStringLiteral("Port"), DataSetEmail, "PORT", "EditPort");
    auto *saveMail = button(mail.Box, "OBitBtn23", QStringLiteral("Kaydet"), 90);
    mail.Rows->addRow(QString(), saveMail);
    connect(saveMail, &QAbstractButton::clicked, this, &TSettingsMessagingPage::SaveEmailAccount);

    const TSettingsBox templates = MakeSettingsBox(content, QStringLiteral("TOPLU MESAJ ŞABLON AYARLARI"));
    auto *info = wrappedLine(
        templates.Box, QStringLiteral("Onam ve KVKK sözleşmeleriniz %1 adresinde, SMS hesabınız %2 adresinde "
                                      "tutulur. Hazırladığımız şablonları \"Mesaj Şablonları Yükle\" ile "
                                      "yükleyebilirsiniz.")
                           .arg(MakerPageAddress(TMakerPage::Consent), MakerPageAddress(TMakerPage::SmsProvider)));
    templates.Rows->addRow(info);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    const auto &all = MessageTemplates();
    // Templates fill a two-column grid, and each template takes two rows, with the caption above
    // its memo. For example, i = 3 gives r = 2 and c = 1, so the caption goes to row 2 and the
    // memo to row 3 of column 1.
    for (int i = 0; i < int(all.size()); ++i) {
        auto *caption = new TOLabel(templates.Box);
        caption->SetCaption(all[size_t(i)].Caption);
        auto *memo = new TTemplateMemo(templates.Box);
        // The object name "Memo" plus the column is what Memo() searches for, so it must be unique
        // for each column.
        memo->setObjectName(QStringLiteral("Memo") + all[size_t(i)].Column);
        memo->Bind(DataSetMesajlar, all[size_t(i)].Column);
        memo->setFixedHeight(46);
        const int r = (i / 2) * 2, c = i % 2;
        grid->addWidget(caption, r, c);
        grid->addWidget(memo, r + 1, c);
    }
    templates.Rows->addRow(grid);

    // All three switches carry the caption "Aktif"; the label placed before each one in the switch
    // row says which message it turns on.
    const auto active = [&](const char *name) {
        auto *c = new TOCheckBox(templates.Box);
        c->setObjectName(QLatin1String(name));
        c->SetCaption(QStringLiteral("Aktif"));
        return c;
    };
    cAnket = active("cAnket");
    CHosgeldin = active("CHosgeldin");
    cOnlineOdeme = active("cOnlineOdeme");
    auto *switches = new QHBoxLayout;
    const auto switchLabel = [&](const QString &caption, TOCheckBox *box) {
        switches->addWidget(NewCaption(templates.Box, caption));
        switches->addWidget(box);
        switches->addSpacing(12);
    };
    switchLabel(QStringLiteral("Anket Mesajı"), cAnket);
    switchLabel(QStringLiteral("Hoşgeldin Mesajı"), CHosgeldin);
    switchLabel(QStringLiteral("Online Ödeme Mesajı"), cOnlineOdeme);
    switches->addStretch(1);
    templates.Rows->addRow(switches);

    EditKvkkLink = new TODBEdit(templates.Box);
    EditKvkkLink->setObjectName(QStringLiteral("EditKvkkLink"));
    EditKvkkLink->Bind(DataSetMesajlar, QStringLiteral("KVKKLINK"));
    AddSettingsRow(templates, QStringLiteral("KVKK Linki"), EditKvkkLink);

    // This read-only line shows the title of the chosen survey, while the survey's ROWNO is kept
    // in ANKETLINK_OTOMATIK. The event filter turns a double click on it into ChooseSurvey.
    LabelAnket = new QLineEdit(templates.Box);
    LabelAnket->setObjectName(QStringLiteral("LabelAnket"));
    LabelAnket->setReadOnly(true);
    LabelAnket->installEventFilter(this);
    auto *pick = button(templates.Box, "ButtonDoktorSec", QStringLiteral("..."), 28);
    pick->setToolTip(QStringLiteral("Anket Seç"));
    auto *remove = button(templates.Box, "ButtonDoktorSil", QStringLiteral("X"), 28);
    remove->setToolTip(QStringLiteral("Anketi Kaldır"));
    connect(pick, &QAbstractButton::clicked, this, &TSettingsMessagingPage::ChooseSurvey);
    connect(remove, &QAbstractButton::clicked, this, &TSettingsMessagingPage::RemoveSurvey);
    auto *surveyRow = new QHBoxLayout;
    surveyRow->setSpacing(2);
    surveyRow->addWidget(LabelAnket, 1);
    surveyRow->addWidget(pick);
    surveyRow->addWidget(remove);
    templates.Rows->addRow(NewCaption(templates.Box, QStringLiteral("Anket mesajında gönderilecek anket :")),
                           surveyRow);

    // The placeholders in two lines, so that they fit beside nothing at 1024 x 600.
    auto *placeholders = new QGridLayout;
    placeholders->setHorizontalSpacing(10);
    placeholders->addWidget(NewCaption(templates.Box, QStringLiteral("Tıklayarak kopyala :")), 0, 0);
    int index = 0;
    // There are nine placeholders, five per grid row after the caption in column 0. For example,
    // index 6 lands in row 1, column 2.
    for (const char *p : {"{adsoyad}", "{randevutarih}", "{randevugun}", "{randevuay}", "{randevusaat}", "{tutar}",
                          "{klinikunvani}", "{kliniktel}", "{anketlink}"}) {
        TOLabel *l = NewCaption(templates.Box, QLatin1String(p));
        l->Tag = 5;
        l->setCursor(Qt::PointingHandCursor);
        // The event filter copies the label's text to the clipboard when it is pressed.
        l->installEventFilter(this);
        placeholders->addWidget(l, index / 5, 1 + index % 5);
        ++index;
    }
    // The stretch in column 6, after the five placeholder columns, keeps the placeholders packed
    // to the left.
    placeholders->setColumnStretch(6, 1);
    templates.Rows->addRow(placeholders);

    auto *help = wrappedLine(
        templates.Box, QStringLiteral("Anket Sistemi :  1.Sol menüden anketlerinizi tanımlayın. 2.Üst tarafta "
                                      "gönderilecek anketi seçin. 3. Anket mesajınızı aktif hale getirin. 4. Hasta "
                                      "hesap ekranında Tedavisi Bitti durumuna getirin "));
    templates.Rows->addRow(help);
    auto *templateButtons = new QHBoxLayout;
    auto *defaults = button(templates.Box, "OBitBtn62", QStringLiteral("Mesaj Şablonları Yükle"), 180);
    auto *saveTemplates = button(templates.Box, "OBitBtn21", QStringLiteral("Kaydet"), 90);
    templateButtons->addWidget(defaults);
    templateButtons->addStretch(1);
    templateButtons->addWidget(saveTemplates);
    templates.Rows->addRow(templateButtons);
    connect(defaults, &QAbstractButton::clicked, this, &TSettingsMessagingPage::LoadDefaultTexts);
    connect(saveTemplates, &QAbstractButton::clicked, this, &TSettingsMessagingPage::SaveTemplates);

    auto *top = new QHBoxLayout;
    top->addWidget(sms.Box, 1);
    top->addWidget(mail.Box, 1);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 4, 0);
    column->addLayout(top);
    column->addWidget(templates.Box);
}

QString TSettingsMessagingPage::text(TClientDataSet &d, const char *field) const
{
    // Returns an empty string for a closed or empty dataset, so callers can test isEmpty without
    // checking the dataset's state.
    return d.Active() && !d.IsEmpty() ? d.FieldByName(QLatin1String(field))->AsString() : QString();
}

void TSettingsMessagingPage::set(TClientDataSet &d, const char *field, const QString &value)
{
    // The value is written only if the dataset is in Edit or Insert after EditCurrentRow; in any
    // other state it is dropped without notice.
    EditCurrentRow(d);
    if (d.State() == TDataSetState::Edit || d.State() == TDataSetState::Insert)
        d.FieldByName(QLatin1String(field))->SetAsString(value);
}

TTemplateMemo *TSettingsMessagingPage::Memo(const QString &column) const
{
    // Finds a template memo by the object name given in the constructor; returns null when no
    // template has that column.
    return findChild<TTemplateMemo *>(QStringLiteral("Memo") + column);
}

void TSettingsMessagingPage::openSmsAccount()
{
    const QString filter = Form().SmsRowFilter;
    // The filter limits the query to the form's row. StartMissingSettingsRow is given the table,
    // ROWNO "1" and the branch that BranchOfFilter derives from the filter and SessionBranchId.
    DataSetOpen(*DataSetSms, QStringLiteral("Select * From SMSEXPLORER Where ") + filter);
    StartMissingSettingsRow(*DataSetSms, QStringLiteral("SMSEXPLORER"), QStringLiteral("1"),
                            BranchOfFilter(filter, SessionBranchId));
    // The password edit learns only whether a password is stored, never its text.
    SMSExSifre->ShowStored(!text(*DataSetSms, "SIFRE").isEmpty());
}

void TSettingsMessagingPage::Enter()
{
    // This makes sure a row with ROWNO "1" exists, checked without the branch filter that
    // openSmsAccount uses next.
    if (!GetRecordIsExist(QStringLiteral("Select * From SMSEXPLORER Where ROWNO='1'")))
        SQLGonder(QStringLiteral("INSERT INTO SMSEXPLORER (ROWNO) VALUES('1')"));
    openSmsAccount();
    const QString filter = Form().SmsRowFilter;
    DataSetOpen(*DataSetMesajlar, QStringLiteral("Select * From MESAJLAR Where ") + filter);
    StartMissingSettingsRow(*DataSetMesajlar, QStringLiteral("MESAJLAR"), QStringLiteral("1"),
                            BranchOfFilter(filter, SessionBranchId));
    // An empty KVKK link is prefilled with the consent page link. The row stays in edit until the
    // user saves it.
    if (DataSetMesajlar->Active() && text(*DataSetMesajlar, "KVKKLINK").isEmpty())
        set(*DataSetMesajlar, "KVKKLINK", ConsentPageLink());
    DataSetOpen(*DataSetEmail, QStringLiteral("Select * From EMAILSERVIS Where ROWNO = '1'"));
    // A missing mail row is appended with ROWNO 1 and stays pending until SaveEmailAccount posts
    // it.
    if (DataSetEmail->Active() && DataSetEmail->IsEmpty()) {
        DataSetEmail->Append();
        DataSetEmail->FieldByName(QStringLiteral("ROWNO"))->SetAsString(QStringLiteral("1"));
    }
    EmailSifre->ShowStored(!text(*DataSetEmail, "SIFRE").isEmpty());
    DataSetOpen(*DataSetAnket, QStringLiteral("Select * From ANKETLISTESI"));
    LabelAnket->clear();
    const QString survey = text(*DataSetMesajlar, "ANKETLINK_OTOMATIK");
    // The caption is found by locating the stored ROWNO in ANKETLISTESI; an empty or unknown ROWNO
    // leaves it blank.
    if (DataSetAnket->Active() && !survey.isEmpty() && DataSetAnket->Locate(QStringLiteral("ROWNO"), survey))
        LabelAnket->setText(DataSetAnket->FieldByName(QStringLiteral("BASLIK"))->AsString());
    // Flags are stored as text; any value other than exactly "True" reads as unchecked.
    const auto on = [this](const char *field) { return text(*DataSetMesajlar, field) == QLatin1String("True"); };
    cAnket->setChecked(on("ANKET_OTOMATIK"));
    CHosgeldin->setChecked(on("HOSGELDIN_OTOMATIK"));
    cOnlineOdeme->setChecked(on("ONLINEODEME_OTOMATIK"));
}

bool TSettingsMessagingPage::storeSmsAccount()
{
    if (!DataSetSms->Active())
        return false;
    // The bound fields are posted and saved before the password is written, since the password
    // goes through a separate StoreSecret call keyed by this row's ROWNO.
    PostPendingRow(*DataSetSms);
    SaveDataSet(*DataSetSms);
    if (SMSExSifre->Changed()) {
        if (!StoreSecret(QStringLiteral("SMSEXPLORER"), text(*DataSetSms, "ROWNO"), QStringLiteral("SIFRE"),
                         SMSExSifre->NewSecret()))
            return false;
        // Reopening the dataset refreshes the stored-password indicator after the secret has been
        // written.
        openSmsAccount();
    }
    return true;
}

void TSettingsMessagingPage::SaveSmsAccount()
{
    if (storeSmsAccount())
        ShowMessageForm(MessageInfo, Saved);
}

void TSettingsMessagingPage::ShowBalance()
{
    // The account is saved first, so the balance dialog works with the details currently entered.
    if (storeSmsAccount())
        OpenSmsBalance(Form().SmsRowFilter);
}

void TSettingsMessagingPage::SaveEmailAccount()
{
    TClientDataSet &mail = *DataSetEmail;
    if (!mail.Active())
        return;
    // An empty dataset gets a new row; otherwise the current row is put into edit. Either way
    // ROWNO is forced to 1 so the row matches the query in Enter.
    if (mail.State() == TDataSetState::Browse && mail.IsEmpty())
        mail.Append();
    else
        EditCurrentRow(mail);
    mail.FieldByName(QStringLiteral("ROWNO"))->SetAsString(QStringLiteral("1"));
    mail.Post();
    SaveDataSet(mail);
    if (EmailSifre->Changed()) {
        // If storing the password fails, the slot returns without showing the success message.
        if (!StoreSecret(QStringLiteral("EMAILSERVIS"), QStringLiteral("1"), QStringLiteral("SIFRE"),
                         EmailSifre->NewSecret()))
            return;
        DataSetOpen(mail, QStringLiteral("Select * From EMAILSERVIS Where ROWNO = '1'"));
        EmailSifre->ShowStored(!text(mail, "SIFRE").isEmpty());
    }
    ShowMessageForm(MessageInfo, Saved);
}

void TSettingsMessagingPage::SaveTemplates()
{
    TClientDataSet &rows = *DataSetMesajlar;
    if (!rows.Active())
        return;
    const QString link = text(rows, "KVKKLINK").trimmed();
    // An empty link is allowed, but a non-empty one must pass IsWebAddress. If it does not,
    // nothing is saved, including the check boxes.
    if (!link.isEmpty() && !IsWebAddress(link)) {
        ShowMessageForm(MessageWarning, QStringLiteral("KVKK linki http:// veya https:// ile başlayan geçerli bir "
                                                       "internet adresi olmalıdır !"));
        return;
    }
    // The check box states reach the row only here, so ticking a switch without pressing Kaydet
    // stores nothing.
    if (rows.State() == TDataSetState::Browse && rows.IsEmpty()) {
        rows.Append();
        rows.FieldByName(QStringLiteral("ROWNO"))->SetAsString(QStringLiteral("1"));
    }
    set(rows, "HOSGELDIN_OTOMATIK", TrueFalse(CHosgeldin->isChecked()));
    set(rows, "ONLINEODEME_OTOMATIK", TrueFalse(cOnlineOdeme->isChecked()));
    set(rows, "ANKET_OTOMATIK", TrueFalse(cAnket->isChecked()));
    PostPendingRow(rows);
    SaveDataSet(rows);
    ShowMessageForm(MessageInfo, Saved);
}

void TSettingsMessagingPage::LoadDefaultTexts()
{
    // Nothing happens unless the dataset is open and the user confirms the question.
    if (!DataSetMesajlar->Active() ||
        !ShowMessageForm(MessageQuestion, QStringLiteral("Sizin için hazırlamış olduğumuz sms şablonları "
                                                         "yüklenecektir. Emin misiniz ? # ")))
        return;
    // The default texts are written into the row and posted, but SaveDataSet is not called. They
    // reach the database only through SaveTemplates, as the closing message tells the user.
    for (const TMessageTemplate &t : MessageTemplates())
        set(*DataSetMesajlar, t.Column.toLatin1().constData(), t.DefaultText);
    PostPendingRow(*DataSetMesajlar);
    ShowMessageForm(MessageInfo, QStringLiteral("Şablonlar yüklendi. Kaydet tuşuna basarak şablonlarınızı "
                                                "kullanabilirsiniz. "));
}

void TSettingsMessagingPage::ChooseSurvey()
{
    TClientDataSet chosen;
    // A cancelled pick or an empty result leaves the stored survey unchanged.
    if (!PickSurvey(chosen) || !chosen.Active() || chosen.IsEmpty())
        return;
    set(*DataSetMesajlar, "ANKETLINK_OTOMATIK", chosen.FieldByName(QStringLiteral("ROWNO"))->AsString());
    LabelAnket->setText(chosen.FieldByName(QStringLiteral("BASLIK"))->AsString());
}

void TSettingsMessagingPage::RemoveSurvey()
{
    // Removal is refused while the survey message is ticked. This tests the check box on screen,
    // not the stored flag.
    if (cAnket->isChecked()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Anket aktif durumdayken anket linkini silemezsiniz !"));
        return;
    }
    LabelAnket->clear();
    set(*DataSetMesajlar, "ANKETLINK_OTOMATIK", QString());
}

bool TSettingsMessagingPage::eventFilter(QObject *watched, QEvent *event)
{
    // Double-clicking the survey field opens the same picker as the "..." button.
    if (watched == LabelAnket && event->type() == QEvent::MouseButtonDblClick) {
        ChooseSurvey();
        return true;
    }
    // The only other watched objects are the placeholder labels; a press on one copies its text to
    // the clipboard and consumes the click.
    if (event->type() == QEvent::MouseButtonPress && watched != LabelAnket) {
        if (auto *label = qobject_cast<TOLabel *>(watched)) {
            QGuiApplication::clipboard()->setText(label->text());
            return true;
        }
    }
    return TSettingsPage::eventFilter(watched, event);
}
