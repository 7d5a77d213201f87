/*
 * Tests CommandLine::parse on argument lists, the help and version texts, and how WorkingFolder
 * enters or prepares the folder that a parsed line names. Tests that touch folders create a
 * ScratchHome and set the current directory inside its scratch area. ScriptedBoxes collects the
 * errors and confirmations that prepare raises, so start-up can be checked without a window.
 */
#include "ScratchHome.h"
#include "ScriptedBoxes.h"
#include "app/CommandLine.h"
#include "app/FolderLock.h"
#include "app/WorkingFolder.h"
#include "store/Errors.h"
#include "store/StandardDictionary.h"
#include <QtTest>

// The command line and the working folder it names, without a window.
namespace {

// Gives an empty array when the file cannot be opened, so a missing file never equals expected
// content.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Lets the two enums sit in QTest data columns and come back through QFETCH.
Q_DECLARE_METATYPE(CommandLine::Action)
Q_DECLARE_METATYPE(CommandLine::Folder)

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void parse_data()
    {
        using A = CommandLine::Action;
        using F = CommandLine::Folder;
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<A>("action");
        QTest::addColumn<F>("folder");
        QTest::addColumn<QString>("named");
        QTest::newRow("nothing") << QStringList() << A::Start << F::Current << QString();
        QTest::newRow("folder") << QStringList{"記録/2024"} << A::Start << F::Named << "記録/2024";
        // After -- every word is a folder name, even one spelled like an option.
        QTest::newRow("folder after --") << QStringList{"--", "--home"} << A::Start << F::Named << "--home";
        QTest::newRow("home") << QStringList{"--home"} << A::Start << F::Home << QString();
        // Help wins over anything else on the line, even a folder or an unknown option. Other rows
        // show that an unknown dashed word, a value given to --home, or a second folder makes the
        // line Wrong, with Current and no name.
        QTest::newRow("help") << QStringList{"--help"} << A::Help << F::Current << QString();
        QTest::newRow("-h beside a folder") << QStringList{"x", "-h"} << A::Help << F::Current << QString();
        QTest::newRow("help beside an unknown option") << QStringList{"-platform", "x", "--help"} << A::Help
                                                       << F::Current << QString();
        QTest::newRow("version") << QStringList{"--version"} << A::Version << F::Current << QString();
        QTest::newRow("unknown option") << QStringList{"--hom"} << A::Wrong << F::Current << QString();
        QTest::newRow("unknown single-dash word") << QStringList{"-hv"} << A::Wrong << F::Current << QString();
        QTest::newRow("value for --home") << QStringList{"--home=x"} << A::Wrong << F::Current << QString();
        QTest::newRow("two folders") << QStringList{"a", "b"} << A::Wrong << F::Current << QString();
        QTest::newRow("home and a folder") << QStringList{"--home", "a"} << A::Wrong << F::Current << QString();
    }
    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLine::Action, action);
        QFETCH(CommandLine::Folder, folder);
        QFETCH(QString, named);
        const CommandLine line = CommandLine::parse(arguments);
        QCOMPARE(line.action, action);
        QCOMPARE(line.folder, folder);
        QCOMPARE(line.named, named);
        // problem holds a text exactly when the action is Wrong; every other row must leave it
        // empty.
        QCOMPARE(line.problem.isEmpty(), action != CommandLine::Action::Wrong);
    }

    void answersNameTheProgram()
    {
        ScratchHome home;
        // The home folder is the data location plus /keizai-shihyo. The usage text names that
        // path, and a problem text quotes the mistyped option without its dashes.
        QVERIFY(CommandLine::version().startsWith(QStringLiteral("keizai-shihyo 1.")));
        QCOMPARE(CommandLine::homeFolder(), home.dataLocation() + QStringLiteral("/keizai-shihyo"));
        QVERIFY(CommandLine::usage().contains(CommandLine::homeFolder()));
        QVERIFY(CommandLine::parse({"--sampel"}).problem.contains(QStringLiteral("sampel")));
    }

    void enterMovesIntoTheFolder()
    {
        ScratchHome home;
        const QString start = home.scratch();
        QDir::setCurrent(start);
        QVERIFY(QDir().mkpath(QStringLiteral("作業")));

        // An empty line keeps the current folder. A named relative folder is resolved against the
        // current folder.
        WorkingFolder::enter(CommandLine::parse({}));
        QCOMPARE(QDir::currentPath(), start);
        WorkingFolder::enter(CommandLine::parse({"作業"}));
        QCOMPARE(QDir::currentPath(), start + QStringLiteral("/作業"));

        // The user's own folder is made with its missing parents.
        WorkingFolder::enter(CommandLine::parse({"--home"}));
        QCOMPARE(QDir::currentPath(), CommandLine::homeFolder());
    }

    void missingNamedFolderIsNeitherMadeNorEntered()
    {
        ScratchHome home;
        QDir::setCurrent(home.scratch());
        // A missing named folder makes enter throw FileError. The current path stays where it was,
        // and no folder is created.
        QVERIFY_THROWS_EXCEPTION(FileError, WorkingFolder::enter(CommandLine::parse({"なし"})));
        QCOMPARE(QDir::currentPath(), home.scratch());
        QVERIFY(!QFileInfo::exists(QStringLiteral("なし")));

        // As the program starts: the error box, and no folder to start in.
        ScriptedBoxes boxes;
        FolderLock lock;
        // prepare turns the same failure into one error box that names the folder, and returns
        // false instead of throwing.
        QVERIFY(!WorkingFolder::prepare(CommandLine::parse({"なし"}), lock));
        QCOMPARE(boxes.errors.size(), 1);
        QVERIFY2(boxes.errors.first().contains(QStringLiteral("なし")), qPrintable(boxes.errors.first()));
    }

    // Preparing the folder asks nothing and makes no database, wherever it
    // is: the window's first activation offers one, once.
    void prepareMakesNoDatabase_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("home") << QStringList{"--home"};
        QTest::newRow("named folder") << QStringList{"."};
        QTest::newRow("current folder") << QStringList();
    }
    void prepareMakesNoDatabase()
    {
        QFETCH(QStringList, arguments);
        ScratchHome home;
        // The home folder is created and entered first, so the '.' row and the empty row also work
        // in the folder whose SQDB.DB is checked at the end.
        QVERIFY(QDir().mkpath(CommandLine::homeFolder()));
        QDir::setCurrent(CommandLine::homeFolder());
        ScriptedBoxes boxes;

        FolderLock lock;
        QVERIFY(WorkingFolder::prepare(CommandLine::parse(arguments), lock));
        QVERIFY(boxes.confirmations.isEmpty());
        QVERIFY2(boxes.errors.isEmpty(), qPrintable(boxes.errors.join(QLatin1Char('\n'))));
        QVERIFY(!QFileInfo::exists(CommandLine::homeFolder() + QStringLiteral("/SQDB.DB")));
    }

    // A database that appears between the look and the making is kept.
    void newDatabaseNeverReplacesAFile()
    {
        ScratchHome home;
        QDir::setCurrent(home.scratch());
        const QString path = home.scratch() + QStringLiteral("/SQDB.DB");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("kept\n");
        }
        // createNewFile throws FileError for a path that already exists. The bytes are read back
        // afterwards to show the file was not rewritten.
        QVERIFY_THROWS_EXCEPTION(FileError, StandardDictionary::createNewFile(path));
        QCOMPARE(contents(path), QByteArray("kept\n"));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
