// The rate spinners of the window: each steps its own field, reports a field that is no
// number, and rebuilds the schedule while the loan's main fields are filled in.
#include "app/TForm1.h"
#include "app/WorkedExampleLoan.h"
#include "core/Exceptions.h"
#include "errors/ErrorReport.h"
#include "support/ScriptedMessages.h"

#include <QTest>
#include <QToolButton>

// The enum must be a Qt metatype so that addColumn and QFETCH can carry it in the data table.
Q_DECLARE_METATYPE(UpDownDirection)

class TestSpinners : public QObject {
    Q_OBJECT
private slots:
    // Every spinner of the window steps its own field by its own place value.
    void windowSpinner_data() {
        QTest::addColumn<QString>("spinner");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("start");
        QTest::addColumn<UpDownDirection>("direction");
        QTest::addColumn<QString>("expected");
        const auto up = UpDownDirection::Up;
        const auto down = UpDownDirection::Down;
        // A step of 10 from 12 gives 2. In the next row, a step from 2 would give -8, so the rate
        // keeps 2, because rates do not go below zero.
        QTest::newRow("rate 10 down") << "UDProcent0_10_0000"
                                      << "EProcent0"
                                      << "12" << down << "2";
        QTest::newRow("rate 10 down stays") << "UDProcent0_10_0000"
                                            << "EProcent0"
                                            << "2" << down << "2";
        QTest::newRow("rate 1 up") << "UDProcent0_01_0000"
                                   << "EProcent0"
                                   << "12" << up << "13";
        QTest::newRow("rate 0.1 up") << "UDProcent0_00_1000"
                                     << "EProcent0"
                                     << "12" << up << "12,1";
        // The results show that the field writes a comma as its decimal separator and drops
        // trailing zeros, so 0,00 plus 0,01 reads 0,01.
        QTest::newRow("rate 0.01 up from cleared") << "UDProcent0_00_0100"
                                                   << "EProcent0"
                                                   << "0,00" << up << "0,01";
        QTest::newRow("rate 0.001 down") << "UDProcent0_00_0010"
                                         << "EProcent0"
                                         << "0,01" << down << "0,009";
        QTest::newRow("rate 0.0001 up") << "UDProcent0_00_0001"
                                        << "EProcent0"
                                        << "12" << up << "12,0001";
        QTest::newRow("second rate 10 up") << "UDProcent1_10_0000"
                                           << "EProcent1"
                                           << "5" << up << "15";
        QTest::newRow("second rate 1 down stays") << "UDProcent1_01_0000"
                                                  << "EProcent1"
                                                  << "1" << down << "1";
        QTest::newRow("second rate 0.1 down") << "UDProcent1_00_1000"
                                              << "EProcent1"
                                              << "5" << down << "4,9";
        QTest::newRow("second rate 0.01 down") << "UDProcent1_00_0100"
                                               << "EProcent1"
                                               << "5" << down << "4,99";
        QTest::newRow("second rate 0.001 up") << "UDProcent1_00_0010"
                                              << "EProcent1"
                                              << "5" << up << "5,001";
        QTest::newRow("second rate 0.0001 down") << "UDProcent1_00_0001"
                                                 << "EProcent1"
                                                 << "5" << down << "4,9999";
        // Unlike the two rates, the deviation may go below zero, so 0 minus 10 gives -10.
        QTest::newRow("deviation 10 down below zero") << "UDProcentRiska0_10_0000"
                                                      << "EProcentRiska0"
                                                      << "0" << down << "-10";
        // A step of 1 from -0,5 crosses zero and gives 0,5.
        QTest::newRow("deviation 1 up") << "UDProcentRiska0_01_0000"
                                        << "EProcentRiska0"
                                        << "-0,5" << up << "0,5";
        QTest::newRow("deviation 0.1 down") << "UDProcentRiska0_00_1000"
                                            << "EProcentRiska0"
                                            << "0" << down << "-0,1";
        QTest::newRow("deviation 0.1 up back to zero") << "UDProcentRiska0_00_1000"
                                                       << "EProcentRiska0"
                                                       << "-0,1" << up << "0";
        QTest::newRow("deviation 0.01 down") << "UDProcentRiska0_00_0100"
                                             << "EProcentRiska0"
                                             << "0" << down << "-0,01";
        QTest::newRow("deviation 0.001 up") << "UDProcentRiska0_00_0010"
                                            << "EProcentRiska0"
                                            << "0" << up << "0,001";
        // 0,00015 minus 0,0001 leaves 0,00005, which the field writes in exponent form as 5E-5.
        QTest::newRow("deviation 0.0001 down to exponent form") << "UDProcentRiska0_00_0001"
                                                                << "EProcentRiska0"
                                                                << "0,00015" << down << "5E-5";
    }
    void windowSpinner() {
        QFETCH(QString, spinner);
        QFETCH(QString, field);
        QFETCH(QString, start);
        QFETCH(UpDownDirection, direction);
        QFETCH(QString, expected);
        ScriptedMessages messages;
        TForm1 form(messages);
        auto* ud = form.findChild<TUpDown*>(spinner);
        auto* edit = form.findChild<TEdit*>(field);
        QVERIFY(ud && edit);
        edit->setText(start);
        // The two rate fields that are not under test get the distinct values 7, 8 and 9, so a
        // step that lands on the wrong field would change one of them and fail the checks below.
        form.EProcent0->setText(edit == form.EProcent0 ? start : QStringLiteral("7"));
        form.EProcent1->setText(edit == form.EProcent1 ? start : QStringLiteral("8"));
        form.EProcentRiska0->setText(edit == form.EProcentRiska0 ? start : QStringLiteral("9"));
        // A real click on the arrow button.
        QToolButton* arrow = direction == UpDownDirection::Up ? ud->upButton() : ud->downButton();
        // click() goes through the button's own clicked signal, just as a user's press would.
        arrow->click();
        QCOMPARE(edit->text(), expected);
        // A valid step must raise no message.
        QCOMPARE(messages.takeMessages(), QStringList());
        // The other two rate fields are left alone.
        if (edit != form.EProcent0)
            QCOMPARE(form.EProcent0->text(), QStringLiteral("7"));
        if (edit != form.EProcent1)
            QCOMPARE(form.EProcent1->text(), QStringLiteral("8"));
        if (edit != form.EProcentRiska0)
            QCOMPARE(form.EProcentRiska0->text(), QStringLiteral("9"));
    }

    // One spinner gives at most 1000 net steps in one direction.
    void thousandStepsAtMost() {
        ScriptedMessages messages;
        TForm1 form(messages);
        form.EProcentRiska0->setText(QStringLiteral("0"));
        TUpDown* ud = form.UDProcentRiska0_01_0000;
        // From 0, a thousand single steps of 1 reach exactly 1000.
        for (int i = 0; i < 1000; ++i)
            ud->upButton()->click();
        QCOMPARE(form.EProcentRiska0->text(), QStringLiteral("1000"));
        // The 1001st step up is refused and the field stays at 1000.
        ud->upButton()->click();
        QCOMPARE(form.EProcentRiska0->text(), QStringLiteral("1000"));
        // A step down is still accepted, and then one step up is allowed again to get back to
        // 1000.
        ud->downButton()->click();
        QCOMPARE(form.EProcentRiska0->text(), QStringLiteral("999"));
        ud->upButton()->click();
        QCOMPARE(form.EProcentRiska0->text(), QStringLiteral("1000"));
        ud->upButton()->click();
        QCOMPARE(form.EProcentRiska0->text(), QStringLiteral("1000"));
        // The other spinners keep their own count; none steps the field past the bound of
        // 1000 %.
        form.UDProcentRiska0_10_0000->upButton()->click();
        QCOMPARE(form.EProcentRiska0->text(), QStringLiteral("1000"));
        form.UDProcentRiska0_10_0000->downButton()->click();
        QCOMPARE(form.EProcentRiska0->text(), QStringLiteral("990"));
        QCOMPARE(messages.takeMessages(), QStringList());
    }

    // An unreadable field (only a damaged record holds one) fails with the conversion error
    // and keeps its text.
    void windowSpinnerNotANumber_data() {
        QTest::addColumn<QString>("spinner");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("pasted text in the rate") << "UDProcent0_01_0000"
                                                 << "EProcent0"
                                                 << "1.5";
    }
    void windowSpinnerNotANumber() {
        QFETCH(QString, spinner);
        QFETCH(QString, field);
        QFETCH(QString, text);
        ScriptedMessages messages;
        TForm1 form(messages);
        auto* ud = form.findChild<TUpDown*>(spinner);
        auto* edit = form.findChild<TEdit*>(field);
        QVERIFY(ud && edit);
        // The window writes decimals with a comma, so the dotted text 1.5 cannot be read as a
        // number.
        edit->setText(text);
        ud->upButton()->click();
        QCOMPARE(messages.takeMessages(),
                 ErrorReportTexts(EConvertError(
                     QStringLiteral("'%1' is not a valid floating point value").arg(text))));
        // The failed step leaves the text exactly as it was, with no partial change.
        QCOMPARE(edit->text(), text);
    }

    // A click rebuilds the schedule only while the loan's main fields are filled in.
    void spinnerRebuilds_data() {
        QTest::addColumn<QString>("emptied");
        QTest::addColumn<bool>("rebuilt");
        // An empty name leaves the worked example whole, so the click must rebuild.
        QTest::newRow("all five filled") << "" << true;
        QTest::newRow("no lender") << "ECreditor" << false;
        QTest::newRow("no payment type") << "ETip" << false;
        QTest::newRow("no amount") << "ESummCred" << false;
        QTest::newRow("no term") << "ESrok0" << false;
        QTest::newRow("no rate") << "EProcent0" << false;
        // The rate text 0.00 counts as an unfilled rate, so the click does not rebuild.
        QTest::newRow("untouched rate 0.00") << "0.00" << false;
    }
    void spinnerRebuilds() {
        QFETCH(QString, emptied);
        QFETCH(bool, rebuilt);
        ScriptedMessages messages;
        TForm1 form(messages);
        fillWorkedExampleLoan(form);
        // The lender and payment type are combo boxes, which are emptied by clearing their
        // selection, while the other fields are text edits that are set to empty text.
        if (emptied == QLatin1String("ECreditor"))
            form.ECreditor->setCurrentIndex(-1);
        else if (emptied == QLatin1String("ETip"))
            form.ETip->setCurrentIndex(-1);
        else if (emptied == QLatin1String("0.00"))
            form.EProcent0->setText(emptied);
        else if (!emptied.isEmpty())
            form.findChild<TEdit*>(emptied)->setText(QString());
        // Setting the deviation to 0 makes the 0.1 step give exactly 0,1 in every row.
        form.EProcentRiska0->setText(QStringLiteral("0"));

        form.UDProcentRiska0_00_1000->upButton()->click();
        QCOMPARE(form.EProcentRiska0->text(), QStringLiteral("0,1"));
        QCOMPARE(messages.takeMessages(), QStringList());
        // A rebuild shows up as text in the first status panel and as more than two rows in the
        // schedule grid. Without a rebuild, neither appears.
        QCOMPARE(form.Status->panelText(0).isEmpty(), !rebuilt);
        QCOMPARE(form.Grafik->grid().rowCount() > 2, rebuilt);
        if (!rebuilt)
            return;
        QVERIFY(form.Status->panelText(1).startsWith(QStringLiteral("Переплата: ")));

        // Every further click rebuilds again: a higher rate costs more interest.
        const QString overpayment = form.Status->panelText(1);
        form.UDProcent0_01_0000->upButton()->click();
        QCOMPARE(form.EProcent0->text(), QStringLiteral("13"));
        QVERIFY(form.Status->panelText(1) != overpayment);
        // A click the bound keeps rebuilds all the same.
        form.EProcent0->setText(QStringLiteral("5"));
        // Stepping 5 down by 10 would go below zero, so the rate keeps 5, but the click still
        // rebuilds the schedule.
        form.UDProcent0_10_0000->downButton()->click();
        QCOMPARE(form.EProcent0->text(), QStringLiteral("5"));
        QVERIFY(form.Status->panelText(1) != overpayment);
    }
};

QTEST_MAIN(TestSpinners)
#include "tst_spinners.moc"
