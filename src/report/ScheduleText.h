#pragma once

#include "calc/GridUpkeep.h"
#include "loan/LoanFields.h"

#include <QByteArray>
#include <QList>
#include <QString>

class StringGrid;

// The schedule as text for other programs: the clipboard's tab-separated rows and a CSV file
// that a spreadsheet with Russian settings opens directly. Cells are written as the schedule
// grid holds them (decimal comma, dates dd.mm.yyyy), every row and column, headers and the
// totals row included.
namespace Report {

// One line of the summary: "Сумма кредита" "100000,00" "руб.".
struct SummaryField {
    QString label;
    QString value;
    QString unit;
    bool operator==(const SummaryField&) const = default;
};

// The loan fields a printout or a file names above the schedule, as summary lines in their
// order: name, lender, amount, rate, the second rate and its first payment when there is a
// second rate, term, issue date, first payment date.
QList<SummaryField> SummaryFields(const Loan::FieldValues& loan);

// Whether the grid holds a finished schedule (Calc::HasSchedule).
using Calc::HasSchedule;

// The whole grid as tab-separated rows, each ended by a line feed. A tab or line break inside
// a cell becomes a space, so every cell stays one cell of a spreadsheet.
QString TabSeparatedText(const StringGrid& grafik);

// A CSV field: quoted when it holds the separator ";", a quote, a line break or leading or
// trailing blanks, with inner quotes doubled.
QString CsvField(const QString& text);

// The CSV text: the summary as "label;value" lines, an empty line, then the grid's rows.
// Fields are separated by ";" and lines end with CR LF.
QString CsvText(const StringGrid& grafik, const Loan::FieldValues& loan);

// The CSV text as the bytes of the file: UTF-8 with a byte-order mark, which a spreadsheet
// needs to read Cyrillic text as UTF-8.
QByteArray CsvFileBytes(const StringGrid& grafik, const Loan::FieldValues& loan);

} // namespace Report
