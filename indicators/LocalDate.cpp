/*
 * Keeps an optional fixed date and format in file-local state; while the fixed date is valid,
 * today() and date() use it instead of the system clock and locale, until unfix() clears it.
 */
#include "LocalDate.h"
#include <QLocale>

namespace LocalDate {

namespace {
QDate fixedDate;
QString fixedFormat;
} // namespace

QString today()
{
    if (fixedDate.isValid())
        return fixedDate.toString(fixedFormat);
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

QDate date() { return fixedDate.isValid() ? fixedDate : QDate::currentDate(); }

void fix(const QDate &date, const QString &shortFormat)
{
    fixedDate = date;
    fixedFormat = shortFormat;
}

void unfix()
{
    fixedDate = QDate();
    fixedFormat.clear();
}

} // namespace LocalDate
