#pragma once

// The columns of the program's grids, by name. Row 0 of every grid is its header row; the
// columns count from 0 at the left. Each enum ends in its column count.

// The payment schedule (the window's Grafik, a record's "Grafik" section).
namespace GrafikColumn {
enum Column : int {
    Number,      // the payment's number; empty on an early payment's row and the totals row
    Date,        // "dd.mm.yyyy"; "Итого:" on the totals row
    Payment,     // the whole payment, add-ons paid on top of the loan included
    Principal,   // the part that repays the debt
    Interest,    // the interest of the period
    Debt,        // the debt left after the payment
    Correction,  // the user's interest correction, the only column the user types into
    FirstAddOn,  // insurance or SMS paid on top of the loan, when there is such an add-on
    SecondAddOn, // the SMS share beside the insurance, when both are paid on top
    Count,
    BaseCount = FirstAddOn, // the columns of a schedule without add-on columns
};
} // namespace GrafikColumn

// The early payments table (the window's DosPlat, a record's "DosPlat" section). Records of
// older versions have no Reduce column.
namespace DosPlatColumn {
enum Column : int {
    Date,   // the payment's date, "dd.mm.yyyy"
    Sum,    // the sum paid
    Reduce, // what the repayment reduces: "платёж" (also an empty cell) or "срок"
    Count,
};
} // namespace DosPlatColumn

// The record catalogue (the window's List).
namespace ListColumn {
enum Column : int {
    Name,          // the record file's name without ".sdg"
    IssueDate,     // the loan's issue date as the record stores it
    RemainingDebt, // the debt left after the last payment before today; "0,00" when finished
    NextPayment,   // the date of the next payment due from today on; empty when finished
    Count,
};
} // namespace ListColumn

// The payments still due over all records (the window's DataPlateja).
namespace DataPlatejaColumn {
enum Column : int {
    Date,       // the payment's date as its schedule holds it
    Amount,     // the payment as its schedule holds it
    RecordName, // the name stored in the payment's record
    Count,
};
} // namespace DataPlatejaColumn
