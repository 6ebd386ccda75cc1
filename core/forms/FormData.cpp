/*
 * Defines the run's single data module pointer. The constructor creates the five datasets as
 * children of the module, so they are freed together with it.
 */
#include "FormData.h"

TFormData *FormData = nullptr;

TFormData::TFormData(QObject *parent)
    : QObject(parent), DataSetKullanici(new TClientDataSet(this)), DatasetKullaniciYetkileri(new TClientDataSet(this)),
      DataSetIsyeri(new TClientDataSet(this)), DatasetSube(new TClientDataSet(this)), DataSetKur(new TClientDataSet(this))
{
}
