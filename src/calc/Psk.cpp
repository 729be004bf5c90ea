#include "calc/Psk.h"

#include "calc/CalendarDay.h"
#include "calc/GridUpkeep.h"
#include "core/NumberText.h"
#include "core/StringGrid.h"
#include "loan/GridColumns.h"

#include <algorithm>
#include <cmath>

namespace Calc {
namespace {

// A month of the base period counts 365 / 12 days when a period is split into days.
constexpr long double DaysInYear = 365.0L;
constexpr long double MonthDays = DaysInYear / 12.0L;

// The rate per base period is found to this.
constexpr long double RootTolerance = 1e-12L;

// A flow on the time axis: q_k whole base periods after the issue date and the fraction e_k of
// one more.
struct PlacedFlow {
    long double amount = 0;
    qint64 periods = 0;
    long double fraction = 0;
};

qint64 floorDiv(qint64 a, qint64 b) {
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The day `months` months after the issue date.
qint64 monthsAfter(const CalendarDay& issue, qint64 months) {
    return julianDayMonthsAfter(issue.year, issue.month, issue.day, months);
}

PlacedFlow place(const CalendarDay& issue, const CalendarDay& date, long double amount,
                 const PskBasePeriod& base) {
    PlacedFlow placed;
    placed.amount = amount;
    if (base.month) {
        qint64 months = (qint64(date.year) - issue.year) * 12 + (date.month - issue.month);
        qint64 anchor = monthsAfter(issue, months);
        if (anchor > date.julian)
            anchor = monthsAfter(issue, --months);
        placed.periods = months;
        placed.fraction = static_cast<long double>(date.julian - anchor) / MonthDays;
    } else {
        const qint64 days = date.julian - issue.julian;
        placed.periods = floorDiv(days, base.days);
        placed.fraction = static_cast<long double>(days - placed.periods * base.days) /
                          static_cast<long double>(base.days);
    }
    return placed;
}

long double powInt(long double base, qint64 exponent) {
    long double result = 1;
    long double factor = base;
    for (qint64 e = exponent < 0 ? -exponent : exponent; e > 0; e >>= 1) {
        if (e & 1)
            result *= factor;
        factor *= factor;
    }
    return exponent < 0 ? 1 / result : result;
}

// The left side of the equation and its derivative at a rate per base period.
class Equation {
public:
    explicit Equation(std::vector<PlacedFlow> flows)
        : m_flows(std::move(flows)) {
        // A flow of nothing adds nothing at any rate.
        std::erase_if(m_flows, [](const PlacedFlow& flow) { return flow.amount == 0; });
        // In order of their periods, so that the powers of (1 + i) are taken one from the
        // other.
        const auto byPeriods = [](const PlacedFlow& a, const PlacedFlow& b) {
            return a.periods < b.periods;
        };
        if (!std::is_sorted(m_flows.begin(), m_flows.end(), byPeriods))
            std::stable_sort(m_flows.begin(), m_flows.end(), byPeriods);
    }

    // The value at i, and the derivative when asked for; NaN when it cannot be told.
    // 1 / (1 + i)^q is stepped from one flow's periods to the next, so that only a flow between
    // two whole periods costs a division.
    long double at(long double i, long double* derivative = nullptr) const {
        const long double perGrowth = 1 / (1 + i);
        long double value = 0;
        long double slope = 0;
        qint64 periods = m_flows.empty() ? 0 : m_flows.front().periods;
        long double discount = powInt(perGrowth, periods);
        for (const PlacedFlow& flow : m_flows) {
            for (; periods < flow.periods; ++periods)
                discount *= perGrowth;
            long double term = flow.amount * discount;
            long double rateShare = static_cast<long double>(periods) * perGrowth;
            if (flow.fraction != 0) {
                const long double perSimple = 1 / (1 + flow.fraction * i);
                term *= perSimple;
                rateShare += flow.fraction * perSimple;
            }
            value += term;
            slope -= term * rateShare;
        }
        if (derivative)
            *derivative = slope;
        return value;
    }

    // Whether every flow but those at the issue moment is a payment of the borrower: then the
    // value falls as the rate grows, and has one root at most.
    // The sum of the flows at the issue moment, which no rate discounts.
    long double atIssue() const {
        long double sum = 0;
        for (const PlacedFlow& flow : m_flows)
            if (flow.periods == 0 && flow.fraction == 0)
                sum += flow.amount;
        return sum;
    }

    bool falling() const {
        bool paysLater = false;
        for (const PlacedFlow& flow : m_flows) {
            const bool atIssue = flow.periods == 0 && flow.fraction == 0;
            if (!atIssue && flow.amount < 0)
                return false;
            paysLater = paysLater || (!atIssue && flow.amount > 0);
        }
        return paysLater;
    }

private:
    std::vector<PlacedFlow> m_flows;
};

int signOf(long double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// The root between lo and hi, whose values have opposite signs: Newton's steps while they stay
// inside the bracket and shrink it fast enough, halving otherwise; the bracket shrinks with
// every step, so the root cannot be lost.
std::optional<long double> refine(const Equation& eq, long double lo, long double hi) {
    long double loSlope = 0;
    const long double loValue = eq.at(lo, &loSlope);
    const int loSign = signOf(loValue);
    // The first step from the low end when it lands inside, the middle otherwise.
    long double x = (lo + hi) / 2;
    if (loSlope != 0 && std::isfinite(loSlope) && std::isfinite(loValue))
        if (const long double newton = lo - loValue / loSlope; newton > lo && newton < hi)
            x = newton;
    long double lastStep = hi - lo;
    for (int iteration = 0; iteration < 400; ++iteration) {
        long double slope = 0;
        const long double value = eq.at(x, &slope);
        if (std::isnan(value))
            return std::nullopt;
        if (value == 0)
            return x;
        if (signOf(value) == loSign)
            lo = x;
        else
            hi = x;
        long double next = (lo + hi) / 2;
        if (slope != 0 && std::isfinite(slope)) {
            const long double newton = x - value / slope;
            if (newton > lo && newton < hi && std::fabs(newton - x) < lastStep / 2)
                next = newton;
        }
        lastStep = std::fabs(next - x);
        x = next;
        if (lastStep < RootTolerance / 16 || hi - lo < RootTolerance)
            return x;
    }
    return x;
}

// The first root along the points, which start at 0 and go one way: the bracket of the first
// change of sign, refined.
template <typename NextPoint>
std::optional<long double> firstRootAlong(const Equation& eq, NextPoint nextPoint) {
    long double previous = 0;
    long double previousValue = eq.at(0);
    if (std::isnan(previousValue))
        return std::nullopt;
    if (previousValue == 0)
        return 0.0L;
    while (const std::optional<long double> point = nextPoint(previous)) {
        const long double value = eq.at(*point);
        if (std::isnan(value))
            return std::nullopt;
        if (value == 0)
            return *point;
        if (signOf(value) != signOf(previousValue))
            return refine(eq, std::min(previous, *point), std::max(previous, *point));
        previous = *point;
        previousValue = value;
    }
    return std::nullopt;
}

// Rates per base period tried upwards and downwards. A falling equation has one root, which
// widening steps find; any other is searched in fine steps, which cannot jump over a change
// of sign unless two roots lie closer than a step.
constexpr long double HighestRate = 1e15L;
constexpr long double ClosestToMinusOne = 1e-15L;

std::optional<long double> upwards(long double x, bool fine) {
    const long double next = x == 0 ? (fine ? 1e-9L : 0.05L) : x * (fine ? 1.05L : 4.0L);
    return next > HighestRate ? std::nullopt : std::optional<long double>(next);
}

std::optional<long double> downwards(long double x, bool fine) {
    // x = -1 + d, with d shrinking towards 0.
    const long double d = (1 + x) * (fine ? 0.95L : 0.5L);
    return d < ClosestToMinusOne ? std::nullopt : std::optional<long double>(-1 + d);
}

// Newton's steps from 0 when the borrower pays more than received and every later flow is a
// payment. The payments are worth P(i) = Σ ДП_k / ((1 + e_k·i)(1 + i)^q_k), the flows at the
// issue moment R (minus what is received), and the root solves ln P(i) = ln(-R). Each payment's
// share is log-convex (-ln(1 + e·i) and -q·ln(1 + i) are convex), so ln P is a falling convex
// function: from the left of the root every tangent meets the level at or before the root, and
// the steps rise to it without passing it; it cannot be missed. The logarithm is nearly
// straight, so a few steps do. Nothing when the steps run away (no rate is high enough).
std::optional<long double> newtonFromZero(const Equation& eq, long double value,
                                          long double slope) {
    const long double atIssue = eq.atIssue();
    if (!(atIssue < 0))
        return std::nullopt;
    const long double level = std::log(-atIssue);
    long double x = 0;
    for (int iteration = 0; iteration < 400; ++iteration) {
        const long double worth = value - atIssue; // P(x)
        if (worth <= -atIssue)
            return x; // 0, or a rounding below it at the root
        if (!(slope < 0) || !std::isfinite(worth))
            return std::nullopt;
        const long double next = x - (std::log(worth) - level) * worth / slope;
        if (!(next > x) || next - x < RootTolerance / 16)
            return next > x ? next : x;
        if (next > HighestRate)
            return std::nullopt;
        x = next;
        value = eq.at(x, &slope);
    }
    return x;
}

std::optional<long double> ratePerPeriod(const Equation& eq) {
    const bool fine = !eq.falling();
    long double slope = 0;
    const long double atZero = eq.at(0, &slope);
    if (std::isnan(atZero))
        return std::nullopt;
    if (!fine && atZero > 0)
        if (const auto root = newtonFromZero(eq, atZero, slope))
            return root;
    // Paying more than received costs a positive rate; paying less, a negative one.
    if (atZero >= 0 || fine)
        if (const auto root =
                firstRootAlong(eq, [fine](long double x) { return upwards(x, fine); }))
            return root;
    return firstRootAlong(eq, [fine](long double x) { return downwards(x, fine); });
}

// An amount read from its text: kopecks exactly where the text is a plain amount.
struct Amount {
    long double value = 0;
    std::optional<long long> kopecks;
};
std::optional<Amount> readAmount(QStringView text) {
    if (const std::optional<long long> cents = NumberText::ReadKopecks(text))
        return Amount{static_cast<long double>(*cents) / 100.0L, cents};
    if (const std::optional<long double> value = NumberText::ReadFloat(text))
        return Amount{*value, std::nullopt};
    return std::nullopt;
}

std::optional<long double> percentOfPlaced(std::vector<PlacedFlow> placed,
                                           const PskBasePeriod& base) {
    const Equation eq(std::move(placed));
    const std::optional<long double> i = ratePerPeriod(eq);
    if (!i)
        return std::nullopt;
    const long double periodsInYear =
        base.month ? 12.0L : DaysInYear / static_cast<long double>(base.days);
    return *i * periodsInYear * 100.0L;
}

} // namespace

std::optional<long double> PskPercent(const std::vector<PskFlow>& flows, QDate issue,
                                      PskBasePeriod base) {
    if (!issue.isValid() || (!base.month && base.days <= 0))
        return std::nullopt;
    const CalendarDay issueDay = CalendarDay::of(issue);
    std::vector<PlacedFlow> placed;
    placed.reserve(flows.size());
    for (const PskFlow& flow : flows) {
        if (!flow.date.isValid())
            return std::nullopt;
        placed.push_back(place(issueDay, CalendarDay::of(flow.date), flow.amount, base));
    }
    return percentOfPlaced(std::move(placed), base);
}

std::optional<Psk> SchedulePsk(const LoanTerms& terms, const StringGrid& grafik) {
    if (!HasSchedule(grafik) || grafik.colCount() <= GrafikColumn::Payment)
        return std::nullopt;
    const int totalsRow = grafik.rowCount() - 1;
    Psk psk;
    const std::optional<Amount> received = readAmount(terms.summCred);
    if (!received || !terms.dataVydachi.isValid())
        return psk;
    const CalendarDay issue = CalendarDay::of(terms.dataVydachi);

    // The payments, read once; the money figure in kopecks wherever the texts allow.
    struct Payment {
        CalendarDay day;
        long double amount;
    };
    std::vector<Payment> payments;
    payments.reserve(static_cast<size_t>(totalsRow));
    long long kopecks = received->kopecks ? -*received->kopecks : 0;
    bool exact = received->kopecks.has_value();
    long double money = -received->value;
    for (int r = 1; r < totalsRow; ++r) {
        const CalendarDay day = CalendarDay::read(grafik.cell(GrafikColumn::Date, r));
        const std::optional<Amount> amount = readAmount(grafik.cell(GrafikColumn::Payment, r));
        if (!day.valid || !amount)
            return psk;
        payments.push_back({day, amount->value});
        money += amount->value;
        exact = exact && amount->kopecks.has_value();
        if (exact)
            kopecks += *amount->kopecks;
    }
    psk.money = exact ? static_cast<long double>(kopecks) / 100.0L : money;

    // The base period: the schedule's step; the whole term for a single payment.
    PskBasePeriod base;
    if (payments.size() == 1) {
        base.month = false;
        const qint64 term = payments.front().day.julian - issue.julian;
        if (term <= 0)
            return psk;
        base.days = static_cast<int>(std::min<qint64>(term, 1'000'000'000));
    } else if (terms.r30 || terms.r31) {
        base.month = false;
        base.days = terms.r30 ? 30 : 31;
    }

    std::vector<PlacedFlow> placed;
    placed.reserve(payments.size() + 1);
    placed.push_back(place(issue, issue, -received->value, base));
    for (const Payment& payment : payments)
        placed.push_back(place(issue, payment.day, payment.amount, base));
    psk.percent = percentOfPlaced(std::move(placed), base);
    return psk;
}

QString PskPercentText(long double percent) {
    // Half up: a figure halfway between two thousandths goes to the greater. The thousandths
    // are whole, so the fixed form's own rounding has nothing left to round.
    return NumberText::FloatToFixed(std::floor(percent * 1000.0L + 0.5L) / 1000.0L, 3);
}

QString PskStatusText(const LoanTerms& terms, const StringGrid& grafik) {
    const std::optional<Psk> psk = SchedulePsk(terms, grafik);
    if (!psk)
        return {};
    if (!psk->percent)
        return QStringLiteral("ПСК: не определена");
    return QStringLiteral("ПСК: ") + PskPercentText(*psk->percent) + QStringLiteral(" % (") +
           NumberText::FloatToFixed(psk->money, 2) + QStringLiteral(" руб.)");
}

} // namespace Calc
