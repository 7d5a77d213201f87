/*
 * Implements the cursor and editing of Dataset over a RowSource statement, a CompactRows cache and
 * a RowWriter. open() prepares the statement and reads the first kFetchStep rows, and later moves
 * fetch more on demand. Each cursor move first calls leaveRow(), which runs the before-post hook
 * and then either posts the pending edit or drops a new row that was never typed into, so a move
 * may have to shift its target row. Edits stay in pending_ until writeEdit() or writeInsert()
 * hands them to writer_, and signals keep the views in step.
 */
#include "Dataset.h"
#include "BusyCursor.h"
#include "ColumnKind.h"
#include "Connection.h"
#include "Errors.h"

namespace {

QString noSuchField(const QString &dataset, const QString &field)
{
    return QStringLiteral("%1: フィールド '%2' が見つかりません").arg(dataset, field);
}

} // namespace

// writer_ is built from the fields of source_ and from rows_, so both are declared before it;
// registering with the connection lets Connection::close() close this query.
Dataset::Dataset(Connection &connection, const QString &name, QObject *parent)
    : QObject(parent), connection_(connection), name_(name), source_(connection),
      writer_(connection, name_, source_.fields(), rows_)
{
    setObjectName(name);
    connection_.attach(this);
}

Dataset::~Dataset()
{
    source_.finish();
    connection_.detach(this);
}

void Dataset::setSql(const QString &sql, Reals reals)
{
    close();
    sql_ = sql;
    reals_ = reals;
}

void Dataset::open()
{
    close();
    if (!connection_.isOpen() || connection_.startFailed())
        throw DatabaseError(connection_.unavailable());
    BusyCursor busy;
    // The RoundTrip flag asks the source for REAL texts that read back as the same double.
    source_.prepare(sql_, editable_, name_, reals_ == Reals::RoundTrip);
    rows_.reset(fieldCount(), source_.hasRowIds());
    displayWidths_.assign(size_t(fieldCount()), 0);
    clearPending();
    open_ = true;
    // Only one fetch step is read here; eof is set only when that step found no rows at all.
    fetchMore();
    bof_ = true;
    eof_ = rows_.empty();
    current_ = rows_.empty() ? -1 : 0;
    emit opened();
    emit currentChanged(current_);
}

void Dataset::close()
{
    if (!open_)
        return;
    source_.clear();
    open_ = false;
    rows_.clear();
    displayWidths_.clear();
    current_ = -1;
    bof_ = eof_ = true;
    walking_ = rowsLetGo_ = rowPartial_ = false;
    // A change still pending is dropped with the rows.
    state_ = State::Browse;
    pending_.clear(0);
    emit closed();
}

void Dataset::fetchMore(int count)
{
    const int before = rowCount();
    // Stops early once the statement has no more rows; rowsFetched is emitted only when rows were
    // added, naming the first and last new index.
    for (int i = 0; i < count && source_.step(); ++i)
        source_.appendTo(rows_);
    if (rowCount() > before)
        emit rowsFetched(before, rowCount() - 1);
}

void Dataset::fetchAll()
{
    BusyCursor busy;
    while (canFetchMore())
        fetchMore(1 << 14);
}

void Dataset::requireOpen() const
{
    if (!open_)
        throw DatabaseError(connection_.startFailed()
                                ? connection_.unavailable()
                                : QStringLiteral("%1: 閉じたデータセットでは操作できません").arg(name_));
}

void Dataset::setCurrent(int row)
{
    if (row == current_)
        return;
    current_ = row;
    emit currentChanged(row);
}

void Dataset::first()
{
    requireOpen();
    leaveRow();
    bof_ = true;
    eof_ = rows_.empty();
    setCurrent(rows_.empty() ? -1 : 0);
}

void Dataset::next()
{
    requireOpen();
    int target = current_ + 1;
    // A new row dropped on the way leaves the row that followed it in its place.
    if (const int dropped = leaveRow(); dropped >= 0)
        target = dropped;
    if (target >= rowCount())
        fetchMore();
    if (target >= rowCount()) {
        eof_ = true;
        return;
    }
    bof_ = eof_ = false;
    setCurrent(target);
}

void Dataset::prior()
{
    requireOpen();
    // The target is taken before leaving the row: if a new row at 3 is dropped, row 2 is still the
    // one before it.
    const int target = current_ - 1;
    leaveRow();
    if (target < 0) {
        bof_ = true;
        return;
    }
    bof_ = eof_ = false;
    setCurrent(target);
}

void Dataset::last()
{
    requireOpen();
    leaveRow();
    fetchAll();
    eof_ = true;
    bof_ = rows_.empty();
    setCurrent(rowCount() - 1);
}

void Dataset::moveTo(int row)
{
    requireOpen();
    if (row == current_)
        return;
    // Dropping a new row that stood before the target shifts the target up one: moveTo(8) from a
    // dropped row 5 goes to the row that was at 8, now at 7.
    if (const int dropped = leaveRow(); dropped >= 0 && row > dropped)
        --row;
    while (row >= rowCount() && canFetchMore())
        fetchMore();
    if (row < 0 || row >= rowCount())
        return;
    bof_ = eof_ = false;
    setCurrent(row);
}

void Dataset::beginWalk(const std::vector<int> &fields)
{
    requireOpen();
    leaveRow();
    walking_ = true;
    walkedFields_.clear();
    // Fields are chosen only when the row can be read whole again afterwards; otherwise
    // walkedFields_ stays empty and every row is read in full.
    if (canReadSomeFields())
        for (int f : fields)
            if (f >= 0 && f < fieldCount())
                walkedFields_.push_back(f);
}

// A row read in part can be read whole again by its row id.
bool Dataset::canReadSomeFields() const
{
    if (!hasRowIds())
        return false;
    for (int f = 0; f < fieldCount(); ++f)
        if (!isFieldWritable(f))
            return false;
    return true;
}

void Dataset::walkNext()
{
    requireOpen();
    if (current_ + 1 < rowCount()) {
        ++current_;
        bof_ = eof_ = false;
        return;
    }
    if (!source_.step()) {
        eof_ = true;
        return;
    }
    // The one row held takes each row in turn, in the same storage.
    if (!rowsLetGo_) {
        rows_.keepOne();
        rowsLetGo_ = true;
    }
    source_.packInto(rows_, 0, walkedFields_);
    rowPartial_ = !walkedFields_.empty();
    current_ = 0;
    bof_ = eof_ = false;
}

void Dataset::endWalk()
{
    if (!walking_)
        return;
    walking_ = false;
    if (rowPartial_) {
        rowPartial_ = false;
        // The row held only the walked fields; writer_ reads row 0 again by its row id so that it
        // is whole.
        writer_.reread(0);
    }
    if (rowsLetGo_) {
        rowsLetGo_ = false;
        emit rowsReplaced();
    }
    // Views learn the final position once here, since walkNext() emitted nothing.
    emit currentChanged(current_);
}

int Dataset::displayWidth(int field) const
{
    const int set = displayWidths_.at(field);
    if (set > 0)
        return set;
    const int size = ColumnKind::declaredSize(declaredType(field));
    if (size > 0)
        return size;
    // With neither a set width nor a declared size, a whole-number field gets 10 characters and
    // any other field 20.
    return isWholeNumberField(field) ? 10 : 20;
}

void Dataset::setDisplayWidth(int field, int width)
{
    if (displayWidths_.at(field) == width)
        return;
    displayWidths_.at(field) = width;
    emit displayWidthChanged(field);
}

QString Dataset::text(int field) const
{
    requireOpen();
    if (current_ < 0)
        return QString();
    return textAt(current_, field);
}

int Dataset::requireField(const QString &name) const
{
    const int field = fieldIndex(name);
    if (field < 0)
        throw DatabaseError(noSuchField(name_, name));
    return field;
}

QString Dataset::text(const QString &name) const
{
    requireOpen();
    return text(requireField(name));
}

QString Dataset::textAt(int row, int field) const
{
    // Pending text shows only for the current row, and only while it is being edited or inserted.
    if (row == current_ && state_ != State::Browse && pending_.isGiven(field))
        return pending_.text(field);
    return storedTextAt(row, field);
}

// ---------------------------------------------------------------- editing

bool Dataset::isModified() const
{
    for (int f = 0; f < pending_.fieldCount(); ++f)
        if (pending_.isGiven(f) && (state_ == State::Edit || !pending_.text(f).isEmpty()))
            return true;
    return false;
}

void Dataset::clearPending() { pending_.clear(fieldCount()); }

void Dataset::announceCurrent(int row)
{
    current_ = row;
    emit currentChanged(row);
}

void Dataset::edit()
{
    requireOpen();
    if (state_ != State::Browse || current_ < 0)
        return;
    clearPending();
    state_ = State::Edit;
    emit stateChanged();
}

void Dataset::setFieldText(int field, const QString &text)
{
    requireOpen();
    if (current_ < 0 || field < 0 || field >= fieldCount())
        return;
    // edit() does nothing when the row is already being edited or inserted, so a new row stays in
    // Insert.
    edit();
    if (textAt(current_, field) == text)
        return;
    pending_.give(field, text);
    emit rowChanged(current_);
}

void Dataset::flushInput()
{
    if (beforePost_) {
        // Calls a copy, so a hook that replaces beforePost_ while it runs is not destroyed
        // mid-call.
        const std::function<void()> hook = beforePost_;
        hook();
    }
}

// Before the cursor leaves the row: posts the pending change. Returns where
// a new row stood that was dropped because nothing was typed into it, else -1.
int Dataset::leaveRow()
{
    if (state_ == State::Browse)
        return -1;
    flushInput();
    if (state_ == State::Insert && !isModified()) {
        const int row = current_;
        dropUntouchedRow();
        return row;
    }
    post();
    return -1;
}

void Dataset::post()
{
    if (state_ == State::Browse)
        return;
    flushInput();
    if (state_ == State::Edit)
        writeEdit();
    else if (state_ == State::Insert && !isModified())
        dropUntouchedRow();
    else if (state_ == State::Insert)
        writeInsert();
}

void Dataset::cancel()
{
    switch (state_) {
    case State::Browse:
        return;
    case State::Edit:
        clearPending();
        state_ = State::Browse;
        emit rowChanged(current_);
        emit stateChanged();
        return;
    case State::Insert:
        dropUntouchedRow();
        return;
    }
}

void Dataset::dropUntouchedRow()
{
    const int row = current_;
    rows_.erase(row);
    clearPending();
    state_ = State::Browse;
    emit rowRemoved(row);
    bof_ = eof_ = rows_.empty();
    // The row that followed takes the dropped index; when the last row went, the new last row
    // becomes current: dropping row 4 of 5 leaves 4 rows with current 3.
    announceCurrent(rows_.empty() ? -1 : std::min(row, rowCount() - 1));
    emit stateChanged();
}

void Dataset::addNewRow(int row)
{
    rows_.insertEmpty(row);
    clearPending();
    state_ = State::Insert;
    bof_ = eof_ = false;
    emit rowInserted(row);
    announceCurrent(row);
    emit stateChanged();
}

// An untouched new row is not followed by another; any other row is left
// (and its change written) first.
bool Dataset::leaveForNewRow()
{
    requireOpen();
    flushInput();
    if (state_ == State::Insert && !isModified())
        return false;
    leaveRow();
    return true;
}

void Dataset::append()
{
    if (!leaveForNewRow())
        return;
    // All rows are read first, so that the new row lands after the last row of the result.
    fetchAll();
    addNewRow(rowCount());
}

void Dataset::insert()
{
    if (leaveForNewRow())
        addNewRow(current_ < 0 ? 0 : current_);
}

void Dataset::writeEdit()
{
    const int row = current_;
    writer_.update(row, pending_);
    clearPending();
    state_ = State::Browse;
    emit rowChanged(row);
    emit stateChanged();
}

void Dataset::writeInsert()
{
    const int row = current_;
    writer_.insert(row, pending_);
    clearPending();
    state_ = State::Browse;
    emit rowChanged(row);
    emit stateChanged();
}

void Dataset::deleteCurrent()
{
    requireOpen();
    if (current_ < 0)
        return;
    if (state_ == State::Insert) {
        dropUntouchedRow();
        return;
    }
    const int row = current_;
    // The table row is deleted first; if writer_ raises, rows_ and the edit state stay as they
    // were.
    writer_.remove(row);
    rows_.erase(row);
    clearPending();
    const bool wasEditing = state_ != State::Browse;
    state_ = State::Browse;
    emit rowRemoved(row);
    // If the deleted row was the last one cached, one more step is fetched so that a following
    // row, if there is one, can become current.
    if (row >= rowCount() && canFetchMore())
        fetchMore();
    bof_ = eof_ = rows_.empty();
    announceCurrent(rows_.empty() ? -1 : std::min(row, rowCount() - 1));
    // stateChanged is emitted only when the delete ended an edit.
    if (wasEditing)
        emit stateChanged();
}
