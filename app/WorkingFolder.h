#pragma once

struct CommandLine;
class FolderLock;

// The working folder the command line asks for, and the first start in the
// user's own folder.
namespace WorkingFolder {

// Makes the command line's folder the current folder: the current folder
// stays, a named folder must exist, the user's own folder is made (with its
// missing parents) when it is not there. Raises FileError otherwise, and
// the current folder stays as it was.
void enter(const CommandLine &line);

// Only in the user's own folder, and only when it holds no SQDB.DB: asks
// whether to make one with the standard dictionary, and on yes makes it.
// Raises FileError when it cannot be made; nothing is written over a file.
void offerNewDatabase(const CommandLine &line);

// All three, as the program starts: enters the folder, takes its lock before
// anything is written there, then offers the new database. An error is shown
// in the general error box. False when there is no working folder to start
// in, or another program works in it.
bool prepare(const CommandLine &line, FolderLock &lock);

} // namespace WorkingFolder
