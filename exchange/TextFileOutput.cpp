#include "TextFileOutput.h"
#include "AnsiCodePage.h"
#include "store/Errors.h"
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace TextFileOutput {

namespace {

[[noreturn]] void fail(const QString &path, const QString &reason)
{
    throw FileError(QStringLiteral("ファイル '%1' を書けません: %2").arg(QDir::toNativeSeparators(path), reason));
}

// A file's new bytes in a temporary file beside it, complete on the disk,
// waiting to replace it; removed unless it did. The temporary file has its
// name from the start, so that a name the file system cannot take fails
// before any file is replaced.
class PendingFile {
public:
    // Makes the temporary file; nothing is left when that fails.
    explicit PendingFile(const QString &path) : path_(path) { create(); }
    // QFile::remove() would not remove a file whose close() fails: a
    // buffer that met a full disk fails the close again.
    ~PendingFile()
    {
        if (replaced_)
            return;
        temporary_.close();
        QFile::remove(temporary_.fileName());
    }
    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;

    // The bytes, flushed, synced and checked.
    void write(const QByteArray &bytes)
    {
        if (QFile::exists(path_))
            temporary_.setPermissions(QFile::permissions(path_));
        if (temporary_.write(bytes) != bytes.size() || !temporary_.flush())
            fail(path_, temporary_.errorString());
        if (::fsync(temporary_.handle()) != 0)
            fail(path_, qt_error_string(errno));
        temporary_.close();
        if (temporary_.error() != QFileDevice::NoError)
            fail(path_, temporary_.errorString());
    }

    // The rename takes the place of the old file in one step.
    void replace()
    {
        if (std::rename(QFile::encodeName(temporary_.fileName()).constData(), QFile::encodeName(path_).constData()) != 0)
            fail(path_, qt_error_string(errno));
        replaced_ = true;
    }

private:
    // A new file named after the path and a random part; another name is
    // tried while the name is taken.
    void create()
    {
        for (int attempt = 1;; ++attempt) {
            temporary_.setFileName(path_ + QLatin1Char('.')
                                   + QString::number(QRandomGenerator::global()->generate(), 36));
            if (temporary_.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                return;
            if (attempt == kAttempts || !QFile::exists(temporary_.fileName()))
                fail(path_, temporary_.errorString());
        }
    }

    static constexpr int kAttempts = 16;

    QString path_;
    QFile temporary_;
    bool replaced_ = false;
};

} // namespace

QByteArray encode(const QString &text)
{
    if (std::optional<QByteArray> bytes = AnsiCodePage::encode(text))
        return *bytes;
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

void write(const QString &path, const QString &text)
{
    writeAll({{path, text}});
}

void writeAll(const std::vector<File> &files)
{
    std::vector<std::unique_ptr<PendingFile>> pending;
    for (const File &file : files) {
        pending.push_back(std::make_unique<PendingFile>(file.path));
        pending.back()->write(encode(file.text));
    }
    for (const std::unique_ptr<PendingFile> &file : pending)
        file->replace();
}

} // namespace TextFileOutput
