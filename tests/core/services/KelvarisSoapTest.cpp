/*
 * Drives KelvarisSoap against an in-process FakeKelvarisService and checks both directions of each
 * SOAP exchange: the request the fake records as an outline, and the answer the client returns,
 * flattened by dump into one comparable string. The fixture points ProgramFolder at a fresh
 * temporary folder for each test and builds clients aimed at the fake's URL, so no test reads or
 * writes the real Tovek.ini. Tests replace an operation's canned answer with SetAnswer before
 * calling it. The failure helper turns the ESoapError a call throws into its kind, so one table of
 * cases can check many broken answers in a loop. Only the last test lets a fake act as the central
 * service and reads the endpoint from Tovek.ini settings.
 */
#include "FakeKelvarisService.h"
#include "FileNames.h"
#include "IniFiles.h"
#include "Session.h"
#include "kelvaris.h"

#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kelvaris;

namespace {

// Trait that lets dump tell std::vector members, which are dumped item by item, from other class
// types, which are walked member by member.
template <class T> struct IsVector : std::false_type {
};
template <class T> struct IsVector<std::vector<T>> : std::true_type {
};

// Every filled member in wire order, empty ones left out: "{a=1;b=[x|y]}".
template <class T> QString dump(const T &v)
{
    // Strings pass through as they are, so an empty string counts as absent to the enclosing
    // struct.
    if constexpr (std::is_same_v<T, QString>) {
        return v;
    } else if constexpr (std::is_same_v<T, bool>) {
        // false and zero print as empty and so vanish from the enclosing struct; a test that must
        // tell false from missing, such as KimlikDogrulama, converts through QVariant instead.
        return v ? QStringLiteral("true") : QString();
    } else if constexpr (std::is_arithmetic_v<T>) {
        return v ? QString::number(v) : QString();
    } else if constexpr (std::is_same_v<T, QStringList>) {
        // Empty entries stay in the join, so a list holding a, an empty string and c dumps as
        // [a||c].
        return v.isEmpty() ? QString() : QLatin1Char('[') + v.join(QLatin1Char('|')) + QLatin1Char(']');
    } else if constexpr (IsVector<T>::value) {
        QStringList items;
        for (const auto &item : v)
            items << dump(item);
        // Items are kept even when they dump to {}, so two empty structs give [{},{}]; only a list
        // with no items at all disappears.
        return items.isEmpty() ? QString() : QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
    } else {
        QStringList parts;
        // A nested struct with nothing filled dumps to {} and is dropped like an empty value, so a
        // result with only cevapid set to -1 dumps as {cevapid=-1}.
        ForEachMember(v, [&](const char *name, const auto &member) {
            const QString d = dump(member);
            if (!d.isEmpty() && d != QLatin1String("{}"))
                parts << QLatin1String(name) + QLatin1Char('=') + d;
        });
        // The outermost struct always keeps its braces, which is why an empty answer dumps as {}
        // rather than as an empty string.
        return QLatin1Char('{') + parts.join(QLatin1Char(';')) + QLatin1Char('}');
    }
}

// Two products that differ only in serial number, so a request or answer holding both shows
// per-item handling.
const ProductSDBildirim Product1{"08699546090176", "SN1", "B1", "2026-12-31"};
const ProductSDBildirim Product2{"08699546090176", "SN2", "B1", "2026-12-31"};
// Outline the fake records for Product1; several request expectations below are built from it.
const QString Product1Outline = "ProductSDBildirim(gtin=08699546090176,sn=SN1,bn=B1,xd=2026-12-31)";
// Consent form shared by sendOnamTovek and getOnamTovek, whose requests must both carry
// OnamOutline.
const HastaOnamFormu Onam{"K1", "H5", "Ayşe Yılmaz", "10000000146", "05321234567", "S2", "JVBERi0x"};
const QString OnamOutline =
    "hastaOnam(klinikId=K1,hastaId=H5,hastaAdi=Ayşe Yılmaz,tcNo=10000000146,tel=05321234567,sablonId=S2,pdf=JVBERi0x)";

// Fully filled login model whose nested diagnosis and drug lists must appear inside the loginModel
// part of the EreceteGonder outline.
IstemciApiLoginModel loginModel()
{
    IstemciApiLoginModel m{"u",          "p",
                           "t1",         "05321234567",
                           "11223344",   "12345678901",
                           "mp",         "5100",
                           "sk",         "10000000146",
                           "Ayşe",       "Yılmaz",
                           "01.01.1990", "K",
                           "1",          "yp",
                           "P9",         "N",
                           "1",          "R7",
                           "S8",         "Aç karnına değil",
                           {{"K02"}},    {{0, "PAROL", "08699546090176", 1, 0.1f, 1, 3, 2, 1, "Tok"}}};
    return m;
}

// Payment request with an address holding &, < and >, a date beyond 32 bits, a negative date and a
// fractional amount, so the outline shows escaping, wide and signed integers and decimal text
// surviving the trip.
OdemeUrlRequest odemeUrlRequest()
{
    OdemeUrlRequest r;
    r.sube_id = "none";
    r.tutar = 1250.75;
    r.klinikId = "K1";
    r.uuid = "U1";
    r.hastaId = "H5";
    r.hastaAdi = "Ayşe";
    r.hastaSoyadi = "Yılmaz";
    r.hastaTel = "05321234567";
    r.hastaEmail = "ayse@example.com";
    r.hastaTc = "10000000146";
    r.hastaAdres = "Moda Cad. 1 & 2 <A>";
    r.hastaAdresIl = "İstanbul";
    r.hastaCreateDate = 1700000000000;
    r.hastaLastLoginDate = -1;
    r.posId = "P1";
    r.apikey = "AK";
    r.secretkey = "SK";
    r.platform = "iyzico";
    return r;
}

// One row of the round-trip table: Call runs the operation on a client and returns a string to
// compare with Answer, while Request is matched against the outline the fake records.
struct TOperationCase {
    const char *Operation;
    std::function<QString(const KelvarisSoap &)> Call;
    QString Request; // outline of the request element
    QString Answer;  // dump of what the call returned
};

std::vector<TOperationCase> operationCases()
{
    // %1 is filled with the notification id each bildirim-style operation's canned answer carries,
    // N-3 to N-5.
    const QString bildirimAnswer = "{cevapid=200;cevapmesaj=Başarılı;sarfbildirimResponse={notificationid=%1;"
                                   "productList=[{gtin=08699546090176;sn=SN1;uc=00000}]}}";
    // Same parameter for postMalIade and postMalDevir, so the two expected requests differ only in
    // the operation name.
    const mal_iade_devir_bildirim iade{"8680001000031", {Product1}};
    const QString iadeOutline = "(_token=tok,param(togln=8680001000031,productList(" + Product1Outline + ")))";
    return {
        {"TovekIslemListe", [](auto &s) { return dump(s.TovekIslemListe()); }, "TovekIslemListe=",
         "[{ISLEM_ID=101;ISLEM_KODU=401.010;SIRANO=1;ISLEMGURUBU=TEŞHİS VE TEDAVİ PLANLAMASI;ISLEMADI=Muayene;"
         "ISLEMADI1=Dişhekimi muayenesi;ISLEMADI2=Examination;BOLGESEL=False;DIS_SECIMI=False;TUTAR=1250,00;"
         "PARABIRIMI=TL;KDV=10;TAHMINI_ISLEM_SURESI=15;TAHMINI_DIS_DURUMU=0;ALT18=True;UST18=True;LOINC=32451-7;"
         "MODELADI=Muayene},{ISLEM_ID=102;ISLEMADI=Kompozit dolgu;TUTAR=2300,00}]"},
        {"SKRSIlacListe", [](auto &s) { return dump(s.SKRSIlacListe()); }, "SKRSIlacListe=",
         "[{ilacID=12345;ilacName=PAROL 500 MG TABLET;barkod=8699546090176;atcKod=N02BE01;atcAdi=PARASETAMOL;"
         "firmaAdi=ATABAY;ilacAciklama=Ağrı kesici;aktifDate=2020-01-01},{ilacID=-7;ilacName=A & B <C> \"D\"}]"},
        {"SKRSYabanciHastaTuru", [](auto &s) { return dump(s.SKRSYabanciHastaTuru()); },
         "SKRSYabanciHastaTuru=", "[{ID=1;strTurizmTuru=Sağlık Turizmi},{ID=2;strTurizmTuru=Turistin Sağlığı}]"},
        {"SKRSIslemListe",
         [](auto &s) {
             // The result is discarded and the expected answer is empty, so this row checks only
             // that the call succeeds and sends the right request.
             s.SKRSIslemListe();
             return QString();
         },
         "SKRSIslemListe=", ""},
        {"SKRSGetUlke", [](auto &s) { return dump(s.SKRSGetUlke()); }, "SKRSGetUlke=",
         "[{ID=90;ULKE=Türkiye;UYRUK=TC;KOD=TR;TOVEKID=1;SIRANO=1},"
         "{ID=49;ULKE=Almanya;UYRUK=DE;KOD=DE;TOVEKID=-32768;SIRANO=32767}]"},
        {"SKRSTaniListe", [](auto &s) { return dump(s.SKRSTaniListe()); }, "SKRSTaniListe=",
         "[{TaniID=1;Tani=Diş çürüğü;Tani_Kodu=K02},{TaniID=2;Tani=Pulpa hastalıkları;Tani_Kodu=K04.0}]"},
        {"RadyolojiFormuListe", [](auto &s) { return dump(s.RadyolojiFormuListe()); }, "RadyolojiFormuListe=",
         "[{Id=1;strRadyolojiFormu=Panoramik;radyolojiFormuDetays=["
         "{Id=11;strRadyolojiFormuDetay=Kemik kaybı;radyolojiFormuId=1;puan=2},"
         "{Id=12;strRadyolojiFormuDetay=Gömülü diş;radyolojiFormuId=1;puan=3}]},{Id=2;strRadyolojiFormu=Periapikal}]"},
        {"getItsHata", [](auto &s) { return dump(s.getItsHata()); },
         "getItsHata=", "[{id=1;hatakodu=10201;aciklama=Ürün bulunamadı},{id=2;hatakodu=00000;aciklama=Başarılı}]"},
        {"getAccessToken", [](auto &s) { return dump(s.getAccessToken("its.kullanici", "Gizli&<1>")); },
         "getAccessToken(_username=its.kullanici,_password=Gizli&<1>)",
         "{cevapid=200;cevapmesaj=Başarılı;token=eyJhbGciOi.abc.def}"},
        {"getIlacListesi", [](auto &s) { return dump(s.getIlacListesi("tok")); }, "getIlacListesi(_token=tok)",
         "{cevapid=200;cevapmesaj=Başarılı;drugs={drugList=[{gtin=08699546090176;drugname=PAROL 500 MG;"
         "manufacturerGln=8680001000017;manufacturerName=ATABAY;active=true;imported=false},"
         "{gtin=08699504090110;drugname=MAJEZİK 100 MG;manufacturerGln=8680001000024;manufacturerName=SANOVEL;"
         "active=false;imported=true}]}}"},
        {"getPaketAlim",
         [](auto &s) {
             // The braced fields follow the order of the expected outline: source, destination,
             // flag, start date, end date.
             return dump(s.getPaketAlim("tok", {"8680001000017", "8680001000024", 1, "2024-01-01", "2024-01-31"}));
         },
         "getPaketAlim(_token=tok,param(SourceGln=8680001000017,DestinationGln=8680001000024,"
         "BringNotReceivedTransferInfo=1,StartDate=2024-01-01,EndDate=2024-01-31))",
         "{cevapid=200;cevapmesaj=Başarılı;transferDetailsResponse={transferDetails=[{sourceGln=8680001000017;"
         "destinationGln=8680001000024;transferId=T-1;transferDate=2024-01-15}]};transResponse=["
         "{ProductList=[{GTIN=08699546090176;LotNumber=L1;ExpirationDate=2026-12-31;SerialNumbers=[SN1|SN2]}]},"
         "{ProductList=[{GTIN=08699504090110;LotNumber=L2;ExpirationDate=2025-06-30},"
         "{GTIN=08699504090127;LotNumber=L3;ExpirationDate=2025-07-31;SerialNumbers=[SN3]}]}]}"},
        {"postSarfBildirim",
         [](auto &s) {
             return dump(s.postSarfBildirim("tok", {"2024-05-01", "8680001000017", {Product1, Product2}}));
         },
         "postSarfBildirim(_token=tok,param(dt=2024-05-01,fr=8680001000017,productList(" + Product1Outline +
             ",ProductSDBildirim(gtin=08699546090176,sn=SN2,bn=B1,xd=2026-12-31))))",
         "{cevapid=200;cevapmesaj=Başarılı;sarfbildirimResponse={notificationid=N-1;productList=["
         "{gtin=08699546090176;sn=SN1;uc=00000},{gtin=08699546090176;sn=SN2;uc=10201}]}}"},
        // The service's refusal is an answer like any other.
        {"postMalAlim", [](auto &s) { return dump(s.postMalAlim("tok", {{Product1}})); },
         "postMalAlim(_token=tok,param(productList(" + Product1Outline + ")))",
         "{cevapid=-1;cevapmesaj=Token geçersiz}"},
        {"postMalIade", [iade](auto &s) { return dump(s.postMalIade("tok", iade)); }, "postMalIade" + iadeOutline,
         bildirimAnswer.arg("N-3")},
        {"postMalDevir", [iade](auto &s) { return dump(s.postMalDevir("tok", iade)); }, "postMalDevir" + iadeOutline,
         bildirimAnswer.arg("N-4")},
        {"postDeaktivasyonBildirim",
         [](auto &s) {
             return dump(s.postDeaktivasyonBildirim(
                 "tok", {"2024-05-02", "8680001000017", "10", "Kırık ambalaj", {"2024-05-02", "F-12"}, {Product1}}));
         },
         "postDeaktivasyonBildirim(_token=tok,param(dt=2024-05-02,frGln=8680001000017,ds=10,description=Kırık ambalaj,"
         "document(dd=2024-05-02,dn=F-12),productList(" +
             Product1Outline + ")))",
         bildirimAnswer.arg("N-5")},
        {"EreceteGonder",
         [](auto &s) {
             // EreceteGonder returns a plain string, so it is compared directly without dump.
             return s.EreceteGonder(loginModel(), {{"K02"}, {"K04.0"}},
                                    {{1, "MAJEZİK", "08699504090110", 2, 2.5f, 2, 3, 1, 1, ""}});
         },
         "EreceteGonder(loginModel(kullaniciKodu=u,parola=p,takipNo=t1,hastaGsm=05321234567,tesisKodu=11223344,"
         "doktorTc=12345678901,doktorMedulaPassword=mp,doktorBransKodu=5100,doktorSertifikaKodu=sk,"
         "hastaTc=10000000146,hastaAdi=Ayşe,hastaSoyadi=Yılmaz,hastaDogumTarihi=01.01.1990,hastaCinsiyeti=K,"
         "hastaSigortaliTuru=1,yuPass=yp,protokolNo=P9,provizyonTip=N,receteAltTuru=1,hastaneReferansNumarasi=R7,"
         "sysTakipNo=S8,receteAciklama=Aç karnına değil,taniListesi(IstemciApiTaniModel(taniKodu=K02)),"
         "ilacListesi(IstemciApiIlacModel(ilacHariciUrunMu=0,urunAdi=PAROL,gtin=08699546090176,doz1=1,doz2=0.1,"
         "periyod=1,periyodBirimi=3,kutu=2,kullanimSekli=1,aciklama=Tok))),"
         "tanimodel(IstemciApiTaniModel(taniKodu=K02),IstemciApiTaniModel(taniKodu=K04.0)),"
         "ilacModel(IstemciApiIlacModel(ilacHariciUrunMu=1,urunAdi=MAJEZİK,gtin=08699504090110,doz1=2,doz2=2.5,"
         "periyod=2,periyodBirimi=3,kutu=1,kullanimSekli=1,aciklama=)))",
         "https://erecete.example/recete?id=42&t=x"},
        {"KurBilgisiGetir", [](auto &s) { return dump(s.KurBilgisiGetir()); },
         "KurBilgisiGetir=", "[32,1234|35,0011|41,9]"},
        {"EnabizHastaCagirma",
         [](auto &s) { return dump(s.EnabizHastaCagirma("kurum", "sifre", "UYG", "12345678901", "10000000146")); },
         "EnabizHastaCagirma(username=kurum,password=sifre,uygulamakod=UYG,hekimtc=12345678901,hastatc=10000000146)",
         "{durum=1;sonuc=TOKEN123;mesaj=Başarılı}"},
        {"KimlikDogrulama",
         [](auto &s) { return QVariant(s.KimlikDogrulama("AYŞE", "YILMAZ", "10000000146", "1990")).toString(); },
         "KimlikDogrulama(adi=AYŞE,soyadi=YILMAZ,tcno=10000000146,dogumyili=1990)", "true"},
        {"GetUserPassword", [](auto &s) { return QVariant(s.GetUserPassword("k", "K1", "pw")).toString(); },
         "GetUserPassword(key=k,klinikid=K1,password=pw)", "false"},
        {"SunucuBilgileriGetir", [](auto &s) { return dump(s.SunucuBilgileriGetir()); }, "SunucuBilgileriGetir=",
         "[XQMQqBMa/C9oVHSGjARxcyM3|ngulcuD8QZzWZBH|XQMQqBMa|30xovHtvFQD|SYf4HvGymN6POhFy4dVZ|BY4n3daV4U8Z+RP|"
         "hE8ojGKBI/B]"},
        {"getSignList",
         [](auto &s) {
             return dump(s.getSignList("imza", "pw", {"DOC-1", "DOC-2"}));
         },
         "getSignList(_username=imza,_password=pw,docvalues(string=DOC-1,string=DOC-2))",
         "{cevapid=200;cevapmesaj=Başarılı;signedDocuments=[DOC-1|DOC-2]}"},
        {"getSignAccessToken",
         [](auto &s) { return dump(s.getSignAccessToken("imza", "pw", "ADMIN", "", "JVBERi0xLjQ=", "H5")); },
         "getSignAccessToken(_username=imza,_password=pw,createdUser=ADMIN,filename=,fileicerik=JVBERi0xLjQ=,"
         "hasta_id=H5)",
         "{cevapid=200;cevapmesaj=Başarılı;signResponse={docid=D-77;doclink=https://imza.example/d/77}}"},
        {"sendOnamTovek", [](auto &s) { return dump(s.sendOnamTovek(Onam)); }, "sendOnamTovek(" + OnamOutline + ")",
         "{cevapid=200;cevapmesaj=Başarılı;receiveOnamForm={version=3;id=ONAM-9;klinikId=K1;hastaId=H5;"
         "hastaAdi=Ayşe Yılmaz;tcNo=10000000146;tel=05321234567;tarih=2024-05-01;sablonId=S2;pdfPath=/onam/9.pdf;"
         "imzaliPdfPath=/onam/9-imzali.pdf;onay=False;url=https://onay.example/9}}"},
        {"getOnamTovek", [](auto &s) { return dump(s.getOnamTovek(Onam)); }, "getOnamTovek(" + OnamOutline + ")",
         "{cevapid=200;cevapmesaj=Başarılı;signedDocuments=[DOC-9];responseOnams=["
         "{version=1;id=ONAM-1;hastaId=H5;onay=True;url=https://onay.example/1},"
         "{version=2;id=ONAM-2;hastaId=H5;onay=False}]}"},
        {"getOnamTovekKontur",
         [](auto &s) {
             // Only klinikId is set; the expected outline shows the other members still sent as
             // empty elements, unlike dump, which drops them.
             HastaOnamFormu kontur;
             kontur.klinikId = "K1";
             return dump(s.getOnamTovekKontur(kontur));
         },
         "getOnamTovekKontur(hastaOnam(klinikId=K1,hastaId=,hastaAdi=,tcNo=,tel=,sablonId=,pdf=))",
         "{cevapid=200;cevapmesaj=Başarılı;token=150}"},
        {"getReklams", [](auto &s) { return dump(s.getReklams()); }, "getReklams=",
         "{cevapid=200;receiveReklam={strLink=https://haber.example/r42.png;strBaslik=Yeni sürüm;"
         "strResimYol=/reklam/r42.png;siraNo=3;tTarih=2024-06-01;id=42}}"},
        {"getOdemeUrl", [](auto &s) { return dump(s.getOdemeUrl(odemeUrlRequest())); },
         "getOdemeUrl(odemeIstek(sube_id=none,tutar=1250.75,klinikId=K1,uuid=U1,hastaId=H5,hastaAdi=Ayşe,"
         "hastaSoyadi=Yılmaz,hastaTel=05321234567,hastaEmail=ayse@example.com,hastaTc=10000000146,"
         "hastaAdres=Moda Cad. 1 & 2 <A>,hastaAdresIl=İstanbul,hastaCreateDate=1700000000000,hastaLastLoginDate=-1,"
         "posId=P1,apikey=AK,secretkey=SK,platform=iyzico))",
         "{cevapid=200;cevapmesaj=Başarılı;odemeUrlResponse={status=success;conversationId=C-1;"
         "paymentPageUrl=https://odeme.example/1;payWithIyzicoPageUrl=https://iyzi.example/1}}"},
        {"getOdemeGerceklesti",
         [](auto &s) {
             return dump(s.getOdemeGerceklesti({{"U1", "U2"}}));
         },
         "getOdemeGerceklesti(odemeIstek(uuids(string=U1,string=U2)))",
         "{cevapid=200;cevapmesaj=Başarılı;odemeGerceklestiResponse={odemeSonucs=[{uuid=U1;odendi=True},"
         "{uuid=U2;odendi=False}]}}"},
        {"sendSmileDesign",
         [](auto &s) {
             return dump(s.sendSmileDesign({"Ali", "Veli", "ali@example.com", "05321234567", "77"}, "KEY", "true"));
         },
         "sendSmileDesign(smile(name=Ali,surname=Veli,email=ali@example.com,phone=05321234567,tovek_patient_id=77),"
         "apikey=KEY,demo=true)",
         "{cevapid=200;cevapmesaj=Başarılı;smileResponse={statusCode=201;isSuccess=true;errorMessages=[uyarı 1];"
         "result={link=https://smile.example/1;id=S-1}}}"},
        {"ERaporTokenAl",
         [](auto &s) {
             return dump(s.ERaporTokenAl({"dr", "pw", "12345678901", "10000000146"}));
         },
         "ERaporTokenAl(model(username=dr,password=pw,identityNumber=12345678901,hastaTCKN=10000000146))",
         "{cevapid=200;cevapmesaj=Başarılı;token=ER-TOKEN}"},
    };
}

// Wraps a body in a SOAP 1.1 envelope with the xsi prefix declared, so bodies can use xsi:nil.
QByteArray envelope(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><soap:Body>" +
           body + "</soap:Body></soap:Envelope>";
}

// getReklams answer around the given result content, with the service namespace on the response
// element.
QByteArray reklamsAnswer(const QByteArray &result)
{
    return envelope("<getReklamsResponse xmlns=\"http://tempuri.org/\">" + result + "</getReklamsResponse>");
}

// SOAP 1.1 fault whose faultcode and faultstring FaultCarriesTheServiceText expects back verbatim
// in the error.
const QByteArray ServerFault = envelope("<soap:Fault><faultcode>soap:Server</faultcode>"
                                        "<faultstring>Sunucu hatası: nesne başvurusu yok</faultstring>"
                                        "<detail /></soap:Fault>");

// Fixture that swaps ProgramFolder for a temporary folder around each test, so settings files
// written during a test vanish with the folder.
class KelvarisSoapTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Saved so TearDown can restore the folder for whatever runs next.
        savedFolder_ = ProgramFolder;
        ProgramFolder = dir_.path();
    }
    void TearDown() override { ProgramFolder = savedFolder_; }

    // Client aimed at this fixture's fake with a fixed 5 s connect timeout; tests pass a shorter
    // total timeout or a smaller answer cap to reach the timeout and size-limit errors.
    KelvarisSoap client(int timeoutMs = 10000, qint64 maxAnswerBytes = 128 * 1024 * 1024) const
    {
        TSoapEndpoint e;
        e.Url = fake_.Url();
        e.Namespace = "http://tempuri.org/";
        e.ConnectTimeoutMs = 5000;
        e.TimeoutMs = timeoutMs;
        e.MaxAnswerBytes = maxAnswerBytes;
        return KelvarisSoap(e);
    }

    // Declared before fake_, so by the language's member order the temporary folder exists before
    // the fake is built and is destroyed after it.
    QTemporaryDir dir_;
    QString savedFolder_;
    FakeKelvarisService fake_;
};

// The kind of error a call ends with, or none.
std::optional<ESoapError::Kind> failure(const std::function<void()> &call, QString *message = nullptr)
{
    // Only ESoapError is caught; any other exception escapes and fails the test, and a normal
    // return gives nullopt.
    try {
        call();
    } catch (const ESoapError &e) {
        if (message)
            *message = e.message();
        return e.kind();
    }
    return std::nullopt;
}

} // namespace

TEST_F(KelvarisSoapTest, EveryOperationSendsItsRequestAndReadsItsAnswer)
{
    const auto cases = operationCases();
    // Pins the table size, so a row removed by mistake is noticed.
    ASSERT_EQ(cases.size(), 32u);
    const KelvarisSoap soap = client();
    for (const TOperationCase &c : cases) {
        SCOPED_TRACE(c.Operation);
        // Counting requests before and after each call means every operation must send exactly one
        // request.
        const size_t before = fake_.Requests().size();
        QString answer;
        // ASSERT_NO_THROW stops at the first row that throws, and SCOPED_TRACE names its
        // operation.
        ASSERT_NO_THROW(answer = c.Call(soap));
        EXPECT_EQ(answer, c.Answer);
        const auto requests = fake_.Requests();
        ASSERT_EQ(requests.size(), before + 1);
        const FakeKelvarisService::Request &r = requests.back();
        EXPECT_EQ(r.Method, "POST");
        EXPECT_EQ(r.Path, "/kelvaris.asmx");
        EXPECT_EQ(r.ContentType, "text/xml; charset=utf-8");
        // The SOAPAction header is the namespace followed by the operation name, inside double
        // quotes.
        EXPECT_EQ(r.SoapAction, "\"http://tempuri.org/" + QByteArray(c.Operation) + '"');
        EXPECT_EQ(r.Operation, c.Operation);
        EXPECT_EQ(r.Namespace, "http://tempuri.org/");
        EXPECT_TRUE(r.OneNamespace);
        EXPECT_EQ(r.Outline, c.Request);
    }
}

TEST_F(KelvarisSoapTest, FailuresReachTheCallerAsErrors)
{
    struct Case {
        const char *Name;
        FakeKelvarisService::Answer Answer;
        ESoapError::Kind Kind;
    };
    // 5000 levels of nesting, expected to be refused as malformed.
    const QByteArray deep = QByteArray("<a>").repeated(5000) + QByteArray("</a>").repeated(5000);
    // "fault with 200" shows a fault is recognised from the body whatever the status; the timeout
    // case is the only one with a nonzero third value, 3000, against the client's 500 ms limit;
    // "another operation's answer" is refused because the response element does not belong to the
    // operation called.
    const Case cases[] = {
        {"fault", {500, ServerFault, 0}, ESoapError::Kind::Fault},
        {"fault with 200", {200, ServerFault, 0}, ESoapError::Kind::Fault},
        {"http error page", {503, "<html><body>Bakımda</body></html>", 0}, ESoapError::Kind::Http},
        {"http error, empty", {404, "", 0}, ESoapError::Kind::Http},
        {"timeout", {200, FakeKelvarisService::RecordedAnswer("getReklams"), 3000}, ESoapError::Kind::Timeout},
        {"not xml", {200, "<html><body>Merhaba</body></html>", 0}, ESoapError::Kind::Malformed},
        {"truncated",
         {200, FakeKelvarisService::RecordedAnswer("getReklams").left(300), 0},
         ESoapError::Kind::Malformed},
        {"no envelope", {200, "<getReklamsResponse xmlns=\"http://tempuri.org/\"/>", 0}, ESoapError::Kind::Malformed},
        {"soap 1.2 envelope",
         {200,
          "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\"><env:Body><getReklamsResponse/>"
          "</env:Body></env:Envelope>",
          0},
         ESoapError::Kind::Malformed},
        {"empty body", {200, envelope(""), 0}, ESoapError::Kind::Malformed},
        {"another operation's answer",
         {200, FakeKelvarisService::RecordedAnswer("getAccessToken"), 0},
         ESoapError::Kind::Malformed},
        {"deep nesting", {200, envelope(deep), 0}, ESoapError::Kind::Malformed},
    };
    // A 500 ms total timeout keeps the timeout case short.
    const KelvarisSoap soap = client(500);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case replaces the previous canned answer for getReklams.
        fake_.SetAnswer("getReklams", c.Answer);
        QString message;
        EXPECT_EQ(failure([&] { soap.getReklams(); }, &message), c.Kind);
        // Every kind of error must carry some text.
        EXPECT_FALSE(message.isEmpty());
    }
}

TEST_F(KelvarisSoapTest, FaultCarriesTheServiceText)
{
    // Status 500 with a fault body: the error must keep both the fault fields and the HTTP status.
    fake_.SetAnswer("getReklams", {500, ServerFault, 0});
    try {
        client().getReklams();
        FAIL() << "no error";
    } catch (const ESoapError &e) {
        EXPECT_EQ(e.kind(), ESoapError::Kind::Fault);
        EXPECT_EQ(e.message(), "Sunucu hatası: nesne başvurusu yok");
        EXPECT_EQ(e.faultCode(), "soap:Server");
        EXPECT_EQ(e.httpStatus(), 500);
    }
}

TEST_F(KelvarisSoapTest, NoServiceIsATransportError)
{
    QTcpServer closed;
    // Port 0 lets the system pick a free port; closing the server right after leaves that port
    // with nothing listening, so the connection is refused.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    // Starts from the fixture's endpoint, so only the address differs.
    TSoapEndpoint e = client().Endpoint();
    e.Url = QStringLiteral("http://127.0.0.1:%1/kelvaris.asmx").arg(closed.serverPort());
    closed.close();
    EXPECT_EQ(failure([&] { KelvarisSoap(e).getReklams(); }), ESoapError::Kind::Transport);
    // A non-HTTP address is also reported as a transport error.
    e.Url = "file:///etc/passwd";
    EXPECT_EQ(failure([&] { KelvarisSoap(e).getReklams(); }), ESoapError::Kind::Transport);
}

// Hostile answers are refused before anything they declare is expanded or fetched.
TEST_F(KelvarisSoapTest, HostileAnswersAreRefused)
{
    // Body that uses the entity &x; in cevapmesaj; on its own it refers to an entity nothing
    // declares.
    const QByteArray body = "<getReklamsResponse xmlns=\"http://tempuri.org/\"><getReklamsResult>"
                            "<cevapid>200</cevapid><cevapmesaj>&x;</cevapmesaj></getReklamsResult>"
                            "</getReklamsResponse>";
    // Four levels of sixteen: a is 16 characters, b 256, c 4096 and x 65536, all from a few
    // hundred bytes of declarations.
    const QByteArray laughs = "<!DOCTYPE soap:Envelope [<!ENTITY a \"aaaaaaaaaaaaaaaa\">"
                              "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                              "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                              "<!ENTITY x \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>";
    const QByteArray external = "<!DOCTYPE soap:Envelope [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>";
    const QByteArray plain = envelope(body);
    // Position right after the XML declaration, where the DOCTYPE has to go; the +2 skips the ?>
    // itself.
    const qsizetype afterDeclaration = plain.indexOf("?>") + 2;
    const struct {
        const char *Name;
        QByteArray Answer;
    } cases[] = {
        {"entity expansion", QByteArray(plain).insert(afterDeclaration, laughs)},
        {"external entity", QByteArray(plain).insert(afterDeclaration, external)},
        {"undeclared entity", plain},
    };
    const KelvarisSoap soap = client();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        fake_.SetAnswer("getReklams", {200, c.Answer, 0});
        // All three variants must end as Malformed.
        EXPECT_EQ(failure([&] { soap.getReklams(); }), ESoapError::Kind::Malformed);
    }

    // An answer beyond the size limit is cut off and refused.
    fake_.SetAnswer("getReklams", {200,
                                   reklamsAnswer("<getReklamsResult><cevapmesaj>" + QByteArray(200 * 1024, 'x') +
                                                 "</cevapmesaj></getReklamsResult>"),
                                   0});
    // 200 KiB of text against a 64 KiB cap ends as Malformed rather than as a separate size error.
    EXPECT_EQ(failure([&] { client(10000, 64 * 1024).getReklams(); }), ESoapError::Kind::Malformed);
}

TEST_F(KelvarisSoapTest, ValuesOfTheWrongTypeMakeTheAnswerUnreadable)
{
    // Builds a SKRSGetUlke answer with one country holding the given members.
    const auto ulke = [](const QByteArray &members) {
        return envelope("<SKRSGetUlkeResponse xmlns=\"http://tempuri.org/\"><SKRSGetUlkeResult><UlkelerModel>" +
                        members + "</UlkelerModel></SKRSGetUlkeResult></SKRSGetUlkeResponse>");
    };
    const auto kimlik = [](const QByteArray &result) {
        return envelope("<KimlikDogrulamaResponse xmlns=\"http://tempuri.org/\">" + result +
                        "</KimlikDogrulamaResponse>");
    };
    // For ID: non-digit text, a fraction, an empty value and 2147483648, one past the 32-bit int
    // maximum; 32768 is one past the 16-bit range that the round-trip test reaches with
    // TOVEKID=-32768; a 100000-digit SIRANO overflows every built-in integer; evet is no Boolean
    // literal.
    const struct {
        const char *Operation;
        QByteArray Answer;
    } cases[] = {
        {"SKRSGetUlke", ulke("<ID>doksan</ID>")},
        {"SKRSGetUlke", ulke("<ID>90.5</ID>")},
        {"SKRSGetUlke", ulke("<ID></ID>")},
        {"SKRSGetUlke", ulke("<ID>2147483648</ID>")},
        {"SKRSGetUlke", ulke("<TOVEKID>32768</TOVEKID>")},
        {"SKRSGetUlke", ulke("<SIRANO>" + QByteArray(100000, '9') + "</SIRANO>")},
        {"KimlikDogrulama", kimlik("<KimlikDogrulamaResult>evet</KimlikDogrulamaResult>")},
        // A missing Boolean answer is no "false": that would call a valid number wrong.
        {"KimlikDogrulama", kimlik("")},
        {"KimlikDogrulama", kimlik("<KimlikDogrulamaResult xsi:nil=\"true\" />")},
    };
    const KelvarisSoap soap = client();
    for (const auto &c : cases) {
        // The whole answer is the trace, so a failing case shows what it sent.
        SCOPED_TRACE(c.Answer.data());
        fake_.SetAnswer(c.Operation, {200, c.Answer, 0});
        QString message;
        EXPECT_EQ(failure(
                      [&] {
                          if (QByteArray(c.Operation) == "SKRSGetUlke")
                              soap.SKRSGetUlke();
                          else
                              soap.KimlikDogrulama("A", "B", "1", "1990");
                      },
                      &message),
                  ESoapError::Kind::Malformed);
        EXPECT_LT(message.size(), 200); // a huge value is not copied into the message
    }
}

TEST_F(KelvarisSoapTest, MissingAndUnknownElementsGiveEmptyMembers)
{
    const KelvarisSoap soap = client();
    // Four answers: no result element, a nil result, a single member, and one that mixes comments,
    // a processing instruction, CDATA, unknown elements and loose number forms.
    const struct {
        QByteArray Answer;
        QString Dump;
    } cases[] = {
        {reklamsAnswer(""), "{}"},
        {reklamsAnswer("<getReklamsResult xsi:nil=\"true\" />"), "{}"},
        {reklamsAnswer("<getReklamsResult><cevapid>-1</cevapid></getReklamsResult>"), "{cevapid=-1}"},
        // Comments, processing instructions, CDATA and elements this client does not know.
        {reklamsAnswer("<!-- not shown --><?app run?><getReklamsResult><yeniAlan><a>1</a></yeniAlan>"
                       "<cevapid><![CDATA[2]]>00</cevapid><receiveReklam><id>7</id><bilinmeyen/></receiveReklam>"
                       "<smileResponse><statusCode> +12 </statusCode><isSuccess>1</isSuccess>"
                       "<errorMessages><string>a</string><string xsi:nil=\"true\"/><string>c</string><int>4</int>"
                       "</errorMessages></smileResponse></getReklamsResult>"),
         "{cevapid=200;receiveReklam={id=7};smileResponse={statusCode=12;isSuccess=true;errorMessages=[a||c]}}"},
    };
    // In the last case the CDATA 2 and the text 00 join into 200, yeniAlan and bilinmeyen are
    // skipped, " +12 " reads as 12, 1 reads as true, the nil string becomes an empty entry and the
    // int element is left out of the string list, giving [a||c].
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Answer.data());
        fake_.SetAnswer("getReklams", {200, c.Answer, 0});
        QString d;
        ASSERT_NO_THROW(d = dump(soap.getReklams()));
        EXPECT_EQ(d, c.Dump);
    }

    // A response element with no result gives an empty list rather than an error.
    fake_.SetAnswer("TovekIslemListe", {200, envelope("<TovekIslemListeResponse xmlns=\"http://tempuri.org/\"/>"), 0});
    EXPECT_TRUE(soap.TovekIslemListe().empty());
    fake_.SetAnswer("EreceteGonder", {200, envelope("<EreceteGonderResponse xmlns=\"http://tempuri.org/\"/>"), 0});
    // Likewise, the string-valued operation gives an empty string, here called with default-built
    // arguments.
    EXPECT_EQ(soap.EreceteGonder({}, {}, {}), "");
}

TEST_F(KelvarisSoapTest, HugeTextsArriveWhole)
{
    // 8 MiB of text, well under the default 128 MiB cap.
    const QByteArray big(8 * 1024 * 1024, 'x');
    fake_.SetAnswer("getReklams", {200,
                                   reklamsAnswer("<getReklamsResult><cevapid>200</cevapid><cevapmesaj>" + big +
                                                 "&amp;</cevapmesaj></getReklamsResult>"),
                                   0});
    const TovekCevap answer = client().getReklams();
    EXPECT_EQ(answer.cevapid, "200");
    // The +1 is for &amp; decoded to a single &, which endsWith checks sits at the very end, after
    // all the x's.
    EXPECT_EQ(answer.cevapmesaj.size(), big.size() + 1);
    EXPECT_TRUE(answer.cevapmesaj.endsWith("x&"));
}

TEST_F(KelvarisSoapTest, TextsTravelAsTheyAre)
{
    // Characters XML cannot carry at all are dropped; everything else arrives unchanged.
    client().getAccessToken(" Çağrı\tŞ\nİ ", QString("x\x01y\x0bz") + QChar(0xD800) + "😀<&>\"'");
    // Tab, newline and the edge spaces survive; the control characters 0x01 and 0x0B and the lone
    // surrogate 0xD800 are dropped; the emoji and <&>"' arrive unchanged after escaping.
    EXPECT_EQ(fake_.Requests().back().Outline, "getAccessToken(_username= Çağrı\tŞ\nİ ,_password=xyz😀<&>\"')");
}

TEST_F(KelvarisSoapTest, NumbersTravelAsTheSchemaWritesThem)
{
    // Shortest text that reads back to the same value; no locale decimal comma.
    OdemeUrlRequest r;
    // r and ilac are reused across cases and only tutar and doz2 change, so their other members
    // stay at their defaults.
    IstemciApiIlacModel ilac;
    // 1.0f/3 needs eight digits, 0.33333334, to read back as the same float; 1e21 and 1e-7 take
    // exponent form; the infinities and NaN use the XML Schema spellings INF, -INF and NaN.
    const struct {
        double Tutar;
        float Doz2;
        const char *TutarText, *Doz2Text;
    } cases[] = {
        {0, 0, "0", "0"},
        {0.1, 0.1f, "0.1", "0.1"},
        {-1234567.891, 1.0f / 3, "-1234567.891", "0.33333334"},
        {1e21, 1e-7f, "1e+21", "1e-07"},
        {std::numeric_limits<double>::infinity(), -std::numeric_limits<float>::infinity(), "INF", "-INF"},
        {std::numeric_limits<double>::quiet_NaN(), 2.5f, "NaN", "2.5"},
    };
    const KelvarisSoap soap = client();
    for (const auto &c : cases) {
        r.tutar = c.Tutar;
        ilac.doz2 = c.Doz2;
        soap.getOdemeUrl(r);
        soap.EreceteGonder({}, {}, {ilac});
        const auto requests = fake_.Requests();
        // The second-to-last request is getOdemeUrl and the last is EreceteGonder; the commas
        // around the value stop a longer number from matching as a prefix.
        EXPECT_TRUE(requests[requests.size() - 2].Outline.contains(QStringLiteral(",tutar=%1,").arg(c.TutarText)))
            << requests[requests.size() - 2].Outline.toStdString();
        EXPECT_TRUE(requests.back().Outline.contains(QStringLiteral(",doz2=%1,").arg(c.Doz2Text)))
            << requests.back().Outline.toStdString();
    }
}

TEST_F(KelvarisSoapTest, TheDefaultServiceComesFromTovekIni)
{
    // No Tovek.ini: the shipped values.
    TSoapEndpoint e = KelvarisEndpoint();
    // With ProgramFolder an empty temporary folder there is no Tovek.ini, so the shipped defaults
    // apply; they hold timeouts in seconds, and the endpoint holds milliseconds.
    EXPECT_EQ(e.Url, QLatin1String(ShippedKelvarisSettings.Server) + "/kelvaris.asmx");
    EXPECT_EQ(e.Namespace, ShippedKelvarisSettings.Namespace);
    EXPECT_EQ(e.ConnectTimeoutMs, ShippedKelvarisSettings.ConnectTimeout * 1000);
    EXPECT_EQ(e.TimeoutMs, ShippedKelvarisSettings.Timeout * 1000);

    // The shipped file holds the same values.
    const QString dataDir = qEnvironmentVariable("TOVEK_DATA_DIR", QStringLiteral(TOVEK_SOURCE_DIR "/data"));
    const TIniFile shipped(dataDir + "/Tovek.ini");
    EXPECT_EQ(shipped.ReadString("KELVARIS", "Server", ""), ShippedKelvarisSettings.Server);
    EXPECT_EQ(shipped.ReadString("KELVARIS", "Namespace", ""), ShippedKelvarisSettings.Namespace);
    EXPECT_EQ(shipped.ReadInteger("KELVARIS", "ConnectTimeout", 0), ShippedKelvarisSettings.ConnectTimeout);
    EXPECT_EQ(shipped.ReadInteger("KELVARIS", "Timeout", 0), ShippedKelvarisSettings.Timeout);

    const QString ini = ProgramPath("Tovek.ini");
    {
        // While it lives, the fake acting as central service sets the Server entry in Tovek.ini,
        // as the check after the block shows.
        FakeKelvarisService central;
        central.UseAsCentralService();
        TIniFile(ini).WriteString("KELVARIS", "Namespace", "https://example.org/ks/");
        TIniFile(ini).WriteString("KELVARIS", "Timeout", "0"); // unusable: shipped value
        e = KelvarisEndpoint();
        EXPECT_EQ(e.Url, central.Url());
        EXPECT_EQ(e.TimeoutMs, ShippedKelvarisSettings.Timeout * 1000);

        // The Namespace written to Tovek.ini must reach both the SOAPAction header and the
        // request's element namespace.
        EXPECT_EQ(GetKelvarisSoap().getReklams().cevapid, "200");
        ASSERT_EQ(central.Requests().size(), 1u);
        EXPECT_EQ(central.Requests()[0].SoapAction, "\"https://example.org/ks/getReklams\"");
        EXPECT_EQ(central.Requests()[0].Namespace, "https://example.org/ks/");

        // An explicit address wins over the setting.
        EXPECT_EQ(GetKelvarisSoap(fake_.Url()).Endpoint().Url, fake_.Url());
    }
    // The service's setting is taken back when it goes.
    EXPECT_EQ(TIniFile(ini).ReadString("KELVARIS", "Server", "gone"), "gone");
    // Only the Server entry goes with the service; the Namespace the test wrote stays.
    EXPECT_EQ(TIniFile(ini).ReadString("KELVARIS", "Namespace", ""), "https://example.org/ks/");
}
