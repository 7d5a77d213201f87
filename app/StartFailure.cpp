/*
 * A sentence is chosen by SQLite's result code, or else the missing-dictionary sentence. The
 * working folder is put into its %1, and the error's own text follows on a new line. When no
 * sentence applies, the error's text stands alone.
 */
#include "StartFailure.h"
#include "store/Errors.h"
#include <sqlite3.h>

namespace StartFailure {

namespace {

QString whatFailed(int code, bool dictionaryMissing)
{
    switch (code) {
    // Each known code has its own sentence, except BUSY and LOCKED, which share one.
    case SQLITE_NOTADB:
        return QStringLiteral("作業フォルダ %1 の SQDB.DB はデータベースではありません。\n"
                              "別のファイルが SQDB.DB という名前で置かれています。"
                              "そのファイルの名前を変えるか別のフォルダに移してから、起動し直してください。");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("作業フォルダ %1 の SQDB.DB は別のプログラムが使用中です。\n"
                              "そのプログラムを閉じてから、起動し直してください。");
    case SQLITE_READONLY:
        return QStringLiteral("作業フォルダ %1 の SQDB.DB に書き込めません。\n"
                              "ファイルとフォルダに書き込みの許可があるか確かめてから、起動し直してください。");
    case SQLITE_CANTOPEN:
        return QStringLiteral("作業フォルダ %1 の SQDB.DB を開けません。\n"
                              "フォルダに読み書きの許可があるか、SQDB.DB がファイルであるか"
                              "確かめてから、起動し直してください。");
    default:
        break;
    }
    // It is reached only for codes with no sentence of their own, so a known result code wins over
    // a missing dictionary.
    if (dictionaryMissing)
        return QStringLiteral("作業フォルダ %1 の SQDB.DB にはデータ辞書 (テーブル AAATBN) がありません。\n"
                              "データ辞書を入れたデータベースは「sqdb-init フォルダ」で作れます"
                              " (SQDB.DB がないか空のフォルダに)。"
                              "「keizai-shihyo --home」で起動すれば、利用者のフォルダに作れます。"
                              "SQDB.DB が空なら、起動し直すと作るかどうかをもう一度尋ねます。");
    return {};
}

} // namespace

QString text(const AppError &error, const QString &folder, bool dictionaryMissing)
{
    // Only a DatabaseError carries a code. Any other error passes 0, which matches no case, so for
    // it only dictionaryMissing can add a sentence.
    const auto *database = dynamic_cast<const DatabaseError *>(&error);
    const QString sentence = whatFailed(database ? database->code() : 0, dictionaryMissing);
    if (sentence.isEmpty())
        return error.text();
    // With SQLITE_READONLY, for example, the text is the read-only sentence with the folder in
    // place, a line break, then error.text().
    return sentence.arg(folder) + QLatin1Char('\n') + error.text();
}

} // namespace StartFailure
