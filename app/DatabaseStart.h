#pragma once

class QDate;
class StoreRoutines;

// The database's part of the first activation.
namespace DatabaseStart {

// Connects to the working folder's SQDB.DB (uqCtbl 4), makes the day's copy
// before anything is written (a message box when it fails; the start goes
// on), then creates the missing tables (uqCtbl 1). A database without any
// table, as a missing file is made, gets no copy: the user is asked whether
// to write the standard dictionary into it.
//
// A failure raises DatabaseError with the text of StartFailure, which the
// connection keeps as its start failure. A file that this start made and
// that is still empty is then removed again: a folder the program was merely
// started in keeps no empty SQDB.DB, and the next start asks again.
void open(StoreRoutines &routines, const QDate &today);

} // namespace DatabaseStart
