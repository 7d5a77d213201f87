#pragma once
#include <QString>
#include <memory>

class QLockFile;

// One program per working folder: the lock file SQDB.DB.lock in the folder,
// held while the program runs, so that two programs never share SQDB.DB. It
// names the process that holds it; the lock of a process that has ended
// without giving it back (a crash, a power cut) is taken over, so a crash
// never shuts the user out of the folder.
class FolderLock {
public:
    static inline const QString kFileName = QStringLiteral("SQDB.DB.lock");

    FolderLock();
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    // Takes the lock of the current folder until this object ends. Raises
    // FileError, saying what to do, when another program holds it or it
    // cannot be made.
    void take();

private:
    std::unique_ptr<QLockFile> file_;
};
