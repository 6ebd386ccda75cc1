// The stock consumption of a recorded treatment's material package.
#pragma once
#include <QString>

class TClientDataSet;

// Writes the stock consumption of one recorded treatment: for every item of
// the procedure's package (STOKPAKET of the treatment row's ISLEMID) whose
// stock card exists, one STOKHAREKET row, and the card's UPDATETARIHI is
// stamped.  The rows share one batch key; their keys are the batch key, "-"
// and 1, 2, ...  The warehouse is "01", `warehouse` when given, the doctor's
// own store (STOKDEPOID) when he has one.  Quantity and amount are multiplied
// by the treatment's number of selected teeth when that is above 0.  Every
// write goes through the statement journal.  The datasets are the caller's
// work datasets; they are reopened here.
void PostStockPackage(TClientDataSet &package, TClientDataSet &movements, TClientDataSet &cards,
                      const QString &warehouse, TClientDataSet &treatment, TClientDataSet &doctor);
