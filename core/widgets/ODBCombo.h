// TODBCombo: the drop-down list bound to one field.  It selects the item
// equal to the field's text and stores the item the user picks.  An ImeName
// "CHAR(n)" makes it compare and store only the first n characters of an
// item ("CHAR(1)" over "3. Üç yüzlü" stores "3").
#pragma once
#include "OCombo.h"

class TClientDataSet;
class TFieldLink;

// n of an ImeName "CHAR(n)" (any letter case, n one digit from 1 to 9); 0 for any other name.
int CharCodeLength(const QString &imeName);

class TODBCombo : public TOCombo {
    Q_OBJECT
  public:
    explicit TODBCombo(QWidget *parent = nullptr);

    TFieldLink &DataLink() const { return *link_; }
    void Bind(TClientDataSet *dataSet, const QString &fieldName);
    QString ImeName;

  protected:
    QColor textColor() const override;

  private:
    void load();
    void write(int index);
    QString codeOf(const QString &item) const;

    TFieldLink *link_;
    bool filling_ = false; // items are being added; the selection that Qt makes then is not the user's
};
