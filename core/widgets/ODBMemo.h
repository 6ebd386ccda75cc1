// TODBMemo: the memo bound to one field.  It shows the field's text, writes
// every change into the field and, on a touch-screen workstation, opens the
// keypad on a click.  Enter starts a new line.
#pragma once
#include "OMemo.h"

class TClientDataSet;
class TFieldLink;

class TODBMemo : public TOMemo {
    Q_OBJECT
  public:
    explicit TODBMemo(QWidget *parent = nullptr);

    TFieldLink &DataLink() const { return *link_; }
    void Bind(TClientDataSet *dataSet, const QString &fieldName);
    // Takes its parent's colour instead of white.
    void SetParentColor(bool on);
    // The field's size; 0 for no limit.
    int MaxLength() const { return maxLength_; }

  protected:
    bool enterMovesFocus() const override { return false; }
    void mouseReleaseEvent(QMouseEvent *event) override;

  private:
    void load();
    void write();

    TFieldLink *link_;
    int maxLength_ = 0;
};
