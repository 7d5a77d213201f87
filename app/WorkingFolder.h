#pragma once

struct CommandLine;
class FolderLock;

// The working folder the command line asks for.
namespace WorkingFolder {

// Makes the command line's folder the current folder: the current folder
// stays, a named folder must exist, the user's own folder is made (with its
// missing parents) when it is not there. Raises FileError otherwise, and
// the current folder stays as it was.
void enter(const CommandLine &line);

// Both, as the program starts: enters the folder and takes its lock before
// anything is written there. An error is shown in the general error box.
// False when there is no working folder to start in, or another program
// works in it. A folder without a database is offered one by the first
// activation of the window, wherever it is.
bool prepare(const CommandLine &line, FolderLock &lock);

} // namespace WorkingFolder
