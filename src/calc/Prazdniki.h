#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace Calc {

// The built-in non-working holidays of 2013 to 2026 (holidays and the days off moved onto working
// days), as the production calendars and the government's yearly transfer decrees give them.
QList<QDate> Prazdniki();

// A non-working day by the Labour Code's rules alone: 1-8 January, 23 February, 8 March, 1 May,
// 9 May, 12 June and 4 November, and for such a holiday on a Saturday or Sunday the next working
// day (the January holidays excepted: only the yearly decree moves them).
bool HolidayByRule(QDate date);

// Whether the date is a holiday: from the table for its years, by the rules after them; no date
// before 2013 is one.
bool IsPrazdnik(QDate date);

// The user's word on where the holidays of each year come from: the table's years and the
// rules after them.
QString HolidaysHint();

} // namespace Calc
