#pragma once

namespace Calc {

// Rounds to hundredths: x times 100 is rounded to a whole number, a product of k + 0.5 going to
// the even neighbour, and the result is multiplied by 0.01 (0.125 gives 0.12, 0.375 gives
// 0.38). A product within 2^-56 of k + 0.5 (relative to it, below 2^40) counts as that tie: the
// binary value of a decimal tie lies a few units of its last place off the half. So the
// extended number nearest to 0.005 gives 0, and so does 1 312,745 computed as 18 378,43 / 14.
long double Okruglit(long double x);

// Annuity factor for n payments at an annual rate in percent: with the monthly rate
// r = rate / 12 / 100 and p = (1 + r)^n (binary exponentiation; 1 / (1 + r)^|n| for a negative
// n), the factor is r * p / (p - 1). At rate 0 it is its limit 1 / n, which spreads the debt
// evenly. n = 0 raises EZeroDivide.
long double AnnuitetFactor(int n, long double rate);

// The number of payments of the given amount that repay the debt at an annual rate in percent:
// the fewest m (at least 1) whose annuity, rounded to kopecks (at rate 0: debt / m), is not above
// the payment; `most` when even that many do not.
int PaymentsToRepay(long double debt, long double payment, long double rate, int most);

// The annuity of a debt over a number of payments at an annual rate in percent, unrounded:
// AnnuitetFactor times the debt; at rate 0 the debt spread evenly. No payments raises
// EZeroDivide.
long double Annuity(int payments, long double rate, long double debt);

// The payment that repays a debt over a number of payments at an annual rate: the annuity
// rounded to kopecks; at rate 0 the even share, unrounded.
long double AnnuityPayment(int payments, long double rate, long double debt);

// Okruglit(debt / parts), the share of a debt among payments: a share of exactly half a kopeck
// (63 469,95 over 10) goes to the even kopeck, as Okruglit takes such ties. parts 0 raises
// EZeroDivide.
long double KopeckShare(long double debt, int parts);

// The number of payments that repay the debt with the given principal part (both whole kopecks),
// the last one paying what is left: debt / part rounded up, at least 1; `most` when the part is
// nothing or more than that many are needed.
int PaymentsOfPart(long double debt, long double part, int most);

} // namespace Calc
