/*
 * Reads and writes report templates as text: a tag line with the format version, then one line for
 * the report, the page, each band and each element, closed by an "end" line. Each line is a
 * keyword followed by key=value pairs. ReadOrs splits each line with splitLine and reads it
 * through a Reader, whose typed getters check values and whose CheckAllUsed rejects keys the
 * keyword does not take; each element goes into the band read last. WriteOrs builds the same lines
 * with Writer, leaving out values at their default, and every error is thrown as TemplateError.
 */
#include "OrsFormat.h"

#include <QFile>
#include <QSaveFile>

#include <map>

namespace report {
namespace {

// First word of the first content line; ReadOrs refuses any file whose first line is not this tag
// followed by a version.
const char Tag[] = "TOVEKREPORT";

struct Name {
    const char *Text;
    int Value;
};

// Keyword tables used both ways: the text of each entry is what files hold, and the first entry of
// each table is what nameOf falls back to.
const Name BandKinds[] = {{"title", int(BandKind::Title)},          {"pageheader", int(BandKind::PageHeader)},
                          {"header", int(BandKind::Header)},        {"detail", int(BandKind::Detail)},
                          {"footer", int(BandKind::Footer)},        {"summary", int(BandKind::Summary)},
                          {"pagefooter", int(BandKind::PageFooter)}};
const Name ElementKinds[] = {{"text", int(ElementKind::Text)},
                             {"field", int(ElementKind::Field)},
                             {"picture", int(ElementKind::Picture)},
                             {"line", int(ElementKind::Line)},
                             {"box", int(ElementKind::Box)}};
const Name Totals[] = {{"none", int(Aggregate::None)}, {"sum", int(Aggregate::Sum)}, {"count", int(Aggregate::Count)},
                       {"avg", int(Aggregate::Avg)},   {"min", int(Aggregate::Min)}, {"max", int(Aggregate::Max)}};
const Name Aligns[] = {{"left", int(HAlign::Left)}, {"center", int(HAlign::Center)}, {"right", int(HAlign::Right)}};

// A value missing from the table is written as the first name; for example, an unknown total comes
// out as "none".
template <size_t N> const char *nameOf(const Name (&names)[N], int value)
{
    for (const Name &n : names)
        if (n.Value == value)
            return n.Text;
    return names[0].Text;
}

// Matches case-sensitively and leaves *value untouched when no name fits.
template <size_t N> bool valueOf(const Name (&names)[N], const QString &text, int *value)
{
    for (const Name &n : names)
        if (text == QLatin1String(n.Text)) {
            *value = n.Value;
            return true;
        }
    return false;
}

// One line of the file: its keyword and its key=value pairs.
struct Line {
    // Counted from 1, for error messages.
    int Number = 0;
    QString Keyword;
    // Each key appears at most once, because splitLine fails on a repeat.
    std::map<QString, QString> Values;
};

// Every parse error goes through here, so that each message carries its line number.
[[noreturn]] void fail(int line, const QString &why)
{
    throw TemplateError(QStringLiteral("Şablon dosyası okunamadı (satır %1): %2").arg(line).arg(why));
}

// The keyword is the first word. Each value is either a run of non-blank characters, which may
// itself contain '=', or a double-quoted string in which a backslash takes the next character
// literally, except that \n stands for a newline; so text="say \"hi\"" gives: say "hi".
Line splitLine(const QString &text, int number)
{
    Line line;
    line.Number = number;
    int i = 0;
    const int n = int(text.size());
    auto skipBlanks = [&] {
        while (i < n && text[i].isSpace())
            ++i;
    };
    // Stops at '=' as well as at blanks, so that a key ends where its '=' begins.
    auto word = [&] {
        const int start = i;
        while (i < n && !text[i].isSpace() && text[i] != QLatin1Char('='))
            ++i;
        return text.mid(start, i - start);
    };
    skipBlanks();
    line.Keyword = word();
    for (skipBlanks(); i < n; skipBlanks()) {
        const QString key = word();
        // The '=' must follow the key directly, so "x =1" or a bare word fails.
        if (key.isEmpty() || i >= n || text[i] != QLatin1Char('='))
            fail(number, QStringLiteral("\"anahtar=değer\" bekleniyordu"));
        ++i;
        QString value;
        if (i < n && text[i] == QLatin1Char('"')) {
            bool closed = false;
            for (++i; i < n; ++i) {
                const QChar c = text[i];
                if (c == QLatin1Char('"')) {
                    closed = true;
                    ++i;
                    break;
                }
                // A backslash that is the last character has nothing to escape and is kept as it
                // is.
                if (c == QLatin1Char('\\') && i + 1 < n) {
                    const QChar e = text[++i];
                    value += e == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : e;
                } else {
                    value += c;
                }
            }
            // An unclosed quote fails rather than taking in the rest of the line silently.
            if (!closed)
                fail(number, QStringLiteral("kapanmayan tırnak"));
        } else {
            const int start = i;
            while (i < n && !text[i].isSpace())
                ++i;
            value = text.mid(start, i - start);
        }
        // A repeated key is rejected rather than letting the later value win.
        if (line.Values.count(key))
            fail(number, QStringLiteral("%1 iki kez verilmiş").arg(key));
        line.Values[key] = value;
    }
    return line;
}

// Reads the values of one line; complains about keys nobody asked for.
class Reader {
  public:
    explicit Reader(Line line) : line_(std::move(line)) {}

    // Has does not mark the key as used. Only reading it through Text, directly or through a typed
    // getter, does.
    bool Has(const char *key) const { return line_.Values.count(QLatin1String(key)) > 0; }
    QString Text(const char *key, const QString &fallback = {})
    {
        const auto it = line_.Values.find(QLatin1String(key));
        if (it == line_.Values.end())
            return fallback;
        used_ << it->first;
        return it->second;
    }
    // Accepts 0 to 10000 inclusive. Text that is not a number, or lies outside that range, fails
    // with the key's name, so negative sizes never reach the document.
    double Number(const char *key, double fallback)
    {
        if (!Has(key))
            return fallback;
        bool ok = false;
        const double v = Text(key).toDouble(&ok);
        if (!ok || v < 0 || v > 10000)
            fail(line_.Number, QStringLiteral("%1 için geçersiz sayı").arg(QLatin1String(key)));
        return v;
    }
    // Only 0 and 1 are flags; "true", for example, fails.
    bool Flag(const char *key, bool fallback)
    {
        if (!Has(key))
            return fallback;
        const QString v = Text(key);
        if (v != QLatin1String("0") && v != QLatin1String("1"))
            fail(line_.Number, QStringLiteral("%1 0 ya da 1 olmalı").arg(QLatin1String(key)));
        return v == QLatin1String("1");
    }
    // Takes any colour text that QColor::fromString understands, such as #rrggbb or a colour name.
    QColor Color(const char *key, const QColor &fallback)
    {
        if (!Has(key))
            return fallback;
        const QColor c = QColor::fromString(Text(key));
        if (!c.isValid())
            fail(line_.Number, QStringLiteral("%1 için geçersiz renk").arg(QLatin1String(key)));
        return c;
    }
    // The value must be one of the table's names; Text is called a second time only to quote the
    // value in the error.
    template <size_t N> int Choice(const char *key, const Name (&names)[N], int fallback)
    {
        if (!Has(key))
            return fallback;
        int v = 0;
        if (!valueOf(names, Text(key), &v))
            fail(line_.Number, QStringLiteral("%1 için bilinmeyen değer \"%2\"").arg(QLatin1String(key), Text(key)));
        return v;
    }
    // Called after all reads of a line, so a key that the keyword does not take, or a misspelt
    // one, fails instead of being ignored.
    void CheckAllUsed() const
    {
        for (const auto &kv : line_.Values)
            if (!used_.contains(kv.first))
                fail(line_.Number, QStringLiteral("bilinmeyen anahtar %1").arg(kv.first));
    }
    int Number() const { return line_.Number; }
    const QString &Keyword() const { return line_.Keyword; }

  private:
    Line line_;
    QStringList used_;
};

// Reads only the keys that belong to `kind`; because CheckAllUsed runs last, a key such as pen on
// a text element fails.
Element readElement(ElementKind kind, Reader &r)
{
    Element e;
    e.Kind = kind;
    e.X = r.Number("x", 0);
    e.Y = r.Number("y", 0);
    e.W = r.Number("w", 0);
    e.H = r.Number("h", 0);
    // Missing coordinates are 0; a missing colour keeps Element's default.
    e.Color = r.Color("color", e.Color);
    switch (kind) {
    case ElementKind::Text:
    case ElementKind::Field:
        e.Text = r.Text("text");
        e.Table = r.Text("table");
        e.Column = r.Text("column");
        e.Format = r.Text("format");
        e.Total = Aggregate(r.Choice("total", Totals, int(e.Total)));
        e.Font.Family = r.Text("font", e.Font.Family);
        e.Font.PointSize = r.Number("size", e.Font.PointSize);
        // Missing flags are false, matching the false fallback that writeElement uses to leave
        // them out.
        e.Font.Bold = r.Flag("bold", false);
        e.Font.Italic = r.Flag("italic", false);
        e.Font.Underline = r.Flag("underline", false);
        e.Align = HAlign(r.Choice("align", Aligns, int(e.Align)));
        e.WordWrap = r.Flag("wrap", false);
        // A field needs a column, while a text element may leave it empty.
        if (kind == ElementKind::Field && e.Column.isEmpty())
            fail(r.Number(), QStringLiteral("alanın sütunu (column) yok"));
        break;
    case ElementKind::Picture: {
        e.Table = r.Text("table");
        e.Column = r.Text("column");
        e.KeepAspect = r.Flag("keep", true);
        const QString image = r.Text("image");
        // The picture's bytes are stored in the file as base64.
        e.Image = QByteArray::fromBase64(image.toLatin1());
        break;
    }
    // A box takes a fill and then falls through to read the pen width it shares with lines.
    case ElementKind::Box:
        e.Fill = r.Color("fill", QColor());
        [[fallthrough]];
    case ElementKind::Line:
        e.PenWidth = r.Number("pen", e.PenWidth);
        break;
    }
    r.CheckAllUsed();
    return e;
}

// Two decimals, with trailing zeros and the dot dropped: 12.50 becomes 12.5 and 3.00 becomes 3.
QString number(double v)
{
    QString s = QString::number(v, 'f', 2);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

// Leaves a value bare only when splitLine would read it back unchanged. Empty values, and values
// with blanks, quotes, backslashes or '=', get quotes.
QString quoted(const QString &v)
{
    const bool plain = !v.isEmpty() && std::none_of(v.begin(), v.end(), [](QChar c) {
        return c.isSpace() || c == QLatin1Char('"') || c == QLatin1Char('\\') || c == QLatin1Char('=');
    });
    if (plain)
        return v;
    QString out = QStringLiteral("\"");
    for (const QChar c : v) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        // A newline is written as \n, which splitLine turns back into a newline; quotes and
        // backslashes get a backslash before them.
        out += c == QLatin1Char('\n') ? QStringLiteral("\\n") : QString(c);
    }
    return out + QLatin1Char('"');
}

// Builds one line of key=value pairs, leaving out values at their default.
class Writer {
  public:
    explicit Writer(const char *keyword) : line_(QLatin1String(keyword)) {}
    Writer &Add(const char *key, const QString &value, const QString &fallback = {})
    {
        // With the empty default fallback, empty texts are never written.
        if (value != fallback)
            line_ += QStringLiteral(" %1=%2").arg(QLatin1String(key), quoted(value));
        return *this;
    }
    Writer &Add(const char *key, double value, double fallback = -1)
    {
        // The default fallback -1 lies below the 0 that Reader::Number allows, so a number added
        // without a fallback is always written.
        if (value != fallback)
            line_ += QStringLiteral(" %1=%2").arg(QLatin1String(key), number(value));
        return *this;
    }
    Writer &Add(const char *key, bool value, bool fallback)
    {
        if (value != fallback)
            line_ +=
                QStringLiteral(" %1=%2").arg(QLatin1String(key), value ? QStringLiteral("1") : QStringLiteral("0"));
        return *this;
    }
    Writer &Add(const char *key, const QColor &value, const QColor &fallback)
    {
        // An invalid colour is never written, so reading keeps the default.
        if (value.isValid() && value != fallback)
            line_ += QStringLiteral(" %1=%2").arg(QLatin1String(key), value.name());
        return *this;
    }
    QString Text() const { return line_ + QLatin1Char('\n'); }

  private:
    QString line_;
};

QString writeElement(const Element &e)
{
    // The default element: its font, size, pen and colour decide which values are left out.
    const Element d;
    Writer w(nameOf(ElementKinds, int(e.Kind)));
    // Position and size are always written.
    w.Add("x", e.X).Add("y", e.Y).Add("w", e.W).Add("h", e.H);
    switch (e.Kind) {
    case ElementKind::Text:
    case ElementKind::Field:
        w.Add("text", e.Text)
            .Add("table", e.Table)
            .Add("column", e.Column)
            .Add("format", e.Format)
            .Add("total", QString::fromLatin1(nameOf(Totals, int(e.Total))), QStringLiteral("none"))
            .Add("font", e.Font.Family, d.Font.Family)
            .Add("size", e.Font.PointSize, d.Font.PointSize)
            .Add("bold", e.Font.Bold, false)
            .Add("italic", e.Font.Italic, false)
            .Add("underline", e.Font.Underline, false)
            .Add("align", QString::fromLatin1(nameOf(Aligns, int(e.Align))), QStringLiteral("left"))
            .Add("wrap", e.WordWrap, false);
        break;
    case ElementKind::Picture:
        w.Add("table", e.Table).Add("column", e.Column).Add("keep", e.KeepAspect, true);
        // An empty image is left out, like any empty text.
        w.Add("image", QString::fromLatin1(e.Image.toBase64()));
        break;
    case ElementKind::Box:
        w.Add("fill", e.Fill, QColor());
        [[fallthrough]];
    case ElementKind::Line:
        w.Add("pen", e.PenWidth, d.PenWidth);
        break;
    }
    // Colour comes last for every kind; readElement reads it first, but the order within a line
    // does not matter.
    w.Add("color", e.Color, d.Color);
    return w.Text();
}

} // namespace

// Throws TemplateError at the first fault. Content lines are checked one by one; the tag, the end
// line and band heights are checked once all lines are read.
Document ReadOrs(const QByteArray &bytes)
{
    // Splitting on '\n' and then trimming each line also handles \r\n line ends.
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    Document doc;
    bool sawTag = false, sawEnd = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString text = lines[i].trimmed();
        // Blank lines and lines starting with '#' are skipped anywhere, even after end.
        if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
            continue;
        if (sawEnd)
            fail(i + 1, QStringLiteral("\"end\" satırından sonra içerik var"));
        // The first content line must be exactly the tag and a version. A file newer than
        // OrsVersion gets its own message, so it is not reported as a broken file.
        if (!sawTag) {
            const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (parts.size() != 2 || parts[0] != QLatin1String(Tag))
                throw TemplateError(QStringLiteral("Bu dosya bir rapor şablonu değil."));
            bool ok = false;
            const int version = parts[1].toInt(&ok);
            if (!ok || version < 1)
                fail(i + 1, QStringLiteral("geçersiz sürüm"));
            if (version > OrsVersion)
                throw TemplateError(
                    QStringLiteral("Şablon dosyası programın bu sürümünden yeni (sürüm %1); açılamıyor.").arg(version));
            sawTag = true;
            continue;
        }
        // i + 1 is the line number as an editor counts it, with blank and comment lines included.
        Reader r(splitLine(text, i + 1));
        const QString keyword = r.Keyword();
        int kind = 0;
        if (keyword == QLatin1String("end")) {
            r.CheckAllUsed();
            sawEnd = true;
        } else if (keyword == QLatin1String("report")) {
            doc.Title = r.Text("title");
            r.CheckAllUsed();
        } else if (keyword == QLatin1String("page")) {
            PageSetup &p = doc.Page;
            p.Width = r.Number("width", p.Width);
            p.Height = r.Number("height", p.Height);
            p.Left = r.Number("left", p.Left);
            p.Top = r.Number("top", p.Top);
            p.Right = r.Number("right", p.Right);
            p.Bottom = r.Number("bottom", p.Bottom);
            r.CheckAllUsed();
            // Checked after all margins are read, whatever their order on the line.
            if (p.ContentWidth() <= 0 || p.ContentHeight() <= 0)
                fail(i + 1, QStringLiteral("kenar boşlukları sayfadan büyük"));
        } else if (keyword == QLatin1String("band")) {
            Band b;
            b.Kind = BandKind(r.Choice("kind", BandKinds, int(b.Kind)));
            b.Height = r.Number("height", b.Height);
            b.Table = r.Text("table");
            b.GroupColumn = r.Text("group");
            b.Repeat = r.Flag("repeat", false);
            r.CheckAllUsed();
            doc.Bands.push_back(b);
        } else if (valueOf(ElementKinds, keyword, &kind)) {
            // Element keywords are the names in ElementKinds; an element before any band has
            // nowhere to go.
            if (doc.Bands.empty())
                fail(i + 1, QStringLiteral("bantsız öğe"));
            doc.Bands.back().Elements.push_back(readElement(ElementKind(kind), r));
        } else {
            fail(i + 1, QStringLiteral("bilinmeyen satır \"%1\"").arg(keyword));
        }
    }
    // An empty file, or one with only comments, is not a template.
    if (!sawTag)
        throw TemplateError(QStringLiteral("Bu dosya bir rapor şablonu değil."));
    // Without this check, a file cut short would load as a smaller report.
    if (!sawEnd)
        throw TemplateError(QStringLiteral("Şablon dosyası eksik: dosya yarıda kesilmiş."));
    // Checked after all lines so that the page line may come anywhere; a band taller than the
    // page's content height fails.
    for (const Band &b : doc.Bands)
        if (b.Height > doc.Page.ContentHeight())
            throw TemplateError(QStringLiteral("Şablondaki bir bant sayfaya sığmıyor."));
    return doc;
}

QByteArray WriteOrs(const Document &doc)
{
    const PageSetup d;
    // Writes the lines in the order ReadOrs needs: the tag, report, page, then each band followed
    // by its elements, then end.
    QString out = QStringLiteral("%1 %2\n").arg(QLatin1String(Tag)).arg(OrsVersion);
    out += Writer("report").Add("title", doc.Title).Text();
    const PageSetup &p = doc.Page;
    // Page sizes are always written, because Add's -1 fallback never matches them.
    out += Writer("page")
               .Add("width", p.Width)
               .Add("height", p.Height)
               .Add("left", p.Left)
               .Add("top", p.Top)
               .Add("right", p.Right)
               .Add("bottom", p.Bottom)
               .Text();
    for (const Band &b : doc.Bands) {
        // Kind and height are always written; table, group and repeat are written only when set.
        out += Writer("band")
                   .Add("kind", QString::fromLatin1(nameOf(BandKinds, int(b.Kind))))
                   .Add("height", b.Height)
                   .Add("table", b.Table)
                   .Add("group", b.GroupColumn)
                   .Add("repeat", b.Repeat, false)
                   .Text();
        for (const Element &e : b.Elements)
            out += writeElement(e);
    }
    out += QStringLiteral("end\n");
    return out.toUtf8();
}

Document LoadOrsFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw TemplateError(QStringLiteral("Şablon dosyası açılamadı: %1").arg(path));
    // Errors from ReadOrs pass through unchanged.
    return ReadOrs(f.readAll());
}

void SaveOrsFile(const Document &document, const QString &path)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves the old template in place.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(WriteOrs(document)) < 0 || !f.commit())
        throw TemplateError(QStringLiteral("Şablon dosyası yazılamadı: %1").arg(path));
}

} // namespace report
