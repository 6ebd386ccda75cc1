/*
 * The designer dialog edits its own Document copy through a graphics canvas and a property form.
 * Edits go through changed(), which marks the document modified and queues a full redraw of the
 * scene, while the form is rebuilt after selection changes and after bands or elements are added
 * or removed. The selection is a band index and an element index, with -1 for none, and canvas
 * items report clicks and drags back through Select and MoveSelected. Save writes the file,
 * Preview lays the copy out against the same data, and closing with unsaved edits asks first.
 */
#include "ReportDesigner.h"

#include "OrsFormat.h"
#include "ReportData.h"
#include "ReportLayout.h"
#include "ReportViewer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace report {
namespace {

// Millimetres times S give scene pixels; scene pixels divided by S give millimetres.
constexpr double S = ReportDesigner::Scale;

// Rounds to the nearest half millimetre: 12.3 gives 24.6, rounded to 25, so 12.5; 12.2 gives 24.4,
// rounded to 24, so 12.0.
double snap(double mm)
{
    return std::round(mm * 2) / 2;
}

// A band's caption strip or an element on the canvas; a click selects it,
// an element dragged with the mouse moves.
class CanvasItem : public QGraphicsRectItem {
  public:
    // An element index of -1 marks a band's caption strip, which can be selected but not dragged.
    CanvasItem(ReportDesigner *designer, int band, int element, const QRectF &rect)
        : QGraphicsRectItem(rect), designer_(designer), band_(band), element_(element)
    {
        setFlag(ItemIsSelectable);
        if (element >= 0)
            setFlag(ItemIsMovable);
    }

  protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override
    {
        // The base handler runs first so Qt's own selection and drag start; then the designer
        // selects this band or element, which MoveSelected later relies on.
        QGraphicsRectItem::mousePressEvent(event);
        designer_->Select(band_, element_);
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override
    {
        QGraphicsRectItem::mouseReleaseEvent(event);
        // The rect is built in scene coordinates with pos() at the origin, so after a drag pos()
        // is the offset; a zero offset is a plain click and moves nothing.
        if (element_ >= 0 && pos() != QPointF()) {
            // Offset pixels become millimetres added to the stored position: a 30 px drag to the
            // right adds 10 mm to X. The redraw queued by changed() replaces this item, so pos()
            // starts again at zero.
            const Element &e = designer_->CurrentDocument().Bands[size_t(band_)].Elements[size_t(element_)];
            designer_->MoveSelected(e.X + pos().x() / S, e.Y + pos().y() / S);
        }
    }

  private:
    ReportDesigner *designer_;
    int band_, element_;
};

// The caption drawn inside an element on the canvas: the static text, a field as [TABLE.COLUMN] or
// [COLUMN], a picture with its column if any, and nothing for lines and boxes.
QString elementLabel(const Element &e)
{
    switch (e.Kind) {
    case ElementKind::Text:
        return e.Text;
    case ElementKind::Field:
        return QStringLiteral("[%1%2]").arg(e.Table.isEmpty() ? QString() : e.Table + QLatin1Char('.'), e.Column);
    case ElementKind::Picture:
        return e.Column.isEmpty() ? QStringLiteral("Resim") : QStringLiteral("Resim [%1]").arg(e.Column);
    default:
        return {};
    }
}

} // namespace

// The data is held by reference and must outlive the dialog; document and path are kept by value.
ReportDesigner::ReportDesigner(Document document, QString path, const Data &data, QWidget *parent)
    : QDialog(parent), doc_(std::move(document)), path_(std::move(path)), data_(data)
{
    setWindowTitle(QStringLiteral("RAPOR TASARIMI - %1").arg(QFileInfo(path_).fileName()));
    resize(1000, 580);
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(4, 4, 4, 4);
    auto *bar = new QToolBar(this);
    top->addWidget(bar);
    bar->addAction(QStringLiteral("Kaydet"), this, [this] { Save(); })->setShortcut(Qt::Key_F2);
    bar->addAction(QStringLiteral("Önizle"), this, [this] { Preview(); })->setShortcut(Qt::Key_F5);
    bar->addSeparator();
    auto *bandMenu = new QMenu(this);
    // The menu offers the band kinds in the order of BandKind.
    for (BandKind k : {BandKind::Title, BandKind::PageHeader, BandKind::Header, BandKind::Detail, BandKind::Footer,
                       BandKind::Summary, BandKind::PageFooter})
        bandMenu->addAction(BandKindCaption(k), this, [this, k] { AddBand(k); });
    auto *bandButton = new QToolButton(bar);
    bandButton->setText(QStringLiteral("Bant Ekle"));
    bandButton->setMenu(bandMenu);
    bandButton->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(bandButton);
    for (ElementKind k :
         {ElementKind::Text, ElementKind::Field, ElementKind::Picture, ElementKind::Line, ElementKind::Box})
        bar->addAction(ElementKindCaption(k) + QStringLiteral(" Ekle"), this, [this, k] { AddElement(k); });
    bar->addSeparator();
    bar->addAction(QStringLiteral("Sil"), this, [this] { DeleteSelected(); })->setShortcut(Qt::Key_Delete);

    auto *middle = new QHBoxLayout;
    top->addLayout(middle, 1);
    scene_ = new QGraphicsScene(this);
    view_ = new QGraphicsView(scene_, this);
    view_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view_->setBackgroundBrush(QColor(0xd0, 0xd0, 0xd0));
    middle->addWidget(view_, 1);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFixedWidth(300);
    properties_ = new QWidget;
    form_ = new QFormLayout(properties_);
    scroll->setWidget(properties_);
    middle->addWidget(scroll);
    status_ = new QLabel(this);
    top->addWidget(status_);
    // Clicking empty canvas clears the scene selection and selects the page. rebuilding_ mutes
    // this while scene_->clear() drops the items, which would otherwise reset the selection during
    // every redraw.
    connect(scene_, &QGraphicsScene::selectionChanged, this, [this] {
        if (!rebuilding_ && scene_->selectedItems().isEmpty())
            Select(-1, -1);
    });
    // Nothing is selected yet, so the form starts with the page properties.
    rebuildScene();
    rebuildProperties();
}

void ReportDesigner::Select(int band, int element)
{
    // Reselecting the same band or element leaves the form's widgets alone instead of rebuilding
    // them.
    if (band == band_ && element == element_)
        return;
    band_ = band;
    element_ = element;
    rebuildProperties();
}

Band *ReportDesigner::selectedBand()
{
    // Gives nullptr for -1 and for an index past the end, so callers test it instead of band_.
    return band_ >= 0 && band_ < int(doc_.Bands.size()) ? &doc_.Bands[size_t(band_)] : nullptr;
}

Element *ReportDesigner::selectedElement()
{
    Band *b = selectedBand();
    // Non-null only when both the band and the element index are in range.
    return b && element_ >= 0 && element_ < int(b->Elements.size()) ? &b->Elements[size_t(element_)] : nullptr;
}

void ReportDesigner::AddBand(BandKind kind)
{
    Band b;
    b.Kind = kind;
    // Detail bands start 6 mm high, every other kind 10 mm.
    b.Height = kind == BandKind::Detail ? 6 : 10;
    if (kind == BandKind::Detail || kind == BandKind::Header || kind == BandKind::Footer) {
        const QStringList tables = data_.TableNames();
        // Data bands take DATABAND when the data has a table of that name in any letter case, else
        // the first table name, else no table; the name is stored upper-cased, which FindTable
        // accepts.
        b.Table = tables.contains(QStringLiteral("DATABAND"), Qt::CaseInsensitive) ? QStringLiteral("DATABAND")
                  : tables.isEmpty()                                               ? QString()
                                                                                   : tables.first();
    }
    // A new band goes after the selected one, else at the end.
    const int at = band_ >= 0 ? band_ + 1 : int(doc_.Bands.size());
    // With band_ 2 the new band lands at index 3; with nothing selected and four bands it lands at
    // index 4.
    doc_.Bands.insert(doc_.Bands.begin() + at, b);
    band_ = at;
    // The new band itself becomes the selection.
    element_ = -1;
    changed();
    rebuildProperties();
}

void ReportDesigner::AddElement(ElementKind kind)
{
    // With no band selected the element goes to the first band, or to a new detail band when there
    // are none; AddBand also selects what it creates.
    if (!selectedBand()) {
        if (doc_.Bands.empty())
            AddBand(BandKind::Detail);
        else
            band_ = 0;
    }
    // Not null here: either AddBand selected the new band or band_ is 0 in a non-empty list.
    Band &b = *selectedBand();
    Element e;
    e.Kind = kind;
    // A line spans the content width, 190 mm on the default 210 mm page with 10 mm margins, and
    // has no height. Other elements are 40 mm wide and at most 6 mm high, so a 4 mm band gets a 4
    // mm element.
    e.W = kind == ElementKind::Line ? doc_.Page.ContentWidth() : 40;
    e.H = kind == ElementKind::Line ? 0 : std::min(6.0, b.Height);
    if (kind == ElementKind::Text)
        e.Text = QStringLiteral("Metin");
    if (kind == ElementKind::Field || kind == ElementKind::Picture) {
        const QStringList cols = columnsOf(b.Table);
        // ALAN stands in when the band has no table or the table is unknown.
        e.Column = cols.isEmpty() ? QStringLiteral("ALAN") : cols.first();
    }
    b.Elements.push_back(e);
    // The new element, the last in its band, becomes the selection.
    element_ = int(b.Elements.size()) - 1;
    changed();
    rebuildProperties();
}

void ReportDesigner::DeleteSelected()
{
    Band *b = selectedBand();
    if (!b)
        return;
    // With an element selected only that element goes; with just the band selected the band goes
    // with all its elements.
    if (selectedElement())
        b->Elements.erase(b->Elements.begin() + element_);
    else
        doc_.Bands.erase(doc_.Bands.begin() + band_);
    // The selection falls back to the page, as indices after the removed one have shifted.
    band_ = element_ = -1;
    changed();
    rebuildProperties();
}

void ReportDesigner::MoveSelected(double x, double y)
{
    Element *e = selectedElement();
    if (!e)
        return;
    const Band &b = *selectedBand();
    // Snapped, then kept inside the band: a 40 mm wide element on a 190 mm content width has X in
    // 0..150, so x 163.2 snaps to 163 and clamps to 150. max(0, ...) keeps the upper bound at or
    // above zero when the element is wider or taller than the room.
    e->X = std::clamp(snap(x), 0.0, std::max(0.0, doc_.Page.ContentWidth() - e->W));
    e->Y = std::clamp(snap(y), 0.0, std::max(0.0, b.Height - e->H));
    changed();
    rebuildProperties();
}

bool ReportDesigner::Save()
{
    try {
        SaveOrsFile(doc_, path_);
    } catch (const TemplateError &e) {
        ShowMessage(e.Message());
        return false;
    }
    modified_ = false;
    status_->setText(QStringLiteral("Kaydedildi: %1").arg(path_));
    return true;
}

void ReportDesigner::Preview()
{
    // The layout gets its own copy of the document, held by the layout's shared pointer, so later
    // edits in the designer do not touch the items it points into.
    const Layout layout = LayOut(std::make_shared<const Document>(doc_), data_);
    // Problems go to the status line, and the preview is shown anyway.
    if (!layout.Problems.isEmpty())
        status_->setText(layout.Problems.join(QLatin1Char(' ')));
    ShowPreview(layout, this);
}

void ReportDesigner::reject()
{
    if (modified_) {
        const auto answer = QMessageBox::question(this, windowTitle(), QStringLiteral("Değişiklikler kaydedilsin mi?"),
                                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // Cancel keeps the dialog open, and so does Yes when saving fails; No closes and drops the
        // edits.
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && !Save()))
            return;
    }
    QDialog::reject();
}

void ReportDesigner::changed()
{
    // modified_ drives the question in reject() and is cleared only by a successful Save.
    modified_ = true;
    // Queued: the change may come from inside an event of an item the rebuild deletes.
    QTimer::singleShot(0, this, [this] { rebuildScene(); });
}

QStringList ReportDesigner::columnsOf(const QString &table) const
{
    // An empty or unknown table name gives no columns.
    const Table *t = table.isEmpty() ? nullptr : data_.FindTable(table);
    return t ? t->Columns() : QStringList();
}

// Bands are stacked downwards, each a caption strip of BandCaptionHeight (15 px) followed by its
// body. Two bands of 10 mm and 6 mm give a caption at 0..15, body 15..45, caption 45..60, body
// 60..78, and a scene 78 px high.
void ReportDesigner::rebuildScene()
{
    rebuilding_ = true;
    // clear() deletes every item, including one whose mouse event may have led here; changed()
    // queues this for that reason.
    scene_->clear();
    const double width = doc_.Page.ContentWidth() * S;
    double y = 0;
    QFont small;
    small.setPointSize(8);
    for (int bi = 0; bi < int(doc_.Bands.size()); ++bi) {
        const Band &b = doc_.Bands[size_t(bi)];
        auto *caption = new CanvasItem(this, bi, -1, QRectF(0, y, width, BandCaptionHeight * S));
        // The caption is highlighted only when the band itself, not one of its elements, is
        // selected.
        caption->setBrush(bi == band_ && element_ < 0 ? QColor(0x9f, 0xc3, 0xe8) : QColor(0xe8, 0xe8, 0xe8));
        scene_->addItem(caption);
        QString text = BandKindCaption(b.Kind);
        if (!b.Table.isEmpty())
            text += QStringLiteral(" : %1").arg(b.Table);
        auto *label = scene_->addSimpleText(text, small);
        label->setPos(2, y + 1);
        y += BandCaptionHeight * S;
        // The band body is a plain rectangle, not a CanvasItem, so it carries no selection of its
        // own.
        scene_->addRect(QRectF(0, y, width, b.Height * S), QPen(Qt::DotLine), Qt::white);
        for (int ei = 0; ei < int(b.Elements.size()); ++ei) {
            const Element &e = b.Elements[size_t(ei)];
            // Element rects are placed from the top of their band's body; the 2 px minimum keeps
            // zero-height lines and empty elements visible and clickable.
            const QRectF r(e.X * S, y + e.Y * S, std::max(e.W * S, 2.0), std::max(e.H * S, 2.0));
            auto *item = new CanvasItem(this, bi, ei, r);
            // The selected element is outlined in blue; lines are drawn solid, other kinds dashed.
            item->setPen(QPen(bi == band_ && ei == element_ ? Qt::blue : Qt::darkGray, 1,
                              e.Kind == ElementKind::Line ? Qt::SolidLine : Qt::DashLine));
            scene_->addItem(item);
            const QString itemText = elementLabel(e);
            if (!itemText.isEmpty()) {
                // The caption is a child of the item, so it moves with it during a drag; the
                // parent's pos() is zero at this point, so parent coordinates equal scene
                // coordinates.
                auto *t = new QGraphicsSimpleTextItem(itemText, item);
                t->setFont(small);
                t->setPos(r.topLeft() + QPointF(1, 1));
            }
        }
        y += b.Height * S;
    }
    // The 10 px minimum height keeps a document without bands from having an empty scene rect.
    scene_->setSceneRect(QRectF(0, 0, width, std::max(y, 10.0)));
    rebuilding_ = false;
}

void ReportDesigner::rebuildProperties()
{
    // Removing the rows deletes their widgets, so no editor of the last selection survives.
    while (form_->rowCount() > 0)
        form_->removeRow(0);
    // Each helper below binds one editor to a field of doc_ through a pointer. The pointers stay
    // valid because form edits only call changed(), which redraws the scene but not the form, and
    // every call that adds or removes bands or elements rebuilds the form right after.
    auto number = [this](const QString &label, double *value, double max) {
        auto *spin = new QDoubleSpinBox;
        spin->setRange(0, max);
        spin->setDecimals(1);
        spin->setSingleStep(0.5);
        spin->setSuffix(QStringLiteral(" mm"));
        // The value is set before the connection exists, so filling the form does not mark the
        // document modified; a stored value above max shows clamped but stays as it is until
        // edited.
        spin->setValue(*value);
        connect(spin, &QDoubleSpinBox::valueChanged, this, [this, value](double v) {
            *value = v;
            changed();
        });
        form_->addRow(label, spin);
    };
    // An editable combo: the suggestions are offered, but any typed text is stored trimmed.
    auto text = [this](const QString &label, QString *value, const QStringList &suggestions = {}) {
        auto *combo = new QComboBox;
        combo->setEditable(true);
        combo->addItems(suggestions);
        combo->setCurrentText(*value);
        connect(combo, &QComboBox::currentTextChanged, this, [this, value](const QString &v) {
            *value = v.trimmed();
            changed();
        });
        form_->addRow(label, combo);
        return combo;
    };
    // The label is on the check box itself, so the form row has an empty label.
    auto flag = [this](const QString &label, bool *value) {
        auto *box = new QCheckBox(label);
        box->setChecked(*value);
        connect(box, &QCheckBox::toggled, this, [this, value](bool v) {
            *value = v;
            changed();
        });
        form_->addRow(QString(), box);
    };
    // The index is handed straight to set, so the items must be listed in the order of the enum
    // they stand for.
    auto choice = [this](const QString &label, const QStringList &items, int current, std::function<void(int)> set) {
        auto *combo = new QComboBox;
        combo->addItems(items);
        combo->setCurrentIndex(current);
        connect(combo, &QComboBox::currentIndexChanged, this, [this, set](int i) {
            set(i);
            changed();
        });
        form_->addRow(label, combo);
    };
    auto color = [this](const QString &label, QColor *value) {
        auto *edit = new QLineEdit(value->isValid() ? value->name() : QString());
        edit->setPlaceholderText(QStringLiteral("#rrggbb"));
        // Text that does not parse as a colour is ignored until it does; clearing the field stores
        // an invalid QColor, which for a box means no fill.
        connect(edit, &QLineEdit::textChanged, this, [this, value](const QString &v) {
            const QColor c = QColor::fromString(v.trimmed());
            if (c.isValid() || v.trimmed().isEmpty()) {
                *value = c;
                changed();
            }
        });
        form_->addRow(label, edit);
    };

    // When an element is selected its band is too, so b is not null in that branch.
    Element *e = selectedElement();
    Band *b = selectedBand();
    if (e) {
        form_->addRow(new QLabel(QStringLiteral("<b>%1</b>").arg(ElementKindCaption(e->Kind))));
        number(QStringLiteral("Sol"), &e->X, doc_.Page.ContentWidth());
        // Y is limited to the band's height; width to the content width, height to the content
        // height.
        number(QStringLiteral("Üst"), &e->Y, b->Height);
        number(QStringLiteral("Genişlik"), &e->W, doc_.Page.ContentWidth());
        number(QStringLiteral("Yükseklik"), &e->H, doc_.Page.ContentHeight());
        if (e->Kind == ElementKind::Text)
            text(QStringLiteral("Metin"), &e->Text,
                 {QStringLiteral("Sayfa {PAGE} / {PAGES}"), QStringLiteral("{DATE}")});
        if (e->Kind == ElementKind::Field || e->Kind == ElementKind::Picture) {
            // The empty first entry means the element reads from its band's table.
            text(QStringLiteral("Veri"), &e->Table, QStringList{QString()} + data_.TableNames());
            // Column suggestions come from the element's own table, or from the band's when it
            // names none.
            text(QStringLiteral("Alan"), &e->Column, columnsOf(e->Table.isEmpty() ? b->Table : e->Table));
        }
        if (e->Kind == ElementKind::Field) {
            text(QStringLiteral("Biçim"), &e->Format,
                 {QString(), QStringLiteral("number:2"), QStringLiteral("number:0"), QStringLiteral("date:dd.MM.yyyy"),
                  QStringLiteral("datetime:dd.MM.yyyy HH:mm")});
            // Index order matches Aggregate: None, Sum, Count, Avg, Min, Max.
            choice(QStringLiteral("Toplam"),
                   {QStringLiteral("Yok"), QStringLiteral("Toplam"), QStringLiteral("Sayı"), QStringLiteral("Ortalama"),
                    QStringLiteral("En küçük"), QStringLiteral("En büyük")},
                   int(e->Total), [e](int i) { e->Total = Aggregate(i); });
        }
        if (e->Kind == ElementKind::Text || e->Kind == ElementKind::Field) {
            text(QStringLiteral("Yazı tipi"), &e->Font.Family,
                 {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif")});
            // Point sizes run from 4 to 72; this spin writes the field directly, as the number
            // helper is in millimetres.
            auto *size = new QDoubleSpinBox;
            size->setRange(4, 72);
            size->setValue(e->Font.PointSize);
            connect(size, &QDoubleSpinBox::valueChanged, this, [this, e](double v) {
                e->Font.PointSize = v;
                changed();
            });
            form_->addRow(QStringLiteral("Boyut"), size);
            flag(QStringLiteral("Kalın"), &e->Font.Bold);
            flag(QStringLiteral("İtalik"), &e->Font.Italic);
            flag(QStringLiteral("Altı çizili"), &e->Font.Underline);
            flag(QStringLiteral("Satır kaydır"), &e->WordWrap);
            // Index order matches HAlign: Left, Center, Right.
            choice(QStringLiteral("Hizalama"),
                   {QStringLiteral("Sola"), QStringLiteral("Ortaya"), QStringLiteral("Sağa")}, int(e->Align),
                   [e](int i) { e->Align = HAlign(i); });
        }
        if (e->Kind == ElementKind::Picture) {
            flag(QStringLiteral("Oranı koru"), &e->KeepAspect);
            auto *pick = new QPushButton(QStringLiteral("Resim Seç..."));
            // A cancelled dialog gives an empty name and changes nothing. On success the bytes are
            // embedded and the column cleared, so the picture shows this image rather than a data
            // cell.
            connect(pick, &QPushButton::clicked, this, [this, e] {
                const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Resim Seç"), QString(),
                                                                  QStringLiteral("Resim (*.png *.jpg *.jpeg *.bmp)"));
                QFile f(file);
                if (!file.isEmpty() && f.open(QIODevice::ReadOnly)) {
                    e->Image = f.readAll();
                    e->Column.clear();
                    changed();
                    rebuildProperties();
                }
            });
            form_->addRow(QString(), pick);
        }
        if (e->Kind == ElementKind::Line || e->Kind == ElementKind::Box)
            number(QStringLiteral("Kalınlık"), &e->PenWidth, 5);
        if (e->Kind == ElementKind::Box)
            color(QStringLiteral("Dolgu"), &e->Fill);
        // The colour applies to every element kind.
        color(QStringLiteral("Renk"), &e->Color);
    } else if (b) {
        form_->addRow(new QLabel(QStringLiteral("<b>%1</b>").arg(BandKindCaption(b->Kind))));
        number(QStringLiteral("Yükseklik"), &b->Height, doc_.Page.ContentHeight());
        // Only the data band kinds get a table; only Detail gets a group column and only Header
        // the repeat flag.
        if (b->Kind == BandKind::Detail || b->Kind == BandKind::Header || b->Kind == BandKind::Footer)
            text(QStringLiteral("Veri"), &b->Table, data_.TableNames());
        if (b->Kind == BandKind::Detail)
            text(QStringLiteral("Gruplama alanı"), &b->GroupColumn, QStringList{QString()} + columnsOf(b->Table));
        if (b->Kind == BandKind::Header)
            flag(QStringLiteral("Her sayfada tekrarla"), &b->Repeat);
    } else {
        form_->addRow(new QLabel(QStringLiteral("<b>Sayfa</b>")));
        text(QStringLiteral("Başlık"), &doc_.Title);
        // Page sides may go up to 2000 mm and each margin up to 100 mm.
        number(QStringLiteral("Genişlik"), &doc_.Page.Width, 2000);
        number(QStringLiteral("Yükseklik"), &doc_.Page.Height, 2000);
        number(QStringLiteral("Sol boşluk"), &doc_.Page.Left, 100);
        number(QStringLiteral("Üst boşluk"), &doc_.Page.Top, 100);
        number(QStringLiteral("Sağ boşluk"), &doc_.Page.Right, 100);
        number(QStringLiteral("Alt boşluk"), &doc_.Page.Bottom, 100);
    }
}

} // namespace report
