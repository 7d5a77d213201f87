#include "FileToRead.h"
#include "store/Errors.h"
#include <QFileInfo>

namespace FileToRead {
namespace {

FileError errorWithReason(const QString &path, const QString &reason)
{
    return FileError(QStringLiteral("ファイル %1 を読めません: %2").arg(path, reason));
}

} // namespace

void open(QFile &file)
{
    // Checked before open(): a FIFO blocks in open() itself. A missing file
    // or a broken link is left to open(), which gives the system's reason.
    const QFileInfo info(file.fileName());
    if (info.exists() && !info.isFile())
        throw errorWithReason(file.fileName(),
                              QStringLiteral("通常のﾌｧｲﾙではありません (ﾌｫﾙﾀﾞ、FIFO、ﾃﾞﾊﾞｲｽなど)。"
                                             "CSVﾌｧｲﾙをその名前で置いてください"));
    if (!file.open(QIODevice::ReadOnly))
        throw error(file);
}

FileError error(const QFile &file) { return errorWithReason(file.fileName(), file.errorString()); }

} // namespace FileToRead
