/*
 * Settings files are kept as lists of text lines. Each TIniFile call loads the whole file through
 * ReadLineFile, finds a section body with sectionRange and a key with findKey, then either reads
 * the value or edits the lines and writes them all back through WriteLineFile and
 * WritePrivateFile. Only the path is kept between calls, so each read sees the file as it is on
 * disk and each write replaces it whole. Sections and keys match without regard to case, and the
 * first matching section and the first matching key in it win.
 */
#include "IniFiles.h"

#include <QFile>
#include <QSaveFile>

namespace {

// Gives the name between the brackets with its blanks trimmed, so "  [ Main ] " gives "Main"; a
// line that is not a header gives empty text.
QString sectionName(const QString &line)
{
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return QString();
}

// Uses the same bracket test as sectionName, so even "[]" counts as a header and ends the body
// before it.
bool isSection(const QString &line)
{
    const QString t = line.trimmed();
    return t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'));
}

// Key of a "key=value" line, or empty for comments and other lines.
QString keyOf(const QString &line)
{
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char(';')))
        return QString();
    // A line that starts with "=" (eq == 0) or has no "=" (eq == -1) has no key.
    const int eq = t.indexOf(QLatin1Char('='));
    return eq <= 0 ? QString() : t.left(eq).trimmed();
}

QString valueOf(const QString &line)
{
    // Takes everything after the first "=" and strips one pair of matching outer quotes, so `a =
    // "b c" ` gives `b c`; the size check keeps a lone quote character as it is.
    QString v = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (v.size() >= 2 && ((v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
                          || (v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))))
        v = v.mid(1, v.size() - 2);
    return v;
}

// [begin, end) line range of a section's body, begin = -1 when missing.
std::pair<int, int> sectionRange(const QStringList &lines, const QString &section)
{
    // The first header with a matching name wins, and a later header of the same name is never
    // reached by reads or writes.
    for (int i = 0; i < lines.size(); ++i) {
        if (isSection(lines[i]) && sectionName(lines[i]).compare(section, Qt::CaseInsensitive) == 0) {
            int end = i + 1;
            // The body runs to the next header or to the end of the file, and its blank and
            // comment lines belong to it.
            while (end < lines.size() && !isSection(lines[end]))
                ++end;
            // For example, "[A]","x=1","","[B]" with section "a" gives {1, 3}.
            return {i + 1, end};
        }
    }
    return {-1, -1};
}

int findKey(const QStringList &lines, std::pair<int, int> range, const QString &key)
{
    // The i >= 0 test makes a missing section's {-1, -1} loop zero times, so callers pass
    // sectionRange's result straight in.
    for (int i = range.first; i >= 0 && i < range.second; ++i)
        if (keyOf(lines[i]).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

TIniFile::TIniFile(QString path) : path_(std::move(path)) {}

// A missing or unreadable file loads as no lines, so reads give their defaults and the first write
// creates the file.
QStringList TIniFile::load() const { return ReadLineFile(path_); }

bool TIniFile::save(const QStringList &lines) const { return WriteLineFile(path_, lines); }

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    const QStringList lines = load();
    const int i = findKey(lines, sectionRange(lines, section), key);
    return i < 0 ? def : valueOf(lines[i]);
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int def) const
{
    QString v = ReadString(section, key, QString());
    bool ok = false;
    int n = 0;
    // Reads hexadecimal in both forms, so "0x1F" and "$1F" each give 31; anything toInt rejects,
    // including the empty text of a missing key, gives def.
    if (v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) || v.startsWith(QLatin1Char('$')))
        n = v.mid(v.startsWith(QLatin1Char('$')) ? 1 : 2).toInt(&ok, 16);
    else
        n = v.toInt(&ok);
    return ok ? n : def;
}

bool TIniFile::ReadBool(const QString &section, const QString &key, bool def) const
{
    // Any nonzero number is true, while text such as "True" fails toInt and gives def.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool TIniFile::SectionExists(const QString &section) const
{
    return sectionRange(load(), section).first >= 0;
}

bool TIniFile::ValueExists(const QString &section, const QString &key) const
{
    const QStringList lines = load();
    return findKey(lines, sectionRange(lines, section), key) >= 0;
}

QStringList TIniFile::ReadSection(const QString &section) const
{
    const QStringList lines = load();
    const auto range = sectionRange(lines, section);
    QStringList keys;
    // Returns keys in file order, keeping duplicates and leaving out comments, blank lines and
    // lines without a key.
    for (int i = range.first; i >= 0 && i < range.second; ++i)
        if (!keyOf(lines[i]).isEmpty())
            keys << keyOf(lines[i]);
    return keys;
}

bool TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    QStringList lines = load();
    // The entry is written without blanks around "=" and without quotes.
    const QString entry = key + QLatin1Char('=') + value;
    auto range = sectionRange(lines, section);
    // A missing section is appended at the end, after a blank line when the last line is not
    // already blank.
    if (range.first < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
    } else if (const int i = findKey(lines, range, key); i >= 0) {
        lines[i] = entry;
    } else {
        // The new key goes after the last non-blank body line. For example, "[A]","x=1","","[B]"
        // with range {1,3} gives at = 2, so the file becomes "[A]","x=1","y=2","","[B]".
        int at = range.second;
        while (at > range.first && lines[at - 1].trimmed().isEmpty())
            --at;
        lines.insert(at, entry);
    }
    return save(lines);
}

bool TIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    return WriteString(section, key, QString::number(value));
}

bool TIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::DeleteKey(const QString &section, const QString &key)
{
    QStringList lines = load();
    const int i = findKey(lines, sectionRange(lines, section), key);
    // Deleting a missing key counts as success and leaves the file untouched.
    if (i < 0)
        return true;
    lines.removeAt(i);
    return save(lines);
}

bool TIniFile::EraseSection(const QString &section)
{
    QStringList lines = load();
    const auto range = sectionRange(lines, section);
    if (range.first < 0)
        return true;
    // range.first - 1 is the header line, so the header and the whole body go together, including
    // blank lines before the next header.
    lines.erase(lines.begin() + range.first - 1, lines.begin() + range.second);
    return save(lines);
}

QStringList ReadLineFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // A UTF-8 byte-order mark is dropped, and CRLF becomes LF, so "a\r\nb\r\n" gives ["a","b"].
    QString text = QString::fromUtf8(f.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final newline leaves one empty piece at the end, which is dropped so that writing the same
    // lines back gives the same file.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString ReadLineAt(const QString &path, int index)
{
    const QStringList lines = ReadLineFile(path);
    // An index that is negative or past the end gives empty text.
    return index >= 0 && index < lines.size() ? lines[index] : QString();
}

bool WriteLineFile(const QString &path, const QStringList &lines)
{
    QByteArray text;
    // Every line, the last included, ends in "\n", which is the form ReadLineFile expects.
    for (const QString &line : lines) {
        text += line.toUtf8();
        text += '\n';
    }
    return WritePrivateFile(path, text);
}

bool WritePrivateFile(const QString &path, const QByteArray &data)
{
    // QSaveFile writes to a temporary file and replaces `path` only on commit, so a failed write
    // leaves the old file as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Before the first byte: the new file replaces the old one whatever its mode was.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // After a short write, commit is skipped, and the uncommitted temporary file is discarded.
    return f.write(data) == data.size() && f.commit();
}
