// The lines of an FX price file taken on a thread of their own: over
// several batches they come exactly as taking each line in turn gives them.
#include "exchange/CsvFile.h"
#include "exchange/PriceForm.h"
#include "exchange/TakenLines.h"
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One line as it comes: number, kind, and a taken line's slots.
QString described(qsizetype number, TakenLines::Kind kind, const QStringView *texts)
{
    QString text = QString::number(number) + QLatin1Char(' ') + QString::number(int(kind));
    for (int k = 0; kind == TakenLines::Kind::Taken && k < PriceLine::kSlotCount; ++k)
        text += QLatin1Char('|') + texts[k].toString();
    return text;
}

// A file in the platform's ISO form: its header, bars, empty lines, and
// lines whose stamp is no time.
QString writeFile(const QTemporaryDir &dir, int bars)
{
    QByteArray bytes = "Time,Open,High,Low,Close,Tick_Volume,Spread,Real_Volume\r\n";
    for (int k = 0; k < bars; ++k) {
        const QTime time = QTime(0, 0).addSecs(60 * (k % 1440));
        bytes += QStringLiteral("2023-05-%1 %2,2013.%3,2015.11,2013.40,2014.39,4858,24,0\r\n")
                     .arg(11 + k / 1440)
                     .arg(time.toString(QStringLiteral("HH:mm:ss")))
                     .arg(k % 100, 2, 10, QLatin1Char('0'))
                     .toLatin1();
        if (k % 997 == 0)
            bytes += "\r\n";
        if (k % 3001 == 0)
            bytes += "2023-13-40 25:00:00,1,2,3,4,5,6,7\r\n";
    }
    const QString path = dir.filePath(QStringLiteral("USDJPY.CSV"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(bytes);
    return path;
}

} // namespace

class TestTakenLines : public QObject {
    Q_OBJECT

private slots:
    void comeAsEachLineTakenInTurn()
    {
        QTemporaryDir dir;
        const QString path = writeFile(dir, 10000);
        QVERIFY(!path.isEmpty());

        // Each line split and taken in turn.
        CsvFile::LineReader reader(path);
        const PriceForm::Recognised format = PriceForm::recognise(reader);
        QCOMPARE(format.form, PriceForm::Form::Iso);
        QStringList expected;
        CsvSplit::Fields fields;
        PriceLine::SlotViews views;
        QStringView line;
        for (qsizetype k = 0; reader.next(line); ++k) {
            PriceForm::split(format.form, line, fields);
            if (fields.isEmpty())
                continue;
            const TakenLines::Kind kind = k == format.header ? TakenLines::Kind::Header
                                          : PriceForm::take(format.form, fields.data(), fields.size(), views)
                                              ? TakenLines::Kind::Taken
                                              : TakenLines::Kind::Refused;
            expected << described(k, kind, views.data());
        }
        reader.rewind();

        QStringList came;
        int batches = 0;
        TakenLines taken(reader, format);
        while (const TakenLines::Batch *batch = taken.next()) {
            ++batches;
            for (const TakenLines::Line &l : batch->lines)
                came << described(l.number, l.kind, l.slotTexts.data());
        }
        QVERIFY(batches > 2);
        QCOMPARE(came.size(), expected.size());
        QCOMPARE(came, expected);
        QCOMPARE(expected.count(QStringLiteral("0 0")), 1); // the header
        QCOMPARE(int(std::count_if(expected.begin(), expected.end(),
                                   [](const QString &s) { return s.endsWith(QLatin1String(" 1")); })),
                 4); // the lines with no time
    }

    // Leaving after one batch while the thread waits for room stops it.
    void stopWhenTheCallerLeaves()
    {
        QTemporaryDir dir;
        const QString path = writeFile(dir, 40000);
        CsvFile::LineReader reader(path);
        const PriceForm::Recognised format = PriceForm::recognise(reader);
        TakenLines taken(reader, format);
        QVERIFY(taken.next());
    }
};

QTEST_GUILESS_MAIN(TestTakenLines)
#include "tst_takenlines.moc"
