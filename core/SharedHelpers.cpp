/*
 * Shared form helpers: copying rows between TClientDataSets, password rules, quoted splitting,
 * Turkish day and month names, filling combo boxes, the central server list, workstation lookups
 * and posting a treatment's stock package. The dataset helpers move the source's current record
 * with First and Next and leave it at the end. Caption and key combos are always filled and
 * selected together, so a chosen caption's index is also its key's index.
 */
#include "SharedHelpers.h"

#include "DataSetSave.h"
#include "DataSets.h"
#include "Database.h"
#include "DateUtils.h"
#include "FileNames.h"
#include "RemoteSql.h"
#include "Session.h"
#include "UEncrypt.h"
#include "kelvaris.h"

#include <QComboBox>
#include <QDir>
#include <QNetworkInterface>

#include <algorithm>

namespace {

// Drops the rows and pending changes, keeps the field layout.
void emptyDataSet(TClientDataSet &dataSet)
{
    // A copy of FieldDefs is handed to BeginLoad, so the dataset reloads with its own layout; the
    // empty load then leaves it with no rows.
    auto defs = dataSet.FieldDefs;
    dataSet.BeginLoad(std::move(defs));
    dataSet.EndLoad();
}

// Counts only the rows that CopyFilteredRecord accepts, so rows whose first field is empty are
// neither copied nor counted.
int copyRows(TClientDataSet &source, TClientDataSet &target)
{
    int count = 0;
    for (source.First(); !source.Eof(); source.Next())
        if (CopyFilteredRecord(source, target))
            ++count;
    return count;
}

// From the first row, reading the current row once before looking for the
// end: an empty dataset gives one visit with empty field texts.
template <class Visit> void walkRowsOnce(TClientDataSet &dataSet, Visit &&visit)
{
    dataSet.First();
    do {
        visit();
        dataSet.Next();
    } while (!dataSet.Eof());
}

void fillComboList(TClientDataSet &dataSet, const QString &fieldName, QComboBox *combo)
{
    // The field pointer is looked up once; on each visit it reads whichever row the walk has
    // reached.
    const TField *field = dataSet.FieldByName(fieldName);
    combo->clear();
    walkRowsOnce(dataSet, [&] { combo->addItem(field->AsString()); });
    combo->setCurrentIndex(-1); // filled with nothing chosen, whatever the combo picked while items came in
}

// The caption and key lists of FillComboPair, optionally headed by "Lütfen Seçiniz" and an empty key.
void fillComboLists(TClientDataSet &dataSet, const QString &keyField, const QString &captionField,
                    QComboBox *captionCombo, QComboBox *keyCombo, bool heading)
{
    const TField *keys = dataSet.FieldByName(keyField);
    const TField *captions = dataSet.FieldByName(captionField);
    captionCombo->clear();
    keyCombo->clear();
    // With the heading, index 0 of both combos is the prompt and its empty key, so each dataset
    // row sits one index further down.
    if (heading) {
        captionCombo->addItem(QStringLiteral("Lütfen Seçiniz"));
        keyCombo->addItem(QString());
    }
    walkRowsOnce(dataSet, [&] {
        captionCombo->addItem(captions->AsString());
        keyCombo->addItem(keys->AsString());
    });
}

void selectKey(const QString &key, QComboBox *captionCombo, QComboBox *keyCombo)
{
    // An empty key, or one that is not found, gives -1 and clears both combos. The same index fits
    // both because the two lists were filled in step.
    const int at = key.isEmpty() ? -1 : keyCombo->findText(key);
    captionCombo->setCurrentIndex(at);
    keyCombo->setCurrentIndex(at);
}

bool containsChar(const QString &text, bool (*inClass)(QChar))
{
    return std::any_of(text.begin(), text.end(), inClass);
}

bool isAsciiLower(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

bool isAsciiUpper(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Anything outside ASCII letters and digits counts as a special character, Turkish letters such as
// ş included.
bool isNotAsciiAlphanumeric(QChar c)
{
    return !isAsciiLower(c) && !isAsciiUpper(c) && !isAsciiDigit(c);
}

QString textBefore(const QString &text, QChar stop)
{
    const qsizetype at = text.indexOf(stop);
    // Returns the text up to the first stop character, or the whole text when there is none.
    return at < 0 ? text : text.left(at);
}

} // namespace

// --- Copying rows ------------------------------------------------------------

void CopyDataSetRecord(TClientDataSet &source, TClientDataSet &target)
{
    // Fields are matched by position, not by name. The target needs at least as many fields as the
    // source, and any extra target fields keep whatever Insert gave them.
    if (target.FieldCount() < source.FieldCount())
        throw EDataSetError(QStringLiteral("Hedef veri kümesinde %1 alan var, kaynakta %2")
                                .arg(target.FieldCount())
                                .arg(source.FieldCount()));
    std::vector<QVariant> values;
    values.reserve(size_t(source.FieldCount()));
    for (int i = 0; i < source.FieldCount(); ++i)
        values.push_back(source.Fields(i)->Value());
    // The new record is left in insert state; this function does not post it.
    target.Insert();
    for (int i = 0; i < int(values.size()); ++i)
        target.Fields(i)->SetValue(values[size_t(i)]);
}

bool CopyFilteredRecord(TClientDataSet &source, TClientDataSet &target)
{
    // A row counts only if its first field has text. A dataset with no fields, or an empty first
    // field, copies nothing and returns false.
    if (source.FieldCount() == 0 || source.Fields(0)->AsString().isEmpty())
        return false;
    CopyDataSetRecord(source, target);
    return true;
}

int AppendAllRecords(TClientDataSet &source, TClientDataSet &target)
{
    // The target is emptied first, so it ends up holding only the copied rows.
    emptyDataSet(target);
    return copyRows(source, target);
}

int AppendFilteredRecords(TClientDataSet &source, const QString &filter, bool removeFilter, TClientDataSet &target)
{
    emptyDataSet(target);
    source.SetFilter(filter);
    source.SetFiltered(true);
    const int count = copyRows(source, target);
    // When removeFilter is false, the filter stays on and the source keeps showing only the
    // matching rows.
    if (removeFilter)
        source.SetFiltered(false);
    return count;
}

// --- Passwords ---------------------------------------------------------------

bool CheckPasswordRules(const QString &password, QString &message)
{
    bool kept = true;
    // A length of 7 or less replaces message with the length text. When the length is fine,
    // message is not cleared, so the later rules add to whatever the caller passed in.
    if (password.size() <= 7) {
        message = QStringLiteral("Şifre en az 8 karakter olmalıdır !#");
        kept = false;
    }
    const auto rule = [&](bool broken, const QString &text) {
        if (broken) {
            message += text;
            kept = false;
        }
    };
    // Each broken rule appends its own line ending in "#", so all failures are listed. For
    // example, "Abcdefg1" passes length, lower, upper and digit but breaks the special-character
    // rule.
    rule(!containsChar(password, isAsciiLower), QStringLiteral("En az bir tane küçük harf bulunmalıdır !#"));
    rule(!containsChar(password, isAsciiUpper), QStringLiteral("En az bir tane büyük harf bulunmalıdır !#"));
    rule(!containsChar(password, isAsciiDigit), QStringLiteral("En az bir tane rakam bulunmalıdır !#"));
    rule(!containsChar(password, isNotAsciiAlphanumeric),
         QStringLiteral("En az 1 tane belirtilen karakterlerden bulunmalıdır. #Örn: ! % @ ) ( } { + ? = . ] [ $"));
    // Any repeated pair fails the password; the size of the count is not used here.
    rule(RepeatedPairs(password) > 0, QStringLiteral("Tekrarlayan karakterler bulunmaktadır !"));
    return kept;
}

// Finds each two-character pair that is followed straight away by the same pair. The result is the
// length of the distinct pairs joined by spaces: "aaaa" gives 2, and "ababcdcd" finds "ab" and
// "cd", giving 5.
int RepeatedPairs(const QString &password)
{
    QStringList pairs;
    // The condition i + 3 < size keeps the second pair, starting at i + 2, wholly inside the text.
    for (qsizetype i = 0; i + 3 < password.size(); ++i) {
        const QString pair = password.mid(i, 2);
        if (pair == password.mid(i + 2, 2) && !pairs.contains(pair))
            pairs << pair;
    }
    // Joined, not trimmed: a pair of blanks counts like any other pair.
    return int(pairs.join(QLatin1Char(' ')).size());
}

// --- Text --------------------------------------------------------------------

void SplitDelimited(QChar delimiter, const QString &text, QStringList &list)
{
    // Splits on the delimiter, honouring double-quoted fields: inside quotes the delimiter is kept
    // and a doubled quote stands for one quote. With ',' the text a,"b,c","d""e" gives a, then
    // b,c, then d"e. An empty text gives an empty list, and a leading delimiter gives an empty
    // first part.
    const QChar quote = QLatin1Char('"');
    list.clear();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        QString part;
        if (text.at(i) == quote) {
            // An unclosed quote takes the rest of the text as the part.
            for (++i; i < n; ++i) {
                if (text.at(i) == quote) {
                    if (i + 1 < n && text.at(i + 1) == quote) {
                        part += quote;
                        ++i;
                        continue;
                    }
                    ++i; // the closing quote
                    break;
                }
                part += text.at(i);
            }
        } else {
            const qsizetype start = i;
            while (i < n && text.at(i) != delimiter)
                ++i;
            part = text.mid(start, i - start);
        }
        list << part;
        // Text between a closing quote and the next delimiter becomes a part of its own, so "ab"cd
        // gives ab and cd.
        if (i < n && text.at(i) == delimiter) {
            ++i;
            if (i == n)
                list << QString(); // a delimiter at the end leaves an empty last part
        }
    }
}

QString FirstWord(const QString &text)
{
    return textBefore(text, QLatin1Char(' '));
}

QString TextBeforeQuote(const QString &text)
{
    return textBefore(text, QLatin1Char('\''));
}

QString TurkishDayName(int day)
{
    static const char *const names[] = {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};
    // Day 1 is Monday (Pazartesi) through 7 for Sunday, as QDate::dayOfWeek counts; any other
    // number gives an empty string. The names are read with fromUtf8 because they hold Turkish
    // letters.
    return day >= 1 && day <= 7 ? QString::fromUtf8(names[day - 1]) : QString();
}

QString TurkishMonthName(int month)
{
    static const char *const names[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                        "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
    // Month 1 is January (Ocak); a number outside 1 to 12 gives an empty string.
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

// --- Combo boxes ---------------------------------------------------------------

void FillComboFromField(TClientDataSet &dataSet, const QString &fieldName, QComboBox *combo, const QString &text)
{
    fillComboList(dataSet, fieldName, combo);
    // A text not found in the list leaves nothing chosen, because findText then returns -1.
    if (!text.isEmpty())
        combo->setCurrentIndex(combo->findText(text));
}

void FillComboItems(TClientDataSet &dataSet, const QString &fieldName, QComboBox *combo)
{
    fillComboList(dataSet, fieldName, combo);
}

void FillComboPair(TClientDataSet &dataSet, const QString &keyField, const QString &captionField, const QString &key,
                   QComboBox *captionCombo, QComboBox *keyCombo)
{
    fillComboLists(dataSet, keyField, captionField, captionCombo, keyCombo, true);
    // The prompt row is chosen first, so an empty key leaves "Lütfen Seçiniz" showing. A key that
    // is not in the list clears both combos instead.
    captionCombo->setCurrentIndex(0);
    keyCombo->setCurrentIndex(0);
    if (!key.isEmpty())
        selectKey(key, captionCombo, keyCombo);
}

void FillComboPairFromQuery(TRemoteSqlConnection &connection, const QString &select, const QString &keyField,
                            const QString &captionField, const QString &key, QComboBox *captionCombo,
                            QComboBox *keyCombo)
{
    // The rows live only for this call, and no heading row is added. An empty result still adds
    // one empty caption and key through walkRowsOnce's single visit, and an empty key leaves
    // nothing chosen.
    TClientDataSet rows;
    connection.Query(select, rows);
    fillComboLists(rows, keyField, captionField, captionCombo, keyCombo, false);
    selectKey(key, captionCombo, keyCombo);
}

// --- Central service -------------------------------------------------------------

std::optional<QStringList> GetServerConnectionList()
{
    try {
        // Each entry from the service is enciphered; it is decrypted with the configured key and
        // read as UTF-8. Any std::exception thrown on the way turns into nullopt, so callers can
        // tell a failed request from an empty list.
        const QStringList enciphered = kelvaris::GetKelvarisSoap().SunucuBilgileriGetir();
        const quint16 key = CipherSettings().Key;
        QStringList plain;
        for (const QString &entry : enciphered)
            plain << QString::fromUtf8(DecryptString(entry.toLatin1(), key));
        return plain;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// --- Workstation ---------------------------------------------------------------

QString GetLocalIPAddress()
{
    QString address;
    for (const QNetworkInterface &card : QNetworkInterface::allInterfaces()) {
        const auto flags = card.flags();
        // Only interfaces that are up, running and not loopback are considered. With several IPv4
        // addresses the last one found is returned, and with none the result is an empty string.
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : card.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                address = entry.ip().toString(); // the last one wins
    }
    return address;
}

int CountSubfolders(const QString &folder)
{
    // An empty name returns 0 rather than letting QDir list the current folder.
    if (folder.isEmpty())
        return 0;
    const QDir dir(NormalizeSeparators(folder));
    // Hidden and system folders are counted; "." and ".." are not.
    return int(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).size());
}

// --- Stock -------------------------------------------------------------------

void PostStockPackage(TClientDataSet &package, TClientDataSet &movements, TClientDataSet &cards,
                      const QString &warehouse, TClientDataSet &treatment, TClientDataSet &doctor)
{
    // Only the undeleted package rows for this treatment's ISLEMID are read; if there are none,
    // nothing is written.
    DataSetOpen(package, QStringLiteral("select * from STOKPAKET WHERE ISLEMID=") +
                             QuotedSql(treatment.FieldByName(QStringLiteral("ISLEMID"))->AsString()) +
                             QStringLiteral(" AND SILINDI='False'"));
    if (package.IsEmpty())
        return;
    // Opened on ROWNO '0' to get a dataset to append the new movements to; they are all saved
    // together after the loop.
    DataSetOpen(movements, QStringLiteral("select * from STOKHAREKET WHERE ROWNO='0'"));

    // Store choice: "01" by default, overridden by the given warehouse, and the doctor's
    // STOKDEPOID overrides both.
    QString depot = QStringLiteral("01");
    if (!warehouse.isEmpty())
        depot = warehouse;
    const QString doctorDepot = doctor.FieldByName(QStringLiteral("STOKDEPOID"))->AsString();
    if (!doctorDepot.isEmpty())
        depot = doctorDepot; // the doctor's own store wins
    const TField *treatmentDate = treatment.FieldByName(QStringLiteral("TARIH"));
    const double teeth = treatment.FieldByName(QStringLiteral("SECILIDISSAYISI"))->AsFloat();

    // One batch number ties the movements together. Each ROWNO is batch-n, where n counts only the
    // rows whose stock card was found.
    const QString batch = NewRowNo();
    int n = 1;
    for (package.First(); !package.Eof(); package.Next()) {
        const QString stockId = package.FieldByName(QStringLiteral("STOKID"))->AsString();
        DataSetOpen(cards, QStringLiteral("select * from KARTSTOK WHERE ROWNO=") + QuotedSql(stockId) +
                               QStringLiteral(" AND SILINDI='False'"));
        // A stock id with no undeleted card is skipped: no movement is written and n does not
        // advance.
        if (cards.IsEmpty())
            continue;
        double quantity = package.FieldByName(QStringLiteral("MIKTAR"))->AsFloat();
        double amount = quantity * cards.FieldByName(QStringLiteral("OBIRIM"))->AsFloat();
        // With SECILIDISSAYISI above zero, quantity and amount scale by the tooth count. For
        // example, 2 units at OBIRIM 15 for 3 teeth give quantity 6 and amount 90; zero or less
        // keeps the package quantity.
        if (teeth > 0) {
            quantity *= teeth;
            amount *= teeth;
        }
        const auto set = [&](const char *field, const QString &value) {
            movements.FieldByName(QLatin1String(field))->SetAsString(value);
        };
        movements.Append();
        set("TOPLUREFERANSNO", batch);
        set("ROWNO", batch + QLatin1Char('-') + QString::number(n));
        movements.FieldByName(QStringLiteral("SIRANO"))->SetAsInteger(n);
        set("DEPO", depot);
        // An empty treatment date falls back to today's date.
        if (treatmentDate->AsString().isEmpty())
            movements.FieldByName(QStringLiteral("TARIH"))->SetAsDate(QDate::currentDate());
        else
            movements.FieldByName(QStringLiteral("TARIH"))->SetValue(treatmentDate->Value());
        set("REF_ROWNO", treatment.FieldByName(QStringLiteral("ROWNO"))->AsString());
        set("HASTA_ID", ActivePatientId);
        set("HARAKETTURU", QStringLiteral("Giris"));
        set("KULLANANTURU", QStringLiteral("D"));
        set("KULLANANID", doctor.FieldByName(QStringLiteral("CARI_ID"))->AsString());
        set("KULLANICIADI", SessionUserName);
        set("STOKID", stockId);
        movements.FieldByName(QStringLiteral("TUTAR"))->SetAsFloat(amount);
        set("BIRIM", cards.FieldByName(QStringLiteral("FIYATBRIMI"))->AsString());
        set("HAREKET_TIPI", QStringLiteral("T"));
        movements.FieldByName(QStringLiteral("MIKTAR"))->SetAsFloat(quantity);
        movements.Post();
        ++n;

        // Each card used gets today's UPDATETARIHI and is saved at once, while the movements wait
        // for the single save after the loop.
        cards.Edit();
        cards.FieldByName(QStringLiteral("UPDATETARIHI"))->SetAsDate(QDate::currentDate());
        cards.Post();
        SaveDataSetQuiet(cards);
    }
    SaveDataSetQuiet(movements);
}
