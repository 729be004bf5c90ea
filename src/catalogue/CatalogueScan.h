#pragma once

#include "storage/RecordFormat.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

class SharedTextFile;

// The catalogue scan: every record file of the working folder read once, giving the rows of
// the record catalogue and the payments still due over all records.
namespace Catalogue {

// What the catalogue shows in the date column of a record that cannot be read.
inline const QString DamagedMark = QStringLiteral("повреждён");

// One catalogue row as the catalogue shows it: the record's file name without ".sdg", the
// loan's issue date as stored, what is still owed and when the next payment falls due. All are
// empty for a finished loan hidden from the catalogue; the issue date is empty for a record
// that has no issue date line, and DamagedMark for one that cannot be read.
struct CatalogueRow {
    QString name;
    QString issueDate;
    // The debt left after the last payment dated before today, as the schedule holds it; the
    // debt the schedule starts from before its first payment; "0,00" for a finished loan. Empty
    // when the record holds no schedule, or none it can be read from.
    QString remainingDebt;
    // The date of the first payment due from today on, as the schedule holds it; empty for a
    // finished loan.
    QString nextPayment;
    // The loan's last payment lies before today.
    bool finished = false;
    // The record cannot be read: it gives nothing but its name (see CatalogueScan::failures).
    bool damaged = false;
};

// A payment due today or later: its date and amount as the record's schedule holds them, and
// the name stored in the record (which may differ from its file name).
struct UpcomingPayment {
    QString date;
    QString amount;
    QString recordName;
};

// Why a record could not be read.
struct ScanFailure {
    enum class Kind {
        None,
        Access,      // the record file cannot be opened or read (code: the error number)
        Integrity,   // a line fails its check: the line coder's integrity message
        Unreadable,  // a line the catalogue reads does not end in its own key
        Error,       // a value that is not what it must be (a date or a count that is not one)
        UnusableName // the file's name is not valid UTF-8: no record can be named by it
    };
    Kind kind = Kind::None;
    QString name;  // the record's name as listed
    int row = -1;  // the failing record's index in CatalogueScan::rows
    int line = -1; // for Integrity and Unreadable: the zero-based line number
    int code = 0;  // for Access: the input/output error number

    // Why, in Russian, for the user.
    QString reason() const;
    // The message shown when the user chooses the record: its file and why it is not loaded.
    QString message() const;
};

struct CatalogueScan {
    std::vector<CatalogueRow> rows; // every listed entry, in the file system's order
    // In catalogue order and, within a record, in schedule order; not yet sorted by date.
    std::vector<UpcomingPayment> payments;
    // Every record that could not be read, in catalogue order.
    std::vector<ScanFailure> failures;
};

// The one message after a scan that names every record file that could not be read and why;
// empty when every record was read.
QString ScanFailuresMessage(const std::vector<ScanFailure>& failures);

// Lists the "*.sdg" entries of the folder and reads each in turn through the shared text file.
// A payment counts as upcoming when today is not later than its date; a loan whose last
// payment is earlier than today is finished, and hidden when hideFinished is set. The same
// reading of each schedule gives the row's remaining debt and next payment. Every record
// read sets the layout indicator to its layout (a record without a layout marker is read in
// the layout of the one before). A record that cannot be read (not a regular file, too large,
// damaged, a value that is no date or number, a file name that is not UTF-8) is listed with
// DamagedMark and gives nothing else; the scan goes on with the next.
CatalogueScan ScanCatalogue(const QString& folder, SharedTextFile& file, QDate today,
                            bool hideFinished, Storage::RecordLayout& layoutIndicator);

} // namespace Catalogue
