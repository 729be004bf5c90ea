#include "calc/GrafikCalc.h"

#include "calc/CalendarDay.h"

#include "calc/GridUpkeep.h"
#include "calc/ScheduleMath.h"
#include "core/CheckedMath.h"
#include "core/DateText.h"
#include "core/NumberText.h"
#include "core/RegionalSettings.h"
#include "core/StringGrid.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <vector>

namespace Calc {
namespace {

using Checked::add;
using Checked::div;
using Checked::mul;
using Checked::sub;

const QString InsuranceHeader = QStringLiteral("Страховка");
const QString SmsHeaderNew = QStringLiteral("SMS");
const QString SmsHeader = QStringLiteral("  SMS  ");

// A number field converted where it is first used and remembered for the rest of the
// computation (its text does not change meanwhile); a text that is not a number fails at its
// first use.
class FieldValue {
public:
    explicit FieldValue(const QString& text)
        : m_text(text) {}
    long double operator()() {
        if (!m_known) {
            m_value = NumberText::StrToFloat(m_text);
            m_known = true;
        }
        return m_value;
    }

private:
    const QString& m_text;
    long double m_value = 0;
    bool m_known = false;
};

// The 80 bits of an extended value: equal values with different bits are told apart.
struct ValueKey {
    std::uint64_t mantissa = 0;
    std::uint16_t exponent = 0;
    bool operator==(const ValueKey&) const = default;

    explicit ValueKey(long double value) {
        std::memcpy(&mantissa, &value, sizeof mantissa);
        std::memcpy(&exponent, reinterpret_cast<const char*>(&value) + sizeof mantissa,
                    sizeof exponent);
    }
};

// A whole number of kopecks as Okruglit gives it: cents * 0.01 in extended precision. Such a
// value lies within two units of the 19th significant digit of cents / 100, which has at most
// 14 digits below 10^12, so its 15-digit text is exactly the kopecks written out, and that text
// reads back as cents / 100.
bool asKopecks(long double value, long long& cents) {
    if (!(std::fabs(value) < 1e12L))
        return false;
    // Rounded in the processor's mode, without switching it as a cast would: in any mode the
    // whole number is the one the check below accepts, or the check fails.
    const long long nearest = std::llrint(value * 100.0L);
    if (static_cast<long double>(nearest) * 0.01L != value)
        return false;
    cents = nearest;
    return true;
}

// The text of a whole number of kopecks, as a number is written ("1234,5", "12") or in the
// two-decimal form of the schedule ("1234,50", "12,00"), written into the end of buf. Returns
// its first character.
constexpr size_t KopecksTextRoom = 32;
char16_t* writeKopecks(long long cents, bool twoDecimals, char16_t* end) {
    char16_t* p = end;
    unsigned long long rest = cents < 0 ? 0ULL - static_cast<unsigned long long>(cents)
                                        : static_cast<unsigned long long>(cents);
    const auto hundredths = static_cast<unsigned>(rest % 100);
    rest /= 100;
    if (twoDecimals || hundredths != 0) {
        const unsigned tenths = hundredths / 10;
        const unsigned last = hundredths % 10;
        if (twoDecimals || last != 0)
            *--p = static_cast<char16_t>(u'0' + last);
        *--p = static_cast<char16_t>(u'0' + tenths);
        *--p = Regional::DecimalSeparator.unicode();
    }
    p = NumberText::WriteDigits(rest, p);
    if (cents < 0)
        *--p = u'-';
    return p;
}

QString kopecksText(long long cents, bool twoDecimals) {
    char16_t buf[KopecksTextRoom];
    char16_t* end = buf + std::size(buf);
    const char16_t* p = writeKopecks(cents, twoDecimals, end);
    return QString(reinterpret_cast<const QChar*>(p), end - p);
}

// The amount cells (the payment column to the last add-on column) of the rows computed so far.
// Writing a number out and then once more in two-decimal form is the costly part of a build, so the
// cells are written into the grid once, at the end, already in two-decimal form; the totals add the
// values those texts read as without reading them again. A value that is a whole number of kopecks
// is written by hand; any other goes through the general conversion. Columns whose rows
// repeat the same amount (payment, insurance, SMS) share one entry per distinct value.
// When the computation fails, the grid gets the cells as the computation wrote them: plain
// number texts, not yet in two-decimal form.
class AmountCells {
public:
    static constexpr int FirstColumn = GrafikColumn::Payment;
    static constexpr int Columns = GrafikColumn::Count - FirstColumn;

    // A row gets about three distinct amounts (principal, interest, balance); the payment and
    // the add-on columns repeat theirs. Room for four per row keeps the entries from moving.
    explicit AmountCells(int rows)
        : m_rows(std::max(rows, 0))
        , m_cells(static_cast<size_t>(m_rows) * Columns, -1) {
        m_entries.reserve(static_cast<size_t>(m_rows) * 4 + 16);
    }

    // The cell gets the text of value. A cell of a repeating amount shares the entry of the
    // same column's previous cell when the value is the same.
    void put(int col, int row, long double value, bool repeats) {
        Recent& recent = m_recent[col - FirstColumn];
        const ValueKey key(value);
        if (!repeats || recent.entry < 0 || !(recent.key == key)) {
            recent.entry = static_cast<int>(m_entries.size());
            recent.key = key;
            m_entries.push_back(entryOf(value));
        }
        slot(col, row) = recent.entry;
    }

    // The cell gets a text written elsewhere.
    void putText(int col, int row, const QString& text) {
        slot(col, row) = static_cast<int>(m_entries.size());
        m_entries.push_back(textEntry(text));
    }

    // The cells as the computation wrote them.
    void writeAsComputed(StringGrid& grid) {
        forEachCell(grid, [this, &grid](int col, int row, Entry& e) {
            grid.setCell(col, row,
                         e.kopecks ? kopecksText(e.cents, false)
                                   : m_texts[static_cast<size_t>(e.text)].text);
        });
    }

    // The cells in their two-decimal form, written over the texts the previous schedule left
    // in them. Every other amount cell of the grid is emptied, except the corrections, which
    // are put into that form from their text.
    void writeTwoDecimals(StringGrid& grid) {
        char16_t buf[KopecksTextRoom];
        char16_t* const end = buf + std::size(buf);
        forEachCell(grid, [this, &grid, end](int col, int row, Entry& e) {
            if (e.kopecks) {
                const char16_t* p = writeKopecks(e.cents, true, end);
                grid.setCell(col, row, QStringView(p, end - p));
            } else {
                Text& t = m_texts[static_cast<size_t>(e.text)];
                if (!t.shownKnown) {
                    t.shown = TwoDecimals(t.text);
                    t.shownKnown = true;
                }
                grid.setCell(col, row, t.shown);
            }
        });
        for (int c = FirstColumn; c < grid.colCount(); ++c)
            for (int r = 1; r < grid.rowCount(); ++r)
                if (entryAt(c, r) == nullptr) {
                    const QString text = grid.cell(c, r);
                    if (text.isEmpty())
                        continue;
                    grid.setCell(c, r,
                                 c == GrafikColumn::Correction ? TwoDecimals(text) : QString());
                }
    }

    // The value a cell's text reads as, as the totals add it; nothing for an empty cell that
    // the totals leave out.
    std::optional<long double> shownValue(const StringGrid& grid, int col, int row,
                                          bool skipEmpty) {
        Entry* e = entryAt(col, row);
        if (e != nullptr && e->valueKnown)
            return e->value;
        const QString text = grid.cell(col, row);
        if (skipEmpty && text.isEmpty())
            return std::nullopt;
        const long double value = NumberText::StrToFloat(text);
        if (e != nullptr) {
            e->value = value;
            e->valueKnown = true;
        }
        return value;
    }

private:
    // An amount: a whole number of kopecks, or a number text kept aside (rare: an amount that
    // did not round to kopecks).
    struct Entry {
        long double value = 0; // what the two-decimal text reads as
        long long cents = 0;
        int text = -1; // index of the text aside
        bool kopecks = false;
        bool valueKnown = false;
    };
    struct Text {
        QString text;
        QString shown; // its two-decimal form
        bool shownKnown = false;
    };

    Entry entryOf(long double value) {
        Entry e;
        e.kopecks = asKopecks(value, e.cents);
        if (e.kopecks) {
            // The text cents / 100 reads as that quotient, correctly rounded.
            const long double magnitude =
                static_cast<long double>(e.cents < 0 ? -e.cents : e.cents) / 100.0L;
            e.value = e.cents < 0 ? -magnitude : magnitude;
            e.valueKnown = true;
            return e;
        }
        return textEntry(NumberText::FloatToStr(value));
    }

    Entry textEntry(const QString& text) {
        Entry e;
        e.text = static_cast<int>(m_texts.size());
        m_texts.push_back(Text{text, QString(), false});
        return e;
    }

    int& slot(int col, int row) {
        return m_cells[static_cast<size_t>(row) * Columns + static_cast<size_t>(col - FirstColumn)];
    }

    Entry* entryAt(int col, int row) {
        if (col < FirstColumn || col >= FirstColumn + Columns || row < 0 || row >= m_rows)
            return nullptr;
        const int index = slot(col, row);
        return index < 0 ? nullptr : &m_entries[static_cast<size_t>(index)];
    }

    template <class F> void forEachCell(const StringGrid& grid, F write) {
        const int rows = std::min(m_rows, grid.rowCount());
        for (int r = 0; r < rows; ++r)
            for (int c = FirstColumn; c < FirstColumn + Columns; ++c)
                if (const int index = slot(c, r); index >= 0)
                    write(c, r, m_entries[static_cast<size_t>(index)]);
    }

    struct Recent {
        ValueKey key{0.0L};
        int entry = -1;
    };

    int m_rows;
    std::vector<int> m_cells; // entry of each cell, -1 for none
    std::vector<Entry> m_entries;
    std::vector<Text> m_texts;
    Recent m_recent[Columns]; // the last value put into each column
};

// A date as its calendar parts and its day number. The schedule compares dates, counts the
// days between them and splits periods by months; taking a QDate apart for every row costs
// more than the interest computed from it.
using Day = CalendarDay;

// A schedule date text, read as day.month.year; a text that is not a date fails.
Day cellDay(const QString& text) {
    if (const Day d = Day::read(text); d.valid)
        return d;
    return Day::of(DateText::StrToDate(text)); // not a date: raises the conversion error
}

// The early payments of the table. GrafikDates makes one schedule row of every entry with a
// date, with the date text as typed, and keeps entries of the same text in table order; so the
// k-th early-payment row of a date text comes from the k-th entry of that text.
class EarlyPayments {
public:
    explicit EarlyPayments(const StringGrid& dosPlat)
        : m_grid(dosPlat) {}

    // The entry the next early-payment row with this date text was made from, or 0 when the
    // table has no such entry left.
    int entryFor(const QString& dateText) {
        if (!m_indexed) {
            for (int m = 1; m < m_grid.rowCount(); ++m) {
                const QString text = m_grid.cell(DosPlatColumn::Date, m);
                if (!text.isEmpty())
                    m_entries[text].rows.push_back(m);
            }
            m_indexed = true;
        }
        const auto found = m_entries.find(dateText);
        if (found == m_entries.end() || found->next >= found->rows.size())
            return 0;
        return found->rows[found->next++];
    }

    long double sum(int entry) const {
        return NumberText::StrToFloat(m_grid.cell(DosPlatColumn::Sum, entry));
    }

    // Whether the entry shortens the loan rather than lowering the payment. An empty choice, or
    // none in a table of two columns (records of older versions), lowers the payment.
    bool reducesTerm(int entry) const {
        return m_grid.cell(DosPlatColumn::Reduce, entry) == DosPlatReduceTerm();
    }

private:
    struct SameDate {
        std::vector<int> rows; // entries of one date text, in table order
        size_t next = 0;       // the first not yet taken by a schedule row
    };
    const StringGrid& m_grid;
    QHash<QString, SameDate> m_entries;
    bool m_indexed = false;
};

// Sets the add-on columns after the base columns, with the given headers. The columns a
// previous schedule had keep their cells, which the amounts are written over.
void setAddOnColumns(StringGrid& grid, const QStringList& headers) {
    grid.setColCount(GrafikColumn::BaseCount + static_cast<int>(headers.size()));
    for (int c = 0; c < headers.size(); ++c)
        grid.setCell(GrafikColumn::FirstAddOn + c, 0, headers[c]);
}

} // namespace

Opening GrafikOpening(const LoanTerms& terms) {
    Opening o;
    o.b0 = NumberText::StrToFloat(terms.summCred);
    if (terms.strahYesVKred)
        o.b0 = add(o.b0, NumberText::StrToFloat(terms.strahSumm));
    if (terms.smsYesVKred)
        o.b0 = add(o.b0, NumberText::StrToFloat(terms.smsSumm));
    const int n = PaymentCount(terms);
    if (terms.tip != Loan::LoanType::Annuity) {
        if (n == 0)
            Checked::raiseZeroDivide();
        if (terms.tip == Loan::LoanType::Differentiated)
            o.part = KopeckShare(o.b0, n);
        return o;
    }
    // An interest-free loan spreads the amount evenly. No payments at all is a division by
    // zero, whatever the amount.
    o.p0 = AnnuityPayment(n, NumberText::StrToFloat(terms.procent0), o.b0);
    return o;
}

long double SmsShare(const LoanTerms& terms) {
    if (terms.smsYesVKred)
        return 0;
    const long double n = PaymentCount(terms);
    const long double price = NumberText::StrToFloat(terms.smsSumm);
    const long double quotient = div(price, n);
    // A price that divides into whole kopecks is charged as it divides (6,03 over 3 is 2,01
    // each). Any other share is lifted to the next kopeck by the half kopeck added before the
    // rounding; added to a whole-kopeck share, that half would make a tie, and the even kopeck
    // would charge 2,02 three times for a package of 6,03.
    const long double share = Okruglit(quotient);
    if (Okruglit(mul(share, n)) == Okruglit(price))
        return share;
    return Okruglit(add(quotient, 0.005L));
}

namespace {

// The interest of one period at an annual rate in percent, on calendar parts. A 360-day year
// counts the days between the dates. Otherwise a period within one month number (the years are
// not compared) counts its days at 366 only when both years are leap years; a period into the
// next month counts the rest of the first month at the first year's length and the days of the
// second at the second year's; a longer gap always counts as one February of the first year.
// Each product runs left to right.
long double periodInterest(long double rate, long double balance, const Day& d0, const Day& d1,
                           bool year360) {
    if (!d0.valid || !d1.valid)
        throw EConvertError(QStringLiteral("'' is not a valid date"));
    if (year360) {
        const auto days = static_cast<long double>(d1.julian - d0.julian);
        return mul(mul(div(div(rate, 100.0L), 360.0L), balance), days);
    }
    const auto yearDays = [](int year) {
        return isLeapYear(year) ? 366.0L : 365.0L;
    };
    if (d1.month == d0.month) {
        const long double length = isLeapYear(d0.year) && isLeapYear(d1.year) ? 366.0L : 365.0L;
        const long double days = d1.day - d0.day;
        return mul(mul(div(div(rate, 100.0L), length), balance), days);
    }
    const long double restOfMonth = daysInMonth(d0.year, d0.month) - d0.day;
    const long double first =
        mul(mul(div(div(rate, 100.0L), yearDays(d0.year)), balance), restOfMonth);
    long double secondDays = d1.day;
    const bool nextMonth = d1.month == d0.month + 1 || (d0.month == 12 && d1.month == 1);
    if (!nextMonth)
        secondDays = (isLeapYear(d0.year) ? 29 : 28) + d1.day;
    const long double second =
        mul(mul(div(div(rate, 100.0L), yearDays(d1.year)), balance), secondDays);
    return add(first, second);
}

} // namespace

long double PeriodInterest(long double rate, long double balance, QDate d0, QDate d1,
                           bool year360) {
    return periodInterest(rate, balance, Day::of(d0), Day::of(d1), year360);
}

QString TwoDecimals(const QString& text) {
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0) {
        if (text.size() - comma == 2)
            return text + u'0';
        return text;
    }
    if (text.isEmpty())
        return text;
    return text + QStringLiteral(",00");
}

void GrafikCalc(const LoanTerms& terms, StringGrid& grafik, const StringGrid& dosPlat) {
    StringGrid::UpdateBlock update(grafik);
    const int lastRow = grafik.rowCount() - 1; // R
    // The amounts computed, written into the grid once the computation is through.
    AmountCells amounts(lastRow + 1);
    bool addOnColumnsSet = false;
    const auto addOnColumns = [&grafik, &addOnColumnsSet](const QStringList& headers) {
        setAddOnColumns(grafik, headers);
        addOnColumnsSet = true;
    };
    try {
        FieldValue rate0(terms.procent0);
        FieldValue rate1(terms.procent1);
        FieldValue deviation(terms.procentRiska0);
        FieldValue insurance(terms.strahSumm);
        FieldValue insuranceRows(terms.strahCol);
        FieldValue smsPrice(terms.smsSumm);

        // Opening: amount to repay and first payment.
        const Opening opening = GrafikOpening(terms);
        long double balance = opening.b0; // B
        long double payment = opening.p0; // P
        long double part = opening.part;  // principal part of a differentiated loan
        const int n = PaymentCount(terms);
        const bool annuityLoan = terms.tip == Loan::LoanType::Annuity;
        const bool bulletLoan = terms.tip == Loan::LoanType::Bullet;
        const bool differentiatedLoan = terms.tip == Loan::LoanType::Differentiated;

        // Add-on columns for insurance and SMS paid on top of the loan, the insurance column first.
        // Both are set at once; when the SMS share cannot be computed, the insurance column is
        // still there.
        QStringList addOnHeaders;
        if (!terms.strahYesVKred && insurance() != 0)
            addOnHeaders << InsuranceHeader;
        long double smsShare = 0;
        try {
            smsShare = SmsShare(terms);
        } catch (...) {
            addOnColumns(addOnHeaders);
            throw;
        }
        if (!terms.smsYesVKred && smsShare != 0)
            addOnHeaders << SmsHeaderNew;
        addOnColumns(addOnHeaders);
        // Insurance instalment k and the remainder a left for row N.
        std::optional<long double> instalment;
        const auto k = [&]() {
            if (!instalment)
                instalment = Okruglit(div(insurance(), insuranceRows()));
            return *instalment;
        };
        const auto remainder = [&]() {
            return sub(insurance(), mul(sub(insuranceRows(), 1.0L), k()));
        };
        const auto insuranceLifted = [&]() {
            return Okruglit(remainder()) > k();
        };

        EarlyPayments earlyPayments(dosPlat);
        const Day issue = Day::of(terms.dataVydachi);
        const bool hasSecondRate = terms.srok1 != QStringLiteral("0");
        const int secondRateFrom = hasSecondRate ? NumberText::StrToInt(terms.srok1) : 0;
        // The principal part of a differentiated loan over the payments left.
        const auto partOf = [](int remaining, long double debt) {
            return KopeckShare(debt, std::max(remaining, 1));
        };
        bool recalculate = false;
        int lastPayment = n;               // the number of the loan's last payment
        int paymentsMade = 0;              // the number of the last numbered row so far
        long double previousPrincipal = 0; // principal of row i - 1
        long double previousBalance = 0;   // debt left after row i - 1
        Day previousDate;                  // date of row i - 1
        int stopRow = -1;

        for (int i = 1; i <= lastRow; ++i) {
            const QString number = grafik.cell(GrafikColumn::Number, i);
            const bool earlyRow = number.isEmpty();
            const int paymentsBefore = paymentsMade;
            if (!earlyRow)
                paymentsMade = NumberText::StrToInt(number);
            // The second rate is in force from the payment of its number on (early-payment
            // rows are not counted) and on the early payments after that payment.
            const bool secondRate = hasSecondRate && paymentsMade >= secondRateFrom;
            const bool secondRateStarts =
                secondRate && !earlyRow && paymentsBefore < secondRateFrom;

            // After a row that paid interest only, the payment is the annuity of the remaining
            // debt over the payments still to come, at the rate in force; a differentiated
            // loan's principal part is the debt shared among them. After the last payment none
            // is left: the debt falls due at once. (Every payment of a bullet loan but its last
            // is interest only: its debt waits for the last.)
            if (i > 1 && previousPrincipal == 0 && previousBalance > 0 && !bulletLoan) {
                const int remaining = lastPayment - paymentsBefore;
                if (differentiatedLoan)
                    part = remaining <= 0 ? balance : partOf(remaining, balance);
                else if (remaining <= 0)
                    payment = balance;
                else
                    payment = AnnuityPayment(remaining, secondRate ? rate1() : rate0(), balance);
            }
            // Paid off: this row and all below it are dropped.
            if (balance <= 0) {
                stopRow = i;
                break;
            }
            // On its first payment the second rate gives a new annuity payment: the annuity of
            // the debt over the payments left, so that the loan ends on its date. The other
            // types need none: their payments follow the interest of each period, and the
            // principal part of a differentiated loan is the debt's share, whatever the rate.
            if (secondRateStarts && annuityLoan) {
                payment =
                    AnnuityPayment(std::max(lastPayment - paymentsMade + 1, 1), rate1(), balance);
            }
            const long double rateInForce = secondRate ? rate1() : rate0();

            const Day d1 = cellDay(grafik.cell(GrafikColumn::Date, i));
            const Day& d0 = i == 1 ? issue : previousDate;

            long double i0 = periodInterest(rate0(), balance, d0, d1, terms.c360);
            long double i1 = periodInterest(rate1(), balance, d0, d1, terms.c360);
            // The deviation from the formula raises or lowers the first rate's interest only.
            i0 = add(i0, mul(deviation(), div(i0, 100.0L)));
            const QString correction = grafik.cell(GrafikColumn::Correction, i);
            if (!correction.isEmpty()) {
                const long double value = NumberText::StrToFloat(correction);
                i0 = add(i0, value);
                i1 = add(i1, value);
            }

            // An early repayment that shortens the loan changes nothing but the debt: the
            // payment in force and the recalculation due stay as they were before its row.
            const long double paymentInForce = payment;
            const long double partInForce = part;
            const bool recalculationDue = recalculate;
            bool keepsPayment = false;
            bool interestOnly = false; // a differentiated row that repays no principal

            // The row after an early payment: a regular row in the same month as the early
            // payment pays interest only, any other regular row the annuity over the payments
            // left, at the rate in force. (An early-payment row pays its own sum below; one
            // that no entry of the table made pays the full-term annuity of the remaining debt.)
            // A differentiated loan does the same with its principal part: none on that row in
            // the same month, the debt shared among the payments left on any other.
            if (recalculate && differentiatedLoan) {
                if (earlyRow)
                    part = partOf(lastPayment - paymentsMade, balance);
                else if (d1.month == d0.month)
                    interestOnly = true;
                else
                    part = partOf(lastPayment - paymentsMade + 1, balance);
                recalculate = false;
            } else if (recalculate) {
                if (earlyRow) {
                    payment = mul(AnnuitetFactor(n, rateInForce), balance);
                } else if (d1.month == d0.month) {
                    payment = Okruglit(secondRate ? i1 : i0);
                } else {
                    payment =
                        Annuity(std::max(lastPayment - paymentsMade + 1, 1), rateInForce, balance);
                }
                recalculate = false;
            }
            const long double interest = secondRate ? i1 : i0;
            // The payment of the other types follows the period's interest: a differentiated
            // loan pays its principal part and the interest, a bullet loan the interest alone
            // (its last payment pays the debt as well, below).
            if (differentiatedLoan)
                payment = interestOnly ? Okruglit(interest) : add(part, Okruglit(interest));
            else if (bulletLoan)
                payment = Okruglit(interest);

            // An early-payment row pays the sum of its entry whole (the SMS share goes with the
            // scheduled payments only); a regular row never takes an early payment's sum.
            // A bullet loan's early repayment only lowers the debt, which its last payment pays:
            // its payments stay interest only and it ends on its date, whichever the choice.
            if (const int early =
                    earlyRow ? earlyPayments.entryFor(grafik.cell(GrafikColumn::Date, i)) : 0) {
                payment = earlyPayments.sum(early);
                recalculate = !bulletLoan;
                keepsPayment = !bulletLoan && earlyPayments.reducesTerm(early);
            }

            long double principal = sub(payment, Okruglit(interest));

            // The last row pays whatever debt is left, with its interest. Any row whose payment
            // covers the debt and its interest pays just that and ends the schedule: an early
            // payment larger than the debt pays the debt, a differentiated loan's principal part
            // larger than the debt pays the debt, and the rows below find nothing to repay and
            // are dropped. The last payment of the other types pays the debt too, also when an
            // early repayment of its date follows it (that one then finds nothing left).
            const bool lastPaymentSettles =
                !annuityLoan && !earlyRow && paymentsMade >= lastPayment;
            const bool settles = i == lastRow || lastPaymentSettles ||
                                 (balance > 0 && Okruglit(principal) >= Okruglit(balance));
            if (!settles) {
                if (earlyRow && payment == 0 && principal == 0 && i0 == 0 && i1 == 0) {
                    // An early payment of nothing at no interest pays the whole rest.
                    principal = balance;
                    payment = balance;
                    balance = 0;
                } else {
                    balance = sub(Okruglit(balance), Okruglit(principal));
                }
            } else {
                payment = add(balance, interest);
                principal = sub(payment, interest);
                payment = add(Okruglit(principal), Okruglit(interest));
                balance = 0;
            }
            // An early repayment that shortens the loan keeps the payment; the loan then ends
            // after as many payments as that payment needs for the debt left.
            // A differentiated loan keeps its principal part instead, and needs as many payments
            // as that part takes to repay the debt.
            if (keepsPayment && balance > 0 && differentiatedLoan)
                lastPayment = std::min(lastPayment,
                                       paymentsMade + PaymentsOfPart(balance, partInForce,
                                                                     lastPayment - paymentsMade));
            else if (keepsPayment && balance > 0)
                lastPayment =
                    std::min(lastPayment,
                             paymentsMade + PaymentsToRepay(balance, paymentInForce, rateInForce,
                                                            lastPayment - paymentsMade));
            const long double rowSms = earlyRow ? 0.0L : smsShare;

            // Payment cell: the payment plus this row's insurance instalment, then the SMS
            // share.
            long double paymentCell;
            const long double rowIndex = i;
            if (terms.strahYesNoKred && rowIndex < insuranceRows())
                paymentCell = Okruglit(add(div(insurance(), insuranceRows()), payment));
            else if (terms.strahYesNoKred && rowIndex == insuranceRows())
                paymentCell = Okruglit(add(remainder(), payment));
            else
                paymentCell = Okruglit(payment);
            // The payment cell is written, read back and rounded once more before the SMS share
            // is added. A kopeck amount below 10^12 is written with all its digits and reads
            // back as the same amount, so there the round trip through the text is left out.
            long double shownPayment = paymentCell;
            if (!(std::fabs(paymentCell) < 1e12L)) {
                const QString written = NumberText::FloatToStr(paymentCell);
                amounts.putText(GrafikColumn::Payment, i, written);
                shownPayment = Okruglit(NumberText::StrToFloat(written));
            }
            amounts.put(GrafikColumn::Payment, i, add(shownPayment, rowSms), true);

            const long double principalRounded = Okruglit(principal);
            const long double balanceRounded = Okruglit(balance);
            amounts.put(GrafikColumn::Principal, i, principalRounded, false);
            amounts.put(GrafikColumn::Interest, i, Okruglit(interest), false);
            amounts.put(GrafikColumn::Debt, i, balanceRounded, false);

            // Add-on columns. The insurance column shows k + 0.01 on the first rows and a
            // smaller last instalment whenever the plain remainder would exceed k. Both are
            // kopeck amounts: they are compared as such, so that a sum that divides evenly
            // (20 211,63 over 3) is not lifted by the last bits of its binary form.
            const int columns = grafik.colCount();
            // One add-on column or two.
            if (columns == GrafikColumn::FirstAddOn + 1 ||
                columns == GrafikColumn::SecondAddOn + 1) {
                if (terms.strahYesNoKred) {
                    grafik.setCell(GrafikColumn::FirstAddOn, 0, InsuranceHeader);
                    if (rowIndex < insuranceRows()) {
                        const long double shown = insuranceLifted() ? add(k(), 0.01L) : k();
                        amounts.put(GrafikColumn::FirstAddOn, i, shown, true);
                    } else if (rowIndex == insuranceRows()) {
                        const long double shown =
                            insuranceLifted()
                                ? sub(insurance(), mul(sub(insuranceRows(), 1.0L), add(k(), 0.01L)))
                                : remainder();
                        amounts.put(GrafikColumn::FirstAddOn, i, shown, true);
                    }
                } else if (terms.smsYesNoKred) {
                    grafik.setCell(GrafikColumn::FirstAddOn, 0, SmsHeader);
                    if (!earlyRow)
                        amounts.put(GrafikColumn::FirstAddOn, i, smsShare, true);
                }
                // The SMS column beside the insurance shows the plain share, without the lift
                // to the next kopeck. It exists only when the share is not 0.
                if (terms.smsYesNoKred && columns == GrafikColumn::SecondAddOn + 1 &&
                    grafik.cell(GrafikColumn::FirstAddOn, 0) == InsuranceHeader) {
                    grafik.setCell(GrafikColumn::SecondAddOn, 0, SmsHeader);
                    if (!earlyRow)
                        amounts.put(GrafikColumn::SecondAddOn, i,
                                    Okruglit(div(smsPrice(), static_cast<long double>(n))), true);
                }
            }

            // What the next row reads back from this one's cells: Okruglit gives 0 or at least
            // a kopeck, whose text converts back to a number of the same sign.
            previousPrincipal = principalRounded;
            previousBalance = balanceRounded;
            previousDate = d1;
            if (keepsPayment) {
                payment = paymentInForce;
                part = partInForce;
                recalculate = recalculationDue;
            }
        }
        if (stopRow > 0)
            grafik.setRowCount(stopRow);
    } catch (...) {
        // The previous schedule's add-on columns and amounts go; the rows computed keep what
        // they got.
        if (!addOnColumnsSet)
            grafik.setColCount(GrafikColumn::BaseCount);
        GrafikClearCells(grafik);
        amounts.writeAsComputed(grafik);
        throw;
    }

    // Every amount in two-decimal form, corrections and add-on columns included.
    amounts.writeTwoDecimals(grafik);

    // Totals row.
    const int totalsRow = grafik.rowCount();
    grafik.setRowCount(totalsRow + 1);
    grafik.setCell(GrafikColumn::Date, totalsRow, TotalsCaption());
    for (int c = GrafikColumn::Payment; c < grafik.colCount(); ++c) {
        if (c == GrafikColumn::Debt || c == GrafikColumn::Correction)
            continue;
        long double sum = 0;
        for (int r = 1; r < totalsRow; ++r)
            if (const auto value = amounts.shownValue(grafik, c, r, c >= GrafikColumn::FirstAddOn))
                sum = add(sum, *value);
        // Every value summed is a kopeck amount, and so is the total: rounding it keeps the
        // last bits of the binary sum (left where large positive and negative principals
        // cancel) out of its text.
        grafik.setCell(c, totalsRow, TwoDecimals(NumberText::FloatToStr(Okruglit(sum))));
    }
}

} // namespace Calc
