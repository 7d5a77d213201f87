/*
 * Exercises StoreRoutines, which builds SQL into sqw from the table name in stnm, a tail in swh
 * and the values in sa from slot 11 on. It draws on a dictionary in SQDB.DB whose AAATBN rows name
 * tables and whose AAATST rows describe their columns. Each test gets a fresh work folder, box
 * recorder, Tdm and StoreRoutines. init connects through uqCtbl(4) and then writes the dictionary
 * for T1, and cleanup releases everything in reverse order. The tests check the built texts, how
 * ucNul formats single values, what uExSql and executeOrRaise store or refuse, how dictionary
 * names stay names, and when the dictionary is read again.
 */
#include "DictionaryFixture.h"
#include "ScriptedBoxes.h"
#include "WorkFolder.h"
#include "store/Errors.h"
#include "store/StoreRoutines.h"
#include "store/Tdm.h"
#include "store/TransactionGuard.h"
#include <QtTest>
#include <memory>

using DictionaryFixture::Column;

// The statement builder, the value formatter and the executor over a real
// SQDB.DB whose dictionary describes the table T1.
class TestBuilder : public QObject {
    Q_OBJECT

    std::unique_ptr<WorkFolder> folder;
    // Records the message boxes raised during a test. The tests read them through errors and
    // messages.
    std::unique_ptr<ScriptedBoxes> boxes;
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<StoreRoutines> r;

    // The data module's connection. Every probe, fixture write and built statement in these tests
    // goes through it.
    Connection &db() { return dm->csq; }

    // Opens a fresh dataset on the query and returns the first column of its current row as text.
    // The callers only ask for one value.
    QString scalar(const QString &sql)
    {
        Dataset q(db(), QStringLiteral("probe"));
        q.setSql(sql);
        q.open();
        return q.text(0);
    }

    // The expected table list besides the dictionary's own: T1 and the given name, sorted and
    // joined by '|' to match the ordered group_concat over sqlite_master.
    static QString tablesBesidesT1(const QString &table)
    {
        QStringList names{QStringLiteral("T1"), table};
        names.sort();
        return names.join(u'|');
    }

    // Writes the values into sa from slot 11 on, one slot per column in dictionary order. Slots
    // past the list keep what they held.
    void fillSlots(const QStringList &values)
    {
        for (int i = 0; i < values.size(); ++i)
            r->sa[11 + i] = values[i];
    }

private slots:
    void init()
    {
        folder = std::make_unique<WorkFolder>();
        boxes = std::make_unique<ScriptedBoxes>();
        dm = std::make_unique<Tdm>();
        r = std::make_unique<StoreRoutines>();
        r->setDataModule(dm.get());
        // uqCtbl(4) opens the connection, which the dictionary tables are then created through.
        r->uqCtbl(4);
        DictionaryFixture::createTables(db());
        DictionaryFixture::describeT1(db());
    }
    // Releases in reverse order of creation, so that r is gone before the data module it was
    // given.
    void cleanup()
    {
        r.reset();
        dm.reset();
        boxes.reset();
        folder.reset();
    }

    void statementsOfT1()
    {
        r->stnm = QStringLiteral("T1");
        r->swh = QStringLiteral(" order by CNT ");
        // ucSql(1) builds a select of the described columns, each name double-quoted, with swh
        // appended. The column rows are read to their end.
        r->ucSql(1);
        QCOMPARE(r->sqw, QStringLiteral(" select \"CNT\", \"NAME\", \"MEMO\" from \"T1\" order by CNT "));
        QVERIFY(dm->qst->eof());

        // NAME is nchar(6), so the 8 letters are cut to abcdef, and the empty MEMO becomes NULL.
        fillSlots({QStringLiteral("7"), QStringLiteral("abcdefgh"), QString()});
        r->ucSql(2);
        QCOMPARE(r->sqw, QStringLiteral(" insert into \"T1\" ( \"CNT\", \"NAME\", \"MEMO\" ) values ( 7, 'abcdef', NULL ) "));
        // Building formats the slots in place, and sa[1] keeps the joined values list used in the
        // insert.
        QCOMPARE(r->sa[11], QStringLiteral("7"));
        QCOMPARE(r->sa[12], QStringLiteral("'abcdef'"));
        QCOMPARE(r->sa[13], QStringLiteral("NULL"));
        QCOMPARE(r->sa[1], QStringLiteral("7, 'abcdef', NULL"));

        fillSlots({QStringLiteral("7"), QStringLiteral("abcdefgh"), QString()});
        // The update reuses the same formatted forms and appends swh exactly as given, trailing
        // blanks included.
        r->swh = QStringLiteral(" where CNT = 7  ");
        r->ucSql(3);
        QCOMPARE(r->sqw, QStringLiteral(" update \"T1\" set \"CNT\" = 7, \"NAME\" = 'abcdef', \"MEMO\" = NULL where CNT = 7  "));

        // ucSql(6) builds the create statement from each column's kind and length. Integer has no
        // length, and the nchar columns carry theirs in brackets.
        r->ucSql(6);
        QCOMPARE(r->sqw, QStringLiteral(" create table if not exists \"T1\"( \"CNT\" Integer,  \"NAME\" nchar (6) ,  \"MEMO\" nchar (40) ) "));
    }

    void selectWithEmptyTailEndsWithTheTableName()
    {
        r->stnm = QStringLiteral("T1");
        r->swh.clear();
        r->ucSql(1);
        // With an empty swh, the quoted table name ends the text, without even a trailing blank.
        QCOMPARE(r->sqw, QStringLiteral(" select \"CNT\", \"NAME\", \"MEMO\" from \"T1\""));
    }

    void buildingTwiceFormatsTwice()
    {
        r->stnm = QStringLiteral("T1");
        fillSlots({QStringLiteral("7"), QStringLiteral("abcdefgh"), QString()});
        r->ucSql(2);
        // The second build starts from the slots as the first build left them, so each value is
        // formatted a second time.
        r->ucSql(2);
        // 'abcdef' is cut to 'abcde and its quotes doubled; NULL becomes a text.
        QCOMPARE(r->sqw, QStringLiteral(" insert into \"T1\" ( \"CNT\", \"NAME\", \"MEMO\" ) values ( 7, '''abcde', 'NULL' ) "));
    }

    void ucNul_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("formatted");
        // Id 1 formats as a number column and id 2 as a text column. An empty value becomes NULL
        // under either.
        QTest::newRow("empty number") << "" << 1 << 0 << "NULL";
        QTest::newRow("empty text") << "" << 2 << 6 << "NULL";
        QTest::newRow("number unquoted") << "12" << 1 << 0 << "12";
        QTest::newRow("6 of 6 stays whole") << "abcdef" << 2 << 6 << "'abcdef'";
        // The cut keeps the first length units, and the quotes are added after it.
        QTest::newRow("7 of 6 loses the last") << "abcdefg" << 2 << 6 << "'abcdef'";
        // A column without a length (LN empty reads as 0) cuts nothing.
        QTest::newRow("length 0 cuts nothing") << "abc" << 2 << 0 << "'abc'";
        QTest::newRow("negative length cuts nothing") << "abc" << 2 << -1 << "'abc'";
        // Blanks are not trimmed: a text column quotes them, and a number column passes them on
        // bare.
        QTest::newRow("blanks are a value") << "   " << 2 << 6 << "'   '";
        QTest::newRow("blanks unquoted") << "   " << 1 << 0 << "   ";
        QTest::newRow("quote doubled") << "O'Neil" << 2 << 10 << "'O''Neil'";
        // The cut to 6 keeps abcde' and only then doubles the quote, so the result holds 7 units
        // between its outer quotes.
        QTest::newRow("cut before doubling") << "abcde'f" << 2 << 6 << "'abcde'''";
        // Lengths count UTF-16 units, and each of these kanji is one unit, so 4 keeps four of
        // them.
        QTest::newRow("UTF-16 units") << "経済指標記録" << 2 << 4 << "'経済指標'";
        // An emoji is two UTF-16 units: a cut between them goes before the pair.
        QTest::newRow("cut splits a pair") << "ab😀c" << 2 << 3 << "'ab'";
        // Length 4 ends right after the pair (a, b, then two units), so the emoji stays whole.
        QTest::newRow("cut after a pair") << "ab😀c" << 2 << 4 << "'ab😀'";
        // Length 1 would split the only pair, so nothing is kept and the result is an empty quoted
        // text.
        QTest::newRow("pair alone, length 1") << "😀" << 2 << 1 << "''";
    }
    void ucNul()
    {
        QFETCH(QString, value);
        QFETCH(int, id);
        QFETCH(int, length);
        QFETCH(QString, formatted);
        // ucNul rewrites value in place. The length is passed as given, zero and negative
        // included.
        StoreRoutines::ucNul(value, id, length);
        QCOMPARE(value, formatted);
    }

    // What reaches the table for each kind of column.
    void storedValues()
    {
        // Describes T2 under table id 5 with an Integer, an nchar without a length, a VARCHAR in
        // capitals of length 3 and an nchar(8).
        DictionaryFixture::describe(db(), 5, QStringLiteral("T2"),
                                    {{QStringLiteral("CNT"), QStringLiteral("Integer"), QString(), QString()},
                                     {QStringLiteral("A"), QStringLiteral("nchar"), QString(), QString()},
                                     {QStringLiteral("B"), QStringLiteral("VARCHAR"), QStringLiteral("3"), QString()},
                                     {QStringLiteral("C"), QStringLiteral("nchar"), QStringLiteral("8"), QString()}});
        // uqCtbl(1) creates the described tables that do not exist yet, T2 among them.
        r->uqCtbl(1);
        r->stnm = QStringLiteral("T2");
        fillSlots({QStringLiteral("1"), QStringLiteral("text"), QStringLiteral("12"), QStringLiteral("it's")});
        r->ucSql(2);
        // No length: the text whole. VARCHAR in capitals is no text column:
        // 12 goes unquoted. A quote is doubled and so stored as typed.
        QCOMPARE(r->sqw, QStringLiteral(" insert into \"T2\" ( \"CNT\", \"A\", \"B\", \"C\" ) values ( 1, 'text', 12, 'it''s' ) "));
        // uExSql runs sqw. The probe quotes A to show that it was stored as text.
        r->uExSql();
        QCOMPARE(scalar(QStringLiteral("select quote(A) || '|' || C from T2")), QStringLiteral("'text'|it's"));

        // The second row puts three blanks into B, a column that is not a text column, so they go
        // in unquoted.
        fillSlots({QStringLiteral("2"), QString(), QStringLiteral("   "), QString()});
        r->ucSql(2);
        r->uExSql(); // blanks in a column that is no text column: refused without a word
        QCOMPARE(scalar(QStringLiteral("select count(*) from T2")), QStringLiteral("1"));
        QVERIFY(boxes->errors.isEmpty());
        // executeOrRaise reports the refusal as a DatabaseError instead of passing over it.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, r->executeOrRaise());
    }

    // Names from the dictionary stay names in every statement: a table or
    // column name written as statement text creates, fills, changes and
    // reads a table of that very name, and touches no other table.
    void dictionaryNamesAreNeverStatementText_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        // Each row puts statement text into the table name or the column name of the dictionary.
        QTest::newRow("column closes the list and selects")
            << "T5" << "TYO) select CNT, NAME from T1 --";
        QTest::newRow("table as a select") << "EVIL as select * from T1 --" << "CNT2";
        QTest::newRow("double quotes") << "T\"5\"" << "a\"\"b\"";
        QTest::newRow("single quotes, blanks, semicolon") << "T'5; drop table T1" << "it's; x";
    }
    void dictionaryNamesAreNeverStatementText()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        // Describes the odd table under id 5 with CNT and the odd column as nchar(10).
        DictionaryFixture::describe(db(), 5, table,
                                    {{QStringLiteral("CNT"), QStringLiteral("Integer"), QString(), QString()},
                                     {column, QStringLiteral("nchar"), QStringLiteral("10"), QString()}});
        // Creating it must add exactly one table, whose columns are CNT and the odd name as
        // written.
        r->uqCtbl(1);
        // Two rows in T1 let the last check show that T1 was not touched.
        db().execute(QStringLiteral("insert into T1 values (7, 'a', 'x'), (8, 'b', 'y')"));
        QCOMPARE(scalar(QStringLiteral("select group_concat(name, '|') from (select name from sqlite_master "
                                       "where type = 'table' and name not like 'AAAT%' order by name)")),
                 tablesBesidesT1(table));
        QCOMPARE(scalar(QStringLiteral("select group_concat(name, '|') from pragma_table_info(%1)")
                            .arg(DictionaryFixture::nameExpression(table))),
                 QStringLiteral("CNT|") + column);

        r->stnm = table;
        fillSlots({QStringLiteral("1"), QStringLiteral("typed")});
        // A text-built insert of row 1 under the odd names.
        r->ucSql(2);
        r->executeOrRaise();
        // PreparedInsert takes its columns from insertColumns and binds its values, so the same
        // names also pass through this second path.
        PreparedInsert insert(db(), table, r->insertColumns());
        const QString second[] = {QStringLiteral("2"), QStringLiteral("bound")};
        QCOMPARE(insert.run(second), PreparedInsert::Outcome::Stored);
        fillSlots({QStringLiteral("1"), QStringLiteral("changed")});
        r->swh = QStringLiteral(" where CNT = 1");
        // buildUpdateOf sets only the odd column, on row 1.
        r->buildUpdateOf({column});
        r->executeOrRaise();
        fillSlots({QStringLiteral("2"), QStringLiteral("all")});
        r->swh = QStringLiteral(" where CNT = 2");
        // A full update of row 2 through ucSql(3).
        r->ucSql(3);
        r->executeOrRaise();

        r->swh = QStringLiteral(" order by CNT");
        // The select built under the same names must read back exactly two columns and both
        // changed rows.
        r->ucSql(1);
        Dataset read(db(), QStringLiteral("read"));
        read.setSql(r->sqw);
        read.open();
        QCOMPARE(read.fieldCount(), 2);
        QStringList rows;
        for (; !read.eof(); read.next())
            rows << read.text(0) + u'|' + read.text(1);
        QCOMPARE(rows, (QStringList{QStringLiteral("1|changed"), QStringLiteral("2|all")}));
        QCOMPARE(scalar(QStringLiteral("select group_concat(CNT || NAME || MEMO) from T1")), QStringLiteral("7ax,8by"));
    }

    // A dictionary text no statement can carry as a name, type or length is
    // refused with its reason when the table is to be created; nothing is
    // created for it.
    void unusableDictionaryTextsAreRefused_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("reason");
        // A one-character string holding U+0000, put into names below.
        const QString nul(QChar(u'\0'));
        // The last value in each row is a part that the error text must contain.
        QTest::newRow("empty table name") << "" << "CNT" << "Integer" << "" << "テーブル名が空です";
        QTest::newRow("table name with U+0000") << "T5" + nul + "x" << "CNT" << "Integer" << "" << "NUL";
        QTest::newRow("empty column name") << "T5" << "" << "Integer" << "" << "列名が空です";
        QTest::newRow("column name with U+0000") << "T5" << "C" + nul + ") --" << "Integer" << "" << "NUL";
        QTest::newRow("kind with a constraint") << "T5" << "CNT" << "Integer check (0)" << "" << "型名";
        QTest::newRow("length with a constraint") << "T5" << "CNT" << "Integer" << "6) check (0" << "長さ";
    }
    void unusableDictionaryTextsAreRefused()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, kind);
        QFETCH(QString, length);
        QFETCH(QString, reason);
        // Describes a one-column table with the given texts under id 5.
        DictionaryFixture::describe(db(), 5, table, {{column, kind, length, QString()}});
        try {
            // uqCtbl(1) must throw when it comes to creating this table.
            r->uqCtbl(1);
            QFAIL("an unusable dictionary text was taken");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.text().contains(reason), qPrintable(e.text()));
        }
        // Afterwards T1 is still the only table outside the dictionary's own AAAT ones.
        QCOMPARE(scalar(QStringLiteral("select group_concat(name) from sqlite_master "
                                       "where type = 'table' and name not like 'AAAT%'")),
                 QStringLiteral("T1"));
    }

    // TBID goes into the column-row load unquoted: only a number is taken.
    void tableIdIsANumber()
    {
        // A TBID holding a condition would widen the column-row look-up if it were pasted in
        // unquoted. ucSql(1) must throw and name that text.
        db().execute(QStringLiteral("update AAATBN set TBID = '0 or TBID = 4' where TNAM = 'T1'"));
        r->stnm = QStringLiteral("T1");
        try {
            r->ucSql(1);
            QFAIL("a table id that is no number was taken");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.text().contains(QStringLiteral("0 or TBID = 4")), qPrintable(e.text()));
        }
    }

    // An update of named columns sets only those; a name that is no column
    // of the table is refused.
    void updateOfNamedColumns()
    {
        r->uqCtbl(1);
        db().execute(QStringLiteral("insert into T1 values (7, 'a', 'memo')"));
        r->stnm = QStringLiteral("T1");
        fillSlots({QStringLiteral("8"), QStringLiteral("b"), QString()});
        r->swh = QStringLiteral(" where CNT = 7 ");
        // The slots hold 8, b and empty, but only NAME is set, so CNT stays 7 and MEMO stays memo.
        r->buildUpdateOf({QStringLiteral("NAME")});
        QCOMPARE(r->sqw, QStringLiteral(" update \"T1\" set \"NAME\" = 'b' where CNT = 7 "));
        r->executeOrRaise();
        QCOMPARE(scalar(QStringLiteral("select CNT || NAME || MEMO from T1")), QStringLiteral("7bmemo"));
        // TYO is not a column of T1, so building the update throws.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, r->buildUpdateOf({QStringLiteral("NAME"), QStringLiteral("TYO")}));
    }

    // A value for a column that is no text column is a number or nothing:
    // anything else refuses the whole statement, silently through the
    // executor and with the reason through executeOrRaise; no row changes.
    void valuesThatAreNoNumberRefuseTheStatement_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("stored");
        QTest::newRow("number") << "12" << true;
        // Hex, and a real with blanks round it, count as numbers.
        QTest::newRow("hex") << "0x10" << true;
        QTest::newRow("blanks round a real") << " -1.5e3 " << true;
        QTest::newRow("comment") << "5--" << false;
        QTest::newRow("subselect") << "(select max(CNT) from T1)" << false;
        QTest::newRow("sum") << "1+1" << false;
        // 9e999 overflows a double, so it counts as no number.
        QTest::newRow("infinite") << "9e999" << false;
        QTest::newRow("NULL as letters") << "NULL" << false;
    }
    void valuesThatAreNoNumberRefuseTheStatement()
    {
        QFETCH(QString, value);
        QFETCH(bool, stored);
        r->uqCtbl(1);
        db().execute(QStringLiteral("insert into T1 values (7, 'a', 'x'), (8, 'b', 'y')"));
        // quote() keeps NULL, texts and numbers apart in the snapshot taken before and after.
        const QString all = QStringLiteral("select group_concat(quote(CNT) || quote(NAME) || quote(MEMO), ',') from T1");
        const QString before = scalar(all);
        r->stnm = QStringLiteral("T1");

        fillSlots({value, QStringLiteral("new"), QString()});
        r->swh = QStringLiteral(" where CNT = 7  ");
        // The value goes into CNT, a column that is not a text column.
        r->ucSql(3);
        if (stored) {
            r->executeOrRaise();
            QCOMPARE(scalar(QStringLiteral("select count(*) from T1 where NAME = 'new'")), QStringLiteral("1"));
            return;
        }
        // A refused build leaves sqw empty.
        QCOMPARE(r->sqw, QString());
        // Running the empty statement changes no row.
        r->uExSql();
        QCOMPARE(scalar(all), before);
        try {
            r->executeOrRaise();
            QFAIL("a value that is no number was written");
        } catch (const DatabaseError &e) {
            // The reason names both the value and the column.
            QVERIFY2(e.text().contains(value) && e.text().contains(QStringLiteral("CNT")), qPrintable(e.text()));
        }
        // The same value in MEMO, a text column, is quoted and accepted.
        fillSlots({QStringLiteral("9"), QStringLiteral("new"), value});
        r->ucSql(2);
        QVERIFY(r->sqw.contains(QStringLiteral("'new'"))); // a text column takes any text
        fillSlots({QStringLiteral("9"), QStringLiteral("new"), QString()});
        // Back in CNT, this time for an insert: it is refused the same way, no row is added and no
        // box appears.
        r->sa[11] = value;
        r->ucSql(2);
        r->uExSql();
        QCOMPARE(scalar(all), before);
        QVERIFY(boxes->errors.isEmpty());

        // The next statement is built and run as usual.
        fillSlots({QStringLiteral("9"), QStringLiteral("c"), QString()});
        r->ucSql(2);
        r->executeOrRaise();
        QCOMPARE(scalar(QStringLiteral("select count(*) from T1")), QStringLiteral("3"));
    }

    // Inside a caller's transaction (an import) a refused statement undoes
    // only itself: the lines before it stay and are committed with the rest.
    void executorInsideATransaction()
    {
        r->uqCtbl(1);
        r->stnm = QStringLiteral("T1");
        // The guard opens a transaction that the lines below run inside until the commit.
        TransactionGuard import(db(), TransactionGuard::Transaction);
        // Builds and runs one insert whose CNT is cnt and whose NAME is n followed by cnt.
        auto line = [&](const QString &cnt) {
            fillSlots({cnt, QStringLiteral("n") + cnt, QString()});
            r->ucSql(2);
            r->uExSql();
        };
        line(QStringLiteral("1"));
        r->sqw = QStringLiteral(" insert into NoSuchTable values (1) "); // the database refuses it
        r->uExSql();
        line(QStringLiteral("x")); // the rule refuses it
        line(QStringLiteral("3"));
        // Neither refusal ended the transaction.
        QVERIFY(db().inTransaction());
        import.commit();
        QCOMPARE(scalar(QStringLiteral("select group_concat(NAME) from T1")), QStringLiteral("n1,n3"));
    }

    // Statements built line by line read the look-ups once: the column rows
    // are rewound for every further line, and the same texts and rows come out.
    void insertsLineByLineReadTheLookUpsOnce()
    {
        r->uqCtbl(1);
        r->stnm = QStringLiteral("T1");
        // Counts how often the column-row dataset qst is opened across the three lines.
        QSignalSpy reads(dm->qst, &Dataset::opened);
        for (int line = 1; line <= 3; ++line) {
            fillSlots({QString::number(line), QStringLiteral("abcdefgh"), QString()});
            r->ucSql(2);
            QCOMPARE(r->sqw, QStringLiteral(" insert into \"T1\" ( \"CNT\", \"NAME\", \"MEMO\" ) values ( %1, 'abcdef', NULL ) ").arg(line));
            r->uExSql();
        }
        // A single open for three lines: the later lines rewind the rows instead of reading them
        // again.
        QCOMPARE(reads.count(), 1);
        // qq keeps the table look-up by name and is closed once the id is read.
        QCOMPARE(dm->qq->sql(), QStringLiteral(" select * from AAATBN  where TNAM = 'T1' "));
        QVERIFY(!dm->qq->isOpen());
        QCOMPARE(scalar(QStringLiteral("select group_concat(CNT || NAME, ' ') from T1")),
                 QStringLiteral("1abcdef 2abcdef 3abcdef"));
    }

    // Whatever changes the dictionary between two lines, or undoes a change,
    // the next line is built from the dictionary as it then is.
    void aChangedDictionaryIsReadAgain()
    {
        r->uqCtbl(1);
        // Builds and stores one insert and returns NAME as formatted, so its length shows the LN
        // in force.
        auto nameAsStored = [&] {
            r->stnm = QStringLiteral("T1");
            fillSlots({QStringLiteral("1"), QStringLiteral("abcdefgh"), QString()});
            r->ucSql(2);
            r->uExSql();
            return r->sa[12];
        };
        // Sets NAME's length in the column rows.
        auto nameLength = [](int length) {
            return QStringLiteral(" update AAATST set LN = %1 where CNAM = 'NAME' ").arg(length);
        };
        QCOMPARE(nameAsStored(), QStringLiteral("'abcdef'"));

        // A change made through uExSql itself.
        r->sqw = nameLength(5);
        r->uExSql();
        QCOMPARE(nameAsStored(), QStringLiteral("'abcde'"));

        // A change made straight on the connection.
        db().execute(nameLength(4));
        QCOMPARE(nameAsStored(), QStringLiteral("'abcd'"));

        {
            // A change posted through an editable dataset.
            Dataset grid(db(), QStringLiteral("grid"));
            grid.setEditable(true);
            grid.setSql(QStringLiteral(" select * from AAATST where CNAM = 'NAME' "));
            grid.open();
            grid.setFieldText(grid.requireField(QStringLiteral("LN")), QStringLiteral("3"));
            grid.post();
        }
        QCOMPARE(nameAsStored(), QStringLiteral("'abc'"));

        {
            // A change made inside a transaction that is never committed. Once the guard ends, the
            // length reads 3 again.
            TransactionGuard undone(db(), TransactionGuard::Transaction);
            r->sqw = nameLength(2);
            r->uExSql();
            QCOMPARE(nameAsStored(), QStringLiteral("'ab'"));
        }
        QCOMPARE(nameAsStored(), QStringLiteral("'abc'"));

        // Changed by another program while the connection was closed.
        db().close();
        {
            Connection other;
            other.open(folder->database());
            other.execute(nameLength(1));
        }
        r->uqCtbl(4);
        QCOMPARE(nameAsStored(), QStringLiteral("'a'"));
    }

    void updateWithEmptyTailChangesEveryRow()
    {
        r->uqCtbl(1);
        db().execute(QStringLiteral("insert into T1 values (1, 'a', 'x'), (2, 'b', 'y')"));
        r->stnm = QStringLiteral("T1");
        r->swh.clear();
        fillSlots({QStringLiteral("9"), QStringLiteral("z"), QString()});
        // With no where clause, the update sets both rows to 9, z and NULL.
        r->ucSql(3);
        r->uExSql();
        QCOMPARE(scalar(QStringLiteral("select group_concat(CNT || NAME || ifnull(MEMO, '-')) from T1")),
                 QStringLiteral("9z-,9z-"));
    }

    void fiftyColumnsFitSixtySlots()
    {
        std::vector<Column> columns;
        // 51 Integer columns, C1 to C51. W50 takes the first 50 of them.
        for (int k = 1; k <= 51; ++k)
            columns.push_back({QStringLiteral("C%1").arg(k), QStringLiteral("Integer"), QString(), QString()});
        std::vector<Column> fifty(columns.begin(), columns.begin() + 50);
        DictionaryFixture::describe(db(), 6, QStringLiteral("W50"), fifty);
        DictionaryFixture::describe(db(), 7, QStringLiteral("W51"), columns);
        r->uqCtbl(1);

        r->stnm = QStringLiteral("W50");
        // Slots 11 to 60 hold 50 values, so C1 gets 11 and C50 gets 60.
        for (int i = 11; i <= 60; ++i)
            r->sa[i] = QString::number(i);
        r->ucSql(2);
        QVERIFY(r->sqw.endsWith(QStringLiteral(", 59, 60 ) ")));
        r->executeOrRaise();
        QCOMPARE(scalar(QStringLiteral("select C50 from W50")), QStringLiteral("60"));

        r->stnm = QStringLiteral("W51");
        r->sqw.clear();
        // Both the insert and the update throw for a table with more columns than the slots up to
        // 60 can hold, and the error names the table.
        for (int id : {2, 3}) {
            try {
                r->ucSql(id);
                QFAIL("a table of 51 columns was built");
            } catch (const DatabaseError &e) {
                QVERIFY(e.text().contains(QStringLiteral("W51")));
            }
        }
        // No row reached W51.
        QCOMPARE(scalar(QStringLiteral("select count(*) from W51")), QStringLiteral("0"));
    }

    void tableCheck()
    {
        // T1 has TBID 4; T3 is described under TBID 3 and is never created.
        DictionaryFixture::describe(db(), 3, QStringLiteral("T3"),
                                    {{QStringLiteral("CNT"), QStringLiteral("Integer"), QString(), QString()}});
        db().execute(QStringLiteral("insert into AAATBN (CNT, TNAM) values (0, 'TNULL')")); // empty TBID reads as 0
        // uqCtbl(1) works through the dictionary and creates T1 only.
        r->uqCtbl(1);
        // stdb names the connection in use: csq.
        QCOMPARE(r->stdb, QStringLiteral("csq"));
        QCOMPARE(scalar(QStringLiteral("select group_concat(name) from sqlite_master where type = 'table' and name like 'T%'")),
                 QStringLiteral("T1"));
        // sqw keeps the last statement built, the create of T1.
        QCOMPARE(r->sqw, QStringLiteral(" create table if not exists \"T1\"( \"CNT\" Integer,  \"NAME\" nchar (6) ,  \"MEMO\" nchar (40) ) "));

        // An existing table is never changed, even when it no longer matches.
        db().execute(QStringLiteral("drop table T1"));
        db().execute(QStringLiteral("create table T1 (X)"));
        r->uqCtbl(1);
        // With T1 present, sqw ends on the count of tables with that name, and no create is built.
        QCOMPARE(r->sqw, QStringLiteral("select COUNT(*) as CNT from sqlite_master  where type = 'table' and name = 'T1' "));
        // T1 keeps its single column X.
        QCOMPARE(scalar(QStringLiteral("select group_concat(name) from pragma_table_info('T1')")), QStringLiteral("X"));
    }

    void lookupIsExactAndCaseSensitive()
    {
        r->stnm = QStringLiteral("T1");
        // uqTst(1) finds T1's TBID 4 through qq, closes qq, and opens the column rows of that TBID
        // on the first row.
        r->uqTst(1);
        QCOMPARE(r->stid, QStringLiteral("4"));
        QCOMPARE(dm->qq->sql(), QStringLiteral(" select * from AAATBN  where TNAM = 'T1' "));
        QCOMPARE(dm->qst->sql(), QStringLiteral(" select * from AAATST  where TBID = 4 order by CNT "));
        QVERIFY(!dm->qq->isOpen());
        QCOMPARE(dm->qst->currentRow(), 0);

        r->stnm = QStringLiteral("t1");
        // Names compare exactly, so t1 is not found and a message box says so.
        r->uqTst(2);
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("t1 ﾃｰﾌﾞﾙ名が見つかりません")});
        QCOMPARE(r->stid, QStringLiteral("4")); // keeps the id found before
        // After the failed look-up, qq stays open.
        QVERIFY(dm->qq->isOpen());
    }

    void displayWidths()
    {
        r->uqCtbl(1);
        r->stnm = QStringLiteral("T1");
        r->swh.clear();
        r->ucSql(1);
        dm->qw->setSql(r->sqw);
        dm->qw->open();
        // applyDisplayWidths sets each field's width from its column row: 4 for CNT and 12 for
        // NAME.
        r->applyDisplayWidths(*dm->qw);
        QCOMPARE(dm->qw->displayWidth(0), 4);
        QCOMPARE(dm->qw->displayWidth(1), 12);
        QCOMPARE(dm->qw->displayWidth(2), 40); // no DPW: the default from nchar(40)
    }

    void connecting()
    {
        // A folder without SQDB.DB: the file is created, the table check fails.
        WorkFolder empty;
        Tdm other;
        StoreRoutines s;
        s.setDataModule(&other);
        // uqCtbl(4) opens the folder's database and so creates the file.
        s.uqCtbl(4);
        QVERIFY(QFile::exists(empty.database()));
        try {
            // Without the dictionary tables, uqCtbl(1) throws an error that names AAATBN.
            s.uqCtbl(1);
            QFAIL("no error for a missing dictionary");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.text().contains(QStringLiteral("AAATBN")), qPrintable(e.text()));
        }

        // A file that is no database.
        other.csq.close();
        // Overwrites the file with 4096 bytes of x so that it is no database at all.
        QFile file(empty.database());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        file.close();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, s.uqCtbl(4));
        // The failed open leaves the connection closed.
        QVERIFY(!other.csq.isOpen());
    }
};

QTEST_GUILESS_MAIN(TestBuilder)
#include "tst_builder.moc"
