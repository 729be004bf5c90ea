#pragma once

#include "loan/GridColumns.h"

#include <QString>

class StringGrid;

namespace Calc {

// Empties the amounts of a rebuilt schedule: the payment, principal, interest and debt columns
// and the add-on columns, rows 1 to last. Headers, numbers and dates, the corrections and the
// sizes stay.
void GrafikClearCells(StringGrid& grafik);

// Throws the schedule away: every cell emptied, 2 rows and the base columns.
void GrafikClearFullCells(StringGrid& grafik);

// The caption of the schedule's totals row, in its date column.
inline QString TotalsCaption() {
    return QStringLiteral("Итого:");
}

// Whether the grid holds a finished schedule: a header row, payment rows and the totals row
// "Итого:" at the bottom (a failed build leaves no totals row).
bool HasSchedule(const StringGrid& grafik);

// Writes the headers of the schedule's base columns.
void GrafikHeaders(StringGrid& grafik);

// Whether the user may type into a schedule cell of the column: only the corrections.
inline bool GrafikCellEditable(int col) {
    return col == GrafikColumn::Correction;
}

// Early payments table: what a repayment reduces (DosPlatColumn::Reduce) is the payment
// ("платёж", also meant by an empty cell and by a table of two columns from an older record)
// or the term ("срок").
inline QString DosPlatReducePayment() {
    return QStringLiteral("платёж");
}
inline QString DosPlatReduceTerm() {
    return QStringLiteral("срок");
}
// Empties every entry and leaves the header and one new entry row, with the captions "Дата",
// "Сумма" and "Уменьшить".
void DosPlatClear(StringGrid& dosPlat);
// Adds a new entry row at the bottom: empty date and sum, reducing the payment. A table of two
// columns (an older record) gets its third column first.
void DosPlatAddRow(StringGrid& dosPlat);

// Completes an early payment sum the user has left: a number without a comma gets ",00"; an
// empty text and any other text stay as they are.
QString ZapolnitSummu(const QString& text);

} // namespace Calc
