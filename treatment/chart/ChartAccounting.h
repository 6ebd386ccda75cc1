// What the treatment chart needs of the accounting (its rate table, the
// contracted institutions and the doctors' premium terms), kept to this one
// narrow seam until the accounting module stands on its own.
#pragma once
#include <QString>

class TClientDataSet;

// The rates of the KUR row "0".
struct TCurrencyRates {
    double Dollar = 0, Euro = 0, Sterling = 0;
};
TCurrencyRates CurrencyRates(TClientDataSet &kur);

// The contracted institution `id`; an empty one when the patient pays himself.
QString InstitutionSelect(const QString &id);
QString NoInstitutionSelect();

// The doctor's own prices and premiums per operation.
QString DoctorPricesSelect(const QString &doctorId);

// The premium a doctor's card gives the rows he adds: "01" a percent of the
// treatment, "02" per operation (the rate comes with the operation); a card
// of a doctor who works without premium ("01" in CALISMASEKLI) gives none.
struct TDoctorPremium {
    double Rate = 0;
    QString Type = QStringLiteral("0");
    double Amount = 0;
    QString Currency;
};
TDoctorPremium DoctorPremium(const QString &pirimSekli, double primYuzde, const QString &calismaSekli);
