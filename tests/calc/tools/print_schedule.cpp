// Prints the schedules of loans read from standard input, for comparison with an independent
// model of the schedule rules (tests/calc/tools/schedule_model.py).
//
// Each loan is a block of "key=value" lines ended by a line "end": tip= the loan type's list
// text ("Дифференцированный платеж"; the annuity without it), the LoanTerms fields by
// name (summCred, srok0, procent0, procentRiska0, procent1, srok1, strahSumm, strahCol,
// smsSumm), the dates issued= and first= as yyyy-mm-dd, the flags r30, r31, praz, subb, vosk,
// c360 (1 for set), strah= and sms= as none, in (included in the loan) or top (paid on top),
// any number of early=dd.mm.yyyy;sum;платёж|срок lines and corr=row;value lines.
// For each loan the grid rows are printed with their cells joined by "|", then a line with the
// two status texts or "error|<exception class>", then "===".
#include "calc/Schedule.h"
#include "core/Exceptions.h"
#include "core/StringGrid.h"
#include "loan/GridColumns.h"

#include <QTextStream>

#include <cstdio>
#include <memory>

using namespace Calc;

int main() {
    QTextStream in(stdin);
    QTextStream out(stdout);
    LoanTerms t;
    auto dosPlat = std::make_unique<StringGrid>(DosPlatColumn::Count, 2);
    auto grafik = std::make_unique<StringGrid>(GrafikColumn::BaseCount, 2);
    int early = 0;
    QString line;
    while (in.readLineInto(&line)) {
        if (line == QStringLiteral("end")) {
            try {
                const ScheduleTotals totals = BuildSchedule(t, *grafik, *dosPlat);
                for (int r = 0; r < grafik->rowCount(); ++r)
                    out << grafik->row(r).join(u'|') << '\n';
                out << totals.debt << '|' << totals.overpayment << '\n';
            } catch (const Exception& e) {
                out << "error|" << e.className() << '\n';
            }
            out << "===\n";
            out.flush();
            t = LoanTerms();
            dosPlat = std::make_unique<StringGrid>(DosPlatColumn::Count, 2);
            grafik = std::make_unique<StringGrid>(GrafikColumn::BaseCount, 2);
            early = 0;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = line.left(eq);
        const QString value = line.mid(eq + 1);
        const bool on = value == QStringLiteral("1");
        if (key == u"tip")
            t.tip = Loan::LoanTypeOfText(value);
        else if (key == u"summCred")
            t.summCred = value;
        else if (key == u"srok0")
            t.srok0 = value;
        else if (key == u"procent0")
            t.procent0 = value;
        else if (key == u"procentRiska0")
            t.procentRiska0 = value;
        else if (key == u"procent1")
            t.procent1 = value;
        else if (key == u"srok1")
            t.srok1 = value;
        else if (key == u"strahSumm")
            t.strahSumm = value;
        else if (key == u"strahCol")
            t.strahCol = value;
        else if (key == u"smsSumm")
            t.smsSumm = value;
        else if (key == u"issued")
            t.dataVydachi = QDate::fromString(value, Qt::ISODate);
        else if (key == u"first")
            t.dataPlateja = QDate::fromString(value, Qt::ISODate);
        else if (key == u"r30")
            t.r30 = on;
        else if (key == u"r31")
            t.r31 = on;
        else if (key == u"praz")
            t.cPraz = on;
        else if (key == u"subb")
            t.cSubb = on;
        else if (key == u"vosk")
            t.cVosk = on;
        else if (key == u"c360")
            t.c360 = on;
        else if (key == u"strah") {
            t.strahYesVKred = value == u"in";
            t.strahYesNoKred = value == u"top";
        } else if (key == u"sms") {
            t.smsYesVKred = value == u"in";
            t.smsYesNoKred = value == u"top";
        } else if (key == u"early") {
            const QStringList parts = value.split(u';');
            ++early;
            dosPlat->setRowCount(early + 1);
            for (int c = 0; c < parts.size() && c < DosPlatColumn::Count; ++c)
                dosPlat->setCell(c, early, parts[c]);
        } else if (key == u"corr") {
            const QStringList parts = value.split(u';');
            const int row = parts.value(0).toInt();
            if (grafik->rowCount() <= row)
                grafik->setRowCount(row + 1);
            grafik->setCell(GrafikColumn::Correction, row, parts.value(1));
        }
    }
    return 0;
}
