#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>

// The loan's fields: what the window shows of a loan, a record file holds and the schedule,
// the export and the catalogue read. Each field is listed once, in LoanFields; the window,
// the record files and the calculation all go through that table.
namespace Loan {

// How a loan field's value is written.
enum class FieldForm {
    Text,   // the control's text unchanged
    Date,   // the date in the short date format (dd.MM.yyyy)
    Choice, // the text of the selected list item, empty when none is selected
    Flag,   // "True" when checked, otherwise "False"
};

// The window's loan fields, in the order of the current layout.
enum class Field {
    EName,
    EDataVydachi,
    ECreditor,
    EVidCred,
    ETip,
    ESummCred,
    EProcent0,
    ESrok0,
    EProcentRiska0,
    EDataPlateja,
    EProcent1,
    ESrok1,
    SMemo,
    EPere,
    CSubb,
    CVosk,
    CPraz,
    R_30,
    R_31,
    C360,
    StrahNo,
    StrahYesVKred,
    StrahYesNoKred,
    StrahSumm,
    StrahCol,
    SMSNo,
    SMSYesVKred,
    SMSYesNoKred,
    SMSSumm,
    DopSumm,
};
inline constexpr int FieldCount = static_cast<int>(Field::DopSumm) + 1;

// One loan field: the control that shows it (its objectName), its line in each layout, the
// form of its value and the value clearing the form gives it.
struct LoanField {
    Field field;
    QStringView control;
    int currentLine;
    int olderLine; // -1: the older layout has no line for it
    FieldForm form;
    // Clearing the form puts this value into the control, as loading a record would (a flag
    // "True"/"False", a list item's text); a date field's empty cleared value stands for
    // today, a choice field's for no item selected.
    bool cleared;
    QStringView clearedValue;
};

// Every loan field. Clearing, saving and loading go through the fields in this order: radio
// buttons come before their amounts (a radio button's reaction writes the amounts) and
// Saturdays before Sundays (ticking Saturdays ticks Sundays too).
inline constexpr std::array<LoanField, FieldCount> LoanFields = {{
    {Field::EName, u"EName", 8, 0, FieldForm::Text, false, u""},
    {Field::EDataVydachi, u"EDataVydachi", 10, 1, FieldForm::Date, true, u""},
    {Field::ECreditor, u"ECreditor", 11, 2, FieldForm::Choice, true, u""},
    {Field::EVidCred, u"EVidCred", 12, 3, FieldForm::Choice, true, u"Потребительский"},
    {Field::ETip, u"ETip", 13, 4, FieldForm::Choice, true, u"Аннуитетный платеж"},
    {Field::ESummCred, u"ESummCred", 14, 5, FieldForm::Text, true, u""},
    {Field::EProcent0, u"EProcent0", 15, 7, FieldForm::Text, true, u"0,00"},
    {Field::ESrok0, u"ESrok0", 16, 6, FieldForm::Text, true, u""},
    {Field::EProcentRiska0, u"EProcentRiska0", 17, 27, FieldForm::Text, true, u""},
    {Field::EDataPlateja, u"EDataPlateja", 18, -1, FieldForm::Date, true, u""},
    {Field::EProcent1, u"EProcent1", 19, -1, FieldForm::Text, true, u""},
    {Field::ESrok1, u"ESrok1", 20, -1, FieldForm::Text, true, u""},
    {Field::SMemo, u"SMemo", 21, 32, FieldForm::Text, true, u""},
    {Field::EPere, u"EPere", 30, 8, FieldForm::Choice, true, u"Ежемесячно"},
    {Field::CSubb, u"CSubb", 31, 9, FieldForm::Flag, true, u"False"},
    {Field::CVosk, u"CVosk", 32, 10, FieldForm::Flag, true, u"False"},
    {Field::CPraz, u"CPraz", 33, 11, FieldForm::Flag, true, u"False"},
    {Field::R_30, u"R_30", 34, 12, FieldForm::Flag, true, u"False"},
    {Field::R_31, u"R_31", 35, 13, FieldForm::Flag, true, u"False"},
    {Field::C360, u"C360", 36, 14, FieldForm::Flag, true, u"False"},
    {Field::StrahNo, u"StrahNo", 50, 15, FieldForm::Flag, true, u"True"},
    {Field::StrahYesVKred, u"StrahYesVKred", 51, 16, FieldForm::Flag, false, u""},
    {Field::StrahYesNoKred, u"StrahYesNoKred", 52, 17, FieldForm::Flag, false, u""},
    {Field::StrahSumm, u"StrahSumm", 53, 18, FieldForm::Text, true, u"0"},
    {Field::StrahCol, u"StrahCol", 54, 19, FieldForm::Text, true, u"0"},
    {Field::SMSNo, u"SMSNo", 55, 20, FieldForm::Flag, true, u"True"},
    {Field::SMSYesVKred, u"SMSYesVKred", 56, 21, FieldForm::Flag, false, u""},
    {Field::SMSYesNoKred, u"SMSYesNoKred", 57, 22, FieldForm::Flag, false, u""},
    {Field::SMSSumm, u"SMSSumm", 58, 23, FieldForm::Text, true, u"0"},
    {Field::DopSumm, u"DopSumm", 59, 26, FieldForm::Text, true, u""},
}};

constexpr const LoanField& loanField(Field field) {
    return LoanFields[static_cast<size_t>(field)];
}

// Flag values.
inline const QString FlagTrue = QStringLiteral("True");
inline const QString FlagFalse = QStringLiteral("False");

// A loan's values, each in its field's form (see FieldForm): what the window shows of a loan
// and what a record holds of it, indexed by Field.
struct FieldValues {
    std::array<QString, FieldCount> values;

    QString& operator[](Field field) { return values[static_cast<size_t>(field)]; }
    const QString& operator[](Field field) const { return values[static_cast<size_t>(field)]; }
    bool operator==(const FieldValues&) const = default;

    // A flag field: whether it holds "True".
    bool flag(Field field) const { return (*this)[field] == FlagTrue; }
    // A date field's date; an invalid date when its text is not one in the short date format.
    QDate date(Field field) const;
    // Sets a flag field.
    void setFlag(Field field, bool on) { (*this)[field] = on ? FlagTrue : FlagFalse; }
    // Sets a date field: the date in the short date format.
    void setDate(Field field, QDate date);
};

} // namespace Loan
