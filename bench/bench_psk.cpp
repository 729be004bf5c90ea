// Speed of what a loan really costs: the full cost of credit (ПСК) of a 360-payment schedule,
// worked out after every build, should stay under 0,1 ms; the rate fit, which runs the schedule
// engine for every rate it tries, under 20 ms.
#include "BenchLoan.h"
#include "BenchMain.h"
#include "calc/Psk.h"
#include "calc/RateFit.h"
#include "calc/Schedule.h"
#include "core/NumberText.h"
#include "core/StringGrid.h"
#include "loan/GridColumns.h"
#include "support/LoanFixtures.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

Calc::LoanTerms terms() {
    return Calc::TermsFromFields(LoanFixtures::benchLoan());
}

// The ПСК of the schedule built from the loan, with early payments or without: the payments
// read from the grid, the equation solved, the status text written.
void BM_PskOfSchedule(benchmark::State& state) {
    const Calc::LoanTerms t = terms();
    StringGrid grafik(GrafikColumn::BaseCount, 2);
    StringGrid dosPlat(DosPlatColumn::Count, 2);
    if (state.range(0) != 0)
        BenchLoan::fillEarlyPayments(dosPlat);
    Calc::BuildSchedule(t, grafik, dosPlat);
    for (auto _ : state)
        benchmark::DoNotOptimize(Calc::PskStatusText(t, grafik));
    const int rows = grafik.rowCount() - 2;
    state.counters["payments"] = rows;
    if (!Calc::PskStatusText(t, grafik).startsWith(QStringLiteral("ПСК: 12,")))
        state.SkipWithError("unexpected ПСК");
}
BENCHMARK(BM_PskOfSchedule)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The rate fit of the loan's first payment at 12,5 %, with its 10 early payments: from the
// payment typed to the rate and its band.
void BM_RateFit(benchmark::State& state) {
    const Calc::LoanTerms t = terms();
    StringGrid grafik(GrafikColumn::BaseCount, 2);
    StringGrid dosPlat(DosPlatColumn::Count, 2);
    BenchLoan::fillEarlyPayments(dosPlat);
    Calc::BuildSchedule(t, grafik, dosPlat);
    const long long target =
        std::llround(NumberText::StrToFloat(grafik.cell(GrafikColumn::Payment, 1)) * 100.0L);
    // A kopeck more: no rate of whole steps gives it, and the fit names the nearest.
    const long long wanted = target + state.range(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(Calc::FitRate(t, grafik, dosPlat, wanted));
    const Calc::RateFit fit = Calc::FitRate(t, grafik, dosPlat, wanted);
    if (state.range(0) == 0 && fit.rate != QStringLiteral("12,5"))
        state.SkipWithError("the rate was not found");
    if (state.range(0) != 0 && fit.outcome != Calc::RateFit::Outcome::BetweenSteps)
        state.SkipWithError("the payment was not refused");
}
BENCHMARK(BM_RateFit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return Bench::Main(argc, argv);
}
