// The data module: the datasets that hold the logged-in user, his rights,
// the clinic, his branch and the currency row for the whole run.  Created at
// start-up, filled by the login.
#pragma once

#include "DataSets.h"

#include <QPixmap>

class TFormData : public QObject {
    Q_OBJECT
  public:
    explicit TFormData(QObject *parent = nullptr);

    TClientDataSet *DataSetKullanici;          // the user's KULLANICI row
    TClientDataSet *DatasetKullaniciYetkileri; // his KULLANICIYETKILERI rows
    TClientDataSet *DataSetIsyeri;             // the clinic row of KARTKLINIK
    TClientDataSet *DatasetSube;               // his branch row of SUBELER, or empty
    TClientDataSet *DataSetKur;                // the KUR row "0"
    QPixmap ImageLogo;                         // Logo.Bmp of the image folder, when it loads
};

// The one data module of the run (nullptr before start-up creates it).
extern TFormData *FormData;
