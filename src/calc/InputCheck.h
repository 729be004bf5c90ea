#pragma once

#include "loan/LoanFields.h"

#include <QString>

#include <functional>
#include <optional>

class StringGrid;

namespace Calc {

// A loan field a build cannot use as it stands: the field (or, for an early payment, the row of
// the early payments table) and the message that names it.
struct InputProblem {
    Loan::Field field = Loan::Field::ESummCred;
    int dosPlatRow = 0; // the early payments table's row (from 1); 0 for a field of the form
    int grafikRow = 0;  // the schedule's row (from 1) of an interest correction; 0 otherwise
    QString message;
};

// The caption the user knows a field by ("Сумма кредита").
using FieldCaption = std::function<QString(Loan::Field)>;

// The first thing a schedule build could not read or could only turn into figures no lender
// writes, in the order of the form: a number field that is not a number or lies outside its
// bounds (amounts from 0 to InputBounds::MaxAmount, rates from 0 to InputBounds::MaxRate, the
// deviation within MaxRate either way, counts whole numbers, the term at least one payment), a
// first payment date not after the issue date, and each early payment with a date: a date that
// is not dd.mm.yyyy, before the issue date or after the last regular payment, and a sum that is
// missing, not a number, not above 0 or above the bound. Nothing when the build can go ahead.
// The fields are taken as the build command has completed them (the empty deviation, second
// rate and its payment set to "0", insurance and SMS set to "0" when there are none).
std::optional<InputProblem> CheckInput(const Loan::FieldValues& fields, const StringGrid& dosPlat,
                                       const FieldCaption& caption);

// The first interest correction of the schedule grid that a build could not use: a text that
// is not a number (a lone minus is all the key filter lets through that is none; a damaged
// record may hold anything) or a correction beyond InputBounds::MaxAmount either way. Nothing
// when every correction reads.
std::optional<InputProblem> CheckCorrections(const StringGrid& grafik);

// The lender's first payment (DopSumm) the rate fit looks for, in kopecks; or the problem: an
// empty, unreadable, zero or negative text is a field not filled in ("Не заполнено поле " and
// its caption), an amount above InputBounds::MaxAmount is named as the amount fields' bound.
struct FitTarget {
    std::optional<long long> kopecks;
    std::optional<InputProblem> problem;
};
FitTarget CheckFitTarget(const Loan::FieldValues& fields, const FieldCaption& caption);

} // namespace Calc
