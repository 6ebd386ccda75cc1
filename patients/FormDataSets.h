// A dataset owned by a form under the name its launchers and its own code use.
#pragma once
#include "DataSets.h"

inline TClientDataSet *OwnDataSet(QObject *form, const char *name)
{
    auto *dataSet = new TClientDataSet(form);
    dataSet->setObjectName(QLatin1String(name));
    return dataSet;
}
