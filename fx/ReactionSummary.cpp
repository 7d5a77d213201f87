#include "ReactionSummary.h"
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace Reaction {

namespace {

// The mean of whole numbers from their exact sum: no sum of 64-bit values
// loses a unit, nor cancels what large values of both signs leave.
class Mean {
public:
    void add(qint64 value)
    {
        sum_ += value;
        ++count_;
    }
    int count() const { return count_; }
    long double value() const { return count_ > 0 ? static_cast<long double>(sum_) / count_ : 0; }
    std::optional<double> figure() const { return count_ > 0 ? std::optional<double>(double(value())) : std::nullopt; }

private:
    __int128 sum_ = 0; // as many 64-bit values as an int counts stay far within it
    int count_ = 0;
};

using Pair = std::pair<qint64, qint64>; // surprise, move

// Pearson's correlation in two passes: the means first, then the sums of
// the products of the distances from them, less what the rounding of the
// means left in the distances' sums. A sum of squares taken in one pass
// cancels to nothing when the values are large and close together.
std::optional<double> correlation(const std::vector<Pair> &pairs)
{
    if (pairs.size() < 2)
        return std::nullopt;
    Mean meanX, meanY;
    for (const Pair &p : pairs) {
        meanX.add(p.first);
        meanY.add(p.second);
    }
    long double dxs = 0, dys = 0, sxx = 0, syy = 0, sxy = 0;
    for (const Pair &p : pairs) {
        const long double dx = p.first - meanX.value(), dy = p.second - meanY.value();
        dxs += dx;
        dys += dy;
        sxx += dx * dx;
        syy += dy * dy;
        sxy += dx * dy;
    }
    const long double n = pairs.size();
    sxx -= dxs * dxs / n;
    syy -= dys * dys / n;
    sxy -= dxs * dys / n;
    if (sxx <= 0 || syy <= 0)
        return std::nullopt;
    return std::clamp(double(sxy / std::sqrt(sxx * syy)), -1.0, 1.0);
}

QString figure(const std::optional<double> &value, int decimals, bool signed_ = false)
{
    if (!value)
        return QStringLiteral("-");
    const QString text = QString::number(*value, 'f', decimals);
    return signed_ && *value > 0 ? QLatin1Char('+') + text : text;
}

} // namespace

Summary summarize(const std::vector<Row> &rows, int horizon)
{
    std::vector<Pair> pairs;
    Mean up, down;
    int same = 0;
    for (const Row &row : rows) {
        const std::optional<qint64> &move = row.moves.at(size_t(horizon));
        if (!row.surprise || !move)
            continue;
        const qint64 s = *row.surprise, m = *move;
        pairs.emplace_back(s, m);
        if (s == 0)
            continue;
        (s > 0 ? up : down).add(m);
        if ((s > 0 && m > 0) || (s < 0 && m < 0))
            ++same;
    }
    const int signed_ = up.count() + down.count();
    Summary summary;
    summary.count = int(pairs.size());
    summary.meanAfterPositive = up.figure();
    summary.meanAfterNegative = down.figure();
    summary.sameSign = signed_ > 0 ? std::optional<double>(double(same) / signed_) : std::nullopt;
    summary.correlation = correlation(pairs);
    return summary;
}

QString summaryText(const std::vector<Row> &rows, const std::vector<Horizon> &horizons)
{
    QStringList parts;
    for (int h = 0; h < int(horizons.size()); ++h) {
        const Summary s = summarize(rows, h);
        const std::optional<double> percent
            = s.sameSign ? std::optional<double>(*s.sameSign * 100) : std::nullopt;
        parts << QStringLiteral("%1: %2件 平均変動 ｻﾌﾟﾗｲｽﾞ正 %3 / 負 %4  方向一致 %5  相関 %6")
                     .arg(horizons[size_t(h)].text)
                     .arg(s.count)
                     .arg(figure(s.meanAfterPositive, 1, true), figure(s.meanAfterNegative, 1, true),
                          percent ? figure(percent, 1) + QLatin1Char('%') : QStringLiteral("-"),
                          figure(s.correlation, 2));
    }
    return parts.join(QStringLiteral("    "));
}

} // namespace Reaction
