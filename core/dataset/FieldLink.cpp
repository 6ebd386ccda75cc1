/*
 * Ties one named field of a dataset to a widget through a load callback. The callback runs on
 * dataset changes, scrolls, changes to that field and dataset destruction. Writes go through Edit
 * and, outside a form edit, Post. While a write runs, writing_ suppresses the reloads the link's
 * own change would trigger; loading_ is set while the callback runs.
 */
#include "FieldLink.h"

#include "DataSets.h"

TFieldLink::TFieldLink(QObject *owner, std::function<void()> load) : QObject(owner), load_(std::move(load)) {}

void TFieldLink::SetDataSource(TClientDataSet *dataSet)
{
    if (dataSet == dataSet_)
        return;
    if (dataSet_)
        disconnect(dataSet_, nullptr, this, nullptr);
    dataSet_ = dataSet;
    if (dataSet) {
        connect(dataSet, &TClientDataSet::DataSetChanged, this, [this] {
            if (!writing_)
                Load();
        });
        connect(dataSet, &TClientDataSet::Scrolled, this, &TFieldLink::Load);
        connect(dataSet, &TClientDataSet::RecordChanged, this, &TFieldLink::fieldChanged);
        connect(dataSet, &QObject::destroyed, this, &TFieldLink::Load);
    }
    Load();
}

void TFieldLink::SetDataField(const QString &name)
{
    if (name == fieldName_)
        return;
    fieldName_ = name;
    Load();
}

void TFieldLink::Bind(TClientDataSet *dataSet, const QString &fieldName)
{
    fieldName_ = fieldName;
    // The same dataset is already connected, so only a reload for the new field name is needed.
    if (dataSet == dataSet_)
        Load();
    else
        SetDataSource(dataSet);
}

TField *TFieldLink::Field() const
{
    // Looked up each time: a reload or a copied packet makes new field objects.
    if (!dataSet_ || !dataSet_->Active() || fieldName_.isEmpty())
        return nullptr;
    return dataSet_->FindField(fieldName_);
}

void TFieldLink::fieldChanged(int field)
{
    if (writing_)
        return;
    const TField *f = Field();
    // A field of -1 means all fields changed; with no field the widget still reloads, so it can
    // show empty.
    if (field < 0 || !f || f->Index() == field)
        Load();
}

void TFieldLink::Load()
{
    loading_ = true;
    load_();
    loading_ = false;
}

bool TFieldLink::Write(const std::function<void(TField &)> &write)
{
    TField *field = Field();
    if (!field)
        return false;
    TClientDataSet *ds = dataSet_;
    // Inside the form's own edit the write joins that edit; otherwise a failed write cancels so
    // the dataset returns to Browse.
    const bool formEditing = ds->State() == TDataSetState::Edit || ds->State() == TDataSetState::Insert;
    writing_ = true;
    bool written = true;
    try {
        ds->Edit();
        field = Field(); // an empty dataset starts a new record on Edit
        write(*field);
        if (!formEditing)
            ds->Post();
    } catch (const EDataSetError &) {
        if (!formEditing)
            ds->Cancel();
        written = false;
    }
    writing_ = false;
    return written;
}
