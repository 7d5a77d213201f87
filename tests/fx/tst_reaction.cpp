// The reaction table's matching of releases to prices, its summary, the
// fields it reads and the rows it reads from the database.
#include "fx/ReactionFields.h"
#include "fx/ReactionMatch.h"
#include "fx/ReactionSource.h"
#include "fx/ReactionSummary.h"
#include "fx/ReactionTable.h"
#include "fx/ScatterPick.h"
#include "store/Connection.h"
#include "store/Errors.h"
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <limits>

using namespace Reaction;

namespace {

// "Y/M/D H:M" with the parts as they are stored.
qint64 at(const QString &stamp)
{
    // Splits the stamp at its slashes, its space and its colon with lazy groups, so "2024/05/03
    // 21:30" gives "2024", "05", "03", "21" and "30". The parts are not checked here; minuteOf
    // gets them as stored, and the timesThatAreNone cases show the conversion error coming from
    // it.
    static const QRegularExpression form(QStringLiteral("^(.*?)/(.*?)/(.*?) (.*?):(.*?)$"));
    const QRegularExpressionMatch m = form.match(stamp);
    // The result counts minutes: readingTheDatabase expects 21:30 and 21:45 of one day to be 15
    // apart, and matching passes its hour offset times 60.
    return minuteOf(m.captured(1), m.captured(2), m.captured(3), m.captured(4), m.captured(5));
}

// "2024/05/03 21:30 15000": a price row.
std::vector<PriceBar> bars(const QStringList &lines)
{
    std::vector<PriceBar> prices;
    for (const QString &line : lines) {
        // The last space, not the first, ends the stamp, because the stamp has a space of its own:
        // in "2024/05/03 21:30 15000" it is at index 16, leaving "2024/05/03 21:30" and "15000".
        const int space = int(line.lastIndexOf(QLatin1Char(' ')));
        // The close is read as 64 bits, so prices past 32 bits keep their value.
        prices.push_back({at(line.left(space)), line.mid(space + 1).toLongLong()});
    }
    // Puts the bars in minute order, so the data rows may list their lines in any order.
    sortByTime(prices);
    return prices;
}

// Surprise, price at the release, then close and move of each horizon, "|" between.
QString figures(const Row &row, int horizons)
{
    QStringList cells;
    // Column 4 is the surprise, 5 the price at the release, then a close and a move for each
    // horizon. With one horizon c runs 4 to 7, four cells such as "-65|110|90|-20". Columns 0 to 3
    // are the stamp, RV, EV and CV, as the export header shows.
    for (int c = 4; c < 6 + 2 * horizons; ++c)
        cells << cellText(row, c);
    return cells.join(QLatin1Char('|'));
}

// A row with only what summarize reads here: a surprise and one move, for a single horizon.
Row rowOf(qint64 surprise, qint64 move)
{
    Row row;
    row.surprise = surprise;
    row.moves = {move};
    return row;
}

} // namespace

// Drives the matching, parsing, summary, scatter picking and database reading functions directly,
// without any window.
class TestReaction : public QObject {
    Q_OBJECT
private slots:
    // In each case the release's surprise is RV minus EV, the price is the close found at the
    // release minute, and a move is a horizon's close minus that price. A figure that cannot be
    // found leaves an empty cell between the bars.
    void matching_data()
    {
        QTest::addColumn<QStringList>("prices");
        QTest::addColumn<QString>("release"); // stamp as stored, RV and EV ("" for empty)
        QTest::addColumn<QString>("horizons");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("figures");
        // Half-hourly closes with a gap of three hours after 22:30, so some horizons find no
        // recent row.
        const QStringList hourly = {"2024/05/03 21:00 100", "2024/05/03 21:30 110", "2024/05/03 22:00 125",
                                    "2024/05/03 22:30 90", "2024/05/04 01:30 150"};
        // 175 − 240 = −65, the 21:30 close is 110, the 22:30 close 90, and 90 − 110 = −20.
        QTest::newRow("exact minute") << hourly << "2024/05/03 21:30 175 240" << "1h" << 0 << "-65|110|90|-20";
        // The release at 21:40 takes the 21:30 close, 110. At 15m, for 21:55, no close is
        // expected; at 1h, for 22:40, the 22:30 close 90 gives −20.
        QTest::newRow("the last row before")
            << hourly << "2024/05/03 21:40 175 240" << "15m,1h" << 0 << "-65|110|||90|-20";
        // Nothing is at or before 20:59, so the price and the move are empty, while 21:59 still
        // finds the 21:30 close, 110.
        QTest::newRow("no row before") << hourly << "2024/05/03 20:59 1 0" << "1h" << 0 << "1||110|";
        // The release takes 22:30's 90. At 1h, 23:45, the only earlier row is 22:30's and the
        // cells stay empty; at 4h, 02:45, the 01:30 close 150 gives a move of 60.
        QTest::newRow("a gap longer than the horizon")
            << hourly << "2024/05/03 22:45 1 0" << "1h,4h" << 0 << "1|90|||150|60";
        QTest::newRow("a row older than the release by more than the horizon is none")
            << hourly << "2024/05/04 00:00 1 0" << "1h,2h" << 0 << "1||||150|";
        // 02:00 takes the 01:30 close, 150, but 03:00 expects no close and so no move.
        QTest::newRow("after the last price row") << hourly << "2024/05/04 02:00 1 0" << "1h" << 0 << "1|150||";
        // The split leaves an empty fourth part, so EV has no value and the surprise cell is empty
        // while the prices still fill.
        QTest::newRow("empty EV") << hourly << "2024/05/03 21:30 175 " << "1h" << 0 << "|110|90|-20";
        // "5/3", "05/03" and "5/03" are one day. The 21:45 close, 120, is passed over because
        // 22:30 is exact: 130 − 110 = 20.
        QTest::newRow("one-digit day and month as stored")
            << QStringList{"2024/5/3 21:30 110", "2024/05/03 21:45 120", "2024/5/03 22:30 130"}
            << "2024/05/3 21:30 2 1" << "1h" << 0 << "1|110|130|20";
        // Prices in a server time 7 hours behind the releases.
        const QStringList server = {"2024/05/31 16:55 200", "2024/05/31 17:00 210", "2024/05/31 18:00 230"};
        // With 7 hours, the release at 00:00 of 1 June is read as 17:00 on 31 May, giving 210 and
        // an hour later 230.
        QTest::newRow("offset across midnight and a month end")
            << server << "2024/06/01 00:00 1 0" << "1h" << 7 << "1|210|230|20";
        QTest::newRow("the same without the offset") << server << "2024/06/01 00:00 1 0" << "1h" << 0 << "1|||";
        // −9 hours move the release from 23:00 on 31 December forward to 08:00 on 1 January,
        // matching 300 and then 320.
        QTest::newRow("a negative offset back across a year end")
            << QStringList{"2025/01/01 08:00 300", "2025/01/01 09:00 320"} << "2024/12/31 23:00 1 0" << "1h" << -9
            << "1|300|320|20";
    }

    void matching()
    {
        QFETCH(QStringList, prices);
        QFETCH(QString, release);
        QFETCH(QString, horizons);
        QFETCH(int, offset);
        QFETCH(QString, figures);
        // The stamp has a space of its own, so parts 0 and 1 are date and time, 2 is RV and 3 is
        // EV.
        const QStringList parts = release.split(QLatin1Char(' '));
        const std::vector<Horizon> spans = parseHorizons(horizons);
        // A release is built as {minute, RV, EV, CV}, here with no CV. The hour offset becomes
        // minutes because minutes are what at counts.
        const std::vector<Row> rows = match(bars(prices), {{at(parts[0] + ' ' + parts[1]), valueOf(parts[2]), valueOf(parts[3]), {}}},
                                            spans, offset * 60);
        QCOMPARE(int(rows.size()), 1);
        // The scope prefix reaches the helper, which the fetched QString of the same name hides.
        QCOMPARE(::figures(rows[0], int(spans.size())), figures);
    }

    // Values, prices and their differences of up to 64 bits; past them, an
    // error and never a wrapped figure.
    void arithmeticAtTheEdges_data()
    {
        // Both closes are an hour apart, and the release is at the first, so the move is the
        // second minus the first.
        QTest::addColumn<QString>("closes"); // at the release and an hour later
        QTest::addColumn<QString>("rv");
        QTest::addColumn<QString>("ev");
        QTest::addColumn<QString>("outcome"); // surprise, price, close and move, or the error
        const QString overflow = QStringLiteral("整数のオーバーフロー");
        // 2147483647 − (−1) = 2147483648, past 32 bits but exact in 64.
        QTest::newRow("surprise past the 32-bit top") << "100 110" << "2147483647" << "-1" << "2147483648|100|110|10";
        QTest::newRow("surprise past the 32-bit bottom")
            << "100 110" << "-2147483648" << "1" << "-2147483649|100|110|10";
        QTest::newRow("prices past 32 bits")
            << "1523456789012 1523456799012" << "1" << "0" << "1|1523456789012|1523456799012|10000";
        // 1 − 4294967296 = −4294967295.
        QTest::newRow("a move past 32 bits") << "4294967296 1" << "1" << "0" << "1|4294967296|1|-4294967295";
        QTest::newRow("surprise at the 64-bit top")
            << "1 1" << "9223372036854775806" << "-1" << "9223372036854775807|1|1|0";
        QTest::newRow("surprise at the 64-bit bottom")
            << "1 1" << "-9223372036854775807" << "1" << "-9223372036854775808|1|1|0";
        QTest::newRow("move at the 64-bit top")
            << "-1 9223372036854775806" << "1" << "0" << "1|-1|9223372036854775806|9223372036854775807";
        // 9223372036854775807 − (−1) is one past the 64-bit top, so the expected outcome is the
        // error text.
        QTest::newRow("surprise past the 64-bit top") << "1 1" << "9223372036854775807" << "-1" << overflow;
        QTest::newRow("surprise past the 64-bit bottom") << "1 1" << "-9223372036854775808" << "1" << overflow;
        // 9223372036854775806 − (−2) is one past the top, while −1 in the row above stays exactly
        // on it.
        QTest::newRow("move past the 64-bit top") << "-2 9223372036854775806" << "1" << "0" << overflow;
        QTest::newRow("move past the 64-bit bottom") << "1 -9223372036854775808" << "1" << "0" << overflow;
        // The value itself cannot be read as 64 bits, so valueOf fails before any subtraction.
        QTest::newRow("a value past 64 bits")
            << "1 1" << "9223372036854775808" << "0" << "'9223372036854775808' は整数ではありません";
    }

    void arithmeticAtTheEdges()
    {
        QFETCH(QString, closes);
        QFETCH(QString, rv);
        QFETCH(QString, ev);
        QFETCH(QString, outcome);
        const QStringList close = closes.split(QLatin1Char(' '));
        const std::vector<PriceBar> prices = {{at("2024/05/03 21:30"), close[0].toLongLong()},
                                              {at("2024/05/03 22:30"), close[1].toLongLong()}};
        // valueOf runs inside the try as well, so a value that cannot be read is compared like an
        // overflow: by its error text against the outcome.
        try {
            const std::vector<Row> rows
                = match(prices, {{at("2024/05/03 21:30"), valueOf(rv), valueOf(ev), {}}}, parseHorizons("1h"), 0);
            QCOMPARE(::figures(rows[0], 1), outcome);
        } catch (const ConversionError &e) {
            QCOMPARE(e.text(), outcome);
        }
    }

    // Releases keep their time order; several rows of one minute give the last one's close.
    void ordersAndTies()
    {
        // Given in the wrong order, and with the one-digit day 9 that would sort after 10 as text.
        // After the sort 9 May comes first.
        std::vector<Release> releases = {{at("2024/05/10 9:00"), 1, 0, {}}, {at("2024/05/9 9:00"), 2, 0, {}}};
        sortByTime(releases);
        // Two closes share 09:00; the expected cell 5 is the later line's, 11.
        const std::vector<Row> rows = match(bars({"2024/05/09 09:00 10", "2024/05/09 09:00 11", "2024/05/10 09:00 12"}),
                                            releases, parseHorizons("1h"), 0);
        QCOMPARE(cellText(rows[0], 0), QStringLiteral("2024/05/09 09:00"));
        QCOMPARE(cellText(rows[0], 5), QStringLiteral("11"));
        QCOMPARE(cellText(rows[1], 0), QStringLiteral("2024/05/10 09:00"));
    }

    // Each stamp should throw from at: a day the month lacks, hour 24, an empty part, and a
    // full-width digit.
    void timesThatAreNone_data()
    {
        QTest::addColumn<QString>("stamp");
        QTest::newRow("31 April") << "2024/04/31 10:00";
        QTest::newRow("hour 24") << "2024/04/30 24:00";
        QTest::newRow("empty minute") << "2024/04/30 10:";
        QTest::newRow("full-width digit") << "2024/０4/30 10:00";
    }

    void timesThatAreNone()
    {
        QFETCH(QString, stamp);
        try {
            at(stamp);
            // Reached only when no exception came, failing the case.
            QFAIL("no error");
        } catch (const ConversionError &e) {
            QCOMPARE(e.text(), QStringLiteral("'%1' は日付または時刻ではありません").arg(stamp));
        }
    }

    void horizonsAndOffset()
    {
        // Spaces round each item are dropped and an upper-case H is read as hours; the text keeps
        // "15m" without its spaces.
        const std::vector<Horizon> spans = parseHorizons(QStringLiteral(" 1h, 15m ,24H"));
        QCOMPARE(int(spans.size()), 3);
        QCOMPARE(spans[0].minutes, 60);
        QCOMPARE(spans[1].minutes, 15);
        QCOMPARE(spans[1].text, QStringLiteral("15m"));
        QCOMPARE(spans[2].minutes, 24 * 60);
        // An empty list, a trailing comma, zero, a fraction, a bare number, a bare unit and 169h
        // are each refused, though 24H passes.
        for (const char *bad : {"", "1h,", "0h", "1.5h", "90", "h", "169h"}) {
            try {
                parseHorizons(QString::fromUtf8(bad));
                QFAIL(bad);
            } catch (const ConversionError &e) {
                QVERIFY2(e.text().contains(QStringLiteral("は時間の長さではありません")), bad);
            }
        }
        // An empty offset is 0 and spaces are trimmed, but a fraction or 169 throws.
        QCOMPARE(parseOffsetHours(QString()), 0);
        QCOMPARE(parseOffsetHours(QStringLiteral(" -7 ")), -7);
        QVERIFY_THROWS_EXCEPTION(ConversionError, parseOffsetHours(QStringLiteral("1.5")));
        QVERIFY_THROWS_EXCEPTION(ConversionError, parseOffsetHours(QStringLiteral("169")));
    }

    void summary()
    {
        // Surprise and move: two positive surprises, two negative, one of 0, one without a move.
        std::vector<Row> rows = {rowOf(10, 30), rowOf(20, -10), rowOf(-10, -40), rowOf(-5, 0), rowOf(0, 5)};
        // The sixth row has no move; the count of 5 shows it is left out.
        rows.push_back(rowOf(3, 0));
        rows.back().moves = {std::nullopt};
        // Positive surprises 10 and 20 moved 30 and −10, mean 10; negative −10 and −5 moved −40
        // and 0, mean −20. Two of the four nonzero surprises moved the same way, 0.5.
        const Summary s = summarize(rows, 0);
        QCOMPARE(s.count, 5);
        QCOMPARE(*s.meanAfterPositive, 10.0);
        QCOMPARE(*s.meanAfterNegative, -20.0);
        QCOMPARE(*s.sameSign, 0.5);
        // Over the five pairs, including the surprise of 0, the deviations give 545 / √(580 ×
        // 2580) ≈ 0.44553.
        QVERIFY(qAbs(*s.correlation - 0.44553) < 1e-4);
        // Means carry a sign and one decimal, the share is a percentage, and the correlation has
        // two decimals.
        QCOMPARE(summaryText(rows, parseHorizons("1h")),
                 QStringLiteral("1h: 5件 平均変動 ｻﾌﾟﾗｲｽﾞ正 +10.0 / 負 -20.0  方向一致 50.0%  相関 0.45"));

        // One pair, or surprises that never vary, give no correlation; no surprise of a sign, no mean.
        const Summary one = summarize({rowOf(10, 30)}, 0);
        // One pair has no spread, so no correlation, and with no negative surprise there is no
        // negative mean.
        QVERIFY(!one.correlation && !one.meanAfterNegative);
        // Both surprises are 10, so their spread is zero and no correlation is given.
        QVERIFY(!summarize({rowOf(10, 30), rowOf(10, 40)}, 0).correlation);
        // Each missing figure prints as a dash.
        QCOMPARE(summaryText({}, parseHorizons("1h")),
                 QStringLiteral("1h: 0件 平均変動 ｻﾌﾟﾗｲｽﾞ正 - / 負 -  方向一致 -  相関 -"));

        // Moves far beyond what a double sums to the unit, cancelling but for 1.
        const qint64 huge = Q_INT64_C(1000000000000000000);
        // In doubles 1e18 + 1 is 1e18, so a plain running sum would lose the 1. The expected mean
        // of all three positive surprises is (1e18 + 1 − 1e18) / 3.
        const Summary cancelling = summarize({rowOf(1, huge), rowOf(2, 1), rowOf(3, -huge)}, 0);
        QCOMPARE(*cancelling.meanAfterPositive, 1.0 / 3);
    }

    // Surprises and moves far from 0 with a spread of a few units: the
    // distances from the means decide, as they do near 0. With x = base +
    // {1, 2, 3, 4, 5} and y = base + ys, the correlation is exactly ±0.8.
    void correlationOfLargeCloseValues_data()
    {
        // x deviations are −2 to 2. With ys 2,1,4,3,5 the y deviations are −1,−2,1,0,2: 8 / √(10 ×
        // 10) = 0.8. The order 5,3,4,1,2 gives −8, so −0.8.
        QTest::addColumn<qint64>("xBase");
        QTest::addColumn<qint64>("yBase");
        QTest::addColumn<QString>("ys");
        QTest::addColumn<double>("correlation");
        QTest::newRow("near 0") << qint64(0) << qint64(0) << "2,1,4,3,5" << 0.8;
        QTest::newRow("surprises near 1e9") << qint64(1000000000) << qint64(0) << "2,1,4,3,5" << 0.8;
        QTest::newRow("surprises near 1e12") << qint64(1000000000000) << qint64(-3) << "2,1,4,3,5" << 0.8;
        QTest::newRow("surprises and moves near 1e12")
            << qint64(1000000000000) << qint64(1000000000000) << "5,3,4,1,2" << -0.8;
        QTest::newRow("negative surprises near -1e12") << qint64(-1000000000000) << qint64(7) << "2,1,4,3,5" << 0.8;
        // The largest x, base + 5, is 2 below the 64-bit top, and the smallest y, base + 1, stays
        // above the bottom.
        QTest::newRow("near the 64-bit edges")
            << qint64(9223372036854775800) << qint64(-9223372036854775800) << "5,3,4,1,2" << -0.8;
    }

    void correlationOfLargeCloseValues()
    {
        QFETCH(qint64, xBase);
        QFETCH(qint64, yBase);
        QFETCH(QString, ys);
        QFETCH(double, correlation);
        std::vector<Row> rows;
        const QStringList y = ys.split(QLatin1Char(','));
        for (int k = 0; k < 5; ++k)
            rows.push_back(rowOf(xBase + k + 1, yBase + y[k].toLongLong()));
        const Summary s = summarize(rows, 0);
        QVERIFY(s.correlation);
        QVERIFY2(qAbs(*s.correlation - correlation) < 1e-9, qPrintable(QString::number(*s.correlation)));
        // Every surprise of one sign: the mean move is that of all five, base + 3.
        const std::optional<double> &mean = xBase + 1 > 0 ? s.meanAfterPositive : s.meanAfterNegative;
        QCOMPARE(*mean, double(yBase + 3));
    }

    void exportText()
    {
        // RV 175, no EV and a CV of 165: the surprise stays empty, since no EV is given.
        std::vector<Row> rows = match(bars({"2024/05/03 21:30 110", "2024/05/03 22:30 130"}),
                                      {{at("2024/05/03 21:30"), 175, {}, 165}}, parseHorizons("1h"), 0);
        // Commas between fields, an empty field for each missing value, and CR LF after every
        // line, the header included.
        QCOMPARE(Reaction::exportText(rows, parseHorizons("1h")),
                 QStringLiteral("発表日時,結果値,期待値,補正値,ｻﾌﾟﾗｲｽﾞ,発表時価格,1h後価格,1h変動\r\n"
                                "2024/05/03 21:30,175,,165,,110,130,20\r\n"));
    }

    // The scatter point under the mouse, in pixels of unequal scales: x 2
    // pixels per unit, y 10.
    void pointUnderTheMouse_data()
    {
        QTest::addColumn<QPointF>("mouse");
        QTest::addColumn<int>("point");
        QTest::newRow("on a point") << QPointF(10, 5) << 1;
        // 1.5 units × 2 px and 0.3 × 10 px are each 3 px, about 4.24 px from the point, within the
        // radius of 5.
        QTest::newRow("inside its marker") << QPointF(11.5, 5.3) << 1;        // 3 and 3 pixels off
        // Exactly 5 px is still a hit, so the radius counts as inside.
        QTest::newRow("on its marker's edge") << QPointF(12.5, 5) << 1;       // 5 pixels off
        QTest::newRow("outside every marker") << QPointF(13, 5) << -1;        // 6 pixels off
        QTest::newRow("far in y, near in x") << QPointF(10, 5.6) << -1;       // 6 pixels off
        // (0,0) is 3 px away and (−2,0) only 1 px, so the nearer point, index 3, wins.
        QTest::newRow("the nearer of two markers") << QPointF(-1.5, 0) << 3;  // 3 and 1 pixels off
        // Points 4 and 5 coincide; the lower index is expected.
        QTest::newRow("two points at one place: the first") << QPointF(30, 1) << 4;
    }
    void pointUnderTheMouse()
    {
        QFETCH(QPointF, mouse);
        QFETCH(int, point);
        const QList<QPointF> points{{0, 0}, {10, 5}, {-100, 40}, {-2, 0}, {30, 1}, {30, 1}};
        QCOMPARE(int(pointUnder(points, mouse, QPointF(2, 10), 5)), point);
        // An empty list gives −1 wherever the mouse is.
        QCOMPARE(int(pointUnder({}, mouse, QPointF(2, 10), 5)), -1);
    }

    // The rows come from a select in one pass: stamps as stored, close
    // prices stored as integers or texts, and the errors of a bad row.
    void readingTheDatabase()
    {
        // The database lives in a temporary folder that is removed when dir leaves scope.
        QTemporaryDir dir;
        Connection db;
        db.open(dir.filePath(QStringLiteral("SQDB.DB")));
        db.execute(QStringLiteral("create table AFX (FID Integer, DYL nchar(4), DML nchar(2), DDL nchar(2), "
                                  "HHL nchar(2), HML nchar(2), CV Integer)"));
        // The first close is stored as an integer and the second as text; the day '3' has one
        // digit.
        db.execute(QStringLiteral("insert into AFX values (1, '2024', '05', '3', '21', '30', 15000), "
                                  "(1, '2024', '05', '03', '21', '45', '15010'), (2, '2024', '05', '03', '22', '00', 1)"));
        // FID 2's row is left out by the where clause, so two bars are expected.
        const std::vector<PriceBar> prices = readPrices(db, QStringLiteral(" select DYL, DML, DDL, HHL, HML, CV from AFX where FID = 1"));
        QCOMPARE(int(prices.size()), 2);
        QCOMPARE(prices[0].minute, at("2024/05/03 21:30"));
        QCOMPARE(prices[0].close, 15000);
        QCOMPARE(prices[1].minute - prices[0].minute, 15);
        QCOMPARE(prices[1].close, 15010);

        // Close prices past 32 bits, stored as integers or texts.
        db.execute(QStringLiteral("insert into AFX values (5, '2024', '05', '03', '21', '30', 1523456789012), "
                                  "(5, '2024', '05', '03', '21', '45', '-4294967296')"));
        // select * still works: the columns are looked up by name, as the error for a missing DY
        // shows.
        const std::vector<PriceBar> wide = readPrices(db, QStringLiteral(" select * from AFX where FID = 5"));
        QCOMPARE(int(wide.size()), 2);
        QCOMPARE(wide[0].close, Q_INT64_C(1523456789012));
        QCOMPARE(wide[1].close, Q_INT64_C(-4294967296));

        // 30 February is no date, and '150.02' is no integer; each should stop the read.
        db.execute(QStringLiteral("insert into AFX values (3, '2024', '02', '30', '10', '00', 5), "
                                  "(4, '2024', '02', '03', '10', '00', '150.02')"));
        const QString select = QStringLiteral(" select * from AFX where FID = %1");
        QVERIFY_THROWS_EXCEPTION(ConversionError, readPrices(db, select.arg(3)));
        try {
            readPrices(db, select.arg(4));
            QFAIL("no error");
        } catch (const ConversionError &e) {
            QCOMPARE(e.text(), QStringLiteral("'150.02' は整数ではありません"));
        }
        try {
            // AFX has no DY column, so reading releases from it is a database error rather than a
            // conversion error.
            readReleases(db, select.arg(1));
            QFAIL("no error");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.text(), QStringLiteral("フィールド 'DY' が見つかりません"));
        }

        db.execute(QStringLiteral("create table AINDX (DY nchar(4), DM nchar(2), DD nchar(2), HH nchar(2), "
                                  "HM nchar(2), RV Integer, EV Integer, CV Integer)"));
        // NULL gives an empty value. RV 2147483648 is past 32 bits, and EV as text is the 64-bit
        // bottom.
        db.execute(QStringLiteral("insert into AINDX values ('2024', '5', '3', '21', '30', 175, NULL, -3), "
                                  "('2024', '5', '3', '22', '30', 2147483648, '-9223372036854775808', NULL)"));
        const std::vector<Release> releases = readReleases(db, QStringLiteral(" select * from AINDX"));
        QCOMPARE(int(releases.size()), 2);
        QCOMPARE(releases[0].minute, at("2024/05/03 21:30"));
        QCOMPARE(*releases[0].rv, 175);
        QVERIFY(!releases[0].ev);
        QCOMPARE(*releases[0].cv, -3);
        QCOMPARE(*releases[1].rv, Q_INT64_C(2147483648));
        QCOMPARE(*releases[1].ev, std::numeric_limits<qint64>::min());
        // A missing table throws a database error, as a missing column does.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, readPrices(db, QStringLiteral(" select * from NOTABLE")));
    }
};

// No window is created, so the test runs without a display.
QTEST_GUILESS_MAIN(TestReaction)
#include "tst_reaction.moc"
