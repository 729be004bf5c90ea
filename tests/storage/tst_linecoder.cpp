// The line coder: worked examples, every code unit through a round trip, and the checks that
// make a damaged, shortened or moved line fail.
#include "core/Exceptions.h"
#include "storage/LineCoder.h"
#include "support/ScriptedMessages.h"

#include <QTest>

using namespace Storage;

namespace {

// The coded form of "True0031", shared by the encode and decode tables: encoding "True0031" must
// give exactly this line, and decoding it with key 31 must give "True0031" back.
const QString TrueLine = QStringLiteral("fbflFcfKfcfKBbfAfAcKldKldKFAcKqAcvP");

// How one decode ended: Plain for a non-empty result, Integrity when DecodeLine returned an empty
// string, and Conversion when it threw EConvertError.
enum class Outcome { Plain, Integrity, Conversion };

// Holds the outcome, then either the decoded text or the exception's message, and every message
// raised on the way.
struct Result {
    Outcome outcome;
    QString text;
    QStringList messages;
};

// Gives each case a fresh ScriptedMessages, so the messages compared are only those of this one
// call.
Result decode(const QString& coded, int key) {
    ScriptedMessages messages;
    try {
        const QString text = DecodeLine(coded, key, messages);
        return {text.isEmpty() ? Outcome::Integrity : Outcome::Plain, text,
                messages.takeMessages()};
    } catch (const EConvertError& e) {
        // The exception's message becomes the text so a table row can compare it, and any message
        // raised before the throw is still returned.
        return {Outcome::Conversion, e.message(), messages.takeMessages()};
    }
}

// Spells every run letter of a coded line as single digits: "c" (three 0s) becomes "000".
QString digitsOnly(const QString& coded) {
    // One group per digit: a letter's group gives the digit, and its place in the group plus one
    // gives the count. So "F" becomes one 6 and "V" two 9s. W, X, Y and Z are in no group, so they
    // are dropped.
    static const char* runs[] = {"abcde", "fghijk", "lmnop", "qrstu", "vwxyz",
                                 "ABCDE", "FGHIJ",  "KLMNO", "PQRST", "UV"};
    QString out;
    // Each character is looked up in every group; a character found in none adds nothing to the
    // result.
    for (const QChar c : coded)
        for (int d = 0; d < 10; ++d)
            for (int k = 0; runs[d][k] != '\0'; ++k)
                if (c == QLatin1Char(runs[d][k]))
                    out += QString(k + 1, QChar(u'0' + d));
    return out;
}

} // namespace

// Lets QTest::addColumn<Outcome> and QFETCH carry the enum through the data table.
Q_DECLARE_METATYPE(Outcome)

class LineCoderTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the plain text, the coded line or just its ending, and whether the whole
    // coded line must match.
    void encode_data() {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("codedEnd");
        QTest::addColumn<bool>("whole");
        // "abc" ends in no key digits; encoding does not need one, because only decoding checks
        // the key.
        QTest::newRow("abc") << "abc"
                             << "vbfvBbfvKcfvPAcfP" << true;
        QTest::newRow("True0031") << "True0031" << TrueLine << true;
        // "e" is five 0s and "a" one 0, so an empty text codes to six 0s.
        QTest::newRow("empty: six 0s") << ""
                                       << "ea" << true;
        // The length field 999996 holds five 9s, 1111110 six 1s.
        QTest::newRow("five 9s") << QString(166666, u'a') << "BVVUF" << false;
        QTest::newRow("six 1s") << QString(185185, u'a') << "Bka" << false;
        // 16666 × 6 = 99996 has five digits and 16667 × 6 = 100002 has six, so these two rows pin
        // the point where the length field grows.
        QTest::newRow("16,666 units: five-digit length") << QString(16666, u'a') << "BVVF" << false;
        QTest::newRow("16,667 units: six-digit length") << QString(16667, u'a') << "Bfdl" << false;
    }
    void encode() {
        QFETCH(QString, plain);
        QFETCH(QString, codedEnd);
        QFETCH(bool, whole);
        const QString coded = EncodeLine(plain);
        // Short rows are compared whole. Long rows are checked by their ending only, and on
        // failure the last 12 characters are printed.
        if (whole)
            QCOMPARE(coded, codedEnd);
        else
            QVERIFY2(coded.endsWith(codedEnd), qPrintable(coded.right(12)));
    }

    // Every code unit from 1 to 65535, line breaks and surrogates included, comes back.
    void everyCodeUnitRoundTrips() {
        ScriptedMessages messages;
        int key = 0;
        // Blocks of 4000 units, 1–4000, 4001–8000 and so on, with key 0 to 16. The last block
        // starts at 64001.
        for (int first = 1; first <= 0xFFFF; first += 4000, ++key) {
            QString plain;
            // std::min ends the last block at 0xFFFF instead of running past the last code unit.
            for (int u = first; u < std::min(first + 4000, 0x10000); ++u)
                plain += QChar(char16_t(u));
            // The block's key is appended as four digits (key 3 gives "0003"), since decoding
            // checks the key at the end of the text.
            plain += QString::number(key).rightJustified(4, u'0');
            QCOMPARE(DecodeLine(EncodeLine(plain), key, messages), plain);
        }
        // No block, surrogates and line breaks included, may leave a message.
        QCOMPARE(messages.takeMessages(), QStringList{});
    }

    void decode_data() {
        QTest::addColumn<QString>("coded");
        QTest::addColumn<int>("key");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("text");

        // Integrity rows expect an empty string as the text.
        const QString integrity;
        QTest::newRow("True0031 with its key") << TrueLine << 31 << Outcome::Plain << "True0031";
        // The right line with the wrong key fails the integrity check; it does not throw.
        QTest::newRow("another key") << TrueLine << 30 << Outcome::Integrity << integrity;
        // W and X are put at the start, in the middle and at the end; each is skipped wherever it
        // stands.
        QTest::newRow("W and X are ignored")
            << "W" + TrueLine.left(10) + "XW" + TrueLine.mid(10) + "X" << 31 << Outcome::Plain
            << "True0031";
        // A run letter and its digits spelt out decode alike, so the digits-only form gives the
        // same text.
        QTest::newRow("runs spelt as digits")
            << digitsOnly(TrueLine) << 31 << Outcome::Plain << "True0031";
        // A change to the last letter alone must be caught.
        QTest::newRow("a letter changed")
            << "fbflFcfKfcfKBbfAfAcKldKldKFAcKqAcvQ" << 31 << Outcome::Integrity << integrity;
        QTest::newRow("a letter dropped")
            << "fbflFcfKfcfKBbfAfAcKldKldKFAcKqAvP" << 31 << Outcome::Integrity << integrity;
        QTest::newRow("CR LF inside a line")
            << EncodeLine(u"one\r\ntwo\r\n0007") << 7 << Outcome::Plain << "one\r\ntwo\r\n0007";
        // An empty line and a line of ignored letters both count as an integrity failure, not a
        // conversion error.
        QTest::newRow("empty line") << "" << 0 << Outcome::Integrity << integrity;
        QTest::newRow("only W and X") << "WXXW" << 0 << Outcome::Integrity << integrity;
        // Six 0s leave no characters for the key, so converting the empty key text throws.
        QTest::newRow("ea: no key to read")
            << "ea" << 0 << Outcome::Conversion << "'' is not a valid integer value";
        // Y is not skipped the way W and X are: after the first character it throws, and the
        // message names it.
        QTest::newRow("Y after the first character")
            << TrueLine.left(5) + "Y" + TrueLine.mid(5) << 31 << Outcome::Conversion
            << "'Y' is not a valid integer value";
        QTest::newRow("blank at the end")
            << TrueLine + " " << 31 << Outcome::Conversion << "' ' is not a valid integer value";
        QTest::newRow("Cyrillic letter")
            << TrueLine + "ж" << 31 << Outcome::Conversion << "'ж' is not a valid integer value";
        // The first character holds the check digit (see blockBeyondLastCodeUnit). Z there fails
        // that check instead of throwing.
        QTest::newRow("Z as the first character only: check fails")
            << "Z" + TrueLine.mid(1) << 31 << Outcome::Integrity << integrity;
        // The key is taken from the text's last four characters, here "abcd", which is not a
        // number.
        QTest::newRow("key is not a number") << EncodeLine(u"abcd") << 0 << Outcome::Conversion
                                             << "'abcd' is not a valid integer value";
        // A text shorter than four characters is read whole as its key, so "31" passes with key
        // 31.
        QTest::newRow("short text read whole as key")
            << EncodeLine(u"31") << 31 << Outcome::Plain << "31";
        // Code unit 0 codes as six 0s, and decoding refuses that block as a character.
        QTest::newRow("code unit 0")
            << EncodeLine(QString(QChar(u'\0')) + "0000") << 0 << Outcome::Conversion
            << "'000000' is not a valid character code";
        // Shortest digit strings: "0" has no length field, "00" no key.
        QTest::newRow("a") << "a" << 0 << Outcome::Conversion << "'' is not a valid integer value";
        QTest::newRow("b") << "b" << 0 << Outcome::Conversion << "'' is not a valid integer value";
    }
    // Integrity rows must give an empty text and exactly one integrity message. Every other row
    // must give the expected text and no message.
    void decode() {
        QFETCH(QString, coded);
        QFETCH(int, key);
        QFETCH(Outcome, outcome);
        QFETCH(QString, text);
        const Result r = ::decode(coded, key);
        QCOMPARE(r.outcome, outcome);
        if (outcome == Outcome::Integrity) {
            QCOMPARE(r.text, QString());
            QCOMPARE(r.messages, QStringList{"Нарушена целостность данных\n\rЧтение данных "
                                             "невозможно!"});
        } else {
            QCOMPARE(r.text, text);
            QCOMPARE(r.messages, QStringList{});
        }
    }

    // A block beyond the last code unit, with the check digit and length field made right.
    void blockBeyondLastCodeUnit() {
        // The digits of "x0000" are taken spelt out. The six digits after the check digit are
        // overwritten with 999990, a block value above 0xFFFF. The string's size does not change,
        // so the length field still matches.
        QString digits = digitsOnly(EncodeLine(u"x0000"));
        digits.replace(1, 6, QStringLiteral("999990"));
        // The check digit is the sum of every digit after the first, mod 10; a sum of 47 would
        // give '7'. It is set so that only the bad block is left to fail.
        int sum = 0;
        for (int i = 1; i < digits.size(); ++i)
            sum += digits[i].digitValue();
        digits[0] = QChar(u'0' + sum % 10);
        const Result r = ::decode(digits, 0);
        QCOMPARE(r.outcome, Outcome::Conversion);
        QCOMPARE(r.text, QStringLiteral("'999990' is not a valid character code"));
    }

    // The longest line that can be read back, and one code unit more.
    void lengthLimit() {
        // MaxPlainLineLength code units in all, the four key digits "0012" included.
        const QString longest = QString(MaxPlainLineLength - 4, u'я') + "0012";
        ScriptedMessages messages;
        QCOMPARE(DecodeLine(EncodeLine(longest), 12, messages), longest);
        QCOMPARE(messages.takeMessages(), QStringList{});

        // One code unit more than the longest readable line.
        const QString tooLong = u'я' + longest;
        // DecodeLine gives an empty text and one message, which is the integrity path.
        QCOMPARE(DecodeLine(EncodeLine(tooLong), 12, messages), QString());
        QCOMPARE(messages.takeMessages().size(), 1);

        // DecodeLineChecked names the check that refused the line; here it must be Length.
        DecodeCheck check = DecodeCheck::Passed;
        DecodeLineChecked(EncodeLine(tooLong), 12, check);
        QCOMPARE(check, DecodeCheck::Length);
    }

    // A line of letters only, far longer than any line that can pass: refused by the length
    // check without keeping its digits.
    void hugeLine() {
        DecodeCheck check = DecodeCheck::Passed;
        // "a" is one 0 and each "k" six 1s, so this holds 60,000,001 digits.
        const QByteArray huge = "a" + QByteArray(10'000'000, 'k');
        QCOMPARE(DecodeLineChecked(QByteArrayView(huge), 0, check), QString());
        // Either refusal is accepted; the test asks only that the line is refused and gives an
        // empty text.
        QVERIFY(check == DecodeCheck::CheckDigit || check == DecodeCheck::Length);
    }

    // Bytes of a file line decode like the same text.
    void bytesDecodeLikeText() {
        // The Latin-1 bytes of TrueLine go through the byte overload and give the same text.
        DecodeCheck check = DecodeCheck::Passed;
        QCOMPARE(DecodeLineChecked(QByteArrayView(TrueLine.toLatin1()), 31, check),
                 QStringLiteral("True0031"));
        // Byte 0xFF is no coding letter, so the byte overload throws EConvertError just as the
        // text overload does.
        QVERIFY_THROWS_EXCEPTION(EConvertError,
                                 DecodeLineChecked(QByteArrayView("fb\xff"), 31, check));
    }
};

QTEST_GUILESS_MAIN(LineCoderTest)
#include "tst_linecoder.moc"
