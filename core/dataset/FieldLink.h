// TFieldLink: binds one control to one field of a client dataset.  It calls
// the control's load function whenever the value it shows may have changed
// (the dataset opened, closed, reloaded or filtered, the cursor moved, the
// field's value changed) and writes the control's value into the current
// record.  Two flags keep the two directions apart: nothing the control does
// while it loads reaches the field, and a value the control writes is not
// loaded back into it.
#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class TClientDataSet;
class TField;

class TFieldLink : public QObject {
    Q_OBJECT
  public:
    // `load` fills the control from Field(), or empties it when not Linked().
    TFieldLink(QObject *owner, std::function<void()> load);

    TClientDataSet *DataSource() const { return dataSet_; }
    void SetDataSource(TClientDataSet *dataSet);
    const QString &DataField() const { return fieldName_; }
    void SetDataField(const QString &name);
    void Bind(TClientDataSet *dataSet, const QString &fieldName);

    // The dataset is open and has the field.
    bool Linked() const { return Field() != nullptr; }
    TField *Field() const;

    // Set from construction until the end of the first load, and during
    // every load: the control ignores its own change notifications then.
    bool Loading() const { return loading_; }
    bool Writing() const { return writing_; }

    // Calls `load` under the loading flag.
    void Load();

    // Runs `write` on the field of the current record under the writing flag.
    // A dataset that was browsing goes into edit and is posted after; one
    // that a form has in edit or insert stays so.  When `write` throws a
    // dataset error (a text the field's type cannot hold) the record keeps
    // every value it had and the result is false.  Not linked: false.
    bool Write(const std::function<void(TField &)> &write);

  private:
    void fieldChanged(int field);

    QPointer<TClientDataSet> dataSet_;
    QString fieldName_;
    std::function<void()> load_;
    bool loading_ = true;
    bool writing_ = false;
};
