/*
 * Formats the bound field by its kind into the label's caption and alignment, each time the
 * TFieldLink calls load.
 */
#include "ODBtext.h"

#include "DataSets.h"
#include "DateUtils.h"
#include "FieldLink.h"
#include "FieldText.h"
#include "O_ComponentConst.h"

TODBtext::TODBtext(QWidget *parent) : TOLabel(parent), link_(new TFieldLink(this, [this] { load(); }))
{
    tagColors_ = false;
    SetCaption(QStringLiteral("ODBText"));
}

void TODBtext::Bind(TClientDataSet *dataSet, const QString &fieldName)
{
    link_->Bind(dataSet, fieldName);
}

void TODBtext::load()
{
    // The caption is cleared first, so a missing field or a kind not listed below leaves the label
    // empty.
    SetCaption({});
    const TField *field = link_->Field();
    if (!field)
        return;
    // Only the horizontal alignment follows the field's kind; the vertical part is kept as set.
    const Qt::Alignment vertical = alignment() & Qt::AlignVertical_Mask;
    if (IsFieldOfKind(*field, QStringLiteral("Date"))) {
        setAlignment(Qt::AlignLeft | vertical);
        // An empty date shows nothing instead of a formatted null date.
        if (!field->AsString().isEmpty())
            SetCaption(DateToTr(ComponentLanguage, field->AsDate()));
    } else if (IsFieldOfKind(*field, QStringLiteral("Float"))) {
        setAlignment(Qt::AlignRight | vertical);
        SetCaption(TrAmountText(field->AsFloat()));
    } else if (IsFieldOfKind(*field, QStringLiteral("Integer"))) {
        setAlignment(Qt::AlignRight | vertical);
        SetCaption(QString::number(field->AsLargeInt()));
    } else if (IsFieldOfKind(*field, QStringLiteral("String"))) {
        setAlignment(Qt::AlignLeft | vertical);
        SetCaption(field->AsString());
    }
}
