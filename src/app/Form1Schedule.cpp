// Schedule handlers of the main window: building, clearing and editing the payment schedule.
#include "app/LoanFieldControls.h"
#include "app/TForm1.h"
#include "calc/GridUpkeep.h"
#include "calc/InputCheck.h"
#include "calc/Psk.h"
#include "calc/RateFit.h"
#include "calc/Schedule.h"
#include "core/NumberText.h"
#include "widgets/ControlHelpers.h"

#include <optional>

namespace {

const QString NotFilled = QStringLiteral("Не заполнено поле ");

bool zeroOrEmpty(const QString& text) {
    return text.isEmpty() || text == QStringLiteral("0");
}

} // namespace

// The caption the user knows a loan field by: its label's text.
Calc::FieldCaption TForm1::fieldCaption() const {
    return [this](Loan::Field field) {
        return BuddyText(LoanFieldControl(*this, field));
    };
}

void TForm1::FieldMissing(const QString& message, TCategoryPanel* panel, QWidget* focus) {
    messages().showMessage(message);
    CategoryPanelGroupClose();
    panel->expand();
    if (focus)
        focus->setFocus();
}

// The fields are checked in a fixed order; the first one missing or not usable is named in a
// message, its panel opened and focused.
std::optional<Loan::FieldValues> TForm1::CheckedLoanFields() {
    const auto missing = [this](const QString& message, TCategoryPanel* panel,
                                QWidget* focus) -> std::optional<Loan::FieldValues> {
        FieldMissing(message, panel, focus);
        return std::nullopt;
    };

    if (ECreditor->currentText().isEmpty())
        return missing(NotFilled + LCreditor->text(), CategoryPanel1, ECreditor);
    if (ETip->currentText().isEmpty())
        return missing(NotFilled + LTip->text(), CategoryPanel1, ETip);
    if (ESummCred->text().isEmpty())
        return missing(NotFilled + LSummCred->text(), CategoryPanel1, ESummCred);
    if (EProcent0->text().isEmpty()) {
        missing(NotFilled + LProcent0->text(), CategoryPanel1, EProcent0);
        EProcent0->setText(QStringLiteral("0,00"));
        return std::nullopt;
    }
    if (ESrok0->text().isEmpty())
        return missing(NotFilled + LSrok0->text(), CategoryPanel1, ESrok0);
    // A first payment on the issue day is taken for a date not filled in; an earlier date
    // passes.
    if (EDataVydachi->date() == EDataPlateja->date())
        return missing(NotFilled + LDataPlateja->text(), CategoryPanel1, EDataPlateja);

    for (TEdit* edit : {EProcentRiska0, EProcent1, ESrok1})
        if (edit->text().isEmpty())
            edit->setText(QStringLiteral("0"));

    if (EPere->currentIndex() < 0)
        return missing(NotFilled + CategoryPanel2->caption(), CategoryPanel2, EPere);
    if (EPere->currentIndex() == 1 && !R_30->isChecked() && !R_31->isChecked())
        return missing(QStringLiteral("Не указаны периоды платежей"), CategoryPanel2, nullptr);

    // Insurance: none means no amounts; an amount of nothing means none; insurance paid on top
    // of the loan needs the number of payments it is spread over.
    if (StrahNo->isChecked()) {
        StrahSumm->setText(QStringLiteral("0"));
        StrahCol->setText(QStringLiteral("0"));
    } else if (zeroOrEmpty(StrahSumm->text())) {
        SetChecked(StrahNo, true);
    } else if (zeroOrEmpty(StrahCol->text()) && StrahCol->isEnabled()) {
        return missing(NotFilled + ColStrah->text(), CategoryPanel3, StrahCol);
    }
    if (SMSNo->isChecked())
        SMSSumm->setText(QStringLiteral("0"));
    else if (zeroOrEmpty(SMSSumm->text()))
        SetChecked(SMSNo, true);
    // Whatever the build could not read or could only turn into impossible figures is named
    // like a missing field: the field, or the early payment's row, gets the focus.
    Loan::FieldValues values = LoanFieldValues(*this);
    if (const auto problem = Calc::CheckInput(values, DosPlat->grid(), fieldCaption())) {
        if (problem->dosPlatRow > 0) {
            missing(problem->message, CategoryPanel4, DosPlat);
            DosPlat->setRow(problem->dosPlatRow);
            DosPlat->setCol(DosPlatColumn::Date);
            return std::nullopt;
        }
        QWidget* control = LoanFieldControl(*this, problem->field);
        TCategoryPanel* panel = TCategoryPanel::containing(control);
        return missing(problem->message, panel ? panel : CategoryPanel1, control);
    }
    // An interest correction that does not read: the schedule shows its cell.
    if (const auto problem = Calc::CheckCorrections(Grafik->grid())) {
        messages().showMessage(problem->message);
        PCGrafik->setCurrentWidget(TSGrafik);
        Grafik->setCurrentCell(GrafikColumn::Correction, problem->grafikRow);
        Grafik->setFocus();
        return std::nullopt;
    }
    return values;
}

// The build command: the schedule of the fields as they pass the checks; when one does not,
// the schedule stays as it was.
void TForm1::BBGrafClick(QObject* sender) {
    std::optional<Loan::FieldValues> checked = CheckedLoanFields();
    if (!checked)
        return;
    Loan::FieldValues values = std::move(*checked);

    // The first payment of the lender's schedule is kept with the record; the rate fit reads it.
    if (DopSumm->text().isEmpty() || NumberText::StrToFloat(DopSumm->text()) < 0) {
        DopSumm->setText(QStringLiteral("0"));
        values[Loan::Field::DopSumm] = DopSumm->text();
    }
    BuildChecked(sender, std::move(values));
}

// The schedule of loan values that passed the build command's checks.
void TForm1::BuildChecked(QObject* sender, Loan::FieldValues values) {
    GrafikClear(sender);
    const Calc::ScheduleTotals totals =
        Calc::BuildSchedule(Calc::TermsFromFields(values), Grafik->grid(), DosPlat->grid());
    Status->setPanelText(0, totals.debt);
    Status->setPanelText(1, totals.overpayment);
    ShowPsk(values);
    BSave->setEnabled(true);
    m_builtFields = ScheduleFieldValues(std::move(values));
}

// The rate fit: the checks of the build command, then the first payment typed, which the fit
// needs. A rate found is put into EProcent0 and the schedule rebuilt with it before the message.
void TForm1::BPodborClick(QObject* sender) {
    std::optional<Loan::FieldValues> checked = CheckedLoanFields();
    if (!checked)
        return;
    const Calc::FitTarget target = Calc::CheckFitTarget(*checked, fieldCaption());
    if (target.problem)
        return FieldMissing(target.problem->message, CategoryPanel3, DopSumm);
    const Calc::RateFit fit = Calc::FitRate(Calc::TermsFromFields(*checked), Grafik->grid(),
                                            DosPlat->grid(), *target.kopecks);
    if (fit.outcome == Calc::RateFit::Outcome::Found) {
        // The fields passed the checks, and a rate the fit finds lies within the rate's bounds.
        EProcent0->setText(fit.rate);
        (*checked)[Loan::Field::EProcent0] = fit.rate;
        BuildChecked(sender, std::move(*checked));
    }
    messages().showMessage(Calc::RateFitMessage(fit));
}

// Before a rebuild: the totals go. The amounts of every row are replaced or emptied by the
// build itself, which writes the new texts over the old; numbers, dates, headers and the
// user's corrections stay.
void TForm1::GrafikClear(QObject* /*sender*/) {
    Status->setPanelText(0, QString());
    Status->setPanelText(1, QString());
    Status->setPanelText(2, QString());
}

// The schedule is thrown away: an empty header row and one empty row of 7 columns.
void TForm1::GrafikClearFull(QObject* sender) {
    GrafikClear(sender);
    Calc::GrafikClearFullCells(Grafik->grid());
}

// The full cost of credit of the schedule shown, built or loaded from these loan fields; the
// panel is empty without a schedule.
void TForm1::ShowPsk(const Loan::FieldValues& values) {
    Status->setPanelText(2, Calc::PskStatusText(Calc::TermsFromFields(values), Grafik->grid()));
}

void TForm1::ClearGrafikClick(QObject* sender) {
    GrafikClearFull(sender);
    BSave->setEnabled(false);
}

// Only the interest corrections can be typed into the schedule.
void TForm1::GrafikSelectCell(QObject* /*sender*/, int col, int /*row*/, bool& /*canSelect*/) {
    Grafik->setEditing(false);
    if (Calc::GrafikCellEditable(col))
        Grafik->setEditing(true);
}

void TForm1::GrafikMouseUp(QObject* /*sender*/, Qt::MouseButton /*button*/,
                           Qt::KeyboardModifiers /*shift*/, int /*x*/, int /*y*/) {}

// Editing starts on a cell: the sum the user left before is completed. The editor shows the
// cell's text unchanged.
void TForm1::DosPlatGetEditText(QObject* sender, int /*col*/, int /*row*/, QString& /*value*/) {
    ZapolnitSummu(sender);
}

// The user moves to another cell: the one left, with what was typed into it, is completed.
void TForm1::DosPlatSelectCell(QObject* sender, int /*col*/, int /*row*/, bool& /*canSelect*/) {
    if (DosPlat->row() >= 0) {
        m_dosPlatLeftCol = DosPlat->col();
        m_dosPlatLeftRow = DosPlat->row();
    }
    DosPlat->hideEditor();
    ZapolnitSummu(sender);
}

void TForm1::AddDosPlatClick(QObject* /*sender*/) {
    Calc::DosPlatAddRow(DosPlat->grid());
}

void TForm1::ClearDosPlatClick(QObject* /*sender*/) {
    Calc::DosPlatClear(DosPlat->grid());
}

// A sum left without kopecks gets ",00".
void TForm1::ZapolnitSummu(QObject* /*sender*/) {
    const int col = m_dosPlatLeftCol;
    const int row = m_dosPlatLeftRow;
    if (col != DosPlatColumn::Sum || row < 1 || row >= DosPlat->grid().rowCount())
        return;
    const QString text = DosPlat->grid().cell(col, row);
    const QString completed = Calc::ZapolnitSummu(text);
    if (completed != text)
        DosPlat->grid().setCell(col, row, completed);
}
