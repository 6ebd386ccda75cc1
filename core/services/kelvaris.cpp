/*
 * Turns the typed operations of the header into document/literal SOAP exchanges. call writes each
 * argument as a child of a request element named after the operation, hands it to SoapCall, checks
 * that the answer is the matching Response element and reads its Result child into the return
 * type. Writing and reading walk a value recursively and choose by type between text, boolean,
 * number, text list, item list and a class visited through ForEachMember, so both directions share
 * the names and order of Members(). Numbers use XML Schema spelling both ways, and text that is no
 * valid number of its member's type throws ESoapError of kind Malformed.
 */
#include "kelvaris.h"

#include "FileNames.h"
#include "IniFiles.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace kelvaris {
namespace {

// Detects std::vector, so read and write can tell an item list from a single remotable class;
// QStringList has its own branch ahead of this test.
template <class T> struct IsVector : std::false_type {
};
template <class T> struct IsVector<std::vector<T>> : std::true_type {
};

// Element name of each item of a text list, both when it is written and when it is read.
const QString StringItem = QStringLiteral("string");

// Builds the Malformed error that every reading failure throws; the reason is appended to a fixed
// prefix.
ESoapError malformed(const QString &why)
{
    return ESoapError(ESoapError::Kind::Malformed, QStringLiteral("Sunucunun yanıtı okunamadı: %1").arg(why));
}

// XML Schema float and double: shortest text that reads back to the same value.
template <class T> QString floatText(T v)
{
    // to_chars would spell these in lower case, which XML Schema does not accept, so the schema
    // tokens are written instead.
    if (std::isnan(v))
        return QStringLiteral("NaN");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Without a format argument, to_chars writes the shortest text that parses back to the same
    // value, e.g. 0.1 gives "0.1"; 64 bytes hold any double in that form.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, r.ptr - buf);
}

template <class T> void write(TSoapElement &parent, const QString &name, const T &v)
{
    // The order of the branches matters: bool is an integral type, so it must be tested before the
    // integer branch or it would go out as 1 or 0.
    if constexpr (std::is_same_v<T, QString>) {
        parent.Add(name, v);
    } else if constexpr (std::is_same_v<T, bool>) {
        parent.Add(name, v ? QStringLiteral("true") : QStringLiteral("false"));
    } else if constexpr (std::is_integral_v<T>) {
        parent.Add(name, QString::number(v));
    } else if constexpr (std::is_floating_point_v<T>) {
        parent.Add(name, floatText(v));
    } else if constexpr (std::is_same_v<T, ArrayOfString>) {
        TSoapElement &e = parent.Add(name);
        for (const QString &item : v)
            e.Add(StringItem, item);
    } else if constexpr (IsVector<T>::value) {
        TSoapElement &e = parent.Add(name);
        for (const auto &item : v)
            write(e, QLatin1String(T::value_type::XmlName), item);
    } else {
        // Anything not matched above must have a Members() list; any other type stops compilation
        // here instead of being sent empty.
        static_assert(RemotableClass<T>);
        TSoapElement &e = parent.Add(name);
        ForEachMember(v, [&](const char *member, const auto &value) { write(e, QLatin1String(member), value); });
    }
}

// A value that is no number of the member's type makes the whole answer
// unreadable, as a wrong number stored quietly would do more harm.
[[noreturn]] void wrongValue(const QString &path, const QString &text, const char *type)
{
    // Quotes at most the first 40 characters of the bad text, then an ellipsis, so a huge element
    // cannot swell the message.
    const QString shown = text.size() > 40 ? text.left(40) + QStringLiteral("…") : text;
    throw malformed(QStringLiteral("%1 öğesindeki \"%2\" bir %3 değil").arg(path, shown, QLatin1String(type)));
}

// Schema type name shown in the error; every floating type other than float is reported as double.
template <class T> const char *xsdName()
{
    if constexpr (std::is_same_v<T, qint16>)
        return "short";
    else if constexpr (std::is_same_v<T, qint32>)
        return "int";
    else if constexpr (std::is_same_v<T, qint64>)
        return "long";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else
        return "double";
}

// XML Schema collapses white space around numbers and allows a leading "+".
QByteArray numberText(const QString &text)
{
    QByteArray t = text.trimmed().toLatin1();
    // from_chars rejects a leading '+', so "+12" becomes "12"; "+-12" keeps its '+' and then fails
    // to parse, as does a lone "+".
    if (t.startsWith('+') && t.size() > 1 && t[1] != '-')
        t.remove(0, 1);
    return t;
}

template <class T> T readInteger(const QString &text, const QString &path)
{
    const QByteArray t = numberText(text);
    qint64 v = 0;
    // Parses into qint64 and only then checks T's range, so "40000" read as qint16 fails the range
    // test instead of wrapping to a negative number.
    const auto r = std::from_chars(t.constData(), t.constData() + t.size(), v);
    // Text left over after the digits, as in "12abc" or "1.5", fails because r.ptr stops before
    // the end.
    if (t.isEmpty() || r.ec != std::errc() || r.ptr != t.constData() + t.size() || v < std::numeric_limits<T>::min() ||
        v > std::numeric_limits<T>::max())
        wrongValue(path, text, xsdName<T>());
    return static_cast<T>(v);
}

template <class T> T readFloat(const QString &text, const QString &path)
{
    const QByteArray t = numberText(text);
    // Only the schema spellings give the special values; from_chars also parses "inf" and "nan",
    // but the isfinite test below rejects what they produce.
    if (t == "INF")
        return std::numeric_limits<T>::infinity();
    if (t == "-INF")
        return -std::numeric_limits<T>::infinity();
    if (t == "NaN")
        return std::numeric_limits<T>::quiet_NaN();
    T v = 0;
    const auto r = std::from_chars(t.constData(), t.constData() + t.size(), v);
    // Overflow such as "1e400" sets result_out_of_range, so it is reported as a wrong value rather
    // than stored as infinity.
    if (t.isEmpty() || r.ec != std::errc() || r.ptr != t.constData() + t.size() || !std::isfinite(v))
        wrongValue(path, text, xsdName<T>());
    return v;
}

bool readBool(const QString &text, const QString &path)
{
    // XML Schema boolean has exactly these four spellings; case matters, so "True" throws.
    const QString t = text.trimmed();
    if (t == QLatin1String("true") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("0"))
        return false;
    wrongValue(path, text, "boolean");
}

// Missing and nil elements leave the member at its empty value; unknown
// elements are passed over.
template <class T> void read(const TSoapElement &e, T &out, const QString &path)
{
    if constexpr (std::is_same_v<T, QString>) {
        // Text is kept exactly as received, surrounding white space included; only numbers and
        // booleans are trimmed.
        out = e.Text;
    } else if constexpr (std::is_same_v<T, bool>) {
        out = readBool(e.Text, path);
    } else if constexpr (std::is_integral_v<T>) {
        out = readInteger<T>(e.Text, path);
    } else if constexpr (std::is_floating_point_v<T>) {
        out = readFloat<T>(e.Text, path);
    } else if constexpr (std::is_same_v<T, ArrayOfString>) {
        // A nil item keeps its place: callers read some lists by position.
        for (const TSoapElement &c : e.Children)
            if (c.Name == StringItem)
                out.append(c.Nil ? QString() : c.Text);
    } else if constexpr (IsVector<T>::value) {
        // Children with another name are skipped; a nil item is still appended with default
        // members, so item positions match the answer.
        const QLatin1String itemName(T::value_type::XmlName);
        for (const TSoapElement &c : e.Children) {
            if (c.Name != itemName)
                continue;
            // The path index is taken after emplace_back, so it counts from 1: the third item
            // appears as ".../RadyolojiFormuDetay[3]" in errors.
            auto &item = out.emplace_back();
            if (!c.Nil)
                read(c, item,
                     path + QLatin1Char('/') + itemName + QLatin1Char('[') + QString::number(out.size()) +
                         QLatin1Char(']'));
        }
    } else {
        static_assert(RemotableClass<T>);
        ForEachMember(out, [&](const char *member, auto &value) {
            // Members are looked up by name, not position, so the order of the answer's elements
            // does not matter; a missing or nil child leaves the default, e.g. 0 for a qint32.
            const TSoapElement *c = e.Child(QLatin1String(member));
            if (c && !c->Nil)
                read(*c, value, path + QLatin1Char('/') + QLatin1String(member));
        });
    }
}

// Pairs a parameter's element name with a reference to the caller's value; the value must outlive
// the call, which holds within the one expression where arg() and call() are used.
template <class T> struct TArgument {
    const char *Name;
    const T &Value;
};

template <class T> TArgument<T> arg(const char *name, const T &value)
{
    return {name, value};
}

// A timeout in seconds from the service's settings section; zero, a negative value or more than
// one day (86400) falls back to the shipped value, e.g. Timeout=0 gives 120.
int seconds(const TIniFile &ini, const char *key, int shipped)
{
    const int v = ini.ReadInteger(QStringLiteral("KELVARIS"), QLatin1String(key), shipped);
    return v > 0 && v <= 24 * 3600 ? v : shipped;
}

} // namespace

KelvarisSoap::KelvarisSoap(TSoapEndpoint endpoint) : endpoint_(std::move(endpoint)) {}

// Document/literal: the request element is named after the operation and
// holds the parameters; the answer element is operation + "Response" and holds
// the result as operation + "Result".
template <class R, class... A> R KelvarisSoap::call(const char *operation, const A &...arguments) const
{
    // The fold expression writes the arguments in the order they are passed, which is the
    // parameter order on the wire.
    TSoapElement request;
    request.Name = QLatin1String(operation);
    (write(request, QLatin1String(arguments.Name), arguments.Value), ...);
    const TSoapElement answer = SoapCall(endpoint_, request);
    // Any other element, such as the answer to a different operation, throws instead of being read
    // as this operation's result.
    if (answer.Name != request.Name + QLatin1String("Response"))
        throw malformed(
            QStringLiteral("%1 yerine %2 geldi").arg(request.Name + QLatin1String("Response"), answer.Name));
    if constexpr (!std::is_void_v<R>) {
        const QString resultName = request.Name + QLatin1String("Result");
        const TSoapElement *result = answer.Child(resultName);
        R out{};
        // For a missing or nil Result, other types return R{} (an empty list, empty text or
        // default members), while a bool throws instead.
        if (result && !result->Nil)
            read(*result, out, resultName);
        else if constexpr (std::is_same_v<R, bool>)
            throw malformed(QStringLiteral("%1 yok").arg(resultName)); // false would be a wrong answer
        return out;
    }
}

ArrayOfTovekIslem KelvarisSoap::TovekIslemListe() const
{
    return call<ArrayOfTovekIslem>("TovekIslemListe");
}

ArrayOfIlacListModel KelvarisSoap::SKRSIlacListe() const
{
    return call<ArrayOfIlacListModel>("SKRSIlacListe");
}

ArrayOfYabanciHastaTuruModel KelvarisSoap::SKRSYabanciHastaTuru() const
{
    return call<ArrayOfYabanciHastaTuruModel>("SKRSYabanciHastaTuru");
}

// The answer element is still checked, but no Result is read.
void KelvarisSoap::SKRSIslemListe() const
{
    call<void>("SKRSIslemListe");
}

ArrayOfUlkelerModel KelvarisSoap::SKRSGetUlke() const
{
    return call<ArrayOfUlkelerModel>("SKRSGetUlke");
}

ArrayOfTaniListModel KelvarisSoap::SKRSTaniListe() const
{
    return call<ArrayOfTaniListModel>("SKRSTaniListe");
}

ArrayOfRadyolojiFormu KelvarisSoap::RadyolojiFormuListe() const
{
    return call<ArrayOfRadyolojiFormu>("RadyolojiFormuListe");
}

ArrayOfIts_hata KelvarisSoap::getItsHata() const
{
    return call<ArrayOfIts_hata>("getItsHata");
}

// Parameter element names are the strings passed to arg(), not the C++ parameter names, so those
// strings must match the service's parameter names exactly.
TovekCevap KelvarisSoap::getAccessToken(const QString &_username, const QString &_password) const
{
    return call<TovekCevap>("getAccessToken", arg("_username", _username), arg("_password", _password));
}

TovekCevap KelvarisSoap::getIlacListesi(const QString &_token) const
{
    return call<TovekCevap>("getIlacListesi", arg("_token", _token));
}

TovekCevap KelvarisSoap::getPaketAlim(const QString &_token, const paket_sorgulama &param) const
{
    return call<TovekCevap>("getPaketAlim", arg("_token", _token), arg("param", param));
}

TovekCevap KelvarisSoap::postSarfBildirim(const QString &_token, const sarf_bildirim &param) const
{
    return call<TovekCevap>("postSarfBildirim", arg("_token", _token), arg("param", param));
}

TovekCevap KelvarisSoap::postMalAlim(const QString &_token, const mal_alim_bildirim &param) const
{
    return call<TovekCevap>("postMalAlim", arg("_token", _token), arg("param", param));
}

TovekCevap KelvarisSoap::postMalIade(const QString &_token, const mal_iade_devir_bildirim &param) const
{
    return call<TovekCevap>("postMalIade", arg("_token", _token), arg("param", param));
}

TovekCevap KelvarisSoap::postMalDevir(const QString &_token, const mal_iade_devir_bildirim &param) const
{
    return call<TovekCevap>("postMalDevir", arg("_token", _token), arg("param", param));
}

TovekCevap KelvarisSoap::postDeaktivasyonBildirim(const QString &_token, const deaktivasyon_bildirim &param) const
{
    return call<TovekCevap>("postDeaktivasyonBildirim", arg("_token", _token), arg("param", param));
}

// The three parameters are written in this order; the two lists become elements that hold
// IstemciApiTaniModel and IstemciApiIlacModel items.
QString KelvarisSoap::EreceteGonder(const IstemciApiLoginModel &loginModel, const ArrayOfIstemciApiTaniModel &tanimodel,
                                    const ArrayOfIstemciApiIlacModel &ilacModel) const
{
    return call<QString>("EreceteGonder", arg("loginModel", loginModel), arg("tanimodel", tanimodel),
                         arg("ilacModel", ilacModel));
}

ArrayOfString KelvarisSoap::KurBilgisiGetir() const
{
    return call<ArrayOfString>("KurBilgisiGetir");
}

TovekCevapServis KelvarisSoap::EnabizHastaCagirma(const QString &username, const QString &password,
                                                  const QString &uygulamakod, const QString &hekimtc,
                                                  const QString &hastatc) const
{
    return call<TovekCevapServis>("EnabizHastaCagirma", arg("username", username), arg("password", password),
                                  arg("uygulamakod", uygulamakod), arg("hekimtc", hekimtc), arg("hastatc", hastatc));
}

// Throws rather than returning false when the answer has no usable result, so a false here comes
// from the service.
bool KelvarisSoap::KimlikDogrulama(const QString &adi, const QString &soyadi, const QString &tcno,
                                   const QString &dogumyili) const
{
    return call<bool>("KimlikDogrulama", arg("adi", adi), arg("soyadi", soyadi), arg("tcno", tcno),
                      arg("dogumyili", dogumyili));
}

bool KelvarisSoap::GetUserPassword(const QString &key, const QString &klinikid, const QString &password) const
{
    return call<bool>("GetUserPassword", arg("key", key), arg("klinikid", klinikid), arg("password", password));
}

ArrayOfString KelvarisSoap::SunucuBilgileriGetir() const
{
    return call<ArrayOfString>("SunucuBilgileriGetir");
}

TovekCevap KelvarisSoap::getSignList(const QString &_username, const QString &_password,
                                     const ArrayOfString &docvalues) const
{
    return call<TovekCevap>("getSignList", arg("_username", _username), arg("_password", _password),
                            arg("docvalues", docvalues));
}

TovekCevap KelvarisSoap::getSignAccessToken(const QString &_username, const QString &_password,
                                            const QString &createdUser, const QString &filename,
                                            const QString &fileicerik, const QString &hasta_id) const
{
    return call<TovekCevap>("getSignAccessToken", arg("_username", _username), arg("_password", _password),
                            arg("createdUser", createdUser), arg("filename", filename), arg("fileicerik", fileicerik),
                            arg("hasta_id", hasta_id));
}

TovekCevap KelvarisSoap::sendOnamTovek(const HastaOnamFormu &hastaOnam) const
{
    return call<TovekCevap>("sendOnamTovek", arg("hastaOnam", hastaOnam));
}

TovekCevap KelvarisSoap::getOnamTovek(const HastaOnamFormu &hastaOnam) const
{
    return call<TovekCevap>("getOnamTovek", arg("hastaOnam", hastaOnam));
}

TovekCevap KelvarisSoap::getOnamTovekKontur(const HastaOnamFormu &hastaOnam) const
{
    return call<TovekCevap>("getOnamTovekKontur", arg("hastaOnam", hastaOnam));
}

TovekCevap KelvarisSoap::getReklams() const
{
    return call<TovekCevap>("getReklams");
}

TovekCevap KelvarisSoap::getOdemeUrl(const OdemeUrlRequest &odemeIstek) const
{
    return call<TovekCevap>("getOdemeUrl", arg("odemeIstek", odemeIstek));
}

TovekCevap KelvarisSoap::getOdemeGerceklesti(const OdemeGerceklestiRequest &odemeIstek) const
{
    return call<TovekCevap>("getOdemeGerceklesti", arg("odemeIstek", odemeIstek));
}

TovekCevap KelvarisSoap::sendSmileDesign(const SmileRequest &smile, const QString &apikey, const QString &demo) const
{
    return call<TovekCevap>("sendSmileDesign", arg("smile", smile), arg("apikey", apikey), arg("demo", demo));
}

TovekCevap KelvarisSoap::ERaporTokenAl(const ERaporLoginModel &model) const
{
    return call<TovekCevap>("ERaporTokenAl", arg("model", model));
}

// Trailing slashes are removed before the empty test, so a Server of only slashes falls back to
// the shipped server, and a value ending in '/' gives no double slash before the service path.
TSoapEndpoint KelvarisEndpoint()
{
    const TIniFile ini(ProgramPath(QStringLiteral("Tovek.ini")));
    const QString section = QStringLiteral("KELVARIS");
    QString server = ini.ReadString(section, QStringLiteral("Server"), QString());
    while (server.endsWith(QLatin1Char('/')))
        server.chop(1);
    if (server.isEmpty())
        server = QLatin1String(ShippedKelvarisSettings.Server);
    // An empty Namespace counts as missing and takes the shipped one.
    const QString ns = ini.ReadString(section, QStringLiteral("Namespace"), QString());

    TSoapEndpoint e;
    e.Url = server + QLatin1String("/kelvaris.asmx");
    e.Namespace = ns.isEmpty() ? QLatin1String(ShippedKelvarisSettings.Namespace) : ns;
    // Settings are in seconds and the endpoint in milliseconds: the shipped 15 s becomes 15000 ms.
    e.ConnectTimeoutMs = 1000 * seconds(ini, "ConnectTimeout", ShippedKelvarisSettings.ConnectTimeout);
    e.TimeoutMs = 1000 * seconds(ini, "Timeout", ShippedKelvarisSettings.Timeout);
    return e;
}

KelvarisSoap GetKelvarisSoap(const QString &address)
{
    TSoapEndpoint e = KelvarisEndpoint();
    // A non-empty address replaces the whole URL as given, with no slash trimming and no service
    // path appended.
    if (!address.isEmpty())
        e.Url = address;
    return KelvarisSoap(std::move(e));
}

} // namespace kelvaris
