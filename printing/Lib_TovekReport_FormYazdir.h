// "RAPOR ŞABLONLARI": the template manager of one printing screen: adds
// blank or ready template files, saves a copy, designs, makes one the active
// template and deletes them; the list file keeps the order and the choice.
#pragma once
#include "OForms.h"

class QAction;
class QListWidget;
class QTimer;
class TReportWaitPanel;

class TLib_TovekReport_FormYazdir : public TOForm {
    Q_OBJECT
  public:
    TLib_TovekReport_FormYazdir(QString reportFolder, QString reportDataFolder, QString listFileName,
                                QWidget *parent = nullptr);

    QStringList ListSave; // the list file's lines
    QListWidget *List;    // the templates, "ŞABLON LİSTESİ"
    QWidget *PaneOrta;
    QTimer *TimerReportAc;
    QString Mode = QStringLiteral("Direct");
    QAction *F1, *ActionDosyaEkle, *ActionKaydet, *F4, *F8, *F9, *Esc;

    void FillList();
    void AddTemplateToList(const QString &name);
    void F1Execute();
    void ActionDosyaEkleExecute();
    void ActionKaydetExecute();
    void F4Execute();
    void F8Execute();
    void F9Execute();

    // The steps after the file dialogs: a ready template file added under a
    // name the user gives, the selected template copied to `target`.
    void AddTemplateFile(const QString &file);
    void SaveTemplateTo(const QString &target);

  protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void saveList();
    void openSelected();
    QString selectedTemplate() const;

    QString reportFolder_, reportDataFolder_, listFileName_;
    TReportWaitPanel *wait_;
};
