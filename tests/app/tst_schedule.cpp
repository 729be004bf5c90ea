// The build command of the main window and the upkeep of its two grids: the checks of the
// fields in their order, the normalisations, a whole build, failures, clearing, editing.
#include "app/TForm1.h"
#include "app/WorkedExampleLoan.h"
#include "loan/GridColumns.h"
#include "support/ScriptedMessages.h"
#include "widgets/ControlHelpers.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <memory>

class ScheduleWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void missingFieldStopsTheBuild_data();
    void missingFieldStopsTheBuild();
    void termAboveTheLimitIsRefused_data();
    void termAboveTheLimitIsRefused();
    void emptyRatesAreNormalisedBeforeThePeriodicityChecks();
    void workedExampleThroughTheButton();
    void insuranceAndSmsNormalisations_data();
    void insuranceAndSmsNormalisations();
    void firstPaymentCorrection_data();
    void firstPaymentCorrection();
    void rateFittedToTheFirstPayment_data();
    void rateFittedToTheFirstPayment();
    void rateFitNeedsTheFirstPayment_data();
    void rateFitNeedsTheFirstPayment();
    void inputMistakeIsNamed_data();
    void inputMistakeIsNamed();
    void correctionSurvivesRebuildButNotClearing();
    void onlyCorrectionsAreEditable_data();
    void onlyCorrectionsAreEditable();
    void earlyPaymentsTable();
    void leavingASumCompletesIt_data();
    void leavingASumCompletesIt();
    void typedSumIsCompletedWhenLeft();
    void typedSumIsCompletedWhenAnotherCellIsClicked();
    void earlyPaymentThroughTheWindow();
    void reduceChosenFromAList();

private:
    // The worked example: 100 000 at 12 % for 12 monthly payments, issued 15.01.2020, first
    // payment 15.02.2020.
    void clickBuild() { QTest::mouseClick(m_form->BBGraf, Qt::LeftButton); }
    QStringList gridRows() const {
        QStringList rows;
        for (int r = 0; r < m_form->Grafik->grid().rowCount(); ++r)
            rows << m_form->Grafik->grid().row(r).join(u'|');
        return rows;
    }

    std::unique_ptr<ScriptedMessages> m_messages;
    std::unique_ptr<TForm1> m_form;
};

void ScheduleWindowTest::init() {
    m_messages = std::make_unique<ScriptedMessages>();
    m_form = std::make_unique<TForm1>(*m_messages);
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void ScheduleWindowTest::cleanup() {
    m_form.reset();
    m_messages.reset();
}

void ScheduleWindowTest::missingFieldStopsTheBuild_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("focus");
    const QString notFilled = QStringLiteral("Не заполнено поле ");
    QTest::newRow("1 lender") << "ECreditor" << notFilled + "Кредитор"
                              << "CategoryPanel1"
                              << "ECreditor";
    QTest::newRow("2 loan type") << "ETip" << notFilled + "Тип кредита"
                                 << "CategoryPanel1"
                                 << "ETip";
    QTest::newRow("3 amount") << "ESummCred" << notFilled + "Сумма кредита"
                              << "CategoryPanel1"
                              << "ESummCred";
    QTest::newRow("4 rate") << "EProcent0" << notFilled + "Процентная ставка"
                            << "CategoryPanel1"
                            << "EProcent0";
    QTest::newRow("5 term") << "ESrok0" << notFilled + "Срок кредита (кол-во платежей)"
                            << "CategoryPanel1"
                            << "ESrok0";
    QTest::newRow("6 first payment on the issue day")
        << "EDataPlateja" << notFilled + "Дата первого платежа"
        << "CategoryPanel1"
        << "EDataPlateja";
    QTest::newRow("7 periodicity") << "EPere" << notFilled + "Переодичность"
                                   << "CategoryPanel2"
                                   << "EPere";
    QTest::newRow("8 no period chosen") << "R_31"
                                        << "Не указаны периоды платежей"
                                        << "CategoryPanel2"
                                        << "";
    QTest::newRow("9 insurance on top without its payments")
        << "StrahCol" << notFilled + "Количество платежей"
        << "CategoryPanel3"
        << "StrahCol";
    QTest::newRow("the first of several is named")
        << "ESummCred+ESrok0" << notFilled + "Сумма кредита"
        << "CategoryPanel1"
        << "ESummCred";
}

void ScheduleWindowTest::missingFieldStopsTheBuild() {
    QFETCH(QString, field);
    QFETCH(QString, message);
    QFETCH(QString, panel);
    QFETCH(QString, focus);
    TForm1& f = *m_form;
    fillWorkedExampleLoan(*m_form);
    // A schedule from before, which the refused build must leave as it is.
    clickBuild();
    QCOMPARE(f.Status->panelText(0), QStringLiteral("Сумма долга: 106603,28"));
    f.BSave->setEnabled(false);
    f.Grafik->grid().setCell(6, 3, "7");
    const QStringList before = gridRows();
    f.CategoryPanel4->expand();
    f.BClearData->setFocus();

    for (const QString& name : field.split(u'+')) {
        if (name == "ECreditor" || name == "ETip" || name == "EPere")
            f.findChild<QComboBox*>(name)->setCurrentIndex(-1);
        else if (name == "EDataPlateja")
            f.EDataPlateja->setDate(f.EDataVydachi->date());
        else if (name == "R_31")
            f.EPere->setCurrentIndex(1);
        else if (name == "StrahCol") {
            SetChecked(f.StrahYesNoKred, true);
            f.StrahSumm->setText("1000");
        } else
            f.findChild<TEdit*>(name)->setText(QString());
    }
    QCOMPARE(m_messages->takeMessages(), QStringList());
    clickBuild();

    QCOMPARE(m_messages->takeMessages(), QStringList{message});
    for (TCategoryPanel* p : f.CategoryPanelGroup1->panels())
        QCOMPARE(p->collapsed(), p->objectName() != panel);
    if (!focus.isEmpty())
        QTRY_VERIFY(f.findChild<QWidget*>(focus)->hasFocus());
    else
        QVERIFY(f.BBGraf->hasFocus()); // where the click put it

    QCOMPARE(gridRows(), before);
    QCOMPARE(f.Status->panelText(0), QStringLiteral("Сумма долга: 106603,28"));
    QCOMPARE(f.Status->panelText(1), QStringLiteral("Переплата: 6603,28"));
    QVERIFY(!f.BSave->isEnabled());
    if (field == "EProcent0")
        QCOMPARE(f.EProcent0->text(), QStringLiteral("0,00"));
}

// A term of more than 1000 payments is refused like a missing field, before anything is
// computed; 1000 itself builds. A field missing further up is named first.
void ScheduleWindowTest::termAboveTheLimitIsRefused_data() {
    QTest::addColumn<QString>("term");
    QTest::addColumn<bool>("amountMissing");
    QTest::addColumn<QString>("message");
    const QString tooLong = QStringLiteral("Срок кредита не может превышать 1000 платежей");
    QTest::newRow("1001") << "1001" << false << tooLong;
    QTest::newRow("one zero too many") << "10000000" << false << tooLong;
    QTest::newRow("more digits than any integer") << "100000000000000000000000" << false << tooLong;
    QTest::newRow("leading zeros") << "0001001" << false << tooLong;
    QTest::newRow("1000 builds") << "1000" << false << QString();
    QTest::newRow("1000 with leading zeros builds") << "001000" << false << QString();
    QTest::newRow("missing amount named first")
        << "10000000" << true << QStringLiteral("Не заполнено поле Сумма кредита");
}

void ScheduleWindowTest::termAboveTheLimitIsRefused() {
    QFETCH(QString, term);
    QFETCH(bool, amountMissing);
    QFETCH(QString, message);
    TForm1& f = *m_form;
    fillWorkedExampleLoan(*m_form);
    clickBuild();
    f.BSave->setEnabled(false);
    f.Grafik->grid().setCell(6, 3, "7");
    const QStringList before = gridRows();
    f.CategoryPanel4->expand();
    f.BClearData->setFocus();

    f.ESrok0->setText(term);
    if (amountMissing)
        f.ESummCred->setText(QString());
    QCOMPARE(m_messages->takeMessages(), QStringList{});
    clickBuild();

    if (message.isEmpty()) {
        QCOMPARE(m_messages->takeMessages(), QStringList{});
        // The schedule runs for hundreds of rows (the debt is paid off before row 1000).
        const StringGrid& grid = f.Grafik->grid();
        QVERIFY(grid.rowCount() > 500);
        QCOMPARE(grid.cell(1, grid.rowCount() - 1), QStringLiteral("Итого:"));
        QVERIFY(f.BSave->isEnabled());
        return;
    }
    QCOMPARE(m_messages->takeMessages(), QStringList{message});
    for (TCategoryPanel* p : f.CategoryPanelGroup1->panels())
        QCOMPARE(p->collapsed(), p->objectName() != QStringLiteral("CategoryPanel1"));
    QTRY_VERIFY((amountMissing ? f.ESummCred : f.ESrok0)->hasFocus());
    QCOMPARE(gridRows(), before);
    QCOMPARE(f.Status->panelText(0), QStringLiteral("Сумма долга: 106603,28"));
    QCOMPARE(f.Status->panelText(1), QStringLiteral("Переплата: 6603,28"));
    QVERIFY(!f.BSave->isEnabled());
    QCOMPARE(f.ESrok0->text(), term);
}

// Empty deviation, second rate and its row become "0" once the dates are checked, even when a
// later check stops the build; an earlier stop leaves them empty.
void ScheduleWindowTest::emptyRatesAreNormalisedBeforeThePeriodicityChecks() {
    TForm1& f = *m_form;
    fillWorkedExampleLoan(*m_form);
    const auto emptyAll = [&f] {
        for (TEdit* e : {f.EProcentRiska0, f.EProcent1, f.ESrok1})
            e->setText(QString());
    };
    emptyAll();
    f.EDataPlateja->setDate(f.EDataVydachi->date());
    clickBuild();
    QCOMPARE(m_messages->takeMessages(),
             QStringList{QStringLiteral("Не заполнено поле Дата первого платежа")});
    QCOMPARE(f.EProcentRiska0->text() + f.EProcent1->text() + f.ESrok1->text(), QString());

    f.EDataPlateja->setDate(QDate(2020, 2, 15));
    f.EPere->setCurrentIndex(1);
    clickBuild();
    QCOMPARE(m_messages->takeMessages(),
             QStringList{QStringLiteral("Не указаны периоды платежей")});
    for (TEdit* e : {f.EProcentRiska0, f.EProcent1, f.ESrok1})
        QCOMPARE(e->text(), QStringLiteral("0"));
}

void ScheduleWindowTest::workedExampleThroughTheButton() {
    TForm1& f = *m_form;
    fillWorkedExampleLoan(*m_form);
    f.BSave->setEnabled(false);
    clickBuild();
    QCOMPARE(m_messages->takeMessages(), QStringList{});
    const QStringList rows = gridRows();
    QCOMPARE(rows.size(), 14);
    QCOMPARE(rows[0], QStringLiteral("№|Дата|Месячный платёж|Основной долг|Проценты|Остаток "
                                     "долга|корр. процентов"));
    QCOMPARE(rows[1], QStringLiteral("1|15.02.2020|8884,88|7868,49|1016,39|92131,51|"));
    QCOMPARE(rows[2], QStringLiteral("2|15.03.2020|8884,88|8008,88|876,00|84122,63|"));
    QCOMPARE(rows[3], QStringLiteral("3|15.04.2020|8884,88|8029,86|855,02|76092,77|"));
    QCOMPARE(rows[12], QStringLiteral("12|15.01.2021|8869,60|8780,24|89,36|0,00|"));
    QCOMPARE(rows[13], QStringLiteral("|Итого:|106603,28|100000,00|6603,28||"));
    QCOMPARE(f.Status->panelText(0), QStringLiteral("Сумма долга: 106603,28"));
    QCOMPARE(f.Status->panelText(1), QStringLiteral("Переплата: 6603,28"));
    // The full cost of credit: interest by the days of a leap year comes out below 12 %.
    QCOMPARE(f.Status->panelText(2), QStringLiteral("ПСК: 11,974 % (6603,28 руб.)"));
    // The totals are readable from outside the window as well.
    QCOMPARE(f.Status->property("panelTexts").toStringList(),
             (QStringList{"Сумма долга: 106603,28", "Переплата: 6603,28",
                          "ПСК: 11,974 % (6603,28 руб.)"}));
    QCOMPARE(
        QAccessible::queryAccessibleInterface(f.Status)->text(QAccessible::Name),
        QStringLiteral("Сумма долга: 106603,28; Переплата: 6603,28; ПСК: 11,974 % (6603,28 руб.)"));
    QVERIFY(f.BSave->isEnabled());
    // The view shows the grid: the header row and 13 body rows.
    QCOMPARE(f.Grafik->model()->rowCount(), 13);
}

// Insurance or SMS with nothing to pay fall back to "none", as if the user had clicked it.
void ScheduleWindowTest::insuranceAndSmsNormalisations_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("summ");
    QTest::addColumn<QString>("col");
    QTest::addColumn<QString>("noneButton");
    QTest::addColumn<int>("columns");
    QTest::newRow("insurance on top of 0") << "StrahYesNoKred"
                                           << "0"
                                           << "12"
                                           << "StrahNo" << 7;
    QTest::newRow("insurance on top of nothing") << "StrahYesNoKred"
                                                 << ""
                                                 << "3"
                                                 << "StrahNo" << 7;
    QTest::newRow("insurance included of 0") << "StrahYesVKred"
                                             << "0"
                                             << ""
                                             << "StrahNo" << 7;
    QTest::newRow("insurance 1000 over 3 stays") << "StrahYesNoKred"
                                                 << "1000"
                                                 << "3"
                                                 << "" << 8;
    QTest::newRow("insurance 0,00 is an amount") << "StrahYesNoKred"
                                                 << "0,00"
                                                 << "3"
                                                 << "" << 7;
    QTest::newRow("SMS on top of 0") << "SMSYesNoKred"
                                     << "0"
                                     << ""
                                     << "SMSNo" << 7;
    QTest::newRow("SMS included of nothing") << "SMSYesVKred"
                                             << ""
                                             << ""
                                             << "SMSNo" << 7;
    QTest::newRow("SMS 1200 on top stays") << "SMSYesNoKred"
                                           << "1200"
                                           << ""
                                           << "" << 8;
}

void ScheduleWindowTest::insuranceAndSmsNormalisations() {
    QFETCH(QString, choice);
    QFETCH(QString, summ);
    QFETCH(QString, col);
    QFETCH(QString, noneButton);
    QFETCH(int, columns);
    TForm1& f = *m_form;
    fillWorkedExampleLoan(*m_form);
    SetChecked(f.findChild<QRadioButton*>(choice), true);
    const bool insurance = choice.startsWith("Strah");
    (insurance ? f.StrahSumm : f.SMSSumm)->setText(summ);
    if (insurance)
        f.StrahCol->setText(col);
    clickBuild();
    QCOMPARE(m_messages->takeMessages(), QStringList{});
    if (!noneButton.isEmpty()) {
        QVERIFY(f.findChild<QRadioButton*>(noneButton)->isChecked());
        QCOMPARE((insurance ? f.StrahSumm : f.SMSSumm)->text(), QStringLiteral("0"));
        QVERIFY(!(insurance ? f.StrahSumm : f.SMSSumm)->isEnabled());
    } else {
        QVERIFY(f.findChild<QRadioButton*>(choice)->isChecked());
    }
    QCOMPARE(f.Grafik->grid().colCount(), columns);
    QCOMPARE(f.Status->panelText(1), QStringLiteral("Переплата: 6603,28"));
}

// "Подобрать ставку": the lender's first payment sets the first rate and rebuilds the schedule;
// a payment no rate gives changes nothing and names the nearest ones.
void ScheduleWindowTest::rateFittedToTheFirstPayment_data() {
    QTest::addColumn<QString>("payment");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("message");
    QTest::newRow("the worked example's payment")
        << "8884,88"
        << "12"
        << "Подобрана процентная ставка 12 %. Первый платёж 8 884,88 руб. получается при ставке "
           "от ";
    QTest::newRow("below the amount divided by the term")
        << "8000"
        << "10"
        << "Первый платёж 8 000,00 руб. меньше наименьшего возможного: даже при ставке 0 % "
           "первый платёж равен 8 333,33 руб. Проверьте сумму и срок кредита.";
}
void ScheduleWindowTest::rateFittedToTheFirstPayment() {
    QFETCH(QString, payment);
    QFETCH(QString, rate);
    QFETCH(QString, message);
    TForm1& f = *m_form;
    fillWorkedExampleLoan(f);
    f.EProcent0->setText("10");
    clickBuild();
    const QStringList atTen = gridRows();
    f.DopSumm->setText(payment);
    QTest::mouseClick(f.BPodbor, Qt::LeftButton);
    const QStringList shown = m_messages->takeMessages();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith(message), qPrintable(shown[0]));
    QCOMPARE(f.EProcent0->text(), rate);
    if (rate == "12") {
        QCOMPARE(f.Grafik->grid().row(1).join(u'|'),
                 QStringLiteral("1|15.02.2020|8884,88|7868,49|1016,39|92131,51|"));
        QCOMPARE(f.Status->panelText(0), QStringLiteral("Сумма долга: 106603,28"));
    } else {
        QCOMPARE(gridRows(), atTen);
    }
    QCOMPARE(f.DopSumm->text(), payment);
}

// Without the lender's first payment there is nothing to fit to; a field the build cannot go
// without is named first, as the build names it.
void ScheduleWindowTest::rateFitNeedsTheFirstPayment_data() {
    QTest::addColumn<QString>("payment");
    QTest::addColumn<bool>("amountMissing");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    const QString notFilled = QStringLiteral("Не заполнено поле ");
    QTest::newRow("empty") << "" << false << notFilled + "Сумма первого платежа"
                           << "DopSumm";
    QTest::newRow("zero") << "0" << false << notFilled + "Сумма первого платежа"
                          << "DopSumm";
    QTest::newRow("zero with kopecks") << "0,00" << false << notFilled + "Сумма первого платежа"
                                       << "DopSumm";
    QTest::newRow("above the largest amount")
        << "1000000000000" << false
        << "Поле «Сумма первого платежа»: сумма больше 999 999 999 999,99"
        << "DopSumm";
    QTest::newRow("amount missing first") << "" << true << notFilled + "Сумма кредита"
                                          << "ESummCred";
}
void ScheduleWindowTest::rateFitNeedsTheFirstPayment() {
    QFETCH(QString, payment);
    QFETCH(bool, amountMissing);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    TForm1& f = *m_form;
    fillWorkedExampleLoan(f);
    f.DopSumm->setText(payment);
    if (amountMissing)
        f.ESummCred->clear();
    QTest::mouseClick(f.BPodbor, Qt::LeftButton);
    QCOMPARE(m_messages->takeMessages(), QStringList{message});
    QTRY_VERIFY(f.findChild<QWidget*>(focus)->hasFocus());
    QVERIFY(!f.findChild<QWidget*>(focus)->parentWidget()->isHidden());
    QCOMPARE(f.EProcent0->text(), QStringLiteral("12"));
    QCOMPARE(f.Grafik->grid().cell(2, 1), QString());
}

void ScheduleWindowTest::firstPaymentCorrection_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::newRow("empty") << ""
                           << "0";
    QTest::newRow("negative") << "-5"
                              << "0";
    QTest::newRow("amount") << "8884,88"
                            << "8884,88";
    QTest::newRow("zero") << "0"
                          << "0";
}

void ScheduleWindowTest::firstPaymentCorrection() {
    QFETCH(QString, text);
    QFETCH(QString, kept);
    fillWorkedExampleLoan(*m_form);
    m_form->DopSumm->setText(text);
    clickBuild();
    QCOMPARE(m_form->DopSumm->text(), kept);
    QCOMPARE(m_form->Status->panelText(0), QStringLiteral("Сумма долга: 106603,28"));
}

// What the build cannot read, or could only turn into figures no lender writes, is named like
// a missing field: the message names the field (or the early payment's row) and what it holds,
// its panel is opened and focused, and the schedule, the status line and the save button stay
// as they were. Nothing of it reaches the error report.
void ScheduleWindowTest::inputMistakeIsNamed_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("problemRow"); // the row of DosPlat or Grafik named
    QTest::addColumn<bool>("saveEnabled");
    const auto row = [](int m) {
        return QStringLiteral("Досрочный платёж в строке %1: ").arg(m);
    };
    QTest::newRow("amount not a number, save enabled") << "ESummCred"
                                                       << "abc"
                                                       << "Поле «Сумма кредита»: «abc» — не число"
                                                       << "CategoryPanel1"
                                                       << "ESummCred" << 0 << true;
    QTest::newRow("amount not a number, save disabled")
        << "ESummCred"
        << "45-00"
        << "Поле «Сумма кредита»: «45-00» — не число"
        << "CategoryPanel1"
        << "ESummCred" << 0 << false;
    QTest::newRow("negative amount") << "ESummCred"
                                     << "-450000"
                                     << "Поле «Сумма кредита»: сумма не может быть отрицательной"
                                     << "CategoryPanel1"
                                     << "ESummCred" << 0 << true;
    QTest::newRow("amount above the bound")
        << "ESummCred"
        << "1E15"
        << "Поле «Сумма кредита»: сумма больше 999 999 999 999,99"
        << "CategoryPanel1"
        << "ESummCred" << 0 << true;
    QTest::newRow("the bound itself builds") << "ESummCred"
                                             << "999999999999,99"
                                             << ""
                                             << ""
                                             << "" << 0 << true;
    QTest::newRow("term 0") << "ESrok0"
                            << "0"
                            << "Поле «Срок кредита (кол-во платежей)»: нужен хотя бы один платёж"
                            << "CategoryPanel1"
                            << "ESrok0" << 0 << true;
    QTest::newRow("rate above 1000 %") << "EProcent0"
                                       << "1000,01"
                                       << "Поле «Процентная ставка»: ставка больше 1000 %"
                                       << "CategoryPanel1"
                                       << "EProcent0" << 0 << true;
    QTest::newRow("negative rate") << "EProcent0"
                                   << "-12"
                                   << "Поле «Процентная ставка»: ставка не может быть отрицательной"
                                   << "CategoryPanel1"
                                   << "EProcent0" << 0 << true;
    QTest::newRow("lone minus as second rate")
        << "EProcent1"
        << "-"
        << "Поле «Вторая процентная ставка (если есть)»: «-» — не число"
        << "CategoryPanel1"
        << "EProcent1" << 0 << false;
    QTest::newRow("deviation beyond the bound")
        << "EProcentRiska0"
        << "-1500"
        << "Поле «Отклонение от формулы расчёта»: больше 1000 % по модулю"
        << "CategoryPanel1"
        << "EProcentRiska0" << 0 << true;
    QTest::newRow("lone minus as first payment") << "DopSumm"
                                                 << "-"
                                                 << "Поле «Сумма первого платежа»: «-» — не число"
                                                 << "CategoryPanel3"
                                                 << "DopSumm" << 0 << true;
    QTest::newRow("first payment before the issue date")
        << "EDataPlateja"
        << "2020-01-10"
        << "Дата первого платежа (10.01.2020) должна быть позже даты выдачи (15.01.2020)"
        << "CategoryPanel1"
        << "EDataPlateja" << 0 << true;
    QTest::newRow("early payment without a sum") << "DosPlat"
                                                 << "01.04.2020|" << row(1) + "не указана сумма"
                                                 << "CategoryPanel4"
                                                 << "DosPlat" << 1 << true;
    QTest::newRow("early payment, sum not a number")
        << "DosPlat"
        << "01.04.2020|20 000" << row(1) + "сумма «20 000» — не число"
        << "CategoryPanel4"
        << "DosPlat" << 1 << true;
    QTest::newRow("early payment, second row not a date")
        << "DosPlat"
        << "01.04.2020|1000;1.5.2020|1000" << row(2) + "«1.5.2020» — не дата вида дд.мм.гггг"
        << "CategoryPanel4"
        << "DosPlat" << 2 << true;
    QTest::newRow("early payment, no such day")
        << "DosPlat"
        << "31.04.2020|1000" << row(1) + "«31.04.2020» — не дата вида дд.мм.гггг"
        << "CategoryPanel4"
        << "DosPlat" << 1 << true;
    QTest::newRow("early payment before the issue date")
        << "DosPlat"
        << "10.01.2020|1000" << row(1) + "дата 10.01.2020 раньше даты выдачи 15.01.2020"
        << "CategoryPanel4"
        << "DosPlat" << 1 << true;
    QTest::newRow("early payment after the last payment")
        << "DosPlat"
        << "16.01.2021|1000"
        << row(1) + "дата 16.01.2021 позже последнего платежа по графику 15.01.2021"
        << "CategoryPanel4"
        << "DosPlat" << 1 << true;
    QTest::newRow("early payment of nothing")
        << "DosPlat"
        << "01.04.2020|0" << row(1) + "сумма должна быть больше нуля"
        << "CategoryPanel4"
        << "DosPlat" << 1 << true;
    QTest::newRow("correction, a lone minus")
        << "Grafik"
        << "3|-"
        << "Корректировка процентов в строке 3: «-» — не число"
        << ""
        << "Grafik" << 3 << true;
    QTest::newRow("correction from a damaged record")
        << "Grafik"
        << "12|1,2,3"
        << "Корректировка процентов в строке 12: «1,2,3» — не число"
        << ""
        << "Grafik" << 12 << true;
    QTest::newRow("correction beyond the bound")
        << "Grafik"
        << "2|-1000000000000"
        << "Корректировка процентов в строке 2: больше 999 999 999 999,99 по модулю"
        << ""
        << "Grafik" << 2 << true;
    QTest::newRow("a row without a date takes no part") << "DosPlat"
                                                        << "|abc"
                                                        << ""
                                                        << ""
                                                        << "" << 0 << true;
}

void ScheduleWindowTest::inputMistakeIsNamed() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, panel);
    QFETCH(QString, focus);
    QFETCH(int, problemRow);
    QFETCH(bool, saveEnabled);
    TForm1& f = *m_form;
    fillWorkedExampleLoan(*m_form);
    clickBuild();
    f.BSave->setEnabled(saveEnabled);
    f.BClearData->setFocus();
    if (field == "Grafik") {
        const QStringList cell = text.split(u'|');
        f.Grafik->grid().setCell(GrafikColumn::Correction, cell[0].toInt(), cell[1]);
    } else if (field == "DosPlat") {
        const QStringList entries = text.split(u';');
        f.DosPlat->grid().setRowCount(static_cast<int>(entries.size()) + 1);
        for (int m = 0; m < entries.size(); ++m) {
            const QStringList cells = entries[m].split(u'|');
            f.DosPlat->grid().setCell(0, m + 1, cells[0]);
            f.DosPlat->grid().setCell(1, m + 1, cells[1]);
        }
    } else if (field == "EDataPlateja") {
        f.EDataPlateja->setDate(QDate::fromString(text, Qt::ISODate));
    } else {
        f.findChild<TEdit*>(field)->setText(text);
    }
    const QStringList built = gridRows();
    QCOMPARE(m_messages->takeMessages(), QStringList());
    clickBuild();
    if (message.isEmpty()) {
        QCOMPARE(m_messages->takeMessages(), QStringList());
        QVERIFY(f.BSave->isEnabled());
        return;
    }
    QCOMPARE(m_messages->takeMessages(), QStringList{message});
    // A correction is shown in the schedule, the panels as they were.
    if (!panel.isEmpty())
        for (TCategoryPanel* p : f.CategoryPanelGroup1->panels())
            QCOMPARE(p->collapsed(), p->objectName() != panel);
    QTRY_VERIFY(f.findChild<QWidget*>(focus)->hasFocus());
    if (field == "Grafik") {
        QCOMPARE(f.PCGrafik->currentWidget(), f.TSGrafik);
        QCOMPARE(f.Grafik->row(), problemRow);
        QCOMPARE(f.Grafik->col(), int(GrafikColumn::Correction));
    } else if (problemRow > 0) {
        QCOMPARE(f.DosPlat->row(), problemRow);
    }
    QCOMPARE(gridRows(), built);
    QCOMPARE(f.Status->panelText(0), QStringLiteral("Сумма долга: 106603,28"));
    QCOMPARE(f.Status->panelText(1), QStringLiteral("Переплата: 6603,28"));
    QCOMPARE(f.BSave->isEnabled(), saveEnabled);
}

void ScheduleWindowTest::correctionSurvivesRebuildButNotClearing() {
    TForm1& f = *m_form;
    fillWorkedExampleLoan(*m_form);
    clickBuild();
    f.Grafik->grid().setCell(6, 2, "-5");
    clickBuild();
    QCOMPARE(f.Grafik->grid().row(2).join(u'|'),
             QStringLiteral("2|15.03.2020|8884,88|8013,88|871,00|84117,63|-5,00"));
    QTest::mouseClick(f.ClearGrafik, Qt::LeftButton);
    QCOMPARE(f.Grafik->grid().rowCount(), 2);
    QCOMPARE(f.Grafik->grid().colCount(), 7);
    QCOMPARE(gridRows(), QStringList({"||||||", "||||||"}));
    QCOMPARE(f.Status->panelText(0), QString());
    QCOMPARE(f.Status->panelText(1), QString());
    QCOMPARE(f.Status->panelText(2), QString());
    QVERIFY(!f.BSave->isEnabled());
    clickBuild();
    QCOMPARE(f.Grafik->grid().row(2).join(u'|'),
             QStringLiteral("2|15.03.2020|8884,88|8008,88|876,00|84122,63|"));
}

void ScheduleWindowTest::onlyCorrectionsAreEditable_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("editable");
    QTest::newRow("payment") << 2 << 1 << false;
    QTest::newRow("remaining debt") << 5 << 3 << false;
    QTest::newRow("correction") << 6 << 1 << true;
    QTest::newRow("correction of the totals row") << 6 << 13 << true;
    QTest::newRow("insurance column") << 7 << 1 << false;
}

void ScheduleWindowTest::onlyCorrectionsAreEditable() {
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(bool, editable);
    TForm1& f = *m_form;
    fillWorkedExampleLoan(*m_form);
    SetChecked(f.StrahYesNoKred, true);
    f.StrahSumm->setText("1000");
    f.StrahCol->setText("3");
    clickBuild();
    f.Grafik->setCurrentCell(6, 2);
    QVERIFY(f.Grafik->editing());
    f.Grafik->setCurrentCell(col, row);
    QCOMPARE(f.Grafik->editing(), editable);
    f.Grafik->setFocus();
    QTest::keyClicks(f.Grafik, "5");
    QCOMPARE(f.Grafik->grid().cell(col, row) == "5" || f.Grafik->inplaceEditor() != nullptr,
             editable);
}

void ScheduleWindowTest::earlyPaymentsTable() {
    TForm1& f = *m_form;
    StringGrid& dosPlat = f.DosPlat->grid();
    QTest::mouseClick(f.ClearDosPlat, Qt::LeftButton);
    QCOMPARE(dosPlat.row(0), QStringList({"Дата", "Сумма", "Уменьшить"}));
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(f.AddDosPlat, Qt::LeftButton);
    QCOMPARE(dosPlat.rowCount(), 5);
    QCOMPARE(dosPlat.row(4), QStringList({"", "", "платёж"}));
    for (int r = 1; r < 5; ++r)
        dosPlat.setRow(r, {"01.04.2020", "100", "срок"});
    QTest::mouseClick(f.ClearDosPlat, Qt::LeftButton);
    QCOMPARE(dosPlat.rowCount(), 2);
    QCOMPARE(dosPlat.colCount(), 3);
    QCOMPARE(dosPlat.row(0), QStringList({"Дата", "Сумма", "Уменьшить"}));
    QCOMPARE(dosPlat.row(1), QStringList({"", "", "платёж"}));
}

// What a repayment reduces is chosen from a list in the cell, never typed: a typed letter
// picks the first choice it begins, the list picks any; the build follows the choice.
void ScheduleWindowTest::reduceChosenFromAList() {
    TForm1& f = *m_form;
    fillWorkedExampleLoan(f);
    f.CategoryPanel4->expand();
    QTRY_VERIFY(f.DosPlat->isVisible());
    StringGrid& dosPlat = f.DosPlat->grid();
    dosPlat.setCell(0, 1, "20.03.2020");
    dosPlat.setCell(1, 1, "20000,00");
    f.DosPlat->setCurrentCell(2, 1);
    f.DosPlat->setFocus();
    QTest::keyClick(f.DosPlat, '7');
    QKeyEvent letter(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("с"));
    QApplication::sendEvent(f.DosPlat, &letter);
    QVERIFY(f.DosPlat->pickListEditor());
    QVERIFY(!f.DosPlat->inplaceEditor());
    QCOMPARE(dosPlat.cell(2, 1), QStringLiteral("срок"));
    clickBuild();
    QCOMPARE(f.Grafik->grid().rowCount(), 13);
    QCOMPARE(f.Status->panelText(1), QStringLiteral("Переплата: 4714,12"));

    f.DosPlat->setCurrentCell(2, 1);
    f.DosPlat->showEditor();
    QComboBox* list = f.DosPlat->pickListEditor();
    QVERIFY(list);
    QCOMPARE(list->currentText(), QStringLiteral("срок"));
    QCOMPARE(list->count(), 2);
    list->setCurrentIndex(list->findText("платёж"));
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!f.DosPlat->editorMode());
    QCOMPARE(dosPlat.cell(2, 1), QStringLiteral("платёж"));
    clickBuild();
    QCOMPARE(f.Grafik->grid().rowCount(), 15);
    QCOMPARE(f.Status->panelText(1), QStringLiteral("Переплата: 5514,77"));
}

void ScheduleWindowTest::leavingASumCompletesIt_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("completed");
    QTest::newRow("whole sum") << 1 << "12"
                               << "12,00";
    QTest::newRow("sum with kopecks") << 1 << "12,5"
                                      << "12,5";
    QTest::newRow("empty sum") << 1 << ""
                               << "";
    QTest::newRow("lone minus") << 1 << "-"
                                << "-";
    QTest::newRow("date column") << 0 << "01.04.2020"
                                 << "01.04.2020";
}

void ScheduleWindowTest::leavingASumCompletesIt() {
    QFETCH(int, col);
    QFETCH(QString, text);
    QFETCH(QString, completed);
    TForm1& f = *m_form;
    QTest::mouseClick(f.AddDosPlat, Qt::LeftButton);
    f.DosPlat->grid().setCell(col, 1, text);
    f.DosPlat->setCurrentCell(col, 1);
    QCOMPARE(f.DosPlat->grid().cell(col, 1), text); // entering leaves it
    f.DosPlat->setCurrentCell(col, 2);
    QCOMPARE(f.DosPlat->grid().cell(col, 1), completed);
}

void ScheduleWindowTest::typedSumIsCompletedWhenLeft() {
    TForm1& f = *m_form;
    f.CategoryPanel4->expand();
    f.DosPlat->setCurrentCell(1, 1);
    f.DosPlat->setFocus();
    QTest::keyClicks(f.DosPlat, "250");
    QVERIFY(f.DosPlat->inplaceEditor());
    QCOMPARE(f.DosPlat->inplaceEditor()->text(), QStringLiteral("250"));
    f.DosPlat->setCurrentCell(0, 1);
    QCOMPARE(f.DosPlat->grid().cell(1, 1), QStringLiteral("250,00"));
}

void ScheduleWindowTest::typedSumIsCompletedWhenAnotherCellIsClicked() {
    TForm1& f = *m_form;
    f.CategoryPanel4->expand();
    QTest::mouseClick(f.AddDosPlat, Qt::LeftButton);
    QTRY_VERIFY(f.DosPlat->isVisible());
    f.DosPlat->setCurrentCell(1, 1);
    f.DosPlat->setFocus();
    QTest::keyClicks(f.DosPlat, "75");
    QVERIFY(f.DosPlat->inplaceEditor());
    const QRect target = f.DosPlat->cellRect(1, 2);
    QVERIFY(!target.isEmpty());
    QWidget* viewport = f.DosPlat->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, viewport->mapFrom(f.DosPlat, target.center()));
    QCOMPARE(f.DosPlat->row(), 2);
    QCOMPARE(f.DosPlat->grid().cell(1, 1), QStringLiteral("75,00"));
    QCOMPARE(f.DosPlat->grid().cell(1, 2), QString());
}

void ScheduleWindowTest::earlyPaymentThroughTheWindow() {
    TForm1& f = *m_form;
    fillWorkedExampleLoan(*m_form);
    f.DosPlat->grid().setRow(1, {"01.04.2020", "20000"});
    clickBuild();
    QCOMPARE(f.Grafik->grid().row(3).join(u'|'),
             QStringLiteral("|01.04.2020|20000,00|19531,12|468,88|64591,51|"));
    QCOMPARE(f.Status->panelText(0), QStringLiteral("Сумма долга: 105931,40"));
}

QTEST_MAIN(ScheduleWindowTest)
#include "tst_schedule.moc"
