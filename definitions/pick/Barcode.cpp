/*
 * Turns barcode text into a TBarkodInfo by reading GS1 bracketed identifiers, and runs the barcode
 * reading dialog whose read text feeds that parser.
 */
#include "Barcode.h"

#include "PickDialog.h"

void ParseGS1Barcode(const QString &text, TBarkodInfo &info)
{
    // Reset first so values from an earlier parse never survive.
    info = TBarkodInfo();
    info.RawText = text;
    info.Kind = 1;
    if (!text.contains(QLatin1Char('('))) {
        info.ProductCode = text.trimmed();
        info.Plain = true;
        return;
    }
    // Each "(" counts as an identifier only when ")" follows three characters later, and its value
    // runs to the next "(". For "(17)261231(10)LOT5": at 0, next 10, so 17 gives mid(4, 6) =
    // "261231"; then at 10, next -1, so 10 gives "LOT5".
    for (qsizetype at = text.indexOf(QLatin1Char('(')); at >= 0;) {
        const qsizetype next = text.indexOf(QLatin1Char('('), at + 1);
        if (at + 3 < text.size() && text.at(at + 3) == QLatin1Char(')')) {
            const QString id = text.mid(at + 1, 2);
            const QString value = text.mid(at + 4, next < 0 ? -1 : next - at - 4).trimmed();
            if (id == QLatin1String("01"))
                info.ProductCode = value;
            else if (id == QLatin1String("17"))
                info.ExpiryDate = value;
            else if (id == QLatin1String("10"))
                info.Lot = value;
            else if (id == QLatin1String("11"))
                info.ProductionDate = value;
            else if (id == QLatin1String("21"))
                info.SerialNumber = value;
        }
        at = next;
    }
}

TBarkodInfo ScanBarcode()
{
    QString text;
    // `text` is filled from the dialog's "Okunan" field in the callback. When it stays empty, the
    // parse yields a plain, empty product code.
    RunPickDialog(
        {QStringLiteral("TLib_Search_FormBarkod"), QStringLiteral("BARKOD OKUYUCU"), QString(), TPickCopy::None},
        nullptr, nullptr, [&](TModuleForm &f, bool) { text = f.Text(QStringLiteral("Okunan")); });
    TBarkodInfo info;
    ParseGS1Barcode(text, info);
    return info;
}
