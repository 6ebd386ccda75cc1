/*
 * Supplies the accounting values the chart needs: currency rates from the first row of a rate
 * dataset, the SQL text that selects an institution or a doctor's prices, and a doctor's premium
 * terms.
 */
#include "ChartAccounting.h"

#include "DataSets.h"
#include "SqlText.h"

// An empty dataset gives all-zero rates, and a missing column gives 0 for that rate only. Only the
// first row is read.
TCurrencyRates CurrencyRates(TClientDataSet &kur)
{
    if (kur.IsEmpty())
        return {};
    kur.First();
    const auto rate = [&kur](const char *field) {
        const TField *f = kur.FindField(QLatin1String(field));
        return f ? f->AsFloat() : 0.0;
    };
    return {rate("DOLAR"), rate("EURO"), rate("STERLIN")};
}

QString InstitutionSelect(const QString &id)
{
    return QStringLiteral("Select * from KARTANLASMALIKURUM where CARI_ID =") + QuotedSql(id);
}

QString NoInstitutionSelect()
{
    return QStringLiteral("Select * from KARTANLASMALIKURUM where CARI_ID ='0'");
}

QString DoctorPricesSelect(const QString &doctorId)
{
    return QStringLiteral("Select * From PERSONEL_ISLEM Where CARI_ID = ") + QuotedSql(doctorId);
}

// CALISMASEKLI "01" overrides any premium and gives type "0" with rate 0. Type "02" leaves the
// rate at 0. Any other PIRIMSEKLI keeps type "0".
TDoctorPremium DoctorPremium(const QString &pirimSekli, double primYuzde, const QString &calismaSekli)
{
    TDoctorPremium premium;
    if (pirimSekli == QLatin1String("01")) {
        premium.Type = QStringLiteral("01");
        premium.Rate = primYuzde;
    } else if (pirimSekli == QLatin1String("02")) {
        premium.Type = QStringLiteral("02");
    }
    if (calismaSekli == QLatin1String("01")) {
        premium.Type = QStringLiteral("0");
        premium.Rate = 0;
    }
    return premium;
}
