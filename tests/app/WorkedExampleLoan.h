#pragma once

#include "app/LoanFieldControls.h"
#include "app/TForm1.h"
#include "support/LoanFixtures.h"

// The worked example (LoanFixtures::workedExample) typed into the window: a loan whose
// schedule builds.
inline void fillWorkedExampleLoan(TForm1& form) {
    SetLoanFieldValues(form, LoanFixtures::workedExample());
}
