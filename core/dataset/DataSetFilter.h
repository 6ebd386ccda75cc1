// The client-side filter language of TClientDataSet:
//   FIELD = 'text'   FIELD <> 5   FIELD LIKE '%ali%'   FIELD NOT LIKE 'a%'
//   FIELD IS NULL    FIELD <> NULL   FIELD >= '2024-01-31'
//   … AND …   … OR …   NOT …   ( … )
// Texts compare without regard to letter case; a single quote inside a
// literal is written twice ('O''Neil').
#pragma once

#include "DataSets.h"

#include <memory>

class TFilterExpr {
public:
    virtual ~TFilterExpr() = default;
    virtual bool Matches(const TClientDataSet &ds, const TRecordBuffer &row) const = 0;
};

// Limits of a filter text: its length in characters and the nesting of NOT
// and parentheses.  Filters are short texts built by the forms; anything
// beyond these is refused rather than risking the stack.
constexpr int kMaxFilterLength = 65536;
constexpr int kMaxFilterDepth = 100;

// Parses `text` against the fields of `ds`; EDataSetError (with the position)
// for a text the language does not know, a field the dataset lacks, or a text
// beyond the limits above.
std::shared_ptr<TFilterExpr> ParseFilter(const QString &text, const TClientDataSet &ds);

// Matches `text` against a LIKE pattern whose only wildcard is %, both
// already case-folded.
bool LikeMatch(const QString &text, const QString &pattern);
