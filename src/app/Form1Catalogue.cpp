// The activation sequence, the record catalogue and its commands, the upcoming payments.
#include "app/TForm1.h"

#include "catalogue/CatalogueScan.h"
#include "catalogue/CatalogueSort.h"
#include "catalogue/PaymentsTotal.h"
#include "catalogue/RecordFolder.h"
#include "catalogue/RecordName.h"
#include "core/Exceptions.h"
#include "storage/RecordReader.h"
#include "widgets/ControlHelpers.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <map>

namespace {

// The catalogue's headers, by column.
const QStringList ListHeaders{QStringLiteral("Наименование"), QStringLiteral("Дата оформления"),
                              QStringLiteral("Остаток долга"), QStringLiteral("Следующий платёж")};
const QString Ascending = QStringLiteral(" ▲");
const QString Descending = QStringLiteral(" ▼");

// The rows first.. of a grid put into the given order (the item k of order, counted from
// first, comes to stand at first + k), in one update.
void arrangeRows(StringGrid& grid, int first, const std::vector<int>& order) {
    std::vector<int> rows;
    rows.reserve(order.size());
    for (int index : order)
        rows.push_back(first + index);
    grid.permuteRows(first, rows);
}

// The texts of a column over the rows first..
QStringList columnFrom(const StringGrid& grid, int col, int first) {
    QStringList texts = grid.column(col);
    return texts.mid(first);
}

// Rebuilds the catalogue and the upcoming payments from the record files. A record that cannot
// be read is listed as damaged; after the scan one message names every such file and why.
// Returns the records that could not be read, by their catalogue names.
std::map<QString, QString> rebuildCatalogue(TForm1& form) {
    StringGrid& list = form.List->grid();
    StringGrid& payments = form.DataPlateja->grid();
    const Catalogue::CatalogueScan scan =
        Catalogue::ScanCatalogue(form.workingFolder(), form.sharedTextFile(), QDate::currentDate(),
                                 form.HideCred->isChecked(), form.RecordLayoutIndicator);
    {
        // The header rows keep their texts until the scan has gone through.
        StringGrid::UpdateBlock listUpdate(list);
        StringGrid::UpdateBlock paymentsUpdate(payments);
        const QStringList listHeader = list.row(0);
        list.clearCells();
        list.setColCount(ListColumn::Count);
        list.setRowCount(1 + static_cast<int>(scan.rows.size()));
        list.setRow(0, listHeader);
        int row = 1;
        for (const Catalogue::CatalogueRow& entry : scan.rows)
            list.setRow(row++,
                        {entry.name, entry.issueDate, entry.remainingDebt, entry.nextPayment});

        const QStringList paymentsHeader = payments.row(0);
        payments.clearCells();
        payments.setColCount(DataPlatejaColumn::Count);
        payments.setRowCount(1 + static_cast<int>(scan.payments.size()));
        payments.setRow(0, paymentsHeader);
        row = 1;
        for (const Catalogue::UpcomingPayment& payment : scan.payments)
            payments.setRow(row++, {payment.date, payment.amount, payment.recordName});
    }
    std::map<QString, QString> damaged;
    for (const Catalogue::ScanFailure& failure : scan.failures)
        damaged[failure.name] = failure.message();
    if (!scan.failures.empty())
        form.messages().showMessage(Catalogue::ScanFailuresMessage(scan.failures));
    return damaged;
}

} // namespace

int TForm1::catalogueRow(const QString& name) const {
    const StringGrid& list = List->grid();
    for (int row = 1; row < list.rowCount(); ++row)
        if (list.cell(ListColumn::Name, row) == name)
            return row;
    return -1;
}

void TForm1::FormActivate(QObject* sender) {
    PCSpiski->setCurrentWidget(TS1);
    PCCredaIVklada->setCurrentWidget(TSCredit);

    RecordLayoutIndicator = Storage::RecordLayout::Older;
    // The program file does not change while the program runs: its version is read once.
    if (!m_programFileVersion)
        m_programFileVersion = MyVersion(QCoreApplication::applicationFilePath());
    ProgVersion = CutVersion(*m_programFileVersion);

    m_damagedRecords = rebuildCatalogue(*this);
    StringGrid& list = List->grid();
    StringGrid& payments = DataPlateja->grid();
    const bool tookPayment = payments.rowCount() > 1;
    {
        // Headers, total and the removal of finished loans come only after every record has
        // been read.
        StringGrid::UpdateBlock listUpdate(list);
        StringGrid::UpdateBlock paymentsUpdate(payments);
        list.setRow(0, ListHeaders);
        payments.setRow(0, {QStringLiteral("Дата платежа"), QStringLiteral("Сумма платежа"),
                            QStringLiteral("Наименование")});
        LOplatit->setText(Catalogue::TotalCaption(
            Catalogue::SumAmounts(columnFrom(payments, DataPlatejaColumn::Amount, 1))));
        LOplatit->setToolTip(LOplatit->text());
        for (int row = 1; row < list.rowCount();) {
            if (list.cell(ListColumn::IssueDate, row).isEmpty())
                list.deleteRow(row);
            else
                ++row;
        }
    }

    if (tookPayment) {
        const QPoint point = List->cellPoint(ListColumn::Name, 1);
        // The message of a damaged record has been shown with the scan's.
        const QScopedValueRollback activating(m_activating, true);
        ListMouseUp(sender, Qt::LeftButton, Qt::NoModifier, point.x(), point.y());
    }

    arrangeRows(payments, 1,
                Catalogue::PaymentSortOrder(columnFrom(payments, DataPlatejaColumn::Date, 1)));
    AutoSizeCols(List);
    AutoSizeCols(DataPlateja);

    EDataVydachi->setDate(QDate::currentDate());
    CategoryPanelGroupClose();
    ClearData(sender);
    // Until the user chooses a type, the hint lists them all.
    ETip->setToolTip(
        QStringList{ETip->itemText(0), ETip->itemText(1), ETip->itemText(2)}.join(u'\n'));
}

void TForm1::ListMouseUp(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers /*shift*/,
                         int x, int y) {
    StringGrid& list = List->grid();
    int hitCol = -1;
    int hitRow = -1;
    List->mouseToCell(x, y, hitCol, hitRow);
    // A click of the user's own: the right button first chooses the row under the pointer, so
    // that the popup's command acts on the record the user sees chosen; a changed loan is not
    // replaced before the user has been asked.
    if (sender == List) {
        if (button == Qt::RightButton && hitRow > 0 && hitRow < list.rowCount())
            List->setCurrentCell(std::max(List->col(), 0), hitRow);
        const QString chosen =
            List->row() > 0 ? list.cell(ListColumn::Name, List->row()) : QString();
        if (!AskToSaveChanges(sender)) {
            // The row of the record still shown becomes the current one again.
            if (const int shown = m_loadedRecord ? catalogueRow(*m_loadedRecord) : -1; shown > 0)
                List->setCurrentCell(std::max(List->col(), 0), shown);
            return;
        }
        // Saving rebuilt and sorted the catalogue: the row chosen is found again by its name.
        if (const int again = catalogueRow(chosen); again > 0 && again != List->row())
            List->setCurrentCell(std::max(List->col(), 0), again);
    }

    ClearData(sender);
    // The record of the current row, not of the row under the mouse.
    const int row = List->row();
    if (button == Qt::LeftButton && row > 0 && list.rowCount() > 1 &&
        !list.cell(ListColumn::Name, 1).isEmpty())
        List->setRowSelect(true);

    const QString name = row > 0 ? list.cell(ListColumn::Name, row) : QString();
    if (row > 0) {
        // A record the scan could not read is not read again: the user is told why.
        if (const auto damaged = m_damagedRecords.find(name); damaged != m_damagedRecords.end()) {
            if (!m_activating && hitRow == row)
                messages().showMessage(damaged->second);
            LoadNothing(sender);
            return;
        }
        // The record as it stands when it is read, which a later save compares with.
        m_loadedStamp = Catalogue::StampRecord(m_workingFolder, name);
        try {
            sharedTextFile().openRead(Catalogue::RecordFilePath(m_workingFolder, name));
        } catch (const EInOutError&) {
            messages().showMessage(Storage::FileAccessMessage());
            LoadNothing(sender);
            return;
        }
    }
    GrafikClearFull(sender);
    BSave->setEnabled(true);
    ClearDosPlatClick(sender);
    if (row > 0) {
        bool loaded = false;
        try {
            loaded = ListLoadData(sender);
        } catch (...) {
            LoadNothing(sender);
            throw;
        }
        if (!loaded) {
            LoadNothing(sender);
            return;
        }
        // A record is its file: the name is the file's, whatever name the file holds inside.
        EName->setText(name);
        m_loadedRecord = name;
        m_builtFields = ScheduleFieldValues();
    }
    MarkLoanUnchanged();

    FitColumnsToHeaders(Grafik);
    FitColumnsToHeaders(List);

    if (list.rowCount() <= 2)
        return;
    // A left click on a header sorts by its column: ascending first, then the other way.
    if (button != Qt::LeftButton || hitRow != 0 || hitCol < 0 || hitCol >= ListColumn::Count)
        return;
    const QString& header = ListHeaders[hitCol];
    const QString shown = list.cell(hitCol, 0);
    const bool ascending = shown != header + Ascending;
    if (ascending && shown != header && shown != header + Descending)
        return;

    QString remembered;
    bool haveRemembered = false;
    if (const GridRect selection = List->selection(); selection.right != 0 && selection.top > 0) {
        remembered = list.cell(ListColumn::Name, selection.top);
        haveRemembered = true;
    }

    {
        StringGrid::UpdateBlock update(list);
        // Names by the collation, dates by their key, the debt by its value.
        const QStringList keys = columnFrom(list, hitCol, 1);
        std::vector<int> order;
        switch (hitCol) {
        case ListColumn::Name:
            order = Catalogue::NameSortOrder(keys, ascending);
            break;
        case ListColumn::RemainingDebt:
            order = Catalogue::AmountSortOrder(keys, ascending);
            break;
        default:
            order = Catalogue::DateSortOrder(keys, ascending);
            break;
        }
        arrangeRows(list, 1, order);
        QStringList headers = ListHeaders;
        headers[hitCol] += ascending ? Ascending : Descending;
        list.setRow(0, headers);
    }
    AutoSizeCols(List);
    if (const int again = haveRemembered ? catalogueRow(remembered) : -1; again > 0)
        List->setCurrentCell(std::max(List->col(), 0), again);
    Grafik->setFocus();
}

void TForm1::ClearDataPlatejaClick(QObject* /*sender*/) {
    StringGrid& payments = DataPlateja->grid();
    StringGrid::UpdateBlock update(payments);
    payments.clearCells();
    payments.setRowCount(1);
    payments.setColCount(DataPlatejaColumn::Count);
}

// The popup item is offered only over a catalogue that lists a record.
void TForm1::ListMouseActivate(QObject* /*sender*/, Qt::MouseButton button) {
    const StringGrid& list = List->grid();
    DelRec->setVisible(button == Qt::RightButton && list.rowCount() >= 2 &&
                       !list.cell(ListColumn::Name, 1).isEmpty());
}

void TForm1::HideCredClick(QObject* sender) {
    // The switch has changed already; "Отмена" puts it back without a refresh.
    if (sender == HideCred && !AskToSaveChanges(sender)) {
        const QSignalBlocker blocker(HideCred);
        HideCred->setChecked(!HideCred->isChecked());
        return;
    }
    GrafikClearFull(sender);
    ClearDataPlatejaClick(sender);
    FormActivate(sender);
}

// Deletes the file of the record loaded into the window (the row the user chose), whatever
// name has been typed since; the question names the file's record.
void TForm1::DelRecClick(QObject* sender) {
    if (!m_loadedRecord || m_loadedRecord->isEmpty()) {
        messages().showMessage(QStringLiteral("Невозможно выполнить команду"));
        return;
    }
    const QString name = *m_loadedRecord;
    // The name becomes a file name: one that could reach outside the working folder deletes
    // nothing.
    if (const QString problem = Catalogue::RecordNameProblem(name); !problem.isEmpty()) {
        messages().showMessage(
            Catalogue::RefusedNameMessage(QStringLiteral("Невозможно удалить запись."), problem));
        return;
    }
    if (messages().askYesNo(
            QStringLiteral("Вы действительно хотите удалить выбраный кредитный график???") +
            MessageLineBreak + u'«' + name + u'»')) {
        if (const Catalogue::FileOutcome deleted = Catalogue::DeleteRecord(m_workingFolder, name);
            deleted.failed())
            messages().showMessage(deleted.message());
        else
            showNote(QStringLiteral("Удалено: ") +
                     QDir::toNativeSeparators(Catalogue::RecordFilePath(m_workingFolder, name)));
    }
    FormActivate(sender);
}

// No loan: the fields cleared, no name, nothing to save or delete (a load that failed, and
// "Очистить данные").
void TForm1::LoadNothing(QObject* sender) {
    EName->clear();
    m_loadedRecord.reset();
    ClearData(sender);
}
