/*
 * Turns a treatment's stock package into stock-out movements. It reads the live STOKPAKET rows of
 * the treatment's ISLEMID. For each stock card still present, it appends one STOKHAREKET row whose
 * quantity and amount are scaled by the treatment's selected tooth count, then stamps and saves
 * that card. All movements share one batch number and are saved together at the end.
 */
#include "StockPackage.h"

#include "DataSetSave.h"
#include "DataSets.h"
#include "Database.h"
#include "DateUtils.h"
#include "Session.h"
#include "SqlText.h"

void PostStockPackage(TClientDataSet &package, TClientDataSet &movements, TClientDataSet &cards,
                      const QString &warehouse, TClientDataSet &treatment, TClientDataSet &doctor)
{
    DataSetOpen(package, QStringLiteral("select * from STOKPAKET WHERE ISLEMID=") +
                             QuotedSql(treatment.FieldByName(QStringLiteral("ISLEMID"))->AsString()) +
                             QStringLiteral(" AND SILINDI='False'"));
    // With no package rows, nothing is opened or written.
    if (package.IsEmpty())
        return;
    // Gives the movement table's columns; new rows are appended to it and saved in one go after
    // the loop.
    DataSetOpen(movements, QStringLiteral("select * from STOKHAREKET WHERE ROWNO='0'"));

    // Later settings override earlier ones: "01", then the `warehouse` argument if given, then the
    // doctor's STOKDEPOID if set.
    QString depot = QStringLiteral("01");
    if (!warehouse.isEmpty())
        depot = warehouse;
    const QString doctorDepot = doctor.FieldByName(QStringLiteral("STOKDEPOID"))->AsString();
    if (!doctorDepot.isEmpty())
        depot = doctorDepot; // the doctor's own store wins
    const TField *treatmentDate = treatment.FieldByName(QStringLiteral("TARIH"));
    const double teeth = treatment.FieldByName(QStringLiteral("SECILIDISSAYISI"))->AsFloat();

    const QString batch = NewRowNo();
    // Counts only appended rows, so a skipped card leaves no gap in the "-1", "-2" suffixes or in
    // SIRANO.
    int n = 1;
    for (package.First(); !package.Eof(); package.Next()) {
        const QString stockId = package.FieldByName(QStringLiteral("STOKID"))->AsString();
        // Reopening `cards` discards its previous contents, which is why each card is saved inside
        // the loop.
        DataSetOpen(cards, QStringLiteral("select * from KARTSTOK WHERE ROWNO=") + QuotedSql(stockId) +
                               QStringLiteral(" AND SILINDI='False'"));
        if (cards.IsEmpty())
            continue;
        double quantity = package.FieldByName(QStringLiteral("MIKTAR"))->AsFloat();
        double amount = quantity * cards.FieldByName(QStringLiteral("OBIRIM"))->AsFloat();
        // Example: MIKTAR 2 and OBIRIM 15 give quantity 2 and amount 30. With 3 teeth selected
        // these become 6 and 90. A count of 0 leaves them unscaled.
        if (teeth > 0) {
            quantity *= teeth;
            amount *= teeth;
        }
        const auto set = [&](const char *field, const QString &value) {
            movements.FieldByName(QLatin1String(field))->SetAsString(value);
        };
        movements.Append();
        set("TOPLUREFERANSNO", batch);
        set("ROWNO", batch + QLatin1Char('-') + QString::number(n));
        movements.FieldByName(QStringLiteral("SIRANO"))->SetAsInteger(n);
        set("DEPO", depot);
        // An empty treatment date falls back to today.
        if (treatmentDate->AsString().isEmpty())
            movements.FieldByName(QStringLiteral("TARIH"))->SetAsDate(QDate::currentDate());
        else
            movements.FieldByName(QStringLiteral("TARIH"))->SetValue(treatmentDate->Value());
        set("REF_ROWNO", treatment.FieldByName(QStringLiteral("ROWNO"))->AsString());
        set("HASTA_ID", ActivePatientId);
        set("HARAKETTURU", QStringLiteral("Giris"));
        set("KULLANANTURU", QStringLiteral("D"));
        set("KULLANANID", doctor.FieldByName(QStringLiteral("CARI_ID"))->AsString());
        set("KULLANICIADI", SessionUserName);
        set("STOKID", stockId);
        movements.FieldByName(QStringLiteral("TUTAR"))->SetAsFloat(amount);
        set("BIRIM", cards.FieldByName(QStringLiteral("FIYATBRIMI"))->AsString());
        set("HAREKET_TIPI", QStringLiteral("T"));
        movements.FieldByName(QStringLiteral("MIKTAR"))->SetAsFloat(quantity);
        movements.Post();
        ++n;

        cards.Edit();
        cards.FieldByName(QStringLiteral("UPDATETARIHI"))->SetAsDate(QDate::currentDate());
        cards.Post();
        SaveDataSetQuiet(cards);
    }
    // Saves every movement appended in the loop.
    SaveDataSetQuiet(movements);
}
