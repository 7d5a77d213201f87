#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

// Whole text files as the system writes them.
//
// A file is never replaced by a text that did not reach the disk whole: the
// bytes go to a temporary file beside it, which is flushed, synced and
// checked, and only then renamed over the file. A failure (a full disk, a
// name the file system cannot take, no permission) raises FileError with the
// path and the reason, and the old file stays byte for byte.
namespace TextFileOutput {

// The bytes of a text: code page 932 without a byte-order mark, or, when a
// character of the text has no code there, UTF-8 with its byte-order mark,
// so that no character turns into "?". File readers tell the two apart by
// the mark.
QByteArray encode(const QString &text);

// A file and the text it is to hold.
struct File {
    QString path;
    QString text;
};

// Writes the text to the file, creating it or replacing it entirely.
void write(const QString &path, const QString &text);

// Writes every file, all or none: every text goes to its temporary file
// first, and the files are replaced only once all temporary files are
// complete. A failure on the way leaves every file as it was.
void writeAll(const std::vector<File> &files);

} // namespace TextFileOutput
