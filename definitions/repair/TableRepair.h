// "Düzelt&Hızlandır#>>": every table repaired, the schema upgraded, the SMS
// account row ensured and its sender id refreshed from the SMS provider.
// Works any number of times in one opening of the settings form.
#pragma once
#include <QString>

inline const char *RepairQuestion = "Tablolarda onarım yapılacaktır. Onaylıyor musunuz ?";
inline const char *RepairDoneMessage = "Başarıyla Tamir Edilmiştir.";

// EDatabaseError when the server cannot be reached for the repair; the
// upgrade and the SMS steps drop their own errors.
void RepairAndUpgrade(const QString &smsAccountFilter);
