#include "PatientServices.h"

#include "kelvaris.h"

bool CheckIdentityNumber(const QString &firstName, const QString &surname, int birthYear, const QString &number)
{
    try {
        return kelvaris::GetKelvarisSoap().KimlikDogrulama(firstName, surname, number, QString::number(birthYear));
    } catch (...) {
        return true;
    }
}

namespace {
TPatientMessaging g_messaging;
}

void SetPatientMessaging(TPatientMessaging messaging)
{
    g_messaging = std::move(messaging);
}

const TPatientMessaging &PatientMessaging()
{
    return g_messaging;
}
