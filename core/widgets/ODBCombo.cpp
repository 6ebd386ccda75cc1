/*
 * Binds TOCombo to one dataset field through TFieldLink: the link calls load() to select the item
 * matching the field, and each currentIndexChanged goes through write() into the field. codeOf()
 * reduces an item to the part compared and stored. While the model adds, removes or resets rows,
 * filling_ keeps the selection Qt makes from being written, and the end of each change reloads
 * from the field.
 */
#include "ODBCombo.h"

#include "DataSets.h"
#include "FieldLink.h"
#include "O_ComponentConst.h"

int CharCodeLength(const QString &imeName)
{
    // The size check guards at(5): 'CHAR(3)' gives 3, while 'CHAR(0)' or 'char' gives 0.
    if (!imeName.startsWith(QLatin1String("CHAR"), Qt::CaseInsensitive) || imeName.size() < 6)
        return 0;
    const QChar n = imeName.at(5);
    return n >= QLatin1Char('1') && n <= QLatin1Char('9') ? n.unicode() - '0' : 0;
}

TODBCombo::TODBCombo(QWidget *parent) : TOCombo(parent), link_(new TFieldLink(this, [this] { load(); }))
{
    connect(this, &QComboBox::currentIndexChanged, this, &TODBCombo::write);
    // Adding, removing or clearing items moves Qt's selection; the field then
    // chooses the selection again instead of taking one.
    auto startFilling = [this] { filling_ = true; };
    auto endFilling = [this] {
        filling_ = false;
        // Reloading after each model change puts the selection back on the field's item.
        link_->Load();
    };
    connect(model(), &QAbstractItemModel::rowsAboutToBeInserted, this, startFilling);
    connect(model(), &QAbstractItemModel::rowsInserted, this, endFilling);
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, startFilling);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, endFilling);
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, startFilling);
    connect(model(), &QAbstractItemModel::modelReset, this, endFilling);
}

void TODBCombo::Bind(TClientDataSet *dataSet, const QString &fieldName)
{
    link_->Bind(dataSet, fieldName);
}

QColor TODBCombo::textColor() const
{
    return isEnabled() ? ComponentFontColor : QColor(0x80, 0x80, 0x80);
}

QString TODBCombo::codeOf(const QString &item) const
{
    const int n = CharCodeLength(ImeName);
    return n > 0 ? item.left(n) : item;
}

void TODBCombo::load()
{
    const TField *field = link_->Field();
    int match = -1;
    if (field) {
        const QString value = field->AsString();
        for (int i = 0; i < count(); ++i)
            if (codeOf(itemText(i)) == value)
                match = i; // the last of several matches wins
    }
    setCurrentIndex(match);
}

void TODBCombo::write(int index)
{
    if (link_->Loading() || filling_)
        return;
    // Index -1, an empty selection, stores an empty text.
    const QString code = index < 0 ? QString() : codeOf(itemText(index));
    link_->Write([&](TField &field) { field.SetAsString(code); });
}
