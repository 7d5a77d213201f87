// bench_registration [COUNT] [RELEASES]
//
// The registration as a user makes it: COUNT releases (default 200) typed
// into the entry panel and registered with "登録(&R)", each in a commit of
// its own, the value list of RELEASES releases (default 1,000) reloaded after
// each; beside the reference of as many single-row inserts into AINDX, each
// its own commit, through one prepared statement on the same connection (so
// with the same settings). Prints the time of one registration, of one
// reference insert, and their ratio. The folder is made under $TMPDIR: put it
// on the disk to be measured.
#include "WorkingFolder.h"
#include "app/Application.h"
#include "app/VostrelF.h"
#include "store/Tdm.h"
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <sqlite3.h>
#include <cstdio>

namespace {

void type(TVostrelF &window, int k)
{
    window.a106dyE->setText(QString::number(2030 + k / 300));
    window.a107dmE->setText(QStringLiteral("%1").arg(k / 25 % 12 + 1, 2, 10, QLatin1Char('0')));
    window.a108ddE->setText(QStringLiteral("%1").arg(k % 25 + 1, 2, 10, QLatin1Char('0')));
    window.a109hhE->setText(QStringLiteral("21"));
    window.a110hmE->setText(QStringLiteral("30"));
    window.a111rvE->setText(QString::number(k % 500 - 250));
    window.a112evE->setText(QString::number(k % 300 - 150));
    window.a113cvE->clear();
}

// Milliseconds per registration through the panel.
double registrations(TVostrelF &window, int count)
{
    QElapsedTimer clock;
    clock.start();
    for (int k = 0; k < count; ++k) {
        type(window, k);
        window.a114rgBClick(window.a114rgB);
    }
    return clock.nsecsElapsed() / 1e6 / count;
}

// Milliseconds per insert of one release, each its own commit.
double referenceInserts(sqlite3 *db, int count)
{
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db,
                       "insert into AINDX (CNT, IID, IXNM, DY, DM, DD, HH, HM, RV, EV) "
                       "values (?, 1, '米雇用統計', '2040', '01', '05', '21', '30', ?, ?)",
                       -1, &insert, nullptr);
    QElapsedTimer clock;
    clock.start();
    for (int k = 0; k < count; ++k) {
        sqlite3_bind_int(insert, 1, 1000000 + k);
        sqlite3_bind_int(insert, 2, k % 500 - 250);
        sqlite3_bind_int(insert, 3, k % 300 - 150);
        if (sqlite3_step(insert) != SQLITE_DONE)
            qFatal("reference insert: %s", sqlite3_errmsg(db));
        sqlite3_reset(insert);
    }
    const double ms = clock.nsecsElapsed() / 1e6 / count;
    sqlite3_finalize(insert);
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 200;
    const int releases = argc > 2 ? std::atoi(argv[2]) : 1000;

    QTemporaryDir folder;
    prepareWorkingFolder(folder);
    TVostrelF window;
    Tdm dm;
    window.bindDataModule(&dm);
    window.uqCtbl(4);
    dm.csq.execute(QStringLiteral("insert into AAEIL (CNT, IID, IXNM, RYAK) values (1, 1, '米雇用統計', '雇用統計')"));
    dm.csq.execute(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
        "insert into AINDX (CNT, IID, IXNM, DY, DM, DD, HH, HM, RV, EV) "
        "select i, 1, '米雇用統計', cast(1990 + i / 300 as text), printf('%02d', 1 + i / 25 % 12), "
        "printf('%02d', 1 + i % 25), '21', '30', i % 500 - 250, i % 300 - 150 from n")
                       .arg(releases));
    window.uda(1); // the indicator list, its releases and the panel in new mode

    std::printf("%d registrations over %d releases, in %s\n", count, releases, qPrintable(folder.path()));
    const double registration = registrations(window, count);
    const double reference = referenceInserts(dm.csq.handle(), count);
    std::printf("one registration (登録):        %.3f ms\n", registration);
    std::printf("one insert, its own commit:     %.3f ms   ratio %.1f\n", reference, registration / reference);
    return 0;
}
