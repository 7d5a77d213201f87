/*
 * Counts the releases of AINDX per indicator id, and compares two such counts so that a read which
 * would drop releases raises FileError naming each affected indicator.
 */
#include "ReleaseTally.h"
#include "store/Dataset.h"
#include "store/Errors.h"
#include "store/WholeNumber.h"

ReleaseTally ReleaseTally::count(Connection &db)
{
    Dataset rows(db, QStringLiteral("releaseTally"));
    // The name comes from the AAEIL row with the lowest CNT for the id; a NULL id matches none and
    // falls back to min(IXNM). Rows come in order of each id's first CNT.
    rows.setSql(QStringLiteral("select IID, count(*), coalesce((select IXNM from AAEIL where AAEIL.IID = AINDX.IID "
                               "order by CNT limit 1), min(IXNM)) from AINDX group by IID order by min(CNT)"));
    rows.open();
    ReleaseTally tally;
    for (rows.first(); !rows.eof(); rows.next())
        tally.indicators_.append({rows.text(0), rows.text(2), WholeNumber::parse(rows.text(1))});
    return tally;
}

int ReleaseTally::releasesOf(const QString &id) const
{
    for (const Indicator &indicator : indicators_)
        if (indicator.id == id)
            return indicator.releases;
    // An id absent from the tally has no releases.
    return 0;
}

void ReleaseTally::requireEveryReleaseIn(const ReleaseTally &after) const
{
    QString lost;
    for (const Indicator &indicator : indicators_) {
        // Only losses count: 5 before and 3 after gives 2, while more releases after report
        // nothing.
        const int missing = indicator.releases - after.releasesOf(indicator.id);
        if (missing > 0)
            lost += QStringLiteral("\n  経済指標 '%1' (指標ID %2): %3 件")
                        .arg(indicator.name, indicator.id.isEmpty() ? QStringLiteral("なし") : indicator.id)
                        .arg(missing);
    }
    if (lost.isEmpty())
        return;
    throw FileError(QStringLiteral("次の指標値は CSVﾌｧｲﾙから戻らず、読込むと失われるため、読込を中止しました。"
                                   "ﾃｰﾌﾞﾙﾃﾞｰﾀは元のままです。")
                    + lost
                    + QStringLiteral("\n先に書出すか、経済指標一覧を直すか (CSVﾌｧｲﾙ名が CLN の経済指標は読込まれず、"
                                     "指標ID 9 の経済指標は書出されません)、それらの指標値を削除してから読込んでください"));
}
