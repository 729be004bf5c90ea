#include "calc/InputCheck.h"

#include "calc/GrafikDates.h"
#include "calc/LoanTerms.h"
#include "core/DateText.h"
#include "core/InputBounds.h"
#include "core/NumberText.h"
#include "core/StringGrid.h"
#include "loan/GridColumns.h"

namespace Calc {
namespace {

using Loan::Field;

// "999 999 999 999,99": the bound as a user reads it.
QString amountBoundText() {
    return NumberText::FloatToFixed(InputBounds::MaxAmount, 2, true);
}

QString rateBoundText() {
    return NumberText::FloatToStr(InputBounds::MaxRate);
}

class Checker {
public:
    Checker(const Loan::FieldValues& fields, const FieldCaption& caption)
        : m_fields(fields)
        , m_caption(caption) {}

    std::optional<InputProblem> problem;

    bool failed() const { return problem.has_value(); }

    void fail(Field field, const QString& message) {
        if (!problem)
            problem = InputProblem{field, 0, 0, message};
    }

    QString named(Field field) const { return QStringLiteral("Поле «%1»: ").arg(m_caption(field)); }

    // The field's number; nothing (and the field named) when it is not one, or when an earlier
    // field failed already.
    std::optional<long double> number(Field field) {
        if (failed())
            return std::nullopt;
        const QString& text = m_fields[field];
        const std::optional<long double> value = NumberText::ReadFloat(text);
        if (!value)
            fail(field, named(field) + QStringLiteral("«%1» — не число").arg(text));
        return value;
    }

    // An amount from 0 to the bound.
    void amount(Field field) {
        const std::optional<long double> value = number(field);
        if (!value)
            return;
        if (*value < 0)
            return fail(field, named(field) + QStringLiteral("сумма не может быть отрицательной"));
        if (*value > InputBounds::MaxAmount)
            return fail(field,
                        named(field) + QStringLiteral("сумма больше %1").arg(amountBoundText()));
    }

    // A rate from 0 to the bound; the deviation may be negative down to minus the bound.
    void rate(Field field, bool negativeAllowed) {
        const std::optional<long double> value = number(field);
        if (!value)
            return;
        if (!negativeAllowed && *value < 0)
            return fail(field, named(field) + QStringLiteral("ставка не может быть отрицательной"));
        if (*value > InputBounds::MaxRate || *value < -InputBounds::MaxRate)
            return fail(field,
                        named(field) + (negativeAllowed ? QStringLiteral("больше %1 % по модулю")
                                                        : QStringLiteral("ставка больше %1 %"))
                                           .arg(rateBoundText()));
    }

    // A whole number of at least `least`.
    std::optional<int> count(Field field, int least) {
        if (failed())
            return std::nullopt;
        const QString& text = m_fields[field];
        const std::optional<int> value = NumberText::ReadInt(text);
        if (!value || *value < 0) {
            fail(field, named(field) + QStringLiteral("«%1» — не целое число").arg(text));
            return std::nullopt;
        }
        if (*value < least) {
            fail(field, named(field) + QStringLiteral("нужен хотя бы один платёж"));
            return std::nullopt;
        }
        return value;
    }

private:
    const Loan::FieldValues& m_fields;
    const FieldCaption& m_caption;
};

} // namespace

std::optional<InputProblem> CheckInput(const Loan::FieldValues& fields, const StringGrid& dosPlat,
                                       const FieldCaption& caption) {
    Checker check(fields, caption);
    check.amount(Field::ESummCred);
    check.rate(Field::EProcent0, false);
    // One zero too many would build a schedule that fills the memory.
    if (PaymentCountAboveLimit(fields[Field::ESrok0]))
        check.fail(
            Field::ESrok0,
            QStringLiteral("Срок кредита не может превышать %1 платежей").arg(MaxPaymentCount));
    check.count(Field::ESrok0, 1);
    const QDate issued = fields.date(Field::EDataVydachi);
    const QDate first = fields.date(Field::EDataPlateja);
    if (!check.failed() && first <= issued)
        check.fail(Field::EDataPlateja,
                   QStringLiteral("Дата первого платежа (%1) должна быть позже даты выдачи (%2)")
                       .arg(DateText::DateToStr(first), DateText::DateToStr(issued)));
    check.rate(Field::EProcentRiska0, true);
    check.rate(Field::EProcent1, false);
    check.count(Field::ESrok1, 0);
    check.amount(Field::StrahSumm);
    check.count(Field::StrahCol, 0);
    check.amount(Field::SMSSumm);
    // The first payment of the lender's schedule only needs to read: the build command sets an
    // empty or negative one to 0.
    if (!fields[Field::DopSumm].isEmpty())
        check.number(Field::DopSumm);
    if (check.failed())
        return check.problem;

    // Early payments: every row with a date.
    QDate lastPayment;
    for (int m = 1; m < dosPlat.rowCount(); ++m) {
        const QString date = dosPlat.cell(DosPlatColumn::Date, m);
        if (date.isEmpty())
            continue;
        const QString sum = dosPlat.cell(DosPlatColumn::Sum, m);
        const QString row = QStringLiteral("Досрочный платёж в строке %1: ").arg(m);
        const auto fail = [m](const QString& message) {
            return InputProblem{Field::ESummCred, m, 0, message};
        };
        const QDate day = DateText::ReadDate(date);
        // dd.mm.yyyy exactly: a date text reads one or two digits of day and month and four of
        // the year, so ten characters are two of each.
        if (date.size() != 10 || !day.isValid())
            return fail(row + QStringLiteral("«%1» — не дата вида дд.мм.гггг").arg(date));
        if (day < issued)
            return fail(row + QStringLiteral("дата %1 раньше даты выдачи %2")
                                  .arg(date, DateText::DateToStr(issued)));
        if (!lastPayment.isValid())
            lastPayment = LastRegularPaymentDate(TermsFromFields(fields));
        if (lastPayment.isValid() && day > lastPayment)
            return fail(row + QStringLiteral("дата %1 позже последнего платежа по графику %2")
                                  .arg(date, DateText::DateToStr(lastPayment)));
        if (sum.isEmpty())
            return fail(row + QStringLiteral("не указана сумма"));
        const std::optional<long double> value = NumberText::ReadFloat(sum);
        if (!value)
            return fail(row + QStringLiteral("сумма «%1» — не число").arg(sum));
        if (*value <= 0)
            return fail(row + QStringLiteral("сумма должна быть больше нуля"));
        if (*value > InputBounds::MaxAmount)
            return fail(row + QStringLiteral("сумма больше %1").arg(amountBoundText()));
    }
    return std::nullopt;
}

FitTarget CheckFitTarget(const Loan::FieldValues& fields, const FieldCaption& caption) {
    const std::optional<long double> wanted = NumberText::ReadFloat(fields[Field::DopSumm]);
    if (!wanted || *wanted <= 0)
        return {std::nullopt,
                InputProblem{Field::DopSumm, 0, 0,
                             QStringLiteral("Не заполнено поле ") + caption(Field::DopSumm)}};
    Checker check(fields, caption);
    check.amount(Field::DopSumm);
    if (check.failed())
        return {std::nullopt, check.problem};
    const std::optional<long long> kopecks = NumberText::ReadKopecks(fields[Field::DopSumm]);
    return {kopecks ? *kopecks : std::llround(*wanted * 100.0L), std::nullopt};
}

std::optional<InputProblem> CheckCorrections(const StringGrid& grafik) {
    for (int r = 1; r < grafik.rowCount(); ++r) {
        const QString& text = grafik.cell(GrafikColumn::Correction, r);
        if (text.isEmpty())
            continue;
        const QString row = QStringLiteral("Корректировка процентов в строке %1: ").arg(r);
        const auto fail = [r](const QString& message) {
            return InputProblem{Field::ESummCred, 0, r, message};
        };
        const std::optional<long double> value = NumberText::ReadFloat(text);
        if (!value)
            return fail(row + QStringLiteral("«%1» — не число").arg(text));
        if (*value > InputBounds::MaxAmount || *value < -InputBounds::MaxAmount)
            return fail(row + QStringLiteral("больше %1 по модулю").arg(amountBoundText()));
    }
    return std::nullopt;
}

} // namespace Calc
