/*
 * Two consent-form lists share a base that owns the dataset and grid and runs the start-up
 * sequence. On Started the base asks the subclass for a waiting-forms select and lets
 * RefreshSignedDocuments mark newly signed forms. It then calls the subclass's LoadList, so the
 * first list already shows the refreshed state. The per-patient dialog filters by HastaId; the
 * report dialog reads two date edits and a signature combo and reloads through its Getir action.
 * Both take the type filter from OnamTipi and the report invoice mode, and a double-click runs the
 * subclass's OpenCurrent on the current row.
 */
#include "Lib_Search_DijitalForm.h"

#include "ConsentForms.h"
#include "DataSets.h"
#include "Database.h"
#include "DateUtils.h"
#include "Lib_TovekMessage.h"
#include "OBitBtn.h"
#include "OCombo.h"
#include "OEdit.h"
#include "OLabel.h"
#include "Session.h"
#include "Startup.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Each flag column of both lists, whose fields hold 'True' or 'False', gets ImeName "DURUM-1".
TGridColumn flagColumn(const QString &field, const QString &title)
{
    TGridColumn c = PickColumn(field, title, 50);
    c.ImeName = QStringLiteral("DURUM-1");
    return c;
}

// Day.month.year text, the form the date edits start with and range() reads back.
QString trDate(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

TConsentFormsDialog::TConsentFormsDialog(const QString &caption, int width, int height, QWidget *parent)
    : TPickDialog(caption, width, height, parent), DataSet(NewDataSet(QStringLiteral("DataSet")))
{
    ShowResultText.clear();
    CancelResultText = QStringLiteral("Esc");
}

void TConsentFormsDialog::AddList(const QList<TGridColumn> &columns)
{
    // Each subclass constructor must call this, because Started focuses Grid and a double-click
    // relies on this connection.
    Grid = AddGrid(QStringLiteral("GridListe"), DataSet, columns);
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] { OpenCurrent(); });
    AddActions(QString());
}

void TConsentFormsDialog::Started()
{
    TPickDialog::Started();
    // An empty select skips the refresh, as the report returns when a date is invalid; LoadList
    // still runs afterwards.
    const QString waiting = WaitingSelect();
    if (!waiting.isEmpty())
        RefreshSignedDocuments(waiting, OnamTipi, KlinikKodu, RefreshPatient());
    LoadList();
    Grid->setFocus();
}

QString TConsentFormsDialog::TypeCondition() const
{
    return ConsentTypeCondition(OnamTipi, GetReportInvoiceMode());
}

// Returns empty for a closed or empty dataset, so callers can compare the result with 'False'
// without checking first.
QString TConsentFormsDialog::CurrentText(const char *field) const
{
    if (!DataSet->Active() || DataSet->IsEmpty())
        return {};
    return DataSet->FieldByName(QLatin1String(field))->AsString();
}

// --- One patient ------------------------------------------------------------------------

TLib_Search_FormDijitalForm::TLib_Search_FormDijitalForm(QWidget *parent)
    : TConsentFormsDialog(QStringLiteral("İMZALANAN DİJİTAL ONAM FORMLARI"), 700, 420, parent)
{
    AddList({PickColumn(QStringLiteral("SIGNED_DATE"), QStringLiteral("TARİH"), 90),
             PickColumn(QStringLiteral("SAAT"), QStringLiteral("SAAT"), 50),
             PickColumn(QStringLiteral("DOC_NAME"),
                        QStringLiteral("İMZALANAN BELGE (Çift tıklayarak belgeye ulaşabilirsiniz)")),
             flagColumn(QStringLiteral("LINK_ID"), QStringLiteral("ONAY"))});
}

void TLib_Search_FormDijitalForm::LoadList()
{
    DataSetOpen(*DataSet, SignedDocumentsOfPatientSelect(HastaId, TypeCondition()));
}

QString TLib_Search_FormDijitalForm::WaitingSelect() const
{
    return WaitingDocumentsOfPatientSelect(HastaId, TypeCondition());
}

void TLib_Search_FormDijitalForm::OpenCurrent()
{
    // Only signed rows open. Any LINK_ID other than 'False', including empty, goes on to the link.
    if (!DataSet->Active() || DataSet->IsEmpty() || CurrentText("LINK_ID") == QLatin1String("False"))
        return;
    OpenSignedDocument(CurrentText("DOC_VIEW_LINK"));
}

// --- Report of a date range ---------------------------------------------------------------

TLib_Search_FormDijitalFormAll::TLib_Search_FormDijitalFormAll(QWidget *parent)
    : TConsentFormsDialog(QStringLiteral("DİJİTAL ONAM FORMLARI RAPOR EKRANI"), 980, 540, parent)
{
    auto *row = new QHBoxLayout;
    // Each date edit starts at today, so the first load covers only today's forms.
    const auto dateEdit = [&](const QString &name, const QString &caption) {
        auto *label = new TOLabel(Client());
        label->SetCaption(caption);
        auto *edit = new TOEdit(Client());
        edit->setObjectName(name);
        edit->SetTovekEditStyle(Tovek_esTarih);
        edit->setFixedWidth(110);
        edit->setText(trDate(QDate::currentDate()));
        row->addWidget(label);
        row->addWidget(edit);
        return edit;
    };
    EditTarih1 = dateEdit(QStringLiteral("EditTarih1"), QStringLiteral(">="));
    EditTarih2 = dateEdit(QStringLiteral("EditTarih2"), QStringLiteral("<="));
    auto *imza = new TOLabel(Client());
    imza->SetCaption(QStringLiteral("İmza Durumu"));
    ComboImza = new TOCombo(Client());
    ComboImza->setObjectName(QStringLiteral("ComboImza"));
    // Index 0 is blank and means every form; indexes 1 and 2 select SignatureCondition's waiting
    // and signed filters.
    ComboImza->addItems({QString(), QStringLiteral("İmzalanmayan"), QStringLiteral("İmzalanan")});
    ComboImza->setMinimumWidth(140);
    row->addWidget(imza);
    row->addWidget(ComboImza);
    ActionGetir = new QAction(QStringLiteral("Getir#"), this);
    ActionGetir->setObjectName(QStringLiteral("ActionGetir"));
    connect(ActionGetir, &QAction::triggered, this, [this] { LoadList(); });
    auto *getir = new TOBitBtn(Client());
    getir->SetAction(ActionGetir);
    getir->setFixedSize(100, 28);
    row->addWidget(getir);
    row->addStretch(1);
    Column()->addLayout(row);
    AddList({PickColumn(QStringLiteral("SIGNED_DATE"), QStringLiteral("TARİH"), 90),
             PickColumn(QStringLiteral("SAAT"), QStringLiteral("SAAT"), 50),
             PickColumn(QStringLiteral("HASTAUNVANI"), QStringLiteral("HASTA"), 180),
             PickColumn(QStringLiteral("DOC_NAME"),
                        QStringLiteral("BELGE (İmzalanan belgeye çift tıklayarak belgeye ulaşabilirsiniz)")),
             flagColumn(QStringLiteral("LINK_ID"), QStringLiteral("ONAY")),
             PickColumn(QStringLiteral("SONRANDEVUTARIHI"), QStringLiteral("SON RANDEVU T."), 110),
             flagColumn(QStringLiteral("ISKVKKONAYVAR"), QStringLiteral("KVKK")),
             flagColumn(QStringLiteral("SMSGONDERIM"), QStringLiteral("SMS"))});
}

// Both edits are checked before either is converted. IsValidTrDate returns nonzero for text it
// rejects, and the first bad edit stops with a single warning.
bool TLib_Search_FormDijitalFormAll::range(QDate &from, QDate &to) const
{
    for (TOEdit *edit : {EditTarih1, EditTarih2}) {
        if (IsValidTrDate(edit->text(), SessionLanguage) != 0) {
            ShowMessageForm(MessageWarning, QStringLiteral("Lütfen geçerli bir tarih giriniz (gg.aa.yyyy)."));
            return false;
        }
    }
    from = TrToDate(EditTarih1->text(), SessionLanguage);
    to = TrToDate(EditTarih2->text(), SessionLanguage);
    return true;
}

// With a bad date the dataset is not reopened, so the previous rows stay in the grid.
void TLib_Search_FormDijitalFormAll::LoadList()
{
    QDate from, to;
    if (range(from, to))
        DataSetOpen(*DataSet,
                    ConsentReportSelect(from, to, TypeCondition(), SignatureCondition(ComboImza->currentIndex())));
}

QString TLib_Search_FormDijitalFormAll::WaitingSelect() const
{
    QDate from, to;
    if (!range(from, to))
        return {};
    return WaitingDocumentsInRangeSelect(from, to, TypeCondition());
}

// A row opens its link whenever LINK_ID is anything other than 'False'. A waiting row never opens.
void TLib_Search_FormDijitalFormAll::OpenCurrent()
{
    if (!DataSet->Active() || DataSet->IsEmpty())
        return;
    if (CurrentText("LINK_ID") != QLatin1String("False")) {
        OpenSignedDocument(CurrentText("DOC_VIEW_LINK"));
        return;
    }
    // A waiting form whose link was not sent by SMS: the link goes to the
    // clipboard, to be handed to the patient another way.
    if (CurrentText("SMSGONDERIM") == QLatin1String("False"))
        QApplication::clipboard()->setText(CurrentText("DOC_VIEW_LINK"));
}
