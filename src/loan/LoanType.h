#pragma once

#include <QString>

// How a loan is repaid: the items of the window's "Тип кредита" list, in list order. A record
// holds the item's text (ETip).
namespace Loan {

enum class LoanType : int {
    Annuity, // "Аннуитетный платеж": the same payment on every row
    Bullet,  // "Буллитный платёж": interest on every row, the whole debt on the last
    Differentiated, // "Дифференцированный платеж": a fixed principal part and the period's interest
};

// The list item's text of the type.
inline QString LoanTypeText(LoanType type) {
    switch (type) {
    case LoanType::Bullet:
        return QStringLiteral("Буллитный платёж");
    case LoanType::Differentiated:
        return QStringLiteral("Дифференцированный платеж");
    case LoanType::Annuity:
        break;
    }
    return QStringLiteral("Аннуитетный платеж");
}

// The type whose list item has this text. Any other text, the empty one included, is the
// annuity: a record whose text matches no item loads with the list on its first item, and a
// build computes what the window then shows.
inline LoanType LoanTypeOfText(const QString& text) {
    for (const LoanType type : {LoanType::Bullet, LoanType::Differentiated})
        if (text == LoanTypeText(type))
            return type;
    return LoanType::Annuity;
}

} // namespace Loan
