// The database failure form "BAĞLANTI VE İŞLEM KONTROLÜ": shown by the
// database layer when a read or a write fails.  It waits four seconds,
// reconnects and repeats the operation (Recovery.h); a crashed table is
// repaired first.  When the retry fails the user chooses "Hatayı Düzelt" (save the
// error text, repair, retry) or "Kapat" (end the program).
#pragma once
#include "OForms.h"

class QLabel;
class QTimer;
class TCircularProgress;
class TOBitBtn;

class TFormConnectionControl : public TOForm {
    Q_OBJECT
  public:
    explicit TFormConnectionControl(QWidget *parent = nullptr);

    QString OperationName;  // "SQLGonder", "DataSetOpen", "GetRecordIsExist" or "GetRecordCount"
    QString FailedSQL;
    QString ErrorText;
    QString FormResult;     // "Halt" after "Kapat"

    // Repairs every table of the database (RepairAllTables).
    void Fixedproblem();
    // Writes the shown error text to log.txt in the program folder.
    void SaveErrorText();

    QLabel *LabelHata;
    TCircularProgress *Bar;
    QWidget *PanelDenetleniyor;
    QWidget *PanelIstek;
    QLabel *OLabel4;
    TOBitBtn *OBitBtn1;  // Hatayı Düzelt
    TOBitBtn *OBitBtn2;  // Kapat
    QTimer *Timer;

  protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void TimerTimer();
    void OBitBtn1Click();
    void OBitBtn2Click();
    void showRequestPanel();
    bool leaving_ = false;
};

// Shows the failure form for a failed operation; returns when the program
// goes on (the retry worked, or the user chose to go on), and ends the
// program after "Kapat".  The database layer's failure handler of the program.
bool ShowConnectionControl(const QString &operation, const QString &statement, const QString &errorText);
