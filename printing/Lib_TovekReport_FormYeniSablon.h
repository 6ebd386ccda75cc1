// "YENİ ŞABLON EKLE": asks the name of a new template file; the name becomes
// a plain file name with the given extension that does not exist yet under
// root + sub-folder.
#pragma once
#include "OForms.h"

class QAction;
class TOEdit;
class TOLabel;

class TLib_TovekReport_FormYeniSablon : public TOForm {
    Q_OBJECT
  public:
    TLib_TovekReport_FormYeniSablon(QString root, QString subFolder, QString extension, const QString &proposed,
                                    const QString &explanation, QWidget *parent = nullptr);

    TOEdit *Sablon;
    TOLabel *LabelAciklama;
    QAction *F2;
    QAction *Esc;
    QString Result = QStringLiteral("Iptal");
    QString FileName; // with extension, after "Tamam"

    void F2Execute();

  private:
    QString root_, subFolder_, extension_;
};
