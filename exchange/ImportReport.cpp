/*
 * Collects what an import met: each file read, with its form and its stored rows, and the refused
 * lines, of which only the count and the first place are kept. closingText joins these into one
 * message and adds the per-file parts only when addFile was called.
 */
#include "ImportReport.h"
#include <algorithm>

void ImportReport::addFile(const QString &fileName, PriceForm::Form form) { files_.append({fileName, form, 0}); }

void ImportReport::refuse(const QString &path, int line)
{
    // The old count is tested, so only the first refusal records its place and each later one only
    // adds to the count.
    if (refusedCount_++ == 0) {
        firstRefusedPath_ = path;
        firstRefusedLine_ = line;
    }
}

QString ImportReport::closingText() const
{
    QString text = QStringLiteral(" CSVﾌｧｲﾙからの読込終了 ");
    if (refusedCount_ > 0)
        text += QStringLiteral(" 登録できなかった行: %1 行\n最初の行: %2 の %3 行目")
                    .arg(refusedCount_)
                    .arg(firstRefusedPath_)
                    .arg(firstRefusedLine_);
    if (files_.isEmpty())
        return text;
    text += QStringLiteral("\n登録した行:");
    for (const File &f : files_)
        text += QStringLiteral("\n  %1: %2 行").arg(f.name).arg(f.storedRows);
    // The forms are listed only when some file was not Slashed: two Slashed files and one Iso file
    // list all three.
    const bool allOwnForm = std::all_of(files_.begin(), files_.end(),
                                        [](const File &f) { return f.form == PriceForm::Form::Slashed; });
    if (allOwnForm)
        return text;
    text += QStringLiteral("\n読み取った形式:");
    for (const File &f : files_)
        text += QStringLiteral("\n  %1: %2").arg(f.name, PriceForm::name(f.form));
    return text;
}

QString ImportReport::cancelledText()
{
    return QStringLiteral("CSVﾌｧｲﾙからの読込を中止しました。ﾃｰﾌﾞﾙﾃﾞｰﾀは元のままです");
}
