/*
 * Keeps a snapshot of a data set's rows so that filters can reload the set from memory instead of
 * the database. Capture copies the field definitions, the upper-case field names and all rows.
 * Apply keeps the rows whose case-folded field text contains the typed text, and it reuses the
 * last matches when the new text contains the last one. ApplyIf keeps the rows that a predicate
 * accepts. Keep writes edits made to the shown rows back into the snapshot. Folded texts are
 * cached per field until the next Capture.
 */
#include "TypeAhead.h"

#include <numeric>

// Every state is reset. An inactive list leaves the snapshot uncaptured, and then Apply, ApplyIf
// and Keep do nothing.
void TTypeAhead::Capture(const TClientDataSet &list)
{
    captured_ = list.Active();
    defs_.clear();
    names_.clear();
    rows_.clear();
    folded_.clear();
    lastField_ = -1;
    lastText_.clear();
    lastMatches_.clear();
    shown_.clear();
    allShown_ = true;
    if (!captured_)
        return;
    defs_ = list.FieldDefs;
    for (const TFieldDef &def : defs_)
        names_ << def.Name.toUpper();
    rows_.reserve(size_t(list.RecordCount()));
    for (int i = 0; i < list.RecordCount(); ++i)
        rows_.push_back(list.RecordAt(i));
}

const std::vector<QString> &TTypeAhead::folded(int field)
{
    auto it = folded_.find(field);
    if (it != folded_.end())
        return it->second;
    std::vector<QString> texts;
    texts.reserve(rows_.size());
    for (const TRecordBuffer &row : rows_)
        texts.push_back(FoldCase(QString::fromUtf8(row.Cell(field))));
    return folded_.emplace(field, std::move(texts)).first->second;
}

void TTypeAhead::Apply(const QString &field, const QString &text, TClientDataSet &list)
{
    if (!captured_)
        return;
    const int index = int(names_.indexOf(field.toUpper()));
    // A field name that is not in the list throws rather than filtering nothing.
    if (index < 0)
        throw EDataSetError(QStringLiteral("Arama alanı listede yok: ") + field);
    const QString wanted = FoldCase(text);
    std::vector<int> candidates;
    // Typing "ah" after "a" on the same field checks only the rows that matched "a", since every
    // text containing "ah" contains "a".
    if (index == lastField_ && !lastText_.isEmpty() && wanted.contains(lastText_)) {
        candidates = std::move(lastMatches_);
    } else {
        candidates.resize(rows_.size());
        std::iota(candidates.begin(), candidates.end(), 0);
    }
    std::vector<int> matches;
    // Empty text keeps every candidate row.
    if (wanted.isEmpty()) {
        matches = std::move(candidates);
    } else {
        const std::vector<QString> &texts = folded(index);
        matches.reserve(candidates.size());
        for (int row : candidates)
            if (texts[size_t(row)].contains(wanted))
                matches.push_back(row);
    }

    load(matches, list);
    lastField_ = index;
    lastText_ = wanted;
    lastMatches_ = std::move(matches);
}

void TTypeAhead::load(const std::vector<int> &matches, TClientDataSet &list) const
{
    list.BeginLoad(defs_);
    list.ReserveRows(matches.size());
    for (int row : matches)
        list.AppendLoadedRow(rows_[size_t(row)]);
    list.EndLoad();
}

void TTypeAhead::ApplyIf(const std::function<bool(const TRecordBuffer &row)> &keep, TClientDataSet &list)
{
    if (!captured_)
        return;
    std::vector<int> matches;
    for (int row = 0; row < int(rows_.size()); ++row)
        if (keep(rows_[size_t(row)]))
            matches.push_back(row);
    load(matches, list);
    // ApplyIf clears the narrowing state, so the next Apply scans all rows again.
    shown_ = matches;
    allShown_ = false;
    lastField_ = -1;
    lastText_.clear();
    lastMatches_.clear();
}

void TTypeAhead::Keep(TClientDataSet &list)
{
    if (!captured_ || !list.Active())
        return;
    // The sort order is cleared so that records come back in load order, which matches the
    // shown-row mapping, and it is restored afterwards.
    const QString order = list.IndexFieldNames();
    if (!order.isEmpty()) {
        list.SetIndexFieldNames(QString());
        Keep(list);
        list.SetIndexFieldNames(order);
        return;
    }
    const std::vector<int> &shown = lastField_ >= 0 ? lastMatches_ : shown_;
    const bool all = lastField_ < 0 && allShown_;
    const size_t count = all ? rows_.size() : shown.size();
    if (size_t(list.RecordCount()) != count)
        return; // the list was loaded some other way
    // Shown record i is written back to snapshot row shown[i], or to row i when all rows are
    // shown.
    for (int i = 0; i < list.RecordCount(); ++i)
        rows_[all ? size_t(i) : size_t(shown[size_t(i)])] = list.RecordAt(i);
}
