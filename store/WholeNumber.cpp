/*
 * Parses strict whole numbers from text and does checked integer arithmetic. Any text that is not
 * an optional sign and ASCII digits, any value out of range, and any overflowing sum or difference
 * raises ConversionError. parseOrZero reads empty as 0.
 */
#include "WholeNumber.h"
#include "Errors.h"
#include <limits>

namespace WholeNumber {

static ConversionError notWhole(const QString &text)
{
    return ConversionError(QStringLiteral("'%1' は整数ではありません").arg(text));
}

static ConversionError overflow()
{
    return ConversionError(QStringLiteral("整数のオーバーフロー"));
}

// An optional sign and ASCII digits naming a value from min to max.
// The digits are gathered as a magnitude, checked before every step, so
// that no count of digits can wrap it.
static qint64 parseWithin(const QString &text, qint64 min, qint64 max)
{
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        throw notWhole(text);
    // The negative limit is the magnitude of min, computed without overflow: for int, -(min + 1)
    // is 2147483647, and plus one gives 2147483648.
    const quint64 limit = negative ? quint64(-(min + 1)) + 1 : quint64(max);
    quint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9')
            throw notWhole(text);
        const unsigned digit = c.unicode() - u'0';
        // Checking before the step keeps magnitude * 10 + digit within limit: with limit
        // 2147483647, magnitude 214748364 and digit 8 fails, since (2147483647 - 8) / 10 is
        // 214748363.
        if (magnitude > (limit - digit) / 10)
            throw notWhole(text);
        magnitude = magnitude * 10 + digit;
    }
    if (!negative || magnitude == 0)
        return qint64(magnitude);
    // Negating magnitude - 1 first lets the magnitude of min, which no positive qint64 holds, come
    // out as min.
    return -qint64(magnitude - 1) - 1;
}

int parse(const QString &text)
{
    return int(parseWithin(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

qint64 parse64(const QString &text)
{
    return parseWithin(text, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
}

int parseOrZero(const QString &text)
{
    return text.isEmpty() ? 0 : parse(text);
}

int add(int a, int b)
{
    int sum;
    if (__builtin_add_overflow(a, b, &sum))
        throw overflow();
    return sum;
}

int subtract(int a, int b)
{
    int difference;
    if (__builtin_sub_overflow(a, b, &difference))
        throw overflow();
    return difference;
}

qint64 subtract64(qint64 a, qint64 b)
{
    qint64 difference;
    if (__builtin_sub_overflow(a, b, &difference))
        throw overflow();
    return difference;
}

} // namespace WholeNumber
