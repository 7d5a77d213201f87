/*
 * Reads price rows and releases from the SQLite database through a select the caller writes,
 * turning each row's five time texts into minutes. A local Select wraps one prepared statement:
 * the constructor prepares it, field finds a result column by name without regard to case, step
 * moves to the next row, and the destructor finalizes it. readPrices takes each stamp through
 * stampOf, which reads plain digits straight from the column bytes and keeps the current day's
 * minute count between consecutive rows. readReleases sends every stamp through minuteOf and every
 * value through valueOf. Both hold a BusyCursor while they run and return rows in the select's own
 * order.
 */
#include "ReactionSource.h"
#include "store/BusyCursor.h"
#include "store/Connection.h"
#include "store/Errors.h"
#include "store/WholeNumber.h"
#include <QDate>
#include <sqlite3.h>
#include <array>

namespace Reaction {

namespace {

// One select, stepped forward to its end; finalized when it goes.
class Select {
public:
    // The connection is checked before anything is prepared. sqlite3_prepare_v2 compiles only the
    // first statement of sql and leaves any text after it unread.
    Select(Connection &connection, const QString &sql) : connection_(connection)
    {
        if (!connection.isOpen())
            throw DatabaseError(QStringLiteral("データベースに接続されていません"));
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(connection.handle(), text.constData(), int(text.size()), &stmt_, nullptr) != SQLITE_OK)
            throw DatabaseError(connection.lastError());
    }
    // Copying is deleted, so each statement is finalized exactly once, when its Select goes out of
    // scope, also when a read raises.
    ~Select() { sqlite3_finalize(stmt_); }
    Select(const Select &) = delete;
    Select &operator=(const Select &) = delete;

    // A linear search of the result columns by the names the select gives them, aliases included,
    // so "cv" matches CV. A name that is not there raises DatabaseError.
    int field(const char *name) const
    {
        for (int c = 0; c < sqlite3_column_count(stmt_); ++c)
            if (qstricmp(sqlite3_column_name(stmt_, c), name) == 0)
                return c;
        throw DatabaseError(QStringLiteral("フィールド '%1' が見つかりません").arg(QLatin1String(name)));
    }

    // Returns true while there is a row and false at the end. Every other result code raises with
    // the connection's last error text.
    bool step()
    {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            throw DatabaseError(connection_.lastError());
        return false;
    }

    // sqlite3_column_text is called before sqlite3_column_bytes, so the byte count is that of the
    // UTF-8 text. A NULL column gives an empty view. The view stays valid only until the next
    // step.
    QByteArrayView bytes(int c) const
    {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, c));
        return QByteArrayView(text, sqlite3_column_bytes(stmt_, c));
    }
    QString text(int c) const { return QString::fromUtf8(bytes(c)); }
    // Tests the storage type of the current row's value: a number stored as text is not an integer
    // here.
    bool isInteger(int c) const { return sqlite3_column_type(stmt_, c) == SQLITE_INTEGER; }
    qint64 integer(int c) const { return sqlite3_column_int64(stmt_, c); }

private:
    Connection &connection_;
    sqlite3_stmt *stmt_ = nullptr;
};

// A time's five fields, by position in the select.
using TimeFields = std::array<int, 5>;

// The order year, month, day, hour, minute is the order that fullMinuteOf and stampOf read the
// positions in.
TimeFields timeFields(const Select &select, const char *year, const char *month, const char *day,
                      const char *hour, const char *minute)
{
    return {select.field(year), select.field(month), select.field(day), select.field(hour), select.field(minute)};
}

qint64 fullMinuteOf(const Select &select, const TimeFields &f)
{
    return Reaction::minuteOf(select.text(f[0]), select.text(f[1]), select.text(f[2]), select.text(f[3]),
                              select.text(f[4]));
}

// The digits of a stamp's part straight from the row's bytes; -1 when the
// part is no plain number, which the full reading then reports.
int quickDigits(QByteArrayView bytes)
{
    // At most four digits keeps the value well within int and still holds a year. An empty or NULL
    // part returns -1. For example, "07" gives 7, and "7a" or "12345" gives -1.
    if (bytes.isEmpty() || bytes.size() > 4)
        return -1;
    int value = 0;
    for (char c : bytes) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The stamp of a price row: most are plain digits of a valid time, read
// without making texts; the rest go through the full reading, which raises
// for a stamp that names no time.
qint64 stampOf(const Select &select, const TimeFields &f, qint64 &dayCache, int (&dayKey)[3])
{
    int parts[5];
    for (int k = 0; k < 5; ++k)
        parts[k] = quickDigits(select.bytes(f[size_t(k)]));
    // Hour and minute are range-checked here, while month and day are checked only through QDate
    // when the day changes.
    const bool plain = parts[0] >= 0 && parts[1] >= 0 && parts[2] >= 0 && parts[3] >= 0 && parts[3] < 24
                       && parts[4] >= 0 && parts[4] < 60;
    if (!plain)
        return fullMinuteOf(select, f);
    // Consecutive rows mostly share their day.
    if (parts[0] != dayKey[0] || parts[1] != dayKey[1] || parts[2] != dayKey[2]) {
        // A date that does not exist goes to the full reading, which raises. The cache and key are
        // left untouched, so the next row checks again.
        if (!QDate::isValid(parts[0], parts[1], parts[2]))
            return fullMinuteOf(select, f);
        // Minutes since the start of the Julian day count, which is the day number times 1440.
        dayCache = QDate(parts[0], parts[1], parts[2]).toJulianDay() * 24 * 60;
        // The key is set only after the date proved valid, so the cache never holds an invalid
        // day.
        dayKey[0] = parts[0];
        dayKey[1] = parts[1];
        dayKey[2] = parts[2];
    }
    // Adds the time of day, for example 09 and 30 give dayCache + 570.
    return dayCache + parts[3] * 60 + parts[4];
}

// A value stored as INTEGER is taken as is; any other storage is read from its text by
// WholeNumber::parse64.
qint64 wholeValue(const Select &select, int c)
{
    if (select.isInteger(c))
        return select.integer(c);
    return WholeNumber::parse64(select.text(c));
}

} // namespace

// Price stamps come from DYL, DML, DDL, HHL and HML, and the close from CV. The rows are not
// sorted here.
std::vector<PriceBar> readPrices(Connection &connection, const QString &sql)
{
    BusyCursor busy;
    Select select(connection, sql);
    const TimeFields time = timeFields(select, "DYL", "DML", "DDL", "HHL", "HML");
    const int close = select.field("CV");
    std::vector<PriceBar> prices;
    qint64 dayCache = 0;
    // -1 matches no plain part, since those are never negative, so the first row always computes
    // its day.
    int dayKey[3] = {-1, -1, -1};
    while (select.step())
        prices.push_back({stampOf(select, time, dayCache, dayKey), wholeValue(select, close)});
    return prices;
}

// Every release stamp takes the full reading. Each value goes through valueOf, so an empty or NULL
// cell becomes absent.
std::vector<Release> readReleases(Connection &connection, const QString &sql)
{
    BusyCursor busy;
    Select select(connection, sql);
    const TimeFields time = timeFields(select, "DY", "DM", "DD", "HH", "HM");
    const int rv = select.field("RV"), ev = select.field("EV"), cv = select.field("CV");
    std::vector<Release> releases;
    while (select.step())
        releases.push_back({fullMinuteOf(select, time), valueOf(select.text(rv)), valueOf(select.text(ev)),
                            valueOf(select.text(cv))});
    return releases;
}

} // namespace Reaction
