// "PERSONEL ÇALIŞMA SAATLERİ": the working hours of one resource on the
// book's date, copied to the same weekday up to a date; also moves the
// resource's appointments to another doctor and opens the closing of slots.
#pragma once
#include "OForms.h"

#include <QDate>

class QLineEdit;
class TClientDataSet;
class TOLabel;

class TLib_Planner_FormSaatGir : public TOForm {
    Q_OBJECT
  public:
    explicit TLib_Planner_FormSaatGir(QWidget *parent = nullptr);

    TClientDataSet *DataSetSaat, *DataSetDoktor;
    TOLabel *LabelKaynak, *LabelGun;
    QLineEdit *EditSaatStart, *EditSaatStop, *EditTarihBas, *EditTarihSon, *EditAktarTarih, *EditDoktor;

    // The column's resource key and name, the book's branch, the weekday
    // (name, and 1 Monday .. 7 Sunday) and the date.
    void Start(const QString &resourceKey, const QString &branch, const QString &resourceName,
               const QString &weekdayName, int weekday, const QDate &date);
    void Save();             // "Kaydet"
    void PickTargetDoctor(); // the doctor pick button
    void MoveAppointments(); // "Randevuları Aktar"
    void CloseSlots();       // "Randevu Ayarla"

  private:
    QString resourceKey_, branch_, resourceName_, doctorId_;
    int weekday_ = 1;
    QDate date_;
};
