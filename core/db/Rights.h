// Permission codes and the rights checks.
//
// A user holds a code when KULLANICIYETKILERI has a row for him with that
// code; the row's EKLEME, DUZELTME and SILME grant adding, editing and
// deleting when they hold exactly "True".  The built-in administrator, user
// "0", passes every check without a query.  Every check reads the user's rows
// afresh, so a right granted or withdrawn takes effect at the next check.
#pragma once

#include <QString>

#include <optional>
#include <vector>

// Codes that several screens check; other codes are written where they are checked.
namespace YetkiKodu {
inline constexpr char HastaKartlari[] = "1010";
inline constexpr char TumHastaListesi[] = "1011";
inline constexpr char EtiketBasimi[] = "1020";
inline constexpr char TedaviMenusu[] = "1031";
inline constexpr char PlanMenusu[] = "10301";
inline constexpr char DiagnozMenusu[] = "10304";
inline constexpr char TumTedaviSilme[] = "10308";
inline constexpr char PlandanAktarim[] = "10302";
inline constexpr char GecmisTarihliDegistirme[] = "10303";
inline constexpr char TedaviHesapOzeti[] = "1033";
inline constexpr char PlanHesapOzeti[] = "10309";
inline constexpr char TedaviDoktorSecme[] = "1034";
inline constexpr char TedaviAyarlari[] = "1037";
inline constexpr char FiyatlariSaklama[] = "10305";
inline constexpr char FiyatTutarDegistirme[] = "10306";
inline constexpr char PlanAktarimDoktorDegistirme[] = "10307";
inline constexpr char TedaviDurumuBelirleme[] = "1040";
inline constexpr char KontrolIslemMenusu[] = "1131";
inline constexpr char KontrolDoktorSecme[] = "1132";
inline constexpr char HastaRandevulari[] = "1120";
inline constexpr char OdemeNotGirme[] = "1140";
inline constexpr char HastaHesapMenusu[] = "1050";
inline constexpr char Fatura[] = "1051";
inline constexpr char ReceteEkrani[] = "1080";
inline constexpr char Anemnez[] = "1090";
inline constexpr char Goruntuleme[] = "1070";
inline constexpr char Dicom[] = "1071";
inline constexpr char Kamera[] = "1072";
inline constexpr char Rvg[] = "1073";
inline constexpr char GoruntuDoktorSecme[] = "1074";
inline constexpr char GoruntuDosyaMenusu[] = "1075";
inline constexpr char LaboratuvarIslemMenusu[] = "1061";
inline constexpr char LaboratuvarDoktorSecme[] = "1062";
inline constexpr char RandevuDetayliRapor[] = "2001";
inline constexpr char RandevuAjandaAyarlari[] = "2002";
inline constexpr char RandevuKaynakDuzenleme[] = "2003";
inline constexpr char RandevuTumGunler[] = "2004";
inline constexpr char RandevuHaftalikDefter[] = "2005";
inline constexpr char RandevuAylikDefter[] = "2006";
inline constexpr char RandevuSmsGonderimi[] = "2007";
inline constexpr char Randevu2008[] = "2008"; // in no group of the catalogue, so never granted by the editor
inline constexpr char HastaGorusmeTakip[] = "2200";
inline constexpr char TopluSmsEmail[] = "2300";
inline constexpr char SmsMailAyarlari[] = "2301";
inline constexpr char Sorgulamalar[] = "2400"; // a group code, for CheckGroupRight
inline constexpr char KullaniciIslemleri[] = "4000";
inline constexpr char OdemeIslemleri[] = "3110";
inline constexpr char BorcKayitIslemleri[] = "3120";
inline constexpr char GelirGiderRaporu[] = "3200";
inline constexpr char DemirbasKartlari[] = "3310";
inline constexpr char DemirbasBakimTakibi[] = "3320";
inline constexpr char DemirbasArizaTakibi[] = "3330";
inline constexpr char StokKartlari[] = "3410";
inline constexpr char Satinalma[] = "3420";
inline constexpr char StokHareket[] = "3430";
inline constexpr char Talep[] = "3440";
inline constexpr char TalepOnaylama[] = "3441";
inline constexpr char Teklif[] = "3450";
inline constexpr char Tuketim[] = "3460";
inline constexpr char TuketimKisiSecimi[] = "3461";
inline constexpr char StokIslemPaketi[] = "3462";
} // namespace YetkiKodu

// The catalogue of permission codes, as the user editor lists it: groups
// holding rights, top-level rights and separator lines, in display order.
// Only rights are granted; group codes are never stored as YETKIKODU.
struct TRightNode {
    enum Kind { Group, Right, Separator };
    Kind NodeKind;
    int Code; // -1 for the two groups without a code and for separators
    QString Caption;
    std::vector<TRightNode> Children; // the rights of a group, in tree order
};
const std::vector<TRightNode> &RightCatalogue();

// What a granted row stores of a catalogue right besides its code: the
// caption, and the group's code and caption (YETKIGRUPKODU, YETKIGRUBU).  A
// top-level right is its own group.  Nothing for a code that is no right of
// the catalogue.
struct TCatalogueRight {
    QString Code;
    QString Caption;
    QString GroupCode;
    QString GroupCaption;
};
std::optional<TCatalogueRight> FindCatalogueRight(const QString &code);

// The checks: user is a KULLANICI.ROWNO, code a permission code.  The Check
// routines show why they refuse (a warning) and return false after the user
// closed it; the Has routines answer silently.
bool CheckRight(const QString &userId, const QString &code);           // a row for the code
bool CheckGroupRight(const QString &userId, const QString &groupCode); // a row in the group
bool HasRight(const QString &userId, const QString &code);
bool CheckAddRight(const QString &userId, const QString &code); // EKLEME = "True"
bool HasAddRight(const QString &userId, const QString &code);
bool CheckEditRight(const QString &userId, const QString &code); // DUZELTME = "True"
bool HasEditRight(const QString &userId, const QString &code);
bool CheckDeleteRight(const QString &userId, const QString &code); // SILME = "True"
