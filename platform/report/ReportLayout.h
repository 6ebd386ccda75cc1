// Lays a document out over its data: the bands repeated per row, per group
// and per page, the field values read and formatted, the totals counted.
// The result is a list of pages of placed items, which the renderer paints
// on any device; tests compare it directly.
#pragma once
#include "ReportDocument.h"

#include <QRectF>

#include <memory>

namespace report {

class Data;

struct LayoutItem {
    const Element *Source = nullptr; // kind and style
    QRectF Rect;                     // millimetres from the page's top-left corner
    QString Text;                    // Text and Field: what is printed
    QByteArray Image;                // Picture: encoded image bytes
};

struct LayoutPage {
    std::vector<LayoutItem> Items;
};

struct Layout {
    std::shared_ptr<const Document> Doc;
    std::vector<LayoutPage> Pages;
    // What the template asks for that the data lacks, as Turkish lines (each once).
    QStringList Problems;
};

Layout LayOut(std::shared_ptr<const Document> document, const Data &data);

// A field value as printed: "number:N", "date:PATTERN", "datetime:PATTERN"
// or, without a format, numbers with a decimal comma and dates as dd.mm.yyyy.
QString FormatValue(const QVariant &value, const QString &format);

// A static text with its page variables filled in.
QString PageText(const QString &text, int page, int pages, const QDate &today);

} // namespace report
