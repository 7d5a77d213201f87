/*
 * Cuts texts to a column length without splitting a surrogate pair.
 */
#include "TextCut.h"

QString TextCut::toLength(const QString &text, int length)
{
    return text.size() <= length || length <= 0 ? text : toLength(QStringView(text), length).toString();
}

QStringView TextCut::toLength(QStringView text, int length)
{
    if (text.size() <= length || length <= 0)
        return text;
    // Length 3 over "ab😀" keeps "ab", because unit 3 is the pair's high half.
    return text.left(text.at(length - 1).isHighSurrogate() ? length - 1 : length);
}
