// The schedule as text for other programs: the clipboard's tab-separated rows and the CSV
// file, cell for cell for the worked example, and read back by a CSV reader.
#include "calc/GrafikCalc.h"
#include "calc/Schedule.h"
#include "core/StringGrid.h"
#include "report/ScheduleSeries.h"
#include "report/ScheduleText.h"
#include "support/LoanFixtures.h"

#include <QTest>

#include <memory>

using namespace Report;

namespace {

// The worked example: 100 000 at 12 % over 12 monthly payments, issued 15.01.2020, first
// payment 15.02.2020 (LoanFixtures::workedExample).
Calc::LoanTerms workedExample() {
    // Converts the fixture's text field values into the LoanTerms that BuildSchedule takes.
    return Calc::TermsFromFields(LoanFixtures::workedExample());
}

std::unique_ptr<StringGrid> builtSchedule(const Calc::LoanTerms& terms) {
    // The grid starts with 7 columns and 2 rows, and the build fills in all the rows. For the
    // worked example that is a header, 12 payments and a totals row. The empty 2×2 dosPlat grid
    // means no early payments.
    auto grafik = std::make_unique<StringGrid>(7, 2);
    StringGrid dosPlat(2, 2);
    Calc::BuildSchedule(terms, *grafik, dosPlat);
    return grafik;
}

Loan::FieldValues workedExampleSummary() {
    Loan::FieldValues loan = LoanFixtures::workedExample();
    // The name is filled in because the CSV summary starts with the "Наименование" line.
    loan[Loan::Field::EName] = QStringLiteral("Микроволновка");
    return loan;
}

// A CSV reader as spreadsheets read the files: fields separated by ";", records by CR LF (or
// a bare LF), a quoted field may hold separators, quotes written twice and line breaks.
QList<QStringList> readCsv(const QString& text) {
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes, two quote marks in a row stand for one literal quote, and both
            // characters are consumed.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"' && field.isEmpty()) {
            quoted = true;
        } else if (c == u';') {
            record << field;
            field.clear();
        } else if (c == u'\r' || c == u'\n') {
            // CR LF counts as one break, and a lone CR or LF also ends the record, so "\r\n" never
            // yields an empty extra record.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            record << field;
            field.clear();
            records << record;
            record.clear();
        } else {
            field += c;
        }
    }
    // A last record with no line break after it is still kept. Text that ends with a break adds
    // nothing, so "a;b\r\n" gives exactly one record.
    if (!field.isEmpty() || !record.isEmpty())
        records << (record << field);
    return records;
}

// "|" stands for the cell separator and is swapped for a tab or ";" by joined(). Each row has 7
// cells with the last one empty. The totals are 11·8884,88 + 8869,60 = 106603,28, and 106603,28 −
// 100000,00 = 6603,28 in interest.
const QStringList WorkedExampleRows = {
    "№|Дата|Месячный платёж|Основной долг|Проценты|Остаток долга|корр. процентов",
    "1|15.02.2020|8884,88|7868,49|1016,39|92131,51|",
    "2|15.03.2020|8884,88|8008,88|876,00|84122,63|",
    "3|15.04.2020|8884,88|8029,86|855,02|76092,77|",
    "4|15.05.2020|8884,88|8136,43|748,45|67956,34|",
    "5|15.06.2020|8884,88|8194,18|690,70|59762,16|",
    "6|15.07.2020|8884,88|8297,06|587,82|51465,10|",
    "7|15.08.2020|8884,88|8361,79|523,09|43103,31|",
    "8|15.09.2020|8884,88|8446,78|438,10|34656,53|",
    "9|15.10.2020|8884,88|8544,00|340,88|26112,53|",
    "10|15.11.2020|8884,88|8619,47|265,41|17493,06|",
    "11|15.12.2020|8884,88|8712,82|172,06|8780,24|",
    "12|15.01.2021|8869,60|8780,24|89,36|0,00|",
    "|Итого:|106603,28|100000,00|6603,28||",
};

QString joined(const QStringList& rows, QChar separator, const QString& lineEnd) {
    QString text;
    // The row is taken by value, so replace changes only the copy and not the constant list. Each
    // row, the last included, gets lineEnd.
    for (QString row : rows)
        text += row.replace(u'|', separator) + lineEnd;
    return text;
}

} // namespace

class ScheduleTextTest : public QObject {
    Q_OBJECT
private slots:
    void workedExampleOnTheClipboard() {
        const auto grafik = builtSchedule(workedExample());
        // The clipboard text separates cells with tabs and ends every row with a bare LF.
        QCOMPARE(TabSeparatedText(*grafik), joined(WorkedExampleRows, u'\t', "\n"));
    }

    void workedExampleAsCsv() {
        const auto grafik = builtSchedule(workedExample());
        // The CSV text is the summary as "label;value" lines, then one empty line, then the grid
        // with ";" between cells and CR LF after each row.
        const QString summary = "Наименование;Микроволновка\r\n"
                                "Кредитор;Банк СберБанк\r\n"
                                "Сумма кредита, руб.;100000,00\r\n"
                                "Процентная ставка, %;12\r\n"
                                "Срок кредита (кол-во платежей);12\r\n"
                                "Дата выдачи кредита;15.01.2020\r\n"
                                "Дата первого платежа;15.02.2020\r\n"
                                "\r\n";
        const QString expected = summary + joined(WorkedExampleRows, u';', "\r\n");
        QCOMPARE(CsvText(*grafik, workedExampleSummary()), expected);
        const QByteArray bytes = CsvFileBytes(*grafik, workedExampleSummary());
        // The file bytes start with the three-byte UTF-8 byte order mark, followed by the same
        // text as CsvText.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(QString::fromUtf8(bytes.mid(3)), expected);
    }

    // Whatever the cells hold, a CSV reader gets back every text of the summary and the grid.
    void csvReadsBackCellForCell() {
        Calc::LoanTerms terms = workedExample();
        terms.smsYesNoKred = true; // an add-on column with the header "  SMS  "
        terms.smsSumm = QStringLiteral("1200");
        // A second rate of 9,5 starting at payment 7 adds two summary lines, which the checks
        // below expect at positions 4 and 5.
        terms.procent1 = QStringLiteral("9,5");
        terms.srok1 = QStringLiteral("7");
        const auto grafik = builtSchedule(terms);
        QCOMPARE(grafik->cell(7, 0), QStringLiteral("  SMS  "));
        grafik->setCell(6, 3, QStringLiteral("-5,00"));
        Loan::FieldValues loan = workedExampleSummary();
        // The name holds a quote, the separator, a CR LF and a trailing blank, so reading it back
        // proves that quoting and quote doubling round-trip.
        loan[Loan::Field::EName] = QStringLiteral("Кредит \"Дом\"; ремонт\r\nкухни ");
        loan[Loan::Field::EProcent1] = terms.procent1;
        loan[Loan::Field::ESrok1] = terms.srok1;

        const QByteArray bytes = CsvFileBytes(*grafik, loan);
        const QList<QStringList> records = readCsv(QString::fromUtf8(bytes.mid(3)));
        const QList<SummaryField> fields = SummaryFields(loan);
        // The expected record count is one per summary field, one for the blank line, and one per
        // grid row.
        QCOMPARE(records.size(), fields.size() + 1 + grafik->rowCount());
        for (int i = 0; i < fields.size(); ++i)
            QCOMPARE(records[i].at(1), fields[i].value);
        QCOMPARE(records[0], QStringList({"Наименование", loan[Loan::Field::EName]}));
        QCOMPARE(records[4], QStringList({"Вторая процентная ставка, %", "9,5"}));
        QCOMPARE(records[5], QStringList({"С какого месяца действует", "7"}));
        // The empty separator line reads back as a single empty field, not as an empty record.
        QCOMPARE(records[fields.size()], QStringList{QString()});
        for (int r = 0; r < grafik->rowCount(); ++r)
            QCOMPARE(records[fields.size() + 1 + r], grafik->row(r));
    }

    void csvField_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        // Quoting is needed only for ";", a quote, a line break, or blanks at either end. The
        // "blank inside" row shows that an inner space alone leaves the text unquoted.
        QTest::newRow("plain") << "8884,88"
                               << "8884,88";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("separator") << "a;b"
                                   << "\"a;b\"";
        QTest::newRow("quotes doubled") << "«Дом» \"2\""
                                        << "\"«Дом» \"\"2\"\"\"";
        QTest::newRow("line break") << "a\nb"
                                    << "\"a\nb\"";
        QTest::newRow("blanks around") << "  SMS  "
                                       << "\"  SMS  \"";
        QTest::newRow("blank inside") << "корр. процентов"
                                      << "корр. процентов";
    }
    void csvField() {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QCOMPARE(CsvField(text), field);
    }

    void clipboardKeepsOneCellPerCell() {
        StringGrid grafik(3, 2);
        grafik.setRow(0, {"a\tb", "c\r\nd", ""});
        grafik.setRow(1, {"1", "", "2"});
        // Each tab, CR and LF inside a cell becomes one space, so "c\r\nd" turns into "c" followed
        // by two spaces and "d". Empty cells keep their tabs.
        QCOMPARE(TabSeparatedText(grafik), QStringLiteral("a b\tc  d\t\n1\t\t2\n"));
    }

    void summaryFields_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("secondRate");
        QTest::addColumn<QString>("secondFrom");
        QTest::addColumn<QString>("amountShown");
        QTest::addColumn<bool>("secondShown");
        // The amount is shown with a decimal comma and two places. The two second-rate lines
        // appear only when the rate is a number and the start payment is above 0, giving 9 fields
        // instead of 7.
        QTest::newRow("whole amount") << "100000"
                                      << "0"
                                      << "0"
                                      << "100000,00" << false;
        QTest::newRow("one decimal") << "1500,5"
                                     << ""
                                     << ""
                                     << "1500,50" << false;
        QTest::newRow("second rate") << "100"
                                     << "9,5"
                                     << "7"
                                     << "100,00" << true;
        QTest::newRow("second rate from payment 0") << "100"
                                                    << "9,5"
                                                    << "0"
                                                    << "100,00" << false;
        QTest::newRow("second rate not a number") << "100"
                                                  << "x"
                                                  << "7"
                                                  << "100,00" << false;
    }
    void summaryFields() {
        QFETCH(QString, amount);
        QFETCH(QString, secondRate);
        QFETCH(QString, secondFrom);
        QFETCH(QString, amountShown);
        QFETCH(bool, secondShown);
        Loan::FieldValues loan = workedExampleSummary();
        loan[Loan::Field::ESummCred] = amount;
        loan[Loan::Field::EProcent1] = secondRate;
        loan[Loan::Field::ESrok1] = secondFrom;
        const QList<SummaryField> fields = SummaryFields(loan);
        // Label and unit are kept apart here; the CSV joins them as "Сумма кредита, руб.".
        QCOMPARE(fields[2], (SummaryField{"Сумма кредита", amountShown, "руб."}));
        QCOMPARE(fields.size(), secondShown ? 9 : 7);
        QCOMPARE(fields.last().label, QStringLiteral("Дата первого платежа"));
    }

    void hasSchedule() {
        QVERIFY(HasSchedule(*builtSchedule(workedExample())));
        // A grid that has never been built does not count as a schedule.
        QVERIFY(!HasSchedule(StringGrid(7, 2))); // cleared
        // A build that failed in the amounts leaves numbers and dates without totals.
        Calc::LoanTerms broken = workedExample();
        // An invalid rate makes BuildSchedule throw after the dates are already written, so cell
        // (1,1) holds the first payment date while the totals are missing.
        broken.procent0 = QStringLiteral("x");
        StringGrid grafik(7, 2);
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 Calc::BuildSchedule(broken, grafik, StringGrid(2, 2)));
        QCOMPARE(grafik.cell(1, 1), QStringLiteral("15.02.2020"));
        QVERIFY(!HasSchedule(grafik));
    }

    void seriesOfTheWorkedExample() {
        const auto grafik = builtSchedule(workedExample());
        // There is one point per payment row; the header and totals rows give none. Row 1 yields
        // principal 7868,49, interest 1016,39 and a remaining debt of 92131,51.
        const QList<SeriesPoint> points = ScheduleSeries(*grafik);
        QCOMPARE(points.size(), 12);
        QCOMPARE(points[0],
                 (SeriesPoint{QDate(2020, 2, 15), 7868.49L, 1016.39L, 92131.51L, false}));
        QCOMPARE(points[11].date, QDate(2021, 1, 15));
        QCOMPARE(points[11].debt, 0.0L);
    }

    void seriesMarksEarlyPayments() {
        StringGrid dosPlat(2, 2);
        // Row 1 of dosPlat holds an early payment of 10000 on 01.04.2020. It falls between the
        // 15.03 and 15.04 payments, so it becomes point 2, flagged early, and lowers the debt.
        dosPlat.setRow(1, {"01.04.2020", "10000"});
        auto grafik = std::make_unique<StringGrid>(7, 2);
        Calc::BuildSchedule(workedExample(), *grafik, dosPlat);
        const QList<SeriesPoint> points = ScheduleSeries(*grafik);
        QVERIFY(points.size() >= 3);
        QCOMPARE(points[2].date, QDate(2020, 4, 1));
        QVERIFY(points[2].early);
        QVERIFY(!points[1].early && !points[3].early);
        QVERIFY(points[2].debt < points[1].debt);
    }
};

QTEST_GUILESS_MAIN(ScheduleTextTest)
#include "tst_scheduletext.moc"
