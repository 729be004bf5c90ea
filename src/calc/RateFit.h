#pragma once

#include "calc/LoanTerms.h"

#include <QString>

#include <optional>

class StringGrid;

// Fitting the first rate to the lender's schedule: the rate at which this program's own build
// gives the first payment the lender's schedule shows. Lenders count the first period and the
// days of a year in their own ways, so the search asks the schedule engine itself, never a
// textbook annuity.
namespace Calc {

// The rates the rate spinners reach: multiples of 0,0001 %, from 0 to InputBounds::MaxRate.
constexpr int RateStepsPerPercent = 10000;

// A rate of whole spinner steps as the rate field writes it: 120000 gives "12", 125 "0,0125".
QString RateStepText(long long steps);

// What the fit found for the first payment sought (kopecks).
struct RateFit {
    enum class Outcome {
        Found,        // rate gives the payment
        BelowLeast,   // even a rate of 0 gives more (above: the payment at rate 0)
        AboveMost,    // even the highest rate gives less (below: the payment at that rate)
        BetweenSteps, // no rate of whole steps gives it (below and above: the nearest)
        NoEffect,     // no first rate changes the first payment (above: that payment)
        NoPayment,    // the schedule has no regular payment to compare
    };
    Outcome outcome = Outcome::NoPayment;
    long long target = 0; // kopecks
    // Found: the simplest rate of the band (the fewest decimals; of those the nearest to the
    // band's middle).
    QString rate;
    // Found and BetweenSteps: the band of rates (any number of decimals) that give the payment,
    // when one does.
    bool hasBand = false;
    long double bandLow = 0;
    long double bandHigh = 0;
    // The nearest payments reachable by whole steps: the highest below the target and the
    // lowest above it, with their rates; empty rates where there is none.
    QString belowRate;
    long long belowPayment = 0;
    QString aboveRate;
    long long abovePayment = 0;
};

// The rate of EProcent0 for which the schedule built from these terms, early payments and
// corrections (column 6 of grafik) has a first regular payment (its payment cell, insurance
// and SMS paid on top of the loan included) of target kopecks. The terms are those of a build
// that passed the input check.
RateFit FitRate(const LoanTerms& terms, const StringGrid& grafik, const StringGrid& dosPlat,
                long long target);

// The message that tells the user what the fit found.
QString RateFitMessage(const RateFit& fit);

} // namespace Calc
