#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QtTest>

// A small tmpfs mounted on a folder (made when missing) and filled to the
// last byte, so that the next write meets ENOSPC; unmounted at the end.
// Mounting needs root: check mounted() and skip with reason() without it.
// Files that must stand on the file system are written before fill().
class FullFileSystem {
public:
    explicit FullFileSystem(const QString &folder) : folder_(folder)
    {
        QDir().mkpath(folder_);
        QProcess mount;
        mount.start(QStringLiteral("mount"),
                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), QStringLiteral("size=64k"),
                     QStringLiteral("tmpfs"), folder_});
        mounted_ = mount.waitForFinished() && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
        reason_ = "a tmpfs cannot be mounted here (needs root): " + mount.readAllStandardError().trimmed() + ' '
                  + mount.errorString().toLocal8Bit();
    }
    ~FullFileSystem()
    {
        if (mounted_)
            QProcess::execute(QStringLiteral("umount"), {folder_});
    }
    FullFileSystem(const FullFileSystem &) = delete;
    FullFileSystem &operator=(const FullFileSystem &) = delete;

    bool mounted() const { return mounted_; }
    const char *reason() const { return reason_.constData(); }

    // Takes every free byte with a filler file.
    void fill()
    {
        QFile filler(folder_ + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(512, 'f');
        while (filler.write(block) == block.size()) {
        }
        QVERIFY(filler.write("f", 1) != 1);
    }

private:
    QString folder_;
    bool mounted_ = false;
    QByteArray reason_;
};
