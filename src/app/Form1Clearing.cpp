// Clearing the form.
#include "app/LoanFieldControls.h"
#include "app/TForm1.h"

void TForm1::BClearDataClick(QObject* sender) {
    if (!AskToSaveChanges(sender))
        return;
    LoadNothing(sender);
}

// The cleared values are what the user sees after start-up: the rate reads "0,00", the amount,
// deviation and correction fields are empty and the periodicity is monthly (the table of loan
// fields holds each field's cleared value). The option buttons react as they do to a click:
// unticking Sunday unticks Saturday, and choosing "Нет" resets and disables the insurance and
// SMS amounts. Selecting list items runs no reaction, but the hint of the loan type follows
// the annuity selected.
void TForm1::ClearData(QObject* sender) {
    for (const Loan::LoanField& field : Loan::LoanFields)
        ClearLoanField(*this, field.field);

    ETipSelect(sender);

    ClearDosPlatClick(sender);
    GrafikClearFull(sender);
    BSave->setEnabled(false);
    m_builtFields.reset();
    MarkLoanUnchanged();
}
