// The search as you type of the pick dialogs.  The dialog's list keeps the
// rows it loaded; each keystroke reloads the list with the rows whose search
// column contains the typed text, letter case ignored (Turkish dotted and
// dotless i alike) and every typed character taken as itself: a quote, a
// backslash, a "%" or a "*" finds that character and nothing else.
//
// Each column is folded once, when it is first searched; a text that extends
// the previous one of the same column searches only the rows that matched
// before, so typing into a list of 100,000 patients stays quick.
#pragma once
#include "DataSets.h"

#include <functional>
#include <map>
#include <vector>

class TTypeAhead {
  public:
    // Takes every row `list` holds now as the whole list.
    void Capture(const TClientDataSet &list);
    bool Captured() const { return captured_; }
    // Reloads `list` with the captured rows whose `field` contains `text`;
    // all rows for an empty text.  The list's command text stays.
    void Apply(const QString &field, const QString &text, TClientDataSet &list);
    // Reloads `list` with the captured rows that `keep` accepts (by position
    // in the captured rows); a later Apply starts from all rows again.
    void ApplyIf(const std::function<bool(const TRecordBuffer &row)> &keep, TClientDataSet &list);
    // Takes back what the user changed in the rows `list` shows now (ticks),
    // so that they outlive the next filter.  Search columns must not change.
    // A sort order of the list is put aside meanwhile: rows are matched in
    // the order loaded.
    void Keep(TClientDataSet &list);
    // Every captured row, in the order loaded.
    const std::vector<TRecordBuffer> &Rows() const { return rows_; }
    int FieldIndex(const QString &field) const { return int(names_.indexOf(field.toUpper())); }

  private:
    const std::vector<QString> &folded(int field);
    void load(const std::vector<int> &matches, TClientDataSet &list) const;

    bool captured_ = false;
    std::vector<TFieldDef> defs_;
    QStringList names_;
    std::vector<TRecordBuffer> rows_;
    std::map<int, std::vector<QString>> folded_;
    int lastField_ = -1;
    QString lastText_;
    std::vector<int> lastMatches_;
    std::vector<int> shown_; // the captured row of each row the list shows
    bool allShown_ = true;
};
