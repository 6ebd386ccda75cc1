/*
 * Builds the permission catalogue the user editor lists, and answers rights questions from the
 * KULLANICIYETKILERI rows of one user. The catalogue is made once from the right, group and
 * separator helpers, and FindCatalogueRight walks its two levels to find a code's caption and
 * group. Every check ends in holds or holdsFlag. For user "0" these pass at once. For anyone else,
 * findUserRow loads the rows into the shared DBScratchSet and leaves the cursor on the matching
 * row, so holdsFlag can read a flag column from it. The Check routines wrap the silent answers in
 * tellRefusal, which shows the matching warning text only when the answer is no.
 */
#include "Rights.h"

#include "Database.h"
#include "Lib_TovekMessage.h"
#include "SqlText.h"

namespace {

// A leaf node with no children.
TRightNode right(int code, const char *caption)
{
    // The caption bytes are read as UTF-8, so the non-ASCII letters of the captions below come
    // through intact.
    return {TRightNode::Right, code, QString::fromUtf8(caption), {}};
}

// The rights are taken by value and moved into the node, so a braced list passed in is not copied
// a second time.
TRightNode group(int code, const char *caption, std::vector<TRightNode> rights)
{
    return {TRightNode::Group, code, QString::fromUtf8(caption), std::move(rights)};
}

TRightNode separator()
{
    // Code -1 and no children: FindCatalogueRight skips it, because it is not of kind Right and
    // has nothing to scan. The caption is a row of 93 dashes for the editor's list.
    return {TRightNode::Separator, -1, QString(93, QLatin1Char('-')), {}};
}

std::vector<TRightNode> makeCatalogue()
{
    // The order here is the display order, and FindCatalogueRight returns the first match in it.
    // Several groups share their number with their first right (1050, 1070, 1080, 2300). A lookup
    // still returns the child, since a Group node never matches directly. The two groups marked -1
    // have no code of their own.
    return {
        group(1000, "Hasta Takip",
              {
                  right(1010, "Hasta Kartları"),
                  right(1012, "Anlaşmalı Kurum & Rehber Seçme Yetkisi"),
                  right(1011, "Tüm Hasta Listesi Alma"),
                  right(1020, "Etiket Basımı"),
                  right(1040, "Tedavi Durumu Belirleme"),
                  right(1090, "Anemnez"),
                  right(1100, "Aile Grubu"),
                  right(1110, "Gönderdiği Hastalar"),
                  right(1120, "Randevulari"),
                  right(1140, "Ödeme Not Girme"),
                  right(1160, "Onam Formları"),
                  right(1161, "Dosya Numarası Değiştirme Yetkisi"),
                  right(1162, "Telefon Görme Yetkisi"),
                  right(1163, "KVKK Onay SMS Gönderme Yetkisi"),
                  right(1164, "Silinen Hastaları Geri Getirme Yetkisi"),
              }),
        group(1030, "Tedavi",
              {
                  right(10304, "Diagnoz Menüsü"),
                  right(10301, "Plan Menüsü"),
                  right(1031, "Tedavi Menüsü"),
                  right(10306, "Fiyat ve Tutar Değiştirme Yetkisi"),
                  right(10316, "Tedavi Ekranı Fiyatları Göremez (Ters Yetki)"),
                  right(10303, "Geçmiş Tarihli İşlemlerde Değiştirme Yetkisi"),
                  right(10302, "Plandan Aktarım Yetkisi"),
                  right(1033, "Tedavi Hesap Özeti"),
                  right(10309, "Plan Hesap Özeti"),
                  right(1035, "Kesinlestirme ve Korumaya Alma Yetkisi"),
                  right(1036, "Korumaya kaldırma yetkisi"),
                  right(1034, "Doktor Seçme Yetkisi"),
                  right(1037, "Tedavi Ayarları"),
                  right(10305, "Fiyatlari Saklama Yetkisi"),
                  right(10314, "Tedavi İşlemlerinde İşlem Adı Değiştirme Yetkisi"),
                  right(10307, "Doktor Plan Aktarım Doktor Değiştirme Yetkisi"),
                  right(10308, "Tüm Tedavi Silme Yetkisi"),
                  right(10310, "Tedavi Notları"),
                  right(10311, "Masraf Görme Yetkisi"),
                  right(10312, "Tedavi RPT Ekleme Yetkisi"),
                  right(10313, "Uzun Not Yetkisi"),
                  right(10315, "Tedavi Onay Yetkisi"),
                  right(10317, "Harizmi Düşme Riski Değerlendirme"),
                  right(10318, "Hasta Konsültasyon Yetkisi"),
              }),
        group(1050, "Hasta Hesabı",
              {
                  right(1050, "Hasta Hesap Menüsü"),
                  right(1051, "Fatura"),
                  right(1052, "Kasa Seçme Yetkisi"),
                  right(1053, "Pos Seçme Yetkisi"),
                  right(1054, "Banka Seçme Yetkisi"),
                  right(1055, "Çek Portföy Seçme Yetkisi"),
                  right(1056, "Senet Portföy Seçme Yetkisi"),
                  right(1057, "Ödeme Tarihi Değiştirme Yetkisi"),
                  right(1058, "Makbuz Kesme Yetkisi"),
                  right(1059, "Ödeme SMS Gönderme"),
                  right(1060, "Borç SMS Gönderme"),
              }),
        group(1070, "Görüntüleri",
              {
                  right(1070, "Görüntüleme"),
                  right(1071, "Dicom"),
                  right(1072, "Kamera"),
                  right(1073, "RVG"),
                  right(1074, "Doktor Seçme"),
                  right(1075, "Dosya Menüsü"),
              }),
        group(1080, "Reçeteler ",
              {
                  right(1080, "Reçete Ekranı"),
                  right(1081, "İlaç Tanımlama Ekranı"),
                  right(1082, "Reçete Şablonu Ekranı"),
              }),
        group(1060, "Laboratuvar",
              {
                  right(1061, "Laboratuvar işlem menüsü"),
                  right(1062, "Doktor seçme yetkisi"),
                  right(1063, "Laboratuvar Durum Tanımlama Yetkisi"),
                  right(1064, "Sterilizasyon İşlem menüsü"),
                  right(1065, "Sterilizasyon Durum Tanımlama Yetkisi"),
              }),
        group(1130, "Kontroller",
              {
                  right(1131, "Kontrol işlem menüsü"),
                  right(1132, "Doktor seçme yetkisi"),
              }),
        group(-1, "Randevu",
              {
                  right(2009, "Randevu Defteri Bütün Doktorları Görebilme"),
                  right(2000, "Randevu Defteri"),
                  right(2004, "Randevu Tüm Günleri Görebilme"),
                  right(2005, "Randevu - Haftalık Defter"),
                  right(2006, "Randevu - Aylık Defter"),
                  right(2001, "Randevu Defteri için Detaylı Raporlama"),
                  right(2002, "Randevu ve Ajanda Defteri Ayarları"),
                  right(2003, "Randevu veya Ajanda Defterleri için Doktor veya Personel Kaynağı Düzenleme"),
                  right(2011, "Randevu Defteri Hasta Arama yapamaz (Ters Yetki)"),
                  right(2100, "Ajanda Defteri"),
                  right(2007, "Randevu Defteri SMS Gönderimi"),
                  right(2010, "Otomatik Kapatma Randevularını Düzenleme"),
              }),
        group(-1, "Hasta Görüşme Ekranı",
              {
                  right(2200, "Hasta Görüşme Takip"),
                  right(2201, "Hasta Görüşme Ayarlar"),
                  right(2202, "Sadece Kendi Görüşmelerini Görme"),
              }),
        group(2300, "SMS - Email",
              {
                  right(2300, "Toplu SMS ve Email İşlemleri"),
                  right(2301, "Sms - Mail Ayarları"),
              }),
        group(2400, "Sorgulamalar",
              {
                  right(2417, "Hasta Tahsilatları & Gelir Gider Raporu Tüm Günleri Görebilme"),
                  right(2452, "Doktor Primleri Tüm Günleri Göremez (Ters Yetki)"),
                  right(2412, "Genel Doktor Seçme Yetkisi"),
                  right(2420, "Hasta Tahsilatları"),
                  right(2424, "Hasta İşlem Tahsilat Karşılaştırma"),
                  right(2430, "Hasta Bakiyeleri"),
                  right(2431, "Hasta Bakiyeleri Toplu SMS Gönderme Yetkisi"),
                  right(2440, "Kontrol Sorgulamaları Raporu"),
                  right(2428, "Hasta Referans Raporu"),
                  right(2414, "Tedavi Sorgulaması"),
                  right(2415, "Plan Sorgulaması - CRM"),
                  right(2416, "Tedavi Özet Sorgulama"),
                  right(2427, "TSIM Detaylı Raporu"),
                  right(2425, "Günlük Nakit Pos Ciro Raporu"),
                  right(2421, "Aylık Nakit Pos Ciro Raporu"),
                  right(2422, "Aylik Gider Raporları"),
                  right(2433, "Aylık İşlem Raporları"),
                  right(2419, "Klinik Performans Rapoları"),
                  right(2480, "Fatura Sorgulama Raporu"),
                  right(2460, "Cariye Yapılan Ödemeler"),
                  right(2470, "Borç Bakiyeleri Raporu"),
                  right(2490, "Anlaşmalı Kurum Raporları"),
                  right(2410, "Doktor Primleri - İşlem Ödemeleri Bazlı"),
                  right(2411, "Doktor Primleri - İşlem Bazlı"),
                  right(2413, "Doktor Primleri -  Ayarlar"),
                  right(2492, "Doktor Primleri Tedavi Kitleme Yetkisi"),
                  right(2451, "Geçmiş tarihli masraf tanımlama"),
                  right(2418, "Doktor İşlem Raporları"),
                  right(2423, "Doktor Nakit Pos Ciro Raporları"),
                  right(2426, "Protokol Defteri"),
                  right(2450, "Laboratuvar Sorgulama"),
                  right(2829, "Sterilizasyon Sorgulama"),
                  right(2441, "Kullanıcı Log Raporları"),
                  right(2828, "Sorgu Çalıştır Ekranı"),
                  right(2830, "SKS Kalite Gösterge Raporları"),
                  right(2491, "Personel İzin Yönetim Ekranı"),
                  right(2831, "Ameliyat Yönetim Ekranı"),
                  right(2832, "İlaç Takip Sistemi Ekranı"),
              }),
        separator(),
        group(3000, "Cari Hesap Kartları",
              {
                  right(3001, "Doktor Kartları"),
                  right(3002, "Personel Kartları"),
                  right(3003, "Medikal Firma Kartları"),
                  right(3004, "Laboratuvar Kartları"),
                  right(3005, "Genel Cari Kartlar"),
                  right(3006, "Anlaşmalı Özel Kurum Kartları"),
                  right(3014, "Firma & Avans Tanımlamaları"),
                  right(3007, "Kasa Tanımlamaları"),
                  right(3008, "Banka Tanımlamaları"),
                  right(3009, "POS Tanımlama"),
                  right(3010, "Çek Portföy Tanımlama"),
                  right(3011, "Senet Portföy Tanımlama"),
                  right(3012, "Depo Tanımlamaları"),
                  right(3015, "Silinen Cari Kartlar"),
              }),
        group(3100, "Ödeme İşlemleri Ekranı",
              {
                  right(3110, "Ödeme İşlemleri"),
                  right(3120, "Borç Kayıt İşlemleri"),
                  right(3122, "Virman Yapma Yetkisi"),
                  right(3121, "Korumaya alınan işlemler"),
                  right(3123, "Doktor Ödeme Ekranları"),
                  right(3124, "Personel Ödeme Ekranları"),
                  right(3125, "Laboratuvarlar Ödeme Ekranı"),
                  right(3126, "Medikal Firmalar Ödeme Ekranı"),
                  right(3127, "Genel Cari Kartlar Ödeme Ekranı"),
                  right(3128, "Firma & Kişi Avans Ödeme Ekranı"),
                  right(3129, "Anlaşmalı Kurumlar Ödeme Ekranı"),
                  right(3130, "Kasa Ödeme Ekranı"),
                  right(3135, "Sadece Kendi Kasasını Görsün (Ters Yetki)"),
                  right(3131, "Bankalar Ödeme Ekranı"),
                  right(3132, "Poslar Ödeme Ekranı"),
                  right(3133, "Çekler Ödeme Ekranı"),
                  right(3134, "Senet Ödeme Ekranı"),
              }),
        right(3200, "Gelir - Gider Raporu"),
        right(3201, "Gelir-Gider Raporu Ayarları"),
        right(3202, "Kullanıcı Gelir Gider Raporu ayarındaki kısıtlamalardan etkilensin (Ters Yetki)"),
        right(3600, "Portföy Bakiyeleri"),
        group(3300, "Demirbaş",
              {
                  right(3310, "Demirbaş Kartları"),
                  right(3320, "Demirbaş Bakım Takibi"),
                  right(3330, "Demirbaş Arıza Takibi"),
              }),
        group(3400, "Stok",
              {
                  right(3410, "Stok Kartları"),
                  right(3413, "Stok Kartları Fiyat Görme Yetkisi"),
                  right(3411, "Stok Miktar Görme Yetkisi"),
                  right(3420, "Satınalma"),
                  right(3430, "Stok Hareket"),
                  right(3440, "Talep"),
                  right(3441, "Talep Onaylama Yapabilme"),
                  right(3450, "Teklif"),
                  right(3460, "Tüketim"),
                  right(3461, "Tüketim için Doktor veya Personel Seçimi Yapabilme"),
                  right(3462, "Stok İşlem Paket Tanimlama"),
                  right(3463, "Depo Değiştiremez (Ters Yetki)"),
                  right(3464, "Depolara Göre Stok Sayıları Ekranı"),
              }),
        right(4300, "Döküman Yönetim Ekranı"),
        right(3700, "Kurlar"),
        separator(),
        group(3900, "E-Nabız",
              {
                  right(3910, "E-Nabız Ekranı"),
                  right(3920, "E-Nabız Ayarlar"),
              }),
        separator(),
        right(4000, "Kullanıcı İşlemleri"),
        right(4100, "Ayarlar ve Sabitler"),
        right(4200, "Sadece Yedek Alma"),
        right(4210, "Yedekleme ve Geri Yükleme"),
        right(4220, "Şube Değiştirme Yetkisi"),
        right(4222, "Diğer Şube Hasta Takip"),
        right(4221, "Diğer Şube Randevu Defteri Yetkisi"),
        right(4225, "Diğer Şube Stok Takip Yetkisi"),
        right(4223, "Excele Aktarma Yetkisi"),
        right(4224, "Yazdırma & Şablon Düzenleme Yetkisi"),
    };
}

// Shown only when a Check routine refuses; CheckRight and CheckGroupRight share the entry text.
const QString kEntryRefused = QStringLiteral("Bu menüye giriş yetkiniz bulunmuyor !");
const QString kAddRefused = QStringLiteral("Bu menü için, veri ekleme yetkiniz yok !");
const QString kEditRefused = QStringLiteral("Bu menü için, kaydetme yetkiniz yok !");
const QString kDeleteRefused = QStringLiteral("Bu menü için, silme yetkiniz yok !");

bool isAdministrator(const QString &userId)
{
    // The id text must be exactly "0"; "00" or " 0" go through the normal row lookup.
    return userId == QLatin1String("0");
}

// Loads the user's rows into the shared scratch dataset and moves to the
// first whose `field` equals `value` (letter case ignored); false when none.
bool findUserRow(const QString &userId, const QString &field, const QString &value)
{
    // The dataset is global, so the rows loaded here stay after return, and holdsFlag reads the
    // flag from them.
    TClientDataSet &rows = *DBScratchSet;
    // Closed first: when the read fails for good, no rows of an earlier check remain to answer from.
    rows.Close();
    // The id goes in through QuotedSql as a quoted literal.
    DataSetOpen(rows, QStringLiteral("Select * from KULLANICIYETKILERI Where KULLANICIID = ") + QuotedSql(userId));
    // An open that leaves the dataset inactive answers as a refusal, the same as having no row.
    if (!rows.Active())
        return false;
    // The column is looked up once, outside the loop.
    const TField *column = rows.FieldByName(field);
    // The wanted value is folded once, and each stored value is folded before comparing.
    const QString wanted = FoldCase(value);
    // The loop stops at the first match, so the cursor stays on that row; holdsFlag depends on
    // this when it reads the flag next.
    for (rows.First(); !rows.Eof(); rows.Next())
        if (FoldCase(column->AsString()) == wanted)
            return true;
    // Reached when the user has no rows at all or none of them match.
    return false;
}

bool holds(const QString &userId, const QString &field, const QString &value)
{
    // The administrator case short-circuits: for user "0", no query runs and the scratch dataset
    // is left as it was.
    return isAdministrator(userId) || findUserRow(userId, field, value);
}

// The row for the code exists and its flag is exactly "True".
bool holdsFlag(const QString &userId, const QString &code, const char *flag)
{
    // The administrator gets every add, edit and delete flag without a query.
    if (isAdministrator(userId))
        return true;
    // The flag is read from the row findUserRow stopped on, so the lookup must come first; &&
    // skips the read when no row exists. The comparison is exact, unlike the code match: "true" or
    // "TRUE" refuse.
    return findUserRow(userId, QStringLiteral("YETKIKODU"), code) &&
           DBScratchSet->FieldByName(QLatin1String(flag))->AsString() == QLatin1String("True");
}

// Returns `passed` unchanged, so callers can write `if (!CheckRight(...)) return;` and get the
// warning as a side effect.
bool tellRefusal(bool passed, const QString &message)
{
    // The warning is shown only on refusal; a granted check is silent.
    if (!passed)
        ShowMessageForm(MessageWarning, message);
    return passed;
}

} // namespace

const std::vector<TRightNode> &RightCatalogue()
{
    // Function-local static: it is built on the first call, once even with concurrent callers, and
    // the returned reference stays valid for the rest of the program.
    static const std::vector<TRightNode> catalogue = makeCatalogue();
    return catalogue;
}

// Example: "1051" gives {"1051", "Fatura", "1050", "Hasta Hesabı"}. "3200", a top-level right,
// gives its own code and caption twice. "2000" sits in a group without a code, so its group code
// comes back as "-1".
std::optional<TCatalogueRight> FindCatalogueRight(const QString &code)
{
    for (const TRightNode &node : RightCatalogue()) {
        // Codes are compared as text built by QString::number, so "01051" or " 1051" finds
        // nothing.
        if (node.NodeKind == TRightNode::Right && QString::number(node.Code) == code)
            return TCatalogueRight{code, node.Caption, code, node.Caption};
        // Children are scanned whatever the parent's kind; rights and separators have none, so
        // only groups contribute.
        for (const TRightNode &child : node.Children)
            if (QString::number(child.Code) == code)
                return TCatalogueRight{code, child.Caption, QString::number(node.Code), node.Caption};
    }
    // Returned for group-only codes such as "2400" and for codes in no group, such as "2008".
    return std::nullopt;
}

bool CheckRight(const QString &userId, const QString &code)
{
    // HasRight's answer, plus the entry warning on refusal.
    return tellRefusal(HasRight(userId, code), kEntryRefused);
}

bool CheckGroupRight(const QString &userId, const QString &groupCode)
{
    // Matches the group column each granted row carries. A user passes "2400" as soon as any row
    // of theirs stores 2400 as its group, whichever right that row is for.
    return tellRefusal(holds(userId, QStringLiteral("YETKIGRUPKODU"), groupCode), kEntryRefused);
}

bool HasRight(const QString &userId, const QString &code)
{
    // Only a row for the code is needed; its EKLEME, DUZELTME and SILME flags play no part here.
    return holds(userId, QStringLiteral("YETKIKODU"), code);
}

bool CheckAddRight(const QString &userId, const QString &code)
{
    // Shows the add text; holding the code without EKLEME = "True" still refuses.
    return tellRefusal(HasAddRight(userId, code), kAddRefused);
}

bool HasAddRight(const QString &userId, const QString &code)
{
    // Needs both a row for the code and its EKLEME flag.
    return holdsFlag(userId, code, "EKLEME");
}

bool CheckEditRight(const QString &userId, const QString &code)
{
    // Shows the edit text on refusal.
    return tellRefusal(HasEditRight(userId, code), kEditRefused);
}

bool HasEditRight(const QString &userId, const QString &code)
{
    // Needs both a row for the code and its DUDELTME flag.
    return holdsFlag(userId, code, "DUZELTME");
}

bool CheckDeleteRight(const QString &userId, const QString &code)
{
    // Asks holdsFlag directly for the SILME flag and warns with the delete text.
    return tellRefusal(holdsFlag(userId, code, "SILME"), kDeleteRefused);
}
