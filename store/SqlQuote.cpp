/*
 * Wraps names and texts in quotes for statement text, doubling each quote inside; identifier first
 * refuses an empty name or one holding U+0000 through requireName.
 */
#include "SqlQuote.h"
#include "Errors.h"

namespace SqlQuote {

namespace {

QString quoted(QString text, QChar quote)
{
    // Doubling keeps a quote inside part of the value: a'b as a literal becomes 'a''b'.
    return quote + text.replace(quote, QString(2, quote)) + quote;
}

} // namespace

void requireName(const QString &name, const QString &what)
{
    if (name.isEmpty())
        throw DatabaseError(QStringLiteral("%1が空です。名前を入れてください").arg(what));
    if (name.contains(QChar(u'\0')))
        throw DatabaseError(QStringLiteral("%1 '%2' は使えません: NUL 文字 (U+0000) を含んでいます。名前を直してください")
                                .arg(what, QString(name).replace(QChar(u'\0'), QStringLiteral("\\0"))));
}

QString identifier(const QString &name, const QString &what)
{
    requireName(name, what);
    return quoted(name, QLatin1Char('"'));
}

QString literal(const QString &text) { return quoted(text, QLatin1Char('\'')); }

} // namespace SqlQuote
