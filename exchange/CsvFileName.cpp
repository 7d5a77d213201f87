/*
 * Checks a CSVNM before it is joined to its folder: refusal returns the first reason that applies,
 * testing in the order empty, "." or "..", a folder separator, then a control character, and
 * checked turns a non-empty reason into a FileError whose message shows the name with each control
 * character escaped.
 */
#include "CsvFileName.h"
#include "store/Errors.h"
#include <algorithm>

namespace CsvFileName {

namespace {

bool isControl(QChar c) { return c.category() == QChar::Other_Control; }

// The name as a message can show it: a control character as its code.
QString shown(const QString &name)
{
    QString text;
    for (const QChar c : name)
        text += isControl(c) ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0')) : QString(c);
    return text;
}

} // namespace

QString refusal(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("名前がありません");
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("「.」と「..」はﾌｫﾙﾀﾞを指します");
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QStringLiteral("「/」と「\\」はﾌｫﾙﾀﾞの区切りです");
    if (std::any_of(name.begin(), name.end(), isControl))
        return QStringLiteral("制御文字があります");
    return QString();
}

QString checked(const QString &name, const QString &whose)
{
    const QString reason = refusal(name);
    // An empty reason means the name passed every test.
    if (!reason.isEmpty())
        throw FileError(QStringLiteral("%1CSVﾌｧｲﾙ名 '%2' は使えません (%3)。ﾃｰﾌﾞﾙ表で、ﾌｫﾙﾀﾞを含まないﾌｧｲﾙ名に直してください")
                            .arg(whose, shown(name), reason));
    return name;
}

} // namespace CsvFileName
