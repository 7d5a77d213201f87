/*
 * Builds the reaction table's titles, cell texts, column widths and CSV export from matched rows.
 * Column 0 is the release time; columns 1 to 5 are RV, EV, CV, surprise and price; from column 6
 * on, each horizon takes two columns, its close and then its move. cellValue maps a column to its
 * number for both cellText and widestNumber, so a width always measures the text shown.
 */
#include "ReactionTable.h"
#include "exchange/CsvFileName.h"
#include "exchange/ValueLine.h"
#include <algorithm>

namespace Reaction {

namespace {

constexpr int kReleaseColumns = 6; // time, RV, EV, CV, surprise, price

QString valueText(const std::optional<qint64> &value)
{
    // An absent value gives an empty text, which makes an empty cell.
    return value ? QString::number(*value) : QString();
}

// The characters of a number's text, its sign included.
int lengthOf(qint64 value)
{
    // Dividing toward zero instead of negating keeps the lowest 64-bit value in range. For -1234,
    // length starts at 2 and steps to 3, 4 and 5 as the value becomes -123, -12 and -1, matching
    // the five characters of "-1234".
    int length = value < 0 ? 2 : 1;
    for (; value <= -10 || value >= 10; value /= 10)
        ++length;
    return length;
}

// The number of a cell after the time; absent where the row has none.
std::optional<qint64> cellValue(const Row &row, int column)
{
    switch (column) {
    case 1: return row.rv;
    case 2: return row.ev;
    case 3: return row.cv;
    case 4: return row.surprise;
    case 5: return row.price;
    default: break;
    }
    // Column 0 and negative columns fall through the switch. The column < kReleaseColumns test
    // turns them away before h is used. For column 9, h = (9 - 6) / 2 = 1 and the remainder is 1,
    // so the cell is moves[1].
    const size_t h = size_t(column - kReleaseColumns) / 2;
    // A column beyond the last horizon has no value.
    if (column < kReleaseColumns || h >= row.closes.size())
        return std::nullopt;
    return (column - kReleaseColumns) % 2 == 0 ? row.closes[h] : row.moves[h];
}

} // namespace

QStringList columnTitles(const std::vector<Horizon> &horizons)
{
    QStringList titles = {QStringLiteral("発表日時"), QStringLiteral("結果値"),   QStringLiteral("期待値"),
                          QStringLiteral("補正値"),   QStringLiteral("ｻﾌﾟﾗｲｽﾞ"), QStringLiteral("発表時価格")};
    for (const Horizon &h : horizons)
        titles << h.text + QStringLiteral("後価格") << h.text + QStringLiteral("変動");
    return titles;
}

QString cellText(const Row &row, int column)
{
    return column == 0 ? timeText(row.minute) : valueText(cellValue(row, column));
}

// Column 0 and columns with no number in any row give 0.
int widestNumber(const std::vector<Row> &rows, int column)
{
    int widest = 0;
    for (const Row &row : rows) {
        if (const std::optional<qint64> value = cellValue(row, column))
            widest = std::max(widest, lengthOf(*value));
    }
    return widest;
}

// The parts are joined with "/" on every platform.
QString exportPath(const QString &workingFolder, const QString &csvnm)
{
    return workingFolder + QStringLiteral("/経済指標/CSV/") + CsvFileName::checked(csvnm, QStringLiteral("経済指標の"))
           + QStringLiteral("_反応.CSV");
}

QString exportText(const std::vector<Row> &rows, const std::vector<Horizon> &horizons)
{
    const QStringList titles = columnTitles(horizons);
    QString text = ValueLine::join(titles) + QLatin1String("\r\n");
    QStringList cells;
    for (const Row &row : rows) {
        cells.clear();
        // Every row gets exactly as many cells as there are titles.
        for (int c = 0; c < titles.size(); ++c)
            cells << cellText(row, c);
        text += ValueLine::join(cells) + QLatin1String("\r\n");
    }
    return text;
}

} // namespace Reaction
