// The process-wide glyphs of the base form, the message dialog, the edits and
// the data grid: drawn once on first use and kept until the program ends.
#pragma once
#include <QPixmap>

class TFormImagesData {
  public:
    static const TFormImagesData &Instance();

    // Title zones, 11 x 11 on a transparent ground.
    QPixmap ImageKapat; // close
    QPixmap ImageSimge; // minimise
    QPixmap ImageSag;   // menu to the right
    QPixmap ImageSol;   // menu to the left

    // Pictures of the message dialog, 48 x 48.
    QPixmap ImageTamam;  // information
    QPixmap ImageSoru;   // question
    QPixmap ImageDikkat; // warning
    QPixmap ImageYasak;  // forbidden

    // Button glyphs of the message dialog, 16 x 16.
    QPixmap ImageEvet;  // tick
    QPixmap ImageHayir; // cross

    // The date button of the edits, 20 x 19.
    QPixmap ImageTarih;

    // Cell pictures of the data grid, 16 x 16.
    QPixmap ImageOkey;     // true
    QPixmap ImageCancel;   // false
    QPixmap ImageMailOkey; // mail sent
    QPixmap ImageMailNo;   // no mail
    QPixmap ImageDetay;    // details
    QPixmap ResimVar;      // a picture is there
    QPixmap ResimYok;      // no picture
    // The grid's corner (11 x 11) and its current-row marker (4 x 7).
    QPixmap ImageExport;
    QPixmap ImageSelect;

  private:
    TFormImagesData();
};
