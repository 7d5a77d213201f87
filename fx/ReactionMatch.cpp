/*
 * Turns stored date parts into minute counts, reads whole-number values, sorts price bars and
 * releases by minute and matches each release to prices. A minute count is the Julian day times
 * 1440 plus the minutes of the day. For each release, match takes a base close at the release and
 * one close per horizon, each the last bar at or before its moment within a span, and their
 * differences as moves. The lookup is a binary search, so prices must be in minute order, which
 * sortByTime provides. The offset moves price times forward to line them up with release times.
 */
#include "ReactionMatch.h"
#include "store/Errors.h"
#include "store/WholeNumber.h"
#include <QDate>
#include <algorithm>

namespace Reaction {

namespace {

constexpr int kMinutesPerDay = 24 * 60;

// ASCII digits only, at most 9 of them; -1 for anything else.
int digits(QStringView text)
{
    // Nine digits at most keep the value within an int, since 999,999,999 fits; an empty field
    // gives -1.
    if (text.isEmpty() || text.size() > 9)
        return -1;
    int value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// The close of the last price row at or before the moment, when that row
// is no older than the moment by more than the span.
std::optional<qint64> priceAt(const std::vector<PriceBar> &prices, qint64 moment, int span, int offset)
{
    // Instead of adding the offset to every bar, it is taken from the moment: with an offset of
    // 60, a release at 10:00 is looked up among bars at or before 9:00.
    const auto after = std::upper_bound(prices.begin(), prices.end(), moment - offset,
                                        [](qint64 t, const PriceBar &bar) { return t < bar.minute; });
    if (after == prices.begin())
        return std::nullopt;
    const PriceBar &bar = *(after - 1);
    // A bar too old for the span gives no close: with a span of 60 and a moment of 10:00, a
    // shifted bar at 8:30 falls before 9:00 and is rejected.
    if (bar.minute + offset < moment - span)
        return std::nullopt;
    return bar.close;
}

std::optional<qint64> difference(const std::optional<qint64> &a, const std::optional<qint64> &b)
{
    if (!a || !b)
        return std::nullopt;
    return WholeNumber::subtract64(*a, *b);
}

} // namespace

qint64 minuteOf(QStringView year, QStringView month, QStringView day, QStringView hour, QStringView minute)
{
    const int y = digits(year), mo = digits(month), d = digits(day), h = digits(hour), mi = digits(minute);
    // QDate::isValid rejects impossible days such as February 30, while the hour and minute ranges
    // are checked here directly.
    if (y < 0 || mo < 0 || d < 0 || h > 23 || h < 0 || mi > 59 || mi < 0 || !QDate::isValid(y, mo, d))
        throw ConversionError(QStringLiteral("'%1/%2/%3 %4:%5' は日付または時刻ではありません")
                                  .arg(year, month, day, hour, minute));
    // For example, 09:30 adds 9*60+30 = 570 minutes to the day's start.
    return QDate(y, mo, d).toJulianDay() * kMinutesPerDay + h * 60 + mi;
}

QString timeText(qint64 minute)
{
    const qint64 day = minute / kMinutesPerDay; // times are never before the first Julian day
    // The remainder gives the time of day back: 570 prints as 09:30.
    const int inDay = int(minute % kMinutesPerDay);
    return QDate::fromJulianDay(day).toString(QStringLiteral("yyyy/MM/dd"))
           + QStringLiteral(" %1:%2").arg(inDay / 60, 2, 10, QLatin1Char('0')).arg(inDay % 60, 2, 10, QLatin1Char('0'));
}

std::optional<qint64> valueOf(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    return WholeNumber::parse64(text);
}

void sortByTime(std::vector<PriceBar> &prices)
{
    auto earlier = [](const PriceBar &a, const PriceBar &b) { return a.minute < b.minute; };
    // Sorting is skipped when the bars are already in order, and the stable sort keeps bars with
    // the same minute in the order they were read.
    if (!std::is_sorted(prices.begin(), prices.end(), earlier)) // as imported, they mostly are
        std::stable_sort(prices.begin(), prices.end(), earlier);
}

void sortByTime(std::vector<Release> &releases)
{
    // Releases are always sorted, and stably, so releases at the same minute keep the order in
    // which they were read.
    std::stable_sort(releases.begin(), releases.end(),
                     [](const Release &a, const Release &b) { return a.minute < b.minute; });
}

std::vector<Row> match(const std::vector<PriceBar> &prices, const std::vector<Release> &releases,
                       const std::vector<Horizon> &horizons, int offsetMinutes)
{
    // The shortest horizon bounds the age of the base price: horizons of 60, 240 and 1440 give 60.
    // With no horizons it stays 0, and then only a bar exactly at the release minute counts.
    int shortest = 0;
    for (const Horizon &h : horizons)
        shortest = shortest == 0 ? h.minutes : std::min(shortest, h.minutes);
    std::vector<Row> rows;
    rows.reserve(releases.size());
    for (const Release &release : releases) {
        Row row;
        row.minute = release.minute;
        row.rv = release.rv;
        row.ev = release.ev;
        row.cv = release.cv;
        row.surprise = difference(release.rv, release.ev);
        row.price = priceAt(prices, release.minute, shortest, offsetMinutes);
        for (const Horizon &h : horizons) {
            // With moment release+h and span h, only a bar from the release up to h later counts;
            // the move is missing when either close is.
            row.closes.push_back(priceAt(prices, release.minute + h.minutes, h.minutes, offsetMinutes));
            row.moves.push_back(difference(row.closes.back(), row.price));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace Reaction
