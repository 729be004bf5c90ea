#include "calc/LoanTerms.h"

#include "core/Exceptions.h"
#include "core/NumberText.h"

#include <algorithm>
#include <limits>

namespace Calc {

LoanTerms TermsFromFields(const Loan::FieldValues& v) {
    using Loan::Field;
    LoanTerms t;
    t.tip = Loan::LoanTypeOfText(v[Field::ETip]);
    t.summCred = v[Field::ESummCred];
    t.srok0 = v[Field::ESrok0];
    t.procent0 = v[Field::EProcent0];
    t.procentRiska0 = v[Field::EProcentRiska0];
    t.procent1 = v[Field::EProcent1];
    t.srok1 = v[Field::ESrok1];
    t.dataVydachi = v.date(Field::EDataVydachi);
    t.dataPlateja = v.date(Field::EDataPlateja);
    t.r30 = v.flag(Field::R_30);
    t.r31 = v.flag(Field::R_31);
    t.cPraz = v.flag(Field::CPraz);
    t.cSubb = v.flag(Field::CSubb);
    t.cVosk = v.flag(Field::CVosk);
    t.c360 = v.flag(Field::C360);
    t.strahYesVKred = v.flag(Field::StrahYesVKred);
    t.strahYesNoKred = v.flag(Field::StrahYesNoKred);
    t.strahSumm = v[Field::StrahSumm];
    t.strahCol = v[Field::StrahCol];
    t.smsYesVKred = v.flag(Field::SMSYesVKred);
    t.smsYesNoKred = v.flag(Field::SMSYesNoKred);
    t.smsSumm = v[Field::SMSSumm];
    return t;
}

bool PaymentCountAboveLimit(const QString& srok0) {
    if (srok0.isEmpty())
        return false;
    long long value = 0;
    for (QChar c : srok0) {
        if (c < u'0' || c > u'9')
            return false;
        value = std::min(value * 10 + (c.unicode() - u'0'), MaxPaymentCount + 1LL);
    }
    return value > MaxPaymentCount;
}

int PaymentCount(const LoanTerms& terms) {
    const int n = NumberText::StrToInt(terms.srok0);
    // The field takes digits only; a negative count can only come from a pasted or edited
    // text, and a schedule of fewer than no payments does not exist. Nor can the schedule
    // number more rows than a grid can count.
    if (n < 0 || n > std::numeric_limits<int>::max() / 2)
        throw EConvertError(
            QStringLiteral("'%1' is not a valid number of payments").arg(terms.srok0));
    return n;
}

} // namespace Calc
