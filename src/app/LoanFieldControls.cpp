#include "app/LoanFieldControls.h"

#include "app/TForm1.h"
#include "core/DateText.h"
#include "widgets/ControlHelpers.h"

#include <QRegularExpression>

using Loan::Field;
using Loan::FieldForm;
using Loan::loanField;

namespace {

// A record holds the note's line breaks as CR LF; a note read from a record may have them as
// CR LF, LF or CR.
const QRegularExpression& lineBreaks() {
    static const QRegularExpression re(QStringLiteral("\r\n|\n|\r"));
    return re;
}

void selectItem(QComboBox* box, const QString& text, bool noneWhenMissing) {
    const int i = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0 || noneWhenMissing)
        box->setCurrentIndex(i);
}

// Shows a field's value in its control.
void setValue(QWidget* control, FieldForm form, const QString& value) {
    switch (form) {
    case FieldForm::Text:
        if (auto* memo = qobject_cast<TMemo*>(control))
            memo->setLines(value.split(lineBreaks()));
        else
            static_cast<QLineEdit*>(control)->setText(value);
        break;
    case FieldForm::Date:
        static_cast<QDateEdit*>(control)->setDate(DateText::StrToDate(value));
        break;
    case FieldForm::Choice:
        selectItem(static_cast<QComboBox*>(control), value, false);
        break;
    case FieldForm::Flag:
        SetChecked(static_cast<QAbstractButton*>(control), value == Loan::FlagTrue);
        break;
    }
}

} // namespace

QWidget* LoanFieldControl(const TForm1& form, Field field) {
    QWidget* control = form.loanFieldControl(field);
    Q_ASSERT_X(control, "LoanFieldControl", qPrintable(loanField(field).control.toString()));
    return control;
}

QString LoanFieldValue(const TForm1& form, Field field) {
    QWidget* control = LoanFieldControl(form, field);
    switch (loanField(field).form) {
    case FieldForm::Text:
        if (auto* memo = qobject_cast<TMemo*>(control))
            return memo->lines().join(QStringLiteral("\r\n"));
        return static_cast<QLineEdit*>(control)->text();
    case FieldForm::Date:
        return DateText::DateToStr(static_cast<QDateEdit*>(control)->date());
    case FieldForm::Choice: {
        auto* box = static_cast<QComboBox*>(control);
        return box->currentIndex() < 0 ? QString() : box->currentText();
    }
    case FieldForm::Flag:
        return static_cast<QAbstractButton*>(control)->isChecked() ? Loan::FlagTrue
                                                                   : Loan::FlagFalse;
    }
    return {};
}

Loan::FieldValues LoanFieldValues(const TForm1& form) {
    Loan::FieldValues values;
    for (const Loan::LoanField& f : Loan::LoanFields)
        values[f.field] = LoanFieldValue(form, f.field);
    return values;
}

void SetLoanFieldValue(TForm1& form, Field field, const QString& value) {
    setValue(LoanFieldControl(form, field), loanField(field).form, value);
}

void SetLoanFieldValues(TForm1& form, const Loan::FieldValues& values) {
    for (const Loan::LoanField& f : Loan::LoanFields)
        SetLoanFieldValue(form, f.field, values[f.field]);
}

void OnLoanFieldChanges(TForm1& form, const std::function<void()>& changed) {
    for (const Loan::LoanField& f : Loan::LoanFields) {
        QWidget* control = LoanFieldControl(form, f.field);
        switch (f.form) {
        case FieldForm::Text:
            if (auto* memo = qobject_cast<TMemo*>(control))
                QObject::connect(memo, &QPlainTextEdit::textChanged, &form, changed);
            else
                QObject::connect(static_cast<QLineEdit*>(control), &QLineEdit::textChanged, &form,
                                 changed);
            break;
        case FieldForm::Date:
            QObject::connect(static_cast<QDateEdit*>(control), &QDateEdit::dateChanged, &form,
                             changed);
            break;
        case FieldForm::Choice:
            QObject::connect(static_cast<QComboBox*>(control), &QComboBox::currentIndexChanged,
                             &form, changed);
            break;
        case FieldForm::Flag:
            QObject::connect(static_cast<QAbstractButton*>(control), &QAbstractButton::toggled,
                             &form, changed);
            break;
        }
    }
}

void ClearLoanField(TForm1& form, Field field) {
    const Loan::LoanField& f = loanField(field);
    if (!f.cleared)
        return;
    const QString value = f.clearedValue.toString();
    QWidget* control = LoanFieldControl(form, field);
    switch (f.form) {
    case FieldForm::Date:
        static_cast<QDateEdit*>(control)->setDate(QDate::currentDate());
        break;
    case FieldForm::Choice:
        selectItem(static_cast<QComboBox*>(control), value, true);
        break;
    case FieldForm::Text:
    case FieldForm::Flag:
        setValue(control, f.form, value);
        break;
    }
}

Storage::Record WindowRecord(const TForm1& form) {
    Storage::Record record;
    record.version = form.ProgVersion;
    if (const QWidget* page = form.PCCredaIVklada->currentWidget())
        record.pageId = page->objectName();
    record.fields = LoanFieldValues(form);
    record.status0 = form.Status->panelText(0);
    record.status1 = form.Status->panelText(1);
    record.dosPlat = Storage::GridRecord::of(form.DosPlat->grid());
    record.grafik = Storage::GridRecord::of(form.Grafik->grid());
    return record;
}
