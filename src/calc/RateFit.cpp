#include "calc/RateFit.h"

#include "calc/GrafikCalc.h"
#include "calc/GrafikDates.h"
#include "calc/GridUpkeep.h"
#include "core/InputBounds.h"
#include "core/NumberText.h"
#include "core/RegionalSettings.h"
#include "core/StringGrid.h"
#include "loan/GridColumns.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <unordered_map>
#include <vector>

namespace Calc {
namespace {

constexpr long long MostSteps = static_cast<long long>(InputBounds::MaxRate) * RateStepsPerPercent;

// The edges of the band are found to this, in percent; the rate field reads 15 digits.
constexpr long double BandPrecision = 1e-10L;

// The kopecks of an amount cell.
std::optional<long long> kopecksOf(const QString& text) {
    if (const std::optional<long long> kopecks = NumberText::ReadKopecks(text))
        return kopecks;
    const std::optional<long double> value = NumberText::ReadFloat(text);
    if (!value || !(std::fabs(*value) < 1e15L))
        return std::nullopt;
    return std::llround(*value * 100.0L);
}

// The first regular payment (the first row with a number) of the schedule at a given first
// rate, as the build computes it. The dates do not depend on the rate and are written once;
// each rate then runs the amount computation over the rows down to that payment and one more,
// so that the payment is not taken for the last row, which settles the rest of the debt. A row
// depends on the rows above it only, so its payment is the one the whole build gives.
class FirstPayment {
public:
    FirstPayment(const LoanTerms& terms, const StringGrid& grafik, const StringGrid& dosPlat)
        : m_terms(terms)
        , m_dosPlat(dosPlat)
        , m_grid(GrafikColumn::BaseCount, 2) {
        // The user's corrections stay with their rows, as in a build of the window's schedule.
        StringGrid dated(GrafikColumn::BaseCount, std::max(grafik.rowCount(), 2));
        for (int r = 0; r < grafik.rowCount(); ++r)
            dated.setCell(GrafikColumn::Correction, r, grafik.cell(GrafikColumn::Correction, r));
        try {
            GrafikDates(terms, dated, dosPlat);
            GrafikHeaders(dated);
        } catch (const std::exception&) {
            return;
        }
        for (int r = 1; r < dated.rowCount(); ++r)
            if (!dated.cell(GrafikColumn::Number, r).isEmpty()) {
                m_row = r;
                break;
            }
        if (m_row < 0)
            return;
        const int last = std::min(m_row + 1, dated.rowCount() - 1);
        for (int r = 0; r <= last; ++r)
            m_rows.push_back(dated.row(r));
    }

    bool exists() const { return m_row > 0; }

    // At a rate of whole steps; each is computed once.
    std::optional<long long> atSteps(long long steps) {
        if (const auto known = m_bySteps.find(steps); known != m_bySteps.end())
            return known->second;
        const std::optional<long long> payment = at(RateStepText(steps));
        m_bySteps.emplace(steps, payment);
        return payment;
    }

    // At any rate.
    std::optional<long long> atRate(long double rate) { return at(NumberText::FloatToStr(rate)); }

private:
    std::optional<long long> at(const QString& rate) {
        if (!exists())
            return std::nullopt;
        m_terms.procent0 = rate;
        m_grid.setColCount(GrafikColumn::BaseCount);
        m_grid.setRowCount(static_cast<int>(m_rows.size()));
        for (int r = 0; r < static_cast<int>(m_rows.size()); ++r)
            m_grid.setRow(r, m_rows[static_cast<size_t>(r)]);
        try {
            GrafikCalc(m_terms, m_grid, m_dosPlat);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        // A debt paid off before this payment leaves no payment.
        if (m_row >= m_grid.rowCount() - 1)
            return std::nullopt;
        return kopecksOf(m_grid.cell(GrafikColumn::Payment, m_row));
    }

    LoanTerms m_terms;
    const StringGrid& m_dosPlat;
    StringGrid m_grid;
    std::vector<QStringList> m_rows; // the dated rows down to the payment and one more
    int m_row = -1;                  // the payment's row
    std::unordered_map<long long, std::optional<long long>> m_bySteps;
};

// A payment that cannot be computed counts as none reached: below every target.
long long orLeast(const std::optional<long long>& payment) {
    return payment ? *payment : std::numeric_limits<long long>::min();
}

// The least steps in [lo, hi] whose payment is at least the target; the payment grows with the
// rate, and hi's reaches the target.
long long firstReaching(FirstPayment& payment, long long lo, long long hi, long long target) {
    if (orLeast(payment.atSteps(lo)) >= target)
        return lo;
    while (hi - lo > 1) {
        const long long mid = lo + (hi - lo) / 2;
        (orLeast(payment.atSteps(mid)) >= target ? hi : lo) = mid;
    }
    return hi;
}

// The most steps in [lo, hi] whose payment is at most the target; lo's does not pass it.
long long lastNotPassing(FirstPayment& payment, long long lo, long long hi, long long target) {
    if (orLeast(payment.atSteps(hi)) <= target)
        return hi;
    while (hi - lo > 1) {
        const long long mid = lo + (hi - lo) / 2;
        (orLeast(payment.atSteps(mid)) <= target ? lo : hi) = mid;
    }
    return lo;
}

// The edge between two rates where the payment passes from one side of a test to the other:
// below lies where the test fails, above where it holds. Returns the rate closest to the edge
// on the side where the test holds.
template <typename Test>
long double edge(FirstPayment& payment, long double fails, long double holds, Test test) {
    while (std::fabs(holds - fails) > BandPrecision) {
        const long double mid = (fails + holds) / 2;
        const std::optional<long long> at = payment.atRate(mid);
        (at && test(*at) ? holds : fails) = mid;
    }
    return holds;
}

long double stepsRate(long long steps) {
    return static_cast<long double>(steps) / RateStepsPerPercent;
}

// The band of all rates between the steps lo and hi (lo < hi) with the target payment: its low
// edge next to lo when lo's payment is below the target, its high edge next to hi when hi's
// is above; nothing when the payment passes over the target.
bool findBand(FirstPayment& payment, long long lo, long long hi, long long target, RateFit& fit) {
    long double low = stepsRate(lo);
    if (orLeast(payment.atSteps(lo)) < target) {
        low = edge(payment, stepsRate(lo), stepsRate(hi),
                   [target](long long p) { return p >= target; });
        if (payment.atRate(low) != target)
            return false;
    }
    long double high = stepsRate(hi);
    if (orLeast(payment.atSteps(hi)) > target)
        high = edge(payment, stepsRate(hi), low, [target](long long p) { return p <= target; });
    fit.hasBand = true;
    fit.bandLow = low;
    fit.bandHigh = high;
    return true;
}

// The simplest rate of whole steps from lo to hi: the fewest decimals, and of those the one
// nearest the middle.
long long simplestSteps(long long lo, long long hi) {
    for (long long unit = RateStepsPerPercent; unit >= 1; unit /= 10) {
        const long long first = (lo + unit - 1) / unit * unit;
        if (first > hi)
            continue;
        const long long last = hi / unit * unit;
        const long long nearest = (lo + hi) / 2 / unit * unit;
        long long best = std::clamp(nearest, first, last);
        if (best + unit <= last && (best + unit) - (lo + hi) / 2 < (lo + hi) / 2 - best)
            best += unit;
        return best;
    }
    return lo;
}

QString money(long long kopecks) {
    return NumberText::FloatToFixed(static_cast<long double>(kopecks) / 100.0L, 2, true);
}

// A rate of the band, to six decimals.
QString bandRate(long double rate) {
    return NumberText::FloatToStr(std::round(rate * 1e6L) / 1e6L);
}

} // namespace

QString RateStepText(long long steps) {
    QString text = QString::number(steps / RateStepsPerPercent);
    long long fraction = steps % RateStepsPerPercent;
    if (fraction == 0)
        return text;
    QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
    while (digits.endsWith(u'0'))
        digits.chop(1);
    return text + Regional::DecimalSeparator + digits;
}

RateFit FitRate(const LoanTerms& terms, const StringGrid& grafik, const StringGrid& dosPlat,
                long long target) {
    RateFit fit;
    fit.target = target;
    FirstPayment payment(terms, grafik, dosPlat);
    const std::optional<long long> least = payment.atSteps(0);
    const std::optional<long long> most = payment.atSteps(MostSteps);
    if (!least || !most) {
        fit.outcome = RateFit::Outcome::NoPayment;
        return fit;
    }
    // A first payment that no first rate changes (the second rate in force from the first
    // payment on) is the same at every rate.
    if (*least == *most) {
        fit.outcome = RateFit::Outcome::NoEffect;
        fit.abovePayment = *least;
        return fit;
    }
    if (target < *least) {
        fit.outcome = RateFit::Outcome::BelowLeast;
        fit.aboveRate = RateStepText(0);
        fit.abovePayment = *least;
        return fit;
    }
    if (target > *most) {
        fit.outcome = RateFit::Outcome::AboveMost;
        fit.belowRate = RateStepText(MostSteps);
        fit.belowPayment = *most;
        return fit;
    }
    // The steps whose payment is the target run from lo to hi; none when lo > hi.
    const long long lo = firstReaching(payment, 0, MostSteps, target);
    const long long hi = lastNotPassing(payment, std::max(lo - 1, 0LL), MostSteps, target);
    if (lo <= hi) {
        const long long chosen = simplestSteps(lo, hi);
        if (payment.atSteps(chosen) == target) {
            fit.outcome = RateFit::Outcome::Found;
            fit.rate = RateStepText(chosen);
            findBand(payment, lo > 0 ? lo - 1 : 0, hi < MostSteps ? hi + 1 : hi, target, fit);
            if (lo == 0)
                fit.bandLow = 0;
            if (hi == MostSteps)
                fit.bandHigh = stepsRate(MostSteps);
            return fit;
        }
    }
    // Between two steps: the nearest payments on either side, and the band between them when
    // some rate gives the target.
    fit.outcome = RateFit::Outcome::BetweenSteps;
    const long long below = std::clamp(std::min(hi, lo - 1), 0LL, MostSteps - 1);
    const long long above = below + 1;
    fit.belowRate = RateStepText(below);
    fit.belowPayment = orLeast(payment.atSteps(below));
    fit.aboveRate = RateStepText(above);
    fit.abovePayment = orLeast(payment.atSteps(above));
    findBand(payment, below, above, target, fit);
    return fit;
}

QString RateFitMessage(const RateFit& fit) {
    const QString target = money(fit.target) + QStringLiteral(" руб.");
    const QString band = fit.hasBand ? QStringLiteral("от ") + bandRate(fit.bandLow) +
                                           QStringLiteral(" до ") + bandRate(fit.bandHigh) +
                                           QStringLiteral(" %")
                                     : QString();
    switch (fit.outcome) {
    case RateFit::Outcome::Found:
        return QStringLiteral("Подобрана процентная ставка ") + fit.rate +
               QStringLiteral(" %. Первый платёж ") + target +
               (fit.hasBand ? QStringLiteral(" получается при ставке ") + band + u'.' : QString());
    case RateFit::Outcome::BelowLeast:
        return QStringLiteral("Первый платёж ") + target +
               QStringLiteral(" меньше наименьшего возможного: даже при ставке ") + fit.aboveRate +
               QStringLiteral(" % первый платёж равен ") + money(fit.abovePayment) +
               QStringLiteral(" руб. Проверьте сумму и срок кредита.");
    case RateFit::Outcome::AboveMost:
        return QStringLiteral("Первый платёж ") + target +
               QStringLiteral(" больше наибольшего возможного: даже при ставке ") + fit.belowRate +
               QStringLiteral(" % первый платёж равен ") + money(fit.belowPayment) +
               QStringLiteral(" руб. Проверьте сумму и срок кредита.");
    case RateFit::Outcome::BetweenSteps:
        return (fit.hasBand
                    ? QStringLiteral("Первый платёж ") + target +
                          QStringLiteral(" получается только при ставке ") + band +
                          QStringLiteral(", а ставка задаётся с шагом 0,0001 %.")
                    : QStringLiteral("Ни при какой ставке первый платёж не равен ") + target) +
               QStringLiteral(" Ближайшие: ") + money(fit.belowPayment) +
               QStringLiteral(" руб. при ставке ") + fit.belowRate + QStringLiteral(" % и ") +
               money(fit.abovePayment) + QStringLiteral(" руб. при ставке ") + fit.aboveRate +
               QStringLiteral(" %.");
    case RateFit::Outcome::NoEffect:
        if (fit.abovePayment == fit.target)
            return QStringLiteral("Первый платёж ") + target +
                   QStringLiteral(" получается при любой ставке: первая процентная ставка на "
                                  "него не влияет.");
        return QStringLiteral("Первая процентная ставка не влияет на первый платёж: при любой "
                              "ставке он равен ") +
               money(fit.abovePayment) + QStringLiteral(" руб., а не ") + target;
    case RateFit::Outcome::NoPayment:
        break;
    }
    return QStringLiteral("В графике нет платежа, по которому можно подобрать ставку.");
}

} // namespace Calc
