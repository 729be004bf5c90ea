// The total of the upcoming payments: summed from the amount texts, shown with kopecks and
// the roubles grouped by three.
#include "catalogue/PaymentsTotal.h"
#include "core/Exceptions.h"

#include <QTest>

class PaymentsTotalTest : public QObject {
    Q_OBJECT

private slots:
    // Each row sums its amount texts with SumAmounts and expects GroupedTotalText to show the sum
    // with a comma before exactly two kopeck digits and an apostrophe between groups of three
    // rouble digits, counted leftwards from the comma.
    void groupedText_data() {
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("text");
        // An empty list sums to zero, which is still shown with both kopeck digits.
        QTest::newRow("nothing due") << QStringList{} << "0,00";
        QTest::newRow("whole") << QStringList{"50"} << "50,00";
        QTest::newRow("one decimal") << QStringList{"99,9"} << "99,90";
        QTest::newRow("hundreds") << QStringList{"500"} << "500,00";
        // Two amounts are added before formatting: 2500 + 2500 = 5000, shown as "5'000,00".
        QTest::newRow("thousands") << QStringList{"2500", "2500"} << "5'000,00";
        QTest::newRow("thousands, one decimal") << QStringList{"1234,5"} << "1'234,50";
        QTest::newRow("hundred thousands") << QStringList{"123456,78"} << "123'456,78";
        QTest::newRow("millions") << QStringList{"1234567,89"} << "1'234'567,89";
        QTest::newRow("hundred millions") << QStringList{"123456789,12"} << "123'456'789,12";
        QTest::newRow("billions") << QStringList{"1234567890,12"} << "1'234'567'890,12";
        // Thirteen rouble digits make five groups, and the kopecks must stay exact at that size.
        QTest::newRow("trillions") << QStringList{"1234567890123,45"} << "1'234'567'890'123,45";
        // Many kopeck amounts: the binary remainders of the additions never show.
        QTest::newRow("many small amounts") << QStringList(3000, "0,10") << "300,00";
        // In binary floating point 0.1 + 0.2 is not exactly 0.3, yet the expected text is "0,30".
        QTest::newRow("sum of cents") << QStringList{"0,1", "0,2"} << "0,30";
        // The minus sign stands before the first group, with no apostrophe after it.
        QTest::newRow("negative") << QStringList{"-1234,5"} << "-1'234,50";
    }
    void groupedText() {
        QFETCH(QStringList, amounts);
        QFETCH(QString, text);
        QCOMPARE(Catalogue::GroupedTotalText(Catalogue::SumAmounts(amounts)), text);
    }

    void caption() {
        // TotalCaption takes a number, not texts, and puts the same grouped text inside a fixed
        // caption with the currency after it.
        QCOMPARE(Catalogue::TotalCaption(0), QStringLiteral("Всего осталось оплатить: 0,00 руб."));
        QCOMPARE(Catalogue::TotalCaption(5000),
                 QStringLiteral("Всего осталось оплатить: 5'000,00 руб."));
    }

    // An amount that is not a number stops the summing with a conversion error.
    void amountThatIsNotANumber_data() {
        QTest::addColumn<QString>("amount");
        QTest::newRow("empty") << "";
        // Only the comma is accepted as the decimal separator: "12.50" throws.
        QTest::newRow("point") << "12.50";
        QTest::newRow("letters") << "abc";
    }
    void amountThatIsNotANumber() {
        QFETCH(QString, amount);
        // The first amount "100" is valid, so the throw comes from the second one, which is not
        // skipped.
        QVERIFY_THROWS_EXCEPTION(EConvertError,
                                 Catalogue::SumAmounts({QStringLiteral("100"), amount}));
    }
};

QTEST_APPLESS_MAIN(PaymentsTotalTest)
#include "tst_paymentstotal.moc"
