/*
 * Holds a client dataset entirely in memory: field type helpers, a compact per-row byte buffer,
 * typed field accessors, a cursor over a filtered and sorted view, editing with a change log, and
 * reading and writing of XML data packets. Rows live in rows_ as TRecordBuffer blocks; view_ maps
 * view positions to storage indexes unless identityView_ says they are equal. Edits go to
 * editCells_ and editNull_ through setCell and are packed into a new buffer by Post. Changed rows
 * carry a Change with a sequence number from nextSeq_, which GetDelta and XMLData use to order
 * changes. Loading always goes BeginLoad, then the rows, then EndLoad.
 */
#include "DataSets.h"

#include "DataSetFilter.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QSaveFile>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <new>
#include <numeric>

// ---------------------------------------------------------------------------
// Helpers

TFieldKind FieldKindOf(TFieldType type)
{
    // String and Memo leave the switch and become Text; an enum value without a case here ends up
    // as Text too.
    switch (type) {
    case TFieldType::Smallint:
    case TFieldType::Integer:
    case TFieldType::Word:
    case TFieldType::Largeint:
    case TFieldType::AutoInc:
    case TFieldType::Float:
    case TFieldType::BCD:
    case TFieldType::FMTBcd:
    case TFieldType::Currency:
        return TFieldKind::Number;
    case TFieldType::Date:
    case TFieldType::DateTime:
    case TFieldType::TimeStamp:
    case TFieldType::Time:
        return TFieldKind::Date;
    case TFieldType::Boolean:
        return TFieldKind::Boolean;
    case TFieldType::Bytes:
    case TFieldType::VarBytes:
    case TFieldType::Blob:
        return TFieldKind::Binary;
    case TFieldType::String:
    case TFieldType::Memo:
        break;
    }
    return TFieldKind::Text;
}

bool IsIntegerType(TFieldType type)
{
    // These are the types whose canonical cell is a decimal integer; Float, BCD, FMTBcd and
    // Currency hold a double text instead.
    return type == TFieldType::Smallint || type == TFieldType::Integer || type == TFieldType::Word ||
           type == TFieldType::Largeint || type == TFieldType::AutoInc;
}

QByteArray CanonicalDate(const QDate &d)
{
    // An invalid date gives an empty array; otherwise the text is like "2024-01-31", which sorts
    // bytewise in date order.
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")).toLatin1() : QByteArray();
}

QByteArray CanonicalTime(const QTime &t)
{
    // Milliseconds are written only when non-zero: 14:30:00 stays "14:30:00", while 250 ms gives
    // "14:30:00.250".
    return t.isValid() ? t.toString(t.msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss")).toLatin1()
                       : QByteArray();
}

QByteArray CanonicalDateTime(const QDateTime &dt)
{
    // Date and time are joined by one space, as in "2024-01-31 14:30:00"; ParseCanonicalDateTime
    // splits on that space.
    return dt.isValid() ? CanonicalDate(dt.date()) + ' ' + CanonicalTime(dt.time()) : QByteArray();
}

QDateTime ParseCanonicalDateTime(const QString &text)
{
    // Reads the canonical form, the dotted Turkish form and the compact packet form, with or
    // without a time part.
    const QString t = text.trimmed();
    static const char *dateForms[] = {"yyyy-MM-dd", "dd.MM.yyyy", "yyyyMMdd"};
    static const char *timeForms[] = {"HH:mm:ss.zzz", "HH:mm:ss", "HH:mm", "HH.mm.ss"};
    // 'T' is the separator only when it sits at index 8, right after a compact yyyyMMdd date as in
    // "20240131T14:30:00000"; otherwise the first space splits date from time.
    const int space =
        t.indexOf(QLatin1Char(t.contains(QLatin1Char('T')) && t.size() > 8 && t[8] == QLatin1Char('T') ? 'T' : ' '));
    const QString datePart = space < 0 ? t : t.left(space);
    const QString timePart = space < 0 ? QString() : t.mid(space + 1);
    QDate date;
    for (const char *f : dateForms) {
        date = QDate::fromString(datePart, QLatin1String(f));
        if (date.isValid())
            break;
    }
    // The date part matched no form, so the whole text is tried as a time.
    if (!date.isValid()) {
        // A time alone (a Time field) sits on the zero day of the platform's dates.
        for (const char *f : timeForms) {
            const QTime time = QTime::fromString(t, QLatin1String(f));
            if (time.isValid())
                return QDateTime(QDate(1899, 12, 30), time);
        }
        return {};
    }
    // A date without a time is taken as midnight of that day.
    if (timePart.isEmpty())
        return QDateTime(date, QTime(0, 0));
    QString tp = timePart;
    // Example: "14:30:00250" becomes "14:30:00.250", which the first time form then reads.
    if (tp.size() == 11 && tp[8] != QLatin1Char('.')) // "14:30:00000": the packet's milliseconds form
        tp = tp.left(8) + QLatin1Char('.') + tp.mid(8);
    // Digits past milliseconds are cut: "14:30:00.250123" becomes "14:30:00.250".
    if (tp.size() > 12)
        tp = tp.left(12);
    for (const char *f : timeForms) {
        const QTime time = QTime::fromString(tp, QLatin1String(f));
        if (time.isValid())
            return QDateTime(date, time);
    }
    return {};
}

QString FilterQuote(const QString &text)
{
    // Doubles each quote for a filter literal: O'Neil becomes O''Neil.
    return QString(text).replace(QLatin1Char('\''), QLatin1String("''"));
}

QString FieldText(const TClientDataSet &dataSet, const char *field)
{
    // A field the dataset lacks gives an empty text instead of the exception FieldByName throws.
    const TField *f = dataSet.FindField(QLatin1String(field));
    return f ? f->AsString() : QString();
}

QString FoldCase(const QString &text)
{
    QString s = text;
    for (QChar &c : s) {
        const ushort u = c.unicode();
        if (u == 0x130 || u == 0x131 || u == 'I') // İ ı I -> i
            c = QLatin1Char('i');
    }
    return s.toLower();
}

namespace {

// Shortest text that reads back as the same double.
QByteArray floatText(double v)
{
    // to_chars with no format gives the shortest text that reads back exactly, always with '.',
    // whatever the locale: 0.1 gives "0.1"; 32 bytes hold any double written this way.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QByteArray(buf, int(r.ptr - buf));
}

QString packetTypeName(const TFieldDef &d, QString *subtype)
{
    // The inverse of packetType: the packet fieldtype, with SUBTYPE telling apart types that share
    // one, such as Integer and AutoInc, both "i4".
    subtype->clear();
    switch (d.DataType) {
    case TFieldType::String:
        return QStringLiteral("string");
    case TFieldType::Memo:
        *subtype = QStringLiteral("Text");
        return QStringLiteral("bin.hex");
    case TFieldType::Smallint:
        return QStringLiteral("i2");
    case TFieldType::Integer:
        return QStringLiteral("i4");
    case TFieldType::Word:
        return QStringLiteral("ui2");
    case TFieldType::Largeint:
        return QStringLiteral("i8");
    case TFieldType::AutoInc:
        *subtype = QStringLiteral("Autoinc");
        return QStringLiteral("i4");
    case TFieldType::Float:
        return QStringLiteral("r8");
    case TFieldType::Currency:
        *subtype = QStringLiteral("Money");
        return QStringLiteral("r8");
    case TFieldType::BCD:
        return QStringLiteral("fixed");
    case TFieldType::FMTBcd:
        return QStringLiteral("fixedFMT");
    case TFieldType::Date:
        return QStringLiteral("date");
    case TFieldType::DateTime:
        return QStringLiteral("dateTime");
    case TFieldType::TimeStamp:
        return QStringLiteral("SQLdateTime");
    case TFieldType::Time:
        return QStringLiteral("time");
    case TFieldType::Boolean:
        return QStringLiteral("boolean");
    case TFieldType::Bytes:
        return QStringLiteral("bin.hex");
    case TFieldType::VarBytes:
        *subtype = QStringLiteral("VarBytes");
        return QStringLiteral("bin.hex");
    case TFieldType::Blob:
        *subtype = QStringLiteral("Binary");
        return QStringLiteral("bin.hex");
    }
    return QStringLiteral("string");
}

bool packetType(const QString &name, const QString &subtype, TFieldType *type)
{
    // Signed and unsigned byte types widen to Smallint, "ui4" to Largeint, and "string.uni" reads
    // as String.
    static const std::pair<const char *, TFieldType> plain[] = {
        {"string", TFieldType::String}, {"string.uni", TFieldType::String}, {"i1", TFieldType::Smallint},
        {"i2", TFieldType::Smallint},   {"ui1", TFieldType::Smallint},      {"ui2", TFieldType::Word},
        {"i4", TFieldType::Integer},    {"ui4", TFieldType::Largeint},      {"i8", TFieldType::Largeint},
        {"r8", TFieldType::Float},      {"fixed", TFieldType::BCD},         {"fixedFMT", TFieldType::FMTBcd},
        {"date", TFieldType::Date},     {"dateTime", TFieldType::DateTime}, {"SQLdateTime", TFieldType::TimeStamp},
        {"time", TFieldType::Time},     {"boolean", TFieldType::Boolean},
    };
    // Every "bin.hex" name is accepted; the subtype picks Memo, Blob or VarBytes, and any other
    // subtype gives Bytes.
    if (name == QLatin1String("bin.hex")) {
        *type = subtype.startsWith(QLatin1String("Text")) || subtype == QLatin1String("WideText") ? TFieldType::Memo
                : subtype == QLatin1String("Binary")                                              ? TFieldType::Blob
                : subtype == QLatin1String("VarBytes")                                            ? TFieldType::VarBytes
                                                                                                  : TFieldType::Bytes;
        return true;
    }
    if (name == QLatin1String("i4") && subtype == QLatin1String("Autoinc")) {
        *type = TFieldType::AutoInc;
        return true;
    }
    if (name == QLatin1String("r8") && subtype == QLatin1String("Money")) {
        *type = TFieldType::Currency;
        return true;
    }
    for (const auto &p : plain) {
        if (name == QLatin1String(p.first)) {
            *type = p.second;
            return true;
        }
    }
    // An unknown fieldtype makes SetXMLData fail with the type's name.
    return false;
}

// XML attribute names cannot hold every character of a column name ("COUNT(*)").
QString encodeAttrName(const QString &name)
{
    QString out;
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        // Letters and '_' may start a name; digits, '-' and '.' only follow. Example: "COUNT(*)"
        // becomes "COUNT_x0028__x002a__x0029_".
        const bool ok = c.isLetter() || c == QLatin1Char('_') ||
                        (i > 0 && (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.')));
        // An underscore that begins "_x" is encoded too, so a name already shaped like an escape
        // cannot look like one.
        if (ok && !(c == QLatin1Char('_') && name.mid(i, 2) == QLatin1String("_x")))
            out += c;
        else
            out += QStringLiteral("_x%1_").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return out;
}

// Cell text as written into a packet row, and back.
QString packetValue(TFieldType type, const QByteArray &cell)
{
    // Example: Date "2024-01-31" is written "20240131", and DateTime "2024-01-31 14:30:00" becomes
    // "20240131T14:30:00000"; a DateTime text that does not parse is written unchanged. Time falls
    // through to the UTF-8 default.
    switch (type) {
    case TFieldType::Date:
        return QString::fromLatin1(cell).remove(QLatin1Char('-'));
    case TFieldType::DateTime:
    case TFieldType::TimeStamp: {
        const QDateTime dt = ParseCanonicalDateTime(QString::fromLatin1(cell));
        return dt.isValid() ? dt.toString(QStringLiteral("yyyyMMdd'T'HH:mm:sszzz")) : QString::fromLatin1(cell);
    }
    case TFieldType::Boolean:
        // Any stored text other than "True" is written as FALSE.
        return cell == "True" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case TFieldType::Bytes:
    case TFieldType::VarBytes:
    case TFieldType::Blob:
        return QString::fromLatin1(cell.toBase64());
    default:
        return QString::fromUtf8(cell);
    }
}

TRecordBuffer packetRow(const std::vector<TFieldDef> &defs, const QXmlStreamAttributes &attrs,
                        const QStringList &attrNames, QBitArray *present)
{
    // A field whose attribute is missing stays null with its present bit clear; attrNames must
    // list one name for each definition in the same order.
    TRecordBuffer row(int(defs.size()));
    present->resize(int(defs.size()));
    present->fill(false);
    for (size_t i = 0; i < defs.size(); ++i) {
        if (!attrs.hasAttribute(attrNames[int(i)]))
            continue;
        present->setBit(int(i));
        const QString v = attrs.value(attrNames[int(i)]).toString();
        QByteArray cell;
        switch (defs[i].DataType) {
        case TFieldType::Date:
        case TFieldType::DateTime:
        case TFieldType::TimeStamp:
        case TFieldType::Time: {
            const QDateTime dt = ParseCanonicalDateTime(v);
            // An unreadable date throws instead of storing a null, so a damaged packet is refused
            // as a whole.
            if (!dt.isValid())
                throw EDataSetError(QStringLiteral("Veri paketinde okunamayan tarih: %1").arg(v));
            cell = defs[i].DataType == TFieldType::Date   ? CanonicalDate(dt.date())
                   : defs[i].DataType == TFieldType::Time ? CanonicalTime(dt.time())
                                                          : CanonicalDateTime(dt);
            break;
        }
        case TFieldType::Boolean:
            // Any text other than TRUE, in any case, reads as False.
            cell = v.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ? "True" : "False";
            break;
        case TFieldType::Bytes:
        case TFieldType::VarBytes:
        case TFieldType::Blob:
            cell = QByteArray::fromBase64(v.toLatin1());
            break;
        default:
            cell = v.toUtf8();
        }
        row.Set(int(i), &cell);
    }
    return row;
}

// Converts a text for storage in a field of `type`; EConvertError when it does not fit.
// Returns false for a null value (empty text in a non-text field).
bool canonicalCell(TFieldType type, const QString &text, QByteArray *out)
{
    // Text and binary cells keep the untrimmed text and are never null: an empty text stays an
    // empty value.
    const QString t = text.trimmed();
    switch (FieldKindOf(type)) {
    case TFieldKind::Text:
    case TFieldKind::Binary:
        *out = text.toUtf8();
        return true;
    case TFieldKind::Number: {
        if (t.isEmpty())
            return false;
        bool ok = false;
        if (IsIntegerType(type)) {
            // Integer types take only whole numbers: "12.0" throws EConvertError.
            const qint64 v = t.toLongLong(&ok);
            if (!ok)
                throw EConvertError(QStringLiteral("'%1' geçerli bir tam sayı değil").arg(text));
            *out = QByteArray::number(v);
            return true;
        }
        QString n = t;
        // A comma counts as the decimal sign only when there is no dot: "1234,50" is read as
        // 1234.5 and stored as "1234.5", while "1.234,50" keeps its comma and throws.
        if (!n.contains(QLatin1Char('.')))
            n.replace(QLatin1Char(','), QLatin1Char('.'));
        const double v = n.toDouble(&ok);
        if (!ok || !std::isfinite(v))
            throw EConvertError(QStringLiteral("'%1' geçerli bir sayı değil").arg(text));
        *out = floatText(v);
        return true;
    }
    case TFieldKind::Date: {
        if (t.isEmpty())
            return false;
        const QDateTime dt = ParseCanonicalDateTime(t);
        if (!dt.isValid())
            throw EConvertError(QStringLiteral("'%1' geçerli bir tarih değil").arg(text));
        *out = type == TFieldType::Date   ? CanonicalDate(dt.date())
               : type == TFieldType::Time ? CanonicalTime(dt.time())
                                          : CanonicalDateTime(dt);
        return true;
    }
    case TFieldKind::Boolean: {
        if (t.isEmpty())
            return false;
        // Words are compared without regard to case, so "Evet" stores True and "0" stores False; a
        // word in neither list throws.
        static const char *trueWords[] = {"true", "1", "e", "evet", "t", "y"};
        static const char *falseWords[] = {"false", "0", "h", "hayır", "f", "n"};
        for (const char *w : trueWords)
            if (t.compare(QString::fromUtf8(w), Qt::CaseInsensitive) == 0) {
                *out = "True";
                return true;
            }
        for (const char *w : falseWords)
            if (t.compare(QString::fromUtf8(w), Qt::CaseInsensitive) == 0) {
                *out = "False";
                return true;
            }
        throw EConvertError(QStringLiteral("'%1' geçerli bir mantıksal değer değil").arg(text));
    }
    }
    return false;
}

} // namespace

// ---------------------------------------------------------------------------
// TRecordBuffer: [uint32 count, bit 31 = wide offsets][count x end offset from
// the block's start, uint16 with bit 15 = null, or uint32 with bit 31 = null]
// [cell bytes].  Narrow offsets while the whole block stays under 32 KiB.

namespace {
// The top header bit marks 32-bit end entries; the low 31 bits hold the cell count.
constexpr quint32 kWideBit = 0x80000000u;
constexpr quint32 kCountMask = 0x7fffffffu;
// A narrow entry keeps its end offset in 15 bits, up to 0x7fff, and uses bit 15 as the null flag.
constexpr quint32 kNarrowNull = 0x8000u;
constexpr quint32 kNarrowMax = 0x7fffu;
constexpr quint32 kWideNull = 0x80000000u;

quint32 readU32(const char *p)
{
    quint32 v;
    // memcpy reads offsets that may sit at odd addresses, in the machine's own byte order, which
    // is also the order FromCells writes them in.
    std::memcpy(&v, p, 4);
    return v;
}

quint16 readU16(const char *p)
{
    quint16 v;
    std::memcpy(&v, p, 2);
    return v;
}

// The raw end entry of cell `i` (null bit included) and the null bit's value.
quint32 rawEnd(const char *d, int i, quint32 *nullBit)
{
    // The header's wide bit picks both the entry width and which bit marks null.
    if (readU32(d) & kWideBit) {
        *nullBit = kWideNull;
        return readU32(d + 4 + qsizetype(i) * 4);
    }
    *nullBit = kNarrowNull;
    return readU16(d + 4 + qsizetype(i) * 2);
}
} // namespace

TRecordBuffer::TRecordBuffer(int fieldCount)
{
    // Every cell starts null. Example: 3 fields give a 10-byte block, a 4-byte header and three
    // 2-byte entries, each holding end 10 with the null bit set.
    std::vector<const char *> cells(size_t(fieldCount), nullptr);
    std::vector<unsigned long> lengths(size_t(fieldCount), 0);
    *this = FromCells(fieldCount, cells.data(), lengths.data());
}

TRecordBuffer::TRecordBuffer(const TRecordBuffer &o)
{
    if (o.data_) {
        // byteSize is the last cell's end, so the copy takes the exact block, header and cells
        // together.
        const size_t n = o.byteSize();
        data_ = static_cast<char *>(std::malloc(n));
        if (!data_)
            throw std::bad_alloc();
        std::memcpy(data_, o.data_, n);
    }
}

TRecordBuffer &TRecordBuffer::operator=(const TRecordBuffer &o)
{
    if (this != &o)
        *this = TRecordBuffer(o);
    return *this;
}

TRecordBuffer &TRecordBuffer::operator=(TRecordBuffer &&o) noexcept
{
    if (this != &o) {
        // The old block is freed and the source left empty; a default-built empty buffer has Count
        // 0 and byteSize 0.
        std::free(data_);
        data_ = o.data_;
        o.data_ = nullptr;
    }
    return *this;
}

TRecordBuffer::~TRecordBuffer()
{
    std::free(data_);
}

int TRecordBuffer::Count() const
{
    return data_ ? int(readU32(data_) & kCountMask) : 0;
}

quint32 TRecordBuffer::endOf(int i) const
{
    quint32 nullBit = 0;
    // Strips the null bit, leaving the offset where the cell ends, measured from the block's
    // start.
    return rawEnd(data_, i, &nullBit) & ~nullBit;
}

size_t TRecordBuffer::byteSize() const
{
    if (!data_)
        return 0;
    const int n = Count();
    // The block ends where its last cell ends. Example: narrow cells "ab" and "" give header 4 +
    // 2*2 = 8, ends 10 and 10, so 10 bytes; with no cells only the 4-byte header remains.
    return n == 0 ? 4 : endOf(n - 1);
}

// A field number outside the row is a fault of the caller or of a packet:
// it must never read the bytes of whatever lies behind the row.
void TRecordBuffer::checkIndex(int i) const
{
    if (i < 0 || i >= Count())
        throw EDataSetError(QStringLiteral("Alan numarası %1 satırın dışında (%2 alan)").arg(i).arg(Count()));
}

bool TRecordBuffer::IsNull(int i) const
{
    checkIndex(i);
    quint32 nullBit = 0;
    // A null cell's entry carries the null bit; its end equals the previous cell's end, so it
    // holds no bytes.
    return rawEnd(data_, i, &nullBit) & nullBit;
}

const char *TRecordBuffer::CellData(int i, int *length) const
{
    checkIndex(i);
    const quint32 header = readU32(data_);
    // The first cell starts right after the end table; every later one starts where the previous
    // one ends. In the "ab","" example the second cell starts and ends at 10, so its length is 0.
    const quint32 begin = i == 0 ? 4 + (header & kCountMask) * ((header & kWideBit) ? 4 : 2) : endOf(i - 1);
    *length = int(endOf(i) - begin);
    return data_ + begin;
}

QByteArray TRecordBuffer::Cell(int i) const
{
    int len = 0;
    const char *p = CellData(i, &len);
    return QByteArray(p, len);
}

bool TRecordBuffer::operator==(const TRecordBuffer &o) const
{
    const size_t n = byteSize();
    // FromCells lays out the same cells and nulls in the same bytes, so equal contents compare
    // equal byte for byte.
    return n == o.byteSize() && (n == 0 || std::memcmp(data_, o.data_, n) == 0);
}

void TRecordBuffer::Set(int i, const QByteArray *value)
{
    const int n = Count();
    std::vector<const char *> cells(static_cast<size_t>(n));
    std::vector<unsigned long> lengths(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        if (k == i) {
            // A null pointer makes the cell null; a QByteArray with no data of its own still gets
            // "" so it is stored as an empty, non-null value.
            cells[size_t(k)] = value ? (value->constData() ? value->constData() : "") : nullptr;
            lengths[size_t(k)] = value ? (unsigned long)value->size() : 0;
        } else if (!IsNull(k)) {
            int len = 0;
            cells[size_t(k)] = CellData(k, &len);
            lengths[size_t(k)] = (unsigned long)len;
        } else {
            cells[size_t(k)] = nullptr;
        }
    }
    *this = FromCells(n, cells.data(), lengths.data()); // reads the old buffer before replacing it
}

TRecordBuffer TRecordBuffer::FromCells(int count, const char *const *cells, const unsigned long *lengths)
{
    size_t text = 0;
    for (int k = 0; k < count; ++k)
        if (cells[k])
            text += lengths[k];
    // Narrow entries are used while the narrow block fits in 0x7fff bytes, keeping every end below
    // the null bit. Example: 10 fields holding 40000 bytes of text need wide entries, giving a
    // 44-byte header.
    const bool wide = 4 + size_t(count) * 2 + text > kNarrowMax;
    const size_t header = 4 + size_t(count) * (wide ? 4 : 2);
    TRecordBuffer r;
    // Null cells add no bytes; only the cell texts follow the header.
    r.data_ = static_cast<char *>(std::malloc(header + text));
    if (!r.data_)
        throw std::bad_alloc();
    char *base = r.data_;
    const quint32 n = quint32(count) | (wide ? kWideBit : 0);
    std::memcpy(base, &n, 4);
    size_t at = header;
    for (int k = 0; k < count; ++k) {
        const bool null = !cells[k];
        if (!null) {
            std::memcpy(base + at, cells[k], lengths[k]);
            at += lengths[k];
        }
        if (wide) {
            // The end offset counts from the block's start, header included, and the null bit is
            // set on the end entry itself.
            const quint32 end = quint32(at) | (null ? kWideNull : 0);
            std::memcpy(base + 4 + size_t(k) * 4, &end, 4);
        } else {
            const quint16 end = quint16(at | (null ? kNarrowNull : 0));
            std::memcpy(base + 4 + size_t(k) * 2, &end, 2);
        }
    }
    return r;
}

// ---------------------------------------------------------------------------
// TField

const QString &TField::FieldName() const
{
    // A TField keeps only its dataset and index; name and type are read from FieldDefs each time,
    // which makeFields rebuilds on every load.
    return dataSet_->FieldDefs[size_t(index_)].Name;
}
TFieldType TField::DataType() const
{
    return dataSet_->FieldDefs[size_t(index_)].DataType;
}
int TField::Size() const
{
    return dataSet_->FieldDefs[size_t(index_)].Size;
}
int TField::Decimals() const
{
    return dataSet_->FieldDefs[size_t(index_)].Decimals;
}

bool TField::IsNull() const
{
    const char *p;
    int len;
    // cell() reads the edit buffer during Edit or Insert and the current stored row otherwise, so
    // every getter sees pending edits.
    return !dataSet_->cell(index_, &p, &len);
}

QString TField::AsString() const
{
    const char *p;
    int len;
    return dataSet_->cell(index_, &p, &len) ? QString::fromUtf8(p, len) : QString();
}

QByteArray TField::AsBytes() const
{
    const char *p;
    int len;
    return dataSet_->cell(index_, &p, &len) ? QByteArray(p, len) : QByteArray();
}

qint64 TField::AsLargeInt() const
{
    // A null cell reads as 0.
    if (IsNull())
        return 0;
    const QByteArray c = AsBytes().trimmed();
    bool ok = false;
    const qint64 v = c.toLongLong(&ok);
    if (ok)
        return v;
    // A text that is not an integer goes through the double and is truncated: "12.7" gives 12, and
    // an unreadable text gives 0.
    return qint64(AsFloat());
}

int TField::AsInteger() const
{
    // Narrows the 64-bit value with a plain cast.
    return int(AsLargeInt());
}

double TField::AsFloat() const
{
    if (IsNull())
        return 0;
    QByteArray c = AsBytes().trimmed();
    // As in canonicalCell, a comma is read as the decimal sign only when the text has no dot.
    if (!c.contains('.'))
        c.replace(',', '.');
    bool ok = false;
    const double v = c.toDouble(&ok);
    // An unreadable text gives 0, the same as null.
    return ok ? v : 0;
}

bool TField::AsBoolean() const
{
    const QString s = AsString().trimmed();
    // Only "True" in any case or "1" is true; a null cell reads as empty text and so as false.
    return s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || s == QLatin1String("1");
}

QDateTime TField::AsDateTime() const
{
    // A Time field's canonical text has no date, so it parses as a time on 1899-12-30 and AsTime
    // returns that time.
    return IsNull() ? QDateTime() : ParseCanonicalDateTime(AsString());
}

QDate TField::AsDate() const
{
    return AsDateTime().date();
}
QTime TField::AsTime() const
{
    return AsDateTime().time();
}

QVariant TField::Value() const
{
    if (IsNull())
        return QVariant();
    switch (Kind()) {
    case TFieldKind::Number:
        // The variant type follows the field kind: integer types give qint64, other numbers a
        // double.
        return IsIntegerType(DataType()) ? QVariant(AsLargeInt()) : QVariant(AsFloat());
    case TFieldKind::Date:
        if (DataType() == TFieldType::Date)
            return AsDate();
        if (DataType() == TFieldType::Time)
            return AsTime();
        return AsDateTime();
    case TFieldKind::Boolean:
        return AsBoolean();
    case TFieldKind::Binary:
        return AsBytes();
    case TFieldKind::Text:
        break;
    }
    return AsString();
}

void TField::SetAsString(const QString &value)
{
    QByteArray cell;
    // canonicalCell throws EConvertError before setCell runs, so a refused text leaves the cell as
    // it was; an empty text in a non-text field stores null.
    const bool notNull = canonicalCell(DataType(), value, &cell);
    dataSet_->setCell(index_, notNull ? &cell : nullptr);
}

void TField::SetAsInteger(qint64 value)
{
    // Number and text fields take the digits directly; any other kind goes through the text path,
    // so 1 in a Boolean field stores True and in a Date field throws.
    if (FieldKindOf(DataType()) == TFieldKind::Number || FieldKindOf(DataType()) == TFieldKind::Text) {
        const QByteArray cell = QByteArray::number(value);
        dataSet_->setCell(index_, &cell);
    } else {
        SetAsString(QString::number(value));
    }
}

void TField::SetAsFloat(double value)
{
    if (IsIntegerType(DataType())) {
        // Integer fields round half away from zero: 2.5 stores 3 and -2.5 stores -3.
        SetAsInteger(qint64(std::llround(value)));
        return;
    }
    // Infinity and NaN are refused before they could reach a numeric cell.
    if (!std::isfinite(value))
        throw EConvertError(QStringLiteral("Geçersiz sayı"));
    const QByteArray cell = floatText(value);
    dataSet_->setCell(index_, &cell);
}

void TField::SetAsBoolean(bool value)
{
    const QByteArray cell = value ? QByteArray("True") : QByteArray("False");
    dataSet_->setCell(index_, &cell);
}

void TField::SetAsDateTime(const QDateTime &value)
{
    // An invalid date-time stores null instead of an empty text.
    if (!value.isValid()) {
        Clear();
        return;
    }
    // The cell keeps only the part the type holds: a Date field drops the time and a Time field
    // drops the date.
    const QByteArray cell = DataType() == TFieldType::Date   ? CanonicalDate(value.date())
                            : DataType() == TFieldType::Time ? CanonicalTime(value.time())
                                                             : CanonicalDateTime(value);
    dataSet_->setCell(index_, &cell);
}

void TField::SetAsDate(const QDate &value)
{
    SetAsDateTime(value.isValid() ? QDateTime(value, QTime(0, 0)) : QDateTime());
}

void TField::SetAsTime(const QTime &value)
{
    // The time goes onto the same zero day that ParseCanonicalDateTime uses; only the time part is
    // kept in a Time field.
    SetAsDateTime(value.isValid() ? QDateTime(QDate(1899, 12, 30), value) : QDateTime());
}

void TField::SetValue(const QVariant &value)
{
    // A null or invalid variant clears the field whatever its type.
    if (value.isNull() || !value.isValid()) {
        Clear();
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        SetAsDate(value.toDate());
        break;
    case QMetaType::QDateTime:
        SetAsDateTime(value.toDateTime());
        break;
    case QMetaType::QTime:
        SetAsTime(value.toTime());
        break;
    case QMetaType::Bool:
        SetAsBoolean(value.toBool());
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        SetAsInteger(value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        SetAsFloat(value.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray cell = value.toByteArray();
        // Byte arrays are stored as they are, with no conversion to the field's canonical form.
        dataSet_->setCell(index_, &cell);
        break;
    }
    default:
        SetAsString(value.toString());
    }
}

void TField::Clear()
{
    dataSet_->setCell(index_, nullptr);
}

bool TField::IsAssigned() const
{
    // During Edit, a field set in this edit counts as assigned.
    if (dataSet_->state_ == TDataSetState::Edit && dataSet_->editAssigned_.testBit(index_))
        return true;
    // With no current row, or while inserting, every field counts as assigned.
    if (dataSet_->cursor_ < 0 || dataSet_->state_ == TDataSetState::Insert)
        return true;
    const auto &row = dataSet_->rows_[size_t(dataSet_->storageIndexOfCursor())];
    // Only a row whose status is Modified narrows assignment to the fields its change log marked.
    return row.status() != TUpdateStatus::Modified || row.change->assigned.testBit(index_);
}

// ---------------------------------------------------------------------------
// TClientDataSet

TClientDataSet::StoredRow::StoredRow(Row &&row) : data(std::move(row.data))
{
    // A row that is Unmodified and has no sequence number keeps no Change block, so most loaded
    // rows hold only their data.
    if (row.status != TUpdateStatus::Unmodified || row.changeSeq)
        change.reset(new Change{row.status, row.changeSeq, std::move(row.original), std::move(row.assigned)});
}

TClientDataSet::StoredRow::StoredRow(const StoredRow &o)
    : data(o.data), change(o.change ? new Change(*o.change) : nullptr)
{
}

TClientDataSet::StoredRow::operator Row() const
{
    // A stored row without a Change becomes a Row with Row's default status and sequence.
    Row r;
    r.data = data;
    if (change) {
        r.status = change->status;
        r.original = change->original;
        r.assigned = change->assigned;
        r.changeSeq = change->seq;
    }
    return r;
}

TClientDataSet::Change &TClientDataSet::StoredRow::changed()
{
    // The Change block is made when a row first changes.
    if (!change)
        change = std::make_unique<Change>();
    return *change;
}

TClientDataSet::TClientDataSet(QObject *parent) : QObject(parent) {}
TClientDataSet::~TClientDataSet() = default;

void TClientDataSet::makeFields()
{
    // The field objects are rebuilt for the new definitions, and the index is resolved again
    // against the new names.
    fields_.clear();
    for (size_t i = 0; i < FieldDefs.size(); ++i)
        fields_.push_back(std::unique_ptr<TField>(new TField(this, int(i))));
    indexKeys_.clear();
    if (!indexFields_.isEmpty()) {
        try {
            SetIndexFieldNames(indexFields_);
        } catch (const EDataSetError &) {
            // If the new fields lack a field the index names, the index is dropped instead of
            // failing the load.
            indexFields_.clear(); // the new fields do not have the index's fields
        }
    }
}

TField *TClientDataSet::FindField(const QString &name) const
{
    // Names match without regard to case; the first match in field order wins.
    for (const auto &f : fields_)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TField *TClientDataSet::FieldByName(const QString &name) const
{
    TField *f = FindField(name);
    if (!f)
        throw EDataSetError(QStringLiteral("Alan bulunamadı: %1").arg(name));
    return f;
}

QStringList TClientDataSet::FieldNames() const
{
    QStringList names;
    for (const auto &d : FieldDefs)
        names << d.Name;
    return names;
}

void TClientDataSet::CreateDataSet()
{
    if (FieldDefs.empty())
        throw EDataSetError(QStringLiteral("Veri kümesinin alan tanımı yok"));
    // BeginLoad takes the definitions by value and replaces FieldDefs, so a copy is passed; the
    // result is an active dataset with no rows.
    auto defs = FieldDefs;
    BeginLoad(std::move(defs));
    EndLoad();
}

void TClientDataSet::Open()
{
    if (Active())
        return;
    // Close drops the packet, so Open after Close throws until data is loaded again.
    if (!hasPacket_)
        throw EDataSetError(QStringLiteral("Veri kümesinin verisi yok"));
    state_ = TDataSetState::Browse;
    rebuildView();
    First();
    emit StateChanged();
    emitChanged();
}

void TClientDataSet::Close()
{
    if (!Active() && !hasPacket_)
        return;
    state_ = TDataSetState::Inactive;
    // The lists' room goes too: a reload must not hold the old list beside the new one.
    std::vector<StoredRow>().swap(rows_);
    // Swapping with empty vectors gives the memory back, which clear alone would keep.
    std::vector<StoredRow>().swap(deleted_);
    std::vector<int>().swap(view_);
    identityView_ = true;
    hasPacket_ = false;
    cursor_ = -1;
    eof_ = bof_ = true;
    modified_ = false;
    emit StateChanged();
    emitChanged();
}

void TClientDataSet::BeginLoad(std::vector<TFieldDef> defs)
{
    // An active dataset is closed first, so StateChanged and DataSetChanged fire before the new
    // rows arrive.
    if (Active())
        Close();
    rows_.clear();
    deleted_.clear();
    view_.clear();
    identityView_ = true;
    cursor_ = -1;
    FieldDefs = std::move(defs);
    makeFields();
    // The filter text is parsed again against the new fields; a text that no longer fits them
    // turns filtering off but is kept.
    filterExpr_.reset();
    if (!filterText_.isEmpty()) {
        try {
            filterExpr_ = ParseFilter(filterText_, *this);
        } catch (const EDataSetError &) {
            filtered_ = false; // the filter names fields this result does not have
        }
    }
}

void TClientDataSet::EndLoad()
{
    hasPacket_ = true;
    state_ = TDataSetState::Browse;
    rebuildView();
    // The cursor is reset after rebuildView, so First starts from the top instead of a row kept
    // from the old data.
    cursor_ = -1;
    First();
    emit StateChanged();
    emitChanged();
}

bool TClientDataSet::passesFilter(const TRecordBuffer &row) const
{
    // A dataset that is unfiltered, or whose filter text has not been parsed, passes every row.
    return !filtered_ || !filterExpr_ || filterExpr_->Matches(*this, row);
}

int TClientDataSet::RecordCount() const
{
    if (!Active())
        return 0;
    // With an identity view every stored row is shown, in storage order, and view_ stays empty.
    return identityView_ ? int(rows_.size()) : int(view_.size());
}

int TClientDataSet::storageIndexOfCursor() const
{
    if (cursor_ < 0)
        return -1;
    // cursor_ is a view position; this turns it into an index into rows_, or -1 with no current
    // row.
    return identityView_ ? cursor_ : view_[size_t(cursor_)];
}

const TRecordBuffer &TClientDataSet::RecordAt(int viewRow) const
{
    // A position outside the view throws instead of reading outside rows_ or view_.
    if (viewRow < 0 || viewRow >= RecordCount())
        throw EDataSetError(QStringLiteral("Satır numarası %1 veri kümesinin dışında").arg(viewRow));
    return rows_[size_t(identityView_ ? viewRow : view_[size_t(viewRow)])].data;
}

QString TClientDataSet::CellText(int viewRow, int field) const
{
    int len = 0;
    const char *p = RecordAt(viewRow).CellData(field, &len);
    // A null cell has zero length, so it reads as an empty text; CellIsNull tells the two apart.
    return QString::fromUtf8(p, len);
}

bool TClientDataSet::CellIsNull(int viewRow, int field) const
{
    return RecordAt(viewRow).IsNull(field);
}

void TClientDataSet::rebuildView()
{
    // The current stored row is remembered, so the cursor can stay on it if it is still shown
    // after the rebuild.
    const int keepRow = storageIndexOfCursor();
    view_.clear();
    // The view is the identity only when no filter applies and no index is set; then view_ stays
    // empty.
    identityView_ = !(filtered_ && filterExpr_) && indexKeys_.empty();
    if (identityView_) {
        cursor_ = keepRow;
        return;
    }
    view_.reserve(rows_.size());
    // The filter is run over every stored row in storage order before any sorting.
    for (size_t i = 0; i < rows_.size(); ++i)
        if (passesFilter(rows_[i].data))
            view_.push_back(int(i));
    if (!indexKeys_.empty())
        sortView();
    const auto it = std::find(view_.begin(), view_.end(), keepRow);
    // If the remembered row was filtered out, the cursor becomes -1 and callers move it to a valid
    // row.
    cursor_ = it == view_.end() ? -1 : int(it - view_.begin());
}

namespace {

// The Turkish alphabet in order, with q, w and x where the Latin one has them.
constexpr char16_t kTurkishLetters[] = u"abcçdefgğhıijklmnoöpqrsştuüvwxyz";

struct TCollationWeight {
    // The primary weight of one character, with case and circumflex left out, plus a tertiary
    // weight that keeps that difference.
    char32_t primary; // the letter, case and circumflex aside: one byte, or kOtherCharacter and the code
    quint8 tertiary;  // 1 lower case, 2 upper case, +2 with a circumflex
};

// Primary weights fit one byte: 0 ends a key; blanks, controls and
// punctuation, digits and the Turkish letters follow in that order; every
// other character is this byte followed by its code in three bytes.
constexpr quint8 kOtherCharacter = 0xf0;

// Weights of one character: blanks and punctuation first, then digits, then
// letters in the Turkish order (I with ı, İ with i; â, î, û with a, i, u),
// then every other character by its code.
TCollationWeight collationWeight(char32_t c)
{
    // The table covers ASCII and Latin Extended-A, where ç, ğ, ı, ö, ş and ü sit. ASCII's 66
    // non-alphanumeric codes get 1 to 66, the digits 67 to 76, and the 32 Turkish letters 77 to
    // 108, so 0 stays free and every weight stays below kOtherCharacter.
    static const std::array<quint8, 0x180> byteOf = [] {
        std::array<quint8, 0x180> t{};
        quint8 next = 1;
        for (char32_t k = 0; k < 0x80; ++k)
            if (!((k >= U'0' && k <= U'9') || (k >= U'a' && k <= U'z') || (k >= U'A' && k <= U'Z')))
                t[k] = next++;
        for (char32_t k = U'0'; k <= U'9'; ++k)
            t[k] = next++;
        for (size_t i = 0; kTurkishLetters[i]; ++i)
            t[kTurkishLetters[i]] = next++;
        return t;
    }();
    bool upper = false, circumflex = false;
    switch (c) {
    case U'I':
        c = U'ı';
        upper = true;
        break;
    case U'İ':
        c = U'i';
        upper = true;
        break;
    case U'Â':
    case U'â':
        upper = c == U'Â';
        c = U'a';
        circumflex = true;
        break;
    case U'Î':
    case U'î':
        upper = c == U'Î';
        c = U'i';
        circumflex = true;
        break;
    case U'Û':
    case U'û':
        upper = c == U'Û';
        c = U'u';
        circumflex = true;
        break;
    case U'Ç':
    case U'Ö':
    case U'Ü':
        c += 0x20;
        upper = true;
        break;
    case U'Ğ':
    case U'Ş':
        c += 1;
        upper = true;
        break;
    default:
        if (c >= U'A' && c <= U'Z') {
            c += 0x20;
            upper = true;
        }
    }
    // Example: 'a' gives 1, 'A' gives 2, 'â' gives 3 and 'Â' gives 4.
    const quint8 tertiary = quint8(1 + int(upper) + 2 * int(circumflex));
    if (c < byteOf.size() && byteOf[c])
        return {byteOf[c], tertiary};
    // A character without a table weight, such as 'é', gets the byte 0xf0 and then its code, so it
    // sorts after every letter and among others by code point; capitals outside the table are not
    // folded.
    return {(char32_t(kOtherCharacter) << 24) | (c & 0xffffff), tertiary};
}

// The next code point of UTF-8 text; a broken sequence gives one character of its first byte.
char32_t nextCodePoint(const unsigned char *&p, const unsigned char *end)
{
    const unsigned char b = *p++;
    // The lead byte tells how many continuation bytes follow. Example: ç is C3 A7; it has one
    // continuation byte, 0xC3 & 0x1f gives 3, and (3 << 6) | 0x27 gives 0xE7.
    const int extra = b >= 0xf0 ? 3 : b >= 0xe0 ? 2 : b >= 0xc0 ? 1 : 0;
    // A stray continuation byte, or a sequence cut off by the end, is returned as its own byte
    // value.
    if (extra == 0 || end - p < extra)
        return b;
    char32_t c = b & (0x3f >> extra);
    for (int i = 0; i < extra; ++i)
        c = (c << 6) | (p[i] & 0x3f);
    p += extra;
    return c;
}

} // namespace

void AppendTurkishSortKey(std::string &out, const char *utf8, int length)
{
    // Letters first (a text that is another's beginning sorts before it),
    // then case and circumflex to order texts that differ only in them.
    thread_local std::string tertiary;
    tertiary.clear();
    const auto *p = reinterpret_cast<const unsigned char *>(utf8);
    const auto *end = p + length;
    while (p < end) {
        const TCollationWeight w = collationWeight(nextCodePoint(p, end));
        // Table weights take one byte; other characters take four, the 0xf0 marker and three code
        // bytes.
        if (w.primary <= 0xff) {
            out.push_back(char(w.primary));
        } else {
            const char bytes[4] = {char(w.primary >> 24), char(w.primary >> 16), char(w.primary >> 8), char(w.primary)};
            out.append(bytes, 4);
        }
        tertiary.push_back(char(w.tertiary));
    }
    // The 0 byte ends the letters and is lower than every weight, so "ab" sorts before "abc".
    // Between "Ab" and "ab" the letters tie and the tertiary bytes 2,1 and 1,1 put "ab" first.
    out.push_back('\0');
    out += tertiary;
}

// Orders view_ by the index fields.  Each field's kind is resolved once and
// each row's key built once (text: its Turkish sort key, number: its value,
// date: its canonical text); each field's keys are sorted once into ranks,
// and the rows are then ordered by their ranks alone, so that no comparison
// of the final order looks at a cell.
void TClientDataSet::sortView()
{
    const size_t n = view_.size();
    // Ranks of the fields so far, combined into one dense rank per row.
    std::vector<quint32> combined(n, 0);
    std::vector<quint32> ranks(n);
    std::string buffer;
    for (const auto &[field, descending] : indexKeys_) {
        // The kind decides the key: texts get their Turkish sort key, numbers their double value,
        // and dates, booleans and bytes their stored bytes, which for canonical dates sort in time
        // order.
        const TFieldKind kind = FieldKindOf(FieldDefs[size_t(field)].DataType);
        // The field's key of each row: a number, or bytes in `buffer` with
        // their first sixteen bytes as two numbers, which settle most comparisons.
        struct Key {
            quint64 prefix[2];
            double number;
            quint32 offset, length;
            quint32 row;
            bool null;
        };
        std::vector<Key> keys(n);
        buffer.clear();
        for (size_t v = 0; v < n; ++v) {
            const TRecordBuffer &row = rows_[size_t(view_[v])].data;
            Key &key = keys[v];
            key.row = quint32(v);
            key.null = row.IsNull(field);
            key.number = 0;
            key.prefix[0] = key.prefix[1] = 0;
            key.offset = quint32(buffer.size());
            int len = 0;
            const char *cell = key.null ? "" : row.CellData(field, &len);
            if (kind == TFieldKind::Number) {
                // A number that does not parse gives 0.
                key.number = key.null ? 0 : QByteArray::fromRawData(cell, len).toDouble();
            } else if (kind == TFieldKind::Text) {
                AppendTurkishSortKey(buffer, cell, len);
            } else {
                buffer.append(cell, size_t(len));
            }
            key.length = quint32(buffer.size()) - key.offset;
            // The first 16 key bytes are packed big-endian with zero padding, so comparing the two
            // integers matches comparing those bytes: key bytes 41 42 give prefix[0] =
            // 0x4142000000000000.
            for (quint32 i = 0; i < 16 && i < key.length; ++i)
                key.prefix[i / 8] |= quint64(quint8(buffer[key.offset + i])) << (56 - 8 * (i % 8));
        }
        // Nulls first; then numbers by value, bytes byte by byte.
        const auto compare = [&](const Key &x, const Key &y) {
            // Nulls sort before every value and equal to each other.
            if (x.null || y.null)
                return int(y.null) - int(x.null);
            if (kind == TFieldKind::Number)
                return x.number < y.number ? -1 : (x.number > y.number ? 1 : 0);
            for (int i = 0; i < 2; ++i)
                if (x.prefix[i] != y.prefix[i])
                    return x.prefix[i] < y.prefix[i] ? -1 : 1;
            // The remaining bytes are compared only when both keys are longer than 16; after that
            // the shorter key comes first.
            if (x.length > 16 && y.length > 16) {
                const int c = std::memcmp(buffer.data() + x.offset + 16, buffer.data() + y.offset + 16,
                                          std::min(x.length, y.length) - 16);
                if (c != 0)
                    return c;
            }
            return x.length < y.length ? -1 : (x.length > y.length ? 1 : 0);
        };
        // std::sort may reorder equal keys; they get the same rank, and the pair sort below puts
        // them back in view order.
        std::sort(keys.begin(), keys.end(), [&](const Key &x, const Key &y) { return compare(x, y) < 0; });
        quint32 rank = 0;
        for (size_t i = 0; i < n; ++i) {
            // Dense ranks: equal keys share a rank, so keys 5, 5, 9 get ranks 0, 0, 1.
            if (i > 0 && compare(keys[i - 1], keys[i]) != 0)
                ++rank;
            ranks[keys[i].row] = rank;
        }
        // rank ends at the highest rank, so subtracting reverses the order: ranks 0, 1, 2 become
        // 2, 1, 0, and nulls move to the end.
        if (descending)
            for (quint32 &r : ranks)
                r = rank - r;
        const bool last = &field == &indexKeys_.back().first;
        // With more than one field, the first field's ranks become the combined ranks with no pair
        // sort; with a single field, the pair sort below runs on top of the all-zero combined
        // ranks.
        if (&field == &indexKeys_.front().first && !last) {
            combined.swap(ranks);
            continue;
        }
        // The rank of (ranks so far, this field's rank): one more sort of plain numbers.
        std::vector<std::pair<quint64, quint32>> pairs(n);
        for (size_t v = 0; v < n; ++v)
            pairs[v] = {(quint64(combined[v]) << 32) | ranks[v], quint32(v)};
        std::sort(pairs.begin(), pairs.end()); // rows of equal keys stay in their order
        rank = 0;
        for (size_t i = 0; i < n; ++i) {
            if (i > 0 && pairs[i - 1].first != pairs[i].first)
                ++rank;
            combined[pairs[i].second] = rank;
        }
        // After the last field the pair order is the final order, and view_ is rebuilt from it.
        if (last) {
            std::vector<int> sorted(n);
            for (size_t i = 0; i < n; ++i)
                sorted[i] = view_[pairs[i].second];
            view_ = std::move(sorted);
        }
    }
}

void TClientDataSet::setCursor(int pos)
{
    const int n = RecordCount();
    if (n == 0) {
        cursor_ = -1;
        eof_ = bof_ = true;
    } else {
        // A position past either end is clamped, so SetRecNo(1000) on 10 rows lands on row 10.
        cursor_ = std::clamp(pos, 0, n - 1);
        eof_ = bof_ = false;
    }
    emit Scrolled();
}

void TClientDataSet::emitChanged()
{
    emit DataSetChanged();
}

int TClientDataSet::RecNo() const
{
    // RecNo is one-based and 0 when there is no current row.
    return cursor_ < 0 ? 0 : cursor_ + 1;
}

void TClientDataSet::SetRecNo(int recNo)
{
    checkBrowse("SetRecNo");
    setCursor(recNo - 1);
}

void TClientDataSet::First()
{
    if (!Active())
        return;
    checkBrowse("First");
    setCursor(0);
    // bof_ is set after setCursor, which clears both flags on a non-empty dataset.
    bof_ = true;
}

void TClientDataSet::Last()
{
    if (!Active())
        return;
    checkBrowse("Last");
    setCursor(RecordCount() - 1);
    eof_ = true;
}

void TClientDataSet::Next()
{
    if (!Active())
        return;
    checkBrowse("Next");
    bof_ = false;
    // At the last row Next only sets eof_; the cursor does not move and Scrolled is not emitted.
    if (cursor_ + 1 >= RecordCount()) {
        eof_ = true;
        return;
    }
    ++cursor_;
    emit Scrolled();
}

void TClientDataSet::Prior()
{
    if (!Active())
        return;
    checkBrowse("Prior");
    eof_ = false;
    // At the first row Prior only sets bof_, without moving.
    if (cursor_ <= 0) {
        bof_ = true;
        return;
    }
    --cursor_;
    emit Scrolled();
}

bool TClientDataSet::Locate(const QString &fieldName, const QVariant &value)
{
    if (!Active())
        return false;
    checkBrowse("Locate");
    const int f = FieldByName(fieldName)->Index();
    const TFieldType type = FieldDefs[size_t(f)].DataType;
    const bool nullWanted = value.isNull() || !value.isValid();
    QByteArray wanted;
    // The value is converted the way SetAsString would convert it, so "5" and 5 both match a
    // stored integer 5; a value the field cannot hold finds nothing instead of throwing.
    if (!nullWanted) {
        try {
            if (!canonicalCell(type, value.toString(), &wanted))
                wanted.clear();
        } catch (const EConvertError &) {
            return false;
        }
    }
    const bool numeric = FieldKindOf(type) == TFieldKind::Number;
    // Rows are searched in view order from the first, and the cursor moves to the first match.
    for (int pos = 0, n = RecordCount(); pos < n; ++pos) {
        const TRecordBuffer &row = RecordAt(pos);
        if (row.IsNull(f) != nullWanted)
            continue;
        // Numbers compare as doubles, so "5" and "5.0" match; every other kind compares the exact
        // stored bytes, text with case.
        if (nullWanted || (numeric ? row.Cell(f).toDouble() == wanted.toDouble() : row.Cell(f) == wanted)) {
            setCursor(pos);
            return true;
        }
    }
    return false;
}

void TClientDataSet::checkBrowse(const char *op) const
{
    if (state_ == TDataSetState::Edit || state_ == TDataSetState::Insert)
        throw EDataSetError(QStringLiteral("%1: veri kümesi düzenleme durumunda").arg(QLatin1String(op)));
}

bool TClientDataSet::cell(int field, const char **data, int *length) const
{
    // During Edit or Insert the edit buffer answers, never the stored row.
    if (state_ == TDataSetState::Edit || state_ == TDataSetState::Insert) {
        if (editNull_[size_t(field)])
            return false;
        const QByteArray &c = editCells_[size_t(field)];
        *data = c.constData();
        *length = int(c.size());
        return true;
    }
    // With no current row every field reads as null.
    if (cursor_ < 0)
        return false;
    const TRecordBuffer &row = rows_[size_t(storageIndexOfCursor())].data;
    if (row.IsNull(field))
        return false;
    *data = row.CellData(field, length);
    return true;
}

void TClientDataSet::startEdit(const TRecordBuffer *from)
{
    const int n = FieldCount();
    editCells_.assign(size_t(n), QByteArray());
    // Every cell starts null; for Edit the current row's values are copied in, and for Insert they
    // stay null.
    editNull_.assign(size_t(n), 1);
    if (from) {
        for (int i = 0; i < n; ++i) {
            if (!from->IsNull(i)) {
                editCells_[size_t(i)] = from->Cell(i);
                editNull_[size_t(i)] = 0;
            }
        }
    }
    // No field counts as assigned until setCell marks it.
    editAssigned_ = QBitArray(n);
    modified_ = false;
}

TRecordBuffer TClientDataSet::packEdit() const
{
    const int n = FieldCount();
    std::vector<const char *> cells(static_cast<size_t>(n));
    std::vector<unsigned long> lengths(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // A non-null empty cell gets "" as its pointer, because FromCells takes a null pointer as
        // a null cell.
        cells[size_t(i)] = editNull_[size_t(i)]
                               ? nullptr
                               : (editCells_[size_t(i)].constData() ? editCells_[size_t(i)].constData() : "");
        lengths[size_t(i)] = (unsigned long)editCells_[size_t(i)].size();
    }
    return TRecordBuffer::FromCells(n, cells.data(), lengths.data());
}

void TClientDataSet::setCell(int field, const QByteArray *value)
{
    if (state_ != TDataSetState::Edit && state_ != TDataSetState::Insert)
        throw EDataSetError(
            QStringLiteral("Veri kümesi düzenleme durumunda değil: %1").arg(FieldDefs[size_t(field)].Name));
    // Changes go only to the edit buffer; the stored row is replaced when Post runs.
    editNull_[size_t(field)] = value == nullptr;
    editCells_[size_t(field)] = value ? *value : QByteArray();
    // The assigned bit feeds the change log: Post ORs these bits into a Modified row's assigned
    // set.
    editAssigned_.setBit(field);
    modified_ = true;
    // Each field set emits RecordChanged with its index, so bound controls refresh while editing.
    emit RecordChanged(field);
}

void TClientDataSet::Edit()
{
    // Calling Edit again while editing keeps the pending changes.
    if (state_ == TDataSetState::Edit || state_ == TDataSetState::Insert)
        return;
    if (!Active())
        throw EDataSetError(QStringLiteral("Veri kümesi kapalı"));
    if (cursor_ < 0) { // editing an empty dataset starts a new record, as the platform did
        Append();
        return;
    }
    startEdit(&rows_[size_t(storageIndexOfCursor())].data);
    state_ = TDataSetState::Edit;
    emit StateChanged();
}

void TClientDataSet::Insert()
{
    if (!Active())
        throw EDataSetError(QStringLiteral("Veri kümesi kapalı"));
    // A pending edit or insert is posted first, so a new record never drops unsaved changes.
    if (state_ == TDataSetState::Edit || state_ == TDataSetState::Insert)
        Post();
    const int at = storageIndexOfCursor();
    // The new row goes in before the current row in storage, or at the end when there is no
    // current row.
    insertAt_ = at < 0 ? int(rows_.size()) : at;
    startEdit(nullptr);
    state_ = TDataSetState::Insert;
    emit StateChanged();
}

void TClientDataSet::Append()
{
    Insert();
    // Insert sets its own position; Append then moves it to the end of storage.
    insertAt_ = int(rows_.size());
}

void TClientDataSet::Post()
{
    if (state_ == TDataSetState::Edit) {
        const int s = storageIndexOfCursor();
        StoredRow &row = rows_[size_t(s)];
        // Posting without any field set records no change and keeps the stored data.
        if (modified_) {
            // The before-image is saved only at the first change, so repeated edits keep the row
            // as it was loaded.
            if (row.status() == TUpdateStatus::Unmodified) {
                Change &c = row.changed();
                c.original = row.data;
                c.status = TUpdateStatus::Modified;
                c.assigned = QBitArray(FieldCount());
                c.seq = nextSeq_++;
            }
            // An Inserted row gets its new data but keeps status Inserted and all fields assigned;
            // only Modified rows collect assigned bits.
            if (row.status() == TUpdateStatus::Modified)
                row.change->assigned |= editAssigned_;
            row.data = packEdit();
        }
        state_ = TDataSetState::Browse;
        modified_ = false;
        // Only a row that may have moved in the index or left the filter
        // changes the view; rebuilding it for every post of a filtered list
        // would make a walk over its rows quadratic.
        const bool viewChanged = !identityView_ && (!indexKeys_.empty() || !passesFilter(row.data));
        if (viewChanged)
            rebuildView();
        // If the row left the filter, rebuildView cleared the cursor, so it moves to the first
        // row.
        if (cursor_ < 0)
            setCursor(0);
        emit StateChanged();
        if (viewChanged)
            emitChanged(); // grids over the view take its new rows
        // RecordChanged with -1 means the whole current row may have changed.
        emit RecordChanged(-1);
        return;
    }
    if (state_ != TDataSetState::Insert)
        return;
    StoredRow row(packEdit());
    // An inserted row counts every field as assigned and takes the next change sequence number.
    row.change.reset(new Change{TUpdateStatus::Inserted, nextSeq_++, TRecordBuffer(), QBitArray(FieldCount(), true)});
    // Inserting moves every later row's storage index up by one.
    rows_.insert(rows_.begin() + insertAt_, std::move(row));
    state_ = TDataSetState::Browse;
    modified_ = false;
    if (!identityView_) {
        // The cursor is cleared so rebuildView does not try to keep a storage index that the
        // insert just moved.
        cursor_ = -1;
        rebuildView();
        const auto it = std::find(view_.begin(), view_.end(), insertAt_);
        if (it != view_.end())
            cursor_ = int(it - view_.begin());
        // If the filter hides the new row, the cursor goes to the first row.
        setCursor(cursor_ < 0 ? 0 : cursor_);
    } else {
        cursor_ = insertAt_;
        eof_ = bof_ = false;
    }
    emit StateChanged();
    emitChanged();
}

void TClientDataSet::Cancel()
{
    if (state_ != TDataSetState::Edit && state_ != TDataSetState::Insert)
        return;
    // Cancel only leaves edit state; the edit buffer is abandoned and the stored row was never
    // touched.
    state_ = TDataSetState::Browse;
    modified_ = false;
    emit StateChanged();
    emit RecordChanged(-1);
}

void TClientDataSet::Delete()
{
    // Deleting during Insert just drops the unsaved row.
    if (state_ == TDataSetState::Insert) {
        Cancel();
        return;
    }
    Cancel();
    if (!Active() || cursor_ < 0)
        throw EDataSetError(QStringLiteral("Silinecek kayıt yok"));
    const int s = storageIndexOfCursor();
    StoredRow row = std::move(rows_[size_t(s)]);
    rows_.erase(rows_.begin() + s);
    // A row inserted since the last merge leaves no trace; any other row goes to deleted_ with its
    // before-image data and a new sequence number.
    if (row.status() != TUpdateStatus::Inserted) {
        if (row.status() == TUpdateStatus::Modified)
            row.data = std::move(row.change->original);
        row.change.reset(new Change{TUpdateStatus::Deleted, nextSeq_++, TRecordBuffer(), QBitArray()});
        deleted_.push_back(std::move(row));
    }
    // The cursor keeps its position and is clamped, so deleting the last row moves it to the new
    // last row.
    const int pos = cursor_;
    cursor_ = -1;
    rebuildView();
    setCursor(pos);
    emitChanged();
}

TUpdateStatus TClientDataSet::UpdateStatus() const
{
    // During Insert the unsaved row counts as Inserted.
    if (state_ == TDataSetState::Insert)
        return TUpdateStatus::Inserted;
    if (cursor_ < 0)
        return TUpdateStatus::Unmodified;
    return rows_[size_t(storageIndexOfCursor())].status();
}

int TClientDataSet::ChangeCount() const
{
    // Counts deleted rows plus stored rows with a non-zero change sequence.
    int n = int(deleted_.size());
    for (const StoredRow &r : rows_)
        n += r.seq() != 0;
    return n;
}

void TClientDataSet::GetDelta(TClientDataSet &delta) const
{
    std::vector<const StoredRow *> changes;
    for (const StoredRow &r : rows_)
        if (r.seq())
            changes.push_back(&r);
    for (const StoredRow &r : deleted_)
        changes.push_back(&r);
    // Changes are ordered by sequence number, the order in which they were made, whichever list
    // holds them.
    std::sort(changes.begin(), changes.end(),
              [](const StoredRow *a, const StoredRow *b) { return a->seq() < b->seq(); });
    delta.BeginLoad(FieldDefs);
    for (const StoredRow *r : changes) {
        const TUpdateStatus status = r->status();
        // A modified row becomes two delta rows: its before-image, then its current data marked
        // Modified with only the assigned fields.
        if (status == TUpdateStatus::Modified)
            delta.rows_.emplace_back(r->change->original);
        StoredRow copy(r->data);
        // Rows in the delta keep status and assigned fields but get sequence 0.
        copy.change.reset(
            new Change{status, 0, TRecordBuffer(),
                       status == TUpdateStatus::Modified ? r->change->assigned : QBitArray(FieldCount(), true)});
        delta.rows_.push_back(std::move(copy));
    }
    delta.EndLoad();
}

void TClientDataSet::MergeChangeLog()
{
    // Every row becomes Unmodified and deleted rows are dropped for good; nextSeq_ keeps counting.
    for (StoredRow &r : rows_)
        r.change.reset();
    deleted_.clear();
}

void TClientDataSet::CancelUpdates()
{
    Cancel();
    std::vector<StoredRow> kept;
    for (StoredRow &r : rows_) {
        if (r.status() == TUpdateStatus::Inserted)
            continue;
        // A modified row gets its before-image back; inserted rows were skipped above.
        if (r.status() == TUpdateStatus::Modified)
            r.data = std::move(r.change->original);
        kept.push_back(std::move(r));
    }
    // Deleted rows come back; their old place is not kept, they return at the end.
    for (StoredRow &r : deleted_)
        kept.push_back(std::move(r));
    rows_ = std::move(kept);
    deleted_.clear();
    // With every row restored, the change log is cleared too.
    MergeChangeLog();
    cursor_ = -1;
    rebuildView();
    First();
    emitChanged();
}

void TClientDataSet::SetFilter(const QString &text)
{
    if (Active() && filtered_)
        checkBrowse("Filter");
    // The text is parsed before it is stored, so a text ParseFilter refuses throws and leaves the
    // old filter in place; with no field definitions it is only stored, and BeginLoad parses it
    // later.
    std::shared_ptr<TFilterExpr> expr = FieldDefs.empty() ? nullptr : ParseFilter(text, *this);
    filterText_ = text;
    filterExpr_ = std::move(expr);
    if (Active() && filtered_) {
        rebuildView();
        // Changing the filter always moves the cursor to the first visible row.
        setCursor(0);
        emitChanged();
    }
}

void TClientDataSet::SetFiltered(bool on)
{
    // Setting the current value again does nothing, so no view rebuild or signal happens.
    if (filtered_ == on)
        return;
    if (Active())
        checkBrowse("Filtered");
    filtered_ = on;
    if (Active()) {
        rebuildView();
        setCursor(0);
        emitChanged();
    }
}

void TClientDataSet::SetIndexFieldNames(const QString &names)
{
    std::vector<std::pair<int, bool>> keys;
    // Parts are separated by ';'; " DESC" or ":D" marks descending, and " ASC" is dropped.
    // Example: "AD;TARIH DESC" sorts by AD ascending, then TARIH descending.
    for (QString part : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        part = part.trimmed();
        bool desc = false;
        if (part.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
            desc = true;
            part.chop(5);
        } else if (part.endsWith(QLatin1String(":D"), Qt::CaseInsensitive)) {
            desc = true;
            part.chop(2);
        } else if (part.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) {
            part.chop(4);
        }
        // An unknown field name throws before anything is stored; with no field definitions the
        // names are only stored and makeFields resolves them on load.
        if (!FieldDefs.empty())
            keys.emplace_back(FieldByName(part.trimmed())->Index(), desc);
    }
    indexFields_ = names;
    indexKeys_ = std::move(keys);
    if (Active()) {
        checkBrowse("IndexFieldNames");
        rebuildView();
        if (cursor_ < 0)
            setCursor(0);
        emitChanged();
    }
}

void TClientDataSet::CopyPacketFrom(const TClientDataSet &source)
{
    // Copying a dataset onto itself does nothing, since Close would first wipe the source.
    if (&source == this)
        return;
    Close();
    // If the source holds no packet, this dataset is left closed and empty.
    if (!source.hasPacket_)
        return;
    // Rows and change log are copied with their statuses and sequence numbers.
    adoptRows(source.FieldDefs, source.rows_, source.deleted_, source.nextSeq_);
}

void TClientDataSet::MovePacketFrom(TClientDataSet &source)
{
    if (&source == this)
        return;
    Close();
    if (!source.hasPacket_)
        return;
    adoptRows(source.FieldDefs, std::move(source.rows_), std::move(source.deleted_), source.nextSeq_);
    // The source's rows were moved out; closing it leaves it empty and inactive.
    source.Close();
}

void TClientDataSet::adoptPacket(std::vector<TFieldDef> defs, std::vector<Row> rows, std::vector<Row> deleted,
                                 quint64 nextSeq)
{
    // Turns each Row into a StoredRow, which keeps a Change block only for changed rows.
    const auto stored = [](std::vector<Row> &from) {
        std::vector<StoredRow> out;
        out.reserve(from.size());
        for (Row &r : from)
            out.emplace_back(std::move(r));
        return out;
    };
    adoptRows(std::move(defs), stored(rows), stored(deleted), nextSeq);
}

void TClientDataSet::adoptRows(std::vector<TFieldDef> defs, std::vector<StoredRow> rows, std::vector<StoredRow> deleted,
                               quint64 nextSeq)
{
    // BeginLoad clears the rows, and the adopted lists then replace them.
    BeginLoad(std::move(defs));
    rows_ = std::move(rows);
    deleted_ = std::move(deleted);
    // The larger counter is kept, so new changes always number after both the existing and the
    // adopted ones.
    nextSeq_ = std::max(nextSeq_, nextSeq);
    EndLoad();
}

// ---------------------------------------------------------------------------
// XML data packets

QByteArray TClientDataSet::XMLData() const
{
    // Without a loaded packet there is nothing to write, so this throws.
    if (!hasPacket_)
        throw EDataSetError(QStringLiteral("Veri kümesinin verisi yok"));
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(QStringLiteral("DATAPACKET"));
    w.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    w.writeStartElement(QStringLiteral("METADATA"));
    w.writeStartElement(QStringLiteral("FIELDS"));
    QStringList attrNames;
    for (const TFieldDef &d : FieldDefs) {
        QString subtype;
        const QString type = packetTypeName(d, &subtype);
        const QString attr = encodeAttrName(d.Name);
        attrNames << attr;
        w.writeEmptyElement(QStringLiteral("FIELD"));
        w.writeAttribute(QStringLiteral("attrname"), attr);
        // The original name is written only when encoding changed it; SetXMLData reads fieldname
        // back as the field name.
        if (attr != d.Name)
            w.writeAttribute(QStringLiteral("fieldname"), d.Name);
        w.writeAttribute(QStringLiteral("fieldtype"), type);
        if (!subtype.isEmpty())
            w.writeAttribute(QStringLiteral("SUBTYPE"), subtype);
        // WIDTH holds a string's size, but for BCD and FMTBcd it holds the precision next to
        // DECIMALS.
        if (d.DataType == TFieldType::String && d.Size > 0)
            w.writeAttribute(QStringLiteral("WIDTH"), QString::number(d.Size));
        if ((d.DataType == TFieldType::BCD || d.DataType == TFieldType::FMTBcd)) {
            w.writeAttribute(QStringLiteral("DECIMALS"), QString::number(d.Decimals));
            w.writeAttribute(QStringLiteral("WIDTH"), QString::number(d.Precision));
        }
    }
    w.writeEndElement(); // FIELDS
    w.writeEmptyElement(QStringLiteral("PARAMS"));
    w.writeEndElement(); // METADATA
    w.writeStartElement(QStringLiteral("ROWDATA"));
    auto writeRow = [&](const TRecordBuffer &data, int rowState, quint64 seq, const QBitArray *assigned) {
        w.writeEmptyElement(QStringLiteral("ROW"));
        if (rowState) {
            w.writeAttribute(QStringLiteral("RowState"), QString::number(rowState));
            w.writeAttribute(QStringLiteral("ChangeOrder"), QString::number(seq));
        }
        QStringList nulls;
        for (int i = 0; i < FieldCount(); ++i) {
            // A changed copy lists only its assigned fields; a null among them goes into
            // NullFields, because a missing attribute would mean an untouched field.
            if (assigned && !assigned->testBit(i))
                continue;
            // In a full row a null field is simply left out, and reading it back leaves the
            // missing attribute null.
            if (data.IsNull(i)) {
                if (assigned)
                    nulls << attrNames[i];
                continue;
            }
            w.writeAttribute(attrNames[i], packetValue(FieldDefs[size_t(i)].DataType, data.Cell(i)));
        }
        if (!nulls.isEmpty())
            w.writeAttribute(QStringLiteral("NullFields"), nulls.join(QLatin1Char(' ')));
    };
    // RowState: 1 before-image, 2 deleted, 4 inserted, 8 changed copy (assigned fields only).
    for (const Row r : rows_) {
        switch (r.status) {
        case TUpdateStatus::Modified:
            // The before-image and the changed copy share one ChangeOrder, and SetXMLData pairs
            // them by it.
            writeRow(r.original, 1, r.changeSeq, nullptr);
            writeRow(r.data, 8, r.changeSeq, &r.assigned);
            break;
        case TUpdateStatus::Inserted:
            writeRow(r.data, 4, r.changeSeq, nullptr);
            break;
        default:
            writeRow(r.data, 0, 0, nullptr);
        }
    }
    // Deleted rows follow all stored rows, each with its before-image data.
    for (const Row r : deleted_)
        writeRow(r.data, 2, r.changeSeq, nullptr);
    w.writeEndElement(); // ROWDATA
    w.writeEndElement(); // DATAPACKET
    w.writeEndDocument();
    return out;
}

void TClientDataSet::SetXMLData(const QByteArray &xml)
{
    QXmlStreamReader r(xml);
    std::vector<TFieldDef> defs;
    QStringList attrNames;
    std::vector<Row> rows, deleted;
    // Tracks the highest ChangeOrder seen, so new changes after loading are numbered past it.
    quint64 maxSeq = 0;
    bool sawFields = false;
    // Open elements; each may appear only under its own parent, so the field
    // definitions are complete (FIELDS closed) before the first row.
    QStringList open;
    QSet<QString> seen;
    auto fail = [&](const QString &why) -> void {
        // Every failure throws with the reader's current line number, and nothing is adopted until
        // the whole packet has been read.
        throw EDataSetError(QStringLiteral("Veri paketi okunamadı: %1 (satır %2)").arg(why).arg(r.lineNumber()));
    };
    auto number = [&](const QXmlStreamAttributes &a, const char *attr) {
        if (!a.hasAttribute(QLatin1String(attr)))
            return 0;
        bool ok = false;
        const int v = a.value(QLatin1String(attr)).toInt(&ok);
        if (!ok || v < 0)
            fail(QStringLiteral("geçersiz %1").arg(QLatin1String(attr)));
        return v;
    };
    while (!r.atEnd()) {
        r.readNext();
        // A document type declaration anywhere makes the whole packet fail.
        if (r.tokenType() == QXmlStreamReader::DTD)
            fail(QStringLiteral("belge tanımı kabul edilmez"));
        // Each end element pops the innermost open element, so open.last() is the parent of the
        // next start element.
        if (r.isEndElement() && !open.isEmpty())
            open.removeLast();
        if (!r.isStartElement())
            continue;
        const QString name = r.name().toString();
        const QString parent = open.isEmpty() ? QString() : open.last();
        static const QHash<QString, QString> parentOf = {
            {QStringLiteral("DATAPACKET"), QString()},
            {QStringLiteral("METADATA"), QStringLiteral("DATAPACKET")},
            {QStringLiteral("FIELDS"), QStringLiteral("METADATA")},
            {QStringLiteral("FIELD"), QStringLiteral("FIELDS")},
            {QStringLiteral("PARAMS"), QStringLiteral("METADATA")},
            {QStringLiteral("ROWDATA"), QStringLiteral("DATAPACKET")},
            {QStringLiteral("ROW"), QStringLiteral("ROWDATA")},
        };
        // Any element name outside the packet's seven makes the load fail, as does one under the
        // wrong parent.
        const auto expected = parentOf.constFind(name);
        if (expected == parentOf.cend())
            fail(QStringLiteral("bilinmeyen öğe %1").arg(name));
        if (*expected != parent)
            fail(QStringLiteral("%1 öğesi %2 içinde olamaz")
                     .arg(name, parent.isEmpty() ? QStringLiteral("belge") : parent));
        const bool repeatable = name == QLatin1String("FIELD") || name == QLatin1String("ROW");
        // Only FIELD and ROW may repeat; a second METADATA, FIELDS or ROWDATA fails.
        if (!repeatable && seen.contains(name))
            fail(QStringLiteral("%1 öğesi ikinci kez").arg(name));
        // ROWDATA must come after FIELDS; since METADATA appears once and ROWDATA must sit
        // directly under DATAPACKET, FIELDS has closed by then.
        if (name == QLatin1String("ROWDATA") && !sawFields)
            fail(QStringLiteral("alan tanımlarından önce satır"));
        seen.insert(name);
        open << name;
        const QXmlStreamAttributes a = r.attributes();
        if (name == QLatin1String("FIELDS")) {
            sawFields = true;
        } else if (name == QLatin1String("FIELD")) {
            TFieldDef d;
            const QString attr = a.value(QLatin1String("attrname")).toString();
            if (attr.isEmpty())
                fail(QStringLiteral("alan adı yok"));
            // Rows are read by attrname, so two fields with the same one would be ambiguous and
            // are refused.
            if (attrNames.contains(attr))
                fail(QStringLiteral("alan iki kez tanımlı: %1").arg(attr));
            d.Name = a.hasAttribute(QLatin1String("fieldname")) ? a.value(QLatin1String("fieldname")).toString() : attr;
            if (!packetType(a.value(QLatin1String("fieldtype")).toString(),
                            a.value(QLatin1String("SUBTYPE")).toString(), &d.DataType))
                fail(QStringLiteral("bilinmeyen alan türü %1").arg(a.value(QLatin1String("fieldtype"))));
            if (d.DataType == TFieldType::BCD || d.DataType == TFieldType::FMTBcd) {
                d.Precision = number(a, "WIDTH");
                d.Decimals = number(a, "DECIMALS");
            } else {
                // For a non-BCD field, WIDTH becomes Size.
                d.Size = number(a, "WIDTH");
            }
            defs.push_back(d);
            attrNames << attr;
        } else if (name == QLatin1String("ROW")) {
            Row row;
            QBitArray present;
            // Cells come from the attributes, and present records which fields the row wrote.
            row.data = packetRow(defs, a, attrNames, &present);
            // A missing RowState reads as 0, a plain row.
            const int state = a.value(QLatin1String("RowState")).toInt();
            row.changeSeq = a.value(QLatin1String("ChangeOrder")).toULongLong();
            maxSeq = std::max(maxSeq, row.changeSeq);
            if (state == 8) {
                // A changed copy must come right after a before-image with the same ChangeOrder
                // that is still Unmodified, so two changed copies in a row are refused.
                if (rows.empty() || rows.back().status != TUpdateStatus::Unmodified ||
                    rows.back().changeSeq != row.changeSeq)
                    fail(QStringLiteral("değişen kaydın önceki hali yok"));
                Row &before = rows.back();
                const QStringList nulls =
                    a.value(QLatin1String("NullFields")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
                // Fields the edit did not touch keep the before-image's value.
                TRecordBuffer merged = before.data;
                // Example: before-image A=1,B=2 and a changed copy with B=5 give data A=1,B=5 and
                // assigned {B}; a field named in NullFields becomes null and counts as assigned.
                for (int i = 0; i < int(defs.size()); ++i) {
                    if (nulls.contains(attrNames[i])) {
                        present.setBit(i);
                        merged.Set(i, nullptr);
                    } else if (present.testBit(i)) {
                        const QByteArray c = row.data.Cell(i);
                        merged.Set(i, &c);
                    }
                }
                before.original = before.data;
                before.data = merged;
                before.status = TUpdateStatus::Modified;
                before.assigned = present;
                // The changed copy is merged into its before-image and is not kept as a row of its
                // own.
                continue;
            }
            if (state == 1) {
                // The before-image waits as Unmodified with its ChangeOrder until its changed copy
                // arrives.
                row.status = TUpdateStatus::Unmodified; // completed by the following changed copy
            } else if (state == 2) {
                row.status = TUpdateStatus::Deleted;
                deleted.push_back(std::move(row));
                continue;
            } else if (state == 4) {
                row.status = TUpdateStatus::Inserted;
                // An inserted row counts every field as assigned, as Post does.
                row.assigned = QBitArray(int(defs.size()), true);
            } else {
                // Any other RowState, 0 or unknown, gives a plain row, and its ChangeOrder is
                // dropped.
                row.changeSeq = 0;
            }
            rows.push_back(std::move(row));
        }
    }
    if (r.hasError())
        fail(r.errorString());
    if (!sawFields)
        fail(QStringLiteral("DATAPACKET veya FIELDS yok"));
    // A before-image still Unmodified with a ChangeOrder never got its changed copy, so the load
    // fails.
    for (const Row &row : rows)
        if (row.status == TUpdateStatus::Unmodified && row.changeSeq)
            fail(QStringLiteral("önceki halin değişen kaydı yok"));
    // The counter continues after the highest ChangeOrder read; adoptRows keeps the larger of it
    // and the current one.
    adoptPacket(std::move(defs), std::move(rows), std::move(deleted), maxSeq + 1);
}

void TClientDataSet::SaveToFile(const QString &path) const
{
    QSaveFile f(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(XMLData()) < 0 || !f.commit())
        throw EDataSetError(QStringLiteral("Dosya yazılamadı: %1").arg(path));
}

void TClientDataSet::LoadFromFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EDataSetError(QStringLiteral("Dosya açılamadı: %1").arg(path));
    // The whole file is read into memory and parsed by SetXMLData, which throws on a bad packet.
    SetXMLData(f.readAll());
}

void TClientDataSet::AppendLoadedRow(TRecordBuffer row)
{
    // Adds the row with no Change record and without touching view_ or the cursor; between
    // BeginLoad and EndLoad, EndLoad's rebuildView then builds the view over it.
    rows_.emplace_back(std::move(row));
}
