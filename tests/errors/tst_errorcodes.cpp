/*
 * Tests ErrorCodeText, which looks up the text for a numeric code, and ErrorCodeTable, the
 * code-ordered list of rows it searches. Codes 0 to 255 are all listed, some of them only with the
 * no-description text. Higher codes appear only where listed, and three rows carry an empty text.
 * A code with no row gets a text built from the number itself.
 */
#include "errors/ErrorCodeTable.h"

#include <QTest>

#include <set>

class TestErrorCodes : public QObject {
    Q_OBJECT
private slots:
    // The rows cover described codes, gaps that hold the no-description text, codes sharing one
    // text, rows with an empty text, and codes with no row.
    void text_data() {
        QTest::addColumn<uint>("code");
        QTest::addColumn<QString>("text");
        const QString none = QStringLiteral("Нет описания ошибки");
        QTest::newRow("2 file not found") << 2u << "Файл не найден";
        QTest::newRow("103 file not open") << 103u << "Файл не открыт";
        QTest::newRow("219 invalid typecast") << 219u << "Неверное приведение типа";
        QTest::newRow("1 first described") << 1u << "Неверный номер DOS-функции";
        QTest::newRow("162 last of the device block") << 162u << "Аппаратный сбой";
        QTest::newRow("200 division by zero") << 200u << "Деление на ноль";
        QTest::newRow("0 no description") << 0u << none;
        QTest::newRow("14 gap between described codes") << 14u << none;
        QTest::newRow("218 gap before 219") << 218u << none;
        QTest::newRow("255 end of the first range") << 255u << none;
        QTest::newRow("53 network name") << 53u << "Сетевое имя не найдено";
        QTest::newRow("67 same text as 53") << 67u << "Сетевое имя не найдено";
        QTest::newRow("19 write protected") << 19u << "Диск защищен от записи";
        QTest::newRow("150 same text as 19") << 150u << "Диск защищен от записи";
        QTest::newRow("256 listed without description") << 256u << none;
        QTest::newRow("41628 listed without description") << 41628u << none;
        QTest::newRow("2768 floating text") << 2768u
                                            << "Число не является допустимым значением с "
                                               "плавающей точкой";
        QTest::newRow("14144 longest text") << 14144u
                                            << "Неверное значение ввода. Используйте клавишу "
                                               "escape, чтобы отменить изменения";
        QTest::newRow("31104 last boolean code") << 31104u << "Булево значение является числом";
        QTest::newRow("26128 division by 0 among data codes") << 26128u << "Ошибка деления на 0";
        QTest::newRow("65464 highest listed code") << 65464u << "Ошибка деления на 0";
        QTest::newRow("54224 field not found") << 54224u << "Требуемое поле в таблице не найдено";
        // A row listed with an empty text returns that empty text, not the no-description text or
        // the unknown-code text.
        QTest::newRow("22336 empty text") << 22336u << "";
        QTest::newRow("24672 empty text") << 24672u << "";
        QTest::newRow("300 unknown") << 300u << "Ошибка 300 (неизвестное значение)";
        QTest::newRow("65535 unknown") << 65535u << "Ошибка 65535 (неизвестное значение)";
        // 22337 sits next to the listed 22336 and must not pick up that row.
        QTest::newRow("22337 next to a listed code")
            << 22337u << "Ошибка 22337 (неизвестное значение)";
        // 70000 does not fit a 16-bit code, so it must not wrap around onto a listed row; its text
        // keeps the full number.
        QTest::newRow("70000 beyond 16 bits") << 70000u << "Ошибка 70000 (неизвестное значение)";
    }
    void text() {
        QFETCH(uint, code);
        QFETCH(QString, text);
        const QString actual = ErrorCodeText(code);
        QCOMPARE(actual, text);
        // Even an empty result must be a non-null QString.
        QVERIFY(!actual.isNull());
    }

    // The counts add up: 256 rows for codes 0 to 255 plus 218 higher codes make 474, and 108 of
    // the first 256 have a real description.
    void tableShape() {
        const std::vector<ErrorCodeRow>& table = ErrorCodeTable();
        QCOMPARE(table.size(), std::size_t(474));

        std::set<quint16> codes;
        int described = 0;
        int extended = 0;
        QList<quint16> empty;
        for (const ErrorCodeRow& row : table) {
            // insert returns false in second for a duplicate code, and that code is then printed
            // as the failure message.
            QVERIFY2(codes.insert(row.code).second, qPrintable(QString::number(row.code)));
            if (row.code <= 255 && row.text != QStringLiteral("Нет описания ошибки"))
                ++described;
            if (row.code > 255)
                ++extended;
            if (row.text.isEmpty())
                empty << row.code;
        }
        // Every code from 0 to 255 must have a row.
        for (int code = 0; code <= 255; ++code)
            QVERIFY(codes.count(quint16(code)));
        QCOMPARE(described, 108);
        QCOMPARE(extended, 218);
        QCOMPARE(empty, (QList<quint16>{22336, 22368, 24672}));
        // Ordered by code, as the lookup by bisection needs.
        QVERIFY(std::is_sorted(
            table.begin(), table.end(),
            [](const ErrorCodeRow& a, const ErrorCodeRow& b) { return a.code < b.code; }));
    }

    // Every row's code must be found by the lookup and give that row's own text, empty texts
    // included.
    void everyRowIsFound() {
        for (const ErrorCodeRow& row : ErrorCodeTable())
            QCOMPARE(ErrorCodeText(row.code), row.text);
    }
};

QTEST_GUILESS_MAIN(TestErrorCodes)
#include "tst_errorcodes.moc"
