/*
 * Maps band numbers 1 to 7 to the XML files under program folder + "Report/Tables", and reads and
 * writes those files as dataset packets. SaveReportBand writes the optional header and its logo,
 * then an order-preserving fresh copy of the dataset into the band's file. AddImageToReportBand
 * rewrites an existing band file with one picture column added. The header must be saved before
 * its logo is added, because adding the picture reloads the file from disk.
 */
#include "ReportBands.h"

#include "DataSets.h"
#include "FileNames.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

namespace {

// Indexed by band - 1: band 4 is "DATABAND.XML" and band 7 is "DATABAND2.XML".
const char *const BandFiles[] = {"HEADERBAND.XML",     "TITLEBAND.XML",  "DATAHEADERBAND.XML", "DATABAND.XML",
                                 "DATAFOOTERBAND.XML", "FOOTERBAND.XML", "DATABAND2.XML"};
// Band 2 here is "PAGETITLEBAND.XML", not "TITLEBAND.XML". Slot 7 is null, so band 7 takes no
// picture.
const char *const ImageBandFiles[] = {"HEADERBAND.XML", "PAGETITLEBAND.XML",  "DATAHEADERBAND.XML",
                                      "DATABAND.XML",   "DATAFOOTERBAND.XML", "FOOTERBAND.XML",
                                      nullptr};

QString bandPath(const QString &programFolder, const QString &file)
{
    return ResolvePath(ReportBandFolder(programFolder), file);
}

// The picture as stored in a band: PNG, whatever it was loaded from.
QByteArray pictureBytes(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // A null image or a failed PNG encoding gives empty bytes, and AddImageToReportBand then
    // writes no picture.
    if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
        return {};
    return bytes;
}

} // namespace

QString ReportDataFolder(const QString &programFolder)
{
    return ResolvePath(programFolder, QStringLiteral("Report"));
}

QString ReportBandFolder(const QString &programFolder)
{
    return ResolvePath(programFolder, QStringLiteral("Report/Tables"));
}

QString ReportBandFileName(int band)
{
    // Band 0 or 8 gives an empty name, and callers treat that as "no file".
    return band >= 1 && band <= 7 ? QString::fromLatin1(BandFiles[band - 1]) : QString();
}

QString ReportImageBandFileName(int band)
{
    // The null check turns band 7 into an empty name instead of reading a null pointer.
    return band >= 1 && band <= 7 && ImageBandFiles[band - 1] ? QString::fromLatin1(ImageBandFiles[band - 1])
                                                              : QString();
}

void ClearReportBandFiles(const QString &programFolder)
{
    // Removal results are not checked, so a missing file is not an error.
    for (const char *file : BandFiles)
        QFile::remove(bandPath(programFolder, QLatin1String(file)));
}

bool SaveReportBand(const TClientDataSet *header, const QImage &logo, const QString &programFolder, int band,
                    const TClientDataSet &dataSet)
{
    // The folder is created first so the saves below do not fail on a fresh program folder.
    QDir().mkpath(ReportBandFolder(programFolder));
    if (header) {
        try {
            header->SaveToFile(bandPath(programFolder, QStringLiteral("HEADERBAND.XML")));
            // Band 1 of the picture table is "HEADERBAND.XML", the file just written, so the logo
            // lands in the header.
            AddImageToReportBand(programFolder, 1, QStringLiteral("LOGO"), logo);
        } catch (const EDataSetError &) {
            // The header is a courtesy: the print goes on without it.
        }
    }
    try {
        // The rows in the dataset's index order, whatever its filter, without its change log.
        TClientDataSet copy;
        // Copying the packet and then applying the source's index fields makes RecordAt walk the
        // rows in the same order the source shows them.
        copy.CopyPacketFrom(dataSet);
        copy.SetIndexFieldNames(dataSet.IndexFieldNames());
        TClientDataSet fresh;
        fresh.BeginLoad(copy.FieldDefs);
        const int rows = copy.RecordCount();
        // At least one slot is reserved because an empty dataset still gets one record below.
        fresh.ReserveRows(size_t(std::max(rows, 1)));
        for (int i = 0; i < rows; ++i)
            fresh.AppendLoadedRow(copy.RecordAt(i));
        if (rows == 0)
            fresh.AppendLoadedRow(TRecordBuffer(int(copy.FieldDefs.size())));
        fresh.EndLoad();
        const QString file = ReportBandFileName(band);
        if (!file.isEmpty())
            fresh.SaveToFile(bandPath(programFolder, file));
        return true;
    } catch (const EDataSetError &) {
        return false;
    }
}

void AddImageToReportBand(const QString &programFolder, int band, const QString &fieldName, const QImage &picture)
{
    const QString file = ReportImageBandFileName(band);
    if (file.isEmpty())
        return;
    const QString path = bandPath(programFolder, file);
    try {
        TClientDataSet source;
        // A missing or unreadable band file throws here and the catch leaves everything untouched.
        source.LoadFromFile(path);
        // Every field as text, but pictures already in the band stay pictures and
        // a field of the new picture's name gives way to it.
        std::vector<TFieldDef> defs;
        std::vector<int> from;
        for (int i = 0; i < int(source.FieldDefs.size()); ++i) {
            const TFieldDef &d = source.FieldDefs[size_t(i)];
            // An existing field with the picture's name, compared without case, is left out; the
            // new Blob field is appended last in its place.
            if (d.Name.compare(fieldName, Qt::CaseInsensitive) == 0)
                continue;
            // Other fields become strings of length 400 unless they are binary. The from vector
            // records each kept field's source column, so from[c] is the source of output column
            // c.
            defs.push_back(FieldKindOf(d.DataType) == TFieldKind::Binary ? TFieldDef{d.Name, TFieldType::Blob}
                                                                         : TFieldDef{d.Name, TFieldType::String, 400});
            from.push_back(i);
        }
        defs.push_back(TFieldDef{fieldName, TFieldType::Blob});
        TClientDataSet target;
        target.BeginLoad(defs);
        const int rows = source.RecordCount();
        // The picture is encoded once, not once per row.
        const QByteArray image = pictureBytes(picture);
        for (int r = 0; r < rows; ++r) {
            const TRecordBuffer &in = source.RecordAt(r);
            TRecordBuffer out(int(defs.size()));
            for (int c = 0; c < int(from.size()); ++c) {
                if (in.IsNull(from[size_t(c)]))
                    continue;
                const QByteArray cell = in.Cell(from[size_t(c)]);
                out.Set(c, &cell);
            }
            // Only the last record gets the picture. With zero records none is written, and an
            // empty encoding leaves the column null everywhere.
            if (r == rows - 1 && !image.isEmpty())
                out.Set(int(defs.size()) - 1, &image);
            target.AppendLoadedRow(std::move(out));
        }
        target.EndLoad();
        // The rebuilt packet replaces the file it was loaded from.
        target.SaveToFile(path);
    } catch (const EDataSetError &) {
        // The band stays as it was.
    }
}
