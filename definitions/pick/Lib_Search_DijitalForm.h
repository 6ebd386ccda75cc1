// The consent forms that patients signed electronically: those of one
// patient ("İMZALANAN DİJİTAL ONAM FORMLARI") and those of a date range
// ("DİJİTAL ONAM FORMLARI RAPOR EKRANI").  Both first ask the signing service
// which waiting forms are signed now; a double-click opens a signed form.
#pragma once
#include "PickDialog.h"

class TOCombo;

class TConsentFormsDialog : public TPickDialog {
    Q_OBJECT
    Q_PROPERTY(QString OnamTipi MEMBER OnamTipi)
    Q_PROPERTY(QString KlinikKodu MEMBER KlinikKodu)
  public:
    QString OnamTipi;   // the signing type "00", "01" or "02"
    QString KlinikKodu; // the clinic's code at the signing service
    TClientDataSet *DataSet;
    TODBGrid *Grid = nullptr;

    // What a double-click on the current row does.
    virtual void OpenCurrent() = 0;

  protected:
    TConsentFormsDialog(const QString &caption, int width, int height, QWidget *parent);
    void AddList(const QList<TGridColumn> &columns);
    void Started() override;
    // The waiting forms the refresh asks about (none when empty), and the
    // patient it names.
    virtual QString WaitingSelect() const = 0;
    virtual QString RefreshPatient() const = 0;
    QString TypeCondition() const;
    QString CurrentText(const char *field) const;
};

class TLib_Search_FormDijitalForm : public TConsentFormsDialog {
    Q_OBJECT
    Q_PROPERTY(QString HastaId MEMBER HastaId)
  public:
    explicit TLib_Search_FormDijitalForm(QWidget *parent = nullptr);
    QString HastaId;

    void OpenCurrent() override;

  protected:
    void LoadList() override;
    QString WaitingSelect() const override;
    QString RefreshPatient() const override { return HastaId; }
};

class TLib_Search_FormDijitalFormAll : public TConsentFormsDialog {
    Q_OBJECT
  public:
    explicit TLib_Search_FormDijitalFormAll(QWidget *parent = nullptr);
    TOEdit *EditTarih1;
    TOEdit *EditTarih2;
    TOCombo *ComboImza;
    QAction *ActionGetir;

    void OpenCurrent() override;

  protected:
    void LoadList() override;
    QString WaitingSelect() const override;
    QString RefreshPatient() const override { return QString(); }

  private:
    // The two dates of the edits; false with a warning when one is no date.
    bool range(QDate &from, QDate &to) const;
};
