/*
 * Turns a document and its data into pages of placed items, each with its text or image filled in.
 * Builder walks the bands once in document order, keeping a running y in the printable area and
 * starting a new page when a band would reach into the space kept for the page footers. Every page
 * opens with the page headers and closes with the page footers. A detail band runs over its
 * table's rows, split into groups when it has a group column, with the headers gathered before it
 * and the footers that follow it. Field bindings are resolved once per element, and names that
 * cannot be resolved are collected as problems without stopping the layout.
 */
#include "ReportLayout.h"

#include "ReportData.h"

#include <QLocale>

#include <cmath>
#include <unordered_map>

namespace report {
namespace {

const QLocale &turkish()
{
    // Built once and shared by every call.
    static const QLocale locale(QLocale::Turkish, QLocale::Turkey);
    return locale;
}

bool numberOf(const QVariant &v, double *out)
{
    if (v.isNull())
        return false;
    bool ok = false;
    *out = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    return ok;
}

// Where a field element reads from, resolved once per layout.
struct Binding {
    // A null source or column -1 leaves the field empty.
    const Table *Source = nullptr;
    int Column = -1;
};

// The rows the band being placed stands for: the current row of its table
// and the range its totals count.
struct RowContext {
    const Table *Source = nullptr;
    // First..Last is an inclusive row range; the default 0..-1 is empty, for bands placed without
    // rows.
    int Row = 0, First = 0, Last = -1;
};

class Builder {
  public:
    Builder(std::shared_ptr<const Document> doc, const Data &data) : doc_(*doc), data_(data)
    {
        layout_.Doc = std::move(doc);
        for (const Band &b : doc_.Bands)
            if (b.Kind == BandKind::PageFooter)
                footerHeight_ += b.Height;
        // The space for page footers is kept at the bottom of every page: with the default page
        // and one 10 mm footer, 277 - 10 = 267 mm.
        bottom_ = doc_.Page.ContentHeight() - footerHeight_;
    }

    Layout Run()
    {
        startPage();
        const auto &bands = doc_.Bands;
        std::vector<const Band *> headers;
        for (size_t i = 0; i < bands.size(); ++i) {
            const Band &b = bands[i];
            switch (b.Kind) {
            case BandKind::PageHeader:
            case BandKind::PageFooter:
                break;
            case BandKind::Header:
                // Headers gather until the next detail band, which takes them all.
                headers.push_back(&b);
                break;
            case BandKind::Detail: {
                std::vector<const Band *> footers;
                // Footers right after a detail are taken here and i moves past them, so the main
                // loop does not place them again; a footer anywhere else prints once without rows.
                while (i + 1 < bands.size() && bands[i + 1].Kind == BandKind::Footer)
                    footers.push_back(&bands[++i]);
                runDetail(b, headers, footers);
                headers.clear();
                break;
            }
            default:
                // Title, Summary and footers not following a detail are placed once with an empty
                // row range.
                place(b, {});
            }
        }
        // Headers without a following detail print once, after everything else.
        for (const Band *h : headers) // headers with no detail after them
            place(*h, {});
        finishPage();
        return std::move(layout_);
    }

  private:
    const Table *table(const QString &name)
    {
        // An empty name is no table and no problem here; callers report it.
        if (name.isEmpty())
            return nullptr;
        const Table *t = data_.FindTable(name);
        if (!t)
            problem(QStringLiteral("Şablondaki %1 verisi yok.").arg(name));
        return t;
    }

    void problem(const QString &text)
    {
        // Each message is listed once, though lookups repeat for every row and page.
        if (!layout_.Problems.contains(text))
            layout_.Problems << text;
    }

    const Binding &binding(const Element &e, const Band &band)
    {
        // Keyed by the element's address, which stays fixed because the layout holds the document
        // for its whole run.
        auto it = bindings_.find(&e);
        if (it != bindings_.end())
            return it->second;
        Binding b;
        const QString name = e.Table.isEmpty() ? band.Table : e.Table;
        if (!e.Column.isEmpty()) {
            b.Source = table(name);
            if (b.Source) {
                // An exact column name wins; otherwise a case-insensitive scan keeps the last
                // column that matches.
                b.Column = int(b.Source->Columns().indexOf(e.Column, 0));
                if (b.Column < 0) {
                    const QStringList cols = b.Source->Columns();
                    for (int i = 0; i < cols.size(); ++i)
                        if (cols[i].compare(e.Column, Qt::CaseInsensitive) == 0)
                            b.Column = i;
                }
                if (b.Column < 0)
                    problem(QStringLiteral("%1 verisinde %2 alanı yok.").arg(name, e.Column));
            } else if (name.isEmpty()) {
                problem(QStringLiteral("%1 alanının verisi belirtilmemiş.").arg(e.Column));
            }
        }
        return bindings_.emplace(&e, b).first->second;
    }

    QVariant cell(const Binding &b, const RowContext &ctx) const
    {
        if (!b.Source || b.Column < 0)
            return {};
        // Another table than the band's rows gives its first row: a field on LOGO in a detail over
        // DATABAND reads LOGO row 0 at every row.
        const int row = b.Source == ctx.Source ? ctx.Row : 0;
        return row < b.Source->RowCount() ? b.Source->Value(row, b.Column) : QVariant();
    }

    QVariant total(const Element &e, const Binding &b, const RowContext &ctx) const
    {
        if (!b.Source || b.Column < 0)
            return {};
        // The whole table is counted, unless it is the band's own table, where only the current
        // group's range counts.
        int first = 0, last = b.Source->RowCount() - 1;
        if (b.Source == ctx.Source) {
            first = ctx.First;
            last = ctx.Last;
        }
        int count = 0;
        double sum = 0, lo = 0, hi = 0;
        for (int r = first; r <= last; ++r) {
            double v = 0;
            // Count counts every row in the range, empty or not; the other totals skip cells that
            // are not numbers.
            if (e.Total == Aggregate::Count) {
                ++count;
                continue;
            }
            if (!numberOf(b.Source->Value(r, b.Column), &v))
                continue;
            // The first number counted sets both lo and hi.
            lo = count ? std::min(lo, v) : v;
            hi = count ? std::max(hi, v) : v;
            sum += v;
            ++count;
        }
        switch (e.Total) {
        case Aggregate::Count:
            return count;
        case Aggregate::Sum:
            return sum;
        case Aggregate::Avg:
            // With no numbers Avg, Min and Max are null and print empty, while Sum gives 0.
            return count ? QVariant(sum / count) : QVariant();
        case Aggregate::Min:
            return count ? QVariant(lo) : QVariant();
        case Aggregate::Max:
            return count ? QVariant(hi) : QVariant();
        case Aggregate::None:
            break;
        }
        return {};
    }

    void place(const Band &band, const RowContext &ctx)
    {
        // A band that would pass bottom_ starts a new page, unless y_ is still at the page top, so
        // a band taller than the page is placed anyway instead of breaking forever. With bottom_
        // 267 and y_ 262, a 6 mm band ends at 268 and breaks.
        if (y_ + band.Height > bottom_ + 1e-9 && y_ > pageTop_ + 1e-9)
            newPage(ctx);
        put(band, ctx, y_);
        y_ += band.Height;
    }

    void put(const Band &band, const RowContext &ctx, double y)
    {
        auto &items = layout_.Pages.back().Items;
        // Item rects are in page millimetres, margins included.
        const QPointF origin(doc_.Page.Left, doc_.Page.Top + y);
        for (const Element &e : band.Elements) {
            LayoutItem item;
            item.Source = &e;
            item.Rect = QRectF(origin + QPointF(e.X, e.Y), QSizeF(e.W, e.H));
            switch (e.Kind) {
            case ElementKind::Text:
                item.Text = e.Text;
                break;
            case ElementKind::Field: {
                const Binding &b = binding(e, band);
                item.Text = FormatValue(e.Total == Aggregate::None ? cell(b, ctx) : total(e, b, ctx), e.Format);
                break;
            }
            case ElementKind::Picture:
                if (!e.Column.isEmpty()) {
                    const QVariant v = cell(binding(e, band), ctx);
                    // A cell that is not a QByteArray leaves the picture empty.
                    item.Image = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : QByteArray();
                } else {
                    item.Image = e.Image;
                }
                break;
            case ElementKind::Line:
            case ElementKind::Box:
                break;
            }
            items.push_back(std::move(item));
        }
    }

    void runDetail(const Band &detail, const std::vector<const Band *> &headers,
                   const std::vector<const Band *> &footers)
    {
        const Table *t = table(detail.Table);
        if (!t) {
            // An unknown table was reported by table(); either way none of the band's rows,
            // headers or footers are placed.
            if (detail.Table.isEmpty())
                problem(QStringLiteral("Veri bandının verisi belirtilmemiş."));
            return;
        }
        int groupColumn = -1;
        if (!detail.GroupColumn.isEmpty()) {
            const QStringList cols = t->Columns();
            for (int i = 0; i < cols.size(); ++i)
                if (cols[i].compare(detail.GroupColumn, Qt::CaseInsensitive) == 0)
                    groupColumn = i;
            if (groupColumn < 0)
                problem(QStringLiteral("%1 verisinde %2 alanı yok.").arg(detail.Table, detail.GroupColumn));
        }
        const int rows = t->RowCount();
        for (int first = 0; first < rows;) {
            int last = first;
            if (groupColumn >= 0) {
                const QVariant key = t->Value(first, groupColumn);
                // A group is a run of consecutive equal keys: keys A, A, B, A give the groups
                // 0..1, 2 and 3.
                while (last + 1 < rows && t->Value(last + 1, groupColumn) == key)
                    ++last;
            } else {
                // Without grouping all rows form one group; with no rows the loop never runs and
                // headers and footers are not placed.
                last = rows - 1;
            }
            RowContext ctx{t, first, first, last};
            for (const Band *h : headers)
                place(*h, ctx);
            // Repeating headers are active only while detail rows are placed, so a break inside a
            // header or footer repeats nothing.
            repeatHeaders_ = &headers;
            for (int r = first; r <= last; ++r) {
                ctx.Row = r;
                place(detail, ctx);
            }
            repeatHeaders_ = nullptr;
            // Footers see the group's last row, and their totals the whole group.
            ctx.Row = last;
            for (const Band *f : footers)
                place(*f, ctx);
            first = last + 1;
        }
    }

    void startPage()
    {
        layout_.Pages.emplace_back();
        y_ = 0;
        for (const Band &b : doc_.Bands)
            if (b.Kind == BandKind::PageHeader) {
                put(b, {}, y_);
                y_ += b.Height;
            }
        // pageTop_ lies below the page headers, so a band placed right after them does not break
        // again.
        pageTop_ = y_;
    }

    void finishPage()
    {
        // Page footers are stacked downwards from bottom_, filling exactly the space the
        // constructor kept.
        double y = bottom_;
        for (const Band &b : doc_.Bands)
            if (b.Kind == BandKind::PageFooter) {
                put(b, {}, y);
                y += b.Height;
            }
    }

    void newPage(const RowContext &ctx)
    {
        finishPage();
        startPage();
        // Only headers marked Repeat come back, with the current row context so their fields show
        // the running group.
        if (repeatHeaders_)
            for (const Band *h : *repeatHeaders_)
                if (h->Repeat) {
                    put(*h, ctx, y_);
                    y_ += h->Height;
                }
        // Repeated headers count as part of the page top for the break test in place().
        pageTop_ = y_;
    }

    const Document &doc_;
    const Data &data_;
    Layout layout_;
    std::unordered_map<const Element *, Binding> bindings_;
    const std::vector<const Band *> *repeatHeaders_ = nullptr;
    double footerHeight_ = 0, bottom_ = 0, y_ = 0, pageTop_ = 0;
};

} // namespace

Layout LayOut(std::shared_ptr<const Document> document, const Data &data)
{
    return Builder(std::move(document), data).Run();
}

QString FormatValue(const QVariant &value, const QString &format)
{
    if (value.isNull())
        return {};
    // An empty format gives an empty kind, which matches neither branch below.
    const QString kind = format.section(QLatin1Char(':'), 0, 0);
    // Everything after the first colon is the argument, so "datetime:dd.MM.yyyy HH:mm" keeps its
    // own colon.
    const QString arg = format.section(QLatin1Char(':'), 1);
    if (kind == QLatin1String("number")) {
        double v = 0;
        // Turkish grouping and decimals: "number:2" shows 1234.5 as "1.234,50"; the decimals are
        // kept in 0..10, and "number" alone gives none.
        if (numberOf(value, &v))
            return turkish().toString(v, 'f', std::clamp(arg.toInt(), 0, 10));
    } else if (kind == QLatin1String("date") || kind == QLatin1String("datetime")) {
        // A date counts from the start of its day; a value that gives no valid date-time falls to
        // the type switch below.
        const QDateTime dt = value.typeId() == QMetaType::QDate ? value.toDate().startOfDay() : value.toDateTime();
        if (dt.isValid())
            return turkish().toString(dt, arg.isEmpty() ? QStringLiteral("dd.MM.yyyy") : arg);
    }
    // Reached for an empty or unknown format, or when the value did not convert.
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        QLocale plain = turkish();
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        // Shortest form without group separators: 1234.5 shows as "1234,5".
        return plain.toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    }
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    case QMetaType::QByteArray:
        // Picture bytes never print as text.
        return {};
    default:
        return value.toString();
    }
}

QString PageText(const QString &text, int page, int pages, const QDate &today)
{
    // Text without a brace cannot hold a placeholder and is returned as is.
    if (!text.contains(QLatin1Char('{')))
        return text;
    QString out = text;
    out.replace(QLatin1String("{PAGE}"), QString::number(page));
    out.replace(QLatin1String("{PAGES}"), QString::number(pages));
    // The date uses this fixed pattern, not the locale's.
    out.replace(QLatin1String("{DATE}"), today.toString(QStringLiteral("dd.MM.yyyy")));
    return out;
}

} // namespace report
