/*
 * Checks CSV reading from bytes to fields. CsvFile decodes a file's bytes by their mark or as code
 * page 932, reads a whole file, splits a text into lines, and streams lines piece by piece through
 * LineReader with count(), next() and rewind(). CsvSplit splits a line either at commas alone or
 * at commas and blanks, and PriceLine::take maps the split fields to the fifteen price slots.
 * writeRead puts the test bytes in a temporary "f.CSV" and reads them back through CsvFile::read,
 * so the same file can be reopened by a LineReader.
 */
#include "exchange/CsvFile.h"
#include "exchange/CsvSplit.h"
#include "exchange/PriceLine.h"
#include "store/Errors.h"
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {

// The views point into their source text; they are copied into strings so the lists can be
// compared and printed.
QStringList texts(const QList<QStringView> &views)
{
    QStringList result;
    for (QStringView v : views)
        result << v.toString();
    return result;
}

// Problems are reported through the returned text rather than QVERIFY, because QVERIFY returns
// nothing and so cannot be used in a function that returns a value. An empty result means the
// write succeeded.
QByteArray writeRead(const QTemporaryDir &dir, const QByteArray &bytes, QString *text)
{
    const QString path = dir.filePath(QStringLiteral("f.CSV"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return "cannot write";
    file.close();
    *text = CsvFile::read(path);
    return QByteArray();
}

} // namespace

// Reading CSV files: encodings, lines, both splitting rules and the taking of
// the price fields.
class TestCsvReader : public QObject {
    Q_OBJECT
private slots:
    void encodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        const QString text = QStringLiteral("米ドル,ﾄﾞﾙ円");
        QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8() << text;
        // Each text is built from the marks FF FE (little-endian) and FE FF (big-endian). Each
        // QChar is then split into its low and high bytes, in the order the mark names.
        QByteArray le("\xFF\xFE"), be("\xFE\xFF");
        for (QChar c : text) {
            le += char(c.unicode() & 0xFF), le += char(c.unicode() >> 8);
            be += char(c.unicode() >> 8), be += char(c.unicode() & 0xFF);
        }
        QTest::newRow("UTF-16 LE") << le << text;
        QTest::newRow("UTF-16 BE") << be << text;
        // The code page 932 bytes carry no mark, yet they must decode to the same text.
        QTest::newRow("code page 932: kanji, half-width kana")
            << QByteArray::fromHex("95c48368838b2cc4ded9897e") << text;
        // No bytes decode to an empty text.
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void encodings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        // Each row is decoded both directly and through a file on disk.
        QCOMPARE(CsvFile::decode(bytes), text);
        QTemporaryDir dir;
        QString read;
        QCOMPARE(writeRead(dir, bytes, &read), QByteArray());
        QCOMPARE(read, text);
    }

    // A file read in blocks: characters cut at a block's end, in code page
    // 932 and in UTF-16, come out whole.
    void longFilesReadWhole_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // The expected text is 700002 characters long: "x", 700000 copies of one character, and a
        // final one.
        const QString text = QStringLiteral("x") + QString(700000, QChar(u'円')) + QStringLiteral("ｱ");
        // 1 + 2 × 700000 + 1 = 1400002 bytes. Two-byte characters after a one-byte start make some
        // block boundary fall inside a pair.
        QByteArray cp932("x");
        for (int k = 0; k < 700000; ++k)
            cp932 += "\x89\x7e";
        cp932 += "\xb1";
        QTest::newRow("code page 932") << cp932 << text;
        // The length 3 is passed explicitly, and the zero byte of 'x' is appended separately,
        // because a NUL inside a C string would end it. The result is the 2-byte mark, then 'x',
        // then 700000 two-byte characters and a last one: 1400004 bytes.
        QByteArray le("\xFF\xFEx", 3);
        le += '\0';
        for (int k = 0; k < 700000; ++k)
            le += "\x86\x51";
        le += "\x71\xff";
        QTest::newRow("UTF-16 LE") << le << text;
    }
    void longFilesReadWhole()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QTemporaryDir dir;
        QString read;
        QCOMPARE(writeRead(dir, bytes, &read), QByteArray());
        // Comparing the sizes first gives a short, readable failure before the whole
        // 700002-character texts are compared.
        QCOMPARE(read.size(), text.size());
        QVERIFY(read == text);
    }

    void missingFileNamesPathAndReason()
    {
        QTemporaryDir dir;
        // The path runs through folders that do not exist.
        const QString path = dir.filePath(QStringLiteral("FXﾃﾞｰﾀ/CSV/USDJPY.CSV"));
        try {
            CsvFile::read(path);
            QFAIL("no error");
        } catch (const FileError &e) {
            QVERIFY2(e.text().contains(path), qPrintable(e.text()));
            // Besides the path, the message carries the system's reason for the failed open.
            QVERIFY2(e.text().contains(QLatin1String("No such file")), qPrintable(e.text()));
        }
    }

    // Only an ordinary file is opened, by both readers: a FIFO would wait in
    // open() for ever and /dev/zero never ends. A link to an ordinary file
    // is read.
    void onlyOrdinaryFilesAreRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("read");
        QTest::newRow("FIFO") << "fifo" << false;
        QTest::newRow("folder") << "folder" << false;
        // The link is followed, so its target decides: /dev/zero is a device and is refused, while
        // an ordinary file behind a link is read.
        QTest::newRow("link to /dev/zero") << "zero" << false;
        QTest::newRow("link to an ordinary file") << "link" << true;
    }
    void onlyOrdinaryFilesAreRead()
    {
        QFETCH(QString, kind);
        QFETCH(bool, read);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("USDJPY.CSV"));
        const QString target = dir.filePath(QStringLiteral("target"));
        QFile plain(target);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("a\r\nb\r\n");
        plain.close();
        // mkfifo creates the pipe at the name the readers are given.
        if (kind == u"fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == u"folder")
            QVERIFY(QDir().mkdir(path));
        else
            QVERIFY(QFile::link(kind == u"zero" ? QStringLiteral("/dev/zero") : target, path));

        // Reader 0 reads the whole file; reader 1 is the LineReader, whose count of two covers the
        // lines "a" and "b".
        for (int reader = 0; reader < 2; ++reader) {
            try {
                if (reader == 0) {
                    QCOMPARE(CsvFile::read(path), QStringLiteral("a\r\nb\r\n"));
                } else {
                    CsvFile::LineReader lines(path);
                    QCOMPARE(lines.count(), qsizetype(2));
                }
                // This is reached only when no error was thrown, which is allowed only for the
                // readable case.
                QVERIFY(read);
            } catch (const FileError &e) {
                QVERIFY2(!read, qPrintable(e.text()));
                // Both readers give exactly this message, with the path in it.
                QCOMPARE(e.text(), QStringLiteral("ファイル %1 を読めません: 通常のﾌｧｲﾙではありません "
                                                  "(ﾌｫﾙﾀﾞ、FIFO、ﾃﾞﾊﾞｲｽなど)。CSVﾌｧｲﾙをその名前で置いてください")
                                       .arg(path));
            }
        }
    }

    void lines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // CR LF is one break, and a lone CR or LF is one break each. A break at the end adds no
        // empty last line, so "\r\n" gives one empty line and "a\n\rb" gives an empty line between
        // "a" and "b".
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("no break at the end") << "a" << QStringList{"a"};
        QTest::newRow("break at the end") << "a\r\n" << QStringList{"a"};
        QTest::newRow("CR LF, LF, CR") << "a\r\nb\nc\rd" << QStringList{"a", "b", "c", "d"};
        QTest::newRow("CR only") << "a\rb\r" << QStringList{"a", "b"};
        QTest::newRow("empty lines inside") << "a\n\nb\r\r\n" << QStringList{"a", "", "b", ""};
        QTest::newRow("LF CR is two breaks") << "a\n\rb" << QStringList{"a", "", "b"};
        QTest::newRow("one break") << "\r\n" << QStringList{""};
    }
    void lines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(texts(CsvFile::lines(text)), lines);
    }

    // Lines taken a piece at a time are the lines of the whole text, also
    // when a break, a CR LF or a character is cut at a piece's end (pieces
    // of 64 KiB), and so is their count.
    void lineReader_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A 65535-byte piece puts the next byte at offset 65535, the last byte of the first 64 KiB
        // piece. The CR there then sits at the end of that piece and its LF at the start of the
        // next.
        const QByteArray piece(65535, 'a');
        // The mark takes 2 bytes and the 32766 'a's take 65532 more, so the CR fills bytes
        // 65534–65535 and the LF starts the next piece at 65536.
        QByteArray le("\xFF\xFE");
        for (char c : QByteArray(32766, 'a') + "\r\nb\rc\n")
            le += c, le += '\0';
        QTest::newRow("breaks of every kind") << QByteArray("a\r\nb\nc\rd\n\nb\r\r\n\n\re");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one break") << QByteArray("\r\n");
        QTest::newRow("CR LF across pieces") << piece + "\r\nb";
        QTest::newRow("lone CR at a piece's end") << piece + "\rb\r";
        QTest::newRow("CR at the very end") << piece + "\r";
        // The first byte of the two-byte character falls on offset 65535 and its second byte on
        // the next piece.
        QTest::newRow("code page 932 character across pieces") << piece + "\x89\x7e\r\n\xb1";
        QTest::newRow("UTF-16 LE, CR LF across pieces") << le;
        QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBF") + QStringLiteral("円\n\nｱ\r").toUtf8();
        // Whatever the whole-file decode makes of a lead byte before a break or at the end, the
        // piecewise reader must make the same.
        QTest::newRow("code page 932 lead bytes before breaks and at the end") << QByteArray("a\x81\nb\x81\r\nc\x81");
        // A 200000-byte line spans four 64 KiB pieces.
        QTest::newRow("line over several pieces") << QByteArray(200000, 'x') + "\ny\n";
    }
    void lineReader()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        QString text;
        QCOMPARE(writeRead(dir, bytes, &text), QByteArray());
        const QStringList whole = texts(CsvFile::lines(text));
        CsvFile::LineReader reader(dir.filePath(QStringLiteral("f.CSV")));
        // count() is taken before any line is read and must equal the number of lines in the whole
        // text.
        QCOMPARE(reader.count(), whole.size());
        // The second pass checks that rewind() returns to the first line and yields the same lines
        // again.
        for (int pass = 0; pass < 2; ++pass) {
            QStringList taken;
            QStringView line;
            while (reader.next(line))
                taken << line.toString();
            QCOMPARE(taken, whole);
            reader.rewind();
        }
    }

    void split_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("commas");
        QTest::addColumn<QStringList>("blanks");
        QTest::newRow("empty") << "" << QStringList{} << QStringList{};
        // Blanks alone make one field under the comma rule and no field under the blank rule.
        QTest::newRow("blanks only") << " \t " << QStringList{" \t "} << QStringList{};
        QTest::newRow("plain") << "a,b,c" << QStringList{"a", "b", "c"} << QStringList{"a", "b", "c"};
        QTest::newRow("blanks belong to fields or separate")
            << " a , b" << QStringList{" a ", " b"} << QStringList{"a", "b"};
        QTest::newRow("date and time in one field")
            << "2023/01/05 09:30,130.1" << QStringList{"2023/01/05 09:30", "130.1"}
            << QStringList{"2023/01/05", "09:30", "130.1"};
        // Tabs and the control characters 0x01 and 0x1f count as blanks under the blank rule; the
        // comma rule keeps them inside the field.
        QTest::newRow("tab and control characters")
            << "a\tb\x01" "c\x1f" << QStringList{"a\tb\x01" "c\x1f"} << QStringList{"a", "b", "c"};
        // Between commas, a field of blanks alone stays as an empty field under the blank rule; it
        // does not vanish the way a line of blanks alone does.
        QTest::newRow("empty fields between commas")
            << "a,,b, ,c" << QStringList{"a", "", "b", " ", "c"} << QStringList{"a", "", "b", "", "c"};
        QTest::newRow("comma at the end") << "a," << QStringList{"a", ""} << QStringList{"a", ""};
        QTest::newRow("comma and blanks at the end") << "a , " << QStringList{"a ", " "} << QStringList{"a", ""};
        QTest::newRow("blanks at the end") << "a  " << QStringList{"a  "} << QStringList{"a"};
        QTest::newRow("comma at the start") << ",a" << QStringList{"", "a"} << QStringList{"", "a"};
        QTest::newRow("only commas") << ",," << QStringList{"", "", ""} << QStringList{"", "", ""};
        // Inside quotes, commas and blanks are kept, and a doubled quote becomes one quote.
        QTest::newRow("quoted with comma, blank and quote")
            << "\"a, \"\"b\"\"\",c" << QStringList{"a, \"b\"", "c"} << QStringList{"a, \"b\"", "c"};
        // Text after a closing quote becomes a field of its own under both rules.
        QTest::newRow("text after the closing quote")
            << "\"a\"b,c" << QStringList{"a", "b", "c"} << QStringList{"a", "b", "c"};
        // A quote that is never closed runs to the end of the line.
        QTest::newRow("quote never closed") << "\"a,b" << QStringList{"a,b"} << QStringList{"a,b"};
        QTest::newRow("quoted empty, then comma at end") << "\"\"," << QStringList{"", ""} << QStringList{"", ""};
        QTest::newRow("quote inside a plain field")
            << "a\"b,c" << QStringList{"a\"b", "c"} << QStringList{"a\"b", "c"};
        // Under the comma rule the blank comes first, so the quote does not open the field and
        // stays as text. The blank rule drops the blank, so the quoting applies.
        QTest::newRow("blanks before a quoted field")
            << "x, \"a b\"" << QStringList{"x", " \"a b\""} << QStringList{"x", "a b"};
    }
    void split()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, commas);
        QFETCH(QStringList, blanks);
        QCOMPARE(CsvSplit::atCommas(line), commas);
        QCOMPARE(CsvSplit::atCommasAndBlanks(line), blanks);
    }

    // Slots 14 to 28 of the line, "-" for an empty slot.
    void priceFields_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("taken");
        // Dates and times are split into year, month, day, hour and minute, with the hour padded
        // to two digits ("9" becomes "09"). Each point is taken out of the prices, so 130.123
        // becomes 130123. The second stamp fills the next five slots, and the last slot stays
        // empty.
        QTest::newRow("the example line")
            << "2023/01/05,9:30,130.123,130.456,129.987,130.200,2023-01-05,09:30"
            << "2023 01 05 09 30 130123 130456 129987 130200 2023 01 05 09 30 -";
        // The month is padded to two digits but the day is kept as written.
        QTest::newRow("one-digit month and day") << "2023/1/5" << "2023 01 5 - - - - - - - - - - - -";
        QTest::newRow("two-digit month and day") << "2023/12/25" << "2023 12 25 - - - - - - - - - - - -";
        // After the first four characters any separator is passed over; the month runs to the next
        // '/'.
        QTest::newRow("any separator after the year") << "2023-1/5" << "2023 01 5 - - - - - - - - - - - -";
        // Without a '/' after the year, both month and day stay empty.
        QTest::newRow("no / in the rest") << "2023-01-05" << "2023 - - - - - - - - - - - - - -";
        QTest::newRow("rest begins with /") << "2023//5" << "2023 - 5 - - - - - - - - - - - -";
        QTest::newRow("time 9:30") << "2023/01/05,9:30" << "2023 01 05 09 30 - - - - - - - - - -";
        QTest::newRow("time 12:05") << "2023/01/05,12:05" << "2023 01 05 12 05 - - - - - - - - - -";
        QTest::newRow("time 9:5") << "2023/01/05,9:5" << "2023 01 05 09 05 - - - - - - - - - -";
        // An empty time gives "00 00", and the field after it fills the first price slot.
        QTest::newRow("time empty") << "2023/01/05,,1" << "2023 01 05 00 00 1 - - - - - - - - -";
        QTest::newRow("time :30") << "2023/01/05,:30" << "2023 01 05 00 30 - - - - - - - - - -";
        // The minutes take everything after the first ':', so "09:30:00" gives "30:00".
        QTest::newRow("time 09:30:00") << "2023/01/05,09:30:00" << "2023 01 05 09 30:00 - - - - - - - - - -";
        QTest::newRow("time 9:") << "2023/01/05,9:" << "2023 01 05 09 00 - - - - - - - - - -";
        // Without a ':', the hour stays empty and the whole field goes to the minutes.
        QTest::newRow("time without :") << "2023/01/05,0930" << "2023 01 05 - 0930 - - - - - - - - - -";
        // With the ':' after the second character, the hour stays empty and the minutes are padded
        // to "04".
        QTest::newRow("time with : too late") << "2023/01/05,123:4" << "2023 01 05 - 04 - - - - - - - - - -";
        // Only the first point of a price is taken out: "1.234.5" gives "1234.5", ".5" gives "5"
        // and "5." gives "5".
        QTest::newRow("prices without a point, with two")
            << "2023/01/05,9:30,130,1.234.5,.5,5." << "2023 01 05 09 30 130 1234.5 5 5 - - - - - -";
        // The second stamp is taken differently from the first: "2023-1" gives "1" unpadded with
        // no day, and "9" fills the hour slot as written.
        QTest::newRow("short second stamp") << "2023/01/05,9:30,1,2,3,4,2023-1,9"
                                            << "2023 01 05 09 30 1 2 3 4 2023 1 - 9 - -";
        // Fields beyond the eighth are ignored, and the last slot stays empty.
        QTest::newRow("more than eight fields") << "2023/01/05,9:30,1,2,3,4,2023-01-05,09:30,x,y"
                                                << "2023 01 05 09 30 1 2 3 4 2023 01 05 09 30 -";
        // A year shorter than four characters is taken as it is.
        QTest::newRow("short first date") << "23" << "23 - - - - - - - - - - - - - -";
    }
    void priceFields()
    {
        QFETCH(QString, line);
        QFETCH(QString, taken);
        QStringList shown;
        // Empty slots are shown as "-", so each slot keeps its place in the joined text.
        for (const QString &s : PriceLine::take(CsvSplit::atCommasAndBlanks(line)))
            shown << (s.isEmpty() ? QStringLiteral("-") : s);
        QCOMPARE(shown.join(QLatin1Char(' ')), taken);
    }
};

QTEST_GUILESS_MAIN(TestCsvReader)
#include "tst_csvreader.moc"
