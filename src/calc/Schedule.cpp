#include "calc/Schedule.h"

#include "calc/GrafikCalc.h"
#include "calc/GrafikDates.h"
#include "calc/GridUpkeep.h"
#include "core/StringGrid.h"

namespace Calc {

ScheduleTotals BuildSchedule(const LoanTerms& terms, StringGrid& grafik,
                             const StringGrid& dosPlat) {
    // Views learn of the whole rebuild at once, also when it fails half way.
    StringGrid::UpdateBlock update(grafik);
    // The amounts and add-on columns of the previous schedule stay until the computation
    // writes the new ones over them (or empties or drops them), which spares most of a
    // rebuild's allocations. A failure before that drops them.
    if (grafik.colCount() < GrafikColumn::BaseCount)
        grafik.setColCount(GrafikColumn::BaseCount);
    try {
        GrafikDates(terms, grafik, dosPlat);
        GrafikHeaders(grafik);
    } catch (...) {
        grafik.setColCount(GrafikColumn::BaseCount);
        GrafikClearCells(grafik);
        throw;
    }
    GrafikCalc(terms, grafik, dosPlat);
    const int last = grafik.rowCount() - 1;
    return {QStringLiteral("Сумма долга: ") + grafik.cell(GrafikColumn::Payment, last),
            QStringLiteral("Переплата: ") + grafik.cell(GrafikColumn::Interest, last)};
}

} // namespace Calc
