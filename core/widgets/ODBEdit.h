// TODBEdit: the single-line entry field bound to one field of a client
// dataset.  It shows the field in its Turkish form (dates dd.mm.yyyy with the
// date mask and button, amounts as 1.234,50, amounts being typed as 1234,50),
// writes every change of its text into the field and follows the cursor.  A
// text the field cannot hold never reaches it: an unfinished date leaves the
// field empty, and an unreadable number leaves the field as it was.
#pragma once
#include "MaskEditBase.h"

class TClientDataSet;
class TField;
class TFieldLink;

class TODBEdit : public TMaskEditBase {
    Q_OBJECT
  public:
    explicit TODBEdit(QWidget *parent = nullptr);

    TFieldLink &DataLink() const { return *link_; }
    void Bind(TClientDataSet *dataSet, const QString &fieldName);

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void dateButtonClicked() override;
    void touched() override;

  private:
    enum class Kind { None, Date, Float, Integer, String };
    Kind kind() const;
    void load();
    void change();
    void setNumberValidator(const QString &pattern);

    TFieldLink *link_;
};
