// Saving, the record catalogue, the upcoming payments, the activation sequence and the
// catalogue commands, in a temporary working folder.
#include "app/TForm1.h"
#include "app/WindowInFolder.h"
#include "app/WorkedExampleLoan.h"
#include "calc/Schedule.h"
#include "storage/LineCoder.h"
#include "support/RecordFiles.h"
#include "support/ScriptedMessages.h"
#include "widgets/ControlHelpers.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>

namespace {

const QString Access = QStringLiteral("Ошибка доступа к файлу");
const QString EmptyTotal = QStringLiteral("Всего осталось оплатить: 0,00 руб.");
const QStringList ListHeader{"Наименование", "Дата оформления", "Остаток долга",
                             "Следующий платёж"};
const QStringList PaymentsHeader{"Дата платежа", "Сумма платежа", "Наименование"};

QDate today() {
    return QDate::currentDate();
}

QString dateText(QDate date) {
    return DateText::DateToStr(date);
}

// Keeps every activation from the window, as an X server without a window manager does.
class NoActivation : public QObject {
public:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        return event->type() == QEvent::WindowActivate;
    }
};

// The message after a scan that found one file it could not read.
QString damagedMessage(const QString& name, const QString& reason) {
    return QStringLiteral("Не удалось прочитать файл записи:\n\r«") + name +
           QStringLiteral(".sdg»: ") + reason + QStringLiteral("\n\rОстальные записи прочитаны.");
}
const QString NotAFile = QStringLiteral("это не файл записи, а папка, канал или устройство");

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

QStringList rows(const StringGrid& grid, int first) {
    QStringList out;
    for (int r = first; r < grid.rowCount(); ++r)
        out << grid.row(r).join(u'|');
    return out;
}

} // namespace

class CatalogueWindowTest : public QObject, protected WindowInFolder {
    Q_OBJECT

private slots:
    void init() { QVERIFY(openWindow("work")); }
    void cleanup() { closeWindow(); }

    void emptyFolder();
    void startupListsRecordsWithoutUserAction_data();
    void startupListsRecordsWithoutUserAction();
    void activationRunsOnceAfterStartup();
    void activationTwiceGivesTheSame();
    void saveListReload();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void saveSortsAndReselects();
    void emptyNameSavesNothing();
    void refusedNames_data();
    void refusedNames();
    void failingRenameKeepsTheOldRecord();
    void sortingByHeaderClicks();
    void debtAndNextPaymentColumns();
    void upcomingPayments();
    void differentiatedLoanIsDue();
    void hidingFinishedLoans();
    void deletion_data();
    void deletion();
    void deletionRefusals();
    void damagedRecordStopsTheSequence();
    void recordRenamedOutsideTheProgram();
    void folderNamedLikeARecord();
    void popupItemOfferedOverRecords();
    void progressGaugeClamps();
    void failedLoadLoadsNothing_data();
    void failedLoadLoadsNothing();
    void copiedRecordIsItsOwnFile();
    void rightClickChoosesTheRow();
    void savedRecordIsShownAfterSaving();
    void unsavedChangesAsked_data();
    void unsavedChangesAsked();
    void unchangedLoanAsksNothing();
    void savingRebuildsChangedFields();
    void failingBuildSavesNothing();
    void pipeNamedLikeARecord();

private:
    QString path(const QString& fileName) const { return m_folder + "/" + fileName; }
    QStringList folderEntries() const {
        return QDir(m_folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                        QDir::Name);
    }
    QStringList listRows() const { return rows(m_form->List->grid(), 1); }
    QStringList paymentRows() const { return rows(m_form->DataPlateja->grid(), 1); }

    // Types the worked-example loan under a name and builds its schedule.
    void typeLoan(const QString& name, const QString& amount = QStringLiteral("100000")) {
        fillWorkedExampleLoan(f());
        f().ESummCred->setText(amount);
        f().EName->setText(name);
        f().BBGrafClick(f().BBGraf);
        QVERIFY(f().BSave->isEnabled());
    }

    // A click on the header cell of a catalogue column, as the user makes it.
    void clickHeader(int col) {
        QHeaderView* header = f().List->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(col) + 3, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    // A click on a catalogue row.
    void clickRow(int row) {
        const QRect cell = f().List->cellRect(0, row);
        QVERIFY(cell.isValid());
        const QPoint at = f().List->viewport()->mapFrom(f().List, cell.center());
        QTest::mouseClick(f().List->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
};

// No record: the headers, no payment, a total of nothing and cleared fields.
void CatalogueWindowTest::emptyFolder() {
    start();
    QCOMPARE(f().List->grid().rowCount(), 1);
    QCOMPARE(f().List->grid().row(0), ListHeader);
    QCOMPARE(f().DataPlateja->grid().rowCount(), 1);
    QCOMPARE(f().DataPlateja->grid().row(0), PaymentsHeader);
    QCOMPARE(f().LOplatit->text(), EmptyTotal);
    QCOMPARE(f().LOplatit->toolTip(), EmptyTotal);
    QCOMPARE(f().EName->text(), QString());
    QCOMPARE(f().PCSpiski->currentWidget(), f().TS1);
    QVERIFY(!f().BSave->isEnabled());
}

// Started with records in the working folder, the window lists them, fills the payments and
// their total and loads the first listed record, without any user action; also where nothing
// activates the shown window.
void CatalogueWindowTest::startupListsRecordsWithoutUserAction_data() {
    QTest::addColumn<bool>("activated");
    QTest::newRow("activated by the system") << true;
    QTest::newRow("never activated") << false;
}
void CatalogueWindowTest::startupListsRecordsWithoutUserAction() {
    QFETCH(bool, activated);
    const QDate first = today().addMonths(-2);
    RecordFiles::Write(
        m_folder, "Авто",
        RecordFiles::Loan("Авто", QDate(2020, 1, 10), RecordFiles::Monthly(first, 4), "1000,00"));
    RecordFiles::Write(
        m_folder, "Дача",
        RecordFiles::Loan("Дача", QDate(2019, 5, 6), RecordFiles::Monthly(today(), 2), "250,50"));
    if (activated) {
        start();
    } else {
        NoActivation filter;
        f().installEventFilter(&filter);
        f().show();
        QTRY_COMPARE(f().List->grid().cell(0, 0), ListHeader[0]);
        f().removeEventFilter(&filter);
    }
    QStringList listed = listRows();
    listed.sort();
    // Авто has paid two of its payments, Дача none; both pay next today.
    QCOMPARE(listed, (QStringList{"Авто|10.01.2020|0,00|" + dateText(today()),
                                  "Дача|06.05.2019|250,50|" + dateText(today())}));
    QStringList expected{dateText(today()) + "|1000,00|Авто", dateText(today()) + "|250,50|Дача",
                         dateText(today().addMonths(1)) + "|1000,00|Авто",
                         dateText(today().addMonths(1)) + "|250,50|Дача"};
    QStringList payments = paymentRows();
    // Payments of one date may stand in either order; the dates are in order.
    for (int k = 0; k < payments.size(); ++k)
        QCOMPARE(payments[k].left(10), expected[k].left(10));
    payments.sort();
    expected.sort();
    QCOMPARE(payments, expected);
    QCOMPARE(f().LOplatit->text(), QStringLiteral("Всего осталось оплатить: 2'501,00 руб."));
    // The first listed record was loaded, then the fields cleared: only its name stays.
    QCOMPARE(f().List->row(), 1);
    QCOMPARE(f().EName->text(), f().List->grid().cell(0, 1));
    QCOMPARE(f().ESummCred->text(), QString());
    QCOMPARE(f().Grafik->grid().cell(1, 1), QString());
    QVERIFY(!f().BSave->isEnabled());
    QVERIFY(f().CategoryPanel1->collapsed());
    QCOMPARE(m_messages->takeMessages(), QStringList());
}

// The sequence runs once after start-up however the window comes up, and not again when the
// window is activated later: a folder that fails shows its message once.
void CatalogueWindowTest::activationRunsOnceAfterStartup() {
    QVERIFY(QDir(m_folder).mkdir("x.sdg"));
    start();
    QCOMPARE(m_messages->takeMessages(), QStringList{damagedMessage("x", NotAFile)});
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    f().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QCoreApplication::processEvents();
    QCOMPARE(m_messages->takeMessages(), QStringList());
}

void CatalogueWindowTest::activationTwiceGivesTheSame() {
    RecordFiles::Write(m_folder, "a",
                       RecordFiles::Loan("a", QDate(2020, 1, 1), RecordFiles::Monthly(today(), 3)));
    RecordFiles::Write(m_folder, "b",
                       RecordFiles::Loan("b", QDate(2020, 2, 1), RecordFiles::Monthly(today(), 2)));
    start();
    const QStringList list = rows(f().List->grid(), 0);
    const QStringList payments = rows(f().DataPlateja->grid(), 0);
    const QString total = f().LOplatit->text();
    f().FormActivate(&f());
    QCOMPARE(rows(f().List->grid(), 0), list);
    QCOMPARE(rows(f().DataPlateja->grid(), 0), payments);
    QCOMPARE(f().LOplatit->text(), total);
}

// A new record is written under its name, listed, selected and loaded back.
void CatalogueWindowTest::saveListReload() {
    start();
    typeLoan(QStringLiteral("Холодильник"));
    f().SMemo->setPlainText(QStringLiteral("первая строка\r\nвторая \"строка\""));
    const QStringList schedule = rows(f().Grafik->grid(), 0);
    f().BSaveClick(f().BSave);

    QCOMPARE(m_messages->takeMessages(), QStringList());
    QCOMPARE(folderEntries(), QStringList{"Холодильник.sdg"});
    // 81 fixed lines, the empty early-payments table (three columns, two rows), the schedule's
    // marker and its 7 x 14 cells.
    const QByteArray saved = fileBytes(path("Холодильник.sdg"));
    QCOMPARE(saved.count("\r\n"), 81 + 3 * 2 + 1 + 7 * 14);
    QCOMPARE(
        Storage::DecodeLine(QString::fromLatin1(saved.split('\r').at(8).trimmed()), 8, *m_messages),
        QStringLiteral("Холодильник0008"));
    QCOMPARE(listRows(), QStringList{"Холодильник|15.01.2020|0,00|"});
    QCOMPARE(f().List->row(), 1);
    QCOMPARE(f().EName->text(), QStringLiteral("Холодильник"));
    QCOMPARE(f().ESummCred->text(), QStringLiteral("100000"));
    QCOMPARE(f().EProcent1->text(), QStringLiteral("0"));
    QCOMPARE(f().ESrok1->text(), QStringLiteral("0"));
    QCOMPARE(f().SMemo->toPlainText(), QStringLiteral("первая строка\nвторая \"строка\""));
    QCOMPARE(rows(f().Grafik->grid(), 0), schedule);
    QVERIFY(f().BSave->isEnabled());
    QCOMPARE(f().Progress->value(), 0);
    QCOMPARE(f().Progress->maximum(), 100);
}

// Saving under an existing name asks first; only Yes replaces the record, and either way no
// temporary file is left and the window keeps the loan typed (after No it is still unsaved).
void CatalogueWindowTest::overwriteQuestion_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}
void CatalogueWindowTest::overwriteQuestion() {
    QFETCH(bool, yes);
    start();
    typeLoan(QStringLiteral("Кредит"));
    f().BSaveClick(f().BSave);
    const QByteArray before = fileBytes(path("Кредит.sdg"));

    typeLoan(QStringLiteral("Кредит"), QStringLiteral("200000"));
    m_messages->answers << yes;
    f().BSaveClick(f().BSave);
    QCOMPARE(
        m_messages->questions,
        QStringList{QStringLiteral("Запись \"Кредит \"уже существует.\n\r\n\rПерезаписать???")});
    QCOMPARE(m_messages->takeMessages(), QStringList());
    QCOMPARE(folderEntries(), QStringList{"Кредит.sdg"});
    QCOMPARE(fileBytes(path("Кредит.sdg")) == before, !yes);
    QCOMPARE(f().ESummCred->text(), QStringLiteral("200000"));
    QCOMPARE(f().LoanChanged(), !yes);
}

// After a save the catalogue is sorted by name and the record selected before saving is
// selected again and loaded, here with its new content.
void CatalogueWindowTest::saveSortsAndReselects() {
    for (const char* name : {"в", "б", "а"})
        RecordFiles::Write(
            m_folder, name,
            RecordFiles::Loan(name, QDate(2020, 1, 1), RecordFiles::Monthly(today(), 2)));
    start();
    clickRow(f().List->grid().column(0).indexOf("б"));
    QCOMPARE(f().EName->text(), QStringLiteral("б"));
    typeLoan(QStringLiteral("б"), QStringLiteral("300000"));
    m_messages->answers << true;
    f().BSaveClick(f().BSave);
    QCOMPARE(f().List->grid().row(0), (QStringList{"Наименование ▲", "Дата оформления",
                                                   "Остаток долга", "Следующий платёж"}));
    QCOMPARE(f().List->grid().column(0).mid(1), (QStringList{"а", "б", "в"}));
    QCOMPARE(f().List->row(), 2);
    QCOMPARE(f().EName->text(), QStringLiteral("б"));
    QCOMPARE(f().ESummCred->text(), QStringLiteral("300000"));
    QCOMPARE(m_messages->takeMessages(), QStringList());
}

// Without a name nothing is written and the catalogue is not rebuilt.
void CatalogueWindowTest::emptyNameSavesNothing() {
    start();
    typeLoan(QString());
    RecordFiles::Write(m_folder, "later", RecordFiles::Loan("later", QDate(2020, 1, 1), {today()}));
    f().BSaveClick(f().BSave);
    QCOMPARE(m_messages->takeMessages(), QStringList{"Не заполнено поле: Наименование"});
    QCOMPARE(folderEntries(), QStringList{"later.sdg"});
    QCOMPARE(f().List->grid().rowCount(), 1);
    QCOMPARE(f().Progress->value(), 0);
}

// A name that cannot be a plain file name of the working folder is refused before anything is
// written, inside the folder or outside it.
void CatalogueWindowTest::refusedNames_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("parent folder") << "../x";
    QTest::newRow("sub folder") << "a/b";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("line break") << "a\nb";
    QTest::newRow("trailing blank") << "a ";
}
void CatalogueWindowTest::refusedNames() {
    QFETCH(QString, name);
    start();
    typeLoan(name);
    f().BSaveClick(f().BSave);
    const QStringList messages = m_messages->takeMessages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith("Невозможно сохранить запись.\n\rНаименование"),
             qPrintable(messages[0]));
    QCOMPARE(folderEntries(), QStringList());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"work"});
}

// The rename that puts the new record in place fails (a folder holds the name): the user is
// told, what stood there is intact, no temporary file is left and the window keeps the loan.
void CatalogueWindowTest::failingRenameKeepsTheOldRecord() {
    QVERIFY(QDir(m_folder).mkpath("x.sdg"));
    RecordFiles::WriteLines(path("x.sdg"), "inside", {"kept"});
    const QByteArray inside = fileBytes(path("x.sdg/inside"));
    start();
    QCOMPARE(m_messages->takeMessages(), QStringList{damagedMessage("x", NotAFile)});
    typeLoan(QStringLiteral("x"));
    m_messages->answers << true;
    f().BSaveClick(f().BSave);
    const QStringList messages = m_messages->takeMessages();
    QVERIFY(!messages.isEmpty());
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith("Не удалось переименовать временный файл \"$base."),
             qPrintable(messages[0]));
    QVERIFY2(messages[0].contains("\" в \"x.sdg\": "), qPrintable(messages[0]));
    QVERIFY(messages[0].endsWith("Запись не сохранена. Прежняя запись не изменена."));
    QCOMPARE(folderEntries(), QStringList{"x.sdg"});
    QCOMPARE(fileBytes(path("x.sdg/inside")), inside);
    QCOMPARE(f().EName->text(), QStringLiteral("x"));
    QCOMPARE(f().ESummCred->text(), QStringLiteral("100000"));
    QVERIFY(f().BSave->isEnabled());
}

// Header clicks sort by name ascending, descending, ascending, then by issue date; the record
// selected before stays selected and loaded.
void CatalogueWindowTest::sortingByHeaderClicks() {
    for (const auto& [name, issued] :
         {std::pair{"Бета", QDate(2019, 12, 31)}, std::pair{"Альфа", QDate(2020, 2, 1)},
          std::pair{"Гамма", QDate(2019, 6, 15)}})
        RecordFiles::Write(m_folder, name,
                           RecordFiles::Loan(name, issued, RecordFiles::Monthly(today(), 2)));
    start();
    const int alpha = f().List->grid().column(0).indexOf("Альфа");
    clickRow(alpha);
    QCOMPARE(f().EName->text(), QStringLiteral("Альфа"));
    QVERIFY(f().List->rowSelect());

    const auto check = [&](const QStringList& headers, const QStringList& names) {
        QCOMPARE(f().List->grid().row(0), headers);
        QCOMPARE(f().List->grid().column(0).mid(1), names);
        QCOMPARE(f().List->grid().cell(0, f().List->row()), QStringLiteral("Альфа"));
        QCOMPARE(f().EName->text(), QStringLiteral("Альфа"));
        QCOMPARE(f().ESummCred->text(), QStringLiteral("100000"));
    };
    const QStringList byName{"Альфа", "Бета", "Гамма"};
    const QStringList byNameDown{"Гамма", "Бета", "Альфа"};
    clickHeader(0);
    check({"Наименование ▲", "Дата оформления", "Остаток долга", "Следующий платёж"}, byName);
    clickHeader(0);
    check({"Наименование ▼", "Дата оформления", "Остаток долга", "Следующий платёж"}, byNameDown);
    clickHeader(0);
    check({"Наименование ▲", "Дата оформления", "Остаток долга", "Следующий платёж"}, byName);
    clickHeader(1);
    check({"Наименование", "Дата оформления ▲", "Остаток долга", "Следующий платёж"},
          {"Гамма", "Бета", "Альфа"});
    clickHeader(1);
    check({"Наименование", "Дата оформления ▼", "Остаток долга", "Следующий платёж"},
          {"Альфа", "Бета", "Гамма"});
    QCOMPARE(m_messages->takeMessages(), QStringList());
}

// What is still owed and the next payment, of a finished loan, one not yet started and one half
// paid, each with the worked example's schedule from its own issue date; a header click sorts
// the debt by its value and the next payment by its date.
void CatalogueWindowTest::debtAndNextPaymentColumns() {
    const auto write = [this](const QString& name, QDate issued) {
        Loan::FieldValues fields = LoanFixtures::workedExample();
        fields.setDate(Loan::Field::EDataVydachi, issued);
        fields.setDate(Loan::Field::EDataPlateja, issued.addMonths(1));
        StringGrid grafik(GrafikColumn::BaseCount, 2);
        StringGrid dosPlat(DosPlatColumn::Count, 2);
        Calc::BuildSchedule(Calc::TermsFromFields(fields), grafik, dosPlat);
        Storage::Record record = RecordFiles::Loan(name, issued, {});
        record.grafik = {grafik.colCount(), grafik.rowCount(), {}};
        for (int r = 0; r < grafik.rowCount(); ++r)
            for (const QString& cell : grafik.row(r))
                record.grafik.cells.push_back(cell);
        RecordFiles::Write(m_folder, name, record);
        return record.grafik;
    };
    write("Готово", today().addYears(-2));
    write("Новый", today());
    // Six payments made, the seventh still to come.
    const QDate halfIssued = today().addDays(-3).addMonths(-6);
    const Storage::GridRecord half = write("Половина", halfIssued);
    start();
    const QString halfDebt = half.cell(GrafikColumn::Debt, 6);
    const QString halfNext = half.cell(GrafikColumn::Date, 7);
    QStringList listed = listRows();
    listed.sort();
    QCOMPARE(
        listed,
        (QStringList{"Готово|" + dateText(today().addYears(-2)) + "|0,00|",
                     "Новый|" + dateText(today()) + "|100000,00|" + dateText(today().addMonths(1)),
                     "Половина|" + dateText(halfIssued) + "|" + halfDebt + "|" + halfNext}));
    QVERIFY(!halfDebt.isEmpty() && halfDebt != "0,00");

    clickHeader(ListColumn::RemainingDebt);
    QCOMPARE(f().List->grid().row(0), (QStringList{"Наименование", "Дата оформления",
                                                   "Остаток долга ▲", "Следующий платёж"}));
    QCOMPARE(f().List->grid().column(0).mid(1), (QStringList{"Готово", "Половина", "Новый"}));
    clickHeader(ListColumn::RemainingDebt);
    QCOMPARE(f().List->grid().column(0).mid(1), (QStringList{"Новый", "Половина", "Готово"}));
    clickHeader(ListColumn::NextPayment);
    QCOMPARE(f().List->grid().row(0), (QStringList{"Наименование", "Дата оформления",
                                                   "Остаток долга", "Следующий платёж ▲"}));
    // A finished loan has no next payment, which comes first.
    QCOMPARE(f().List->grid().column(0).mid(1), (QStringList{"Готово", "Половина", "Новый"}));
    clickHeader(ListColumn::NextPayment);
    QCOMPARE(f().List->grid().column(0).mid(1), (QStringList{"Новый", "Половина", "Готово"}));
    QCOMPARE(m_messages->takeMessages(), QStringList());
}

// Payments from today on, over all records, in date order; payments of yesterday are gone.
void CatalogueWindowTest::upcomingPayments() {
    RecordFiles::Write(m_folder, "a",
                       RecordFiles::Loan("Первый", QDate(2020, 1, 1),
                                         {today().addDays(-1), today(), today().addDays(3)},
                                         "1234,50"));
    RecordFiles::Write(m_folder, "b",
                       RecordFiles::Loan("Второй", QDate(2020, 1, 1),
                                         {today().addDays(-1), today().addDays(1)}, "5000,00"));
    start();
    QStringList dates;
    for (int r = 1; r < f().DataPlateja->grid().rowCount(); ++r)
        dates << f().DataPlateja->grid().cell(0, r);
    QCOMPARE(dates, (QStringList{dateText(today()), dateText(today().addDays(1)),
                                 dateText(today().addDays(3))}));
    QVERIFY(paymentRows().contains(dateText(today().addDays(1)) + "|5000,00|Второй"));
    QCOMPARE(f().LOplatit->text(), QStringLiteral("Всего осталось оплатить: 7'469,00 руб."));
}

// A differentiated loan, saved, comes back differentiated, and the payments still due are its
// own decreasing ones: the rows of its schedule from today on, with their total.
void CatalogueWindowTest::differentiatedLoanIsDue() {
    start();
    typeLoan(QStringLiteral("Ипотека"));
    f().ETip->setCurrentIndex(2);
    f().EDataVydachi->setDate(today().addMonths(-3));
    f().EDataPlateja->setDate(today().addMonths(-2));
    f().BBGrafClick(f().BBGraf);
    const StringGrid& grafik = f().Grafik->grid();
    QCOMPARE(grafik.rowCount(), 14);
    // The principal part is the same on every row but the last, which repays the rest.
    for (int r = 1; r < 12; ++r)
        QCOMPARE(grafik.cell(GrafikColumn::Principal, r), QStringLiteral("8333,33"));
    QCOMPARE(grafik.cell(GrafikColumn::Principal, 12), QStringLiteral("8333,37"));
    const QStringList schedule = rows(grafik, 0);
    f().BSaveClick(f().BSave);
    QCOMPARE(m_messages->takeMessages(), QStringList());

    // The record saved is loaded again with its type, the hint telling it.
    QCOMPARE(f().EName->text(), QStringLiteral("Ипотека"));
    QCOMPARE(f().ETip->currentIndex(), 2);
    QCOMPARE(f().ETip->currentText(), QStringLiteral("Дифференцированный платеж"));
    QCOMPARE(
        f().ETip->toolTip(),
        QStringLiteral("Дифференцированный платеж - Платежи постепенно снижается к концу срока"));
    QCOMPARE(rows(f().Grafik->grid(), 0), schedule);

    // Due: the payments of the schedule from today on (nine or ten of them, as the months'
    // lengths place the third payment on today or just before it).
    QStringList due;
    long long kopecks = 0;
    for (int r = 1; r < 13; ++r) {
        const QDate date = DateText::ReadDate(grafik.cell(GrafikColumn::Date, r));
        if (date < today())
            continue;
        const QString payment = grafik.cell(GrafikColumn::Payment, r);
        due << grafik.cell(GrafikColumn::Date, r) + "|" + payment + "|Ипотека";
        kopecks += QString(payment).remove(u',').toLongLong();
    }
    QVERIFY(due.size() >= 9);
    QCOMPARE(paymentRows(), due);
    const long long rubles = kopecks / 100;
    const QString total = QStringLiteral("%1'%2,%3")
                              .arg(rubles / 1000)
                              .arg(rubles % 1000, 3, 10, QLatin1Char('0'))
                              .arg(kopecks % 100, 2, 10, QLatin1Char('0'));
    QCOMPARE(f().LOplatit->text(), "Всего осталось оплатить: " + total + " руб.");
}

// A loan whose last payment was yesterday is hidden while the switch is on; one whose last
// payment is today stays listed.
void CatalogueWindowTest::hidingFinishedLoans() {
    RecordFiles::Write(m_folder, "Вчера",
                       RecordFiles::Loan("Вчера", QDate(2020, 1, 1),
                                         {today().addMonths(-1), today().addDays(-1)}));
    RecordFiles::Write(
        m_folder, "Сегодня",
        RecordFiles::Loan("Сегодня", QDate(2020, 1, 2), {today().addMonths(-1), today()}));
    start();
    QCOMPARE(listRows().size(), 2);
    f().HideCred->click();
    QCOMPARE(listRows(), QStringList{"Сегодня|02.01.2020|0,00|" + dateText(today())});
    QCOMPARE(paymentRows(), QStringList{dateText(today()) + "|1000,00|Сегодня"});
    QCOMPARE(f().DataPlateja->grid().row(0), PaymentsHeader);
    f().HideCred->click();
    QCOMPARE(listRows().size(), 2);
}

// Deleting asks first; either answer rebuilds the catalogue and clears the fields.
void CatalogueWindowTest::deletion_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}
void CatalogueWindowTest::deletion() {
    QFETCH(bool, yes);
    RecordFiles::Write(m_folder, "a", RecordFiles::Loan("a", QDate(2020, 1, 1), {today()}));
    start();
    clickRow(1);
    QCOMPARE(f().ESummCred->text(), QStringLiteral("100000"));
    m_messages->answers << yes;
    f().DelRecClick(f().DelRec);
    QCOMPARE(m_messages->questions,
             QStringList{"Вы действительно хотите удалить выбраный кредитный график???\n\r«a»"});
    QCOMPARE(folderEntries(), yes ? QStringList() : QStringList{"a.sdg"});
    QCOMPARE(listRows().size(), yes ? 0 : 1);
    QCOMPARE(f().ESummCred->text(), QString());
    QCOMPARE(m_messages->takeMessages(), QStringList());
}

// Deleting needs a loaded record: a name typed into the window deletes nothing. A deletion
// that fails is reported.
void CatalogueWindowTest::deletionRefusals() {
    RecordFiles::Write(m_dir->path(), "x", RecordFiles::Loan("x", QDate(2020, 1, 1), {today()}));
    start();
    for (const char* typed : {"", "../x", "нет такой"}) {
        f().EName->setText(QString::fromUtf8(typed));
        f().DelRecClick(f().DelRec);
        QCOMPARE(m_messages->takeMessages(), QStringList{"Невозможно выполнить команду"});
    }
    QVERIFY(QFile::exists(m_dir->path() + "/x.sdg"));
    QVERIFY(m_messages->questions.isEmpty());

    RecordFiles::Write(m_folder, "a", RecordFiles::Loan("a", QDate(2020, 1, 1), {today()}));
    f().FormActivate(&f());
    clickRow(1);
    QVERIFY(QFile::remove(path("a.sdg")));
    m_messages->answers << true;
    f().DelRecClick(f().DelRec);
    QCOMPARE(m_messages->takeMessages(),
             QStringList{"Не удалось удалить файл \"a.sdg\": Файл не найден"});
    QCOMPARE(m_messages->questions.size(), 1);
}

// A damaged record hides nothing: it is listed as damaged, the other loans keep their dates,
// payments and total, the sequence runs to its end, and the message names the file. Choosing
// the damaged record shows why again and loads nothing.
void CatalogueWindowTest::damagedRecordStopsTheSequence() {
    QStringList lines = RecordFiles::PlainLines(
        RecordFiles::Loan("a", QDate(2020, 1, 1), RecordFiles::Monthly(today(), 2)));
    lines.swapItemsAt(14, 15);
    RecordFiles::WriteLines(m_folder, "a.sdg", lines);
    RecordFiles::Write(m_folder, "b",
                       RecordFiles::Loan("b", QDate(2020, 2, 3), {today()}, "500,00"));
    f().ESummCred->setText("5");
    start();
    const QString reason = QStringLiteral("нарушена целостность данных в строке №14");
    QCOMPARE(m_messages->takeMessages(), QStringList{damagedMessage("a", reason)});
    QStringList listed = listRows();
    listed.sort();
    QCOMPARE(listed, (QStringList{"a|повреждён||", "b|03.02.2020|500,00|" + dateText(today())}));
    QCOMPARE(f().List->grid().row(0), ListHeader);
    QCOMPARE(paymentRows(), QStringList{dateText(today()) + "|500,00|b"});
    QCOMPARE(f().LOplatit->text(), QStringLiteral("Всего осталось оплатить: 500,00 руб."));
    QCOMPARE(f().ESummCred->text(), QString());

    clickRow(f().List->grid().column(0).indexOf("a"));
    QCOMPARE(
        m_messages->takeMessages(),
        QStringList{"Запись «a» не загружена: файл «a.sdg» не удалось прочитать: " + reason + "."});
    QCOMPARE(f().EName->text(), QString());
    QVERIFY(!f().BSave->isEnabled());
}

// The catalogue and the loaded record show the file's name (a record is its file); the
// payments show the name stored inside.
void CatalogueWindowTest::recordRenamedOutsideTheProgram() {
    RecordFiles::Write(m_folder, "другое",
                       RecordFiles::Loan("Кредит", QDate(2020, 1, 1), {today()}));
    start();
    QCOMPARE(listRows(), QStringList{"другое|01.01.2020|1000,00|" + dateText(today())});
    QCOMPARE(paymentRows(), QStringList{dateText(today()) + "|1000,00|Кредит"});
    QCOMPARE(f().EName->text(), QStringLiteral("другое"));
}

// A folder named like a record is listed as damaged: it is no record file.
void CatalogueWindowTest::folderNamedLikeARecord() {
    QVERIFY(QDir(m_folder).mkdir("x.sdg"));
    start();
    QCOMPARE(m_messages->takeMessages(), QStringList{damagedMessage("x", NotAFile)});
    QCOMPARE(listRows(), QStringList{"x|повреждён||"});
}

// "Удалить выделенную запись" is offered for a right click over a catalogue listing a record.
void CatalogueWindowTest::popupItemOfferedOverRecords() {
    start();
    f().ListMouseActivate(f().List, Qt::RightButton);
    QVERIFY(!f().DelRec->isVisible());
    RecordFiles::Write(m_folder, "a", RecordFiles::Loan("a", QDate(2020, 1, 1), {today()}));
    f().FormActivate(&f());
    f().ListMouseActivate(f().List, Qt::RightButton);
    QVERIFY(f().DelRec->isVisible());
    f().ListMouseActivate(f().List, Qt::LeftButton);
    QVERIFY(!f().DelRec->isVisible());

    f().ClearDataPlatejaClick(&f());
    QCOMPARE(f().DataPlateja->grid().rowCount(), 1);
    QCOMPARE(f().DataPlateja->grid().colCount(), 3);
    QCOMPARE(f().DataPlateja->grid().row(0), (QStringList{"", "", ""}));
}

// Positions beyond the gauge's range show it full or empty.
void CatalogueWindowTest::progressGaugeClamps() {
    f().Progress->setMaximum(1000);
    SetPosition(f().Progress, 1500);
    QCOMPARE(f().Progress->value(), 1000);
    SetPosition(f().Progress, 400);
    QCOMPARE(f().Progress->value(), 400);
    SetPosition(f().Progress, -3);
    QCOMPARE(f().Progress->value(), 0);
}

// A record that cannot be loaded when it is chosen (damaged or gone since the scan) loads
// nothing: no fields, no name, nothing to save over the record shown before, nothing to delete.
void CatalogueWindowTest::failedLoadLoadsNothing_data() {
    QTest::addColumn<bool>("removed");
    QTest::newRow("damaged since the scan") << false;
    QTest::newRow("gone since the scan") << true;
}
void CatalogueWindowTest::failedLoadLoadsNothing() {
    QFETCH(bool, removed);
    const Storage::Record later =
        RecordFiles::Loan("later", QDate(2020, 1, 1), RecordFiles::Monthly(today(), 3));
    RecordFiles::Write(
        m_folder, "good",
        RecordFiles::Loan("good", QDate(2020, 1, 1), RecordFiles::Monthly(today(), 3)));
    RecordFiles::Write(m_folder, "later", later);
    start();
    clickRow(f().List->grid().column(0).indexOf("good"));
    QCOMPARE(f().ESummCred->text(), QStringLiteral("100000"));
    const QByteArray good = fileBytes(path("good.sdg"));
    if (removed) {
        QVERIFY(QFile::remove(path("later.sdg")));
    } else {
        QStringList lines = RecordFiles::PlainLines(later);
        lines.swapItemsAt(20, 21);
        RecordFiles::WriteLines(m_folder, "later.sdg", lines);
    }
    clickRow(f().List->grid().column(0).indexOf("later"));
    QCOMPARE(m_messages->takeMessages(),
             QStringList{removed ? Access : Storage::IntegrityMessage()});
    QCOMPARE(f().EName->text(), QString());
    QCOMPARE(f().ESummCred->text(), QString());
    QCOMPARE(f().Grafik->grid().cell(1, 1), QString());
    QVERIFY(!f().BSave->isEnabled());
    f().DelRecClick(f().DelRec);
    QCOMPARE(m_messages->takeMessages(), QStringList{"Невозможно выполнить команду"});
    QCOMPARE(fileBytes(path("good.sdg")), good);
}

// A copy made in a file manager is a record of its own: it loads under its file's name, a save
// writes its file and a deletion deletes it, never the original.
void CatalogueWindowTest::copiedRecordIsItsOwnFile() {
    RecordFiles::Write(m_folder, "Ипотека",
                       RecordFiles::Loan("Ипотека", QDate(2020, 1, 1), {today()}));
    QVERIFY(QFile::copy(path("Ипотека.sdg"), path("Ипотека - копия.sdg")));
    const QByteArray original = fileBytes(path("Ипотека.sdg"));
    start();
    clickRow(f().List->grid().column(0).indexOf("Ипотека - копия"));
    QCOMPARE(f().EName->text(), QStringLiteral("Ипотека - копия"));

    f().SMemo->setPlainText(QStringLiteral("копия"));
    m_messages->answers << true;
    f().BSaveClick(f().BSave);
    QCOMPARE(m_messages->questions,
             QStringList{"Запись \"Ипотека - копия \"уже существует.\n\r\n\rПерезаписать???"});
    QCOMPARE(fileBytes(path("Ипотека.sdg")), original);
    QCOMPARE(f().SMemo->toPlainText(), QStringLiteral("копия"));

    m_messages->answers << true;
    f().DelRecClick(f().DelRec);
    QCOMPARE(m_messages->questions.last(),
             QStringLiteral("Вы действительно хотите удалить выбраный кредитный график???\n\r"
                            "«Ипотека - копия»"));
    QCOMPARE(folderEntries(), QStringList{"Ипотека.sdg"});
    QCOMPARE(fileBytes(path("Ипотека.sdg")), original);
    QCOMPARE(m_messages->takeMessages(), QStringList());
}

// The right button chooses and loads the row under the pointer before the popup opens, so that
// "Удалить выделенную запись" deletes the record the user pointed at.
void CatalogueWindowTest::rightClickChoosesTheRow() {
    for (const char* name : {"a", "b"})
        RecordFiles::Write(m_folder, name, RecordFiles::Loan(name, QDate(2020, 1, 1), {today()}));
    start();
    clickRow(f().List->grid().column(0).indexOf("a"));
    const int b = f().List->grid().column(0).indexOf("b");
    const QRect cell = f().List->cellRect(0, b);
    QTest::mouseClick(f().List->viewport(), Qt::RightButton, Qt::NoModifier,
                      f().List->viewport()->mapFrom(f().List, cell.center()));
    QTRY_VERIFY(f().PopMenu->isVisible());
    f().PopMenu->close();
    QCOMPARE(f().List->row(), b);
    QCOMPARE(f().EName->text(), QStringLiteral("b"));
    QCOMPARE(f().ESummCred->text(), QStringLiteral("100000"));
    QVERIFY(f().DelRec->isVisible());
    m_messages->answers << false;
    f().DelRecClick(f().DelRec);
    QCOMPARE(m_messages->questions,
             QStringList{"Вы действительно хотите удалить выбраный кредитный график???\n\r«b»"});
}

// After a save under a new name the window shows the record just saved, not the one selected
// before, so the next save goes to the same record.
void CatalogueWindowTest::savedRecordIsShownAfterSaving() {
    for (const char* name : {"а", "в"})
        RecordFiles::Write(m_folder, name, RecordFiles::Loan(name, QDate(2020, 1, 1), {today()}));
    start();
    clickRow(f().List->grid().column(0).indexOf("в"));
    f().EName->setText(QStringLiteral("б"));
    f().SMemo->setPlainText(QStringLiteral("новая"));
    f().BSaveClick(f().BSave);
    QCOMPARE(folderEntries(), (QStringList{"а.sdg", "б.sdg", "в.sdg"}));
    QCOMPARE(f().EName->text(), QStringLiteral("б"));
    QCOMPARE(f().List->grid().cell(0, f().List->row()), QStringLiteral("б"));
    QCOMPARE(f().SMemo->toPlainText(), QStringLiteral("новая"));
    QCOMPARE(m_messages->takeMessages(), QStringList());
}

// A changed loan is not replaced without the question: closing, clearing, another row and the
// finished loans switch ask first. Да saves, Нет goes on without, Отмена leaves all as it was.
void CatalogueWindowTest::unsavedChangesAsked_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<MessageService::Answer>("answer");
    for (const char* action : {"close", "clear", "row", "hide"})
        for (const auto& [answer, label] : {std::pair{MessageService::Answer::Yes, "Да"},
                                            std::pair{MessageService::Answer::No, "Нет"},
                                            std::pair{MessageService::Answer::Cancel, "Отмена"}})
            QTest::addRow("%s, %s", action, label) << QString::fromLatin1(action) << answer;
}
void CatalogueWindowTest::unsavedChangesAsked() {
    QFETCH(QString, action);
    QFETCH(MessageService::Answer, answer);
    for (const char* name : {"a", "b"})
        RecordFiles::Write(m_folder, name, RecordFiles::Loan(name, QDate(2020, 1, 1), {today()}));
    start();
    clickRow(f().List->grid().column(0).indexOf("a"));
    const QByteArray before = fileBytes(path("a.sdg"));
    f().SMemo->setPlainText(QStringLiteral("правка"));
    QVERIFY(f().LoanChanged());

    m_messages->threeWayAnswers << answer;
    // "Да" saves as "Сохранить данные" does: the record exists, so that asks too.
    const bool yes = answer == MessageService::Answer::Yes;
    if (yes)
        m_messages->answers << true;
    if (action == "close")
        f().close();
    else if (action == "clear")
        f().BClearData->click();
    else if (action == "row")
        clickRow(f().List->grid().column(0).indexOf("b"));
    else
        f().HideCred->click();
    QStringList questions{"Сохранить изменения в кредите «a»?"};
    if (yes)
        questions << "Запись \"a \"уже существует.\n\r\n\rПерезаписать???";
    QCOMPARE(m_messages->questions, questions);
    QCOMPARE(m_messages->takeMessages(), QStringList());

    const bool cancelled = answer == MessageService::Answer::Cancel;
    QCOMPARE(fileBytes(path("a.sdg")) != before, answer == MessageService::Answer::Yes);
    if (cancelled) {
        QCOMPARE(f().EName->text(), QStringLiteral("a"));
        QCOMPARE(f().SMemo->toPlainText(), QStringLiteral("правка"));
        QCOMPARE(f().List->grid().cell(0, f().List->row()), QStringLiteral("a"));
        QVERIFY(f().LoanChanged());
    }
    if (action == "close")
        QCOMPARE(f().isVisible(), cancelled);
    else if (action == "clear")
        QCOMPARE(f().EName->text(), cancelled ? QStringLiteral("a") : QString());
    else if (action == "row")
        QCOMPARE(f().EName->text(), cancelled ? QStringLiteral("a") : QStringLiteral("b"));
    else
        QCOMPARE(f().HideCred->isChecked(), !cancelled);
}

// A window with nothing changed asks nothing; a schedule built counts as a change.
void CatalogueWindowTest::unchangedLoanAsksNothing() {
    for (const char* name : {"a", "b"})
        RecordFiles::Write(m_folder, name, RecordFiles::Loan(name, QDate(2020, 1, 1), {today()}));
    start();
    QVERIFY(!f().LoanChanged());
    clickRow(1);
    clickRow(2);
    f().HideCred->click();
    f().BClearData->click();
    QVERIFY(!f().LoanChanged());
    typeLoan(QStringLiteral("новый"));
    QVERIFY(f().LoanChanged());
    m_messages->threeWayAnswers << MessageService::Answer::No;
    QVERIFY(f().close());
    QCOMPARE(m_messages->questions, QStringList{"Сохранить изменения в кредите «новый»?"});
}

// A save after the fields changed without a rebuild builds the schedule first: the record
// holds the schedule of the fields it holds.
void CatalogueWindowTest::savingRebuildsChangedFields() {
    start();
    typeLoan(QStringLiteral("Авто"));
    f().ESummCred->setText(QStringLiteral("200000"));
    f().BSaveClick(f().BSave);
    QCOMPARE(m_messages->takeMessages(), QStringList());
    QCOMPARE(f().ESummCred->text(), QStringLiteral("200000"));
    const QStringList saved = rows(f().Grafik->grid(), 0);
    const QStringList payments = paymentRows();

    typeLoan(QStringLiteral("Авто"), QStringLiteral("200000"));
    QCOMPARE(rows(f().Grafik->grid(), 0), saved);
    QVERIFY(payments.isEmpty() || payments[0].contains(f().Grafik->grid().cell(2, 1)));
}

// A save whose rebuild fails saves nothing and shows the build's message.
void CatalogueWindowTest::failingBuildSavesNothing() {
    start();
    typeLoan(QStringLiteral("Авто"));
    f().BSaveClick(f().BSave);
    const QByteArray before = fileBytes(path("Авто.sdg"));
    f().ESrok0->setText(QString());
    f().BSaveClick(f().BSave);
    QCOMPARE(m_messages->takeMessages(),
             QStringList{QStringLiteral("Не заполнено поле ") + f().LSrok0->text()});
    QCOMPARE(fileBytes(path("Авто.sdg")), before);
    QCOMPARE(folderEntries(), QStringList{"Авто.sdg"});
}

// A pipe named like a record never holds the window up: it is listed as damaged at once.
void CatalogueWindowTest::pipeNamedLikeARecord() {
    RecordFiles::Write(m_folder, "a", RecordFiles::Loan("a", QDate(2020, 1, 1), {today()}));
    QVERIFY(::mkfifo(QFile::encodeName(path("x.sdg")).constData(), 0600) == 0);
    start();
    QCOMPARE(m_messages->takeMessages(), QStringList{damagedMessage("x", NotAFile)});
    QStringList listed = listRows();
    listed.sort();
    QCOMPARE(listed, (QStringList{"a|01.01.2020|1000,00|" + dateText(today()), "x|повреждён||"}));
    QCOMPARE(paymentRows(), QStringList{dateText(today()) + "|1000,00|a"});
}

QTEST_MAIN(CatalogueWindowTest)
#include "tst_catalogue.moc"
