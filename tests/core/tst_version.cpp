// The version information embedded in the program file, and the short program version.
#include "core/Version.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Widens an ASCII text to UTF-16 little-endian bytes by appending a zero high byte after each
// character, which is how the key is stored in the file.
QByteArray utf16(const char* ascii) {
    QByteArray out;
    for (const char* p = ascii; *p; ++p) {
        out.append(*p);
        out.append('\0');
    }
    return out;
}

// Gives an empty array when the file cannot be opened.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The version block embedded in a program file, from its length field to its end.
QByteArray blockOf(const QByteArray& program) {
    // The block's 16-bit little-endian length sits six bytes before the key. A key before offset
    // 6, or none at all (-1), gives an empty result.
    const qsizetype key = program.indexOf(utf16("VS_VERSION_INFO"));
    if (key < 6)
        return {};
    // Low byte first: bytes 0x5C 0x03 give 0x035C = 860.
    const int length =
        static_cast<quint8>(program[key - 6]) | (static_cast<quint8>(program[key - 5]) << 8);
    // mid stops at the end of the file when the length runs past it.
    return program.mid(key - 6, length);
}

} // namespace

class VersionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void programFileCarriesItsVersion();
    void damagedOrMissingBlock_data();
    void damagedOrMissingBlock();
    void cutVersion_data();
    void cutVersion();

private:
    // The version block taken from this test program's own file; damagedOrMissingBlock_data builds
    // its samples from it.
    QByteArray m_block;
    // Holds the sample files; QTemporaryDir removes the directory when the test object is
    // destroyed.
    QTemporaryDir m_dir;
};

// Runs once before the other tests and fills m_block, which later data functions need to be
// non-empty.
void VersionTest::initTestCase() {
    QVERIFY(m_dir.isValid());
    // This test program links the same version layer as the program, so it carries the block.
    m_block = blockOf(readFile(QCoreApplication::applicationFilePath()));
    QVERIFY(!m_block.isEmpty());
}

void VersionTest::programFileCarriesItsVersion() {
    QCOMPARE(MyVersion(QCoreApplication::applicationFilePath()), QStringLiteral("1.3.0.0"));
    // The program itself.
    const QString program = QStringLiteral(SUDOGRAF_PROGRAM_FILE);
    QCOMPARE(MyVersion(program), QStringLiteral("1.3.0.0"));
    QCOMPARE(CutVersion(MyVersion(program)), QStringLiteral("1.3"));
}

void VersionTest::damagedOrMissingBlock_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");

    // 300 bytes of 'x' put around the block, so the block must be found away from the file's
    // start.
    const QByteArray filler(300, 'x');
    QTest::newRow("the block alone is read") << m_block << "1.3.0.0";
    QTest::newRow("the block amid other bytes is read") << filler + m_block + filler << "1.3.0.0";
    QTest::newRow("empty file") << QByteArray() << "";
    QTest::newRow("no block") << QByteArray(4096, '\x7f') << "";
    QTest::newRow("the root key without a block") << filler + utf16("VS_VERSION_INFO") << "";
    // Half the block is kept, with its length field still giving the full size.
    QTest::newRow("block cut short") << m_block.left(m_block.size() / 2) << "";

    QByteArray badSignature = m_block;
    // Zeroing the first byte of the first match breaks the signature that the row name refers to.
    const qsizetype fixed = badSignature.indexOf(QByteArray::fromHex("bd04effe"));
    badSignature[fixed] = 0;
    QTest::newRow("fixed part without its signature") << badSignature << "";

    QByteArray otherLanguage = m_block;
    // lastIndexOf takes the last match, the translation entry this row is about.
    const qsizetype translation = otherLanguage.lastIndexOf(QByteArray::fromHex("1904e304"));
    otherLanguage[translation] = 0x09; // 0409: no string table for it
    QTest::newRow("translation without a string table") << otherLanguage << "";

    QByteArray hugeLength = m_block;
    // Both length bytes set to 0xFF give 65535, far more than the sample holds.
    hugeLength[0] = '\xff';
    hugeLength[1] = '\xff';
    QTest::newRow("length beyond the file") << hugeLength << "";

    // A damaged copy first, then a sound one: the sound one is found.
    QTest::newRow("damaged copy before a sound one") << hugeLength + filler + m_block << "1.3.0.0";
}

void VersionTest::damagedOrMissingBlock() {
    QFETCH(QByteArray, content);
    const QString path = m_dir.filePath(QStringLiteral("sample.bin"));
    QFile file(path);
    // Truncate removes the previous row's bytes, so each row's file holds only its own content.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    // QTEST compares the result with the current row's "expected" column.
    QTEST(MyVersion(path), "expected");
}

// The text is cut at the second dot, and texts with fewer than two dots come back whole: ".1.2"
// gives ".1" because the leading dot counts as the first.
void VersionTest::cutVersion_data() {
    QTest::addColumn<QString>("fileVersion");
    QTest::addColumn<QString>("expected");

    QTest::newRow("four parts give two") << "1.3.0.0"
                                         << "1.3";
    QTest::newRow("one dot keeps the text") << "2.0"
                                            << "2.0";
    QTest::newRow("no dot keeps the text") << "7"
                                           << "7";
    QTest::newRow("three parts give two") << "10.25.3"
                                          << "10.25";
    QTest::newRow("leading dot counts") << ".1.2"
                                        << ".1";
    QTest::newRow("empty") << ""
                           << "";
}

void VersionTest::cutVersion() {
    QFETCH(QString, fileVersion);
    QTEST(CutVersion(fileVersion), "expected");
}

QTEST_MAIN(VersionTest)
#include "tst_version.moc"
