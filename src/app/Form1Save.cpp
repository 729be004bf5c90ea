// Saving the loan shown in the window as its record file.
#include "app/TForm1.h"

#include "app/LoanFieldControls.h"
#include "catalogue/RecordFolder.h"
#include "catalogue/RecordName.h"
#include "core/Exceptions.h"
#include "errors/ErrorCodeTable.h"
#include "storage/RecordWriter.h"
#include "widgets/ControlHelpers.h"

#include <QDate>
#include <QDir>
#include <QRandomGenerator>

namespace {

// The gauge runs to 1000 while saving; the saved lines move it, then the catalogue's refresh.
constexpr int SaveGaugeMaximum = 1000;
constexpr int GaugeMaximum = 100;

void resetGauge(QProgressBar* gauge) {
    SetPosition(gauge, 0);
    gauge->setMaximum(GaugeMaximum);
}

// The name of the catalogue row whose selection reaches the date column, or nothing.
std::optional<QString> selectedRecordName(const TStringGridView* list) {
    const GridRect selection = list->selection();
    if (selection.right < ListColumn::IssueDate || selection.top < 1)
        return std::nullopt;
    return list->grid().cell(ListColumn::Name, selection.top);
}

} // namespace

// The record is written completely under the temporary name "$base" and put in place of the
// record file by one rename, after asking when a record of that name exists; a failure at any
// point leaves the old record as it was and no temporary file behind. The name must be a
// plain file name of the working folder, and the record must fit the format's limits, before
// anything is written.
void TForm1::BSaveClick(QObject* sender) {
    Progress->setMaximum(SaveGaugeMaximum);
    if (EProcent1->text().isEmpty())
        EProcent1->setText(QStringLiteral("0"));
    if (ESrok1->text().isEmpty())
        ESrok1->setText(QStringLiteral("0"));
    const std::optional<QString> remembered = selectedRecordName(List);

    const QString name = EName->text();
    if (name.isEmpty()) {
        messages().showMessage(QStringLiteral("Не заполнено поле: ") + LName->text());
        SetPosition(Progress, 0);
        return;
    }
    if (const QString problem = Catalogue::RecordNameProblem(name); !problem.isEmpty()) {
        messages().showMessage(
            Catalogue::RefusedNameMessage(QStringLiteral("Невозможно сохранить запись."), problem));
        SetPosition(Progress, 0);
        return;
    }
    const Storage::Record record = WindowRecord(*this);
    if (const QString problem = Storage::RecordLimitProblem(record); !problem.isEmpty()) {
        messages().showMessage(problem);
        SetPosition(Progress, 0);
        return;
    }
    const QStringList lines =
        Storage::RecordLines(record, QDate::currentDate(), *QRandomGenerator::global());
    const bool exists = Catalogue::RecordExists(m_workingFolder, name);
    const QString notSaved = Catalogue::NotSavedNote(exists);

    const QString temporary = Catalogue::TemporaryFilePath(m_workingFolder);
    try {
        m_sharedTextFile.openWrite(temporary);
        Storage::WriteLines(m_sharedTextFile, lines, 0, lines.size(),
                            [this](int n) { SetPosition(Progress, n); });
        // The gauge goes on to just below its end (in one step: every step shown repaints).
        if (lines.size() < SaveGaugeMaximum)
            SetPosition(Progress, SaveGaugeMaximum - 1);
        m_sharedTextFile.close();
    } catch (const EInOutError& error) {
        m_sharedTextFile.closeQuietly();
        QString message = QStringLiteral("Не удалось записать временный файл \"") +
                          Catalogue::TemporaryFileName + QStringLiteral("\": ") +
                          ErrorCodeText(static_cast<unsigned>(error.errorCode())) + notSaved;
        if (const Catalogue::FileOutcome removed = Catalogue::RemoveTemporary(m_workingFolder);
            removed.failed())
            message += MessageLineBreak + removed.message();
        messages().showMessage(message);
        resetGauge(Progress);
        return;
    }
    if (const Catalogue::FileOutcome synced = Catalogue::SyncToDisk(temporary); synced.failed()) {
        Catalogue::RemoveTemporary(m_workingFolder);
        messages().showMessage(synced.message() + notSaved);
        resetGauge(Progress);
        return;
    }

    Catalogue::FileOutcome outcome;
    bool written = true;
    if (!exists) {
        outcome = Catalogue::MoveTemporaryToRecord(m_workingFolder, name, false);
    } else if (messages().askYesNo(QStringLiteral("Запись \"") + name +
                                   QStringLiteral(" \"уже существует.") + MessageLineBreak +
                                   MessageLineBreak + QStringLiteral("Перезаписать???"))) {
        outcome = Catalogue::MoveTemporaryToRecord(m_workingFolder, name, true);
    } else {
        outcome = Catalogue::RemoveTemporary(m_workingFolder);
        written = false;
    }
    if (outcome.failed())
        messages().showMessage(outcome.message());
    else if (written)
        showNote(QStringLiteral("Сохранено: ") +
                 QDir::toNativeSeparators(Catalogue::RecordFilePath(m_workingFolder, name)));

    FormActivate(sender);
    SetPosition(Progress, SaveGaugeMaximum);
    // The record selected before saving is selected again and loaded; a click on the header of
    // the name column does that, sorting the catalogue by name.
    if (remembered && List->selection().right >= ListColumn::IssueDate) {
        const StringGrid& list = List->grid();
        for (int row = 1; row < list.rowCount(); ++row)
            if (list.cell(ListColumn::Name, row) == *remembered)
                List->setCurrentCell(std::max(List->col(), list.fixedCols()), row);
    }
    const QPoint point = List->cellPoint(ListColumn::Name, 0);
    ListMouseUp(sender, Qt::LeftButton, Qt::NoModifier, point.x(), point.y());
    resetGauge(Progress);
}
