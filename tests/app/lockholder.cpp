// lockholder FOLDER: another program working in FOLDER. Takes the folder's
// lock, says "held" and keeps the lock until it is ended.
#include "app/FolderLock.h"
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1])))
        return 2;
    FolderLock lock;
    lock.take();
    std::puts("held");
    std::fflush(stdout);
    return application.exec();
}
