#pragma once

#include "loan/LoanFields.h"

#include <QDate>

// Loans that tests and benchmarks share, as the window shows them and a record holds them:
// one description gives both the terms of a schedule build (Calc::TermsFromFields) and the
// window's fill (SetLoanFieldValues).
namespace LoanFixtures {

using Loan::Field;

// Every field as clearing the form leaves it, the dates set to the given ones and the fields
// the build fills in when they are empty (deviation, second rate and its first payment, the
// lender's first payment) at "0".
inline Loan::FieldValues clearedLoan(QDate issued, QDate firstPayment) {
    Loan::FieldValues v;
    for (const Loan::LoanField& f : Loan::LoanFields)
        v[f.field] = f.form == Loan::FieldForm::Flag && !f.cleared ? Loan::FlagFalse
                                                                   : f.clearedValue.toString();
    v.setDate(Field::EDataVydachi, issued);
    v.setDate(Field::EDataPlateja, firstPayment);
    for (Field f : {Field::EProcentRiska0, Field::EProcent1, Field::ESrok1, Field::DopSumm})
        v[f] = QStringLiteral("0");
    return v;
}

// A loan from "Банк СберБанк" of the given amount, annual rate and number of monthly payments,
// issued 15.01.2020 with the first payment on 15.02.2020, no add-ons.
inline Loan::FieldValues monthlyLoan(const QString& amount, const QString& rate,
                                     const QString& term) {
    Loan::FieldValues v = clearedLoan(QDate(2020, 1, 15), QDate(2020, 2, 15));
    v[Field::ECreditor] = QStringLiteral("Банк СберБанк");
    v[Field::ESummCred] = amount;
    v[Field::EProcent0] = rate;
    v[Field::ESrok0] = term;
    return v;
}

// The worked example: 100 000 at 12 % over 12 monthly payments.
inline Loan::FieldValues workedExample() {
    return monthlyLoan(QStringLiteral("100000"), QStringLiteral("12"), QStringLiteral("12"));
}

// The loan of the benchmarks: 3 000 000 at 12,5 % over 360 monthly payments, with insurance
// (30 000 over 12 payments) and an SMS package (3 600) paid on top of the loan.
inline Loan::FieldValues benchLoan() {
    Loan::FieldValues v =
        monthlyLoan(QStringLiteral("3000000"), QStringLiteral("12,5"), QStringLiteral("360"));
    v.setFlag(Field::StrahNo, false);
    v.setFlag(Field::StrahYesNoKred, true);
    v[Field::StrahSumm] = QStringLiteral("30000");
    v[Field::StrahCol] = QStringLiteral("12");
    v.setFlag(Field::SMSNo, false);
    v.setFlag(Field::SMSYesNoKred, true);
    v[Field::SMSSumm] = QStringLiteral("3600");
    return v;
}

} // namespace LoanFixtures
