#pragma once

#include "calc/LoanTerms.h"
#include "core/StringGrid.h"
#include "loan/GridColumns.h"
#include "support/LoanFixtures.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>

// What the schedule tests build from: the worked example's terms and the early payments table.
namespace ScheduleFixtures {

// The worked example (LoanFixtures::workedExample) as the build takes it.
inline Calc::LoanTerms workedExampleTerms() {
    return Calc::TermsFromFields(LoanFixtures::workedExample());
}

// The terms changed by a function.
inline Calc::LoanTerms with(Calc::LoanTerms t,
                            const std::function<void(Calc::LoanTerms&)>& change) {
    change(t);
    return t;
}

// Insurance paid on top of the loan: the premium spread over the first rows.
inline Calc::LoanTerms insurance(Calc::LoanTerms t, const QString& premium, const QString& rows) {
    t.strahYesNoKred = true;
    t.strahSumm = premium;
    t.strahCol = rows;
    return t;
}

// An SMS package paid on top of the loan.
inline Calc::LoanTerms sms(Calc::LoanTerms t, const QString& price) {
    t.smsYesNoKred = true;
    t.smsSumm = price;
    return t;
}

// The early payments table of "date=sum" or "date=sum=choice" entries. Without any choice the
// table has two columns, as records of older versions hold it.
inline std::unique_ptr<StringGrid> earlyPayments(const QStringList& entries = {}) {
    const bool choices = std::any_of(entries.begin(), entries.end(),
                                     [](const QString& e) { return e.count(u'=') >= 2; });
    auto grid = std::make_unique<StringGrid>(choices ? DosPlatColumn::Count : DosPlatColumn::Reduce,
                                             static_cast<int>(entries.size()) + 1);
    grid->setRow(0, {"Дата", "Сумма", "Уменьшить"});
    for (int m = 0; m < entries.size(); ++m)
        grid->setRow(m + 1, entries[m].split(u'='));
    return grid;
}

} // namespace ScheduleFixtures
