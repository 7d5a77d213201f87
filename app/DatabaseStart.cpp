#include "DatabaseStart.h"
#include "StartFailure.h"
#include "store/Boxes.h"
#include "store/DailyBackup.h"
#include "store/DatabaseTables.h"
#include "store/Errors.h"
#include "store/StandardDictionary.h"
#include "store/StoreRoutines.h"
#include "store/Tdm.h"
#include <QDir>
#include <QFile>

namespace DatabaseStart {

namespace {

// Asks whether to write the standard dictionary into the empty database open
// on db, and on yes writes it; true when it is there.
bool offerDictionary(Connection &db, const QString &folder)
{
    if (!Boxes::current().confirmYesNo(
            QStringLiteral("作業フォルダ %1 のデータベース SQDB.DB は空です。\n"
                           "標準のデータ辞書を作って、このフォルダで記録を始めますか?")
                .arg(folder)))
        return false;
    StandardDictionary::createInEmpty(db);
    return true;
}

void copyOnce(Connection &db, const QDate &today)
{
    const QString failure = DailyBackup::makeCopy(db, DailyBackup::folderIn(QDir::currentPath()), today);
    if (!failure.isEmpty())
        Boxes::current().message(failure);
}

void removeMadeEmptyFile(Connection &db)
{
    if (!db.madeFile())
        return;
    const QString path = db.path();
    db.close();
    if (DatabaseTables::isEmptyFile(path))
        QFile::remove(path);
}

} // namespace

void open(StoreRoutines &routines, const QDate &today)
{
    Connection &db = routines.dm().csq;
    const QString folder = QDir::toNativeSeparators(QDir::currentPath());
    bool dictionaryMissing = false;
    try {
        routines.uqCtbl(4);
        const QStringList tables = DatabaseTables::names(db);
        if (tables.isEmpty()) {
            dictionaryMissing = !offerDictionary(db, folder);
        } else {
            dictionaryMissing = !tables.contains(QStringLiteral("AAATBN"));
            copyOnce(db, today);
        }
        routines.uqCtbl(1);
    } catch (const AppError &error) {
        // Whatever needs the database until the next start says why it could
        // not be opened.
        const QString text = StartFailure::text(error, folder, dictionaryMissing);
        db.setStartFailure(text);
        removeMadeEmptyFile(db);
        const auto *database = dynamic_cast<const DatabaseError *>(&error);
        throw DatabaseError(text, database ? database->code() : 0);
    }
}

} // namespace DatabaseStart
