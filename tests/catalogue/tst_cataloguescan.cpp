// The catalogue scan over a working folder: rows, upcoming payments, finished loans, and the
// record that ends the scan.
#include "calc/Schedule.h"
#include "catalogue/CatalogueScan.h"
#include "core/Exceptions.h"
#include "core/StringGrid.h"
#include "loan/GridColumns.h"
#include "storage/LineCoder.h"
#include "storage/SharedTextFile.h"
#include "support/LoanFixtures.h"
#include "support/RecordFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

using Catalogue::ScanFailure;

namespace {

const QDate Today(2030, 6, 15);

QStringList dates(const Catalogue::CatalogueScan& scan) {
    QStringList out;
    for (const Catalogue::UpcomingPayment& p : scan.payments)
        out << p.date;
    return out;
}

} // namespace

class CatalogueScanTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_folder = m_dir->path();
        m_layout = Storage::RecordLayout::Older;
    }

    void emptyFolder() {
        const Catalogue::CatalogueScan scan = scanFolder();
        QVERIFY(scan.rows.empty());
        QVERIFY(scan.payments.empty());
        QVERIFY(scan.failures.empty());
    }

    // A payment dated today is still due; one dated yesterday is not. The totals row is never
    // taken, and each payment carries its amount and the loan's stored name.
    void paymentsFromTodayOn() {
        RecordFiles::Write(m_folder, "a",
                           RecordFiles::Loan("Кредит", QDate(2030, 1, 10),
                                             {Today.addDays(-1), Today, Today.addMonths(1)},
                                             "2500,50"));
        const Catalogue::CatalogueScan scan = scanFolder();
        QVERIFY(scan.failures.empty());
        QCOMPARE(scan.rows.size(), size_t(1));
        QCOMPARE(scan.rows[0].name, QStringLiteral("a"));
        QCOMPARE(scan.rows[0].issueDate, QStringLiteral("10.01.2030"));
        QVERIFY(!scan.rows[0].finished);
        QCOMPARE(dates(scan), (QStringList{"15.06.2030", "15.07.2030"}));
        for (const Catalogue::UpcomingPayment& p : scan.payments) {
            QCOMPARE(p.amount, QStringLiteral("2500,50"));
            QCOMPARE(p.recordName, QStringLiteral("Кредит"));
        }
        QCOMPARE(m_layout, Storage::RecordLayout::Current);
    }

    // A loan whose last payment was yesterday is finished and, when finished loans are hidden,
    // its row is emptied; one whose last payment is today is not.
    void finishedLoans_data() {
        QTest::addColumn<int>("lastPaymentFromToday");
        QTest::addColumn<bool>("hide");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<bool>("listed");
        QTest::newRow("yesterday, hidden") << -1 << true << true << false;
        QTest::newRow("yesterday, shown") << -1 << false << true << true;
        QTest::newRow("today, hidden") << 0 << true << false << true;
    }
    void finishedLoans() {
        QFETCH(int, lastPaymentFromToday);
        QFETCH(bool, hide);
        QFETCH(bool, finished);
        QFETCH(bool, listed);
        const QDate last = Today.addDays(lastPaymentFromToday);
        RecordFiles::Write(m_folder, "a",
                           RecordFiles::Loan("a", QDate(2029, 1, 1),
                                             {last.addMonths(-2), last.addMonths(-1), last}));
        const Catalogue::CatalogueScan scan = scanFolder(hide);
        QCOMPARE(scan.rows[0].finished, finished);
        QCOMPARE(scan.rows[0].name.isEmpty(), !listed);
        QCOMPARE(scan.rows[0].issueDate.isEmpty(), !listed);
        QCOMPARE(scan.payments.size(), size_t(finished ? 0 : 1));
    }

    // What is still owed and when the next payment falls due, of the worked example (100 000
    // at 12 % over 12 monthly payments from 15.02.2020) on different days.
    void debtAndNextPayment_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("debt");
        QTest::addColumn<QString>("next");
        QTest::newRow("not yet started") << QDate(2020, 1, 20) << "100000,00"
                                         << "15.02.2020";
        QTest::newRow("first payment due today") << QDate(2020, 2, 15) << "100000,00"
                                                 << "15.02.2020";
        QTest::newRow("first payment made") << QDate(2020, 2, 16) << "92131,51"
                                            << "15.03.2020";
        QTest::newRow("half paid") << QDate(2020, 7, 20) << "51465,10"
                                   << "15.08.2020";
        QTest::newRow("last payment due today") << QDate(2021, 1, 15) << "8780,24"
                                                << "15.01.2021";
        QTest::newRow("finished") << QDate(2021, 1, 16) << "0,00"
                                  << "";
    }
    void debtAndNextPayment() {
        QFETCH(QDate, today);
        Storage::Record loan = RecordFiles::Loan("Кредит", QDate(2020, 1, 15), {});
        StringGrid grafik(GrafikColumn::BaseCount, 2);
        StringGrid dosPlat(DosPlatColumn::Count, 2);
        Calc::BuildSchedule(Calc::TermsFromFields(LoanFixtures::workedExample()), grafik, dosPlat);
        loan.grafik = {grafik.colCount(), grafik.rowCount(), {}};
        for (int r = 0; r < grafik.rowCount(); ++r)
            for (const QString& cell : grafik.row(r))
                loan.grafik.cells.push_back(cell);
        RecordFiles::Write(m_folder, "Кредит", loan);
        for (const bool hide : {false, true}) {
            const Catalogue::CatalogueScan scan =
                Catalogue::ScanCatalogue(m_folder, m_file, today, hide, m_layout);
            QVERIFY(scan.failures.empty());
            const Catalogue::CatalogueRow& row = scan.rows.at(0);
            if (hide && row.finished) {
                // A hidden finished loan shows nothing.
                QVERIFY(row.name.isEmpty() && row.remainingDebt.isEmpty() &&
                        row.nextPayment.isEmpty());
                continue;
            }
            QTEST(row.remainingDebt, "debt");
            QTEST(row.nextPayment, "next");
            // The next payment is the first of the payments still due.
            QCOMPARE(scan.payments.empty() ? QString() : scan.payments.front().date,
                     row.nextPayment);
        }
    }

    // The catalogue lists the file's name; the payments carry the name stored in the record.
    void renamedOutsideTheProgram() {
        RecordFiles::Write(m_folder, "другое имя",
                           RecordFiles::Loan("Кредит", QDate(2030, 1, 10), {Today}));
        const Catalogue::CatalogueScan scan = scanFolder();
        QCOMPARE(scan.rows[0].name, QStringLiteral("другое имя"));
        QCOMPARE(scan.payments.at(0).recordName, QStringLiteral("Кредит"));
    }

    // Only the schedule's own marker starts the schedule: a loan named "Grafik" or with the
    // note "Grafik" lists its payments like any other.
    void nameOrNoteReadingGrafik_data() {
        QTest::addColumn<int>("field");
        QTest::newRow("name") << int(Loan::Field::EName);
        QTest::newRow("note") << int(Loan::Field::SMemo);
    }
    void nameOrNoteReadingGrafik() {
        QFETCH(int, field);
        Storage::Record loan =
            RecordFiles::Loan("Кредит", QDate(2030, 1, 10), RecordFiles::Monthly(Today, 3));
        loan[Loan::Field(field)] = Storage::GrafikMarker;
        RecordFiles::Write(m_folder, "a", loan);
        const Catalogue::CatalogueScan scan = scanFolder();
        QVERIFY(scan.failures.empty());
        QCOMPARE(dates(scan), (QStringList{"15.06.2030", "15.07.2030", "15.08.2030"}));
    }

    // An older-layout record gives its name and issue date from its own lines.
    void olderLayout() {
        const Storage::Record loan =
            RecordFiles::Loan("Старый", QDate(2012, 3, 4), {Today, Today.addMonths(1)});
        QStringList lines;
        for (int n = 0; n < 37; ++n) {
            const Storage::LayoutLine& line = Storage::LayoutLines(Storage::RecordLayout::Older)[n];
            QString value = QStringLiteral("0");
            if (line.kind == Storage::LineKind::LoanField)
                value = loan[line.field];
            else if (line.kind == Storage::LineKind::GrafikCols)
                value = QString::number(loan.grafik.colCount);
            else if (line.kind == Storage::LineKind::GrafikRows)
                value = QString::number(loan.grafik.rowCount);
            else if (line.kind == Storage::LineKind::DosPlatCols ||
                     line.kind == Storage::LineKind::DosPlatRows)
                value = QStringLiteral("2");
            lines << Storage::PlainLine(value, n);
        }
        QStringList tail{Storage::DosPlatMarker, "Дата", "Сумма", "", "", Storage::GrafikMarker};
        for (const QString& cell : loan.grafik.cells)
            tail << cell;
        for (const QString& value : tail)
            lines << Storage::PlainLine(value, static_cast<int>(lines.size()));
        RecordFiles::WriteLines(m_folder, "old.sdg", lines);

        const Catalogue::CatalogueScan scan = scanFolder();
        QVERIFY(scan.failures.empty());
        QCOMPARE(m_layout, Storage::RecordLayout::Older);
        QCOMPARE(scan.rows[0].issueDate, QStringLiteral("04.03.2012"));
        QCOMPARE(dates(scan), (QStringList{"15.06.2030", "15.07.2030"}));
        QCOMPARE(scan.payments[0].recordName, QStringLiteral("Старый"));
    }

    // A record that cannot be read is listed by its name as damaged and gives nothing else;
    // the good record beside it gives its date and payments all the same, and the message
    // after the scan names the file and why.
    void damagedRecordGivesOnlyItsName_data() {
        QTest::addColumn<int>("damage");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder named like a record")
            << 0 << int(ScanFailure::Kind::Access)
            << "это не файл записи, а папка, канал или устройство";
        QTest::newRow("altered line")
            << 1 << int(ScanFailure::Kind::Integrity) << "нарушена целостность данных в строке №";
        QTest::newRow("empty line")
            << 2 << int(ScanFailure::Kind::Integrity) << "нарушена целостность данных в строке №";
        QTest::newRow("schedule date that is not one")
            << 3 << int(ScanFailure::Kind::Error) << "в записи неверная дата или число";
        QTest::newRow("pipe named like a record")
            << 4 << int(ScanFailure::Kind::Access)
            << "это не файл записи, а папка, канал или устройство";
        QTest::newRow("larger than any record")
            << 5 << int(ScanFailure::Kind::Access)
            << "файл больше 32 МБ, записи такого размера не бывает";
        QTest::newRow("unreadable to its owner")
            << 6 << int(ScanFailure::Kind::Access) << "Ошибка доступа к файлу (";
    }
    void damagedRecordGivesOnlyItsName() {
        QFETCH(int, damage);
        QFETCH(int, kind);
        QFETCH(QString, reason);
        if (damage == 6 && ::geteuid() == 0)
            QSKIP("the superuser reads every file");
        const QString damaged = m_folder + "/bad.sdg";
        RecordFiles::Write(m_folder, "good", RecordFiles::Loan("good", QDate(2030, 1, 9), {Today}));
        Storage::Record loan = RecordFiles::Loan("bad", QDate(2030, 1, 10), {Today, Today});
        if (damage == 3)
            loan.grafik.cells[2 * 7 + 1] = QStringLiteral("32.13.2030");
        if (damage == 0) {
            QVERIFY(QDir(m_folder).mkdir("bad.sdg"));
        } else if (damage == 4) {
            QVERIFY(::mkfifo(QFile::encodeName(damaged).constData(), 0600) == 0);
        } else {
            RecordFiles::Write(m_folder, "bad", loan);
            QFile file(damaged);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QByteArray content = file.readAll();
            if (damage == 1)
                content[content.indexOf("\r\n", 500) - 3] ^= 1; // a letter of some line
            if (damage == 2)
                content.append("\r\n");
            file.resize(0);
            file.write(content);
            if (damage == 5)
                QVERIFY(file.resize(SharedTextFile::MaxFileSize + 1)); // sparse: costs nothing
            if (damage == 6)
                QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
        }
        const Catalogue::CatalogueScan scan = scanFolder();
        QCOMPARE(scan.rows.size(), size_t(2));
        QCOMPARE(scan.failures.size(), size_t(1));
        const ScanFailure& failure = scan.failures[0];
        QCOMPARE(int(failure.kind), kind);
        QCOMPARE(failure.name, QStringLiteral("bad"));
        const Catalogue::CatalogueRow& bad = scan.rows[size_t(failure.row)];
        const Catalogue::CatalogueRow& good = scan.rows[size_t(1 - failure.row)];
        QCOMPARE(bad.name, QStringLiteral("bad"));
        QCOMPARE(bad.issueDate, Catalogue::DamagedMark);
        QVERIFY(bad.damaged && !bad.finished);
        QVERIFY(bad.remainingDebt.isEmpty() && bad.nextPayment.isEmpty());
        QCOMPARE(good.issueDate, QStringLiteral("09.01.2030"));
        QCOMPARE(good.remainingDebt, QStringLiteral("1000,00"));
        QCOMPARE(good.nextPayment, QStringLiteral("15.06.2030"));
        // Only the good record's payment: none of the damaged one, even those before the fault.
        QCOMPARE(dates(scan), QStringList{"15.06.2030"});
        QCOMPARE(scan.payments[0].recordName, QStringLiteral("good"));
        QVERIFY2(failure.reason().startsWith(reason), qPrintable(failure.reason()));
        QCOMPARE(Catalogue::ScanFailuresMessage(scan.failures),
                 QStringLiteral("Не удалось прочитать файл записи:\n\r«bad.sdg»: ") +
                     failure.reason() + QStringLiteral("\n\rОстальные записи прочитаны."));
        QVERIFY(!m_file.isOpen());
        if (damage == 6)
            QVERIFY(
                QFile::setPermissions(damaged, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }

    // Every record is read, whatever failed before it; the message names every file that
    // failed.
    void everyRecordIsRead() {
        RecordFiles::Write(m_folder, "a", RecordFiles::Loan("a", QDate(2030, 1, 10), {Today}));
        RecordFiles::Write(m_folder, "b", RecordFiles::Loan("b", QDate(2030, 1, 11), {Today}));
        QVERIFY(QDir(m_folder).mkdir("x.sdg"));
        QVERIFY(QDir(m_folder).mkdir("y.sdg"));
        const Catalogue::CatalogueScan scan = scanFolder();
        QCOMPARE(scan.rows.size(), size_t(4));
        QCOMPARE(scan.failures.size(), size_t(2));
        for (const Catalogue::CatalogueRow& row : scan.rows)
            QCOMPARE(row.damaged, row.name == "x" || row.name == "y");
        QCOMPARE(scan.payments.size(), size_t(2));
        const QString message = Catalogue::ScanFailuresMessage(scan.failures);
        QVERIFY2(message.startsWith("Не удалось прочитать файлы записей:"), qPrintable(message));
        QVERIFY(message.contains("«x.sdg»") && message.contains("«y.sdg»"));
        QCOMPARE(Catalogue::ScanFailuresMessage({}), QString());
    }

    // A file whose name is not valid UTF-8 is never dropped silently: it is listed as damaged
    // and named in the message after the scan.
    void nameThatIsNotUtf8() {
        RecordFiles::Write(m_folder, "a", RecordFiles::Loan("a", QDate(2030, 1, 10), {Today}));
        const QByteArray cp1251 = QFile::encodeName(m_folder) + "/\xcf\xf0\xee\xe1\xe0.sdg";
        std::FILE* file = std::fopen(cp1251.constData(), "w");
        QVERIFY(file);
        std::fclose(file);
        const Catalogue::CatalogueScan scan = scanFolder();
        QCOMPARE(scan.rows.size(), size_t(2));
        QCOMPARE(scan.failures.size(), size_t(1));
        QCOMPARE(scan.failures[0].kind, ScanFailure::Kind::UnusableName);
        QVERIFY(scan.rows[1].damaged);
        QCOMPARE(scan.rows[1].issueDate, Catalogue::DamagedMark);
        QCOMPARE(scan.payments.size(), size_t(1));
        QVERIFY(Catalogue::ScanFailuresMessage(scan.failures)
                    .contains("имя файла записано не в кодировке UTF-8"));
        // The temporary folder's removal cannot name it.
        QCOMPARE(std::remove(cp1251.constData()), 0);
    }

private:
    Catalogue::CatalogueScan scanFolder(bool hideFinished = false) {
        return Catalogue::ScanCatalogue(m_folder, m_file, Today, hideFinished, m_layout);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    SharedTextFile m_file;
    Storage::RecordLayout m_layout = Storage::RecordLayout::Older;
};

QTEST_GUILESS_MAIN(CatalogueScanTest)
#include "tst_cataloguescan.moc"
