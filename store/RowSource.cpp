/*
 * Prepares a query's statement, steps it a row at a time and packs each row into CompactRows.
 * prepare() first tries the text with the table's rowid added as column 0 and keeps that only when
 * that column really comes from a table; firstField_ then shifts every field index past it. step()
 * finishes the statement at its end or on an error, so isActive() turns false. appendTo() and
 * packInto() read the row just stepped to into the scratch vectors and hand them to the compact
 * rows.
 */
#include "RowSource.h"
#include "CompactRows.h"
#include "Connection.h"
#include "Errors.h"
#include <QLocale>
#include <QRegularExpression>
#include <sqlite3.h>

namespace {

// " select CNT, ... from T" becomes " select rowid, CNT, ... from T".
QString withRowId(const QString &sql)
{
    // Leading blanks, "select" in any case, then one blank: "  SELECT a from T" becomes "  SELECT
    // rowid, a from T".
    static const QRegularExpression select(QStringLiteral("^\\s*select\\s"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = select.match(sql);
    if (!match.hasMatch())
        return QString();
    return sql.left(match.capturedEnd()) + QStringLiteral("rowid, ") + sql.mid(match.capturedEnd());
}

} // namespace

RowSource::~RowSource() { finish(); }

void RowSource::prepare(const QString &sql, bool withRowIds, const QString &queryName, bool roundTripReals)
{
    clear();
    roundTripReals_ = roundTripReals;
    sqlite3 *db = connection_.handle();
    // The rowid variant is kept only when it prepares and its column 0 is read straight from a
    // table; otherwise it is dropped and the plain text is prepared as given.
    if (withRowIds) {
        const QByteArray text = withRowId(sql).toUtf8();
        if (!text.isEmpty()
            && sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt_, nullptr) == SQLITE_OK
            && stmt_ && sqlite3_column_table_name(stmt_, 0)) {
            firstField_ = 1;
        } else {
            // Leaves stmt_ null, so the plain text below is prepared.
            finish();
        }
    }
    if (!stmt_) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt_, nullptr) != SQLITE_OK) {
            // The reason is taken before finish() so that it is the prepare's own.
            const DatabaseError refused = connection_.failure();
            finish();
            throw refused;
        }
        // A text of blanks or comments only prepares without error but yields no statement.
        if (!stmt_) // a text without any statement
            throw DatabaseError(QStringLiteral("%1: SQL 文がありません").arg(queryName));
    }
    describeFields();
}

void RowSource::describeFields()
{
    const int columns = sqlite3_column_count(stmt_);
    // Starting at firstField_ keeps the rowid out of the fields: field f is statement column f +
    // firstField_.
    for (int c = firstField_; c < columns; ++c) {
        fields_.names << QString::fromUtf8(sqlite3_column_name(stmt_, c));
        fields_.declaredTypes << QString::fromUtf8(sqlite3_column_decltype(stmt_, c));
        fields_.originNames << QString::fromUtf8(sqlite3_column_origin_name(stmt_, c));
        fields_.tables << QString::fromUtf8(sqlite3_column_table_name(stmt_, c));
        // The query's table is the first column that has one.
        if (fields_.tableName.isEmpty() && sqlite3_column_table_name(stmt_, c))
            fields_.tableName = QString::fromUtf8(sqlite3_column_table_name(stmt_, c));
    }
}

void RowSource::finish()
{
    if (stmt_) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

void RowSource::clear()
{
    finish();
    firstField_ = 0;
    fields_.clear();
}

bool RowSource::step()
{
    if (!stmt_)
        return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    // Taken before finish(), which finalizes the statement.
    const DatabaseError refused = connection_.failure();
    finish();
    if (rc != SQLITE_DONE)
        throw refused;
    return false;
}

// 0 when the query reads no row ids.
qint64 RowSource::rowId() const { return hasRowIds() ? sqlite3_column_int64(stmt_, 0) : 0; }

// Every field, or those listed (the others as NULL), into the scratch row.
void RowSource::readFields(const std::vector<int> &fields)
{
    const int n = fields_.count();
    // Every field starts as NULL and empty, so the fields not listed stay NULL.
    scratchTypes_.assign(size_t(n), SQLITE_NULL);
    scratchTexts_.assign(size_t(n), QByteArray());
    auto read = [&](int f) {
        const int c = f + firstField_;
        scratchTypes_[size_t(f)] = sqlite3_column_type(stmt_, c); // before the text converts it
        // The shortest text keeps a double exact: 0.1 + 0.2 reads as "0.30000000000000004", where
        // 15 digits would give "0.3".
        if (roundTripReals_ && scratchTypes_[size_t(f)] == SQLITE_FLOAT) {
            scratchTexts_[size_t(f)] =
                QString::number(sqlite3_column_double(stmt_, c), 'g', QLocale::FloatingPointShortest).toUtf8();
            return;
        }
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, c));
        // fromRawData refers to SQLite's own buffer without copying it; that buffer lasts only
        // until the statement steps again or is finished.
        scratchTexts_[size_t(f)] = QByteArray::fromRawData(text, sqlite3_column_bytes(stmt_, c));
    };
    if (fields.empty())
        for (int f = 0; f < n; ++f)
            read(f);
    else
        for (int f : fields)
            read(f);
}

void RowSource::appendTo(CompactRows &rows)
{
    // An empty list reads every field.
    readFields({});
    rows.append(scratchTypes_, scratchTexts_, rowId());
}

void RowSource::packInto(CompactRows &rows, int row, const std::vector<int> &fields)
{
    readFields(fields);
    rows.replace(row, scratchTypes_, scratchTexts_);
    if (rows.hasRowIds())
        rows.setRowId(row, rowId());
}
