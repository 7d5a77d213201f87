/*
 * Tests DailyBackup::makeCopy against a work folder and database that init builds afresh for every
 * test, always on one fixed day. Each test calls makeCopy, which returns an empty text on success
 * and the failure's text otherwise, then looks at what lies in the copies folder. The helpers turn
 * a database into one comparable text, read and write raw bytes, and plant fifteen dated copies
 * from April 1 so the pruning of old copies can be seen.
 */
#include "WorkFolder.h"
#include "store/Connection.h"
#include "store/DailyBackup.h"
#include "store/Dataset.h"
#include <QtTest>
#include <memory>

// The day's copy of the database: made whole with the database's content,
// once a day, the newest fourteen kept, and a failure said without leaving
// anything behind.
class TestDailyBackup : public QObject {
    Q_OBJECT

    const QDate day{2026, 5, 17};
    // Held by pointer so init can make a new folder and connection for each test and cleanup can
    // end them in order.
    std::unique_ptr<WorkFolder> folder;
    std::unique_ptr<Connection> db;

    QString copies() const { return DailyBackup::folderIn(folder->path()); }
    QString copyOf(const QDate &date) const { return QDir(copies()).filePath(DailyBackup::copyName(date)); }

    // The tables and rows of a database file, as one text.
    static QString content(Connection &connection)
    {
        Dataset q(connection, QStringLiteral("probe"));
        // Schema statements joined by ';', then '|', then A=B pairs in A order; A || '=' || NULL
        // is NULL and group_concat skips it, so row 3 adds nothing.
        q.setSql(QStringLiteral("select (select group_concat(sql, ';') from sqlite_master) || '|' || "
                                "(select group_concat(A || '=' || B, ',') from (select A, B from T order by A))"));
        q.open();
        return q.text(0);
    }
    static QString content(const QString &path)
    {
        Connection connection;
        connection.open(path);
        return content(connection);
    }
    static QByteArray bytes(const QString &path)
    {
        QFile file(path);
        // A missing or unreadable file gives an empty array, so a comparison fails instead of the
        // helper stopping the test.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void write(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        // A failing QVERIFY returns only from this helper, not from the calling test.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Copies of the days given, each holding its own name.
    void makeOldCopies(int days)
    {
        QVERIFY(QDir().mkpath(copies()));
        // Each file holds its own name, so a later check can tell by its bytes which day's copy
        // survived.
        for (int k = 0; k < days; ++k)
            write(copyOf(QDate(2026, 4, 1).addDays(k)), DailyBackup::copyName(QDate(2026, 4, 1).addDays(k)).toLatin1());
    }

private slots:
    void init()
    {
        folder = std::make_unique<WorkFolder>();
        db = std::make_unique<Connection>();
        db->open(folder->database());
        db->execute(QStringLiteral("create table T (A Integer, B nchar(10))"));
        // A quote and a NULL make the content comparison cover escaping and empty fields.
        db->execute(QStringLiteral("insert into T values (1, '速報'), (2, 'x''y'), (3, NULL)"));
    }
    void cleanup()
    {
        // The connection goes first so the database file is closed before the folder object is
        // destroyed.
        db.reset();
        folder.reset();
    }

    void copyHoldsTheDatabase()
    {
        QCOMPARE(DailyBackup::makeCopy(*db, copies(), day), QString());
        QCOMPARE(QDir(copies()).entryList(QDir::Files), QStringList{QStringLiteral("SQDB-20260517.DB")});
        QCOMPARE(content(copyOf(day)), content(*db));
        // The connection goes on writing as before.
        db->execute(QStringLiteral("insert into T values (4, 'after')"));
        // The two differ only if the copy is a separate file that the connection no longer writes.
        QVERIFY(content(*db) != content(copyOf(day)));
    }

    // Only the first start of a day copies; the next day's start copies again.
    void theDaysCopyIsMadeOnce()
    {
        QCOMPARE(DailyBackup::makeCopy(*db, copies(), day), QString());
        const QByteArray first = bytes(copyOf(day));
        db->execute(QStringLiteral("insert into T values (4, 'after')"));
        QCOMPARE(DailyBackup::makeCopy(*db, copies(), day), QString());
        // The second call on the same day leaves the copy byte for byte as it was, despite the new
        // row.
        QCOMPARE(bytes(copyOf(day)), first);

        QCOMPARE(DailyBackup::makeCopy(*db, copies(), day.addDays(1)), QString());
        QCOMPARE(content(copyOf(day.addDays(1))), content(*db));
    }

    // Fifteen copies before and today's make sixteen: the two oldest go, and
    // nothing that is not named exactly like a copy.
    void theNewestFourteenStay()
    {
        // April 1 to 15 plus today's copy make sixteen, so keeping fourteen drops April 1 and 2;
        // the loop below expects April 3 to 15 (k = 2 to 14).
        makeOldCopies(15);
        // Near misses: a short date, an extra suffix, lower case, the letter O for a zero, a
        // prefix, and an unrelated file.
        const QStringList others{QStringLiteral("SQDB-2026041.DB"), QStringLiteral("SQDB-20260401.DB.bak"),
                                 QStringLiteral("sqdb-20260301.db"), QStringLiteral("SQDB-2026O301.DB"),
                                 QStringLiteral("XSQDB-20260301.DB"), QStringLiteral("memo.txt")};
        for (const QString &name : others)
            write(QDir(copies()).filePath(name), "kept");
        // A folder named exactly like a copy must stay too.
        QVERIFY(QDir(copies()).mkdir(QStringLiteral("SQDB-20260101.DB")));

        QCOMPARE(DailyBackup::makeCopy(*db, copies(), day), QString());
        QStringList kept = QDir(copies()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        QStringList expected = others;
        expected << QStringLiteral("SQDB-20260101.DB") << QStringLiteral("SQDB-20260517.DB");
        for (int k = 2; k < 15; ++k)
            expected << DailyBackup::copyName(QDate(2026, 4, 1).addDays(k));
        expected.sort();
        kept.sort();
        QCOMPARE(kept, expected);
        // April 3 is now the oldest copy, and its content is untouched.
        QCOMPARE(bytes(copyOf(QDate(2026, 4, 3))), QByteArray("SQDB-20260403.DB"));
    }

    // The first start in a new folder: nothing to copy, no folder made.
    void anEmptyDatabaseNeedsNoCopy()
    {
        // The connection is closed before its file is removed; reopening leaves an empty database.
        db.reset();
        QVERIFY(QFile::remove(folder->database()));
        db = std::make_unique<Connection>();
        db->open(folder->database());
        QCOMPARE(DailyBackup::makeCopy(*db, copies(), day), QString());
        QVERIFY(!QFileInfo::exists(copies()));
    }

    void failureIsSaidAndLeavesTheCopiesAsTheyWere_data()
    {
        QTest::addColumn<QString>("blocked"); // made a file or a folder where the copy goes
        QTest::addColumn<QString>("said");
        QTest::newRow("copies' folder is a file") << "folder" << "ﾌｫﾙﾀﾞ";
        QTest::newRow("day's copy is a folder") << "copy" << "SQDB-20260517.DB";
        QTest::newRow("copy being written is a folder") << "part" << "unable to open";
    }
    void failureIsSaidAndLeavesTheCopiesAsTheyWere()
    {
        QFETCH(QString, blocked);
        QFETCH(QString, said);
        if (blocked == QLatin1String("folder")) {
            // Only the parent is made, so a plain file can take the copies folder's own path.
            QVERIFY(QDir().mkpath(QFileInfo(copies()).path()));
            write(copies(), "a file");
        } else {
            makeOldCopies(15);
            // A folder takes the path of either the finished copy or the same name with ".part".
            QVERIFY(QDir().mkdir(blocked == QLatin1String("copy") ? copyOf(day) : copyOf(day) + QStringLiteral(".part")));
        }
        // A snapshot taken before the call, to show afterwards that nothing was added or removed.
        const QStringList before = QDir(copies()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);

        const QString failure = DailyBackup::makeCopy(*db, copies(), day);
        QVERIFY2(failure.contains(QStringLiteral("ﾊﾞｯｸｱｯﾌﾟ")) && failure.contains(said), qPrintable(failure));
        // The failure must name the copy's path in the platform's own separators.
        QVERIFY2(failure.contains(QDir::toNativeSeparators(copyOf(day))), qPrintable(failure));
        QCOMPARE(QDir(copies()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), before);
        // In the folder case the copies path is still the plain file; otherwise it is a folder.
        QCOMPARE(QFileInfo(copies()).isFile(), blocked == QLatin1String("folder"));
    }
};

QTEST_GUILESS_MAIN(TestDailyBackup)
#include "tst_dailybackup.moc"
