// Schedules of differentiated and bullet loans, each compared cell by cell with a calculation of
// its own: a plain loop over the payments in whole kopecks, from the rules of the two types.
#include "calc/Schedule.h"
#include "core/StringGrid.h"
#include "loan/GridColumns.h"
#include "loan/LoanType.h"
#include "support/LoanFixtures.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using namespace Calc;
using Loan::LoanType;

Q_DECLARE_METATYPE(Loan::LoanType)

namespace {

// A loan the model understands: plain numbers, dates without shifts.
struct ModelLoan {
    LoanType type = LoanType::Differentiated;
    long long amount = 0; // kopecks
    long double rate0 = 0;
    int n = 0;
    QDate issued;
    QDate first;
    int everyDays = 0; // 0: monthly
    bool year360 = false;
    long double rate1 = 0;
    int secondFrom = 0; // 0: no second rate
    long double deviation = 0;
    long long insurance = 0; // kopecks, paid on top of the loan
    int insuranceRows = 0;
    long long smsPrice = 0; // kopecks, paid on top of the loan
    struct Early {
        QDate date;
        long long sum; // kopecks
        bool term;     // "срок": shortens the loan
    };
    QList<Early> early;
    QMap<int, long double> corrections; // by grid row
};

// Rounded to kopecks, halves to even.
long long toKopecks(long double rubles) {
    return std::llrint(rubles * 100);
}

// An amount of kopecks shared into equal parts, rounded to kopecks, halves to even: the exact
// quotient, whatever binary fractions would make of it.
long long shareOf(long long kopecks, int parts) {
    const long long down = kopecks / parts;
    const long long twiceRest = 2 * (kopecks % parts);
    return twiceRest > parts || (twiceRest == parts && down % 2 == 1) ? down + 1 : down;
}

QString money(long long k) {
    const long long whole = std::llabs(k) / 100;
    const long long cents = std::llabs(k) % 100;
    return QStringLiteral("%1%2,%3")
        .arg(k < 0 ? QStringLiteral("-") : QString())
        .arg(whole)
        .arg(cents, 2, 10, QLatin1Char('0'));
}

int yearLength(int year) {
    return QDate::isLeapYear(year) ? 366 : 365;
}

// A period's interest: by calendar months unless the year has 360 days; within one month
// number at 366 only when both years are leap years; into the next month the rest of the first
// month and the days of the second, each at its own year's length; across a longer gap one
// February of the first year in between.
long double periodInterest(long double rate, long double debt, QDate d0, QDate d1, bool year360) {
    if (year360)
        return rate / 100 / 360 * debt * static_cast<long double>(d0.daysTo(d1));
    if (d0.month() == d1.month()) {
        const int length = QDate::isLeapYear(d0.year()) && QDate::isLeapYear(d1.year()) ? 366 : 365;
        return rate / 100 / length * debt * (d1.day() - d0.day());
    }
    const long double firstPart =
        rate / 100 / yearLength(d0.year()) * debt * (d0.daysInMonth() - d0.day());
    const bool nextMonth = d1.month() == d0.month() % 12 + 1;
    const int secondDays = nextMonth ? d1.day() : QDate(d0.year(), 2, 1).daysInMonth() + d1.day();
    return firstPart + rate / 100 / yearLength(d1.year()) * debt * secondDays;
}

struct ModelRow {
    int number = 0; // 0: an early payment
    QDate date;
    long long payment = 0, principal = 0, interest = 0, debt = 0, insurance = 0, sms = 0;
    bool hasInsurance = false, hasSms = false;
};

// The schedule as the rules of the two types make it.
QList<ModelRow> modelSchedule(const ModelLoan& loan) {
    // The dates: the regular payments, then the early ones merged in, each after the regular
    // payment of its date.
    QList<ModelRow> rows;
    QDate date = loan.first;
    for (int k = 1; k <= loan.n; ++k) {
        if (k > 1)
            date = loan.everyDays ? date.addDays(loan.everyDays) : loan.first.addMonths(k - 1);
        rows.append(ModelRow{k, date});
    }
    QList<int> earlyOf; // the early payment each row pays, -1 for regular rows
    earlyOf.fill(-1, rows.size());
    for (int e = 0; e < loan.early.size(); ++e) {
        int at = 0;
        while (at < rows.size() && rows[at].date <= loan.early[e].date)
            ++at;
        rows.insert(at, ModelRow{0, loan.early[e].date});
        earlyOf.insert(at, e);
    }

    const bool bullet = loan.type == LoanType::Bullet;
    const long long smsShare = (loan.smsPrice + loan.n - 1) / loan.n; // up to the next kopeck
    // The insurance instalment and the rest left for its last row; none without insurance.
    const long long instalment =
        loan.insuranceRows > 0 ? toKopecks(loan.insurance / 100.0L / loan.insuranceRows) : 0;
    const long long rest =
        loan.insuranceRows > 0 ? loan.insurance - (loan.insuranceRows - 1) * instalment : 0;

    long long debt = loan.amount;
    long long part = shareOf(loan.amount, loan.n);
    int last = loan.n;      // the last payment; sooner after a term repayment
    int made = 0;           // payments made so far
    bool newPart = false;   // a payment repayment asks the next payment for a new part
    bool shareNext = false; // after an interest-only payment the part is shared anew
    QDate previous = loan.issued;
    QList<ModelRow> schedule;
    for (int i = 0; i < rows.size() && debt > 0; ++i) {
        ModelRow row = rows[i];
        const bool early = row.number == 0;
        const int madeBefore = made;
        if (!early)
            made = row.number;
        // The row after an interest-only payment, whatever its kind, shares the debt among the
        // payments still to come.
        if (shareNext) {
            part = last > madeBefore ? shareOf(debt, last - madeBefore) : debt;
            shareNext = false;
        }
        const bool second = loan.secondFrom > 0 && made >= loan.secondFrom;
        const long double balance = debt / 100.0L;
        long double i0 = periodInterest(loan.rate0, balance, previous, row.date, loan.year360);
        i0 += loan.deviation * (i0 / 100);
        long double i1 = periodInterest(loan.rate1, balance, previous, row.date, loan.year360);
        if (loan.corrections.contains(i + 1)) {
            i0 += loan.corrections[i + 1];
            i1 += loan.corrections[i + 1];
        }
        row.interest = toKopecks(second ? i1 : i0);

        if (early) {
            const ModelLoan::Early& e = loan.early[earlyOf[i]];
            row.principal = std::min(e.sum - row.interest, debt);
            debt -= row.principal;
            if (!bullet && e.term)
                last = std::min<long long>(last, made + (debt + part - 1) / part);
            else if (!bullet)
                newPart = true;
        } else if (bullet) {
            row.principal = made == last ? debt : 0;
            debt -= row.principal;
        } else {
            bool interestOnly = false;
            if (newPart) {
                // In the month of the repayment this payment repays nothing; the next one
                // shares the debt among the payments after this one. In another month this
                // one shares it among the payments left, itself included.
                if (row.date.month() == previous.month()) {
                    interestOnly = true;
                    shareNext = true;
                } else {
                    part = shareOf(debt, last - made + 1);
                }
                newPart = false;
            }
            row.principal = interestOnly ? 0 : std::min(part, debt);
            if (made >= last)
                row.principal = debt;
            debt -= row.principal;
        }
        row.payment = row.principal + row.interest;
        row.debt = debt;

        const int gridRow = i + 1;
        if (loan.insurance > 0 && gridRow <= loan.insuranceRows) {
            row.hasInsurance = true;
            const bool lifted = rest > instalment;
            if (gridRow < loan.insuranceRows) {
                row.payment += instalment;
                row.insurance = lifted ? instalment + 1 : instalment;
            } else {
                row.payment += rest;
                row.insurance =
                    lifted ? loan.insurance - (loan.insuranceRows - 1) * (instalment + 1) : rest;
            }
        }
        if (smsShare > 0 && !early) {
            row.hasSms = true;
            row.payment += smsShare;
            // Beside the insurance the column shows the plain share.
            row.sms = loan.insurance > 0 ? toKopecks(loan.smsPrice / 100.0L / loan.n) : smsShare;
        }
        schedule.append(row);
        previous = row.date;
    }
    return schedule;
}

// The model's grid rows and totals row, as "cell|cell|..." texts.
QStringList modelGrid(const ModelLoan& loan) {
    const QList<ModelRow> rows = modelSchedule(loan);
    const bool insuranceColumn = loan.insurance > 0;
    const bool smsColumn = loan.smsPrice > 0;
    QStringList lines;
    long long payments = 0, principal = 0, interest = 0, insurance = 0, sms = 0;
    for (const ModelRow& r : rows) {
        QStringList cells{r.number ? QString::number(r.number) : QString(),
                          r.date.toString(QStringLiteral("dd.MM.yyyy")),
                          money(r.payment),
                          money(r.principal),
                          money(r.interest),
                          money(r.debt),
                          QString()};
        if (insuranceColumn)
            cells << (r.hasInsurance ? money(r.insurance) : QString());
        if (smsColumn)
            cells << (r.hasSms ? money(r.sms) : QString());
        lines << cells.join(u'|');
        payments += r.payment;
        principal += r.principal;
        interest += r.interest;
        insurance += r.insurance;
        sms += r.sms;
    }
    QStringList totals{QString(),        QStringLiteral("Итого:"), money(payments),
                       money(principal), money(interest),          QString(),
                       QString()};
    if (insuranceColumn)
        totals << money(insurance);
    if (smsColumn)
        totals << money(sms);
    lines << totals.join(u'|');
    return lines;
}

// The same loan as the program's terms and early payments table.
LoanTerms termsOf(const ModelLoan& loan) {
    LoanTerms t = TermsFromFields(LoanFixtures::workedExample());
    t.tip = loan.type;
    t.summCred = money(loan.amount);
    t.procent0 = QString::number(static_cast<double>(loan.rate0)).replace(u'.', u',');
    t.srok0 = QString::number(loan.n);
    t.dataVydachi = loan.issued;
    t.dataPlateja = loan.first;
    t.r30 = loan.everyDays == 30;
    t.r31 = loan.everyDays == 31;
    t.c360 = loan.year360;
    t.procent1 = QString::number(static_cast<double>(loan.rate1)).replace(u'.', u',');
    t.srok1 = QString::number(loan.secondFrom);
    t.procentRiska0 = QString::number(static_cast<double>(loan.deviation)).replace(u'.', u',');
    if (loan.insurance > 0) {
        t.strahYesNoKred = true;
        t.strahSumm = money(loan.insurance);
        t.strahCol = QString::number(loan.insuranceRows);
    }
    if (loan.smsPrice > 0) {
        t.smsYesNoKred = true;
        t.smsSumm = money(loan.smsPrice);
    }
    return t;
}

std::unique_ptr<StringGrid> earlyTable(const ModelLoan& loan) {
    auto grid =
        std::make_unique<StringGrid>(DosPlatColumn::Count, static_cast<int>(loan.early.size()) + 1);
    for (int m = 0; m < loan.early.size(); ++m) {
        const ModelLoan::Early& e = loan.early[m];
        grid->setRow(m + 1, {e.date.toString(QStringLiteral("dd.MM.yyyy")), money(e.sum),
                             e.term ? QStringLiteral("срок") : QStringLiteral("платёж")});
    }
    return grid;
}

// 100 000 at 12 % over 12 monthly payments, issued 15.01.2020, first payment 15.02.2020.
ModelLoan example(LoanType type) {
    ModelLoan loan;
    loan.type = type;
    loan.amount = 10'000'000;
    loan.rate0 = 12;
    loan.n = 12;
    loan.issued = QDate(2020, 1, 15);
    loan.first = QDate(2020, 2, 15);
    return loan;
}

ModelLoan with(ModelLoan loan, const std::function<void(ModelLoan&)>& change) {
    change(loan);
    return loan;
}

} // namespace

Q_DECLARE_METATYPE(ModelLoan)

class TestLoanTypes : public QObject {
    Q_OBJECT
private slots:
    // The build computes the type whose text the record or the window holds; a text no item has
    // is the annuity the list then shows.
    void typeFromItsText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<LoanType>("type");
        QTest::newRow("annuity") << "Аннуитетный платеж" << LoanType::Annuity;
        QTest::newRow("bullet") << "Буллитный платёж" << LoanType::Bullet;
        QTest::newRow("differentiated") << "Дифференцированный платеж" << LoanType::Differentiated;
        QTest::newRow("no item") << "" << LoanType::Annuity;
        QTest::newRow("another text") << "Буллитный платеж" << LoanType::Annuity;
    }
    void typeFromItsText() {
        QFETCH(QString, text);
        QFETCH(LoanType, type);
        Loan::FieldValues fields = LoanFixtures::workedExample();
        fields[Loan::Field::ETip] = text;
        QCOMPARE(TermsFromFields(fields).tip, type);
    }

    void againstTheModel_data() {
        QTest::addColumn<ModelLoan>("loan");
        for (const LoanType type : {LoanType::Differentiated, LoanType::Bullet}) {
            const char* name = type == LoanType::Bullet ? "bullet" : "differentiated";
            const auto row = [name](const char* what) -> QTestData& {
                return QTest::addRow("%s: %s", name, what);
            };
            const ModelLoan plain = example(type);
            row("plain") << plain;
            row("an amount that does not divide into kopecks") << with(plain, [](ModelLoan& l) {
                l.amount = 10'000'001;
                l.n = 7;
            });
            row("second rate 18 from payment 6") << with(plain, [](ModelLoan& l) {
                l.rate1 = 18;
                l.secondFrom = 6;
            });
            row("second rate 9,9 from payment 2, lower") << with(plain, [](ModelLoan& l) {
                l.rate1 = 9.9L;
                l.secondFrom = 2;
            });
            row("insurance 1000 over 3 and SMS 1000 on top") << with(plain, [](ModelLoan& l) {
                l.insurance = 100'000;
                l.insuranceRows = 3;
                l.smsPrice = 100'000;
            });
            row("payment repayment between payment dates") << with(plain, [](ModelLoan& l) {
                l.early = {{QDate(2020, 3, 20), 2'000'000, false}};
            });
            row("payment repayment in the month of a payment, before it")
                << with(plain, [](ModelLoan& l) {
                       l.early = {{QDate(2020, 4, 1), 2'000'000, false}};
                   });
            row("payment repayment on a payment date") << with(plain, [](ModelLoan& l) {
                l.early = {{QDate(2020, 4, 15), 2'000'000, false}};
            });
            row("term repayment between payment dates") << with(plain, [](ModelLoan& l) {
                l.early = {{QDate(2020, 3, 20), 2'000'000, true}};
            });
            row("term repayment on a payment date") << with(plain, [](ModelLoan& l) {
                l.early = {{QDate(2020, 4, 15), 2'000'000, true}};
            });
            row("term repayment, then a payment repayment") << with(plain, [](ModelLoan& l) {
                l.early = {{QDate(2020, 3, 20), 3'000'000, true},
                           {QDate(2020, 7, 20), 1'000'000, false}};
            });
            row("payment repayment, then a term repayment") << with(plain, [](ModelLoan& l) {
                l.early = {{QDate(2020, 3, 20), 1'000'000, false},
                           {QDate(2020, 7, 20), 3'000'000, true}};
            });
            row("payment repayment in a payment's month, a term repayment before the next")
                << with(plain, [](ModelLoan& l) {
                       l.early = {{QDate(2020, 4, 1), 2'000'000, false},
                                  {QDate(2020, 5, 1), 1'000'000, true}};
                   });
            row("repayment beyond the debt pays the debt") << with(plain, [](ModelLoan& l) {
                l.early = {{QDate(2020, 6, 1), 20'000'000, false}};
            });
            row("repayments with insurance and SMS on top") << with(plain, [](ModelLoan& l) {
                l.insurance = 100'000;
                l.insuranceRows = 6;
                l.smsPrice = 120'000;
                l.early = {{QDate(2020, 3, 20), 2'000'000, false},
                           {QDate(2020, 8, 15), 1'000'000, true}};
            });
            row("every 30 days") << with(plain, [](ModelLoan& l) {
                l.everyDays = 30;
                l.first = QDate(2020, 2, 14);
            });
            row("every 31 days, 360-day year, 24 payments") << with(plain, [](ModelLoan& l) {
                l.everyDays = 31;
                l.year360 = true;
                l.n = 24;
            });
            row("rate 0") << with(plain, [](ModelLoan& l) {
                l.rate0 = 0;
                l.n = 7;
            });
            row("rate 0 with a payment repayment") << with(plain, [](ModelLoan& l) {
                l.rate0 = 0;
                l.early = {{QDate(2020, 5, 1), 2'500'000, false}};
            });
            row("deviation 10 and corrections") << with(plain, [](ModelLoan& l) {
                l.deviation = 10;
                l.corrections = {{2, -5.0L}, {5, 1.5L}};
            });
            row("a long loan over a leap year: 60 payments at 19,9")
                << with(plain, [](ModelLoan& l) {
                       l.amount = 123'456'789;
                       l.rate0 = 19.9L;
                       l.n = 60;
                       l.issued = QDate(2023, 11, 30);
                       l.first = QDate(2023, 12, 31);
                   });
            row("a principal part that overshoots: 0,17 over 10 payments")
                << with(plain, [](ModelLoan& l) {
                       l.amount = 17;
                       l.n = 10;
                   });
        }
    }
    void againstTheModel() {
        QFETCH(ModelLoan, loan);
        auto grafik = std::make_unique<StringGrid>(GrafikColumn::BaseCount, 2);
        for (auto [row, value] : loan.corrections.asKeyValueRange()) {
            if (grafik->rowCount() <= row)
                grafik->setRowCount(row + 1);
            grafik->setCell(GrafikColumn::Correction, row,
                            QString::number(static_cast<double>(value)).replace(u'.', u','));
        }
        const ScheduleTotals totals = BuildSchedule(termsOf(loan), *grafik, *earlyTable(loan));
        QStringList model = modelGrid(loan);
        // The corrections the user typed stay in their rows, in two-decimal form.
        for (auto [row, value] : loan.corrections.asKeyValueRange()) {
            QStringList cells = model[row - 1].split(u'|');
            cells[GrafikColumn::Correction] = money(toKopecks(value));
            model[row - 1] = cells.join(u'|');
        }
        QStringList built;
        for (int r = 1; r < grafik->rowCount(); ++r)
            built << grafik->row(r).join(u'|');
        for (int r = 0; r < std::max(model.size(), built.size()); ++r)
            QCOMPARE(QStringLiteral("%1: %2").arg(r + 1).arg(built.value(r)),
                     QStringLiteral("%1: %2").arg(r + 1).arg(model.value(r)));
        const QStringList totalsRow = model.last().split(u'|');
        QCOMPARE(totals.debt, QStringLiteral("Сумма долга: ") + totalsRow[GrafikColumn::Payment]);
        QCOMPARE(totals.overpayment,
                 QStringLiteral("Переплата: ") + totalsRow[GrafikColumn::Interest]);
    }
};

QTEST_GUILESS_MAIN(TestLoanTypes)
#include "tst_loantypes.moc"
