/*
 * A dialog that shows a dataset in a table view under chosen columns, and a writer that saves
 * those columns to an .xlsx file through libxlsxwriter. SetColumns keeps the column list for the
 * writer and passes names, titles and widths to the model and the header. The Excel button moves
 * focus to the grid and asks for a file in a non-native save dialog. It then adds the extension,
 * writes the workbook and shows a warning when the writer reports an error.
 */
#include "TovekExport.h"

#include "DataSetModel.h"
#include "DataSets.h"
#include "FieldText.h"
#include "Lib_TovekMessage.h"
#include "OBitBtn.h"
#include "OPanel.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>

#include <xlsxwriter.h>

namespace {

// Width of the left panel. The side buttons and the grid's left edge both follow it.
constexpr int LeftColumnWidth = 121;

// The export grid shows every value in its typed form (amounts as 1234,50)
// on white: the list's row colours are no part of the export.
class TExportCells : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    // Shows the edit-role text instead of the display text and drops any background brush the
    // model supplies.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = index.data(Qt::EditRole).toString();
        option->backgroundBrush = QBrush();
    }
};

// Side buttons are 30 px tall with a 4 px margin on each side of the panel.
TOBitBtn *sideButton(QWidget *parent, const QString &caption, int y)
{
    auto *b = new TOBitBtn(parent);
    b->SetCaption(caption);
    b->setGeometry(4, y, LeftColumnWidth - 8, 30);
    return b;
}

} // namespace

// Case is ignored and the match may be anywhere. "rapor.xlsx" with "XLSX" stays as it is, as does
// "a.xlsx.bak". "rapor" becomes "rapor.XLSX", keeping the extension's case as given.
QString EnsureFileExtension(const QString &name, const QString &extension)
{
    if (name.toUpper().contains(QLatin1Char('.') + extension.toUpper()))
        return name;
    return name + QLatin1Char('.') + extension;
}

QString WriteExcelWorkbook(const QString &path, const TClientDataSet &dataSet, const QList<TExportColumn> &columns)
{
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook *book = workbook_new(file.constData());
    // workbook_new gives no workbook when the file cannot be opened for writing.
    if (!book)
        return QStringLiteral("Çalışma kitabı oluşturulamadı");
    // A null name gives the sheet libxlsxwriter's default name.
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    lxw_format *number = workbook_add_format(book);
    format_set_num_format(number, "0.00");
    lxw_format *header = workbook_add_format(book);
    format_set_bold(header);

    // Field indexes are looked up once per column. An empty or unknown field name stores -1, and
    // that column gets only its title.
    std::vector<int> fields;
    for (int c = 0; c < columns.size(); ++c) {
        const TField *f = columns[c].FieldName.isEmpty() ? nullptr : dataSet.FindField(columns[c].FieldName);
        fields.push_back(f ? f->Index() : -1);
        // Turns a pixel width into Excel character units at 7 px each, with at least 8 px. A width
        // of 64 gives about 9.14.
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::max(columns[c].Width, 8) / 7.0, nullptr);
        if (!columns[c].Title.isEmpty())
            worksheet_write_string(sheet, 0, lxw_col_t(c), columns[c].Title.toUtf8().constData(), header);
    }
    for (int r = 0; r < dataSet.RecordCount(); ++r) {
        // Data starts on the second sheet row because row 0 holds the titles.
        const lxw_row_t row = lxw_row_t(r + 1);
        for (int c = 0; c < columns.size(); ++c) {
            const int field = fields[size_t(c)];
            if (field < 0 || dataSet.CellIsNull(r, field))
                continue;
            const TFieldType type = dataSet.Fields(field)->DataType();
            const QString stored = dataSet.CellText(r, field);
            bool ok = false;
            const double value = stored.toDouble(&ok);
            // A cell is written as a number only when its field is of the number kind and the
            // stored text parses as a double. Everything else, including a number field whose text
            // does not parse, goes in as the display text.
            if (FieldKindOf(type) == TFieldKind::Number && ok)
                worksheet_write_number(sheet, row, lxw_col_t(c), value, number);
            else
                worksheet_write_string(sheet, row, lxw_col_t(c),
                                       DisplayTextOf(type, stored, false).toUtf8().constData(), nullptr);
        }
    }
    // workbook_close writes the file and frees the workbook, so write errors show up only here.
    // lxw_strerror gives the message.
    const lxw_error error = workbook_close(book);
    return error == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(error));
}

// The dataset is parented to the dialog. All geometry is fixed from the client size that
// SetFormSize leaves.
TForm_TovekExport::TForm_TovekExport(QWidget *parent) : TOForm(5, parent), DataSet(new TClientDataSet(this))
{
    SetCaption(QStringLiteral("Tovek Export"));
    SetFormSize(798, 512);
    QWidget *c = Client();
    const QSize client = c->size();

    auto *side = new TOPanel(c);
    side->SetTovekBrushColor(Tovek_bcAcik);
    side->SetTovekBorderStyle(Tovek_bsRigth);
    side->setGeometry(0, 0, LeftColumnWidth, client.height());
    auto *heading = new TOPanel(side);
    heading->SetCaption(QStringLiteral("TABLO ALANLARI"));
    heading->SetTovekBrushStyle(Tovek_brsHeader);
    heading->SetTovekBrushColor(Tovek_bcKoyu);
    heading->setGeometry(0, 0, LeftColumnWidth, 22);
    OBitBtn4 = sideButton(side, QStringLiteral("Excel#"), 30);
    OBitBtnPdf = sideButton(side, QStringLiteral("Pdf#"), 64);
    // The Kapat button sits 36 px above the client's bottom and runs the same Esc action.
    OBitBtnKapat = sideButton(side, QStringLiteral("Kapat#"), client.height() - 36);

    ActionKapat = new QAction(QStringLiteral("Kapat#"), this);
    ActionKapat->setShortcut(Qt::Key_Escape);
    addAction(ActionKapat);
    OBitBtnKapat->SetAction(ActionKapat);
    connect(ActionKapat, &QAction::triggered, this, &QDialog::reject);
    connect(OBitBtn4, &QAbstractButton::clicked, this, &TForm_TovekExport::OBitBtn4Click);

    model_ = new TDataSetModel(DataSet, this);
    Grid = new QTableView(c);
    Grid->setModel(model_);
    Grid->setItemDelegate(new TExportCells(Grid));
    Grid->setGeometry(LeftColumnWidth, 0, client.width() - LeftColumnWidth, client.height());
    Grid->setFont(ComponentFont());
    Grid->horizontalHeader()->setSectionsMovable(true);
    Grid->horizontalHeader()->setFont(ComponentFont(ComponentFontStyle));
    Grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(ComponentFont()).height() + 6);
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);

    SaveDialog = new QFileDialog(this, QStringLiteral("Kaydet"));
    SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog->setFileMode(QFileDialog::AnyFile);
    // An existing file is replaced without a question.
    SaveDialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    SaveDialog->setOption(QFileDialog::DontUseNativeDialog, true);
    SaveDialog->setNameFilter(QStringLiteral("Excel (*.xlsx)"));
}

TForm_TovekExport::~TForm_TovekExport() = default;

// The header section widths are set by position, so entry i of the list sizes section i.
void TForm_TovekExport::SetColumns(const QList<TExportColumn> &columns)
{
    columns_ = columns;
    QList<TModelColumn> shown;
    for (const TExportColumn &col : columns)
        shown.append({col.FieldName, col.Title});
    model_->SetColumns(shown);
    for (int i = 0; i < columns.size(); ++i)
        Grid->horizontalHeader()->resizeSection(i, columns[i].Width);
}

void TForm_TovekExport::OBitBtn4Click()
{
    Grid->setFocus(); // a cell being edited gives its text to the dataset when it loses the focus
    if (SaveDialog->exec() != QDialog::Accepted || SaveDialog->selectedFiles().isEmpty())
        return;
    // The extension is checked on the chosen name, so typing "rapor" saves as "rapor.XLSX".
    const QString path = EnsureFileExtension(SaveDialog->selectedFiles().first(), QStringLiteral("XLSX"));
    const QString error = WriteExcelWorkbook(path, *DataSet, columns_);
    if (!error.isEmpty())
        ShowMessageForm(MessageWarning, QStringLiteral("Excel dosyası yazılamadı: %1#%2").arg(path, error));
}
