// The definition list pages of the settings form, one widget each: a title,
// a grid over the page's list, and buttons for new, delete and change that
// open the row's editor (by its class name, so that editors of other modules
// come in once they are registered) and reload the list afterwards.  Each
// page loads afresh on Enter; nothing is kept between entries.
#pragma once
#include <QWidget>

#include <functional>

class TClientDataSet;
class TModuleForm;
class TODBGrid;
class TOCombo;
struct TGridColumn;

class TDefinitionPage : public QWidget {
    Q_OBJECT
  public:
    TClientDataSet *DataSet; // the page's list
    TODBGrid *Grid;

    // What the menu entry does: load the list, focus the grid.
    virtual void Enter() = 0;
    virtual void NewRow() = 0;
    virtual void DeleteRow() = 0;
    virtual void ChangeRow() = 0;
    // The current row's value of `field`.
    QString Current(const char *field) const;

  protected:
    TDefinitionPage(const QString &name, const QString &title, const QList<TGridColumn> &columns,
                    const QStringList &buttonCaptions, bool doubleClickChanges, QWidget *parent);

    // Opens `className` on `select` (one row or none), lets `prepare` make the
    // row (insert or edit) and `handOver` give more, shows it; its ResultText.
    QString RunEditor(const QString &className, const QString &caption, const QString &select,
                      const std::function<void(TClientDataSet &)> &prepare, const QString &mode,
                      const std::function<void(TModuleForm &)> &handOver = nullptr,
                      const std::function<void(TModuleForm &)> &readBack = nullptr);
    // A new row keyed `key` in `row`, with the editor's "Insert" preparation.
    static std::function<void(TClientDataSet &)> InsertKeyed(const QString &keyField, const QString &key);
    // The list reloaded with `select` and the cursor on `key` (stays first when it is gone).
    void Reload(const QString &select, const QString &keyField = QString(), const QString &key = QString());
    bool HasRows() const;
    // Marks the current row deleted and saves it with the saving cursor.
    void SoftDeleteCurrent();

    QWidget *TopRow;           // above the grid, for pages with a chooser
    bool EnterChanges = false; // Enter in the grid runs the change button

    bool eventFilter(QObject *watched, QEvent *event) override;
};

// "ANKET TANIMLAMA": surveys.
class TSurveyPage : public TDefinitionPage {
    Q_OBJECT
  public:
    explicit TSurveyPage(QWidget *parent = nullptr);
    void Enter() override;
    void NewRow() override;
    void DeleteRow() override;
    void ChangeRow() override;
};

// "TEDAVİ DURUM TANIMLAMA": treatment states; system rows cannot be deleted.
class TTreatmentStatePage : public TDefinitionPage {
    Q_OBJECT
  public:
    explicit TTreatmentStatePage(QWidget *parent = nullptr);
    void Enter() override;
    void NewRow() override;
    void DeleteRow() override;
    void ChangeRow() override;
};

// "HASTA GRUPLARI TANIMLAMA": patient groups of the user's branch, removed for good.
class TPatientGroupPage : public TDefinitionPage {
    Q_OBJECT
  public:
    explicit TPatientGroupPage(QWidget *parent = nullptr);
    void Enter() override;
    void NewRow() override;
    void DeleteRow() override;
    void ChangeRow() override;
};

// "ÖDEME DURUM TANIMLAMA": payment states.
class TPaymentStatePage : public TDefinitionPage {
    Q_OBJECT
  public:
    explicit TPaymentStatePage(QWidget *parent = nullptr);
    void Enter() override;
    void NewRow() override;
    void DeleteRow() override;
    void ChangeRow() override;
};

// "İŞLEM GRUP TANIMLAMA": procedure groups; entering removes members of groups that are gone.
class TProcedureGroupPage : public TDefinitionPage {
    Q_OBJECT
  public:
    explicit TProcedureGroupPage(QWidget *parent = nullptr);
    void Enter() override;
    void NewRow() override;
    void DeleteRow() override;
    void ChangeRow() override;
};

// "HASTA SÖZLEŞME TANIMLAMA": the contract items of consent forms.
class TContractItemPage : public TDefinitionPage {
    Q_OBJECT
  public:
    explicit TContractItemPage(QWidget *parent = nullptr);
    void Enter() override;
    void NewRow() override;
    void DeleteRow() override;
    void ChangeRow() override;
};

// "KLİNİK ÜNİT TANIMLAMA EKRANI": dental units, listed by branch then name.
class TUnitPage : public TDefinitionPage {
    Q_OBJECT
  public:
    explicit TUnitPage(QWidget *parent = nullptr);
    void Enter() override;
    void NewRow() override;
    void DeleteRow() override;
    void ChangeRow() override;

  private:
    void openUnit(const QString &key, bool newRow);
};

// "İL VE İLÇE TANIMLAMALARI": the provinces of the chosen country.
class TProvincePage : public TDefinitionPage {
    Q_OBJECT
  public:
    explicit TProvincePage(QWidget *parent = nullptr);
    TOCombo *ComboUlke;
    void Enter() override;
    void NewRow() override;
    void DeleteRow() override;
    void ChangeRow() override;
    int CountryId() const;

  private:
    void loadProvinces(const QString &code = QString());
    void openProvince(const QString &code, bool newRow);
};

// "ŞUBE TANIMLAMA EKRANI": branches; the centre "MERKEZ" cannot be deleted.
class TBranchPage : public TDefinitionPage {
    Q_OBJECT
  public:
    explicit TBranchPage(QWidget *parent = nullptr);
    void Enter() override;
    void NewRow() override;
    void DeleteRow() override;
    void ChangeRow() override;

  private:
    void openBranch(bool newRow);
};
