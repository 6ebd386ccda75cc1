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

  private:
    const std::vector<QString> &folded(int field);

    bool captured_ = false;
    std::vector<TFieldDef> defs_;
    QStringList names_;
    std::vector<TRecordBuffer> rows_;
    std::map<int, std::vector<QString>> folded_;
    int lastField_ = -1;
    QString lastText_;
    std::vector<int> lastMatches_;
};
