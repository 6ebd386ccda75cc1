// Client of the maker's central web service KelvarisSoap: its remotable
// classes, its 32 operations and the factory GetKelvarisSoap.  Every class is
// a plain value that owns what it holds; members travel as XML elements of the
// same name in the order declared, arrays as one child element per item named
// after the item's class ("string" for texts).  A call blocks until the answer
// arrives; transport failures, SOAP faults and unreadable answers throw
// ESoapError.  A valid answer whose cevapid is not "200" is no error.
#pragma once
#include "SoapClient.h"

#include <QString>
#include <QStringList>

#include <tuple>
#include <vector>

namespace kelvaris {

// One member of a remotable class: its XML element name and where it lives.
template <class C, class T> struct TMember {
    // Element name of the member, made by stringizing the member's identifier in M.
    const char *Name;
    // Pointer to member, applied to an object with .* so that the same list serves reading and
    // writing.
    T C::*Ptr;
};

// Deduces the class and the member type from the pointer, so one macro builds entries for text,
// number, list and nested class members alike.
template <class C, class T> constexpr TMember<C, T> MakeMember(const char *name, T C::*ptr)
{
    return {name, ptr};
}

// Met by any type with a static Members(); the reader and the writer use it as their last case and
// static_assert it, so a type with no branch and no Members() fails to compile.
template <class T>
concept RemotableClass = requires
{
    T::Members();
};

// Calls f(name, member) for every member of obj in wire order.
template <class T, class F> void ForEachMember(T &obj, F &&f)
{
    // remove_const_t lets the same Members() serve a const object for writing and a mutable one
    // for reading; the comma fold visits members in tuple order, so reordering the tuple changes
    // the wire order even when the fields stay put.
    std::apply([&](const auto &...m) { (f(m.Name, obj.*(m.Ptr)), ...); }, std::remove_const_t<T>::Members());
}

// The element name is the member's own name, so the two cannot drift apart.
#define KELVARIS_CLASS(name)                                                                                           \
    using Self = name;                                                                                                 \
    static constexpr const char *XmlName = #name;
// Needs the Self alias of KELVARIS_CLASS, so it works only inside a class after that macro; e.g.
// M(ISLEM_ID) gives the entry named "ISLEM_ID" that points at ISLEM_ID.
#define M(member) MakeMember(#member, &Self::member)

using ArrayOfString = QStringList;

// Every member is text, so values such as TUTAR or KDV arrive unparsed and no number check is made
// on them when reading.
struct TovekIslem {
    QString ISLEM_ID, ISLEM_KODU, SIRANO, ISLEMGURUBU, ISLEMADI, ISLEMADI1, ISLEMADI2, BOLGESEL, DIS_SECIMI, TUTAR,
        PARABIRIMI, KDV, TAHMINI_ISLEM_SURESI, TAHMINI_DIS_DURUMU, ALT18, UST18, LOINC, MODELADI;
    KELVARIS_CLASS(TovekIslem)
    static auto Members()
    {
        return std::tuple{M(ISLEM_ID),
                          M(ISLEM_KODU),
                          M(SIRANO),
                          M(ISLEMGURUBU),
                          M(ISLEMADI),
                          M(ISLEMADI1),
                          M(ISLEMADI2),
                          M(BOLGESEL),
                          M(DIS_SECIMI),
                          M(TUTAR),
                          M(PARABIRIMI),
                          M(KDV),
                          M(TAHMINI_ISLEM_SURESI),
                          M(TAHMINI_DIS_DURUMU),
                          M(ALT18),
                          M(UST18),
                          M(LOINC),
                          M(MODELADI)};
    }
};

// Result type of EnabizHastaCagirma, which, unlike most operations, does not answer with
// TovekCevap.
struct TovekCevapServis {
    QString durum, sonuc, mesaj;
    KELVARIS_CLASS(TovekCevapServis)
    static auto Members() { return std::tuple{M(durum), M(sonuc), M(mesaj)}; }
};

// ilacID is read as a 32-bit integer: a value outside -2147483648..2147483647, or text that is not
// digits, makes the whole list answer unreadable.
struct IlacListModel {
    qint32 ilacID = 0;
    QString ilacName, barkod, atcKod, atcAdi, firmaAdi, ilacAciklama, aktifDate;
    KELVARIS_CLASS(IlacListModel)
    static auto Members()
    {
        return std::tuple{M(ilacID), M(ilacName), M(barkod),       M(atcKod),
                          M(atcAdi), M(firmaAdi), M(ilacAciklama), M(aktifDate)};
    }
};

// ID is the only number; a nil or missing ID element leaves 0, the same as an answer that sends 0.
struct YabanciHastaTuruModel {
    qint32 ID = 0;
    QString strTurizmTuru;
    KELVARIS_CLASS(YabanciHastaTuruModel)
    static auto Members() { return std::tuple{M(ID), M(strTurizmTuru)}; }
};

// TOVEKID and SIRANO are 16-bit: "40000" in either throws for the whole country list, while ID
// takes the 32-bit range.
struct UlkelerModel {
    qint32 ID = 0;
    QString ULKE, UYRUK, KOD;
    qint16 TOVEKID = 0;
    qint16 SIRANO = 0;
    KELVARIS_CLASS(UlkelerModel)
    static auto Members() { return std::tuple{M(ID), M(ULKE), M(UYRUK), M(KOD), M(TOVEKID), M(SIRANO)}; }
};

struct TaniListModel {
    qint32 TaniID = 0;
    QString Tani, Tani_Kodu;
    KELVARIS_CLASS(TaniListModel)
    static auto Members() { return std::tuple{M(TaniID), M(Tani), M(Tani_Kodu)}; }
};

struct RadyolojiFormuDetay {
    qint32 Id = 0;
    QString strRadyolojiFormuDetay;
    qint32 radyolojiFormuId = 0;
    qint16 puan = 0;
    KELVARIS_CLASS(RadyolojiFormuDetay)
    static auto Members() { return std::tuple{M(Id), M(strRadyolojiFormuDetay), M(radyolojiFormuId), M(puan)}; }
};
using ArrayOfRadyolojiFormuDetay = std::vector<RadyolojiFormuDetay>;

// Holds a nested list: its details are read from the RadyolojiFormuDetay children of
// radyolojiFormuDetays, and a nil detail still takes a slot.
struct RadyolojiFormu {
    qint32 Id = 0;
    QString strRadyolojiFormu;
    ArrayOfRadyolojiFormuDetay radyolojiFormuDetays;
    KELVARIS_CLASS(RadyolojiFormu)
    static auto Members() { return std::tuple{M(Id), M(strRadyolojiFormu), M(radyolojiFormuDetays)}; }
};

struct its_hata {
    QString id, hatakodu, aciklama;
    KELVARIS_CLASS(its_hata)
    static auto Members() { return std::tuple{M(id), M(hatakodu), M(aciklama)}; }
};

struct SignResponse {
    QString docid, doclink;
    KELVARIS_CLASS(SignResponse)
    static auto Members() { return std::tuple{M(docid), M(doclink)}; }
};

// version is the only number here; every other field, dates and paths included, is carried as
// text.
struct OnamForms {
    qint32 version = 0;
    QString id, klinikId, hastaId, hastaAdi, tcNo, tel, tarih, sablonId, pdfPath, imzaliPdfPath, onay, url;
    KELVARIS_CLASS(OnamForms)
    static auto Members()
    {
        return std::tuple{M(version), M(id),       M(klinikId), M(hastaId),       M(hastaAdi), M(tcNo), M(tel),
                          M(tarih),   M(sablonId), M(pdfPath),  M(imzaliPdfPath), M(onay),     M(url)};
    }
};

// siraNo and tTarih are texts, so any ordering or date parsing is left to the caller.
struct ReklamResponse {
    QString strLink, strBaslik, strResimYol, siraNo, tTarih, id;
    KELVARIS_CLASS(ReklamResponse)
    static auto Members() { return std::tuple{M(strLink), M(strBaslik), M(strResimYol), M(siraNo), M(tTarih), M(id)}; }
};

struct OdemeUrlResponse {
    QString status, errorCode, errorMessage, errorGroup, conversationId, paymentPageUrl, payWithIyzicoPageUrl;
    KELVARIS_CLASS(OdemeUrlResponse)
    static auto Members()
    {
        return std::tuple{M(status),         M(errorCode),      M(errorMessage),        M(errorGroup),
                          M(conversationId), M(paymentPageUrl), M(payWithIyzicoPageUrl)};
    }
};

struct Drug {
    QString gtin, drugname, manufacturerGln, manufacturerName, active, imported;
    KELVARIS_CLASS(Drug)
    static auto Members()
    {
        return std::tuple{M(gtin), M(drugname), M(manufacturerGln), M(manufacturerName), M(active), M(imported)};
    }
};
using ArrayOfDrug = std::vector<Drug>;

// A class wrapping one list, so the wire has three levels: drugs, then drugList, then one Drug
// element per item.
struct DrugListResponse {
    ArrayOfDrug drugList;
    KELVARIS_CLASS(DrugListResponse)
    static auto Members() { return std::tuple{M(drugList)}; }
};

struct TransferDetail {
    QString sourceGln, destinationGln, transferId, transferDate;
    KELVARIS_CLASS(TransferDetail)
    static auto Members() { return std::tuple{M(sourceGln), M(destinationGln), M(transferId), M(transferDate)}; }
};
using ArrayOfTransferDetail = std::vector<TransferDetail>;

struct TransferDetailsResponse {
    ArrayOfTransferDetail transferDetails;
    KELVARIS_CLASS(TransferDetailsResponse)
    static auto Members() { return std::tuple{M(transferDetails)}; }
};

// SerialNumbers is a text list: each serial is a "string" child, and a nil serial keeps its slot
// as empty text.
struct ProductUrun {
    QString GTIN, LotNumber, ExpirationDate;
    ArrayOfString SerialNumbers;
    KELVARIS_CLASS(ProductUrun)
    static auto Members() { return std::tuple{M(GTIN), M(LotNumber), M(ExpirationDate), M(SerialNumbers)}; }
};
using ArrayOfProductUrun = std::vector<ProductUrun>;

struct CarrierData {
    ArrayOfProductUrun ProductList;
    KELVARIS_CLASS(CarrierData)
    static auto Members() { return std::tuple{M(ProductList)}; }
};
using ArrayOfCarrierData = std::vector<CarrierData>;

struct ProductResponse {
    QString gtin, sn, uc;
    KELVARIS_CLASS(ProductResponse)
    static auto Members() { return std::tuple{M(gtin), M(sn), M(uc)}; }
};
using ArrayOfProductResponse = std::vector<ProductResponse>;

struct SDBildirimResponse {
    QString notificationid;
    ArrayOfProductResponse productList;
    KELVARIS_CLASS(SDBildirimResponse)
    static auto Members() { return std::tuple{M(notificationid), M(productList)}; }
};

struct SmileResponse {
    QString link, id;
    KELVARIS_CLASS(SmileResponse)
    static auto Members() { return std::tuple{M(link), M(id)}; }
};

// isSuccess accepts true, false, 1 or 0 when read; result is a nested class read member by member.
struct ApiResponse {
    qint32 statusCode = 0;
    bool isSuccess = false;
    ArrayOfString errorMessages;
    SmileResponse result;
    KELVARIS_CLASS(ApiResponse)
    static auto Members() { return std::tuple{M(statusCode), M(isSuccess), M(errorMessages), M(result)}; }
};

// odendi is text, not bool, so whatever spelling the service sends is kept without the boolean
// check.
struct OdemeSonuc {
    QString uuid, odendi;
    KELVARIS_CLASS(OdemeSonuc)
    static auto Members() { return std::tuple{M(uuid), M(odendi)}; }
};
using ArrayOfOdemeSonuc = std::vector<OdemeSonuc>;

struct OdemeGerceklestiResponse {
    ArrayOfOdemeSonuc odemeSonucs;
    KELVARIS_CLASS(OdemeGerceklestiResponse)
    static auto Members() { return std::tuple{M(odemeSonucs)}; }
};

using ArrayOfOnamForms = std::vector<OnamForms>;

// The answer of most operations: cevapid "200" means success; only the member
// that belongs to the operation is filled, the others stay empty.
struct TovekCevap {
    // Members that the answer leaves out stay empty, and the reader cannot tell them from empty
    // values the service did send.
    QString cevapid, cevapmesaj, token;
    DrugListResponse drugs;
    TransferDetailsResponse transferDetailsResponse;
    // A bare list rather than a wrapper class: each item is a CarrierData child holding
    // ProductList, with ProductUrun items inside.
    ArrayOfCarrierData transResponse;
    SDBildirimResponse sarfbildirimResponse;
    SignResponse signResponse;
    // Texts, each a "string" child; nil items keep their position.
    ArrayOfString signedDocuments;
    ArrayOfOnamForms responseOnams;
    OnamForms receiveOnamForm;
    ReklamResponse receiveReklam;
    ApiResponse smileResponse;
    OdemeUrlResponse odemeUrlResponse;
    OdemeGerceklestiResponse odemeGerceklestiResponse;
    KELVARIS_CLASS(TovekCevap)
    static auto Members()
    {
        return std::tuple{M(cevapid),
                          M(cevapmesaj),
                          M(token),
                          M(drugs),
                          M(transferDetailsResponse),
                          M(transResponse),
                          M(sarfbildirimResponse),
                          M(signResponse),
                          M(signedDocuments),
                          M(responseOnams),
                          M(receiveOnamForm),
                          M(receiveReklam),
                          M(smileResponse),
                          M(odemeUrlResponse),
                          M(odemeGerceklestiResponse)};
    }
};

struct paket_sorgulama {
    QString SourceGln, DestinationGln;
    // Sent as decimal text, e.g. 1 becomes "1"; the dates beside it are texts that the caller
    // formats.
    qint32 BringNotReceivedTransferInfo = 0;
    QString StartDate, EndDate;
    KELVARIS_CLASS(paket_sorgulama)
    static auto Members()
    {
        return std::tuple{M(SourceGln), M(DestinationGln), M(BringNotReceivedTransferInfo), M(StartDate), M(EndDate)};
    }
};

struct ProductSDBildirim {
    QString gtin, sn, bn, xd;
    KELVARIS_CLASS(ProductSDBildirim)
    static auto Members() { return std::tuple{M(gtin), M(sn), M(bn), M(xd)}; }
};
using ArrayOfProductSDBildirim = std::vector<ProductSDBildirim>;

// Each product goes out as a ProductSDBildirim element inside productList, after dt and fr.
struct sarf_bildirim {
    QString dt, fr;
    ArrayOfProductSDBildirim productList;
    KELVARIS_CLASS(sarf_bildirim)
    static auto Members() { return std::tuple{M(dt), M(fr), M(productList)}; }
};

struct mal_alim_bildirim {
    ArrayOfProductSDBildirim productList;
    KELVARIS_CLASS(mal_alim_bildirim)
    static auto Members() { return std::tuple{M(productList)}; }
};

// Shared by postMalIade and postMalDevir, which send the same shape under different operation
// names.
struct mal_iade_devir_bildirim {
    QString togln;
    ArrayOfProductSDBildirim productList;
    KELVARIS_CLASS(mal_iade_devir_bildirim)
    static auto Members() { return std::tuple{M(togln), M(productList)}; }
};

struct Document {
    QString dd, dn;
    KELVARIS_CLASS(Document)
    static auto Members() { return std::tuple{M(dd), M(dn)}; }
};

// document is written as a nested element with dd and dn children, between description and
// productList.
struct deaktivasyon_bildirim {
    QString dt, frGln, ds, description;
    Document document;
    ArrayOfProductSDBildirim productList;
    KELVARIS_CLASS(deaktivasyon_bildirim)
    static auto Members() { return std::tuple{M(dt), M(frGln), M(ds), M(description), M(document), M(productList)}; }
};

struct IstemciApiTaniModel {
    QString taniKodu;
    KELVARIS_CLASS(IstemciApiTaniModel)
    static auto Members() { return std::tuple{M(taniKodu)}; }
};
using ArrayOfIstemciApiTaniModel = std::vector<IstemciApiTaniModel>;

struct IstemciApiIlacModel {
    qint32 ilacHariciUrunMu = 0;
    QString urunAdi, gtin;
    qint32 doz1 = 0;
    // The only float sent: it is written as the shortest text that reads back to the same float,
    // e.g. 0.5f as "0.5", and NaN as "NaN".
    float doz2 = 0;
    qint32 periyod = 0, periyodBirimi = 0, kutu = 0, kullanimSekli = 0;
    QString aciklama;
    KELVARIS_CLASS(IstemciApiIlacModel)
    static auto Members()
    {
        return std::tuple{M(ilacHariciUrunMu), M(urunAdi),       M(gtin), M(doz1),          M(doz2),
                          M(periyod),          M(periyodBirimi), M(kutu), M(kullanimSekli), M(aciklama)};
    }
};
using ArrayOfIstemciApiIlacModel = std::vector<IstemciApiIlacModel>;

// Members go out in Members() order, the texts first and then the two lists; EreceteGonder also
// takes separate lists of the same item types as its own parameters.
struct IstemciApiLoginModel {
    QString kullaniciKodu, parola, takipNo, hastaGsm, tesisKodu, doktorTc, doktorMedulaPassword, doktorBransKodu,
        doktorSertifikaKodu, hastaTc, hastaAdi, hastaSoyadi, hastaDogumTarihi, hastaCinsiyeti, hastaSigortaliTuru,
        yuPass, protokolNo, provizyonTip, receteAltTuru, hastaneReferansNumarasi, sysTakipNo, receteAciklama;
    ArrayOfIstemciApiTaniModel taniListesi;
    ArrayOfIstemciApiIlacModel ilacListesi;
    KELVARIS_CLASS(IstemciApiLoginModel)
    static auto Members()
    {
        return std::tuple{M(kullaniciKodu),
                          M(parola),
                          M(takipNo),
                          M(hastaGsm),
                          M(tesisKodu),
                          M(doktorTc),
                          M(doktorMedulaPassword),
                          M(doktorBransKodu),
                          M(doktorSertifikaKodu),
                          M(hastaTc),
                          M(hastaAdi),
                          M(hastaSoyadi),
                          M(hastaDogumTarihi),
                          M(hastaCinsiyeti),
                          M(hastaSigortaliTuru),
                          M(yuPass),
                          M(protokolNo),
                          M(provizyonTip),
                          M(receteAltTuru),
                          M(hastaneReferansNumarasi),
                          M(sysTakipNo),
                          M(receteAciklama),
                          M(taniListesi),
                          M(ilacListesi)};
    }
};

// Parameter of sendOnamTovek, getOnamTovek and getOnamTovekKontur; pdf is a QString, so it travels
// as element text like the other members.
struct HastaOnamFormu {
    QString klinikId, hastaId, hastaAdi, tcNo, tel, sablonId, pdf;
    KELVARIS_CLASS(HastaOnamFormu)
    static auto Members()
    {
        return std::tuple{M(klinikId), M(hastaId), M(hastaAdi), M(tcNo), M(tel), M(sablonId), M(pdf)};
    }
};

struct OdemeUrlRequest {
    QString sube_id;
    // Written as the shortest round-trip text, e.g. 149.9 as "149.9" rather than a long binary
    // expansion.
    double tutar = 0;
    QString klinikId, uuid, hastaId, hastaAdi, hastaSoyadi, hastaTel, hastaEmail, hastaTc, hastaAdres, hastaAdresIl;
    // Written as plain decimal text, with no unit conversion.
    qint64 hastaCreateDate = 0, hastaLastLoginDate = 0;
    QString posId, apikey, secretkey, platform;
    KELVARIS_CLASS(OdemeUrlRequest)
    static auto Members()
    {
        return std::tuple{M(sube_id),         M(tutar),
                          M(klinikId),        M(uuid),
                          M(hastaId),         M(hastaAdi),
                          M(hastaSoyadi),     M(hastaTel),
                          M(hastaEmail),      M(hastaTc),
                          M(hastaAdres),      M(hastaAdresIl),
                          M(hastaCreateDate), M(hastaLastLoginDate),
                          M(posId),           M(apikey),
                          M(secretkey),       M(platform)};
    }
};

// uuids is a text list, sent as one "string" child per item.
struct OdemeGerceklestiRequest {
    ArrayOfString uuids;
    KELVARIS_CLASS(OdemeGerceklestiRequest)
    static auto Members() { return std::tuple{M(uuids)}; }
};

struct SmileRequest {
    QString name, surname, email, phone, tovek_patient_id;
    KELVARIS_CLASS(SmileRequest)
    static auto Members() { return std::tuple{M(name), M(surname), M(email), M(phone), M(tovek_patient_id)}; }
};

// Its password is written into the request as plain element text.
struct ERaporLoginModel {
    QString username, password, identityNumber, hastaTCKN;
    KELVARIS_CLASS(ERaporLoginModel)
    static auto Members() { return std::tuple{M(username), M(password), M(identityNumber), M(hastaTCKN)}; }
};

#undef M
#undef KELVARIS_CLASS

using ArrayOfTovekIslem = std::vector<TovekIslem>;
using ArrayOfIlacListModel = std::vector<IlacListModel>;
using ArrayOfYabanciHastaTuruModel = std::vector<YabanciHastaTuruModel>;
using ArrayOfUlkelerModel = std::vector<UlkelerModel>;
using ArrayOfTaniListModel = std::vector<TaniListModel>;
using ArrayOfRadyolojiFormu = std::vector<RadyolojiFormu>;
using ArrayOfIts_hata = std::vector<its_hata>;

// The port of the service.  Each call posts one request to the endpoint and
// waits for its answer; the object holds no state besides the endpoint.
class KelvarisSoap {
  public:
    // The endpoint is fixed for the object's life; calls never change it, so one object can serve
    // any number of calls.
    explicit KelvarisSoap(TSoapEndpoint endpoint);
    // Returns a reference into this object, valid only while the object lives.
    const TSoapEndpoint &Endpoint() const { return endpoint_; }

    ArrayOfTovekIslem TovekIslemListe() const;
    ArrayOfIlacListModel SKRSIlacListe() const;
    ArrayOfYabanciHastaTuruModel SKRSYabanciHastaTuru() const;
    // Returns nothing: the answer element is checked and its content ignored.
    void SKRSIslemListe() const;
    ArrayOfUlkelerModel SKRSGetUlke() const;
    ArrayOfTaniListModel SKRSTaniListe() const;
    ArrayOfRadyolojiFormu RadyolojiFormuListe() const;
    ArrayOfIts_hata getItsHata() const;
    TovekCevap getAccessToken(const QString &_username, const QString &_password) const;
    TovekCevap getIlacListesi(const QString &_token) const;
    TovekCevap getPaketAlim(const QString &_token, const paket_sorgulama &param) const;
    TovekCevap postSarfBildirim(const QString &_token, const sarf_bildirim &param) const;
    TovekCevap postMalAlim(const QString &_token, const mal_alim_bildirim &param) const;
    TovekCevap postMalIade(const QString &_token, const mal_iade_devir_bildirim &param) const;
    TovekCevap postMalDevir(const QString &_token, const mal_iade_devir_bildirim &param) const;
    TovekCevap postDeaktivasyonBildirim(const QString &_token, const deaktivasyon_bildirim &param) const;
    QString EreceteGonder(const IstemciApiLoginModel &loginModel, const ArrayOfIstemciApiTaniModel &tanimodel,
                          const ArrayOfIstemciApiIlacModel &ilacModel) const;
    ArrayOfString KurBilgisiGetir() const;
    TovekCevapServis EnabizHastaCagirma(const QString &username, const QString &password, const QString &uygulamakod,
                                        const QString &hekimtc, const QString &hastatc) const;
    // Both bool operations throw, instead of returning false, when the answer carries no usable
    // result.
    bool KimlikDogrulama(const QString &adi, const QString &soyadi, const QString &tcno,
                         const QString &dogumyili) const;
    bool GetUserPassword(const QString &key, const QString &klinikid, const QString &password) const;
    ArrayOfString SunucuBilgileriGetir() const;
    TovekCevap getSignList(const QString &_username, const QString &_password, const ArrayOfString &docvalues) const;
    TovekCevap getSignAccessToken(const QString &_username, const QString &_password, const QString &createdUser,
                                  const QString &filename, const QString &fileicerik, const QString &hasta_id) const;
    TovekCevap sendOnamTovek(const HastaOnamFormu &hastaOnam) const;
    TovekCevap getOnamTovek(const HastaOnamFormu &hastaOnam) const;
    TovekCevap getOnamTovekKontur(const HastaOnamFormu &hastaOnam) const;
    TovekCevap getReklams() const;
    TovekCevap getOdemeUrl(const OdemeUrlRequest &odemeIstek) const;
    TovekCevap getOdemeGerceklesti(const OdemeGerceklestiRequest &odemeIstek) const;
    TovekCevap sendSmileDesign(const SmileRequest &smile, const QString &apikey, const QString &demo) const;
    TovekCevap ERaporTokenAl(const ERaporLoginModel &model) const;

  private:
    // Defined only in the source file, so every operation is written there too; each wrapper names
    // its operation and passes arg() pairs in wire order.
    template <class R, class... A> R call(const char *operation, const A &...arguments) const;

    TSoapEndpoint endpoint_;
};

// Shipped values of Tovek.ini [KELVARIS], also written in data/Tovek.ini.
struct TKelvarisSettings {
    // KelvarisEndpoint strips any trailing slashes from this and then appends the service path.
    const char *Server;    // scheme and host (and port) of the central service
    // Used as given when the ini value is empty; the ending '/' is part of the namespace text.
    const char *Namespace; // target namespace of the service, ending in "/"
    // Converted to milliseconds by KelvarisEndpoint; ini values outside 1..86400 fall back to this
    // value.
    int ConnectTimeout;    // seconds
    int Timeout;           // seconds, for the whole call
};
// Both shipped timeouts, 15 and 120 seconds, lie inside the 1..86400 range that the reader
// accepts, so the fallback is always usable.
inline constexpr TKelvarisSettings ShippedKelvarisSettings{"http://kelvaris.invalid", "http://tempuri.org/", 15, 120};

// The endpoint from Tovek.ini [KELVARIS] of the program folder: Server +
// "/kelvaris.asmx", Namespace, ConnectTimeout and Timeout; a missing or
// unusable value takes the shipped one.
TSoapEndpoint KelvarisEndpoint();

// The service at `address` (a full endpoint URL), or at KelvarisEndpoint()
// when it is empty; namespace and timeouts come from the settings.
KelvarisSoap GetKelvarisSoap(const QString &address = QString());

} // namespace kelvaris
