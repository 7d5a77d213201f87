#include "FullFileSystem.h"
#include "TestMain.h"
#include "WindowFixture.h"
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <cerrno>
#include <sys/stat.h>

namespace {

// Five indicators: one with three releases (two at the same time), one with
// the id 9, one with a half-width kana file name, one whose file is "CLN",
// and one without releases.
const QStringList kSeed = {
    QStringLiteral("insert into AAEIL (CNT, IID, IXNM, CSVNM) values "
                   "(1, 3, '米国雇用統計', 'USEMP'), (2, 9, '区切り', 'SEP'), (3, 5, '日銀短観', 'ﾀﾝｶﾝ'), "
                   "(4, 7, 'ISM製造業', 'CLN'), (5, 8, '空', 'EMPTY')"),
    QStringLiteral("insert into AINDX (CNT, IID, IXNM, DY, DM, DD, HH, HM, RV, EV, CV, TYO) values "
                   "(12, 3, '米国雇用統計', '2024', '05', '03', '21', '30', 175, 240, 165, 'ﾒﾓ'), "
                   "(11, 3, '米国雇用統計', '2024', '04', '05', '21', '30', -5, NULL, NULL, ''), "
                   "(10, 3, '米国雇用統計', '2024', '04', '05', '21', '30', 303, 214, NULL, NULL), "
                   "(20, 9, '区切り', '2024', '01', '01', '00', '00', 1, 1, 1, NULL), "
                   "(30, 5, '日銀短観', '2024', '04', '01', '08', '50', 13, 12, NULL, NULL), "
                   "(40, 7, 'ISM製造業', '2024', '05', '01', '23', '00', 492, 500, NULL, NULL)"),
};

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("(missing)");
    return file.readAll();
}

QString valueFile(WindowFixture &f, const QString &name)
{
    return f.folder.file(QStringLiteral("経済指標/CSV/") + name + QStringLiteral(".CSV"));
}

// Old value files of the names, and an old price file USDJPY, each holding
// "old" and CR LF; their paths.
QStringList oldFiles(WindowFixture &f, const QStringList &names)
{
    QStringList paths;
    for (const QString &name : names)
        paths << valueFile(f, name);
    QDir().mkpath(f.folder.file(QStringLiteral("FXﾃﾞｰﾀ/CSV")));
    paths << f.folder.file(QStringLiteral("FXﾃﾞｰﾀ/CSV/USDJPY.CSV"));
    QDir().mkpath(f.folder.file(QStringLiteral("経済指標/CSV")));
    for (const QString &path : paths) {
        QFile old(path);
        if (old.open(QIODevice::WriteOnly))
            old.write("old\r\n");
    }
    return paths;
}

void setRemark(WindowFixture &f, int cnt, const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    f.dm->csq.execute(QStringLiteral("update AINDX set TYO = '%1' where CNT = %2").arg(quoted).arg(cnt));
}

// Presses the progress dialog's キャンセル as soon as its label names the
// file: the dialog takes timers while it is not yet shown.
void cancelOnceAt(WindowFixture &f, const QString &fileName)
{
    auto *poll = new QTimer(f.window.get());
    QObject::connect(poll, &QTimer::timeout, poll, [&f, fileName, poll] {
        auto *dialog = f.window->findChild<QProgressDialog *>();
        auto *label = dialog ? dialog->findChild<QLabel *>() : nullptr;
        if (label && label->text().contains(fileName)) {
            dialog->cancel();
            poll->deleteLater();
        }
    });
    poll->start(0);
}

// A click as the user gives it, so that an error ends in the error box.
void press(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class TestValueFiles : public QObject {
    Q_OBJECT
private slots:
    void writesEveryIndicatorButTheId9ByteForByte()
    {
        WindowFixture f(kSeed);
        f.start();
        TVostrelF &w = *f.window;
        press(w.a203cwB);

        QVERIFY(f.boxes.errors.isEmpty());
        const QString folder = f.folder.file(QStringLiteral("経済指標/CSV"));
        QCOMPARE(f.boxes.messages, (QStringList{folder + QStringLiteral("  CSVﾌｧｲﾙに書出します"),
                                                QStringLiteral("CSVﾌｧｲﾙ書込終了")}));
        // Ordered by date and time, then CNT; NULL an empty field; code page
        // 932 without a mark; CR LF after every line, the last one included.
        const QByteArray kanji = QByteArray::fromHex("95c48d918cd99770939d8c76");
        QCOMPARE(bytesOf(valueFile(f, QStringLiteral("USEMP"))),
                 QByteArray("10,3,") + kanji + ",2024,04,05,21,30,303,214,,\r\n"
                     + "11,3," + kanji + ",2024,04,05,21,30,-5,,,\r\n"
                     + "12,3," + kanji + ",2024,05,03,21,30,175,240,165," + QByteArray::fromHex("d2d3") + "\r\n");
        QCOMPARE(bytesOf(valueFile(f, QStringLiteral("ﾀﾝｶﾝ"))),
                 QByteArray("30,5,") + QByteArray::fromHex("93fa8be2925a8acf") + ",2024,04,01,08,50,13,12,,\r\n");
        QCOMPARE(bytesOf(valueFile(f, QStringLiteral("CLN"))),
                 QByteArray("40,7,") + QByteArray::fromHex("49534d90bb91a28bc6") + ",2024,05,01,23,00,492,500,,\r\n");
        QCOMPARE(bytesOf(valueFile(f, QStringLiteral("EMPTY"))), QByteArray());
        // Nothing else in the folder: no file of the id 9, no temporary file.
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
                 (QStringList{QStringLiteral("CLN.CSV"), QStringLiteral("EMPTY.CSV"), QStringLiteral("USEMP.CSV"),
                              QStringLiteral("ﾀﾝｶﾝ.CSV")}));

        // The selection is back, the values are loaded, the focus is in the name field.
        QCOMPARE(f.dm->qe1->currentRow(), 0);
        QVERIFY(f.dm->qe2->isOpen());
        QCOMPARE(f.dm->qe2->rowCount(), 3);
        QVERIFY(w.a102knE->hasFocus());
    }

    void writingReplacesAnOldFileWhole()
    {
        WindowFixture f(kSeed);
        f.start();
        QDir().mkpath(f.folder.file(QStringLiteral("経済指標/CSV")));
        QFile old(valueFile(f, QStringLiteral("EMPTY")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("a much longer old text than the new one\r\n");
        old.close();
        f.window->uqCsv(1);
        QCOMPARE(bytesOf(valueFile(f, QStringLiteral("EMPTY"))), QByteArray());
    }

    void selectionGoesBackToTheFirstOfASharedName()
    {
        WindowFixture f({QStringLiteral("insert into AAEIL (CNT, IID, IXNM, CSVNM) values "
                                        "(1, 3, 'A', 'A1'), (2, 4, 'B', 'B1'), (3, 5, 'B', 'B2')")});
        f.start();
        f.dm->qe1->moveTo(2);
        f.window->uqCsv(1);
        QCOMPARE(f.dm->qe1->currentRow(), 1);
        QCOMPARE(f.window->a118iidL->text(), QStringLiteral("3")); // the panel is not touched
    }

    // The quoting itself is tested with the line; here the file.
    void quotesWhatTheReaderWouldSplit()
    {
        WindowFixture f(kSeed);
        f.start();
        setRemark(f, 30, QStringLiteral("\"x\", y"));
        f.window->uqCsv(1);
        QCOMPARE(bytesOf(valueFile(f, QStringLiteral("ﾀﾝｶﾝ"))),
                 QByteArray("30,5,") + QByteArray::fromHex("93fa8be2925a8acf")
                     + ",2024,04,01,08,50,13,12,,\"\"\"x\"\", y\"\r\n");
    }

    // A file with a character that code page 932 lacks is written whole as
    // UTF-8 with its mark; the other files stay code page 932.
    void fileWithAnUnencodableCharacterIsUtf8()
    {
        WindowFixture f(kSeed);
        f.start();
        setRemark(f, 30, QString::fromUtf8("€ 😀 ｶﾅ"));
        f.window->uqCsv(1);
        QCOMPARE(bytesOf(valueFile(f, QStringLiteral("ﾀﾝｶﾝ"))),
                 QByteArray("\xEF\xBB\xBF") + QStringLiteral("30,5,日銀短観,2024,04,01,08,50,13,12,,").toUtf8()
                     + QString::fromUtf8("€ 😀 ｶﾅ").toUtf8() + "\r\n");
        QVERIFY(bytesOf(valueFile(f, QStringLiteral("USEMP"))).startsWith("10,3,\x95\xc4"));
    }

    // Whatever stops the write at one indicator stops it before any file is
    // touched: every old file stays byte for byte, the price file that a
    // name pointed at included, and no temporary file is left.
    void aStoppedWriteLeavesEveryFile_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("error");
        QTest::newRow("LF in a value") << QStringLiteral("update AINDX set TYO = 'two' || char(10) || 'lines' where CNT = 40")
                                       << QStringLiteral("経済指標 'ISM製造業' の行番号 40 の値に改行があります。CSVﾌｧｲﾙに書けません");
        QTest::newRow("CR in a value") << QStringLiteral("update AINDX set TYO = 'two' || char(13) || 'lines' where CNT = 30")
                                       << QStringLiteral("経済指標 '日銀短観' の行番号 30 の値に改行があります。CSVﾌｧｲﾙに書けません");
        QTest::newRow("empty id") << QStringLiteral("update AAEIL set IID = NULL where CNT = 5")
                                  << QStringLiteral("経済指標 '空' の指標ID '' が整数ではありません。CSVﾌｧｲﾙは書出しません。"
                                                    "ﾃｰﾌﾞﾙ表で直してください");
        QTest::newRow("name of a price file")
            << QStringLiteral("update AAEIL set CSVNM = '../../FXﾃﾞｰﾀ/CSV/USDJPY' where CNT = 5")
            << QStringLiteral("経済指標 '空' のCSVﾌｧｲﾙ名 '../../FXﾃﾞｰﾀ/CSV/USDJPY' は使えません (「/」と「\\」はﾌｫﾙﾀﾞの区切りです)。"
                              "ﾃｰﾌﾞﾙ表で、ﾌｫﾙﾀﾞを含まないﾌｧｲﾙ名に直してください");
        QTest::newRow("shared name") << QStringLiteral("update AAEIL set CSVNM = 'USEMP' where CNT = 5")
                                     << QStringLiteral("経済指標 '米国雇用統計' と '空' のCSVﾌｧｲﾙ名が同じ 'USEMP' です。"
                                                       "後の指標のﾌｧｲﾙが先の指標のﾌｧｲﾙを上書きするので、CSVﾌｧｲﾙは書出しません。"
                                                       "ﾃｰﾌﾞﾙ表で直してください");
        // The file system refuses it only when its temporary file is made.
        QTest::newRow("name too long") << QStringLiteral("update AAEIL set CSVNM = replace(hex(zeroblob(125)), '0', 'x') "
                                                         "where CNT = 5")
                                       << QStringLiteral("ファイル '{folder}/経済指標/CSV/%1.CSV' を書けません: ")
                                              .arg(QString(250, QLatin1Char('x')));
    }
    void aStoppedWriteLeavesEveryFile()
    {
        QFETCH(QString, change);
        QFETCH(QString, error);
        WindowFixture f(QStringList(kSeed) << change);
        f.start();
        const QStringList names{QStringLiteral("USEMP"), QStringLiteral("ﾀﾝｶﾝ"), QStringLiteral("CLN"),
                                QStringLiteral("EMPTY")};
        const QStringList files = oldFiles(f, names);

        press(f.window->a203cwB);
        QCOMPARE(f.boxes.errors.size(), 1);
        QVERIFY2(f.boxes.errors[0].startsWith(error.replace(QStringLiteral("{folder}"), f.folder.path())),
                 qPrintable(f.boxes.errors[0]));
        QCOMPARE(f.boxes.messages.size(), 1); // no closing message
        for (const QString &file : files)
            QCOMPARE(bytesOf(file), QByteArray("old\r\n"));
        QCOMPARE(QDir(f.folder.file(QStringLiteral("経済指標/CSV"))).entryList(QDir::Files).size(), names.size());
        QCOMPARE(QDir(f.folder.file(QStringLiteral("FXﾃﾞｰﾀ/CSV"))).entryList(QDir::Files).size(), 1);
    }

    // On a full disk the write fails with the file and the reason, and the
    // old files stay byte for byte.
    void fullDiskLeavesTheOldFiles()
    {
        WindowFixture f(kSeed);
        f.start();
        FullFileSystem disk(f.folder.file(QStringLiteral("経済指標/CSV")));
        if (!disk.mounted())
            QSKIP(disk.reason());
        const QStringList files = oldFiles(f, {QStringLiteral("USEMP"), QStringLiteral("ﾀﾝｶﾝ")});
        disk.fill();
        press(f.window->a203cwB);
        QCOMPARE(f.boxes.errors,
                 QStringList{QStringLiteral("ファイル '%1' を書けません: %2").arg(files[0], qt_error_string(ENOSPC))});
        QCOMPARE(f.boxes.messages.size(), 1); // no closing message
        for (const QString &file : files)
            QCOMPARE(bytesOf(file), QByteArray("old\r\n"));
    }

    // A real number is written as the shortest text that reads back as the
    // same double, not with the database's 15 digits; whole numbers and
    // texts as they are.
    void realsComeBackAsTheyWere()
    {
        WindowFixture f(QStringList(kSeed) << QStringLiteral("update AINDX set RV = 9.2233720368547758e18, "
                                                             "EV = 0.30000000000000004, CV = -1.5e-300 where CNT = 30"));
        f.start();
        f.dm->csq.execute(QStringLiteral("delete from AINDX where IID in (7, 9)")); // they cannot make the trip
        f.window->uqCsv(1);
        QCOMPARE(bytesOf(valueFile(f, QStringLiteral("ﾀﾝｶﾝ"))),
                 QByteArray("30,5,") + QByteArray::fromHex("93fa8be2925a8acf")
                     + ",2024,04,01,08,50,9223372036854776000,0.30000000000000004,-1.5e-300,\r\n");
        QFile sep(valueFile(f, QStringLiteral("SEP")));
        QVERIFY(sep.open(QIODevice::WriteOnly));
        sep.close();
        press(f.window->a204crB);
        QVERIFY2(f.boxes.errors.isEmpty(), qPrintable(f.boxes.errors.join(QLatin1Char('\n'))));
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from AINDX where IID = 5 and RV = 9.2233720368547758e18 "
                                         "and EV = 0.30000000000000004 and CV = -1.5e-300")),
                 QStringLiteral("1"));
    }

    // Without any indicator the write does nothing and says so.
    void emptyListWritesNothing()
    {
        WindowFixture f;
        f.start();
        f.boxes.clear();
        press(f.window->a203cwB);
        QCOMPARE(f.boxes.errors, QStringList());
        QCOMPARE(f.boxes.messages, QStringList{QStringLiteral("経済指標がありません。CSVﾌｧｲﾙは書出しません")});
        QCOMPARE(QDir(f.folder.file(QStringLiteral("経済指標/CSV"))).entryList(QDir::Files), QStringList());
        QVERIFY(f.window->a102knE->hasFocus());
    }

    // A name that leaves the folder is refused before anything is read or
    // deleted.
    void readRefusesANameOutsideTheFolder()
    {
        WindowFixture f({QStringLiteral("insert into AAEIL (CNT, IID, IXNM, CSVNM) values (1, 3, 'A', '../../outside')")});
        f.start();
        QFile outside(f.folder.file(QStringLiteral("outside.CSV")));
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.write("1,3,A,2024,01,05,09,30,1,2,,\r\n");
        outside.close();
        press(f.window->a204crB);
        QCOMPARE(f.boxes.errors,
                 QStringList{QStringLiteral("経済指標 'A' のCSVﾌｧｲﾙ名 '../../outside' は使えません (「/」と「\\」はﾌｫﾙﾀﾞの区切りです)。"
                                            "ﾃｰﾌﾞﾙ表で、ﾌｫﾙﾀﾞを含まないﾌｧｲﾙ名に直してください")});
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from AINDX")), QStringLiteral("0"));
    }

    // The progress dialog of the write and of the read is gone before the
    // closing box comes up, and does not come up under it later.
    void noProgressDialogUnderTheClosingBoxes()
    {
        WindowFixture f(kSeed);
        f.start();
        f.dm->csq.execute(QStringLiteral("delete from AINDX where IID in (7, 9)"));
        f.watchProgressUnderBoxes();
        press(f.window->a203cwB);
        QFile sep(valueFile(f, QStringLiteral("SEP"))); // id 9 has no file: give it an empty one
        QVERIFY(sep.open(QIODevice::WriteOnly));
        sep.close();
        press(f.window->a204crB);
        QVERIFY2(f.boxes.errors.isEmpty(), qPrintable(f.boxes.errors.join(QLatin1Char('\n'))));
        QCOMPARE(f.progressUnderBoxes.mid(1),
                 (QStringList{QStringLiteral("CSVﾌｧｲﾙ書込終了"), QStringLiteral(" CSVﾌｧｲﾙからの読込終了 ")}));
    }

    // Written and read back: every value but CNT returns, renumbered from 1
    // in the order of the list. The releases of the id 9 and of the "CLN"
    // indicator cannot make the trip and are deleted first.
    void roundTripRenumbersAndKeepsEveryValue()
    {
        WindowFixture f(kSeed);
        f.start();
        f.dm->csq.execute(QStringLiteral("delete from AINDX where IID in (7, 9)"));
        setRemark(f, 30, QString::fromUtf8(" a,\"b\" 😀 ｶﾅ "));
        setRemark(f, 12, QStringLiteral("\"q"));
        const QString columns = QStringLiteral("IID || '|' || IXNM || '|' || DY || DM || DD || HH || HM || '|' || "
                                               "ifnull(RV, '-') || '|' || ifnull(EV, '-') || '|' || ifnull(CV, '-') || "
                                               "'|' || ifnull(TYO, '')"); // an empty text is stored as NULL
        const QString before = f.scalar(QStringLiteral("select group_concat(%1, '/') from (select * from AINDX "
                                                       "where IID in (3, 5) order by IID, DY, DM, DD, HH, HM, CNT)")
                                            .arg(columns));
        f.window->uqCsv(1);
        QFile::remove(valueFile(f, QStringLiteral("SEP"))); // id 9 has no file: give it an empty one
        QFile sep(valueFile(f, QStringLiteral("SEP")));
        QVERIFY(sep.open(QIODevice::WriteOnly));
        sep.close();
        f.boxes.clear();
        press(f.window->a204crB);
        QVERIFY2(f.boxes.errors.isEmpty(), qPrintable(f.boxes.errors.join(QLatin1Char('\n'))));
        QCOMPARE(f.boxes.messages, QStringList{QStringLiteral(" CSVﾌｧｲﾙからの読込終了 ")});
        QCOMPARE(f.scalar(QStringLiteral("select group_concat(CNT) from (select CNT from AINDX order by CNT)")),
                 QStringLiteral("1,2,3,4"));
        QCOMPARE(f.scalar(QStringLiteral("select group_concat(%1, '/') from (select * from AINDX order by CNT)")
                              .arg(columns)),
                 before);
        QVERIFY(f.window->a102knE->hasFocus());
    }

    // A read that would lose a stored release is refused whole: AINDX as it
    // was, with every indicator that would lose releases and how many.
    void readRefusesWhenAReleaseWouldNotComeBack_data()
    {
        QTest::addColumn<QString>("beforeWrite");
        QTest::addColumn<QString>("afterWrite");
        QTest::addColumn<QString>("lost");
        const QString tripOnly = QStringLiteral("delete from AINDX where IID in (7, 9)");
        QTest::newRow("id 9, never written; CLN, never read")
            << QString() << QString()
            << QStringLiteral("\n  経済指標 '区切り' (指標ID 9): 1 件\n  経済指標 'ISM製造業' (指標ID 7): 1 件");
        QTest::newRow("indicator no longer in the list")
            << tripOnly << QStringLiteral("delete from AAEIL where IID = 5")
            << QStringLiteral("\n  経済指標 '日銀短観' (指標ID 5): 1 件");
        QTest::newRow("indicator made CLN after the write")
            << tripOnly << QStringLiteral("update AAEIL set CSVNM = 'CLN' where IID = 3")
            << QStringLiteral("\n  経済指標 '米国雇用統計' (指標ID 3): 3 件");
        QTest::newRow("release typed after the write")
            << tripOnly
            << QStringLiteral("insert into AINDX (CNT, IID, IXNM, DY, DM, DD, HH, HM, RV) values "
                              "(50, 3, '米国雇用統計', '2024', '06', '07', '21', '30', 272)")
            << QStringLiteral("\n  経済指標 '米国雇用統計' (指標ID 3): 1 件");
        QTest::newRow("file name given to another indicator")
            << tripOnly << QStringLiteral("update AAEIL set CSVNM = 'USEMP' where IID = 5")
            << QStringLiteral("\n  経済指標 '日銀短観' (指標ID 5): 1 件");
    }
    void readRefusesWhenAReleaseWouldNotComeBack()
    {
        QFETCH(QString, beforeWrite);
        QFETCH(QString, afterWrite);
        QFETCH(QString, lost);
        WindowFixture f(kSeed);
        f.start();
        if (!beforeWrite.isEmpty())
            f.dm->csq.execute(beforeWrite);
        f.window->uqCsv(1);
        QFile sep(valueFile(f, QStringLiteral("SEP")));
        QVERIFY(sep.open(QIODevice::WriteOnly));
        sep.close();
        if (!afterWrite.isEmpty())
            f.dm->csq.execute(afterWrite);
        f.window->uqe1(1); // the list as the table now holds it
        const QString all = QStringLiteral("select group_concat(CNT || IID || ifnull(TYO, '-')) from AINDX");
        const QString before = f.scalar(all);
        f.boxes.clear();
        press(f.window->a204crB);
        QCOMPARE(f.boxes.errors,
                 QStringList{QStringLiteral("次の指標値は CSVﾌｧｲﾙから戻らず、読込むと失われるため、読込を中止しました。"
                                            "ﾃｰﾌﾞﾙﾃﾞｰﾀは元のままです。")
                             + lost
                             + QStringLiteral("\n先に書出すか、経済指標一覧を直すか (CSVﾌｧｲﾙ名が CLN の経済指標は読込まれず、"
                                              "指標ID 9 の経済指標は書出されません)、それらの指標値を削除してから読込んでください")});
        QCOMPARE(f.boxes.messages, QStringList());
        QCOMPARE(f.scalar(all), before);
        QVERIFY(!f.dm->csq.inTransaction());
    }

    // A file named by two indicators is read once: its lines carry their
    // own ids, and every release comes back once.
    void sharedFileIsReadOnce()
    {
        WindowFixture f({QStringLiteral("insert into AAEIL (CNT, IID, IXNM, CSVNM) values (1, 3, 'A', 'X'), (2, 4, 'B', 'X')"),
                         QStringLiteral("insert into AINDX (CNT, IID, IXNM, DY, RV) values (1, 3, 'A', '2024', 10), "
                                        "(2, 4, 'B', '2024', 20)")});
        f.start();
        QDir().mkpath(f.folder.file(QStringLiteral("経済指標/CSV")));
        QFile file(valueFile(f, QStringLiteral("X")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("1,3,A,2024,,,,,10,,,\r\n2,4,B,2024,,,,,20,,,\r\n");
        file.close();
        press(f.window->a204crB);
        QCOMPARE(f.boxes.errors, QStringList());
        QCOMPARE(f.boxes.messages, QStringList{QStringLiteral(" CSVﾌｧｲﾙからの読込終了 ")});
        QCOMPARE(f.scalar(QStringLiteral("select group_concat(CNT || ':' || IID || ':' || RV) from AINDX")),
                 QStringLiteral("1:3:10,2:4:20"));
    }

    // With no indicator in the list nothing is asked and nothing changes,
    // releases left without their indicator included.
    void emptyListReadsNothing()
    {
        WindowFixture f({QStringLiteral("insert into AINDX (CNT, IID, IXNM, DY, RV) values (1, 3, 'A', '2024', 10)")});
        f.start();
        f.boxes.clear();
        press(f.window->a204crB);
        QCOMPARE(f.boxes.errors, QStringList());
        QCOMPARE(f.boxes.confirmations, QStringList());
        QCOMPARE(f.boxes.messages,
                 QStringList{QStringLiteral("経済指標一覧に経済指標がないため、読込むCSVﾌｧｲﾙがありません。"
                                            "ﾃｰﾌﾞﾙﾃﾞｰﾀは元のままです")});
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from AINDX")), QStringLiteral("1"));
        QVERIFY(f.window->a102knE->hasFocus());
    }

    // A cancelled write leaves every file as it was; the selection and the
    // values are back.
    void cancelledWriteLeavesEveryFile()
    {
        WindowFixture f(kSeed);
        f.start();
        const QStringList names{QStringLiteral("USEMP"), QStringLiteral("ﾀﾝｶﾝ"), QStringLiteral("CLN"),
                                QStringLiteral("EMPTY")};
        const QStringList files = oldFiles(f, names);
        cancelOnceAt(f, QStringLiteral("CLN.CSV"));
        press(f.window->a203cwB);
        QCOMPARE(f.boxes.errors, QStringList());
        QCOMPARE(f.boxes.messages.last(), QStringLiteral("CSVﾌｧｲﾙ書込を中止しました。ﾌｧｲﾙはすべて元のままです"));
        for (const QString &file : files)
            QCOMPARE(bytesOf(file), QByteArray("old\r\n"));
        QCOMPARE(QDir(f.folder.file(QStringLiteral("経済指標/CSV"))).entryList(QDir::Files).size(), names.size());
        QVERIFY(f.dm->qe2->isOpen());
        QVERIFY(f.window->a102knE->hasFocus());
    }

    // A cancel halfway through the second file leaves AINDX as it was.
    void cancelledReadLeavesTheTable()
    {
        WindowFixture f(kSeed);
        f.start();
        f.window->uqCsv(1);
        QFile sep(valueFile(f, QStringLiteral("SEP")));
        QVERIFY(sep.open(QIODevice::WriteOnly));
        sep.close();
        const QString all = QStringLiteral("select group_concat(CNT || IID || ifnull(TYO, '-')) from AINDX");
        const QString before = f.scalar(all);
        f.boxes.clear();
        cancelOnceAt(f, QStringLiteral("ﾀﾝｶﾝ.CSV"));
        press(f.window->a204crB);
        QCOMPARE(f.boxes.errors, QStringList());
        QCOMPARE(f.boxes.messages,
                 QStringList{QStringLiteral("CSVﾌｧｲﾙからの読込を中止しました。ﾃｰﾌﾞﾙﾃﾞｰﾀは元のままです")});
        QCOMPARE(f.scalar(all), before);
        QVERIFY(!f.dm->csq.inTransaction());
        QVERIFY(f.dm->qe2->isOpen());
        QVERIFY(f.window->a102knE->hasFocus());
    }

    // A line the number rule refuses is passed over alone, uses up its
    // number and is counted in the closing box.
    void refusedLineIsCounted()
    {
        WindowFixture f({QStringLiteral("insert into AAEIL (CNT, IID, IXNM, CSVNM) values (1, 3, 'A', 'A1')")});
        f.start();
        QDir().mkpath(f.folder.file(QStringLiteral("経済指標/CSV")));
        QFile file(valueFile(f, QStringLiteral("A1")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("1,3,A,2024,01,05,09,30,1,2,,\r\n"
                   "2,3,A,2024,02,05,09,30,x,2,,\r\n"
                   "3,3,A,2024,03,05,09,30,3,4,,\r\n");
        file.close();
        press(f.window->a204crB);
        QCOMPARE(f.boxes.errors, QStringList());
        QCOMPARE(f.boxes.messages, QStringList{QStringLiteral(" CSVﾌｧｲﾙからの読込終了  登録できなかった行: 1 行\n最初の行: ")
                                               + QDir::toNativeSeparators(valueFile(f, QStringLiteral("A1")))
                                               + QStringLiteral(" の 2 行目")});
        QCOMPARE(f.scalar(QStringLiteral("select group_concat(CNT || ':' || RV) from AINDX")), QStringLiteral("1:1,3:3"));
    }

    void noChangesNothing()
    {
        WindowFixture f(kSeed);
        f.start();
        f.boxes.answerNext(false);
        press(f.window->a204crB);
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from AINDX")), QStringLiteral("6"));
        QVERIFY(f.window->a102knE->hasFocus());
    }

    // A missing file, a FIFO in place of a file (which would wait for a
    // writer for ever) or a short line stops the read: AINDX as it was.
    void failedReadLeavesTheTableAsItWas_data()
    {
        QTest::addColumn<QByteArray>("usemp");
        QTest::addColumn<bool>("fifo");
        QTest::addColumn<QString>("error");
        QTest::newRow("missing file") << QByteArray() << false << QStringLiteral("SEP.CSV");
        QTest::newRow("FIFO") << QByteArray() << true
                              << QStringLiteral("USEMP.CSV を読めません: 通常のﾌｧｲﾙではありません");
        QTest::newRow("short line") << QByteArray("1,3,x,2024,01,01,00,00,1,1,1,\r\n\r\n") << false
                                    << QStringLiteral("USEMP.CSV' の 2 行目を読めません");
    }
    void failedReadLeavesTheTableAsItWas()
    {
        QFETCH(QByteArray, usemp);
        QFETCH(bool, fifo);
        QFETCH(QString, error);
        WindowFixture f(kSeed);
        f.start();
        f.window->uqCsv(1);
        if (!usemp.isEmpty()) {
            QFile file(valueFile(f, QStringLiteral("USEMP")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(usemp);
        }
        if (fifo) {
            QVERIFY(QFile::remove(valueFile(f, QStringLiteral("USEMP"))));
            QCOMPARE(::mkfifo(QFile::encodeName(valueFile(f, QStringLiteral("USEMP"))).constData(), 0600), 0);
        }
        const QString all = QStringLiteral("select group_concat(CNT || IID || ifnull(TYO, '-')) from AINDX");
        const QString before = f.scalar(all);
        press(f.window->a204crB);
        QCOMPARE(f.boxes.errors.size(), 1);
        QVERIFY2(f.boxes.errors[0].contains(error), qPrintable(f.boxes.errors[0]));
        QCOMPARE(f.scalar(all), before);
    }
};

KEIZAI_TEST_MAIN(TestValueFiles)
#include "tst_valuefiles.moc"
