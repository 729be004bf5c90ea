// Fitting the first rate to the lender's first payment: every rate found is checked by a whole
// build of the schedule, and the nearest payments named are those whole builds give.
#include "calc/RateFit.h"
#include "calc/Schedule.h"
#include "core/NumberText.h"
#include "core/StringGrid.h"
#include "loan/GridColumns.h"
#include "support/LoanFixtures.h"
#include "support/ScheduleFixtures.h"

#include <QTest>

#include <cmath>

using namespace Calc;
using Outcome = RateFit::Outcome;

Q_DECLARE_METATYPE(Calc::LoanTerms)
Q_DECLARE_METATYPE(Calc::RateFit::Outcome)

namespace {

using ScheduleFixtures::workedExampleTerms;

// The first regular payment of a whole build at the rate, in kopecks.
long long firstPayment(LoanTerms terms, const QString& rate, const StringGrid& dosPlat) {
    terms.procent0 = rate;
    StringGrid grafik(GrafikColumn::BaseCount, 2);
    BuildSchedule(terms, grafik, dosPlat);
    for (int r = 1; r < grafik.rowCount() - 1; ++r)
        if (!grafik.cell(GrafikColumn::Number, r).isEmpty())
            return std::llround(NumberText::StrToFloat(grafik.cell(GrafikColumn::Payment, r)) *
                                100.0L);
    return -1;
}

} // namespace

class RateFitTest : public QObject {
    Q_OBJECT

private slots:
    // The first payment of a schedule at a known rate fits back to that rate.
    void fitsBack_data() {
        QTest::addColumn<LoanTerms>("terms");
        QTest::addColumn<QStringList>("early");
        QTest::addColumn<QString>("rate");
        const LoanTerms w = workedExampleTerms();
        QTest::newRow("worked example: 8 884,88 gives 12") << w << QStringList{} << "12";
        QTest::newRow("insurance and SMS on top: 9 318,21 gives 12")
            << ScheduleFixtures::sms(ScheduleFixtures::insurance(w, "1000", "3"), "1200")
            << QStringList{} << "12";
        LoanTerms inLoan = w;
        inLoan.strahYesVKred = true;
        inLoan.strahSumm = "5000";
        inLoan.smsYesVKred = true;
        inLoan.smsSumm = "1000";
        QTest::newRow("insurance and SMS in the loan") << inLoan << QStringList{} << "12";
        LoanTerms fractional = w;
        fractional.srok0 = "24";
        QTest::newRow("two decimals") << fractional << QStringList{} << "19,99";
        // 1 000 000 over 60 payments: a kopeck of the payment spans some 0,00004 % of the rate.
        LoanTerms large = w;
        large.summCred = "1000000";
        large.srok0 = "60";
        QTest::newRow("four decimals") << large << QStringList{} << "17,4321";
        QTest::newRow("an early payment before the first")
            << w << QStringList{"01.02.2020=20000=платёж"} << "15,5";
        LoanTerms every31 = w;
        every31.r31 = true;
        every31.c360 = true;
        QTest::newRow("31 days, a year of 360") << every31 << QStringList{} << "23,7";
        QTest::newRow("360 payments, insurance and SMS on top")
            << TermsFromFields(LoanFixtures::benchLoan()) << QStringList{} << "12,5";
    }
    void fitsBack() {
        QFETCH(LoanTerms, terms);
        QFETCH(QStringList, early);
        QFETCH(QString, rate);
        const auto earlyTable = ScheduleFixtures::earlyPayments(early);
        const StringGrid& dosPlat = *earlyTable;
        const StringGrid grafik(GrafikColumn::BaseCount, 2);
        const long long target = firstPayment(terms, rate, dosPlat);
        const RateFit fit = FitRate(terms, grafik, dosPlat, target);
        QCOMPARE(fit.outcome, Outcome::Found);
        QCOMPARE(fit.rate, rate);
        QCOMPARE(firstPayment(terms, fit.rate, dosPlat), target);
        // The band holds the rate, and its edges are where the payment changes.
        QVERIFY(fit.hasBand);
        const long double value = NumberText::StrToFloat(rate);
        QVERIFY(fit.bandLow <= value && value <= fit.bandHigh);
        const auto at = [&](long double r) {
            return firstPayment(terms, NumberText::FloatToStr(r), dosPlat);
        };
        QCOMPARE(at(fit.bandLow), target);
        QCOMPARE(at(fit.bandHigh), target);
        QVERIFY(at(fit.bandLow - 1e-9L) < target);
        QVERIFY(at(fit.bandHigh + 1e-9L) > target);
    }

    // Of the rates that give the payment, the one with the fewest decimals.
    void simplestRateOfTheBand() {
        // 1 000 over 3 payments: a kopeck of the payment spans about 0,015 % of the rate.
        LoanTerms small = workedExampleTerms();
        small.summCred = "1000";
        small.srok0 = "3";
        const StringGrid grafik(GrafikColumn::BaseCount, 2);
        const auto earlyTable = ScheduleFixtures::earlyPayments();
        const StringGrid& dosPlat = *earlyTable;
        const long long target = firstPayment(small, "12,004", dosPlat);
        const RateFit fit = FitRate(small, grafik, dosPlat, target);
        QCOMPARE(fit.outcome, Outcome::Found);
        QVERIFY2(!fit.rate.contains(u',') || fit.rate.section(u',', 1).size() <= 2,
                 qPrintable(fit.rate));
        QCOMPARE(firstPayment(small, fit.rate, dosPlat), target);
        QVERIFY(fit.bandHigh - fit.bandLow > 0.005L);
    }

    // Payments no rate gives: each names the nearest payments a whole build reaches.
    void refused_data() {
        QTest::addColumn<LoanTerms>("terms");
        QTest::addColumn<qlonglong>("target");
        QTest::addColumn<Outcome>("outcome");
        const LoanTerms w = workedExampleTerms();
        // Below 100 000 / 12 = 8 333,33.
        QTest::newRow("below the amount divided by the term")
            << w << 800000LL << Outcome::BelowLeast;
        QTest::newRow("one kopeck below rate 0") << w << 833332LL << Outcome::BelowLeast;
        QTest::newRow("above the highest rate") << w << 100000000LL << Outcome::AboveMost;
        // A kopeck of the payment spans some 0,000004 % of the rate.
        LoanTerms long360 = TermsFromFields(LoanFixtures::benchLoan());
        QTest::newRow("between two steps of the rate")
            << long360 << firstPayment(long360, "12,5", StringGrid(3, 2)) + 1
            << Outcome::BetweenSteps;
        // The second rate in force from the first payment decides it alone.
        LoanTerms second = w;
        second.procent1 = "10";
        second.srok1 = "1";
        QTest::newRow("first rate has no effect")
            << second << firstPayment(second, "12", StringGrid(3, 2)) << Outcome::NoEffect;
        QTest::newRow("first rate has no effect, another payment")
            << second << firstPayment(second, "12", StringGrid(3, 2)) + 5000 << Outcome::NoEffect;
    }
    void refused() {
        QFETCH(LoanTerms, terms);
        QFETCH(qlonglong, target);
        QFETCH(Outcome, outcome);
        const StringGrid grafik(GrafikColumn::BaseCount, 2);
        const auto earlyTable = ScheduleFixtures::earlyPayments();
        const StringGrid& dosPlat = *earlyTable;
        const RateFit fit = FitRate(terms, grafik, dosPlat, target);
        QCOMPARE(fit.outcome, outcome);
        if (!fit.belowRate.isEmpty()) {
            QCOMPARE(firstPayment(terms, fit.belowRate, dosPlat), fit.belowPayment);
            QVERIFY(fit.belowPayment < target);
        }
        if (outcome == Outcome::NoEffect) {
            QCOMPARE(fit.abovePayment, firstPayment(terms, "12", dosPlat));
            QCOMPARE(fit.abovePayment, firstPayment(terms, "3,5", dosPlat));
        }
        if (!fit.aboveRate.isEmpty()) {
            QCOMPARE(firstPayment(terms, fit.aboveRate, dosPlat), fit.abovePayment);
            QVERIFY(fit.abovePayment > target);
        }
        if (outcome == Outcome::BetweenSteps) {
            // Neighbouring steps, with a band between them that no step reaches.
            QCOMPARE(std::llround(NumberText::StrToFloat(fit.aboveRate) * 10000) -
                         std::llround(NumberText::StrToFloat(fit.belowRate) * 10000),
                     1LL);
            QVERIFY(fit.hasBand);
            QCOMPARE(firstPayment(terms, NumberText::FloatToStr(fit.bandLow), dosPlat), target);
        }
        if (outcome == Outcome::BelowLeast)
            QCOMPARE(fit.aboveRate, QStringLiteral("0"));
    }

    void stepTexts_data() {
        QTest::addColumn<qlonglong>("steps");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 120000LL << "12";
        QTest::newRow("one decimal") << 125000LL << "12,5";
        QTest::newRow("four decimals") << 174321LL << "17,4321";
        QTest::newRow("below one") << 125LL << "0,0125";
        QTest::newRow("zero") << 0LL << "0";
        QTest::newRow("highest") << 10000000LL << "1000";
    }
    void stepTexts() {
        QFETCH(qlonglong, steps);
        QTEST(RateStepText(steps), "text");
    }

    void messages_data() {
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<bool>("hasBand");
        QTest::addColumn<QString>("message");
        QTest::newRow("found") << Outcome::Found << true
                               << "Подобрана процентная ставка 12 %. Первый платёж 8 884,88 руб. "
                                  "получается при ставке от 11,999868 до 12,000052 %.";
        QTest::newRow("below") << Outcome::BelowLeast << false
                               << "Первый платёж 8 884,88 руб. меньше наименьшего возможного: "
                                  "даже при ставке 0 % первый платёж равен 8 333,33 руб. "
                                  "Проверьте сумму и срок кредита.";
        QTest::newRow("above") << Outcome::AboveMost << false
                               << "Первый платёж 8 884,88 руб. больше наибольшего возможного: "
                                  "даже при ставке 1000 % первый платёж равен 8 333,33 руб. "
                                  "Проверьте сумму и срок кредита.";
        QTest::newRow("between steps")
            << Outcome::BetweenSteps << true
            << "Первый платёж 8 884,88 руб. получается только при ставке от 11,999868 до "
               "12,000052 %, а ставка задаётся с шагом 0,0001 %. Ближайшие: 8 333,33 руб. при "
               "ставке 1000 % и 8 333,33 руб. при ставке 0 %.";
        QTest::newRow("no rate at all")
            << Outcome::BetweenSteps << false
            << "Ни при какой ставке первый платёж не равен 8 884,88 руб. Ближайшие: 8 333,33 руб. "
               "при ставке 1000 % и 8 333,33 руб. при ставке 0 %.";
        QTest::newRow("no effect")
            << Outcome::NoEffect << false
            << "Первая процентная ставка не влияет на первый платёж: при любой ставке он равен "
               "8 333,33 руб., а не 8 884,88 руб.";
        QTest::newRow("found, no band")
            << Outcome::Found << false
            << "Подобрана процентная ставка 12 %. Первый платёж 8 884,88 руб.";
        QTest::newRow("no payment") << Outcome::NoPayment << false
                                    << "В графике нет платежа, по которому можно подобрать ставку.";
    }
    void messages() {
        QFETCH(Outcome, outcome);
        QFETCH(bool, hasBand);
        RateFit fit;
        fit.outcome = outcome;
        fit.hasBand = hasBand;
        fit.target = 888488;
        fit.rate = "12";
        fit.bandLow = 11.9998683L;
        fit.bandHigh = 12.0000521L;
        fit.belowRate = "1000";
        fit.belowPayment = 833333;
        fit.aboveRate = "0";
        fit.abovePayment = 833333;
        QTEST(RateFitMessage(fit), "message");
    }

    void noEffectOnTheSamePayment() {
        RateFit fit;
        fit.outcome = Outcome::NoEffect;
        fit.target = 879159;
        fit.abovePayment = 879159;
        QCOMPARE(RateFitMessage(fit),
                 QStringLiteral("Первый платёж 8 791,59 руб. получается при любой ставке: "
                                "первая процентная ставка на него не влияет."));
    }
};

QTEST_GUILESS_MAIN(RateFitTest)
#include "tst_ratefit.moc"
