/*
 * Parses a filter text into a tree of TFilterExpr nodes that test one row of a TClientDataSet at a
 * time. Lexer yields tokens on demand, and Parser reads them by recursive descent with OR binding
 * loosest, then AND, then NOT and parentheses, then one comparison, LIKE or IS NULL. Field names
 * are resolved against the data set during parsing and kept as indexes, so a tree refers to the
 * fields of the data set it was parsed against. Every error is thrown as EDataSetError carrying
 * the 1-based position of the token at fault.
 */
#include "DataSetFilter.h"

#include <cmath>
#include <vector>

namespace {

enum class TokKind { End, Ident, String, Number, Op, LParen, RParen };

struct Token {
    TokKind kind = TokKind::End;
    QString text;
    // 1-based position of the token's first character after blanks, used in error messages; the
    // End token holds the position just past the text.
    int pos = 0;
};

class Lexer {
public:
    // Keeps a reference to the text, which must outlive the lexer.
    explicit Lexer(const QString &s) : s_(s) {}

    Token next()
    {
        while (i_ < s_.size() && s_[i_].isSpace())
            ++i_;
        Token t;
        t.pos = i_ + 1;
        if (i_ >= s_.size())
            return t;
        const QChar c = s_[i_];
        if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            t.kind = c == QLatin1Char('(') ? TokKind::LParen : TokKind::RParen;
            ++i_;
        } else if (c == QLatin1Char('\'')) {
            t.kind = TokKind::String;
            ++i_;
            for (;;) {
                if (i_ >= s_.size())
                    throw EDataSetError(QStringLiteral("Filtre metninde kapanmamış tırnak (konum %1)").arg(t.pos));
                if (s_[i_] == QLatin1Char('\'')) {
                    if (i_ + 1 < s_.size() && s_[i_ + 1] == QLatin1Char('\'')) {
                        t.text += QLatin1Char('\'');
                        i_ += 2;
                        continue;
                    }
                    ++i_;
                    break;
                }
                t.text += s_[i_++];
            }
        } else if (c == QLatin1Char('[') || c == QLatin1Char('"')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('"');
            const int end = s_.indexOf(close, i_ + 1);
            if (end < 0)
                throw EDataSetError(QStringLiteral("Filtre metninde kapanmamış alan adı (konum %1)").arg(t.pos));
            t.kind = TokKind::Ident;
            t.text = s_.mid(i_ + 1, end - i_ - 1);
            i_ = end + 1;
        } else if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('.')) && i_ + 1 < s_.size() && s_[i_ + 1].isDigit())) {
            t.kind = TokKind::Number;
            int j = i_ + 1;
            while (j < s_.size() && (s_[j].isDigit() || s_[j] == QLatin1Char('.')))
                ++j;
            t.text = s_.mid(i_, j - i_);
            i_ = j;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            t.kind = TokKind::Ident;
            int j = i_ + 1;
            // Dots continue a name, so "T.FIELD" is one identifier handed whole to FindField.
            // Keywords such as AND, OR, NOT, LIKE, IS and NULL are lexed as identifiers too and
            // told apart later by isWord.
            while (j < s_.size() && (s_[j].isLetterOrNumber() || s_[j] == QLatin1Char('_') || s_[j] == QLatin1Char('.')))
                ++j;
            t.text = s_.mid(i_, j - i_);
            i_ = j;
        } else {
            // Two-character operators are tried first so that "<=" is not read as "<" then "=";
            // "!=" is stored as "<>" so later code checks only one spelling.
            static const char *ops[] = {"<>", "!=", "<=", ">=", "=", "<", ">"};
            for (const char *op : ops) {
                const QLatin1String o(op);
                if (QStringView(s_).mid(i_).startsWith(o)) {
                    t.kind = TokKind::Op;
                    t.text = o == QLatin1String("!=") ? QStringLiteral("<>") : QString(o);
                    i_ += o.size();
                    return t;
                }
            }
            throw EDataSetError(QStringLiteral("Filtre metninde beklenmeyen karakter '%1' (konum %2)").arg(c).arg(t.pos));
        }
        return t;
    }

private:
    const QString &s_;
    int i_ = 0;
};

bool isWord(const Token &t, const char *word)
{
    return t.kind == TokKind::Ident && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// An operand: a field of the row or a literal.
struct Operand {
    // -1 for a literal, otherwise the field's index in the row.
    int field = -1;
    bool isNull = false;
    QString text;      // literal text
    bool numeric = false;
};

int compareValues(const TClientDataSet &ds, const TRecordBuffer &row, const Operand &a, const Operand &b, bool *comparable)
{
    *comparable = true;
    auto textOf = [&](const Operand &o) { return o.field >= 0 ? QString::fromUtf8(row.Cell(o.field)) : o.text; };
    // The field side's type decides how to compare; with fields on both sides the left one
    // decides, and with no field the comparison is textual unless both literals are numbers.
    const Operand &fieldSide = a.field >= 0 ? a : b;
    const TFieldKind kind = fieldSide.field >= 0 ? ds.Fields(fieldSide.field)->Kind() : TFieldKind::Text;
    const QString x = textOf(a);
    const QString y = textOf(b);
    // A decimal comma is accepted. A number field holding 12 against the literal '9' gives 1 here,
    // where text order would put "12" first; if either side fails to parse, the date or text
    // comparison follows.
    if (kind == TFieldKind::Number || (a.numeric && b.numeric)) {
        bool okx = false, oky = false;
        const double dx = QString(x).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&okx);
        const double dy = QString(y).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&oky);
        if (okx && oky)
            return dx < dy ? -1 : (dx > dy ? 1 : 0);
    }
    // On a date field, text that does not parse makes the pair not comparable instead of falling
    // back to text order.
    if (kind == TFieldKind::Date) {
        const QDateTime dx = ParseCanonicalDateTime(x);
        const QDateTime dy = ParseCanonicalDateTime(y);
        if (dx.isValid() && dy.isValid())
            return dx < dy ? -1 : (dx > dy ? 1 : 0);
        *comparable = false;
        return 0;
    }
    return FoldCase(x).compare(FoldCase(y));
}

class Comparison : public TFilterExpr {
public:
    Comparison(Operand l, QString op, Operand r) : l_(std::move(l)), op_(std::move(op)), r_(std::move(r)) {}

    bool Matches(const TClientDataSet &ds, const TRecordBuffer &row) const override
    {
        const bool lnull = l_.field >= 0 ? row.IsNull(l_.field) : l_.isNull;
        const bool rnull = r_.field >= 0 ? row.IsNull(r_.field) : r_.isNull;
        // A NULL literal turns = and <> into nullness tests: FIELD = NULL holds for a null cell,
        // NULL = NULL holds, and every other operator is false.
        if (l_.isNull || r_.isNull) {  // FIELD = NULL, FIELD <> NULL
            if (op_ == QLatin1String("="))
                return lnull && rnull;
            if (op_ == QLatin1String("<>"))
                return lnull != rnull;
            return false;
        }
        // A null cell against a value fails every operator, <> included.
        if (lnull || rnull)
            return false;
        bool comparable = true;
        const int c = compareValues(ds, row, l_, r_, &comparable);
        // Values that cannot be compared count as different, so only <> holds.
        if (!comparable)
            return op_ == QLatin1String("<>");
        if (op_ == QLatin1String("="))
            return c == 0;
        if (op_ == QLatin1String("<>"))
            return c != 0;
        if (op_ == QLatin1String("<"))
            return c < 0;
        if (op_ == QLatin1String(">"))
            return c > 0;
        if (op_ == QLatin1String("<="))
            return c <= 0;
        // Only ">=" is left, since the lexer yields no other operator and "!=" arrives as "<>".
        return c >= 0;
    }

private:
    Operand l_;
    QString op_;
    Operand r_;
};

class Like : public TFilterExpr {
public:
    Like(Operand l, QString pattern, bool negate) : l_(std::move(l)), pattern_(FoldCase(pattern)), negate_(negate) {}

    bool Matches(const TClientDataSet &, const TRecordBuffer &row) const override
    {
        // A null text is searched as an empty one, so that an empty search box shows every row.
        const QString v = l_.field >= 0 ? QString::fromUtf8(row.Cell(l_.field)) : l_.text;
        // The pattern was folded once in the constructor; each row folds only its value.
        return LikeMatch(FoldCase(v), pattern_) != negate_;
    }

private:
    Operand l_;
    QString pattern_;
    bool negate_;
};

class IsNull : public TFilterExpr {
public:
    IsNull(int field, bool negate) : field_(field), negate_(negate) {}
    bool Matches(const TClientDataSet &, const TRecordBuffer &row) const override { return row.IsNull(field_) != negate_; }

private:
    int field_;
    bool negate_;
};

// AND and OR hold all their terms in one node, so that a long chain of terms
// is walked in a loop, not by recursion.
class Logic : public TFilterExpr {
public:
    enum Kind { And, Or };
    Logic(Kind k, std::vector<std::shared_ptr<TFilterExpr>> terms) : k_(k), terms_(std::move(terms)) {}

    bool Matches(const TClientDataSet &ds, const TRecordBuffer &row) const override
    {
        // Stops at the first term that decides the result, a false one for AND and a true one for
        // OR; with none, AND gives true and OR false.
        for (const auto &t : terms_)
            if (t->Matches(ds, row) == (k_ == Or))
                return k_ == Or;
        return k_ == And;
    }

private:
    Kind k_;
    std::vector<std::shared_ptr<TFilterExpr>> terms_;
};

class Negation : public TFilterExpr {
public:
    explicit Negation(std::shared_ptr<TFilterExpr> a) : a_(std::move(a)) {}
    bool Matches(const TClientDataSet &ds, const TRecordBuffer &row) const override { return !a_->Matches(ds, row); }

private:
    std::shared_ptr<TFilterExpr> a_;
};

class Parser {
public:
    // Reads the first token at once, so tok_ always holds the token being examined.
    Parser(const QString &text, const TClientDataSet &ds) : lex_(text), ds_(ds) { advance(); }

    std::shared_ptr<TFilterExpr> parse()
    {
        auto e = parseOr();
        // Tokens left over after a full expression, such as a stray ')', are an error.
        if (tok_.kind != TokKind::End)
            fail();
        return e;
    }

private:
    void advance() { tok_ = lex_.next(); }

    [[noreturn]] void fail() const
    {
        throw EDataSetError(QStringLiteral("Filtre metni anlaşılamadı (konum %1)").arg(tok_.pos));
    }

    std::shared_ptr<TFilterExpr> parseOr()
    {
        std::vector<std::shared_ptr<TFilterExpr>> terms{parseAnd()};
        while (isWord(tok_, "OR")) {
            advance();
            terms.push_back(parseAnd());
        }
        // A single term is returned as it stands, without a Logic node. "A=1 OR B=2 AND C=3"
        // yields OR(A=1, AND(B=2, C=3)).
        return terms.size() == 1 ? terms.front() : std::make_shared<Logic>(Logic::Or, std::move(terms));
    }

    std::shared_ptr<TFilterExpr> parseAnd()
    {
        std::vector<std::shared_ptr<TFilterExpr>> terms{parseNot()};
        while (isWord(tok_, "AND")) {
            advance();
            terms.push_back(parseNot());
        }
        return terms.size() == 1 ? terms.front() : std::make_shared<Logic>(Logic::And, std::move(terms));
    }

    // NOT and parentheses are the only recursion of the language: their
    // depth is bounded so that a hostile text cannot exhaust the stack.
    void enter()
    {
        // Counts one level and steps past the NOT or '(' that opened it; each caller lowers depth_
        // again once its part is parsed.
        if (++depth_ > kMaxFilterDepth)
            throw EDataSetError(QStringLiteral("Filtre metni çok derin iç içe (en çok %1 düzey, konum %2)")
                                    .arg(kMaxFilterDepth)
                                    .arg(tok_.pos));
        advance();
    }

    std::shared_ptr<TFilterExpr> parseNot()
    {
        if (isWord(tok_, "NOT")) {
            enter();
            // NOT NOT A nests two Negation nodes, each costing one level.
            auto e = std::make_shared<Negation>(parseNot());
            --depth_;
            return e;
        }
        if (tok_.kind == TokKind::LParen) {
            enter();
            auto e = parseOr();
            if (tok_.kind != TokKind::RParen)
                fail();
            advance();
            --depth_;
            return e;
        }
        return parseComparison();
    }

    Operand parseOperand()
    {
        Operand o;
        // NULL is tested before the identifier branch because the lexer hands it over as an
        // identifier.
        if (tok_.kind == TokKind::String) {
            o.text = tok_.text;
        } else if (tok_.kind == TokKind::Number) {
            o.text = tok_.text;
            o.numeric = true;
        } else if (isWord(tok_, "NULL")) {
            o.isNull = true;
        } else if (tok_.kind == TokKind::Ident) {
            // Resolving the name now reports an unknown field at parse time, not on every row.
            TField *f = ds_.FindField(tok_.text);
            if (!f)
                throw EDataSetError(QStringLiteral("Filtrede bilinmeyen alan: %1").arg(tok_.text));
            o.field = f->Index();
        } else {
            fail();
        }
        advance();
        return o;
    }

    std::shared_ptr<TFilterExpr> parseComparison()
    {
        Operand l = parseOperand();
        if (isWord(tok_, "IS")) {
            advance();
            bool negate = false;
            if (isWord(tok_, "NOT")) {
                negate = true;
                advance();
            }
            // IS NULL needs a field on its left: 5 IS NULL and NULL IS NULL are refused.
            if (!isWord(tok_, "NULL") || l.field < 0)
                fail();
            advance();
            return std::make_shared<IsNull>(l.field, negate);
        }
        bool negate = false;
        // NOT after an operand is allowed only as NOT LIKE.
        if (isWord(tok_, "NOT")) {
            negate = true;
            advance();
            if (!isWord(tok_, "LIKE"))
                fail();
        }
        if (isWord(tok_, "LIKE")) {
            advance();
            // The pattern must be a quoted string, not a field or a number.
            if (tok_.kind != TokKind::String)
                fail();
            const QString pattern = tok_.text;
            advance();
            return std::make_shared<Like>(l, pattern, negate);
        }
        if (tok_.kind != TokKind::Op)
            fail();
        const QString op = tok_.text;
        advance();
        // Either side may be a field or a literal, so 5 < PRICE parses as well as PRICE > 5.
        Operand r = parseOperand();
        return std::make_shared<Comparison>(l, op, r);
    }

    Lexer lex_;
    const TClientDataSet &ds_;
    Token tok_;
    int depth_ = 0;
};

} // namespace

bool LikeMatch(const QString &text, const QString &pattern)
{
    // Only % is a wildcard and the match is case-sensitive (Like folds case before calling).
    // Without %, the text must equal the pattern; otherwise the first part must start the text,
    // the middle parts are found left to right after it, and the last part must end it.
    const QStringList parts = pattern.split(QLatin1Char('%'));
    if (parts.size() == 1)
        return text == pattern;
    if (!text.startsWith(parts.first()))
        return false;
    int at = parts.first().size();
    for (int i = 1; i < parts.size() - 1; ++i) {
        if (parts[i].isEmpty())
            continue;
        const int found = text.indexOf(parts[i], at);
        if (found < 0)
            return false;
        at = found + parts[i].size();
    }
    // The length test stops the last part from reusing matched characters: "a%a" against "a"
    // leaves 0 characters after the first part and fails, although "a" ends with "a". A lone "%"
    // matches any text, the empty one included.
    return text.size() - at >= parts.last().size() && text.endsWith(parts.last());
}

std::shared_ptr<TFilterExpr> ParseFilter(const QString &text, const TClientDataSet &ds)
{
    // A blank text gives a null pointer instead of a node.
    if (text.trimmed().isEmpty())
        return {};
    // Length is checked before any lexing, so an overlong text is refused before parsing starts.
    if (text.size() > kMaxFilterLength)
        throw EDataSetError(
            QStringLiteral("Filtre metni çok uzun (%1 karakter, en çok %2)").arg(text.size()).arg(kMaxFilterLength));
    // The Parser is a temporary inside this call, so the text its lexer refers to stays alive
    // throughout parsing.
    return Parser(text, ds).parse();
}
