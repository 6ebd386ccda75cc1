// "ÖNEMLİ HATIRLATMA": the pop-up of a patient's important note, shown
// before work on the patient begins.  It writes nothing.
#pragma once
#include "OForms.h"

class TOLabel;
class TOMemo;

class TLib_HastaTakip_FormHatirlatma : public TOForm {
    Q_OBJECT
  public:
    explicit TLib_HastaTakip_FormHatirlatma(QWidget *parent = nullptr);

    TOLabel *LabelHasta, *LabelDurum;
    TOMemo *MemoNot;
};

// Shows the pop-up when `remind` ("True" in HATIRLAT) holds; the status
// text is red for a blacklisted patient (status "05").
void ShowImportantReminder(bool remind, const QString &heading, const QString &note, const QString &statusText,
                           bool blacklisted);
