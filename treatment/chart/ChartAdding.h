// The rules of adding a row to the chart that need no window: which tooth
// is under the pointer on the panorama, the teeth and jaw of a row by the
// operation's tooth selection kind, the row's amounts and premium, the
// repeat period of an examination and the answers of the tooth and surface
// dialogs.
#pragma once
#include "ChartAccounting.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// --- Tooth under the pointer -------------------------------------------------------
// The tooth under (x, y) of the panorama view `width` x `height`; 0 over no
// tooth.  `primary` chooses the primary teeth.  The view is cut into columns
// by fixed fractions of its width, each product rounded to the nearest pixel
// (a half to the even one); the bounds are strict.
int HoverToothAt(int x, int y, int width, int height, bool primary);

// --- Teeth and jaw of a row -----------------------------------------------------
struct TToothSelection {
    QString Teeth; // DIS_ID
    QString Jaw;   // CENE_BOLGE
};
// `kind` is the operation's DIS_SECIMI, `tooth` the clicked one (0 for none),
// `dialogTeeth` what the tooth dialog returned (kinds 2 and 5).
TToothSelection ToothSelection(int kind, int tooth, const QString &dialogTeeth);
// Kinds 1, 3, 4 and operations with surfaces need a clicked tooth.
bool NeedsClickedTooth(int kind, int surfaceKind);
// Kinds 2 and 5 ask the tooth dialog.
bool AsksToothDialog(int kind);
inline const QString NoToothYet = QStringLiteral("Önce işlemin yapılacağı dişin üzerine geliniz !");

// --- Amounts ----------------------------------------------------------------------
// The operation's values of the patient's price list.
struct TOperationPrice {
    double Price = 0, Cost = 0, Vat = 0, Share = 0;
    QString Currency;
};
// The doctor's own PERSONEL_ISLEM row of the operation.
struct TDoctorOwnPrice {
    double Price = 0, Cost = 0;
    QString Currency;
    double PremiumPercent = 0, PremiumAmount = 0;
    QString PremiumCurrency;
};
struct TAmountInput {
    TOperationPrice Operation;
    QString AgreementKind;                // ANLASMATIPI of the patient's institution
    double InstitutionPercent = 0;        // its KURUM_YUZDESI
    int SelectionKind = 0;                // DIS_SECIMI
    int Units = 0;                        // SECILIDISSAYISI
    bool DoctorOwnPrices = false;         // the doctor's card has TARIFE_TIPI "02"
    const TDoctorOwnPrice *Own = nullptr; // his row of the operation, when there is one
    double DiscountRate = 0;
    TCurrencyRates Rates;
};
struct TRowAmounts {
    double ListAmount = 0, Amount = 0, Vat = 0, Cost = 0, Share = 0;
    QString Currency;
    bool HasRate = false; // DOVIZTUTAR is set only for the four known currencies
    double Rate = 0;
};
// Every amount is a finite number, whatever the inputs.
TRowAmounts RowAmounts(const TAmountInput &in);

struct TRowPremium {
    double Percent = 0, Amount = 0;
    QString Type, Currency;
};
TRowPremium RowPremium(const TDoctorPremium &doctor, const TDoctorOwnPrice *own, int selectionKind, int units);

// A number read from the database, 0 unless finite.
double FiniteOrZero(double value);

// --- Checks -----------------------------------------------------------------------
// The repeat period in days: ALT18 for ages 1 to 17, UST18 over 17, else 0.
int RepeatPeriod(int age, int alt18, int ust18);

// --- Tooth dialog ("DİŞ SEÇİMİ") -----------------------------------------------------
// The 32 permanent teeth in list order 11-18, 21-28, 31-38, 41-48.
const QList<int> &DialogTeeth();
// The chosen teeth as the dialog returns them: "Exit" for none, else joined by ",".
QString SelectedTeethText(const QList<int> &teeth);

// --- Surface dialog ("YÜZEY SEÇİMİ") ------------------------------------------------
// The letters of the boxes B1 (right), B2 (centre), B3 (left), B4 (top), B5
// (bottom) for the tooth; empty texts for a tooth of no quadrant.
std::array<QString, 5> SurfaceLetters(int tooth);
struct TSurfaceChoice {
    QString Letters;
    bool Complete = false; // as many boxes ticked as the operation takes
};
TSurfaceChoice SurfaceChoice(const std::array<bool, 5> &ticked, const std::array<QString, 5> &letters,
                             int surfaceCount);
