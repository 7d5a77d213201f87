/*
 * Makes at most one copy a day of the open database. makeCopy() skips the copy when the day's file
 * exists or the database file is empty, and otherwise makes the folder. It then copies the pages
 * into a .part file with SQLite's online backup, renames that file to the day's name and prunes
 * the copies beyond kKept. Failures come back as a message for the user rather than an exception.
 */
#include "DailyBackup.h"
#include "Connection.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

namespace DailyBackup {

namespace {

QString native(const QString &path) { return QDir::toNativeSeparators(path); }

bool isCopyName(const QString &name)
{
    // Only SQDB- followed by eight digits and .DB counts as a copy, so .part files and any other
    // files in the folder are never pruned.
    static const QRegularExpression copy(QStringLiteral("^SQDB-[0-9]{8}\\.DB$"));
    return copy.match(name).hasMatch();
}

QString failure(const QString &copy, const QString &reason)
{
    return QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽのﾊﾞｯｸｱｯﾌﾟ %1 を作成できませんでした。\n%2\n"
                          "記録は続けられます。ﾌｫﾙﾀﾞの空きと書込みの許可を確かめてください。")
        .arg(native(copy), reason);
}

// Copies every page of the database from into a new file at path, in one
// transaction of the copy's own; returns SQLite's reason when it fails.
QString copyPages(sqlite3 *from, const QString &path)
{
    sqlite3 *to = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup *backup = sqlite3_backup_init(to, "main", from, "main");
        if (!backup) {
            rc = sqlite3_errcode(to);
        } else {
            // Stepping with -1 copies all remaining pages in one call; the result of finish wins
            // unless it is OK while the step stopped short of SQLITE_DONE.
            const int stepped = sqlite3_backup_step(backup, -1);
            rc = sqlite3_backup_finish(backup);
            if (rc == SQLITE_OK && stepped != SQLITE_DONE)
                rc = stepped;
        }
    }
    // Uses the target connection's own message when its error code matches rc, else the generic
    // text for rc; sqlite3_close accepts a null handle when the open produced none.
    const QString reason = rc == SQLITE_OK ? QString()
                           : to && sqlite3_errcode(to) == rc ? QString::fromUtf8(sqlite3_errmsg(to))
                                                             : QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_close(to);
    return reason;
}

// Deletes the oldest copies in folder beyond kKept; their names sort by day.
QString deleteOldest(const QString &folder)
{
    const QDir dir(folder);
    QStringList copies = dir.entryList(QDir::Files, QDir::Name);
    copies.removeIf([](const QString &name) { return !isCopyName(name); });
    // Names sort oldest first. With 16 copies, k takes 0 and 1 while k + 14 < 16, so the two
    // oldest are deleted and 14 are kept, today's new copy among them.
    for (qsizetype k = 0; k + kKept < copies.size(); ++k) {
        QFile old(dir.filePath(copies[k]));
        if (!old.remove())
            return QStringLiteral("古いﾊﾞｯｸｱｯﾌﾟ %1 を削除できません。\n%2\n"
                                  "今日のﾊﾞｯｸｱｯﾌﾟは作成しました。古いものは手で削除してください。")
                .arg(native(old.fileName()), old.errorString());
    }
    return {};
}

} // namespace

QString folderIn(const QString &workingFolder)
{
    return QDir(workingFolder).filePath(QStringLiteral("経済指標/バックアップ"));
}

QString copyName(const QDate &day)
{
    return QStringLiteral("SQDB-") + day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".DB");
}

QString makeCopy(Connection &db, const QString &folder, const QDate &day)
{
    const QString copy = QDir(folder).filePath(copyName(day));
    // A missing or zero-byte database file reports size 0, and then there is nothing to copy.
    if (QFileInfo(copy).isFile() || QFileInfo(db.path()).size() == 0)
        return {};
    if (!QDir().mkpath(folder))
        return failure(copy, QStringLiteral("ﾌｫﾙﾀﾞ %1 を作成できません。").arg(native(folder)));
    // Written under another name first, so that a copy cut off half way is
    // never taken for the day's copy.
    const QString part = copy + QStringLiteral(".part");
    QFile::remove(part);
    QString reason = copyPages(db.handle(), part);
    QFile written(part);
    if (reason.isEmpty() && !written.rename(copy))
        reason = written.errorString();
    if (!reason.isEmpty()) {
        QFile::remove(part);
        // The copy's connection may have left a rollback journal beside the .part file; both are
        // removed, so a failed copy leaves no file of its own.
        QFile::remove(part + QStringLiteral("-journal"));
        return failure(copy, reason);
    }
    return deleteOldest(folder);
}

} // namespace DailyBackup
