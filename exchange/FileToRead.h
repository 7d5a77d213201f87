#pragma once
#include "store/Errors.h"
#include <QFile>

// Opening a file to read it. Only an ordinary file, or a link to one, is
// opened: a FIFO would wait in open() for a writer for ever, a device such
// as /dev/zero would never end, and a folder has no lines.
namespace FileToRead {

// Opens the file read-only. Raises FileError with its path and the reason
// when it is no ordinary file, or when it cannot be opened (missing, no
// permission).
void open(QFile &file);

// The error of a file that cannot be read, with its path and the reason the
// file gives.
FileError error(const QFile &file);

} // namespace FileToRead
