// "ŞABLON SEÇİMİ": picks one of a screen's templates and opens it ("Direct":
// preview and print, "Tasarla": designer).  A single template opens
// without a choice.
#pragma once
#include "OForms.h"

class QAction;
class QListWidget;
class QTimer;
class TReportWaitPanel;

class TLib_TovekReport_FormYazdirmaBekle : public TOForm {
    Q_OBJECT
  public:
    TLib_TovekReport_FormYazdirmaBekle(QString reportFolder, QString reportDataFolder, QString mode,
                                       QWidget *parent = nullptr);

    // The list file's lines; the first (the active position) is dropped on show.
    void SetLines(const QStringList &lines);

    QString Chosen; // the template to open (set by the opener for "Tasarla")
    QListWidget *List;
    QWidget *PanelButton;
    QTimer *Timer;
    QAction *ActionTamam;
    QAction *Kapat;

    void ActionTamamExecute();

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    void openChosen();
    void startOpening();

    QString reportFolder_, reportDataFolder_, mode_;
    TReportWaitPanel *wait_;
};
