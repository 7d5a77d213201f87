/*
 * Checks the rule for a CSV file name, CSVNM. refusal() returns an empty text for an acceptable
 * name or a fixed reason for a refused one. checked() returns an acceptable name unchanged; for a
 * refused one it throws FileError, whose message starts with the caller's prefix, quotes the name
 * and gives the same reason in parentheses. The last test checks that control characters in the
 * quoted name are written as codes.
 */
#include "exchange/CsvFileName.h"
#include "store/Errors.h"
#include <QtTest>

class TestCsvFileName : public QObject {
    Q_OBJECT
private slots:
    // A CSVNM names a file in its folder and nothing else.
    void rule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        // An empty refusal marks a name that must be accepted.
        const QString none;
        const QString folderStep = QStringLiteral("「/」と「\\」はﾌｫﾙﾀﾞの区切りです");
        const QString control = QStringLiteral("制御文字があります");
        QTest::newRow("plain") << QStringLiteral("USNFP") << none;
        QTest::newRow("half-width kana") << QStringLiteral("ﾀﾝｶﾝ") << none;
        // Points are refused only when the name is exactly "." or ".."; "a..b.c" and "..." are
        // accepted.
        QTest::newRow("points inside") << QStringLiteral("a..b.c") << none;
        QTest::newRow("three points") << QStringLiteral("...") << none;
        QTest::newRow("blank inside") << QStringLiteral("US NFP") << none;
        QTest::newRow("empty") << QString() << QStringLiteral("名前がありません");
        QTest::newRow("point") << QStringLiteral(".") << QStringLiteral("「.」と「..」はﾌｫﾙﾀﾞを指します");
        QTest::newRow("two points") << QStringLiteral("..") << QStringLiteral("「.」と「..」はﾌｫﾙﾀﾞを指します");
        // A slash or a backslash anywhere in the name is refused, whether it leads, trails or sits
        // inside.
        QTest::newRow("a price file") << QStringLiteral("../../FXﾃﾞｰﾀ/CSV/USDJPY") << folderStep;
        QTest::newRow("absolute") << QStringLiteral("/tmp/x") << folderStep;
        QTest::newRow("trailing slash") << QStringLiteral("x/") << folderStep;
        QTest::newRow("backslash") << QStringLiteral("..\\x") << folderStep;
        QTest::newRow("NUL") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << control;
        QTest::newRow("tab") << QStringLiteral("a\tb") << control;
        QTest::newRow("line feed") << QStringLiteral("a\n") << control;
        // DEL and the C1 code 0x85 count as control characters too, alongside NUL, tab and line
        // feed.
        QTest::newRow("DEL") << QStringLiteral("a\x7f") << control;
        QTest::newRow("C1 control") << QStringLiteral("a") + QChar(0x85) << control;
    }
    void rule()
    {
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        QCOMPARE(CsvFileName::refusal(name), refusal);
        if (refusal.isEmpty()) {
            // An accepted name comes back from checked() exactly as it was given.
            QCOMPARE(CsvFileName::checked(name, QStringLiteral("経済指標 'A' の")), name);
            return;
        }
        try {
            CsvFileName::checked(name, QStringLiteral("経済指標 'A' の"));
            QFAIL("accepted");
        } catch (const FileError &e) {
            QVERIFY2(e.text().startsWith(QStringLiteral("経済指標 'A' のCSVﾌｧｲﾙ名 '")), qPrintable(e.text()));
            // The reason appears in parentheses after "は使えません", followed by the hint that begins
            // "ﾃｰﾌﾞﾙ表で".
            QVERIFY2(e.text().contains(QStringLiteral("は使えません (") + refusal + QStringLiteral(")。ﾃｰﾌﾞﾙ表で")),
                     qPrintable(e.text()));
        }
    }

    // A control character shows as its code, so that the box shows it.
    void messageShowsAControlCharacterAsItsCode()
    {
        try {
            // No prefix is given here, so the message begins with "CSVﾌｧｲﾙ名". The NUL and the tab
            // appear as \x00 and \x09 in the quoted name.
            CsvFileName::checked(QStringLiteral("a") + QChar(0) + QStringLiteral("\tb"));
            QFAIL("accepted");
        } catch (const FileError &e) {
            QVERIFY2(e.text().startsWith(QStringLiteral("CSVﾌｧｲﾙ名 'a\\x00\\x09b' は使えません")), qPrintable(e.text()));
        }
    }
};

QTEST_GUILESS_MAIN(TestCsvFileName)
#include "tst_csvfilename.moc"
