#pragma once

#include "loan/LoanFields.h"

#include <QString>
#include <QStringView>

#include <array>
#include <vector>

class StringGrid;

// The record file: one saved loan, one coded line (see LineCoder.h) per plain line. A plain
// line is its value followed by its key, the line's zero-based position in the file in four
// digits ("0000" .. "9999"); the keys run on without a gap, sections included, so a file holds
// at most 10,000 lines.
//
// The current layout (the only one written):
//   0000 program version          0001 save date            0002-0007 filler
//   0008-0021 loan fields          0022-0029 filler          0030-0036 periodicity fields
//   0037-0049 filler               0050-0059 add-on fields   0060-0069 filler
//   0070-0071 status texts         0072-0075 grid sizes      0076-0079 filler
//   0080 "DosPlat", the early-payments cells, "Grafik", the schedule cells to the file's end.
// The older layout (still read) packs the fields into lines 0000-0036 and has its "DosPlat"
// marker at line 0037. Which line holds which loan field in each layout is the table
// Loan::LoanFields (loan/LoanFields.h); the other lines are listed in RecordFormat.cpp.
namespace Storage {

inline constexpr int MaxRecordLines = 10000;

enum class RecordLayout { Older, Current };

// The line of a loan field in a layout, -1 when the layout has none.
constexpr int FieldLine(Loan::Field field, RecordLayout layout) {
    return layout == RecordLayout::Current ? Loan::loanField(field).currentLine
                                           : Loan::loanField(field).olderLine;
}

// What one line of a layout's fixed part holds.
enum class LineKind {
    Version,     // the program version (current layout, key not checked when loading)
    Reserved,    // the save date when written; only its key is checked when reading
    Filler,      // a random number, only its key checked
    Ignored,     // older layout: not interpreted, its key not checked
    Page,        // the identifier of the page shown ("TSCredit")
    LoanField,   // the loan field LayoutLine::field
    Status0,     // text of status panel 0 (total debt)
    Status1,     // text of status panel 1 (overpayment)
    DosPlatCols, // column count of the early-payments grid
    DosPlatRows, // its row count
    GrafikCols,  // column count of the schedule grid
    GrafikRows,  // its row count
    Marker,      // "DosPlat": the early-payments section follows
};

struct LayoutLine {
    LineKind kind = LineKind::Filler;
    Loan::Field field = Loan::Field::EName; // for LineKind::LoanField
};

// The fixed part of each layout, lines 0 to its "DosPlat" marker (80 current, 37 older).
const std::vector<LayoutLine>& LayoutLines(RecordLayout layout);
// The line of the "DosPlat" marker: 80 in the current layout, 37 in the older one.
int MarkerLine(RecordLayout layout);
// The line that holds a kind of line (the first one, for fillers), -1 when the layout has none.
int LineOf(LineKind kind, RecordLayout layout);

inline const QString DosPlatMarker = QStringLiteral("DosPlat");
inline const QString GrafikMarker = QStringLiteral("Grafik");
inline const QString CurrentPageId = QStringLiteral("TSCredit");

// A grid as saved: its size and its cells row by row, each row column by column from (0, 0),
// fixed header row and columns included.
struct GridRecord {
    int colCount = 0;
    int rowCount = 0;
    std::vector<QString> cells;

    const QString& cell(int col, int row) const {
        return cells[static_cast<size_t>(row) * static_cast<size_t>(colCount) +
                     static_cast<size_t>(col)];
    }
    bool operator==(const GridRecord&) const = default;

    static GridRecord of(const StringGrid& grid);
};

// One saved loan as plain values: what the window shows of it.
struct Record {
    QString version; // the program version that wrote it
    QString pageId = CurrentPageId;
    // Each loan field's value in its form (see Loan::FieldForm).
    Loan::FieldValues fields;
    QString status0;
    QString status1;
    GridRecord dosPlat;
    GridRecord grafik;

    QString& operator[](Loan::Field field) { return fields[field]; }
    const QString& operator[](Loan::Field field) const { return fields[field]; }
    bool operator==(const Record&) const = default;
};

// The plain line of a value: the value followed by the key n in four digits.
QString PlainLine(QStringView value, int n);
// The value of a plain line: the line without its last four characters.
QStringView LineValue(QStringView plain);
// Whether the plain line ends exactly in the key n in four digits.
bool HasOwnKey(QStringView plain, int n);

} // namespace Storage
