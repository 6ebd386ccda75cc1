// The process-wide glyphs of the base form and the message dialog: drawn
// once on first use and kept until the program ends.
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

  private:
    TFormImagesData();
};
