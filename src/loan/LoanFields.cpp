#include "loan/LoanFields.h"

#include "core/DateText.h"

namespace Loan {

QDate FieldValues::date(Field field) const {
    return DateText::ReadDate((*this)[field]);
}

void FieldValues::setDate(Field field, QDate date) {
    (*this)[field] = DateText::DateToStr(date);
}

} // namespace Loan
