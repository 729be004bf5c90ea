// Record files on plain values: what the writer writes the reader gives back, in both layouts,
// and every damaged or hostile file gives a message instead of a crash, a hang or a huge grid.
#include "core/DateText.h"
#include "core/Exceptions.h"
#include "storage/LineCoder.h"
#include "storage/RecordReader.h"
#include "storage/RecordWriter.h"
#include "storage/SharedTextFile.h"
#include "support/RecordFiles.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Storage;
using namespace Loan;

namespace {

// The one message left by a failed integrity check when a record file is read.
const QString Integrity =
    QStringLiteral("Нарушена целостность данных\n\rЧтение данных невозможно!");

// Cells are stored row after row, cols × rows in all. Row 0 holds titles; any other cell reads
// "r*100+c,c", so row 2, column 3 gives "203,3".
GridRecord grid(int cols, int rows, const QString& prefix) {
    GridRecord g{cols, rows, {}};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            g.cells.push_back(r == 0 ? QStringLiteral("%1 title %2").arg(prefix).arg(c)
                                     : QStringLiteral("%1,%2").arg(r * 100 + c).arg(c));
    return g;
}

// A record with every field away from its cleared value, a note of several lines with
// quotation marks, a leap day, nine early payments and a schedule of 7 columns and 14 rows.
Record sampleRecord() {
    Record r;
    // The version line is written as "1.3" followed by key 0000.
    r.version = QStringLiteral("1.3");
    r[Field::EName] = QStringLiteral("Ипотека «Дом» \"2024\"");
    r[Field::EDataVydachi] = QStringLiteral("29.02.2024");
    r[Field::ECreditor] = QStringLiteral("Сбербанк");
    r[Field::EVidCred] = QStringLiteral("Ипотечный");
    r[Field::ETip] = QStringLiteral("Дифференцированный платеж");
    r[Field::ESummCred] = QStringLiteral("3000000");
    r[Field::EProcent0] = QStringLiteral("12,5");
    r[Field::ESrok0] = QStringLiteral("12");
    r[Field::EProcentRiska0] = QStringLiteral("0,01");
    r[Field::EDataPlateja] = QStringLiteral("31.03.2024");
    r[Field::EProcent1] = QStringLiteral("9,9");
    r[Field::ESrok1] = QStringLiteral("7");
    r[Field::SMemo] = QStringLiteral("Первая строка \"в кавычках\"\r\nвторая строка\r\n\r\nконец");
    r[Field::EPere] = QStringLiteral("Каждые 30/31 дней");
    for (Field f : {Field::CSubb, Field::CVosk, Field::CPraz, Field::R_30, Field::C360,
                    Field::StrahYesNoKred, Field::SMSYesVKred})
        r[f] = FlagTrue;
    for (Field f :
         {Field::R_31, Field::StrahNo, Field::StrahYesVKred, Field::SMSNo, Field::SMSYesNoKred})
        r[f] = FlagFalse;
    r[Field::StrahSumm] = QStringLiteral("30000");
    r[Field::StrahCol] = QStringLiteral("12");
    r[Field::SMSSumm] = QStringLiteral("49");
    r[Field::DopSumm] = QStringLiteral("-0,5");
    r.status0 = QStringLiteral("Общая сумма выплат: 3 300 000,00 руб.");
    r.status1 = QStringLiteral("Переплата: 300 000,00 руб.");
    // 2 × 10 = 20 early-payment cells and 7 × 14 = 98 schedule cells.
    r.dosPlat = grid(2, 10, QStringLiteral("Досрочно"));
    r.grafik = grid(7, 14, QStringLiteral("График"));
    return r;
}

// The same seed gives the same filler values, so each call with one seed gives identical lines.
QStringList plainLines(const Record& record, quint32 seed = 1) {
    QRandomGenerator random(seed);
    return RecordLines(record, QDate(2024, 2, 29), random);
}

// Each line is coded, taken as Latin-1 and ended with CR LF, as in a written record file.
QByteArray codedFile(const QStringList& plain) {
    QByteArray bytes;
    for (const QString& line : plain)
        bytes += EncodeLine(line).toLatin1() + "\r\n";
    return bytes;
}

// The lines of a file as they are stored, to be damaged by a test.
QList<QByteArray> codedLines(const QStringList& plain) {
    QList<QByteArray> lines;
    for (const QString& line : plain)
        lines << EncodeLine(line).toLatin1();
    return lines;
}

// Puts back the CR LF after each line, the last one included.
QByteArray joined(const QList<QByteArray>& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// The older layout's lines for the sample record, built from its table of lines.
QStringList olderLines(const Record& r) {
    QStringList lines = RecordFiles::OlderLayoutLines(r, QStringLiteral("123"));
    // Lines not interpreted need not end in four digits; the line coder still checks their key.
    lines[25] = QStringLiteral("25");
    lines[28] = QStringLiteral("28");
    return lines;
}

} // namespace

class RecordTest : public QObject {
    Q_OBJECT

    struct Read {
        std::optional<RecordRead> read;
        QStringList messages;
        RecordLayout layout;
    };

    // Writes the bytes to record.sdg in the test folder and reads them back through
    // SharedTextFile, collecting every message.
    Read readFile(const QByteArray& bytes, RecordLayout before = RecordLayout::Older) {
        const QString path = m_dir.filePath(QStringLiteral("record.sdg"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            qFatal("cannot write the test file");
        f.close();
        SharedTextFile file;
        file.openRead(path);
        ScriptedMessages messages;
        Read r;
        r.layout = before;
        // ReadRecord takes layout in and out, and an EConvertError it throws leaves readFile as it
        // is (see the binary row).
        r.read = ReadRecord(file, messages, r.layout);
        r.messages = messages.takeMessages();
        return r;
    }

private slots:
    void roundTrip() {
        const Record record = sampleRecord();
        // The sample must pass the limits check, or the round trip would prove nothing.
        QCOMPARE(RecordLimitProblem(record), QString());
        const QStringList plain = plainLines(record);

        // Write through the shared file: CR LF after every line, letters only.
        const QString path = m_dir.filePath(QStringLiteral("$base"));
        SharedTextFile file;
        file.openWrite(path);
        QList<int> written;
        // The callback receives the index of each line written; one call per line is expected,
        // ending at the last index.
        WriteLines(file, plain, 0, plain.size(), [&](int n) { written << n; });
        file.close();
        QCOMPARE(written.size(), plain.size());
        QCOMPARE(written.last(), int(plain.size()) - 1);

        QFile raw(path);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        // Exactly one CR LF per line, and the last line ends with one too.
        QCOMPARE(bytes.count("\r\n"), plain.size());
        QVERIFY(bytes.endsWith("\r\n"));
        // Letters W–Z are never written, so only a–z, A–V and the line ends appear.
        for (const char c : bytes)
            QVERIFY(c == '\r' || c == '\n' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'V'));

        // 81 fixed lines, 20 early-payment cells, the marker, 98 schedule cells.
        QCOMPARE(plain.size(), 81 + 20 + 1 + 98);
        QCOMPARE(plain[0], QStringLiteral("1.30000"));
        QCOMPARE(plain[1], QStringLiteral("29.02.20240001"));
        QCOMPARE(plain[9], QStringLiteral("TSCredit0009"));
        QCOMPARE(plain[80], QStringLiteral("DosPlat0080"));
        QCOMPARE(plain[101], QStringLiteral("Grafik0101"));
        QCOMPARE(plain[21], record[Field::SMemo] + "0021");

        // Read with Older as the earlier layout; a Current result shows that detection took over.
        const Read r = readFile(bytes);
        QVERIFY(r.read);
        QCOMPARE(r.messages, QStringList{});
        QCOMPARE(r.layout, RecordLayout::Current);
        QCOMPARE(r.read->failure, RecordRead::Failure::None);
        QCOMPARE(r.read->linesRead, plain.size());
        // Fields are compared one by one so that a failure names the field, before the whole
        // record is compared.
        for (const LoanField& f : LoanFields)
            QCOMPARE(r.read->record[f.field], record[f.field]);
        QVERIFY(r.read->record == record);
    }

    // Fillers are drawn afresh: two saves differ only in the filler lines.
    void fillersDifferBetweenSaves() {
        // Two saves differing only in the seed.
        const QStringList a = plainLines(sampleRecord(), 1);
        const QStringList b = plainLines(sampleRecord(), 2);
        QCOMPARE(a.size(), b.size());
        QList<int> differing;
        for (int n = 0; n < a.size(); ++n)
            if (a[n] != b[n])
                differing << n;
        QList<int> fillers;
        // The current layout's table gives the kind of each line; the filler indices are collected
        // from it.
        const std::vector<LayoutLine>& layout = LayoutLines(RecordLayout::Current);
        for (int n = 0; n < int(layout.size()); ++n)
            if (layout[size_t(n)].kind == LineKind::Filler)
                fillers << n;
        // The lines that differ are exactly the filler lines, so no other line depends on the
        // random values.
        QCOMPARE(differing, fillers);
        // 41 filler lines in all.
        QCOMPARE(fillers.size(), 6 + 8 + 13 + 10 + 4);
        for (int n : fillers) {
            bool ok = false;
            // LineValue drops the four-digit key; each filler must be an unsigned number no larger
            // than 999,999,999.
            const uint value = LineValue(a[n]).toUInt(&ok);
            QVERIFY(ok && value <= 999'999'999u);
        }
    }

    void olderLayout() {
        const Record record = sampleRecord();
        const QStringList lines = olderLines(record);
        // Current is given as the earlier layout, so Older in the result has to come from
        // detection.
        const Read r = readFile(codedFile(lines), RecordLayout::Current);
        QVERIFY(r.read);
        QCOMPARE(r.messages, QStringList{});
        QCOMPARE(r.layout, RecordLayout::Older);
        QCOMPARE(r.read->failure, RecordRead::Failure::None);
        for (const LoanField& f : LoanFields)
            QCOMPARE(r.read->record[f.field], f.olderLine >= 0 ? record[f.field] : QString());
        QCOMPARE(r.read->record.status0, record.status0);
        QCOMPARE(r.read->record.status1, record.status1);
        QVERIFY(r.read->record.dosPlat == record.dosPlat);
        QVERIFY(r.read->record.grafik == record.grafik);
    }

    // A line 37 reading "DosPlat0037" decides, even in a file longer than 80 lines; a file with
    // neither marker keeps the layout of the file read before.
    void layoutDetection() {
        QStringList lines = olderLines(sampleRecord());
        QVERIFY(lines.size() > 81);
        lines[80] = PlainLine(DosPlatMarker, 80);
        QCOMPARE(DetectLayout(lines, RecordLayout::Current), RecordLayout::Older);
        const QStringList current = plainLines(sampleRecord());
        QCOMPARE(DetectLayout(current, RecordLayout::Older), RecordLayout::Current);
        // The first 50 lines hold neither marker, so each call returns the layout passed in.
        const QStringList shortFile = current.mid(0, 50);
        QCOMPARE(DetectLayout(shortFile, RecordLayout::Older), RecordLayout::Older);
        QCOMPARE(DetectLayout(shortFile, RecordLayout::Current), RecordLayout::Current);
    }

    // What reading makes of a damaged file. Plain lines are changed and coded again with their
    // own key unless the case says otherwise.
    void damagedFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("outcome"); // "integrity", "unreadable", "conversion", "read"
        QTest::addColumn<int>("line");        // failed line, or the lines read
        QTest::addColumn<int>("stop");        // lines read before the failure, -1: line

        const QStringList plain = plainLines(sampleRecord());
        const QList<QByteArray> coded = codedLines(plain);
        const int total = int(plain.size());
        // Replaces line n's value, keeps n as its key and codes the line again. The line coder's
        // checks pass, so only the reader's own rules can reject it.
        const auto recoded = [&](int n, const QString& value) {
            QList<QByteArray> lines = coded;
            lines[n] = EncodeLine(PlainLine(value, n)).toLatin1();
            return joined(lines);
        };

        QList<QByteArray> lines = coded;
        lines.insert(50, QByteArray());
        QTest::newRow("empty line inside") << joined(lines) << "integrity" << 50 << -1;
        QTest::newRow("trailing empty line") << joined(coded) + "\r\n"
                                             << "integrity" << total << -1;
        lines = coded;
        lines.swapItemsAt(14, 15);
        QTest::newRow("lines 14 and 15 swapped") << joined(lines) << "integrity" << 14 << -1;
        QTest::newRow("empty file") << QByteArray() << "read" << 0 << -1;
        // The missing CR LF after the last line is accepted, and LF-only line ends below are read
        // as well.
        QTest::newRow("no line end after the last line")
            << joined(coded).chopped(2) << "read" << total << -1;
        QTest::newRow("LF line ends")
            << joined(coded).replace("\r\n", "\n") << "read" << total << -1;

        // Key read whole when shorter than four characters: accepted by the line coder, but a
        // line must end in its own four-digit key.
        lines = coded;
        lines[31] = EncodeLine(u"31").toLatin1();
        QTest::newRow("key of two digits") << joined(lines) << "unreadable" << 31 << -1;
        lines = coded;
        // The version line holding just "0" still reads, so the reader does not require a
        // four-digit key there.
        lines[0] = EncodeLine(u"0").toLatin1();
        QTest::newRow("version line is not key-checked") << joined(lines) << "read" << total << -1;
        QTest::newRow("wrong early-payments marker")
            << recoded(80, "Dosplat") << "unreadable" << 80 << -1;
        QTest::newRow("schedule marker missing") << recoded(101, "x") << "unreadable" << 101 << -1;
        // Its conversion message is checked in damagedFiles.
        QTest::newRow("count is not a number") << recoded(72, "два") << "conversion" << 72 << -1;
        QTest::newRow("negative count") << recoded(75, "-1") << "unreadable" << 75 << -1;
        QTest::newRow("2,000,000,000 columns")
            << recoded(74, "2000000000") << "unreadable" << 74 << -1;
        QTest::newRow("2,000,000,000 rows")
            << recoded(73, "2000000000") << "unreadable" << 73 << -1;
        // The failure is reported at the end of the file, while linesRead stays at 75.
        QTest::newRow("rows beyond the file") << recoded(75, "1000") << "unreadable" << total << 75;
        // The schedule promises one row more than the file holds: the first missing line.
        QTest::newRow("schedule cut short") << recoded(75, "15") << "unreadable" << total << -1;
        // The failure falls on the first missing line.
        QTest::newRow("truncated schedule")
            << joined(coded.mid(0, total - 10)) << "unreadable" << total - 10 << -1;
        QTest::newRow("truncated early payments")
            << joined(coded.mid(0, 90)) << "unreadable" << 90 << 73;
        // Sixty lines end before either section and are read without failure.
        QTest::newRow("ends before its sections") << joined(coded.mid(0, 60)) << "read" << 60 << -1;
        QTest::newRow("page identifier TSVklad") << recoded(9, "TSVklad") << "read" << total << -1;

        // More than 10,000 lines: line 10000 cannot carry its key.
        QByteArray many;
        for (int n = 0; n <= 10000; ++n)
            many += EncodeLine(PlainLine(u"1", n % 10000)).toLatin1() + "\r\n";
        QTest::newRow("10,001 lines") << many << "integrity" << 10000 << -1;
        QTest::newRow("10 MB line")
            << joined(coded.mid(0, 5)) + QByteArray(10'000'000, 'k') + "\r\n" + joined(coded.mid(5))
            << "integrity" << 5 << -1;
        // The length is given so the embedded zero bytes are kept.
        QTest::newRow("binary") << QByteArray("\x7f"
                                              "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0",
                                              16)
                                << "conversion" << 0 << -1;
    }
    void damagedFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, outcome);
        QFETCH(int, line);
        QFETCH(int, stop);

        // Only these rows expect the throw from reading.
        if (outcome == "conversion" && line == 0) {
            QVERIFY_THROWS_EXCEPTION(EConvertError, readFile(bytes));
            return;
        }
        // Current is given as the earlier layout for every other row.
        const Read r = readFile(bytes, RecordLayout::Current);
        if (outcome == "integrity") {
            QVERIFY(!r.read);
            QCOMPARE(r.messages, QStringList{Integrity});
            return;
        }
        QVERIFY(r.read);
        QCOMPARE(r.messages, QStringList{});
        const RecordRead& read = *r.read;
        if (outcome == "read") {
            // A "read" row either ends in a failure at the given line or reads that many lines
            // without one.
            const bool stopped = read.failure != RecordRead::Failure::None;
            QCOMPARE(stopped ? read.failedLine : read.linesRead, line);
            return;
        }
        QCOMPARE(read.failure, outcome == "unreadable" ? RecordRead::Failure::Unreadable
                                                       : RecordRead::Failure::Conversion);
        QCOMPARE(read.failedLine, line);
        // A stop of -1 means the lines read equal the failed line.
        QCOMPARE(read.linesRead, stop < 0 ? line : stop);
        if (outcome == "conversion")
            QCOMPARE(read.conversionMessage, QStringLiteral("'два' is not a valid integer value"));
        // Nothing larger than the file was accepted.
        QVERIFY(qint64(read.record.grafik.colCount) * read.record.grafik.rowCount <= 1000);
        QVERIFY(qint64(read.record.dosPlat.colCount) * read.record.dosPlat.rowCount <= 1000);
    }

    // An early-payments section cut short and followed by the schedule marker: the cells
    // present, then the whole schedule.
    void earlyPaymentsCutShort() {
        QStringList values;
        Record record = sampleRecord();
        QStringList plain = plainLines(record);
        // Drop the last 15 of the 20 early-payment cells and number the lines again.
        plain.remove(81 + 5, 15);
        // Renumbers every line from 81 on, so each carries its new index as its key.
        for (int n = 81; n < plain.size(); ++n)
            plain[n] = PlainLine(LineValue(plain[n]), n);
        const Read r = readFile(codedFile(plain));
        QVERIFY(r.read);
        QCOMPARE(r.read->failure, RecordRead::Failure::None);
        // The stated 2 × 10 size is kept while only the 5 cells present are stored.
        QCOMPARE(r.read->record.dosPlat.colCount, 2);
        QCOMPARE(r.read->record.dosPlat.rowCount, 10);
        QCOMPARE(r.read->record.dosPlat.cells.size(), size_t(5));
        QVERIFY(r.read->record.grafik == record.grafik);
    }

    void limits_data() {
        QTest::addColumn<int>("what");
        QTest::addColumn<QString>("problem");
        QTest::newRow("10,000 lines fit") << 0 << QString();
        // 81 + 20 + 1 + 7 × 1415 = 10007 lines.
        QTest::newRow("10,007 lines") << 1
                                      << "Невозможно сохранить запись: в ней 10007 строк, а файл "
                                         "записи вмещает не больше 10000 строк.";
        QTest::newRow("longest note") << 2 << QString();
        QTest::newRow("note too long") << 3
                                       << "Невозможно сохранить запись: строка №21 длиннее 16666 "
                                          "знаков и не могла бы быть прочитана.";
        QTest::newRow("cell too long") << 4
                                       << "Невозможно сохранить запись: строка №188 длиннее "
                                          "16666 знаков и не могла бы быть прочитана.";
        QTest::newRow("code unit 0 in the name")
            << 5
            << "Невозможно сохранить запись: строка №8 содержит недопустимый символ с кодом 0.";
    }
    void limits() {
        QFETCH(int, what);
        QFETCH(QString, problem);
        Record record = sampleRecord();
        // 81 + 20 + 1 + 7 * 1414 = 10000 lines.
        if (what <= 1)
            record.grafik = grid(7, 1414 + what, QStringLiteral("x"));
        if (what == 2 || what == 3)
            record[Field::SMemo] = QString(MaxPlainLineLength - 4 + what - 2, u'ы');
        if (what == 4)
            record.grafik.cells[size_t(7 * 12 + 2)] = QString(MaxPlainLineLength - 3, u'1');
        if (what == 5)
            record[Field::EName] = QStringLiteral("a") + QChar(u'\0');
        QCOMPARE(RecordLimitProblem(record), problem);
        if (problem.isEmpty()) {
            // What the check lets through reads back.
            const Read r = readFile(codedFile(plainLines(record)));
            QVERIFY(r.read && r.read->record == record);
        }
    }

    // The shared file: failures are EInOutError with their numbers.
    void sharedFileErrors() {
        SharedTextFile file;
        // The try block below repeats the open to check the error number.
        QVERIFY_THROWS_EXCEPTION(EInOutError, file.openRead(m_dir.filePath("missing.sdg")));
        try {
            file.openRead(m_dir.filePath("missing.sdg"));
        } catch (const EInOutError& e) {
            QCOMPARE(e.errorCode(), 2);
        }
        try {
            // Error code 3 is expected when the folder does not exist.
            file.openWrite(m_dir.filePath("no/such/folder/$base"));
        } catch (const EInOutError& e) {
            QCOMPARE(e.errorCode(), 3);
        }
        QVERIFY(!file.isOpen());
        QByteArray line;
        try {
            // Reading from a closed file must throw 103.
            file.readLine(line);
            QFAIL("read from a closed file");
        } catch (const EInOutError& e) {
            QCOMPARE(e.errorCode(), 103);
        }
        // A full disk shows when the buffered lines are written out at closing; the file counts
        // as closed all the same.
        if (QFile::exists("/dev/full")) {
            file.openWrite(QStringLiteral("/dev/full"));
            // The write only buffers the line, so the full disk shows up at close.
            file.writeLine(u"abc");
            try {
                file.close();
                QFAIL("closing a file on a full disk succeeded");
            } catch (const EInOutError& e) {
                QCOMPARE(e.errorCode(), 101);
            }
            // Even after the failed close the file counts as closed.
            QVERIFY(!file.isOpen());
        }
    }

    // A new file is created new or not at all: nothing standing under the name (a file, a
    // link to a file elsewhere, a link that leads nowhere, a pipe) is written or waited on.
    void creatingNew_data() {
        QTest::addColumn<QString>("standing");
        QTest::newRow("nothing") << "";
        QTest::newRow("file") << "file";
        QTest::newRow("link to a file") << "link";
        QTest::newRow("link that leads nowhere") << "dangling";
        QTest::newRow("pipe") << "fifo";
    }
    void creatingNew() {
        QFETCH(QString, standing);
        const QString target = m_dir.filePath("target");
        const QString path = m_dir.filePath("new");
        // The test folder is shared by every row, so leftovers from the row before are removed
        // first.
        QFile::remove(target);
        QFile::remove(path);
        const QByteArray name = QFile::encodeName(path);
        // Content "kept" is written so the test can see that createNew left it alone.
        if (standing == "file" || standing == "link") {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("kept");
        }
        if (standing == "file")
            QVERIFY(QFile::rename(target, path));
        if (standing == "link" || standing == "dangling")
            QVERIFY(::symlink(QFile::encodeName(target).constData(), name.constData()) == 0);
        if (standing == "fifo")
            QVERIFY(::mkfifo(name.constData(), 0600) == 0);
        SharedTextFile file;
        // createNew succeeds only when nothing stands under the name.
        QCOMPARE(file.createNew(path), standing.isEmpty());
        QCOMPARE(file.isOpen(), standing.isEmpty());
        if (file.isOpen()) {
            file.writeLine(u"new");
            file.sync();
            file.close();
            // writeLine ends the line with CR LF.
            QCOMPARE(readAll(path), QByteArray("new\r\n"));
        }
        if (standing == "link" || standing == "file")
            QCOMPARE(readAll(standing == "link" ? target : path), QByteArray("kept"));
        // Only the link row leaves the target in place; the file row renamed it onto the path.
        QVERIFY(!QFileInfo::exists(target) || standing == "link");
    }

    // Only a regular file of a record's possible size is read, and opening never waits: a
    // folder, a pipe, a device and a larger file are refused at once.
    void openingForReading_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("error");
        QTest::newRow("file") << "file" << 0;
        QTest::newRow("link to a file") << "link" << 0;
        QTest::newRow("folder") << "folder" << int(InOut::NotARegularFile);
        QTest::newRow("pipe") << "fifo" << int(InOut::NotARegularFile);
        QTest::newRow("device") << "device" << int(InOut::NotARegularFile);
        QTest::newRow("too large") << "large" << int(InOut::FileTooLarge);
        QTest::newRow("largest allowed") << "largest" << 0;
    }
    void openingForReading() {
        QFETCH(QString, kind);
        QFETCH(int, error);
        // Each row gets its own folder, so the folder and pipe rows leave nothing behind for the
        // next.
        QTemporaryDir dir;
        QString path = dir.filePath("x.sdg");
        const QByteArray name = QFile::encodeName(path);
        if (kind == "folder")
            QVERIFY(QDir(dir.path()).mkdir("x.sdg"));
        else if (kind == "fifo")
            QVERIFY(::mkfifo(name.constData(), 0600) == 0);
        else if (kind == "device")
            path = QStringLiteral("/dev/zero");
        else {
            QFile file(kind == "link" ? dir.filePath("target") : path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("line\r\n");
            if (kind == "large")
                QVERIFY(file.resize(SharedTextFile::MaxFileSize + 1));
            if (kind == "largest")
                QVERIFY(file.resize(SharedTextFile::MaxFileSize));
            if (kind == "link")
                QVERIFY(::symlink("target", name.constData()) == 0);
        }
        SharedTextFile file;
        int raised = 0;
        try {
            file.openRead(path);
        } catch (const EInOutError& e) {
            raised = e.errorCode();
        }
        QCOMPARE(raised, error);
        QCOMPARE(file.isOpen(), error == 0);
        if (file.isOpen()) {
            QByteArray line;
            QCOMPARE(file.readLine(line), SharedTextFile::ReadResult::Line);
            // The line comes back without its CR LF.
            QCOMPARE(line, QByteArray("line"));
        }
    }

    // A line past the limit is reported at once, without reading on to its end.
    void overlongLineStopsTheReader() {
        const QString path = m_dir.filePath("long.sdg");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The first line is MaxLineLength + 10 'a' bytes followed by three times MaxLineLength
            // 'b' bytes before its line end.
            file.write(QByteArray(SharedTextFile::MaxLineLength + 10, 'a'));
            file.write(QByteArray(3 * SharedTextFile::MaxLineLength, 'b'));
            file.write("\r\nnext\r\n");
        }
        SharedTextFile file;
        file.openRead(path);
        QByteArray line;
        // readLine reports TooLong instead of returning the line.
        QCOMPARE(file.readLine(line), SharedTextFile::ReadResult::TooLong);
        file.close();
        // Whoever reads the record stops there: the line counts as failing its check.
        const Storage::DecodedLines decoded = [&] {
            file.openRead(path);
            Storage::DecodedLines d = Storage::DecodeRecordLines(file);
            file.close();
            return d;
        }();
        QCOMPARE(decoded.failedLine, 0);
        QVERIFY(decoded.lines.isEmpty());
    }

private:
    static QByteArray readAll(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    // One temporary folder for every test function of this object, removed together with it.
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(RecordTest)
#include "tst_record.moc"
