#include "report/ScheduleText.h"

#include "calc/GrafikCalc.h"
#include "calc/GridUpkeep.h"
#include "core/NumberText.h"
#include "core/StringGrid.h"

namespace Report {
namespace {

bool isNonZeroNumber(const QString& text) {
    return NumberText::ReadFloat(text).value_or(0) != 0;
}

} // namespace

QList<SummaryField> SummaryFields(const Loan::FieldValues& loan) {
    using Loan::Field;
    QList<SummaryField> fields{
        {QStringLiteral("Наименование"), loan[Field::EName], {}},
        {QStringLiteral("Кредитор"), loan[Field::ECreditor], {}},
        {QStringLiteral("Сумма кредита"), Calc::TwoDecimals(loan[Field::ESummCred]),
         QStringLiteral("руб.")},
        {QStringLiteral("Процентная ставка"), loan[Field::EProcent0], QStringLiteral("%")},
    };
    if (isNonZeroNumber(loan[Field::EProcent1]) && isNonZeroNumber(loan[Field::ESrok1])) {
        fields << SummaryField{QStringLiteral("Вторая процентная ставка"), loan[Field::EProcent1],
                               QStringLiteral("%")};
        fields << SummaryField{
            QStringLiteral("С какого месяца действует"), loan[Field::ESrok1], {}};
    }
    fields << SummaryField{
        QStringLiteral("Срок кредита (кол-во платежей)"), loan[Field::ESrok0], {}};
    fields << SummaryField{QStringLiteral("Дата выдачи кредита"), loan[Field::EDataVydachi], {}};
    fields << SummaryField{QStringLiteral("Дата первого платежа"), loan[Field::EDataPlateja], {}};
    return fields;
}

QString TabSeparatedText(const StringGrid& grafik) {
    QString text;
    for (int r = 0; r < grafik.rowCount(); ++r) {
        for (int c = 0; c < grafik.colCount(); ++c) {
            if (c > 0)
                text += u'\t';
            QString cell = grafik.cell(c, r);
            for (QChar& ch : cell)
                if (ch == u'\t' || ch == u'\n' || ch == u'\r')
                    ch = u' ';
            text += cell;
        }
        text += u'\n';
    }
    return text;
}

QString CsvField(const QString& text) {
    const bool quote = text.contains(u';') || text.contains(u'"') || text.contains(u'\n') ||
                       text.contains(u'\r') ||
                       (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()));
    if (!quote)
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString CsvText(const StringGrid& grafik, const Loan::FieldValues& loan) {
    const QString lineEnd = QStringLiteral("\r\n");
    QString text;
    for (const SummaryField& field : SummaryFields(loan)) {
        const QString label =
            field.unit.isEmpty() ? field.label : field.label + QStringLiteral(", ") + field.unit;
        text += CsvField(label) + u';' + CsvField(field.value) + lineEnd;
    }
    text += lineEnd;
    for (int r = 0; r < grafik.rowCount(); ++r) {
        for (int c = 0; c < grafik.colCount(); ++c) {
            if (c > 0)
                text += u';';
            text += CsvField(grafik.cell(c, r));
        }
        text += lineEnd;
    }
    return text;
}

QByteArray CsvFileBytes(const StringGrid& grafik, const Loan::FieldValues& loan) {
    return QByteArrayLiteral("\xEF\xBB\xBF") + CsvText(grafik, loan).toUtf8();
}

} // namespace Report
