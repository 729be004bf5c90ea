#include "calc/ScheduleMath.h"

#include "core/CheckedMath.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace Calc {
namespace {

// Nearest whole number, ties to even, independent of the processor's rounding mode. In the
// usual mode (to nearest, ties to even) that is the processor's own rounding to a whole
// number; std::floor would switch the mode back and forth, which stalls the processor and
// made this the costliest step of a schedule build.
long double roundHalfEven(long double x) {
    if (std::fegetround() == FE_TONEAREST) [[likely]]
        return std::rint(x);
    const long double whole = std::floor(x);
    const long double fraction = x - whole; // exact: both lie in the same binade or x is whole
    if (fraction > 0.5L)
        return whole + 1;
    if (fraction < 0.5L)
        return whole;
    return std::fmod(whole, 2.0L) == 0 ? whole : whole + 1;
}

// The relative distance from a half within which a product of kopecks is taken as an exact
// tie: 2^-56, 256 times the rounding error of the 64-bit significand, so a handful of
// operations before the rounding still land inside it.
constexpr long double TieSlack = 0x1p-56L;
constexpr long double TieCentsBound = 0x1p40L;

} // namespace

long double Okruglit(long double x) {
    const long double cents = Checked::mul(x, 100.0L);
    long double whole = roundHalfEven(cents);
    // An amount exactly halfway between two kopecks (18 378,43 of insurance over 14 rows is
    // 1 312,745) reaches here a few units of the last place off the half, because its decimal
    // fractions have no exact binary form; that would round it up or down by chance. Within
    // TieSlack of a half it is taken as the tie it stands for and goes to the even kopeck.
    // Amounts built from kopecks, rates and day counts that are not ties lie much further
    // from the half than that. From 2^40 kopecks (about 11 billion roubles) on the slack would
    // grow past 2^-16 kopeck: there the value rounds as it is.
    const long double off = cents - whole;
    if (std::fabs(cents) < TieCentsBound &&
        std::fabs(std::fabs(off) - 0.5L) <= std::fabs(cents) * TieSlack) {
        const long double lower = off > 0 ? whole : whole - 1;
        whole = std::fmod(lower, 2.0L) == 0 ? lower : lower + 1;
    }
    return Checked::mul(whole, 0.01L);
}

long double AnnuitetFactor(int n, long double rate) {
    if (rate == 0)
        return Checked::div(1.0L, static_cast<long double>(n));
    const long double r = Checked::div(Checked::div(rate, 12.0L), 100.0L);
    long double base = Checked::add(1.0L, r);
    long double p = 1.0L;
    unsigned long long bits = n < 0 ? -static_cast<unsigned long long>(static_cast<long long>(n))
                                    : static_cast<unsigned long long>(n);
    while (bits != 0) {
        if (bits & 1U)
            p = Checked::mul(p, base);
        bits >>= 1U;
        if (bits != 0)
            base = Checked::mul(base, base);
    }
    if (n < 0)
        p = Checked::div(1.0L, p);
    return Checked::div(Checked::mul(r, p), Checked::sub(p, 1.0L));
}

long double Annuity(int payments, long double rate, long double debt) {
    if (rate != 0)
        return Checked::mul(AnnuitetFactor(payments, rate), debt);
    if (payments == 0)
        Checked::raiseZeroDivide();
    return Checked::div(debt, static_cast<long double>(payments));
}

long double AnnuityPayment(int payments, long double rate, long double debt) {
    const long double annuity = Annuity(payments, rate, debt);
    return rate != 0 ? Okruglit(annuity) : annuity;
}

int PaymentsToRepay(long double debt, long double payment, long double rate, int most) {
    for (int m = 1; m < most; ++m) {
        if (AnnuityPayment(m, rate, debt) <= payment)
            return m;
    }
    return std::max(most, 1);
}

long double KopeckShare(long double debt, int parts) {
    if (parts == 0)
        Checked::raiseZeroDivide();
    return Okruglit(Checked::div(debt, static_cast<long double>(parts)));
}

int PaymentsOfPart(long double debt, long double part, int most) {
    most = std::max(most, 1);
    const long double debtCents = std::round(Checked::mul(debt, 100.0L));
    const long double partCents = std::round(Checked::mul(part, 100.0L));
    if (!(partCents > 0))
        return most;
    const long double payments = std::ceil(Checked::div(debtCents, partCents));
    if (!(payments < static_cast<long double>(most)))
        return most;
    return std::max(static_cast<int>(payments), 1);
}

} // namespace Calc
