// The document model of the report engine: a page, bands in order and the
// elements placed on them.  Lengths are millimetres from the top-left corner
// of the page's printable area (bands) or of the band (elements).  Nothing
// here knows the file format a template came from: readers and writers of
// template files (OrsFormat.h) sit beside the model.
#pragma once
#include <QColor>
#include <QString>

#include <vector>

namespace report {

// Where a band prints: once at the start, at the top of every page, before
// the rows of its data (or of each group), once per row, after the rows (or
// each group), once at the end, at the bottom of every page.
enum class BandKind { Title, PageHeader, Header, Detail, Footer, Summary, PageFooter };

enum class ElementKind { Text, Field, Picture, Line, Box };

// Totals a field element can show instead of the current row's value.
enum class Aggregate { None, Sum, Count, Avg, Min, Max };

enum class HAlign { Left, Center, Right };

struct FontSpec {
    QString Family = QStringLiteral("DejaVu Sans");
    double PointSize = 10;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool operator==(const FontSpec &) const = default;
};

struct Element {
    ElementKind Kind = ElementKind::Text;
    double X = 0, Y = 0, W = 0, H = 0;
    // Text: the static text; "{PAGE}", "{PAGES}" and "{DATE}" are replaced when printed.
    QString Text;
    // Field and Picture: the data table and its column.  An empty table means
    // the data of the band (the detail's table).
    QString Table;
    QString Column;
    // Field: "number:N" (grouped, N decimals), "date:PATTERN", "datetime:PATTERN", or empty.
    QString Format;
    Aggregate Total = Aggregate::None;
    FontSpec Font;
    HAlign Align = HAlign::Left;
    bool WordWrap = false;
    QColor Color = Qt::black;
    QColor Fill;            // Box: invalid for no fill
    double PenWidth = 0.2;  // Line and Box
    QByteArray Image;       // Picture: encoded image bytes shown when no column is named
    bool KeepAspect = true; // Picture
    bool operator==(const Element &) const = default;
};

struct Band {
    BandKind Kind = BandKind::Detail;
    double Height = 10;
    // Detail, Header, Footer: the data table they belong to.
    QString Table;
    // Detail: rows with the same value of this column form a group; the
    // Header and Footer of the table print per group.
    QString GroupColumn;
    // Header: printed again at the top of each new page while its rows run.
    bool Repeat = false;
    std::vector<Element> Elements;
    bool operator==(const Band &) const = default;
};

struct PageSetup {
    double Width = 210, Height = 297;
    double Left = 10, Top = 10, Right = 10, Bottom = 10;
    double ContentWidth() const { return Width - Left - Right; }
    double ContentHeight() const { return Height - Top - Bottom; }
    bool operator==(const PageSetup &) const = default;
};

struct Document {
    QString Title;
    PageSetup Page;
    std::vector<Band> Bands;
    bool operator==(const Document &) const = default;
};

// Texts for the designer and the messages.
QString BandKindCaption(BandKind kind);
QString ElementKindCaption(ElementKind kind);

} // namespace report
