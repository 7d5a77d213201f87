/*
 * Tests how PriceForm recognises the form of an FX price file and how it takes a price line into
 * slots. CsvFile::lines splits the text into lines, and PriceForm::recognise reads the form and
 * the header's line index from them. taken() then splits the last line by that form and takes it,
 * giving the slots or nothing. Each expected text lists fifteen slots; prices lose their decimal
 * point and keep their digits, so 130.10 gives 13010.
 */
#include "exchange/CsvFile.h"
#include "exchange/PriceForm.h"
#include <QtTest>

using PriceForm::Form;
// Needed so that Form can serve as a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(PriceForm::Form)

namespace {

// Slots 14 to 28 of a line of the form, "-" for an empty slot, or "refused".
QString taken(Form form, QStringView line)
{
    // split() cuts the line by the form's separators and take() turns the fields into slots; an
    // empty optional means the line was refused whole.
    const std::optional<PriceLine::Slots> row = PriceForm::take(form, PriceForm::split(form, line));
    if (!row)
        return QStringLiteral("refused");
    QStringList shown;
    // An empty slot is shown as "-" so that it stays visible in the joined text and every slot
    // keeps its place.
    for (const QString &s : *row)
        shown << (s.isEmpty() ? QStringLiteral("-") : s);
    return shown.join(QLatin1Char(' '));
}

} // namespace

// Recognising the form of an FX price file and taking its lines.
class TestPriceForm : public QObject {
    Q_OBJECT
private slots:
    // A file's first lines give its form and header; its price line gives
    // these slots.
    void recogniseAndTake_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Form>("form");
        QTest::addColumn<int>("header");
        QTest::addColumn<QString>("expected");
        // The own form carries a second stamp after the prices, which fills the slots after the
        // four prices; the last slot stays empty.
        QTest::newRow("own form")
            << "2023/01/05,9:30,130.123,130.456,129.987,130.200,2023-01-05,09:30" << Form::Slashed << -1
            << "2023 01 05 09 30 130123 130456 129987 130200 2023 01 05 09 30 -";
        QTest::newRow("dotted dates") << "2009.01.05,12:49,1.36770,1.36780,1.36760,1.36760,8" << Form::Dotted << -1
                                      << "2009 01 05 12 49 136770 136780 136760 136760 - - - - - -";
        QTest::newRow("ISO stamps after their header")
            << "Time,Open,High,Low,Close,Tick_Volume,Spread,Real_Volume\n"
               "2023-05-11 21:00:00,2013.87,2015.11,2013.40,2014.39,4858,24,0"
            << Form::Iso << 0 << "2023 05 11 21 00 201387 201511 201340 201439 - - - - - -";
        QTest::newRow("ISO stamps without a header")
            << "2023-05-11 21:59:59,2013.87,2015.11,2013.40,2014.39" << Form::Iso << -1
            << "2023 05 11 21 59 201387 201511 201340 201439 - - - - - -";
        QTest::newRow("tab-separated, blank line before the header")
            << "\n<DATE>\t<TIME>\t<OPEN>\t<HIGH>\t<LOW>\t<CLOSE>\t<TICKVOL>\t<VOL>\t<SPREAD>\n"
               "2023.05.11\t21:00:00\t2013.87\t2015.11\t2013.40\t2014.39\t4858\t0\t24"
            << Form::Tabbed << 1 << "2023 05 11 21 00 201387 201511 201340 201439 - - - - - -";
        QTest::newRow("compact minute bars") << "20230102 170000;1.06950;1.06960;1.06940;1.06950;0" << Form::Compact
                                             << -1 << "2023 01 02 17 00 106950 106960 106940 106950 - - - - - -";
        QTest::newRow("Japanese, date and time in one column")
            << "日時,始値,高値,安値,終値\n2023/01/02 07:00,130.10,130.20,130.00,130.15" << Form::Japanese << 0
            << "2023 01 02 07 00 13010 13020 13000 13015 - - - - - -";
        // One-digit parts are padded: 1/2 becomes 01 02 and 7:05:30 becomes 07 05. The seconds are
        // dropped.
        QTest::newRow("Japanese, date and time apart, one-digit parts")
            << "日付,時刻,始値,高値,安値,終値,出来高\n2023/1/2,7:05:30,130.10,130.20,130.00,130.15,12" << Form::Japanese
            << 0 << "2023 01 02 07 05 13010 13020 13000 13015 - - - - - -";
        // Only the Japanese header makes slashed lines a form of their own:
        // without it the first line is a price line, as it always was.
        QTest::newRow("Japanese lines without their header")
            << "2023/01/02 07:00,130.10,130.20,130.00,130.15" << Form::Slashed << -1
            << "2023 01 02 07 00 13010 13020 13000 13015 - - - - - -";
        // A header other than the Japanese one is not recognised as a header, so the form stays
        // Slashed with header -1.
        QTest::newRow("another header before slashed lines")
            << "Date,Time,Open,High,Low,Close\n2023/01/02,07:00,1,2,3,4" << Form::Slashed << -1
            << "2023 01 02 07 00 1 2 3 4 - - - - - -";
        // The own form's first stamp: a part its taking leaves empty stays
        // empty and never makes the stamp impossible.
        QTest::newRow("own form, no slash in the date: month and day empty")
            << "2023-01-06,9:30,1" << Form::Slashed << -1 << "2023 - - 09 30 1 - - - - - - - - -";
        // The month is left empty, so day 31 is kept rather than refused for lack of a month.
        QTest::newRow("own form, no month: any day of some month")
            << "2023//31,23:59,1,2,3,4" << Form::Slashed << -1 << "2023 - 31 23 59 1 2 3 4 - - - - - -";
        // An empty time is taken as 00 00.
        QTest::newRow("own form, 29 February of a leap year, empty time")
            << "2024/2/29,,1,2,3,4" << Form::Slashed << -1 << "2024 02 29 00 00 1 2 3 4 - - - - - -";
        // Here the month 1 is padded to 01 but the day 5 stays as written.
        QTest::newRow("own form, a date alone") << "2023/1/5" << Form::Slashed << -1 << "2023 01 5 - - - - - - - - - - - -";
        // An empty expected text means only the recognition is checked; recogniseAndTake takes no
        // line then.
        QTest::newRow("a header alone") << "Time,Open,High,Low,Close" << Form::Slashed << -1 << "";
        QTest::newRow("empty file") << "" << Form::Slashed << -1 << "";
    }
    void recogniseAndTake()
    {
        QFETCH(QString, text);
        QFETCH(Form, form);
        QFETCH(int, header);
        QFETCH(QString, expected);
        const QList<QStringView> lines = CsvFile::lines(text);
        const PriceForm::Recognised recognised = PriceForm::recognise(lines);
        QCOMPARE(recognised.form, form);
        QCOMPARE(recognised.header, qsizetype(header));
        // The price line is always the last line of the text, after any header or blank line.
        if (!expected.isEmpty())
            QCOMPARE(taken(form, lines.last()), expected);
    }

    // A stamp that is no valid date and time of its form, or a line that
    // ends before its close, is refused whole; so is a line of the own form
    // whose first stamp names no real date and time.
    void refusedLines_data()
    {
        QTest::addColumn<Form>("form");
        QTest::addColumn<QString>("line");
        // Each row names the form directly: refusedLines takes the line without recognising a file
        // first.
        QTest::newRow("month 13") << Form::Dotted << "2009.13.05,12:49,1,2,3,4";
        QTest::newRow("30 February") << Form::Iso << "2023-02-30 10:00:00,1,2,3,4";
        QTest::newRow("29 February of a common year") << Form::Compact << "20230229 100000;1;2;3;4";
        QTest::newRow("hour 24") << Form::Tabbed << "2023.05.11\t24:00:00\t1\t2\t3\t4";
        QTest::newRow("minute 60") << Form::Japanese << "2023/01/02 07:60,1,2,3,4";
        // A second of 60 is refused rather than carried into the next minute.
        QTest::newRow("second 60, never rounded into the minute") << Form::Iso << "2023-05-11 21:59:60,1,2,3,4";
        QTest::newRow("one-digit month where two are written") << Form::Dotted << "2009.1.05,12:49,1,2,3,4";
        QTest::newRow("another date separator") << Form::Dotted << "2009/01/05,12:49,1,2,3,4";
        QTest::newRow("letter in the date") << Form::Iso << "2023-05-1x 21:00:00,1,2,3,4";
        QTest::newRow("five-digit compact time") << Form::Compact << "20230102 17000;1;2;3;4";
        // The Japanese form needs a time after the date; a price in its place does not count as
        // one.
        QTest::newRow("time missing") << Form::Japanese << "2023/01/02,130.1,130.2,130.0,130.1";
        QTest::newRow("time with a trailing part") << Form::Dotted << "2009.01.05,12:49:00:00,1,2,3,4";
        // Three prices where four are needed: the line ends before its close.
        QTest::newRow("no close") << Form::Compact << "20230102 170000;1;2;3";
        QTest::newRow("header line") << Form::Iso << "Time,Open,High,Low,Close";
        QTest::newRow("own form: month 13") << Form::Slashed << "2023/13/05,9:30,1,2,3,4";
        QTest::newRow("own form: 30 February") << Form::Slashed << "2023/2/30,9:30,1,2,3,4";
        QTest::newRow("own form: 29 February of a common year") << Form::Slashed << "2023/02/29,9:30,1,2,3,4";
        QTest::newRow("own form: day 0") << Form::Slashed << "2023/01/0,9:30,1,2,3,4";
        // The own form checks its first stamp as a real date, so year 0 is refused even though the
        // digits are well formed.
        QTest::newRow("own form: year 0") << Form::Slashed << "0000/01/05,9:30,1,2,3,4";
        QTest::newRow("own form: hour 25") << Form::Slashed << "2023/01/05,25:00,1,2,3,4";
        QTest::newRow("own form: hour 24") << Form::Slashed << "2023/01/05,24:00,1,2,3,4";
        QTest::newRow("own form: minute 60") << Form::Slashed << "2023/01/05,9:60,1,2,3,4";
        QTest::newRow("own form: letters in the year") << Form::Slashed << "abcd/01/05,9:30,1,2,3,4";
        QTest::newRow("own form: letter in the month") << Form::Slashed << "2023/0x/05,9:30,1,2,3,4";
        QTest::newRow("own form: kana in the day") << Form::Slashed << "2023/01/ｱｲ,9:30,1,2,3,4";
        QTest::newRow("own form: three-digit day") << Form::Slashed << "2023/01/005,9:30,1,2,3,4";
        QTest::newRow("own form: letter in the hour") << Form::Slashed << "2023/01/05,x:30,1,2,3,4";
        // The own form's time holds only hour and minute, unlike the ISO form, which takes
        // seconds.
        QTest::newRow("own form: seconds in the minute") << Form::Slashed << "2023/01/05,09:30:00,1,2,3,4";
        QTest::newRow("own form: time without a colon") << Form::Slashed << "2023/01/05,930,1,2,3,4";
        // Only ASCII digits count, so full-width digits are refused like letters.
        QTest::newRow("own form: full-width digits") << Form::Slashed << "2023/01/０５,9:30,1,2,3,4";
    }
    void refusedLines()
    {
        QFETCH(Form, form);
        QFETCH(QString, line);
        // Every line here must be refused whole, with no partial slots.
        QCOMPARE(taken(form, line), QStringLiteral("refused"));
    }
};

// Runs the tests under a core application without a GUI.
QTEST_GUILESS_MAIN(TestPriceForm)
#include "tst_priceform.moc"
