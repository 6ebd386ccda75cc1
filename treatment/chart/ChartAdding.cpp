/*
 * Supplies the geometry and arithmetic for adding chart rows. It maps a point on the panorama to a
 * tooth and expands a selection kind into a tooth list and a jaw. It also works out a row's
 * amounts and premium from the operation, the doctor's own prices and the currency rates, and
 * gives the surface letters for each tooth's check boxes. The functions are independent of one
 * another and share only the constant tables.
 */
#include "ChartAdding.h"

#include <cmath>

namespace {

// One column of the panorama: the tooth of the left half of the view, its
// mirrored tooth, and the column's edges in the left half.
struct TToothColumn {
    int Left, Right;
    double From, To;
};

// Upper and lower jaw, permanent teeth.
constexpr TToothColumn PermanentUpper[] = {
    {18, 28, 0.0461, 0.1051}, {17, 27, 0.1051, 0.1729}, {16, 26, 0.1729, 0.2507}, {15, 25, 0.2507, 0.3011},
    {14, 24, 0.3011, 0.3487}, {13, 23, 0.3487, 0.4005}, {12, 22, 0.4005, 0.4466}, {11, 21, 0.4466, 0.5},
};
constexpr TToothColumn PermanentLower[] = {
    {48, 38, 0.0446, 0.1167}, {47, 37, 0.1167, 0.1959}, {46, 36, 0.1959, 0.2737}, {45, 35, 0.2737, 0.3198},
    {44, 34, 0.3198, 0.3688}, {43, 33, 0.3688, 0.4178}, {42, 32, 0.4178, 0.4582}, {41, 31, 0.4582, 0.5},
};
// The primary columns start further from the edge because each half has only five teeth.
constexpr TToothColumn PrimaryUpper[] = {
    {55, 65, 0.219, 0.2867},  {54, 64, 0.2867, 0.3472}, {53, 63, 0.3472, 0.4034},
    {52, 62, 0.4034, 0.4466}, {51, 61, 0.4466, 0.5},
};
constexpr TToothColumn PrimaryLower[] = {
    {85, 75, 0.2262, 0.304}, {84, 74, 0.304, 0.3746}, {83, 73, 0.3746, 0.425},
    {82, 72, 0.425, 0.4639}, {81, 71, 0.4639, 0.5},
};

// The nearest whole pixel, a half going to the even one (the default
// rounding mode of the floating-point unit).
int pixel(double value)
{
    return int(std::nearbyint(value));
}

// Column edges are fractions of the width, rounded to pixels; the right half mirrors the left.
// Because the comparisons are strict, a point on an edge hits no tooth. With width 1000, tooth 11
// spans 447 to 500, so x from 448 to 499 gives 11, x from 501 to 552 gives 21, and x = 500 gives
// 0.
template <size_t N> int toothIn(const TToothColumn (&columns)[N], int x, int width)
{
    for (const TToothColumn &c : columns) {
        const int from = pixel(width * c.From), to = pixel(width * c.To);
        if (x > from && x < to)
            return c.Left;
        if (x > width - to && x < width - from)
            return c.Right;
    }
    return 0;
}

const QString PermanentUpperTeeth = QStringLiteral("11,12,13,14,15,16,17,18,21,22,23,24,25,26,27,28");
const QString PermanentLowerTeeth = QStringLiteral("31,32,33,34,35,36,37,38,41,42,43,44,45,46,47,48");

QString jawOf(int tooth)
{
    if (tooth >= 11 && tooth <= 28)
        return QStringLiteral("1");
    if (tooth > 30 && tooth <= 48)
        return QStringLiteral("2");
    return {};
}

} // namespace

// For height 400, half is 200: y below 198 reads the upper jaw, y above 198 the lower jaw, and y =
// 198 gives 0.
int HoverToothAt(int x, int y, int width, int height, bool primary)
{
    const int half = pixel(height / 2.0);
    if (y < half - 2)
        return primary ? toothIn(PrimaryUpper, x, width) : toothIn(PermanentUpper, x, width);
    if (y > height - half - 2)
        return primary ? toothIn(PrimaryLower, x, width) : toothIn(PermanentLower, x, width);
    return 0;
}

// Jaw "1" is upper, "2" lower and "3" both. Kind 3 widens a permanent tooth to its whole jaw, but
// a primary tooth stays alone. Kind 4 gives the whole primary or permanent mouth, chosen by the
// clicked tooth, and 49 or 50 gives nothing.
TToothSelection ToothSelection(int kind, int tooth, const QString &dialogTeeth)
{
    const QString clicked = tooth > 0 ? QString::number(tooth) : QString();
    switch (kind) {
    case 1:
        return {clicked, jawOf(tooth)};
    case 2:
    case 5:
        return {dialogTeeth, {}};
    case 3: {
        const QString jaw = jawOf(tooth);
        if (jaw == QLatin1String("1"))
            return {PermanentUpperTeeth, jaw};
        if (jaw == QLatin1String("2"))
            return {PermanentLowerTeeth, jaw};
        return {clicked, {}};
    }
    case 4:
        if (tooth > 50 && tooth <= 85)
            return {QStringLiteral("51,52,53,54,55,61,62,63,64,65,71,72,73,74,75,81,82,83,84,85"), QStringLiteral("3")};
        if (tooth > 10 && tooth <= 48)
            return {PermanentUpperTeeth + QLatin1Char(',') + PermanentLowerTeeth, QStringLiteral("3")};
        return {};
    default:
        return {};
    }
}

// These are the kinds whose selection ToothSelection builds from the clicked tooth, plus any
// operation that has surfaces.
bool NeedsClickedTooth(int kind, int surfaceKind)
{
    return kind == 1 || kind == 3 || kind == 4 || surfaceKind > 0;
}

bool AsksToothDialog(int kind)
{
    return kind == 2 || kind == 5;
}

double FiniteOrZero(double value)
{
    return std::isfinite(value) ? value : 0;
}

// Only kind 5 multiplies by a positive unit count. The doctor's own price or cost replaces the
// list value only when it is positive, and an own price also brings its currency. For a price of
// 200, 3 units and a 10% discount, ListAmount is 600 and Amount is 540. An unknown currency sets
// HasRate false and leaves Rate as it was constructed.
TRowAmounts RowAmounts(const TAmountInput &in)
{
    TRowAmounts out;
    double price = FiniteOrZero(in.Operation.Price);
    double cost = FiniteOrZero(in.Operation.Cost);
    out.Vat = FiniteOrZero(in.Operation.Vat);
    out.Currency = in.Operation.Currency;
    if (in.AgreementKind == QLatin1String("02"))
        out.Share = FiniteOrZero(in.Operation.Share);
    else if (in.AgreementKind == QLatin1String("01"))
        out.Share = FiniteOrZero(in.InstitutionPercent);
    const double units = in.SelectionKind == 5 && in.Units > 0 ? in.Units : 1;
    price *= units;
    cost *= units;
    if (in.DoctorOwnPrices && in.Own) {
        if (FiniteOrZero(in.Own->Price) > 0) {
            price = in.Own->Price * units;
            out.Currency = in.Own->Currency;
        }
        if (FiniteOrZero(in.Own->Cost) > 0)
            cost = in.Own->Cost * units;
    }
    out.ListAmount = price;
    out.Cost = cost;
    out.Amount = FiniteOrZero(price - price * FiniteOrZero(in.DiscountRate) / 100);
    const QString &c = out.Currency;
    out.HasRate = true;
    if (c == QLatin1String("TL"))
        out.Rate = 1;
    else if (c == QLatin1String("DOLAR"))
        out.Rate = FiniteOrZero(in.Rates.Dollar);
    else if (c == QLatin1String("EURO"))
        out.Rate = FiniteOrZero(in.Rates.Euro);
    else if (c == QLatin1String("STERLIN"))
        out.Rate = FiniteOrZero(in.Rates.Sterling);
    else
        out.HasRate = false;
    return out;
}

// Premium types other than "02" pass through unchanged. For "02" the percent comes from the
// doctor's own record. An amount is used only when that percent is 0 and the amount is non-zero,
// and it is multiplied by units for kind 5. Without an own record the percent is 0, but the card's
// amount and currency remain.
TRowPremium RowPremium(const TDoctorPremium &doctor, const TDoctorOwnPrice *own, int selectionKind, int units)
{
    TRowPremium out{FiniteOrZero(doctor.Rate), FiniteOrZero(doctor.Amount), doctor.Type, doctor.Currency};
    if (doctor.Type != QLatin1String("02"))
        return out;
    out.Percent = 0;
    if (!own)
        return out;
    out.Percent = FiniteOrZero(own->PremiumPercent);
    out.Amount = 0;
    out.Currency.clear();
    if (out.Percent == 0 && FiniteOrZero(own->PremiumAmount) != 0) {
        out.Amount = own->PremiumAmount * (selectionKind == 5 && units > 0 ? units : 1);
        out.Currency = own->PremiumCurrency;
    }
    return out;
}

// Ages 1 to 17 use alt18, ages 18 and up use ust18, and an age of 0 or below gives 0.
int RepeatPeriod(int age, int alt18, int ust18)
{
    if (age >= 1 && age <= 17)
        return alt18;
    if (age > 17)
        return ust18;
    return 0;
}

// Returns the permanent teeth 11 to 18, 21 to 28, 31 to 38 and 41 to 48 in that order, built on
// the first call.
const QList<int> &DialogTeeth()
{
    static const QList<int> teeth = [] {
        QList<int> t;
        for (int quadrant = 1; quadrant <= 4; ++quadrant)
            for (int n = 1; n <= 8; ++n)
                t << quadrant * 10 + n;
        return t;
    }();
    return teeth;
}

// An empty selection yields "Exit"; otherwise the result is comma-separated, such as "11,12".
QString SelectedTeethText(const QList<int> &teeth)
{
    if (teeth.isEmpty())
        return QStringLiteral("Exit");
    QStringList out;
    for (int t : teeth)
        out << QString::number(t);
    return out.join(QLatin1Char(','));
}

// Primary quadrants 5 to 8 use the letters of permanent quadrants 1 to 4. M and D swap across the
// midline and B and L swap between the jaws. A last digit of 0 or 9, or any other quadrant, gives
// five empty letters.
std::array<QString, 5> SurfaceLetters(int tooth)
{
    const int quadrant = tooth / 10, n = tooth % 10;
    if (n < 1 || n > 8)
        return {};
    const auto s = [](const char *a, const char *b, const char *c, const char *d, const char *e) {
        return std::array<QString, 5>{QLatin1String(a), QLatin1String(b), QLatin1String(c), QLatin1String(d),
                                      QLatin1String(e)};
    };
    switch (quadrant) {
    case 1:
    case 5:
        return s("M", "O", "D", "B", "L");
    case 2:
    case 6:
        return s("D", "O", "M", "B", "L");
    case 3:
    case 7:
        return s("D", "O", "M", "L", "B");
    case 4:
    case 8:
        return s("M", "O", "D", "L", "B");
    default:
        return {};
    }
}

// Collects the letters of the ticked boxes in box order and stops once surfaceCount letters are
// gathered; a surfaceCount of 0 or less never completes. Ticks on boxes 1, 3 and 4 with "MODBL"
// and a count of 2 give "MD", complete.
TSurfaceChoice SurfaceChoice(const std::array<bool, 5> &ticked, const std::array<QString, 5> &letters, int surfaceCount)
{
    TSurfaceChoice out;
    int seen = 0;
    for (size_t i = 0; i < ticked.size(); ++i) {
        if (ticked[i]) {
            out.Letters += letters[i];
            ++seen;
        }
        if (surfaceCount > 0 && seen == surfaceCount) {
            out.Complete = true;
            break;
        }
    }
    return out;
}
