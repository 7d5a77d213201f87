#include "FullFileSystem.h"
#include "exchange/TextFileOutput.h"
#include "store/Errors.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The error of a write, empty when it succeeded.
QString errorOf(const std::function<void()> &write)
{
    try {
        write();
    } catch (const FileError &e) {
        return e.text();
    }
    return QString();
}

} // namespace

class TestTextFileOutput : public QObject {
    Q_OBJECT
private slots:
    // A full disk fails the write with the file and the reason; the old file
    // stays byte for byte and no temporary file is left. The writes are
    // small enough to fit a buffer, so that only the flush meets ENOSPC.
    void fullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<bool>("all");
        QTest::newRow("one file") << false;
        QTest::newRow("files written together") << true;
    }
    void fullDiskKeepsTheOldFile()
    {
        QFETCH(bool, all);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("full"));
        FullFileSystem disk(folder);
        if (!disk.mounted())
            QSKIP(disk.reason());
        const QString path = folder + QStringLiteral("/USNFP.CSV");
        put(path, "1,3,old\r\n");
        disk.fill();
        const QString text = QStringLiteral("1,3,米国雇用統計,2024,05,03,21,30,175,240,165,\r\n").repeated(20);
        const QString error = errorOf([&] {
            if (all)
                TextFileOutput::writeAll({{path, text}});
            else
                TextFileOutput::write(path, text);
        });
        QVERIFY2(error.startsWith(QStringLiteral("ファイル '%1' を書けません: ").arg(path)), qPrintable(error));
        QVERIFY2(error.endsWith(qt_error_string(ENOSPC)), qPrintable(error));
        QCOMPARE(bytesOf(path), QByteArray("1,3,old\r\n"));
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
                 (QStringList{QStringLiteral("USNFP.CSV"), QStringLiteral("filler")}));
    }

    // Files written together are all replaced or none: a file that cannot be
    // written, even the last one, leaves the ones before it as they were.
    void filesWrittenTogetherAllOrNone()
    {
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("A.CSV"));
        const QString second = dir.filePath(QStringLiteral("B.CSV"));
        const QString blocked = dir.filePath(QStringLiteral("no/such/C.CSV"));
        put(first, "old A\r\n");
        put(second, "old B\r\n");
        const QString error = errorOf([&] {
            TextFileOutput::writeAll({{first, QStringLiteral("new A\r\n")},
                                      {second, QStringLiteral("new B\r\n")},
                                      {blocked, QStringLiteral("new C\r\n")}});
        });
        QVERIFY2(error.startsWith(QStringLiteral("ファイル '%1' を書けません: ").arg(blocked)), qPrintable(error));
        QCOMPARE(bytesOf(first), QByteArray("old A\r\n"));
        QCOMPARE(bytesOf(second), QByteArray("old B\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
                 (QStringList{QStringLiteral("A.CSV"), QStringLiteral("B.CSV")}));

        TextFileOutput::writeAll({{first, QStringLiteral("new A\r\n")}, {second, QString()}});
        QCOMPARE(bytesOf(first), QByteArray("new A\r\n"));
        QCOMPARE(bytesOf(second), QByteArray());
    }

    // A replaced file keeps its permissions; a new one has those of any new
    // file.
    void permissions()
    {
        QTemporaryDir dir;
        const QString kept = dir.filePath(QStringLiteral("kept.CSV"));
        const QString plain = dir.filePath(QStringLiteral("plain"));
        put(kept, "old");
        put(plain, "plain");
        const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
        QVERIFY(QFile::setPermissions(kept, own));
        const QString fresh = dir.filePath(QStringLiteral("new.CSV"));
        TextFileOutput::writeAll({{kept, QStringLiteral("a")}, {fresh, QStringLiteral("b")}});
        QCOMPARE(QFile::permissions(kept), own);
        QCOMPARE(QFile::permissions(fresh), QFile::permissions(plain));
    }
};

QTEST_GUILESS_MAIN(TestTextFileOutput)
#include "tst_textfileoutput.moc"
