// Writing the releases to value files and reading them back.
#include "CsvFile.h"
#include "CsvFileName.h"
#include "CsvSplit.h"
#include "ImportReport.h"
#include "ReleaseTally.h"
#include "TextFileOutput.h"
#include "ValueLine.h"
#include "app/ImportProgress.h"
#include "app/VostrelF.h"
#include "store/Boxes.h"
#include "store/Errors.h"
#include "store/ForwardWalk.h"
#include "store/PreparedInsert.h"
#include "store/Tdm.h"
#include "store/TransactionGuard.h"
#include "store/WholeNumber.h"
#include <QDir>
#include <QLineEdit>
#include <QSet>
#include <map>
#include <optional>
#include <sqlite3.h>
#include <vector>

namespace {

// A line of a value file holds CNT and the eleven columns after it.
constexpr int kValueFields = 12;

// Moves a query to its first row whose field holds exactly the text; on the
// last row when there is none.
void moveToFirst(Dataset &query, const QString &field, const QString &text)
{
    for (query.first(); !query.eof(); query.next())
        if (query.text(field) == text)
            return;
}

// The releases the write goes through, for its progress: all but those of
// the indicator 9.
int rowsToWrite(Connection &db)
{
    Dataset count(db, QStringLiteral("count"));
    count.setSql(QStringLiteral("select count(*) from AINDX where IID <> 9"));
    count.open();
    return count.text(0).toInt();
}

// The lines of a value file from the rows of its select, each ended by
// CR LF; nothing once the user has cancelled. written counts the rows of the
// whole write. A value holding a line break stops the write before any file
// is touched.
std::optional<QString> valueFileText(Dataset &rows, int columns, const QString &indicator, ImportProgress &progress,
                                     int &written)
{
    QString text;
    QStringList values;
    ForwardWalk walk(rows);
    for (; !rows.eof(); rows.walkNext()) {
        if (!progress.advance(written++))
            return std::nullopt;
        values.clear();
        for (int column = 0; column < columns; ++column) {
            values << rows.text(column);
            if (ValueLine::breaksLine(values.last()))
                throw FileError(QStringLiteral("経済指標 '%1' の行番号 %2 の値に改行があります。CSVﾌｧｲﾙに書けません")
                                    .arg(indicator, rows.text(0)));
        }
        text += ValueLine::join(values);
        text += QLatin1String("\r\n");
    }
    return text;
}

// How a message names the indicator whose row holds a value.
QString ofIndicator(const QString &ixnm)
{
    return QStringLiteral("経済指標 '%1' の").arg(ixnm);
}

// An indicator whose releases go to a value file.
struct ValueFileTarget {
    QString iid;
    QString ixnm;
    QString path;
};

// The indicators the write goes through, all but the id 9, in the order of
// the list, each checked before any file is touched: an id that is a whole
// number, a CSVNM that names a file in the folder, and no two of them with
// one file, which would hold only the releases of the later one.
std::vector<ValueFileTarget> valueFileTargets(Dataset &qe1, const QString &folder)
{
    const int iidField = qe1.requireField(QStringLiteral("IID"));
    std::vector<ValueFileTarget> targets;
    std::map<QString, QString> indicatorOfName;
    for (qe1.first(); !qe1.eof(); qe1.next()) {
        const QString iid = qe1.text(iidField);
        if (iid == QLatin1String("9"))
            continue;
        const QString ixnm = qe1.text(QStringLiteral("IXNM"));
        if (qe1.storedTypeAt(qe1.currentRow(), iidField) != SQLITE_INTEGER)
            throw FileError(QStringLiteral("%1指標ID '%2' が整数ではありません。CSVﾌｧｲﾙは書出しません。ﾃｰﾌﾞﾙ表で直してください")
                                .arg(ofIndicator(ixnm), iid));
        const QString csvnm = CsvFileName::checked(qe1.text(QStringLiteral("CSVNM")), ofIndicator(ixnm));
        const auto [earlier, added] = indicatorOfName.emplace(csvnm, ixnm);
        if (!added)
            throw FileError(QStringLiteral("経済指標 '%1' と '%2' のCSVﾌｧｲﾙ名が同じ '%3' です。後の指標のﾌｧｲﾙが先の指標のﾌｧｲﾙを"
                                           "上書きするので、CSVﾌｧｲﾙは書出しません。ﾃｰﾌﾞﾙ表で直してください")
                                .arg(earlier->second, ixnm, csvnm));
        targets.push_back({iid, ixnm, folder + QLatin1Char('/') + csvnm + QStringLiteral(".CSV")});
    }
    return targets;
}

} // namespace

void TVostrelF::uqCsv(int id)
{
    // A folder that cannot be made is passed over: the file it should hold
    // then fails with its own path and reason.
    const QString folder = QDir::currentPath() + QStringLiteral("/経済指標/CSV");
    QDir().mkpath(folder);
    stnm = QStringLiteral("AINDX");
    switch (id) {
    case 1: writeValueFiles(folder); break;
    case 2: readValueFiles(folder); break;
    case 3: readPriceFiles(); break;
    default: break;
    }
}

// Every file is checked and written to its temporary file before the first
// one is replaced: a refusal, a failure or a cancel leaves every file as it
// was.
void TVostrelF::writeValueFiles(const QString &folder)
{
    Dataset &qe1 = *dm().qe1;
    if (qe1.isOpenAndEmpty()) {
        Boxes::current().message(QStringLiteral("経済指標がありません。CSVﾌｧｲﾙは書出しません"));
        return;
    }
    dm().qe2->close();
    const QString six = qe1.text(QStringLiteral("IXNM"));
    qe1.first();
    Boxes::current().message(QDir::toNativeSeparators(folder) + QStringLiteral("  CSVﾌｧｲﾙに書出します"));
    ImportProgress progress(this, ImportProgress::Work::Writing);
    const bool written = writeEveryValueFile(folder, progress);
    progress.close();
    moveToFirst(qe1, QStringLiteral("IXNM"), six);
    uqe2(1);
    Boxes::current().message(written ? QStringLiteral("CSVﾌｧｲﾙ書込終了")
                                     : QStringLiteral("CSVﾌｧｲﾙ書込を中止しました。ﾌｧｲﾙはすべて元のままです"));
}

// The files of every indicator but the id 9, all or none; false when the
// user cancelled, and then no file is touched.
bool TVostrelF::writeEveryValueFile(const QString &folder, ImportProgress &progress)
{
    const std::vector<ValueFileTarget> targets = valueFileTargets(*dm().qe1, folder);
    Dataset &qw = *dm().qw;
    const int total = rowsToWrite(dm().csq);
    int written = 0;
    std::vector<TextFileOutput::File> files;
    for (const ValueFileTarget &target : targets) {
        swh = QStringLiteral(" where IID = ") + target.iid + QStringLiteral(" order by DY, DM, DD, HH, HM, CNT ");
        ucSql(1);
        qw.setSql(sqw, Dataset::Reals::RoundTrip);
        qw.open();
        dm().qst->fetchAll();
        progress.beginFile(QDir::toNativeSeparators(target.path), total);
        const std::optional<QString> text = valueFileText(qw, dm().qst->rowCount(), target.ixnm, progress, written);
        qw.close();
        if (!text)
            return false;
        files.push_back({target.path, *text});
    }
    TextFileOutput::writeAll(files);
    return true;
}

// With no indicator in the list there is no file to read: nothing is asked
// and nothing changes.
void TVostrelF::readValueFiles(const QString &folder)
{
    Dataset &qe1 = *dm().qe1;
    if (qe1.isOpenAndEmpty()) {
        Boxes::current().message(
            QStringLiteral("経済指標一覧に経済指標がないため、読込むCSVﾌｧｲﾙがありません。ﾃｰﾌﾞﾙﾃﾞｰﾀは元のままです"));
        return;
    }
    if (!Boxes::current().confirmYesNo(QStringLiteral("ﾃｰﾌﾞﾙﾃﾞｰﾀは書き換えられますが実行しますか?")))
        return;
    const int itb = WholeNumber::parse(qe1.text(QStringLiteral("CNT")));
    dm().qe2->close();
    qe1.first();
    ImportProgress progress(this);
    ImportReport report;
    const bool completed = replaceValues(folder, progress, report);
    progress.close();
    moveToFirst(qe1, QStringLiteral("CNT"), QString::number(itb));
    uqe2(1);
    Boxes::current().message(completed ? report.closingText() : ImportReport::cancelledText());
}

// The whole replacement is one transaction: a file that cannot be read, a
// short line, a release that would not come back or the user's cancel stops
// the read with AINDX exactly as it was (false on a cancel). A line that the
// database refuses is undone alone, uses up its number and is counted.
//
// A file named by two indicators is read once: its lines carry their own
// indicator ids, and a second reading would store every one of them twice.
bool TVostrelF::replaceValues(const QString &folder, ImportProgress &progress, ImportReport &report)
{
    Dataset &qe1 = *dm().qe1;
    TransactionGuard replacement(dm().csq, TransactionGuard::Transaction);
    const ReleaseTally stored = ReleaseTally::count(dm().csq);
    sqw = QStringLiteral(" delete from ") + stnm;
    executeOrRaise();
    PreparedInsert insert(dm().csq, stnm, insertColumns());
    QSet<QString> namesRead;
    int iz = 1;
    for (; !qe1.eof(); qe1.next()) {
        const QString csvnm = qe1.text(QStringLiteral("CSVNM"));
        if (csvnm == QLatin1String("CLN") || namesRead.contains(csvnm))
            continue;
        namesRead.insert(csvnm);
        const QString path = folder + QLatin1Char('/')
                             + CsvFileName::checked(csvnm, ofIndicator(qe1.text(QStringLiteral("IXNM"))))
                             + QStringLiteral(".CSV");
        const QString file = QDir::toNativeSeparators(path);
        const QString text = CsvFile::read(path);
        const QList<QStringView> lines = CsvFile::lines(text);
        progress.beginFile(file, int(lines.size()));
        for (int l = 0; l < lines.size(); ++l) {
            if (!progress.advance(l))
                return false;
            const QStringList fields = CsvSplit::atCommas(lines[l]);
            if (fields.size() < kValueFields)
                throw FileError(QStringLiteral("ファイル '%1' の %2 行目を読めません: 項目が %3 個しかありません (%4 個必要)")
                                    .arg(file)
                                    .arg(l + 1)
                                    .arg(fields.size())
                                    .arg(kValueFields));
            clearValueSlots();
            sa[11] = QString::number(iz);
            for (int k = 1; k < kValueFields; ++k)
                sa[11 + k] = fields[k];
            if (!storeValueRow(insert))
                report.refuse(file, l + 1);
            iz = WholeNumber::add(iz, 1);
        }
    }
    stored.requireEveryReleaseIn(ReleaseTally::count(dm().csq));
    replacement.commit();
    return true;
}

// The insert of slots 11 on, bound where that stores the row the builder's
// statement stores, else the builder's statement; false when refused.
bool TVostrelF::storeValueRow(PreparedInsert &insert)
{
    switch (insert.run(&sa[kFirstValueSlot])) {
    case PreparedInsert::Outcome::Stored: return true;
    case PreparedInsert::Outcome::Refused: return false;
    case PreparedInsert::Outcome::NeedsLiteral: break;
    }
    return insertSlotsOrRefuse();
}

void TVostrelF::a203cwBClick(QObject *)
{
    uqCsv(1);
    a102knE->setFocus();
}

void TVostrelF::a204crBClick(QObject *)
{
    uqCsv(2);
    a102knE->setFocus();
}
