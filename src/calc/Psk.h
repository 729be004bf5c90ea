#pragma once

#include "calc/LoanTerms.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

class StringGrid;

// The full cost of credit (ПСК), the figure a lender prints on the first page of a consumer
// loan's contract: the yearly rate at which what the borrower pays is worth what they received.
namespace Calc {

// A cash flow between lender and borrower: what the borrower receives is negative, what they
// pay positive.
struct PskFlow {
    QDate date;
    long double amount = 0;
};

// The base period: one calendar month, or a number of days.
struct PskBasePeriod {
    bool month = true;
    int days = 0; // the length of a base period of days
};

// The yearly rate of the cash flows in percent, unrounded: i × ЧБП × 100, where i is the rate
// per base period that solves
//     Σ ДП_k / ((1 + e_k·i)(1 + i)^q_k) = 0,
// ДП_k the k-th flow, q_k the whole base periods from the issue date to it and e_k the rest
// of that time as a fraction of a base period; ЧБП is the number of base periods in a year of
// 365 days. Periods of a month are counted from the issue date's day (the 31st of January
// gives the 28th of February, then the 31st of March), and the days left over count as
// days / (365 / 12) of a month; periods of days are counted in whole days.
// i is the smallest root from 0 on, found to 1e-12; when the borrower pays back less than they
// received there is none, and the root between -1 and 0 is taken. Nothing when no rate solves
// the equation (a payment on the issue day that covers the loan) or the base period has no
// days.
std::optional<long double> PskPercent(const std::vector<PskFlow>& flows, QDate issue,
                                      PskBasePeriod base);

// The ПСК of a built schedule: the borrower receives the loan amount (ESummCred; insurance and
// SMS included in the loan are paid out of it, so they raise the debt but not what is
// received) on the issue date, and pays the payment cell of every schedule row, early payments
// and the add-ons paid on top of the loan included, on its date. The base period is a month
// for a monthly schedule and the schedule's step of 30 or 31 days otherwise; a schedule of one
// payment has its whole term as the one base period.
struct Psk {
    std::optional<long double> percent; // unrounded; nothing when no rate solves the equation
    long double money = 0;              // all payments minus the amount received
};
// Nothing when the grid holds no built schedule (a header row, payment rows and the totals
// row), or when its dates, payments or the loan amount cannot be read.
std::optional<Psk> SchedulePsk(const LoanTerms& terms, const StringGrid& grafik);

// A percentage rounded half up to three decimals, as the contract prints it: "30,501".
QString PskPercentText(long double percent);

// The status line text of a schedule's ПСК: "ПСК: 30,501 % (17280,40 руб.)"; empty without a
// schedule, "ПСК: не определена" when it cannot be computed.
QString PskStatusText(const LoanTerms& terms, const StringGrid& grafik);

} // namespace Calc
