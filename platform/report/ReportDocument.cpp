/*
 * Gives the Turkish captions that the designer and the messages show for each band kind and
 * element kind. Each switch covers every enumerator, and a value outside them falls through to an
 * empty string.
 */
#include "ReportDocument.h"

namespace report {

QString BandKindCaption(BandKind kind)
{
    switch (kind) {
    case BandKind::Title:
        return QStringLiteral("Rapor Başlığı");
    case BandKind::PageHeader:
        return QStringLiteral("Sayfa Başlığı");
    case BandKind::Header:
        return QStringLiteral("Veri Başlığı");
    case BandKind::Detail:
        return QStringLiteral("Veri");
    case BandKind::Footer:
        return QStringLiteral("Veri Altlığı");
    case BandKind::Summary:
        return QStringLiteral("Rapor Özeti");
    case BandKind::PageFooter:
        return QStringLiteral("Sayfa Altlığı");
    }
    // Reached only for a value cast from an integer outside BandKind.
    return {};
}

QString ElementKindCaption(ElementKind kind)
{
    switch (kind) {
    case ElementKind::Text:
        return QStringLiteral("Metin");
    case ElementKind::Field:
        return QStringLiteral("Alan");
    case ElementKind::Picture:
        return QStringLiteral("Resim");
    case ElementKind::Line:
        return QStringLiteral("Çizgi");
    case ElementKind::Box:
        return QStringLiteral("Kutu");
    }
    // Reached only for a value cast from an integer outside ElementKind.
    return {};
}

} // namespace report
