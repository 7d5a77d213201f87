#include "OtherProgramLock.h"
#include "ScratchHome.h"
#include "ScriptedBoxes.h"
#include "WindowFixture.h"
#include "WorkFolder.h"
#include "app/Panel.h"
#include "app/CommandLine.h"
#include "app/FolderLock.h"
#include "app/VostrelF.h"
#include "app/WorkingFolder.h"
#include "indicators/LocalDate.h"
#include "store/DailyBackup.h"
#include "store/Errors.h"
#include "store/StandardDictionary.h"
#include "store/Tdm.h"
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>
#include <QTimer>
#include <QWindow>
#include <sqlite3.h>
#include <unistd.h>
#include "app/MessageBoxes.h"
#include <QPushButton>
#include "TestMain.h"

// Start-up on a real window: the first activation and what stops it.
class TestStartup : public QObject {
    Q_OBJECT

    // The window over the current folder, shown: its activation runs the
    // start-up sequence.
    struct Started {
        Started()
        {
            window.bindDataModule(&dm);
            window.show();
        }
        TVostrelF window;
        Tdm dm; // goes first, as at the program's end
    };

    // The tables of a database file, by name.
    static QString tablesIn(const QString &path)
    {
        Connection reader;
        reader.open(path);
        Dataset probe(reader, QStringLiteral("probe"));
        probe.setSql(QStringLiteral("select group_concat(name) from (select name from sqlite_master "
                                    "where type = 'table' order by name)"));
        probe.open();
        return probe.text(0);
    }

    // SQDB.DB as a test sets it up: "none" no file, "0 bytes", "no table" a
    // database without any table, "other table" one with a table but no
    // dictionary.
    static void prepareDatabase(const QString &kind, const QString &path)
    {
        if (kind == QLatin1String("none"))
            return;
        if (kind == QLatin1String("0 bytes")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            return;
        }
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        const char *sql = kind == QLatin1String("no table") ? "PRAGMA user_version = 7"
                                                             : "create table OTHER (X Integer)";
        QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // A folder without a database, or with an empty one, is offered the
    // standard dictionary: yes gives an empty, working program; no the error
    // box that says how to make one, and a file this start made is removed
    // again, so that the next start asks again. A database with any table
    // is never changed.
    void emptyDatabaseIsOfferedTheDictionary_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("tables"); // afterwards; "removed": no file
        const QString all = QStringLiteral("AAATBN,AAATST,AAEIL,AAFXL,AFX,AINDX,WEBBRW");
        for (const char *kind : {"none", "0 bytes", "no table"}) {
            QTest::addRow("%s, yes", kind) << kind << true << true << all;
            QTest::addRow("%s, no", kind) << kind << false << true
                                          << (qstrcmp(kind, "none") == 0 ? "removed" : "");
        }
        QTest::newRow("other table, yes") << "other table" << true << false << "OTHER";
        QTest::newRow("other table, no") << "other table" << false << false << "OTHER";
    }
    void emptyDatabaseIsOfferedTheDictionary()
    {
        QFETCH(QString, kind);
        QFETCH(bool, yes);
        QFETCH(bool, asked);
        QFETCH(QString, tables);
        WorkFolder folder;
        prepareDatabase(kind, folder.database());
        const QByteArray before = contents(folder.database());
        ScriptedBoxes boxes;
        boxes.answerNext(yes);
        Started started;
        TVostrelF &window = started.window;
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QCOMPARE(boxes.confirmations.size(), asked ? 1 : 0);
        if (asked)
            QVERIFY2(boxes.confirmations.first().contains(QStringLiteral("SQDB.DB は空です"))
                         && boxes.confirmations.first().contains(QDir::toNativeSeparators(folder.path())),
                     qPrintable(boxes.confirmations.first()));
        const bool runs = asked && yes;
        if (runs) {
            // An empty program: an empty FX list is no error, its price list
            // is simply empty.
            QVERIFY2(boxes.errors.isEmpty(), qPrintable(boxes.errors.join(QLatin1Char('\n'))));
            QVERIFY2(boxes.messages.isEmpty(), qPrintable(boxes.messages.join(QLatin1Char('\n'))));
            QCOMPARE(window.A00P->caption(), QString());
            QVERIFY(window.a102knE->hasFocus());
            QCOMPARE(started.dm.qf2->rowCount(), 0);
            QCOMPARE(window.b103fnE->text(), QString());
        } else {
            QCOMPARE(boxes.errors.size(), 1);
            const QString error = boxes.errors.first();
            for (const QString &part : {QStringLiteral("データ辞書 (テーブル AAATBN) がありません"),
                                        QStringLiteral("sqdb-init"), QStringLiteral("keizai-shihyo --home"),
                                        QStringLiteral("\nno such table: AAATBN")})
                QVERIFY2(error.contains(part), qPrintable(error));
            QCOMPARE(window.A00P->caption(), QStringLiteral("A00P"));
        }
        // An empty database gets no copy, before or after the dictionary.
        QCOMPARE(QFileInfo::exists(DailyBackup::folderIn(folder.path())), !asked);

        const QString path = folder.database();
        started.dm.csq.close();
        if (tables == QLatin1String("removed"))
            QVERIFY(!QFileInfo::exists(path));
        else
            QCOMPARE(tablesIn(path), tables);
        if (!runs)
            QCOMPARE(contents(path), before);

        // The next start asks again, as long as the database is empty.
        if (asked && !yes) {
            boxes.answerNext(false);
            QVERIFY_THROWS_EXCEPTION(DatabaseError, window.FormActivate(&window));
            QCOMPARE(boxes.confirmations.size(), 2);
            QCOMPARE(QFileInfo::exists(path), tables != QLatin1String("removed"));
        }
    }

    // The common failures of connecting and of the table check say what
    // failed and what to do, then the database's reason; what needs the
    // database afterwards says the same.
    void startFailuresSayWhatToDo_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("reason");
        QTest::newRow("text file") << "text file" << "はデータベースではありません" << "file is not a database";
        QTest::newRow("locked") << "locked" << "は別のプログラムが使用中です" << "database is locked";
        QTest::newRow("read-only file") << "read-only file" << "に書き込めません"
                                        << "attempt to write a readonly database";
        QTest::newRow("read-only folder") << "read-only folder" << "を開けません" << "unable to open database file";
        QTest::newRow("no dictionary") << "other table" << "にはデータ辞書 (テーブル AAATBN) がありません"
                                       << "no such table: AAATBN";
    }
    void startFailuresSayWhatToDo()
    {
        QFETCH(QString, kind);
        QFETCH(QString, sentence);
        QFETCH(QString, reason);
        if (kind.startsWith(QLatin1String("read-only")) && geteuid() == 0)
            QSKIP("root writes into read-only files and folders");
        WorkFolder folder;
        std::unique_ptr<WriteLock> lock;
        if (kind == QLatin1String("text file")) {
            QFile file(folder.database());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, 'x'));
        } else if (kind == QLatin1String("locked")) {
            StandardDictionary::createFile(folder.database());
            lock = std::make_unique<WriteLock>(folder.database());
        } else if (kind == QLatin1String("read-only file")) {
            prepareDatabase(QStringLiteral("0 bytes"), folder.database());
            QVERIFY(QFile::setPermissions(folder.database(), QFile::ReadOwner));
        } else if (kind == QLatin1String("read-only folder")) {
            QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
        } else {
            prepareDatabase(kind, folder.database());
        }
        const auto writable = qScopeGuard([&] {
            QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        const QByteArray before = contents(folder.database());
        ScriptedBoxes boxes;
        Started started;
        TVostrelF &window = started.window;
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(boxes.errors.size(), 1);
        const QString error = boxes.errors.first();
        QVERIFY2(error.startsWith(QStringLiteral("作業フォルダ ") + QDir::toNativeSeparators(folder.path())
                                  + QStringLiteral(" の SQDB.DB ") + sentence)
                     && error.endsWith(QLatin1Char('\n') + reason),
                 qPrintable(error));
        QCOMPARE(window.A00P->caption(), QStringLiteral("A00P"));
        for (QPushButton *action : {window.a114rgB, window.c11gpB, window.a203cwB}) {
            boxes.clear();
            QTest::mouseClick(action, Qt::LeftButton);
            QVERIFY2(!boxes.errors.isEmpty(), qPrintable(action->objectName()));
            QVERIFY2(boxes.errors.first().contains(QStringLiteral("データベースを開けませんでした\n") + error),
                     qPrintable(boxes.errors.first()));
        }
        started.dm.csq.close();
        lock.reset();
        QCOMPARE(contents(folder.database()), before);
    }

    // The real error box: closing it does not run the start again; a
    // return from another program does.
    void closingTheErrorBoxDoesNotStartAgain()
    {
        WorkFolder folder;
        prepareDatabase(QStringLiteral("other table"), folder.database()); // no dictionary, not empty: no question
        MessageBoxes real;
        Boxes::install(&real);
        const auto restore = qScopeGuard([] { Boxes::install(nullptr); });
        QStringList shown;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                shown << box->text();
                box->accept();
            }
        });
        closer.start(20);
        Started started;
        QTRY_COMPARE(shown.size(), 1);
        // However the window manager reports the box's end, the start does
        // not run again; the user leaves and comes back only after that.
        QTest::qWait(ActivationReturn::kQuietMs + 300);
        QCOMPARE(shown.size(), 1);

        QWindow elsewhere; // as another program's window: it takes the activation, then the user comes back
        elsewhere.show();
        elsewhere.requestActivate();
        QTRY_VERIFY(!started.window.isActiveWindow());
        started.window.activateWindow();
        QTRY_COMPARE(shown.size(), 2);
        QVERIFY2(shown.last().contains(QStringLiteral("AAATBN")), qPrintable(shown.last()));
    }

    void nextActivationStartsAgainFromTheConnection()
    {
        WorkFolder folder;
        ScriptedBoxes boxes;
        boxes.answerNext(false);
        Started started;
        TVostrelF &window = started.window;
        Tdm &dm = started.dm;
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QCOMPARE(boxes.errors.size(), 1);

        // Once the dictionary is there, the next activation starts again
        // from the connection. An FX instrument lets it run to its end.
        StandardDictionary::createFile(folder.database());
        {
            Connection setup;
            setup.open(folder.database());
            setup.execute(StandardDictionary::createStatement(*StandardDictionary::table(QStringLiteral("AAFXL"))));
            setup.execute(WindowFixture::kInstrument);
        }
        boxes.clear();
        window.FormActivate(&window);
        QVERIFY2(boxes.errors.isEmpty(), qPrintable(boxes.errors.join(QLatin1Char('\n'))));
        QVERIFY(boxes.confirmations.isEmpty());
        QVERIFY(dm.csq.isOpen());
        Dataset probe(dm.csq, QStringLiteral("probe"));
        probe.setSql(QStringLiteral("select group_concat(name) from (select name from sqlite_master "
                                    "where type = 'table' order by name)"));
        probe.open();
        QCOMPARE(probe.text(0), QStringLiteral("AAATBN,AAATST,AAEIL,AAFXL,AFX,AINDX,WEBBRW"));
        QCOMPARE(window.A00P->caption(), QString());
        QVERIFY(window.a102knE->hasFocus());
    }

    // The first start in the user's own folder, as from the menu: the
    // folder is made and entered, and its first activation asks as anywhere
    // else: yes makes the dictionary and the start goes on; no leaves the
    // folder without a database.
    void firstStartAtHome_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void firstStartAtHome()
    {
        QFETCH(bool, yes);
        ScratchHome home;
        ScriptedBoxes boxes;
        boxes.answerNext(yes);
        FolderLock lock;
        QVERIFY(WorkingFolder::prepare(CommandLine::parse({QStringLiteral("--home")}), lock));
        QVERIFY(boxes.confirmations.isEmpty());

        Started started;
        TVostrelF &window = started.window;
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(boxes.confirmations.size(), 1);
        const QString path = CommandLine::homeFolder() + QStringLiteral("/SQDB.DB");
        started.dm.csq.close();
        if (yes) {
            QVERIFY2(boxes.errors.isEmpty(), qPrintable(boxes.errors.join(QLatin1Char('\n'))));
            QCOMPARE(tablesIn(path), QStringLiteral("AAATBN,AAATST,AAEIL,AAFXL,AFX,AINDX,WEBBRW"));
            QCOMPARE(window.A00P->caption(), QString());
        } else {
            QCOMPARE(boxes.errors.size(), 1);
            QVERIFY2(boxes.errors.first().contains(QStringLiteral("AAATBN")), qPrintable(boxes.errors.first()));
            QVERIFY(!QFileInfo::exists(path));
            QCOMPARE(window.A00P->caption(), QStringLiteral("A00P"));
        }
    }

    // A second start in a folder says so and ends before it asks or writes
    // anything there; once the first program has ended, a start goes on.
    void secondStartInTheFolderEnds()
    {
        ScratchHome home;
        ScriptedBoxes boxes;
        const CommandLine line = CommandLine::parse({QStringLiteral("--home")});
        auto first = std::make_unique<FolderLock>();
        QVERIFY(WorkingFolder::prepare(line, *first));

        FolderLock second;
        QVERIFY(!WorkingFolder::prepare(line, second));
        QVERIFY(boxes.confirmations.isEmpty());
        QCOMPARE(boxes.errors.size(), 1);
        QVERIFY2(boxes.errors.first().contains(QStringLiteral("別のｳｨﾝﾄﾞｳで使用中")), qPrintable(boxes.errors.first()));
        QVERIFY(!QFileInfo::exists(CommandLine::homeFolder() + QStringLiteral("/SQDB.DB")));

        first.reset();
        boxes.clear();
        FolderLock third;
        QVERIFY(WorkingFolder::prepare(line, third));
        QVERIFY2(boxes.errors.isEmpty(), qPrintable(boxes.errors.join(QLatin1Char('\n'))));
    }

    // Another program holds the folder: the start names it and ends. Once
    // that program has died without giving the lock back, as in a crash,
    // the next start takes the lock over.
    void lockOfADeadProgramIsTakenOver()
    {
        WorkFolder folder;
        QProcess holder;
        holder.start(QStringLiteral(LOCK_HOLDER), {folder.path()});
        QVERIFY(holder.waitForReadyRead(10000));
        QCOMPARE(holder.readAllStandardOutput().trimmed(), QByteArray("held"));
        ScriptedBoxes boxes;
        const CommandLine here = CommandLine::parse({});
        FolderLock lock;
        QVERIFY(!WorkingFolder::prepare(here, lock));
        QCOMPARE(boxes.errors.size(), 1);
        QVERIFY2(boxes.errors.first().contains(QString::number(holder.processId())), qPrintable(boxes.errors.first()));

        holder.kill();
        QVERIFY(holder.waitForFinished());
        QVERIFY(QFileInfo::exists(folder.file(FolderLock::kFileName)));
        boxes.clear();
        QVERIFY(WorkingFolder::prepare(here, lock));
        QVERIFY2(boxes.errors.isEmpty(), qPrintable(boxes.errors.join(QLatin1Char('\n'))));
    }

    // The first activation copies SQDB.DB before it creates a table; a
    // second start on the same day copies nothing again.
    void startCopiesTheDatabaseBeforeWriting()
    {
        LocalDate::fix(QDate(2026, 5, 17), QStringLiteral("yyyy/MM/dd"));
        const auto unfix = qScopeGuard([] { LocalDate::unfix(); });
        WorkFolder folder;
        StandardDictionary::createFile(folder.database()); // the data tables are made by the start
        const QString copies = DailyBackup::folderIn(folder.path());
        ScriptedBoxes boxes;
        for (int start = 1; start <= 2; ++start) {
            Started started;
            QVERIFY(QTest::qWaitForWindowActive(&started.window));
            QVERIFY2(boxes.messages.isEmpty(), qPrintable(boxes.messages.join(QLatin1Char('\n'))));
            QCOMPARE(started.window.A00P->caption(), QString());
        }
        QCOMPARE(QDir(copies).entryList(QDir::Files), QStringList{QStringLiteral("SQDB-20260517.DB")});
        QCOMPARE(tablesIn(copies + QStringLiteral("/SQDB-20260517.DB")), QStringLiteral("AAATBN,AAATST"));
        QCOMPARE(tablesIn(folder.database()), QStringLiteral("AAATBN,AAATST,AAEIL,AAFXL,AFX,AINDX,WEBBRW"));
    }

    // Every commit of the running window waits for the disk: a power cut
    // leaves the file whole.
    void commitsReachTheDisk()
    {
        WindowFixture fixture;
        fixture.start();
        QCOMPARE(fixture.scalar(QStringLiteral("pragma synchronous")), QStringLiteral("2")); // FULL
    }

    // A copy that cannot be made is said once, in a plain box, and the start
    // goes on to its end.
    void failedCopyIsSaidOnceAndTheStartGoesOn()
    {
        WindowFixture fixture;
        const QString copies = DailyBackup::folderIn(fixture.folder.path());
        QVERIFY(QDir().mkpath(QFileInfo(copies).path()));
        QFile blocker(copies);
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder goes
        blocker.close();
        fixture.start();
        QCOMPARE(fixture.boxes.messages.size(), 1);
        QVERIFY2(fixture.boxes.messages.first().contains(QStringLiteral("ﾊﾞｯｸｱｯﾌﾟ"))
                     && fixture.boxes.messages.first().contains(QDir::toNativeSeparators(copies)),
                 qPrintable(fixture.boxes.messages.first()));
        QVERIFY2(fixture.boxes.errors.isEmpty(), qPrintable(fixture.boxes.errors.join(QLatin1Char('\n'))));
        QCOMPARE(fixture.window->A00P->caption(), QString());
        QVERIFY(fixture.window->a102knE->hasFocus());
    }
};

KEIZAI_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
