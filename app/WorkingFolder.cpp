/*
 * Makes the command line's folder current, then takes the folder lock, reporting failures as a
 * shown error and a false result; lock.take() runs only after the folder change succeeded.
 */
#include "WorkingFolder.h"
#include "CommandLine.h"
#include "FolderLock.h"
#include "store/Boxes.h"
#include "store/Errors.h"
#include <QDir>
#include <QFileInfo>

namespace WorkingFolder {

namespace {
void moveInto(const QString &folder)
{
    if (!QDir::setCurrent(folder))
        throw FileError(QStringLiteral("フォルダ %1 に移れません").arg(folder));
}
} // namespace

void enter(const CommandLine &line)
{
    switch (line.folder) {
    case CommandLine::Folder::Current:
        return;
    case CommandLine::Folder::Named:
        if (!QFileInfo(line.named).isDir())
            throw FileError(QStringLiteral("フォルダ %1 がありません").arg(line.named));
        moveInto(line.named);
        return;
    case CommandLine::Folder::Home: {
        const QString home = CommandLine::homeFolder();
        // mkpath also succeeds when the folder already exists, so only a failed creation stops the
        // start.
        if (!QDir().mkpath(home))
            throw FileError(QStringLiteral("フォルダ %1 を作成できません").arg(home));
        moveInto(home);
        return;
    }
    }
}

bool prepare(const CommandLine &line, FolderLock &lock)
{
    try {
        enter(line);
        lock.take();
    } catch (const AppError &error) {
        Boxes::current().error(error.text());
        return false;
    }
    return true;
}

} // namespace WorkingFolder
