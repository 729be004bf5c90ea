// Two copies of the program saving, overwriting and deleting the same records in one folder at
// the same moments: no interleaving loses, damages or swaps a record.
#include "catalogue/RecordFolder.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TwoCopiesTest : public QObject {
    Q_OBJECT

private slots:
    void everyRecordWholeAndItsOwn_data() {
        QTest::addColumn<int>("rounds");
        QTest::addColumn<int>("seed");
        QTest::newRow("60 rounds") << 60 << 1;
        QTest::newRow("60 more") << 60 << 2;
    }
    void everyRecordWholeAndItsOwn() {
        QFETCH(int, rounds);
        QFETCH(int, seed);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QProcess copies[2];
        for (int k = 0; k < 2; ++k) {
            copies[k].setProcessChannelMode(QProcess::SeparateChannels);
            copies[k].start(QStringLiteral(SUDOGRAF_RECORD_SAVER),
                            {dir.path(), QString::number(k + 1), QString::number(rounds),
                             QString::number(seed)});
        }
        for (QProcess& copy : copies) {
            QVERIFY(copy.waitForFinished(100'000));
            const QByteArray errors = copy.readAllStandardError();
            qInfo("%s", copy.readAllStandardOutput().trimmed().constData());
            QVERIFY2(copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == 0,
                     errors.constData());
        }
        // Nothing is left behind: no temporary file, no lock.
        const QStringList left =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString& name : left)
            QVERIFY2(name.endsWith(".sdg") || name.startsWith("$go."), qPrintable(name));
    }
};

QTEST_GUILESS_MAIN(TwoCopiesTest)
#include "tst_twocopies.moc"
