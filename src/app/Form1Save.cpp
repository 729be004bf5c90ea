// Saving the loan shown in the window as its record file.
#include "app/TForm1.h"

#include "app/LoanFieldControls.h"
#include "catalogue/RecordFolder.h"
#include "catalogue/RecordName.h"
#include "catalogue/RecordSave.h"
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

} // namespace

// The record is written completely into a temporary file of its own and put in place of the
// record file by one rename, after asking when a record of that name exists (see
// catalogue/RecordSave.h); a failure at any point leaves the old record as it was and no
// temporary file behind. The name must be a plain file name of the working folder, and the
// record must fit the format's limits, before anything is written.
void TForm1::BSaveClick(QObject* sender) {
    Progress->setMaximum(SaveGaugeMaximum);
    // What is saved is what is shown: fields changed since the schedule was built are built
    // into it first, and a build that fails (it has said why) saves nothing.
    if (m_builtFields && *m_builtFields != ScheduleFieldValues()) {
        BBGrafClick(BBGraf);
        if (*m_builtFields != ScheduleFieldValues()) {
            Progress->setMaximum(GaugeMaximum);
            return;
        }
    }
    if (EProcent1->text().isEmpty())
        EProcent1->setText(QStringLiteral("0"));
    if (ESrok1->text().isEmpty())
        ESrok1->setText(QStringLiteral("0"));
    // The defaults mean what the empty fields meant to the schedule.
    if (m_builtFields)
        m_builtFields = ScheduleFieldValues();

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
    const Catalogue::SaveResult saved = Catalogue::SaveRecordFile(
        m_workingFolder, name, lines, m_sharedTextFile, messages(),
        [this](int n) { SetPosition(Progress, n); },
        m_loadedRecord == name ? std::optional(m_loadedStamp) : std::nullopt);
    // A save that failed has told why, and one the user declined keeps the record on the disk:
    // either way the window keeps the loan, so that nothing typed is lost.
    if (saved != Catalogue::SaveResult::Saved) {
        resetGauge(Progress);
        return;
    }
    // The gauge goes on to just below its end (in one step: every step shown repaints).
    if (lines.size() < SaveGaugeMaximum)
        SetPosition(Progress, SaveGaugeMaximum - 1);

    FormActivate(sender);
    SetPosition(Progress, SaveGaugeMaximum);
    // The record just saved is selected and loaded, so that the window goes on with the record
    // it has written. A click on the header of the name column does that, sorting the
    // catalogue by name.
    if (const int row = catalogueRow(name); row > 0) {
        List->setCurrentCell(std::max(List->col(), List->grid().fixedCols()), row);
        List->setRowSelect(true);
    }
    const QPoint point = List->cellPoint(ListColumn::Name, 0);
    ListMouseUp(sender, Qt::LeftButton, Qt::NoModifier, point.x(), point.y());
    resetGauge(Progress);
    showNote(QStringLiteral("Сохранено: ") +
             QDir::toNativeSeparators(Catalogue::RecordFilePath(m_workingFolder, name)));
}

TForm1::ScheduleInputs TForm1::ScheduleFieldValues() const {
    return ScheduleFieldValues(LoanFieldValues(*this));
}

TForm1::ScheduleInputs TForm1::ScheduleFieldValues(Loan::FieldValues fields) const {
    ScheduleInputs inputs{std::move(fields), Storage::GridRecord::of(DosPlat->grid())};
    // The name and the note are not built into the schedule.
    inputs.fields[Loan::Field::EName].clear();
    inputs.fields[Loan::Field::SMemo].clear();
    return inputs;
}

void TForm1::MarkLoanUnchanged() {
    m_unchangedLoan = WindowRecord(*this);
    followLoanInTitle();
}

bool TForm1::LoanChanged() const {
    return m_unchangedLoan && *m_unchangedLoan != WindowRecord(*this);
}

bool TForm1::AskToSaveChanges(QObject* /*sender*/) {
    if (!LoanChanged())
        return true;
    // A loan not yet named is asked about without a name.
    const QString name = EName->text();
    const QString question = name.isEmpty() ? QStringLiteral("Сохранить изменения в кредите?")
                                            : QStringLiteral("Сохранить изменения в кредите «") +
                                                  name + QStringLiteral("»?");
    switch (messages().askYesNoCancel(question)) {
    case MessageService::Answer::No:
        return true;
    case MessageService::Answer::Cancel:
        return false;
    case MessageService::Answer::Yes:
        break;
    }
    BSaveClick(BSave);
    // A save that did not go through leaves the loan changed: the user stays with it.
    return !LoanChanged();
}
