#include "report/ScheduleSeries.h"

#include "core/DateText.h"
#include "core/NumberText.h"
#include "core/StringGrid.h"
#include "loan/GridColumns.h"

namespace Report {
namespace {

long double amount(const QString& text) {
    return NumberText::ReadFloat(text).value_or(0);
}

} // namespace

QList<SeriesPoint> ScheduleSeries(const StringGrid& grafik) {
    QList<SeriesPoint> points;
    for (int r = 1; r < grafik.rowCount(); ++r) {
        SeriesPoint p;
        p.date = DateText::ReadDate(grafik.cell(GrafikColumn::Date, r));
        if (!p.date.isValid())
            continue;
        p.principal = amount(grafik.cell(GrafikColumn::Principal, r));
        p.interest = amount(grafik.cell(GrafikColumn::Interest, r));
        p.debt = amount(grafik.cell(GrafikColumn::Debt, r));
        p.early = grafik.cell(GrafikColumn::Number, r).isEmpty();
        points << p;
    }
    return points;
}

} // namespace Report
