/*
 * Tests WholeNumber's conversions and checked arithmetic. parse accepts an optional sign followed
 * by ASCII digits within the 32-bit range; anything else raises a ConversionError whose text
 * quotes the input as given. parse64 applies the same rule to 64 bits, and also accepts a leading
 * plus. add and subtract raise an error instead of wrapping, and parseOrZero reads an empty text
 * as zero.
 */
#include "store/Errors.h"
#include "store/WholeNumber.h"
#include <QtTest>
#include <limits>

class TestWholeNumber : public QObject {
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("digits") << "42" << true << 42;
        QTest::newRow("leading zero") << "07" << true << 7;
        QTest::newRow("negative") << "-15" << true << -15;
        QTest::newRow("max") << "2147483647" << true << 2147483647;
        // The minimum is written as -2147483647 - 1 so that no literal goes beyond int.
        QTest::newRow("min") << "-2147483648" << true << int(-2147483647 - 1);
        QTest::newRow("beyond max") << "2147483648" << false << 0;
        QTest::newRow("beyond min") << "-2147483649" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("sign only") << "-" << false << 0;
        QTest::newRow("sign inside") << "1-2" << false << 0;
        QTest::newRow("full-width digits") << "１２" << false << 0;
        QTest::newRow("decimal point") << "1.5" << false << 0;
        // A leading blank is refused: the text is not trimmed before parsing.
        QTest::newRow("blank") << " 1" << false << 0;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        // Invalid rows carry 0 only as filler; only the error text is checked for them.
        if (valid) {
            QCOMPARE(WholeNumber::parse(text), value);
            return;
        }
        try {
            WholeNumber::parse(text);
            QFAIL("no error raised");
        } catch (const ConversionError &e) {
            QCOMPARE(e.text(), QStringLiteral("'%1' は整数ではありません").arg(text));
        }
    }

    // The reaction table's reading: the same rule, to 64 bits.
    void parse64_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("value");
        QTest::newRow("past 32 bits") << "2147483648" << true << Q_INT64_C(2147483648);
        QTest::newRow("a price without its point") << "+1523456789012" << true << Q_INT64_C(1523456789012);
        QTest::newRow("max") << "9223372036854775807" << true << std::numeric_limits<qint64>::max();
        QTest::newRow("min") << "-9223372036854775808" << true << std::numeric_limits<qint64>::min();
        QTest::newRow("minus zero") << "-0" << true << qint64(0);
        // More digits than fit in 64 bits are still accepted here, because the value decides and
        // not the length: this text gives -42.
        QTest::newRow("leading zeros") << "-000000000000000000000042" << true << qint64(-42);
        QTest::newRow("beyond max") << "9223372036854775808" << false << qint64(0);
        QTest::newRow("beyond min") << "-9223372036854775809" << false << qint64(0);
        // Twenty digits lie beyond even the unsigned 64-bit range.
        QTest::newRow("twenty digits") << "18446744073709551616" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("sign only") << "+" << false << qint64(0);
        QTest::newRow("decimal point") << "15234567.89012" << false << qint64(0);
    }
    void parse64()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, value);
        if (valid) {
            QCOMPARE(WholeNumber::parse64(text), value);
            return;
        }
        try {
            WholeNumber::parse64(text);
            QFAIL("no error raised");
        } catch (const ConversionError &e) {
            QCOMPARE(e.text(), QStringLiteral("'%1' は整数ではありません").arg(text));
        }
    }

    void overflowRaisesInsteadOfWrapping()
    {
        QCOMPARE(WholeNumber::add(2147483646, 1), 2147483647);
        QCOMPARE(WholeNumber::subtract(-2147483647, 1), int(-2147483647 - 1));
        // Each step goes exactly one past a bound, 2147483647 + 1 or -2147483648 - 1, and must
        // raise the overflow error rather than wrap.
        for (auto step : {+1, -1}) {
            try {
                step > 0 ? WholeNumber::add(2147483647, 1) : WholeNumber::subtract(-2147483647 - 1, 1);
                QFAIL("no error raised");
            } catch (const ConversionError &e) {
                QCOMPARE(e.text(), QStringLiteral("整数のオーバーフロー"));
            }
        }
    }

    void emptyReadsAsZeroWhereAllowed()
    {
        // Only the empty text becomes 0; any other non-number still raises.
        QCOMPARE(WholeNumber::parseOrZero(QString()), 0);
        QVERIFY_THROWS_EXCEPTION(ConversionError, WholeNumber::parseOrZero(QStringLiteral("x")));
    }
};

QTEST_GUILESS_MAIN(TestWholeNumber)
#include "tst_wholenumber.moc"
