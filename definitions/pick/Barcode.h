// What a barcode read by hand or by a scanner holds.  The GS1 form carries
// its values after application identifiers in brackets:
// "(01)08680001234567(17)261231(10)LOT5(21)SN9".
#pragma once
#include <QString>

struct TBarkodInfo {
    QString RawText;
    int Kind = 0; // 1: read as GS1
    QString ProductCode;
    QString ExpiryDate;
    QString Lot;
    QString ProductionDate;
    QString SerialNumber;
    bool Plain = false; // the text had no identifiers and is the product code itself
};

// Fills `info` from `text`: without "(" the trimmed text is the product
// code; otherwise each "(nn)" starts a value that runs to the next "(",
// trimmed: 01 product code, 17 expiry, 10 lot, 11 production date, 21
// serial number; other identifiers are skipped.
void ParseGS1Barcode(const QString &text, TBarkodInfo &info);

// The barcode dialog "BARKOD OKUYUCU": the text read (empty after a cancel),
// parsed as GS1.
TBarkodInfo ScanBarcode();
