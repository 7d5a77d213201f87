/*
 * Runs the built sqdb-init executable (its path comes from SQDB_INIT) on temporary folders and
 * checks what it leaves: the two dictionary tables AAATBN and AAATST, the sample rows, the FX
 * price files, and the exit code and error text when it refuses. runTool turns each run into an
 * Outcome, Sqlite reads the resulting file as text rows, and dataTables gives the expected
 * description of each data table. The last test does not run the tool; it builds the dictionary
 * in-process with StandardDictionary and StoreRoutines and sends rows through the statement
 * builder and back.
 */
#include "ScriptedBoxes.h"
#include "WorkFolder.h"
#include "store/Dataset.h"
#include "store/StandardDictionary.h"
#include "store/StoreRoutines.h"
#include "store/Tdm.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

// sqdb-init run as a process on temporary folders; the database it leaves is
// read with the SQLite C API after the process has ended.
namespace {

// A code of -1 marks a run that never finished normally, so tests that expect a refusal check both
// != 0 and != -1 to tell a refusal from a crash or timeout.
struct Outcome {
    int code = -1;
    QString err;
};

// Waits at most 60 seconds; a process that does not start, does not end in time or crashes gives
// the default Outcome, code -1 with empty err. Otherwise the exit code and the whole standard
// error, decoded as local 8-bit text, are returned.
Outcome runTool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(SQDB_INIT), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
}

// Opened read-only, so no check can alter the database it inspects; a failed open is recorded as a
// test failure with the path.
class Sqlite {
public:
    explicit Sqlite(const QString &path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            QTest::qFail(qPrintable(QStringLiteral("cannot open ") + path), __FILE__, __LINE__);
    }
    ~Sqlite() { sqlite3_close(db_); }

    // Every row as texts; NULL reads as "<NULL>".
    QList<QStringList> rows(const QString &sql) const
    {
        // A statement that fails to prepare is reported with SQLite's own message and yields no
        // rows; stepping stops at the first result that is not a row.
        QList<QStringList> result;
        sqlite3_stmt *stmt = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db_, text.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            QTest::qFail(qPrintable(sql + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db_))),
                         __FILE__, __LINE__);
            return result;
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList row;
            // SQLite converts numbers to their decimal text here, so an Integer 1 reads "1", and
            // the "<NULL>" marker keeps a NULL apart from an empty text.
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                row << (sqlite3_column_type(stmt, c) == SQLITE_NULL
                            ? QStringLiteral("<NULL>")
                            : QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c))));
            result << row;
        }
        sqlite3_finalize(stmt);
        return result;
    }
    // Takes the first column of each row; value(0) gives an empty string for a row without
    // columns.
    QStringList column(const QString &sql) const
    {
        QStringList result;
        for (const QStringList &row : rows(sql))
            result << row.value(0);
        return result;
    }
    // First column of the first row, or an empty string when the query returns nothing, so counts
    // compare as texts such as "0".
    QString scalar(const QString &sql) const { return column(sql).value(0); }

private:
    sqlite3 *db_ = nullptr;
};

// What the rest of the system relies on: each table's id, its columns in
// order, and which of them are numbers (all others are texts).
struct Described {
    // Expected values for one data table, compared against AAATST rows filtered by TBID.
    QString table;
    int tbid;
    QStringList columns;
    // The subset of columns whose kind KT is 'Integer'; columns are listed in their CNT order.
    QStringList numbers;
};

// Ids 4 to 8; the expected AAATBN rows in the dictionary test also show 1 and 2 for the
// dictionary's own tables. The lambda splits on single spaces, so the name strings must not hold
// double spaces.
QList<Described> dataTables()
{
    auto list = [](const char *names) { return QString::fromLatin1(names).split(QLatin1Char(' ')); };
    return {
        {QStringLiteral("AAEIL"), 4, list("CNT IID IXNM SYT URL RYAK CSVNM TYO"), list("CNT IID")},
        {QStringLiteral("AINDX"), 5, list("CNT IID IXNM DY DM DD HH HM RV EV CV TYO"), list("CNT IID RV EV CV")},
        {QStringLiteral("AAFXL"), 6, list("CNT FID FXNM RYAK CSVNM TYO"), list("CNT FID")},
        {QStringLiteral("AFX"), 7,
         list("CNT FID FXNM DYL DML DDL HHL HML OV HV LV CV DYR DMR DDR HHR HMR TYO"),
         list("CNT FID OV HV LV CV")},
        {QStringLiteral("WEBBRW"), 8, list("CNT BRNAM PASS"), list("CNT")},
    };
}

// Folder under the working folder where the sample's FX files lie, one CSVNM.CSV per AAFXL row.
QString priceFolder(const QString &folder) { return folder + QStringLiteral("/FXﾃﾞｰﾀ/CSV"); }

// A missing file and an empty file both give an empty array.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestSqdbInit : public QObject {
    Q_OBJECT

private slots:
    // The target is two levels under the temporary folder, neither of which exists yet, so the
    // tool must create them; the non-ASCII names also exercise the path encoding.
    void dictionaryAloneDescribesEveryTable()
    {
        QTemporaryDir tmp;
        const QString folder = tmp.filePath(QStringLiteral("新規/作業"));
        const Outcome run = runTool({folder});
        QVERIFY2(run.code == 0, qPrintable(run.err));

        Sqlite db(folder + QStringLiteral("/SQDB.DB"));
        QCOMPARE(db.column(QStringLiteral("select name from sqlite_master where type = 'table' order by name")),
                 QStringList({QStringLiteral("AAATBN"), QStringLiteral("AAATST")}));
        // Without --sample no price folder is created.
        QVERIFY(!QFileInfo::exists(tmp.filePath(QStringLiteral("新規/作業/FXﾃﾞｰﾀ"))));

        // AAATBN describes itself and AAATST too, seven rows in CNT order.
        QCOMPARE(db.rows(QStringLiteral("select TNAM, TBID from AAATBN order by CNT")),
                 QList<QStringList>({{"AAATBN", "1"}, {"AAATST", "2"}, {"AAEIL", "4"}, {"AINDX", "5"},
                                     {"AAFXL", "6"}, {"AFX", "7"}, {"WEBBRW", "8"}}));

        for (const Described &d : dataTables()) {
            // The trailing space lets each query append "order by" or "and" directly.
            const QString where = QStringLiteral(" from AAATST where TBID = %1 ").arg(d.tbid);
            QCOMPARE(db.column(QStringLiteral("select CNAM") + where + QStringLiteral("order by CNT")), d.columns);
            QCOMPARE(db.column(QStringLiteral("select CNAM") + where + QStringLiteral("and KT = 'Integer' order by CNT")),
                     d.numbers);
            // Every other column is a text column with a length; every
            // column has a display width; numbers carry no length.
            QCOMPARE(db.scalar(QStringLiteral("select count(*)") + where
                               + QStringLiteral("and not (KT = 'Integer' and LN is null or KT = 'nchar' and LN > 0)")),
                     QStringLiteral("0"));
            // In SQLite NOT binds looser than the comparison, so this reads not (DPW > 0).
            QCOMPARE(db.scalar(QStringLiteral("select count(*)") + where + QStringLiteral("and not DPW > 0")),
                     QStringLiteral("0"));
        }
        // The date and time parts hold what the entry panel and the FX import
        // store: four-digit years, two characters for the other parts.
        QCOMPARE(db.column(QStringLiteral("select CNAM || '=' || LN from AAATST where TBID = 7 and CNAM in "
                                          "('DYL', 'DML', 'DDL', 'HHL', 'HML') order by CNT")),
                 QStringList({"DYL=4", "DML=2", "DDL=2", "HHL=2", "HML=2"}));
    }

    void sampleFillsEveryTableAndThePriceFiles()
    {
        QTemporaryDir tmp;
        const QString folder = tmp.filePath(QStringLiteral("sample"));
        const Outcome run = runTool({folder, QStringLiteral("--sample")});
        QVERIFY2(run.code == 0, qPrintable(run.err));
        Sqlite db(folder + QStringLiteral("/SQDB.DB"));

        // Every described table exists with exactly its column rows, the
        // dictionary's own tables included.
        for (const QStringList &t : db.rows(QStringLiteral("select TNAM, TBID from AAATBN order by CNT"))) {
            const QStringList described = db.column(
                QStringLiteral("select CNAM from AAATST where TBID = %1 order by CNT").arg(t[1]));
            QVERIFY2(!described.isEmpty(), qPrintable(t[0]));
            QCOMPARE(db.column(QStringLiteral("select name from pragma_table_info('%1') order by cid").arg(t[0])),
                     described);
        }

        // Indicators: decimal ids, one of them 9, real addresses, distinct
        // file names; one without releases.
        const auto indicators = db.rows(QStringLiteral("select IID, IXNM, URL, CSVNM, SYT, RYAK from AAEIL order by CNT"));
        // Between six and nine indicators are expected.
        QVERIFY(indicators.size() >= 6 && indicators.size() <= 9);
        QSet<QString> files;
        for (const QStringList &i : indicators) {
            // Ids are 1 to 99 without a leading zero; CSVNM uses only ASCII letters, digits and
            // underscores, so it can serve as a file name.
            QVERIFY2(QRegularExpression(QStringLiteral("^[1-9][0-9]?$")).match(i[0]).hasMatch(), qPrintable(i[0]));
            QVERIFY2(i[2].startsWith(QStringLiteral("https://")), qPrintable(i[2]));
            QVERIFY2(QRegularExpression(QStringLiteral("^[A-Za-z0-9_]+$")).match(i[3]).hasMatch(), qPrintable(i[3]));
            // SYT and RYAK must hold text: neither empty nor NULL.
            QVERIFY(!i[4].isEmpty() && i[4] != QLatin1String("<NULL>"));
            QVERIFY(!i[5].isEmpty() && i[5] != QLatin1String("<NULL>"));
            files << i[3];
        }
        // Equal sizes mean no two indicators share a CSVNM.
        QCOMPARE(files.size(), indicators.size());
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from AAEIL where IID = 9")), QStringLiteral("1"));
        // The value files give back every release: the indicator 9, which is
        // never written, is the one never read ("CLN") and has no releases.
        QCOMPARE(db.scalar(QStringLiteral("select group_concat(IID) from AAEIL where CSVNM = 'CLN'")), QStringLiteral("9"));
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from AINDX where IID = 9")), QStringLiteral("0"));
        // At least one indicator, 9 by the check above, has no release rows.
        QVERIFY(db.scalar(QStringLiteral("select count(*) from AAEIL where IID not in (select IID from AINDX)")).toInt() >= 1);

        // Releases: numbered uniquely, of known indicators under their
        // names, dated in 2024 with two-digit parts, whole-number values.
        const int releases = db.scalar(QStringLiteral("select count(*) from AINDX")).toInt();
        QVERIFY(releases >= 24);
        QCOMPARE(db.scalar(QStringLiteral("select count(distinct CNT) from AINDX")).toInt(), releases);
        // Joining on both IID and IXNM ties each release to an indicator with the same name; the
        // count must equal the total.
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from AINDX a join AAEIL e on a.IID = e.IID and a.IXNM = e.IXNM")).toInt(),
                 releases);
        const QRegularExpression twoDigits(QStringLiteral("^[0-9]{2}$"));
        // typeof gives the storage class, so RV and EV must be stored as integers, not texts; CV
        // may also be NULL.
        for (const QStringList &v : db.rows(QStringLiteral("select DY, DM, DD, HH, HM, typeof(RV), typeof(EV), typeof(CV) from AINDX"))) {
            QCOMPARE(v[0], QStringLiteral("2024"));
            for (int k = 1; k <= 4; ++k)
                QVERIFY2(twoDigits.match(v[k]).hasMatch(), qPrintable(v.join(QLatin1Char(' '))));
            QCOMPARE(v[5], QStringLiteral("integer"));
            QCOMPARE(v[6], QStringLiteral("integer"));
            QVERIFY(v[7] == QLatin1String("integer") || v[7] == QLatin1String("null"));
        }

        // Two instruments with FID 1 and 2; AFX stays empty, so prices exist only as the files
        // checked below.
        QCOMPARE(db.column(QStringLiteral("select FID from AAFXL order by CNT")), QStringList({"1", "2"}));
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from AFX")), QStringLiteral("0"));
        // Both browser rows need a non-empty name and path.
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from WEBBRW where BRNAM <> '' and PASS <> ''")),
                 QStringLiteral("2"));

        // The FX files: code page 932, CR LF, lines the import takes apart.
        // Keys are the hour keys the chart compares, built from what the
        // import stores (two-digit month and hour, the day as written).
        const QRegularExpression line(QStringLiteral(
            "^(2024)/([0-9]{1,2})/([0-9]{1,2}),([0-9]{1,2}):([0-9]{2}),"
            "([0-9]+\\.[0-9]+),([0-9]+\\.[0-9]+),([0-9]+\\.[0-9]+),([0-9]+\\.[0-9]+),"
            "[0-9]{4}-[0-9]{2}-[0-9]{2},[0-9]{2}:[0-9]{2}$"));
        // Lines of all price files together, capped at 5000 after the loop.
        int total = 0;
        for (const QString &csvName : db.column(QStringLiteral("select CSVNM from AAFXL order by CNT"))) {
            const QString path = priceFolder(folder) + QLatin1Char('/') + csvName + QStringLiteral(".CSV");
            const QByteArray bytes = contents(path);
            QVERIFY2(!bytes.isEmpty(), qPrintable(path));
            // Every \n and every \r count must equal the CR LF count, so no bare LF or CR occurs
            // and the last line is terminated.
            QVERIFY(bytes.endsWith("\r\n"));
            QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
            QCOMPARE(bytes.count("\r\n"), bytes.count('\r'));
            // windows-31j is the codec name for code page 932; hasError reports any byte sequence
            // that does not decode.
            QStringDecoder decoder("windows-31j");
            const QString text = decoder.decode(bytes);
            QVERIFY(!decoder.hasError());

            QSet<QString> hours;
            // chopped(2) drops the final CR LF so split produces no empty last line.
            const QStringList lines = text.chopped(2).split(QStringLiteral("\r\n"));
            total += lines.size();
            for (const QString &l : lines) {
                const QRegularExpressionMatch m = line.match(l);
                QVERIFY2(m.hasMatch(), qPrintable(l));
                const double open = m.captured(6).toDouble(), high = m.captured(7).toDouble();
                const double low = m.captured(8).toDouble(), close = m.captured(9).toDouble();
                // Each bar must be consistent: low is at most the smaller of open and close, and
                // high is at least the larger.
                QVERIFY2(low <= qMin(open, close) && qMax(open, close) <= high, qPrintable(l));
                // Month and hour are padded, the day is not: "2024/1/5,9:05" gives the key
                // "2024/01/5 09".
                hours << m.captured(1) + QLatin1Char('/') + m.captured(2).rightJustified(2, QLatin1Char('0'))
                             + QLatin1Char('/') + m.captured(3) + QLatin1Char(' ')
                             + m.captured(4).rightJustified(2, QLatin1Char('0'));
            }
            // Every release's hour key must occur in every instrument's file, so each file covers
            // all release hours.
            for (const QString &key : db.column(QStringLiteral("select DY || '/' || DM || '/' || DD || ' ' || HH from AINDX")))
                QVERIFY2(hours.contains(key), qPrintable(csvName + QLatin1Char(' ') + key));
        }
        QVERIFY(total <= 5000);
    }

    void existingFilesAreNeverOverwritten_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("existing");
        QTest::newRow("database") << QStringList() << QStringLiteral("SQDB.DB");
        QTest::newRow("database, sample") << QStringList({"--sample"}) << QStringLiteral("SQDB.DB");
        QTest::newRow("price file, sample") << QStringList({"--sample"}) << QStringLiteral("FXﾃﾞｰﾀ/CSV/EURJPY.CSV");
    }
    // The existing file is closed when its scope ends, so its bytes are on disk before the tool
    // runs. The tool must then refuse with an error naming the file and leave it byte for byte.
    void existingFilesAreNeverOverwritten()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, existing);
        QTemporaryDir tmp;
        const QString path = tmp.filePath(existing);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        const QByteArray before("kept as it was\r\n");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(before);
        }
        const Outcome run = runTool(QStringList{tmp.path()} + options);
        QVERIFY(run.code != 0 && run.code != -1);
        QVERIFY2(run.err.contains(QFileInfo(path).fileName()), qPrintable(run.err));
        QCOMPARE(contents(path), before);
        // Nothing else was made either.
        QCOMPARE(QDir(tmp.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList({existing.section(QLatin1Char('/'), 0, 0)}));
    }

    // An empty SQDB.DB (0 bytes, or a database without any table) gets the
    // dictionary; one that holds any table is refused and left as it was.
    void emptyDatabaseGetsTheDictionary_data()
    {
        QTest::addColumn<QByteArray>("sql"); // run on the database first; empty: 0 bytes
        QTest::addColumn<bool>("accepted");
        QTest::newRow("0 bytes") << QByteArray() << true;
        QTest::newRow("no table") << QByteArray("PRAGMA user_version = 7") << true;
        QTest::newRow("dropped table") << QByteArray("create table T (X); drop table T") << true;
        QTest::newRow("a table") << QByteArray("create table OTHER (X Integer)") << false;
    }
    // The 0-byte file is made first; sqlite3_open then turns it into a database, and the
    // statements give either a table-less database or one holding a table.
    void emptyDatabaseGetsTheDictionary()
    {
        QFETCH(QByteArray, sql);
        QFETCH(bool, accepted);
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("SQDB.DB"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        if (!sql.isEmpty()) {
            sqlite3 *db = nullptr;
            QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
            QCOMPARE(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        // Read after the setup, so a refusal is compared with the prepared bytes.
        const QByteArray before = contents(path);
        const Outcome run = runTool({tmp.path()});
        if (accepted) {
            QVERIFY2(run.code == 0, qPrintable(run.err));
            Sqlite db(path);
            QCOMPARE(db.column(QStringLiteral("select name from sqlite_master where type = 'table' order by name")),
                     QStringList({QStringLiteral("AAATBN"), QStringLiteral("AAATST")}));
            // Accepted files end up with one AAATBN row per table StandardDictionary declares.
            QCOMPARE(db.scalar(QStringLiteral("select count(*) from AAATBN")),
                     QString::number(StandardDictionary::tables().size()));
        } else {
            QVERIFY(run.code != 0 && run.code != -1);
            QVERIFY2(run.err.contains(QStringLiteral("SQDB.DB")), qPrintable(run.err));
            QCOMPARE(contents(path), before);
        }
    }

    void badUsageShowsTheUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("nothing") << QStringList();
        QTest::newRow("only the option") << QStringList({"--sample"});
        QTest::newRow("two folders") << QStringList({"a", "b"});
        QTest::newRow("unknown option") << QStringList({"a", "--sampel"});
    }
    // Each argument list must give exit code 2 and the usage line.
    void badUsageShowsTheUsage()
    {
        QFETCH(QStringList, arguments);
        WorkFolder work; // relative folders land here
        const Outcome run = runTool(arguments);
        QCOMPARE(run.code, 2);
        QVERIFY2(run.err.contains(QStringLiteral("sqdb-init FOLDER [--sample]")), qPrintable(run.err));
        // The folder stays empty, so the tool creates nothing such as "a" before rejecting the
        // arguments.
        QVERIFY(QDir(work.path()).isEmpty());
    }

    // The dictionary's kinds and lengths keep every value the system writes:
    // rows as the entry panel, the FX import and the grids make them go
    // through the statement builder and come back unchanged.
    void dictionaryKeepsTheValuesTheSystemStores_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("values");
        // Each list follows the column order in dataTables; the last empty value is TYO.
        QTest::newRow("AAEIL") << QStringLiteral("AAEIL") << QStringList{
            "12", "31", "全国消費者物価指数(生鮮食品及びエネルギーを除く総合)", "総務省統計局",
            "https://www.stat.go.jp/data/cpi/sokuhou/tsuki/index-z.html?year=2024&month=12&section=results#table-a",
            "全国CPIコアコア", "JPCPI_CORECORE_2024", ""};
        QTest::newRow("AINDX") << QStringLiteral("AINDX") << QStringList{
            "1058", "31", "米国雇用統計(非農業部門雇用者数)", "2024", "1", "5", "8", "30", "-12", "175", "", "前月分を訂正"};
        QTest::newRow("AAFXL") << QStringLiteral("AAFXL") << QStringList{
            "3", "12", "英ポンド/円", "ポンド円", "GBPJPY", ""};
        // What the FX import stores for "2024/1/5,9:05,153.123,...": the day
        // keeps one digit, the minute two.
        QTest::newRow("AFX") << QStringLiteral("AFX") << QStringList{
            "1000000", "1", "米ドル/円", "2024", "01", "5", "09", "05", "153123", "153456", "152987", "153200",
            "2024", "01", "05", "09", "05", ""};
        QTest::newRow("WEBBRW") << QStringLiteral("WEBBRW") << QStringList{
            "3", "Microsoft Edge", "C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe"};
    }
    void dictionaryKeepsTheValuesTheSystemStores()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, values);
        WorkFolder work;
        ScriptedBoxes boxes;
        // The setup calls match WindowFixture::prepareDatabase in the same order, so the
        // dictionary is used the way the window uses it.
        StandardDictionary::createFile(work.database());

        Tdm dm;
        StoreRoutines r;
        r.setDataModule(&dm);
        r.uqCtbl(4);
        r.uqCtbl(1);
        r.stnm = table;
        // values[k] goes to position 11 + k, so the first column's value lands at 11.
        for (int k = 0; k < values.size(); ++k)
            r.sa[11 + k] = values[k];
        r.ucSql(2);
        r.executeOrRaise();

        // With swh emptied, the select built next must still find exactly the one row just
        // inserted.
        r.swh.clear();
        r.ucSql(1);
        Dataset &q = *dm.qw;
        q.setSql(r.sqw);
        q.open();
        QCOMPARE(q.rowCount(), 1);
        QStringList back;
        // Every field comes back as text in column order, so an empty TYO, a long URL or a
        // negative value must survive unchanged.
        for (int k = 0; k < q.fieldCount(); ++k)
            back << q.text(k);
        QCOMPARE(back, values);
        // Any message box raised along the way fails the test with its texts.
        QVERIFY2(boxes.messages.isEmpty(), qPrintable(boxes.messages.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestSqdbInit)
#include "tst_sqdbinit.moc"
