#pragma once
#include <QList>
#include <QString>

class Connection;

// How many releases each indicator has in AINDX. Taken before and after the
// value files are read into the table, it tells which releases the read
// would lose: those of an indicator whose file is not read (its CSVNM is
// "CLN", it is no longer in the list), whose file does not hold them (the id
// 9, which is never written; releases typed after the last write; a file
// shared with another indicator) or whose line the database refuses.
class ReleaseTally {
public:
    // The releases of AINDX counted by indicator id, each indicator with the
    // name the list gives it, else the name its releases carry.
    static ReleaseTally count(Connection &db);

    // Raises FileError when an indicator has fewer releases in after than
    // here, naming each such indicator and how many releases it would lose.
    void requireEveryReleaseIn(const ReleaseTally &after) const;

private:
    struct Indicator {
        QString id; // the stored IID as text; empty for NULL
        QString name;
        int releases;
    };

    int releasesOf(const QString &id) const;

    QList<Indicator> indicators_;
};
