/*
 * Table-driven list pickers. Each TListPickSpec gives a caption, a select builder, the key table
 * and field, the grid columns and optional switches. TListPickDialog builds one grid from the
 * spec, with an optional branch header, search edit and letter filter. LoadList runs the spec's
 * select with the dialog itself as its argument, so a select can read BranchId or dynamic
 * properties. ChooseCurrent reads the chosen row by key into DataSetSecim, or with
 * ZeroRowWhenEmpty looks the key up and adds a row keyed "0" when nothing is found. The subclasses
 * at the end only hand their spec to the base.
 */
#include "ListPickers.h"

#include "DataSets.h"
#include "Database.h"
#include "OEdit.h"
#include "PickSql.h"
#include "Session.h"
#include "SqlText.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

// A constant select is wrapped so it has the same function type as the selects that read the
// dialog.
std::function<QString(const TPickDialog &)> fixedSelect(const QString &select)
{
    return [select](const TPickDialog &) { return select; };
}

// The short code lists: a code, its text, chosen with "Tamam#Enter".
TListPickSpec codeList(const QString &caption, const QString &table, const QString &textField)
{
    TListPickSpec s;
    s.Caption = caption;
    s.Select = fixedSelect(QStringLiteral("Select * From ") + table + QStringLiteral(" Order By KOD"));
    s.Table = table;
    s.KeyField = QStringLiteral("KOD");
    // The text column uses the field name as its caption, so the ADI column is headed "ADI".
    s.Columns = {PickColumn(QStringLiteral("KOD"), QStringLiteral("KOD"), 80), PickColumn(textField, textField)};
    s.ChooseCaption = QStringLiteral("Tamam#Enter");
    return s;
}

TListPickSpec doctorSpec()
{
    TListPickSpec s;
    s.Caption = QStringLiteral("DOKTOR SEÇİNİZ");
    s.Width = 340;
    // The select is built when the list loads, so it follows the dialog's BranchId at that moment.
    s.Select = [](const TPickDialog &d) {
        return QStringLiteral("Select * From KARTDOKTOR WHERE SILINDI <> 'True'") + BranchCondition(d.BranchId) +
               QStringLiteral(" Order By SIRANO,UNVANI");
    };
    s.Table = QStringLiteral("KARTDOKTOR");
    s.KeyField = QStringLiteral("CARI_ID");
    s.Columns = {PickColumn(QStringLiteral("UNVANI"), QStringLiteral("DOKTORLAR"))};
    s.GridName = QStringLiteral("GridSMS");
    s.SearchField = QStringLiteral("UNVANI");
    s.BranchHeader = true;
    s.DelayedDoubleClick = true;
    return s;
}

TListPickSpec patientGroupSpec()
{
    TListPickSpec s;
    s.Caption = QStringLiteral("HASTA GRUBU SEÇİNİZ");
    s.Width = 340;
    s.Select = [](const TPickDialog &d) {
        // Here the branch condition must open the WHERE clause itself, because the select has no
        // other condition.
        return QStringLiteral("Select * From HASTAGRUPLARI") + BranchCondition(d.BranchId, QStringLiteral("WHERE")) +
               QStringLiteral(" Order By HASTAGRUBU");
    };
    s.Table = QStringLiteral("HASTAGRUPLARI");
    s.KeyField = QStringLiteral("ROWNO");
    s.Columns = {PickColumn(QStringLiteral("HASTAGRUBU"), QStringLiteral("HASTA GRUPLARI"))};
    s.BranchHeader = true;
    // BranchId is overwritten from the session in Started, before the base Started runs.
    s.BranchFromSession = true;
    return s;
}

TListPickSpec laboratorySpec()
{
    TListPickSpec s;
    s.Caption = QStringLiteral("LABORATUVAR SEÇİNİZ");
    s.Width = 340;
    s.Select = [](const TPickDialog &d) {
        return QStringLiteral("Select * From KARTLABARATUAR WHERE SILINDI <> 'True'") + BranchCondition(d.BranchId) +
               QStringLiteral(" Order By UNVANI");
    };
    s.Table = QStringLiteral("KARTLABARATUAR");
    s.KeyField = QStringLiteral("CARI_ID");
    s.Columns = {PickColumn(QStringLiteral("UNVANI"), QStringLiteral("LABORATUVAR"))};
    s.BranchHeader = true;
    s.SelectionIsList = true;
    return s;
}

TListPickSpec tariffSpec()
{
    TListPickSpec s;
    s.Caption = QStringLiteral("TARİFE SEÇİNİZ");
    s.Select = fixedSelect(QStringLiteral("Select * From TARIFEADLARI ORDER BY ROWNO"));
    s.Table = QStringLiteral("TARIFEADLARI");
    s.KeyField = QStringLiteral("ROWNO");
    s.Columns = {PickColumn(QStringLiteral("ADI"), QStringLiteral("TARİFE ADI"), 180),
                 PickColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("AÇIKLAMA"))};
    // There is no show-result text, and a cancel reports "Esc"; imagingRowSpec does the same.
    s.ShowResult.clear();
    s.CancelResult = QStringLiteral("Esc");
    return s;
}

TListPickSpec imagingRowSpec()
{
    TListPickSpec s;
    s.Caption = QStringLiteral("OPERASYON SEÇİNİZ");
    // TedaviNo and HastaId are read as dynamic properties when the list loads; if they are unset,
    // they turn into quoted empty strings.
    s.Select = [](const TPickDialog &d) {
        return QStringLiteral("Select * From TEDAVI Where ISDELETED<>'True' AND GORUNTU = 'True' AND TEDAVINO=") +
               QuotedSql(d.property("TedaviNo").toString()) + QStringLiteral(" AND HASTA_ID=") +
               QuotedSql(d.property("HastaId").toString()) + QStringLiteral(" ORDER BY TARIH DESC,SAAT DESC");
    };
    s.Table = QStringLiteral("TEDAVI");
    s.KeyField = QStringLiteral("ROWNO");
    s.Columns = {PickColumn(QStringLiteral("TARIH"), QStringLiteral("TARİH"), 90),
                 PickColumn(QStringLiteral("ISLEM"), QStringLiteral("OPERASYONLAR"))};
    s.ShowResult.clear();
    s.CancelResult = QStringLiteral("Esc");
    return s;
}

TListPickSpec surveySpec()
{
    TListPickSpec s;
    s.Caption = QStringLiteral("ANKET ARAMA");
    s.Select =
        fixedSelect(QStringLiteral("Select * From ANKETLISTESI WHERE SILINDI <> 'True' Order By TARIH DESC,BASLIK"));
    s.Table = QStringLiteral("ANKETLISTESI");
    s.KeyField = QStringLiteral("ROWNO");
    s.Columns = {PickColumn(QStringLiteral("BASLIK"), QStringLiteral("BAŞLIK")),
                 PickColumn(QStringLiteral("TARIH"), QStringLiteral("ANKET TARİHİ"), 100)};
    s.SearchField = QStringLiteral("BASLIK");
    return s;
}

} // namespace

TListPickDialog::TListPickDialog(TListPickSpec spec, QWidget *parent)
    : TPickDialog(spec.Caption, spec.Width, spec.Height, parent), DataSet(NewDataSet(QStringLiteral("DataSet"))),
      DataSetSecim(spec.SelectionIsList ? DataSet : NewDataSet(QStringLiteral("DataSetSecim"))), spec_(std::move(spec))
{
    ShowResultText = spec_.ShowResult;
    CancelResultText = spec_.CancelResult;
    if (spec_.BranchHeader)
        AddBranchHeader();
    // The grid is made before the search edit that leads into it, and placed after it.
    Grid = AddGrid(spec_.GridName, DataSet, spec_.Columns, Client());
    // The search edit exists only for specs with a SearchField, and it takes the grid as its
    // target.
    if (!spec_.SearchField.isEmpty())
        EditAdi = AddSearchEdit(QStringLiteral("EditAdi"), spec_.SearchCaption, DataSet, spec_.SearchField, Grid);
    Column()->addWidget(Grid, 1);
    ChooseOnDoubleClick(Grid, spec_.DelayedDoubleClick);
    AddActions(spec_.ChooseCaption);
    // The key filter is installed only when the spec supplies LetterSelect.
    if (spec_.LetterSelect)
        Grid->installEventFilter(this);
}

bool TListPickDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Grid && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        // Only a single printable, non-space character reloads the list, so "K" runs LetterSelect
        // with "K". Arrow keys have no text and Enter is not printable, so both pass on to the
        // grid.
        if (text.size() == 1 && text.at(0).isPrint() && !text.at(0).isSpace()) {
            OpenList(*DataSet, spec_.LetterSelect(*this, text));
            // Returning true consumes the key, so the grid does not act on it as well.
            return true;
        }
    }
    return TPickDialog::eventFilter(watched, event);
}

void TListPickDialog::ShowTicksByMode()
{
    QList<TGridColumn> columns = spec_.Columns;
    // Column 0 is taken to be the tick column and shows only in Mode "2"; spec_.Columns must
    // therefore not be empty.
    columns[0].Visible = Mode == QLatin1String("2");
    Grid->SetColumns(columns);
}

QStringList TListPickDialog::TickedKeys()
{
    QStringList keys;
    // A list that was never opened yields no keys.
    if (!DataSet->Active())
        return keys;
    // Both field indexes are found once, then every row from WholeList is compared cell by cell
    // with the bytes "True".
    const int tick = DataSet->FieldByName(QStringLiteral("CHECKBOX"))->Index();
    const int key = DataSet->FieldByName(spec_.KeyField)->Index();
    for (const TRecordBuffer &row : WholeList(*DataSet))
        if (row.Cell(tick) == "True")
            keys << QString::fromUtf8(row.Cell(key));
    return keys;
}

void TListPickDialog::Started()
{
    if (spec_.BranchFromSession)
        BranchId = SessionBranchId;
    TPickDialog::Started();
}

void TListPickDialog::LoadList()
{
    // ResultText is reset to the show-result text on every load.
    ResultText = ShowResultText;
    OpenList(*DataSet, spec_.Select(*this));
}

void TListPickDialog::ChooseCurrent()
{
    // StopDelayedChoice runs first on both paths below.
    StopDelayedChoice();
    if (spec_.ZeroRowWhenEmpty) {
        // With no open list or no current row the key is empty, and the lookup is expected to find
        // nothing.
        const QString key =
            DataSet->Active() && !DataSet->IsEmpty() ? DataSet->FieldByName(spec_.KeyField)->AsString() : QString();
        DataSetOpen(*DataSetSecim, RowByKeySelect(spec_.Table, spec_.KeyField, key));
        // When the lookup finds nothing, a single row with key "0" is added, so the caller gets at
        // least one row.
        if (DataSetSecim->IsEmpty()) {
            DataSetSecim->Append();
            DataSetSecim->FieldByName(spec_.KeyField)->SetAsString(QStringLiteral("0"));
            DataSetSecim->Post();
        }
        FinishChosen();
        return;
    }
    // When ReadChosenRow fails, the dialog is not finished.
    if (ReadChosenRow(*DataSet, spec_.Table, spec_.KeyField, *DataSetSecim))
        FinishChosen();
}

// Each subclass differs from the others only in the spec it passes.
TLib_Search_FormDoktorBul::TLib_Search_FormDoktorBul(QWidget *parent) : TListPickDialog(doctorSpec(), parent) {}
TLib_Search_FormSigortaKurum::TLib_Search_FormSigortaKurum(QWidget *parent)
    : TListPickDialog(
          codeList(QStringLiteral("KURUM SEÇ"), QStringLiteral("SOSYAL_GUVENCE_KURUMU"), QStringLiteral("ADI")), parent)
{
}
TLib_Search_FormCikisSekliSec::TLib_Search_FormCikisSekliSec(QWidget *parent)
    : TListPickDialog(
          codeList(QStringLiteral("ÇIKIŞ ŞEKİLLERİ"), QStringLiteral("CIKIS_SEKILLERI"), QStringLiteral("ACIKLAMA")),
          parent)
{
}
TLib_Search_FormVakaTuruSec::TLib_Search_FormVakaTuruSec(QWidget *parent)
    : TListPickDialog(
          codeList(QStringLiteral("VAKA TÜRÜ SEÇİMİ"), QStringLiteral("VAKA_TURLERI"), QStringLiteral("ACIKLAMA")),
          parent)
{
}
TLib_Search_FormHastaGrubuSec::TLib_Search_FormHastaGrubuSec(QWidget *parent)
    : TListPickDialog(patientGroupSpec(), parent)
{
}
TLib_Search_FormDentalLabBul::TLib_Search_FormDentalLabBul(QWidget *parent) : TListPickDialog(laboratorySpec(), parent)
{
}
TLib_Search_FormTarifeSec::TLib_Search_FormTarifeSec(QWidget *parent) : TListPickDialog(tariffSpec(), parent) {}
TLib_Search_FormIslemSec::TLib_Search_FormIslemSec(QWidget *parent) : TListPickDialog(imagingRowSpec(), parent) {}
TLib_Search_FormAnketBul::TLib_Search_FormAnketBul(QWidget *parent) : TListPickDialog(surveySpec(), parent) {}
