// The full cost of credit of schedules: two cases checked by hand, and schedules of the
// program against a calculation of the test's own (months stepped by QDate, powers by powl,
// the root by plain bisection).
#include "calc/GridUpkeep.h"
#include "calc/Psk.h"
#include "calc/Schedule.h"
#include "core/DateText.h"
#include "core/NumberText.h"
#include "core/StringGrid.h"
#include "support/LoanFixtures.h"
#include "support/ScheduleFixtures.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

using namespace Calc;

Q_DECLARE_METATYPE(Calc::LoanTerms)

namespace {

using Flows = std::vector<std::pair<QDate, long double>>;

// The rate per base period solving the equation, by bisection alone; the base period is a
// month (baseDays 0) or baseDays days.
long double modelRatePerPeriod(QDate issue, const Flows& flows, int baseDays) {
    std::vector<std::pair<long double, long double>> placed; // periods, fraction
    for (const auto& [date, amount] : flows) {
        if (baseDays == 0) {
            int months = 0;
            while (issue.addMonths(months + 1) <= date)
                ++months;
            placed.emplace_back(months, issue.addMonths(months).daysTo(date) / (365.0L / 12.0L));
        } else {
            const qint64 days = issue.daysTo(date);
            placed.emplace_back(days / baseDays,
                                static_cast<long double>(days % baseDays) / baseDays);
        }
    }
    const auto f = [&](long double i) {
        long double sum = 0;
        for (size_t k = 0; k < flows.size(); ++k)
            sum +=
                flows[k].second / ((1 + placed[k].second * i) * std::pow(1 + i, placed[k].first));
        return sum;
    };
    long double lo = 0;
    long double hi = 100;
    for (int k = 0; k < 500; ++k) {
        const long double mid = (lo + hi) / 2;
        (f(mid) > 0 ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

// The flows of a built schedule as the test reads them: the amount paid out on the issue
// date, then every row's payment cell.
Flows modelFlows(const LoanTerms& terms, const StringGrid& grafik) {
    Flows flows{{terms.dataVydachi, -NumberText::StrToFloat(terms.summCred)}};
    for (int r = 1; r + 1 < grafik.rowCount(); ++r)
        flows.emplace_back(DateText::StrToDate(grafik.cell(GrafikColumn::Date, r)),
                           NumberText::StrToFloat(grafik.cell(GrafikColumn::Payment, r)));
    return flows;
}

// A schedule grid of single payments written by hand: "dd.mm.yyyy=amount" per row.
void handSchedule(StringGrid& grafik, const QStringList& rows) {
    grafik.setRowCount(static_cast<int>(rows.size()) + 2);
    GrafikHeaders(grafik);
    int r = 1;
    for (const QString& row : rows) {
        grafik.setCell(GrafikColumn::Number, r, QString::number(r));
        grafik.setCell(GrafikColumn::Date, r, row.section(u'=', 0, 0));
        grafik.setCell(GrafikColumn::Payment, r, row.section(u'=', 1));
        ++r;
    }
    grafik.setCell(GrafikColumn::Date, r, TotalsCaption());
}

using ScheduleFixtures::workedExampleTerms;

} // namespace

class PskTest : public QObject {
    Q_OBJECT

private slots:
    // One payment: its whole term is the base period.
    void handChecked_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QDate>("issued");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("text");
        QTest::newRow("12 400 thirty days after 10 000")
            << "10000" << QDate(2021, 3, 1) << QStringList{"31.03.2021=12400,00"}
            << "ПСК: 292,000 % (2400,00 руб.)";
        QTest::newRow("110 000 a year after 100 000")
            << "100000" << QDate(2021, 1, 15) << QStringList{"15.01.2022=110000,00"}
            << "ПСК: 10,000 % (10000,00 руб.)";
        QTest::newRow("paid back what was received")
            << "1000" << QDate(2021, 1, 15) << QStringList{"15.02.2021=500,00", "15.03.2021=500"}
            << "ПСК: 0,000 % (0,00 руб.)";
        QTest::newRow("paid back less than received")
            << "1000" << QDate(2021, 1, 15) << QStringList{"15.02.2021=900"}
            << "ПСК: -117,742 % (-100,00 руб.)";
    }
    void handChecked() {
        QFETCH(QString, amount);
        QFETCH(QDate, issued);
        QFETCH(QStringList, rows);
        LoanTerms terms = workedExampleTerms();
        terms.summCred = amount;
        terms.dataVydachi = issued;
        StringGrid grafik(GrafikColumn::BaseCount, 2);
        handSchedule(grafik, rows);
        QTEST(PskStatusText(terms, grafik), "text");
    }

    // The free formula on flows, with each of the three base periods.
    void flowsOfTheFormula() {
        const QDate issued(2021, 1, 31);
        // Monthly from the 31st: the 28th of February, the 31st of March, the 30th of April.
        const Flows flows{{issued, -3000.0L},
                          {QDate(2021, 2, 28), 1020.0L},
                          {QDate(2021, 3, 31), 1020.0L},
                          {QDate(2021, 5, 10), 1020.0L}};
        std::vector<PskFlow> psk;
        for (const auto& [date, amount] : flows)
            psk.push_back({date, amount});
        const long double month = *PskPercent(psk, issued, {true, 0});
        QVERIFY(std::fabs(month - modelRatePerPeriod(issued, flows, 0) * 1200) < 1e-8L);
        const long double days30 = *PskPercent(psk, issued, {false, 30});
        QVERIFY(std::fabs(days30 - modelRatePerPeriod(issued, flows, 30) * 36500 / 30) < 1e-8L);
        // A refund among the payments: the value no longer falls everywhere, and the root is
        // searched in fine steps.
        Flows refund = flows;
        refund.push_back({QDate(2021, 6, 30), -200.0L});
        refund.push_back({QDate(2021, 7, 31), 300.0L});
        std::vector<PskFlow> withRefund;
        for (const auto& [date, amount] : refund)
            withRefund.push_back({date, amount});
        const long double refunded = *PskPercent(withRefund, issued, {true, 0});
        QVERIFY(std::fabs(refunded - modelRatePerPeriod(issued, refund, 0) * 1200) < 1e-8L);
        QVERIFY(!PskPercent(psk, issued, {false, 0}));
        QVERIFY(!PskPercent(psk, QDate(), {true, 0}));
    }

    // Schedules of this program: insurance and SMS in the loan and on top, early payments,
    // periods of 30 and 31 days.
    void schedules_data() {
        QTest::addColumn<LoanTerms>("terms");
        QTest::addColumn<QStringList>("early");
        QTest::addColumn<int>("baseDays");
        const LoanTerms w = workedExampleTerms();
        QTest::newRow("worked example") << w << QStringList{} << 0;
        LoanTerms insuredInLoan = w;
        insuredInLoan.summCred = "450000";
        insuredInLoan.srok0 = "36";
        insuredInLoan.procent0 = "19,9";
        insuredInLoan.strahYesVKred = true;
        insuredInLoan.strahSumm = "27000";
        QTest::newRow("insurance in the loan, SMS on top")
            << ScheduleFixtures::sms(insuredInLoan, "2148") << QStringList{} << 0;
        LoanTerms onTop = ScheduleFixtures::insurance(w, "1000", "3");
        onTop.smsYesVKred = true;
        onTop.smsSumm = "1200";
        QTest::newRow("insurance on top, SMS in the loan") << onTop << QStringList{} << 0;
        QTest::newRow("early payments")
            << w << QStringList{"01.04.2020=20000=платёж", "20.07.2020=10000=срок"} << 0;
        LoanTerms every30 = w;
        every30.r30 = true;
        QTest::newRow("every 30 days") << every30 << QStringList{} << 30;
        LoanTerms every31 = w;
        every31.r31 = true;
        every31.srok0 = "24";
        QTest::newRow("every 31 days with an early payment")
            << every31 << QStringList{"05.06.2020=15000=платёж"} << 31;
        LoanTerms long360 = TermsFromFields(LoanFixtures::benchLoan());
        QTest::newRow("360 payments with insurance and SMS on top")
            << long360 << QStringList{} << 0;
    }
    void schedules() {
        QFETCH(LoanTerms, terms);
        QFETCH(QStringList, early);
        QFETCH(int, baseDays);
        const auto earlyTable = ScheduleFixtures::earlyPayments(early);
        const StringGrid& dosPlat = *earlyTable;
        StringGrid grafik(GrafikColumn::BaseCount, 2);
        BuildSchedule(terms, grafik, dosPlat);

        const std::optional<Psk> psk = SchedulePsk(terms, grafik);
        QVERIFY(psk && psk->percent);
        const long double periodsInYear = baseDays == 0 ? 12.0L : 365.0L / baseDays;
        const long double model =
            modelRatePerPeriod(terms.dataVydachi, modelFlows(terms, grafik), baseDays) *
            periodsInYear * 100;
        QVERIFY2(std::fabs(*psk->percent - model) < 1e-7L,
                 qPrintable(NumberText::FloatToStr(*psk->percent) + " / " +
                            NumberText::FloatToStr(model)));
        // The money figure: every payment, the add-ons included, less the amount received.
        const long double paid =
            NumberText::StrToFloat(grafik.cell(GrafikColumn::Payment, grafik.rowCount() - 1));
        const QString money =
            NumberText::FloatToFixed(paid - NumberText::StrToFloat(terms.summCred), 2);
        QCOMPARE(PskStatusText(terms, grafik),
                 "ПСК: " + PskPercentText(model) + " % (" + money + " руб.)");
    }

    // The money figure counts what the insurance in the loan and the SMS on top cost, which
    // the overpayment does not.
    void moneyBeyondTheOverpayment() {
        LoanTerms terms = workedExampleTerms();
        terms.strahYesVKred = true;
        terms.strahSumm = "5000";
        terms.smsYesNoKred = true;
        terms.smsSumm = "1200";
        StringGrid grafik(GrafikColumn::BaseCount, 2);
        const auto earlyTable = ScheduleFixtures::earlyPayments();
        const StringGrid& dosPlat = *earlyTable;
        const ScheduleTotals totals = BuildSchedule(terms, grafik, dosPlat);
        const int last = grafik.rowCount() - 1;
        const long double interest =
            NumberText::StrToFloat(grafik.cell(GrafikColumn::Interest, last));
        QCOMPARE(totals.overpayment, "Переплата: " + NumberText::FloatToFixed(interest, 2));
        const std::optional<Psk> psk = SchedulePsk(terms, grafik);
        QVERIFY(psk);
        QCOMPARE(NumberText::FloatToFixed(psk->money, 2),
                 NumberText::FloatToFixed(interest + 5000 + 1200, 2));
    }

    void withoutSchedule_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("totals");
        QTest::addColumn<QString>("text");
        QTest::newRow("cleared") << QStringList{} << false << "";
        QTest::newRow("no totals row") << QStringList{"15.02.2020=100"} << false << "";
        QTest::newRow("date that is none")
            << QStringList{"31.02.2020=100"} << true << "ПСК: не определена";
        QTest::newRow("payment that is no number")
            << QStringList{"15.02.2020=сто"} << true << "ПСК: не определена";
        QTest::newRow("single payment on the issue day")
            << QStringList{"15.01.2020=100001"} << true << "ПСК: не определена";
    }
    void withoutSchedule() {
        QFETCH(QStringList, rows);
        QFETCH(bool, totals);
        StringGrid grafik(GrafikColumn::BaseCount, 2);
        handSchedule(grafik, rows);
        if (!totals)
            grafik.setCell(GrafikColumn::Date, grafik.rowCount() - 1, QString());
        if (rows.isEmpty())
            GrafikClearFullCells(grafik);
        QTEST(PskStatusText(workedExampleTerms(), grafik), "text");
    }

    void rounding_data() {
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("text");
        QTest::newRow("half goes up") << 30.5625 << "30,563";
        QTest::newRow("below half goes down") << 30.5624 << "30,562";
        QTest::newRow("negative half goes up") << -0.0625 << "-0,062";
        QTest::newRow("whole") << 12.0 << "12,000";
        QTest::newRow("small") << 0.0004 << "0,000";
        QTest::newRow("large") << 1234.5678 << "1234,568";
    }
    void rounding() {
        QFETCH(double, percent);
        QTEST(PskPercentText(static_cast<long double>(percent)), "text");
    }
};

QTEST_GUILESS_MAIN(PskTest)
#include "tst_psk.moc"
