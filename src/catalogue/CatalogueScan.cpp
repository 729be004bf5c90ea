#include "catalogue/CatalogueScan.h"

#include "catalogue/RecordFolder.h"
#include "catalogue/RecordName.h"
#include "core/DateText.h"
#include "core/Exceptions.h"
#include "core/MessageService.h"
#include "core/NumberText.h"
#include "errors/ErrorCodeTable.h"
#include "loan/GridColumns.h"
#include "storage/RecordReader.h"
#include "storage/SharedTextFile.h"

#include <QScopeGuard>

#include <cmath>
#include <optional>

namespace Catalogue {
namespace {

class RecordScan {
public:
    RecordScan(CatalogueScan& scan, int row, QDate today, bool hideFinished)
        : m_scan(scan)
        , m_row(row)
        , m_today(today)
        , m_hideFinished(hideFinished) {}

    // False when the record cannot be read; failure() then says why.
    bool run(const QString& folder, SharedTextFile& file, Storage::RecordLayout& layoutIndicator) {
        // The shared file is closed whichever way the reading ends (a file opened for reading
        // has nothing to write out).
        const auto closing = qScopeGuard([&file] { file.closeQuietly(); });
        Storage::DecodedLines decoded;
        try {
            file.openRead(RecordFilePath(folder, row().name));
            decoded = Storage::DecodeRecordLines(file);
        } catch (const EInOutError& error) {
            m_failure.code = error.errorCode();
            return fail(ScanFailure::Kind::Access);
        } catch (const EConvertError&) {
            // A line whose digits code no character.
            return fail(ScanFailure::Kind::Error);
        }
        if (decoded.failedLine >= 0)
            return fail(ScanFailure::Kind::Integrity, decoded.failedLine);
        m_lines = &decoded.lines;
        layoutIndicator = Storage::DetectLayout(decoded.lines, layoutIndicator);
        return fields(layoutIndicator) && payments(layoutIndicator);
    }

    const ScanFailure& failure() const { return m_failure; }

private:
    CatalogueRow& row() { return m_scan.rows[static_cast<size_t>(m_row)]; }
    int lineCount() const { return static_cast<int>(m_lines->size()); }
    QString value(int n) const { return Storage::LineValue((*m_lines)[n]).toString(); }

    bool fail(ScanFailure::Kind kind, int line = -1) {
        m_failure.kind = kind;
        m_failure.line = line;
        return false;
    }

    // The lines the catalogue takes from the fixed part, in file order; each must end in its
    // own key. A file that ends before one of them simply lacks it.
    bool fields(Storage::RecordLayout layout) {
        using Storage::LineKind;
        const int nameLine = Storage::FieldLine(Loan::Field::EName, layout);
        const int dateLine = Storage::FieldLine(Loan::Field::EDataVydachi, layout);
        const int colsLine = Storage::LineOf(LineKind::GrafikCols, layout);
        const int rowsLine = Storage::LineOf(LineKind::GrafikRows, layout);
        for (const int n : {nameLine, dateLine, colsLine, rowsLine}) {
            if (n >= lineCount())
                return true;
            if (!Storage::HasOwnKey((*m_lines)[n], n))
                return fail(ScanFailure::Kind::Unreadable, n);
            if (n == nameLine)
                m_recordName = value(n);
            else if (n == dateLine)
                row().issueDate = value(n);
            else if (n == colsLine) {
                const std::optional<int> columns = NumberText::ReadInt(value(n));
                if (!columns)
                    return fail(ScanFailure::Kind::Error);
                m_columns = *columns;
            }
        }
        return true;
    }

    // The schedule section follows its "Grafik" marker, the first line after the early
    // payments' marker that holds that word; a name or a note that reads "Grafik" is no
    // marker. Its rows hold m_columns cells each, row after row from the line after the
    // marker: row k's date is the line marker + 1 + k * columns + GrafikColumn::Date. The last two
    // rows are the last payment and the totals: the totals row is never read, and the last
    // payment's date tells whether the loan is finished.
    bool payments(Storage::RecordLayout layout) {
        const int v = m_columns;
        if (v <= 0)
            return true;
        int marker = -1;
        for (int n = Storage::MarkerLine(layout) + 1; n < lineCount(); ++n)
            if (Storage::LineValue((*m_lines)[n]) == Storage::GrafikMarker) {
                marker = n;
                break;
            }
        if (marker < 0)
            return true;
        // The date of the last payment, the row before the totals row, which ends the file.
        const qint64 lastDate = qint64(lineCount()) - 2 * qint64(v) + GrafikColumn::Date;
        const qint64 firstDate = qint64(marker) + 1 + v + GrafikColumn::Date;
        constexpr int paymentAfterDate = GrafikColumn::Payment - GrafikColumn::Date;
        qint64 lastPaid = -1; // the date line of the last payment before today
        for (qint64 d = firstDate; d <= lastDate && d < lineCount(); d += v) {
            const int n = static_cast<int>(d);
            const QString date = value(n);
            const QDate day = DateText::ReadDate(date);
            if (!day.isValid())
                return fail(ScanFailure::Kind::Error);
            if (m_today <= day) {
                if (row().nextPayment.isEmpty())
                    row().nextPayment = date;
                m_scan.payments.push_back(
                    {date,
                     n + paymentAfterDate < lineCount() ? value(n + paymentAfterDate) : QString(),
                     m_recordName});
            } else {
                lastPaid = d;
            }
        }
        if (lastDate < firstDate || lastDate >= lineCount())
            return true;
        const QDate last = DateText::ReadDate(value(static_cast<int>(lastDate)));
        if (!last.isValid())
            return fail(ScanFailure::Kind::Error);
        if (last >= m_today) {
            row().remainingDebt = remainingDebt(firstDate, lastPaid);
        } else {
            // Finished.
            row().finished = true;
            row().remainingDebt = QStringLiteral("0,00");
            row().nextPayment.clear();
            if (m_hideFinished) {
                row().name.clear();
                row().issueDate.clear();
                row().remainingDebt.clear();
            }
        }
        return true;
    }

    // The debt left after the payment whose date is on line lastPaid, as its row holds it;
    // before the first payment (no such line), the debt the schedule starts from: the first
    // row's principal and the debt it leaves. Empty when the schedule has no such cells or they
    // hold no amounts: the catalogue shows nothing rather than failing the record.
    QString remainingDebt(qint64 firstDate, qint64 lastPaid) const {
        constexpr int debtAfterDate = GrafikColumn::Debt - GrafikColumn::Date;
        constexpr int principalAfterDate = GrafikColumn::Principal - GrafikColumn::Date;
        if (m_columns <= GrafikColumn::Debt)
            return {};
        if (lastPaid >= 0)
            return value(static_cast<int>(lastPaid + debtAfterDate));
        const std::optional<long double> principal =
            NumberText::ReadFloat(value(static_cast<int>(firstDate + principalAfterDate)));
        const std::optional<long double> debt =
            NumberText::ReadFloat(value(static_cast<int>(firstDate + debtAfterDate)));
        if (!principal || !debt || !std::isfinite(*principal + *debt))
            return {};
        return NumberText::FloatToFixed(*principal + *debt, 2);
    }

    CatalogueScan& m_scan;
    const int m_row;
    // The failure this record turns out to have, if any.
    ScanFailure m_failure{ScanFailure::Kind::None, row().name, m_row, -1, 0};
    const QDate m_today;
    const bool m_hideFinished;
    const QStringList* m_lines = nullptr;
    QString m_recordName;
    int m_columns = 0;
};

} // namespace

QString ScanFailure::reason() const {
    switch (kind) {
    case Kind::Access:
        if (code == InOut::NotARegularFile)
            return QStringLiteral("это не файл записи, а папка, канал или устройство");
        if (code == InOut::FileTooLarge)
            return QStringLiteral("файл больше %1 МБ, записи такого размера не бывает")
                .arg(SharedTextFile::MaxFileSize >> 20);
        return Storage::FileAccessMessage() + QStringLiteral(" (") +
               ErrorCodeText(static_cast<unsigned>(code)) + u')';
    case Kind::Integrity:
        return QStringLiteral("нарушена целостность данных в строке №") + QString::number(line);
    case Kind::Unreadable:
        return Storage::UnreadableLineMessage(line);
    case Kind::Error:
        return QStringLiteral("в записи неверная дата или число");
    case Kind::UnusableName:
        return QStringLiteral("имя файла записано не в кодировке UTF-8, переименуйте файл");
    case Kind::None:
        break;
    }
    return {};
}

QString ScanFailure::message() const {
    return QStringLiteral("Запись «") + name + QStringLiteral("» не загружена: файл «") + name +
           RecordExtension + QStringLiteral("» не удалось прочитать: ") + reason() + u'.';
}

QString ScanFailuresMessage(const std::vector<ScanFailure>& failures) {
    if (failures.empty())
        return {};
    QString message = failures.size() == 1 ? QStringLiteral("Не удалось прочитать файл записи:")
                                           : QStringLiteral("Не удалось прочитать файлы записей:");
    for (const ScanFailure& failure : failures)
        message += MessageLineBreak + u'«' + failure.name + RecordExtension +
                   QStringLiteral("»: ") + failure.reason();
    message += MessageLineBreak + QStringLiteral("Остальные записи прочитаны.");
    return message;
}

CatalogueScan ScanCatalogue(const QString& folder, SharedTextFile& file, QDate today,
                            bool hideFinished, Storage::RecordLayout& layoutIndicator) {
    CatalogueScan scan;
    const RecordEntries entries = ListRecordEntries(folder);
    for (const QString& name : entries.names)
        scan.rows.push_back({name, QString(), QString(), QString(), false, false});
    for (int row = 0; row < static_cast<int>(scan.rows.size()); ++row) {
        const size_t paymentsBefore = scan.payments.size();
        RecordScan record(scan, row, today, hideFinished);
        if (record.run(folder, file, layoutIndicator))
            continue;
        // A record that cannot be read gives its name and nothing else.
        scan.failures.push_back(record.failure());
        scan.payments.resize(paymentsBefore);
        CatalogueRow& entry = scan.rows[static_cast<size_t>(row)];
        entry.name = record.failure().name;
        entry.issueDate = DamagedMark;
        entry.remainingDebt.clear();
        entry.nextPayment.clear();
        entry.finished = false;
        entry.damaged = true;
    }
    for (const UnusableName& unusable : entries.unusable) {
        const int row = static_cast<int>(scan.rows.size());
        scan.rows.push_back({unusable.shown, DamagedMark, QString(), QString(), false, true});
        scan.failures.push_back({ScanFailure::Kind::UnusableName, unusable.shown, row, -1, 0});
    }
    return scan;
}

} // namespace Catalogue
