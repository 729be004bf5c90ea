#pragma once

// The largest values a loan's fields take. Larger ones are refused when the schedule is built,
// and the rate spinners stop at the bound of their field.
namespace InputBounds {

// An amount (the loan, insurance, SMS package, an early payment): 999 999 999 999,99, whose
// kopecks the schedule still writes out exactly.
inline constexpr long double MaxAmount = 999999999999.99L;

// An annual rate, and the deviation from the formula either way, in percent.
inline constexpr long double MaxRate = 1000.0L;

} // namespace InputBounds
