// Band files: the data a screen prints, saved as XML data packets under
// program folder + "Report/Tables" for the report engine to read by name.
#pragma once
#include <QString>

class QImage;
class TClientDataSet;

QString ReportDataFolder(const QString &programFolder); // program folder + "Report"
QString ReportBandFolder(const QString &programFolder); // program folder + "Report/Tables"
// The file of band `band` (1 to 7) for SaveReportBand and for
// AddImageToReportBand; empty for any other number.
QString ReportBandFileName(int band);
QString ReportImageBandFileName(int band);

// Deletes the seven band files that SaveReportBand writes, ignoring every
// failure; "PAGETITLEBAND.XML" stays.
void ClearReportBandFiles(const QString &programFolder);

// Writes `header` (when given) as "HEADERBAND.XML" with the picture field
// "LOGO", ignoring failures, then `dataSet` in its index order as the file of
// `band`; a dataset without records gives one empty record, another band
// number writes nothing.  False when the dataset could not be written.
bool SaveReportBand(const TClientDataSet *header, const QImage &logo, const QString &programFolder, int band,
                    const TClientDataSet &dataSet);

// Adds the picture field `fieldName` to the file of `band` (the picture in
// its last record); the file stays as it was on any failure.
void AddImageToReportBand(const QString &programFolder, int band, const QString &fieldName, const QImage &picture);
