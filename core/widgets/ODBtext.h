// TODBtext: a read-only label that shows one field of a client dataset in
// its Turkish form: dates dd.mm.yyyy, amounts 1.234,50 and integers right-
// aligned, texts as they are.  It is drawn as TOLabel.
#pragma once
#include "OLabel.h"

class TClientDataSet;
class TFieldLink;

class TODBtext : public TOLabel {
    Q_OBJECT
  public:
    explicit TODBtext(QWidget *parent = nullptr);

    TFieldLink &DataLink() const { return *link_; }
    void Bind(TClientDataSet *dataSet, const QString &fieldName);

  private:
    void load();

    TFieldLink *link_;
};
