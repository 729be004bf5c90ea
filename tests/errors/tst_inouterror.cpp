/*
 * Checks the numbered input/output errors. InOut::message maps a number to its English text, with
 * a generic "I/O error N" fallback, and InOut::raise throws an EInOutError carrying that number
 * and text. InOut::numberFor picks the number from the failed operation, the saved errno, and Qt's
 * file error kind. realFailures provokes real failures in a temporary folder and checks the number
 * that raise chooses.
 */
#include "core/Exceptions.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

namespace {

// Runs a failing file operation and returns the number of the EInOutError it raised
// (-1 when it raised none), checking the error's type name and message on the way.
template <typename F> int raisedNumber(F&& operation) {
    // Only EInOutError is caught here; any other exception escapes and fails the calling test.
    try {
        operation();
    } catch (const EInOutError& e) {
        // The function returns -2 when the type name, the message, or the duplicated code disagree
        // with the number, so a malformed error never equals an expected number.
        if (e.className() != QStringLiteral("EInOutError") ||
            e.message() != InOut::message(e.errorCode()) || e.code() != e.errorCode())
            return -2;
        return e.errorCode();
    }
    return -1;
}

} // namespace

class TestInOutError : public QObject {
    Q_OBJECT
private slots:
    void messages_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("message");
        QTest::newRow("2") << 2 << "File not found";
        QTest::newRow("3") << 3 << "Path not found";
        QTest::newRow("5") << 5 << "File access denied";
        QTest::newRow("100") << 100 << "Disk read error";
        QTest::newRow("101") << 101 << "Disk write error";
        QTest::newRow("103") << 103 << "File not open";
        QTest::newRow("104") << 104 << "File not open for input";
        QTest::newRow("105") << 105 << "File not open for output";
        // 29 has no text of its own, so the message falls back to "I/O error" followed by the
        // number.
        QTest::newRow("without a message of its own") << 29 << "I/O error 29";
    }
    void messages() {
        QFETCH(int, number);
        QFETCH(QString, message);
        QCOMPARE(InOut::message(number), message);
        // raise(number) must throw an EInOutError whose errorCode is exactly that number.
        QCOMPARE(raisedNumber([&] { InOut::raise(number); }), number);
    }

    // Real failures of the file operations the record storage performs.
    void realFailures_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("number");
        QTest::newRow("reading a missing record") << "missing file" << 2;
        QTest::newRow("reading from a missing folder") << "missing folder read" << 3;
        QTest::newRow("writing into a missing folder") << "missing folder write" << 3;
        QTest::newRow("opening a folder as a file") << "folder" << 5;
        QTest::newRow("reading a file that is not open") << "read closed" << 103;
        QTest::newRow("writing a file that is not open") << "write closed" << 103;
        QTest::newRow("reading a file open for writing") << "read write-only" << 104;
        QTest::newRow("writing a file open for reading") << "write read-only" << 105;
        QTest::newRow("disk full") << "full" << 101;
        QTest::newRow("renaming a missing file") << "rename missing" << 2;
    }
    void realFailures() {
        QFETCH(QString, what);
        QFETCH(int, number);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // "loan.sdg" is created with one line and then closed. The "read closed" and "write
        // closed" cases use it while it is not open, and "write read-only" reopens it for reading.
        QFile existing(dir.filePath(QStringLiteral("loan.sdg")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("line\r\n");
        existing.close();

        const int raised = raisedNumber([&] {
            using InOut::Operation;
            if (what == "missing file" || what == "missing folder read" || what == "folder") {
                QFile file(what == "missing file"          ? dir.filePath("absent.sdg")
                           : what == "missing folder read" ? dir.filePath("absent/absent.sdg")
                                                           : dir.path());
                if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
                    // errno is copied right after the failed open, before any other call can
                    // overwrite it.
                    const int osError = errno;
                    InOut::raise(Operation::OpenRead, file, osError);
                }
            } else if (what == "missing folder write") {
                QFile file(dir.filePath("absent/$base"));
                if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
                    const int osError = errno;
                    InOut::raise(Operation::OpenWrite, file, osError);
                }
            } else if (what == "read closed") {
                // No OS call failed here, so 0 is passed as the OS error. The number then depends
                // only on the file's state: closed gives 103, while the wrong open mode gives 104
                // or 105.
                InOut::raise(Operation::Read, existing, 0);
            } else if (what == "write closed") {
                InOut::raise(Operation::Write, existing, 0);
            } else if (what == "read write-only") {
                QFile file(dir.filePath("$base"));
                QVERIFY(file.open(QIODevice::WriteOnly));
                InOut::raise(Operation::Read, file, 0);
            } else if (what == "write read-only") {
                QVERIFY(existing.open(QIODevice::ReadOnly));
                InOut::raise(Operation::Write, existing, 0);
            } else if (what == "full") {
                QFile file(QStringLiteral("/dev/full"));
                if (!file.exists())
                    QSKIP("no full device here");
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write("line\r\n");
                // QFile buffers writes, so a full device only reports its failure when flush
                // pushes the data out.
                if (!file.flush()) {
                    const int osError = errno;
                    InOut::raise(Operation::Write, file, osError);
                }
            } else if (what == "rename missing") {
                QFile file(dir.filePath("$base"));
                // "$base" is never created in the folder, so the rename fails because the source
                // is missing.
                if (!file.rename(dir.filePath("moved.sdg"))) {
                    const int osError = errno;
                    InOut::raise(Operation::Rename, file, osError);
                }
            }
        });
        // raisedNumber returns -1 when nothing was thrown, so a case whose operation unexpectedly
        // succeeds fails this comparison.
        QCOMPARE(raised, number);
    }

    // Causes the operating system reports, and Qt's error kinds when it reports none.
    void numbers_data() {
        // The enums are stored as plain ints in the data columns and converted back in numbers().
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("osError");
        QTest::addColumn<int>("fileError");
        QTest::addColumn<int>("number");
        const int open = int(InOut::Operation::OpenRead);
        const int create = int(InOut::Operation::OpenWrite);
        const int read = int(InOut::Operation::Read);
        const int write = int(InOut::Operation::Write);
        const int close = int(InOut::Operation::Close);
        // A known errno decides the number whatever Qt reports: EACCES and EPERM give 5, EROFS
        // gives 19, EMFILE gives 4, and ENAMETOOLONG gives 3.
        QTest::newRow("permission") << open << EACCES << int(QFileDevice::OpenError) << 5;
        QTest::newRow("not permitted") << create << EPERM << int(QFileDevice::OpenError) << 5;
        QTest::newRow("read-only file system")
            << create << EROFS << int(QFileDevice::OpenError) << 19;
        QTest::newRow("too many open files") << open << EMFILE << int(QFileDevice::OpenError) << 4;
        QTest::newRow("name too long") << open << ENAMETOOLONG << int(QFileDevice::OpenError) << 3;
        // The same errno can give different numbers by operation: EIO is 30 on a read and 29 on a
        // write.
        QTest::newRow("device fault reading") << read << EIO << int(QFileDevice::ReadError) << 30;
        QTest::newRow("device fault writing") << write << EIO << int(QFileDevice::WriteError) << 29;
        // ENOSPC while closing gives 101, the same number as an unexplained write failure.
        QTest::newRow("disk full on close")
            << close << ENOSPC << int(QFileDevice::WriteError) << 101;
        QTest::newRow("locked by another program")
            << create << EBUSY << int(QFileDevice::OpenError) << 32;
        // With errno 0 the Qt error kind decides: ReadError gives 100, WriteError gives 101, and
        // PermissionsError gives 5.
        QTest::newRow("unknown cause, read error")
            << read << 0 << int(QFileDevice::ReadError) << 100;
        QTest::newRow("unknown cause, write error")
            << write << 0 << int(QFileDevice::WriteError) << 101;
        QTest::newRow("unknown cause, permissions")
            << create << 0 << int(QFileDevice::PermissionsError) << 5;
        // A write with neither an errno nor a Qt error still gives 101.
        QTest::newRow("unknown cause, nothing said on write")
            << write << 0 << int(QFileDevice::NoError) << 101;
        // EINTR is not one of the mapped causes, so it is ignored and ReadError gives 100.
        QTest::newRow("unrelated errno ignored")
            << read << EINTR << int(QFileDevice::ReadError) << 100;
    }
    void numbers() {
        QFETCH(int, operation);
        QFETCH(int, osError);
        QFETCH(int, fileError);
        QFETCH(int, number);
        QCOMPARE(InOut::numberFor(InOut::Operation(operation), osError,
                                  QFileDevice::FileError(fileError)),
                 number);
    }
};

QTEST_GUILESS_MAIN(TestInOutError)
#include "tst_inouterror.moc"
