#pragma once

#include "app/LoanFieldControls.h"
#include "app/TForm1.h"
#include "core/StringGrid.h"
#include "support/LoanFixtures.h"

#include <QDate>

// The loan of the benchmarks (LoanFixtures::benchLoan: 3 000 000 at 12,5 % over 360 monthly
// payments, with insurance and an SMS package paid on top of the loan) and 10 early payments.
namespace BenchLoan {

constexpr int EarlyPaymentCount = 10;

inline QString earlyDate(int k) {
    // Every third year, on the 1st of a month between two payments on the 15th.
    return QDate(2021 + 3 * k, 1 + k, 1).toString(QStringLiteral("dd.MM.yyyy"));
}

inline void fillEarlyPayments(StringGrid& dosPlat) {
    dosPlat.setRowCount(EarlyPaymentCount + 1);
    for (int k = 0; k < EarlyPaymentCount; ++k)
        dosPlat.setRow(k + 1, {earlyDate(k), QStringLiteral("10000")});
}

// The loan's terms without the early payments.
inline void fillTerms(TForm1& f) {
    SetLoanFieldValues(f, LoanFixtures::benchLoan());
}

inline void fill(TForm1& f) {
    fillTerms(f);
    fillEarlyPayments(f.DosPlat->grid());
}

} // namespace BenchLoan
