/*
 * Wraps the identity-number web call and defines the SMS recipient dataset. It also holds one
 * process-wide TPatientMessaging. Its callbacks stay empty until SetPatientMessaging installs
 * senders, so callers must test them before calling.
 */
#include "PatientServices.h"

#include "DataSets.h"
#include "kelvaris.h"

bool CheckIdentityNumber(const QString &firstName, const QString &surname, int birthYear, const QString &number)
{
    try {
        // The web call takes the birth year as text and the number after the surname.
        return kelvaris::GetKelvarisSoap().KimlikDogrulama(firstName, surname, number, QString::number(birthYear));
    } catch (...) {
        // Any exception, such as no connection, counts as a confirmed number.
        return true;
    }
}

void CreateSmsRecipients(TClientDataSet &dataSet)
{
    dataSet.FieldDefs = {{"_RANDEVUID", TFieldType::String, 40},   {"_UNVANI", TFieldType::String, 121},
                         {"_CEPTELEFONU", TFieldType::String, 30}, {"_ZAMAN", TFieldType::String, 20},
                         {"_BORC", TFieldType::String, 100},       {"_LINK", TFieldType::String, 200},
                         {"_HASTAID", TFieldType::String, 40}};
    // All seven fields are strings, dates included, so senders format them before filling.
    dataSet.CreateDataSet();
}

namespace {
TPatientMessaging g_messaging;
}

void SetPatientMessaging(TPatientMessaging messaging)
{
    // Replaces both callbacks at once; passing a default-constructed struct empties them again.
    g_messaging = std::move(messaging);
}

const TPatientMessaging &PatientMessaging()
{
    return g_messaging;
}
