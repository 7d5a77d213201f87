/*
 * Takes a QLockFile in the current folder and keeps it in file_ for as long as the object lives.
 * Either failure becomes a FileError whose text says what to do; inUse adds the holder's process
 * and host when QLockFile can read them.
 */
#include "FolderLock.h"
#include "store/Errors.h"
#include <QDir>
#include <QLockFile>

namespace {

QString inUse(const QString &folder, const QLockFile &file)
{
    qint64 pid = 0;
    QString host;
    QString program;
    const QString holder = file.getLockInfo(&pid, &host, &program)
                               ? QStringLiteral("(ﾌﾟﾛｾｽ %1, ｺﾝﾋﾟｭｰﾀ %2)\n").arg(pid).arg(host)
                               : QString();
    return QStringLiteral("このﾌｫﾙﾀﾞ %1 は別のｳｨﾝﾄﾞｳで使用中です。\n%2"
                          "一つのﾌｫﾙﾀﾞを開けるｳｨﾝﾄﾞｳは一つだけです。開いているｳｨﾝﾄﾞｳで続けるか、"
                          "それを閉じてから起動し直してください。")
        .arg(QDir::toNativeSeparators(folder), holder);
}

} // namespace

FolderLock::FolderLock() = default;
FolderLock::~FolderLock() = default;

void FolderLock::take()
{
    const QString folder = QDir::currentPath();
    auto file = std::make_unique<QLockFile>(QDir(folder).filePath(kFileName));
    // Stale only when its process has ended: a window left open for days
    // keeps its folder.
    file->setStaleLockTime(0);
    // A timeout of 0 tries once and never waits. The lock is kept in file_ only on success; on
    // failure the local file is dropped when the exception leaves.
    if (file->tryLock(0)) {
        file_ = std::move(file);
        return;
    }
    // LockFailedError means a live process holds the lock. Any other error means the lock file
    // could not be created.
    if (file->error() == QLockFile::LockFailedError)
        throw FileError(inUse(folder, *file));
    throw FileError(QStringLiteral("ﾌｫﾙﾀﾞ %1 にﾛｯｸﾌｧｲﾙ %2 を作成できません。\n"
                                   "ﾌｫﾙﾀﾞに書き込めるか確かめてください。")
                        .arg(QDir::toNativeSeparators(folder), kFileName));
}
