/*
 * Drives the indicator entry window through real key and mouse events against a seeded database,
 * and checks where the focus goes, what the fields fill in, the highlight colour, the guidance
 * text and what gets stored. Each test builds a fresh WindowFixture from kSeed, starts it and
 * works on the window it exposes. init pins today to 2024/05/17 so that defaults taken from today
 * are fixed, and cleanup releases the pin. Some defaults come from today and others from the
 * chosen indicator's latest release, so the seed has indicators with two releases, with none and
 * with one.
 */
#include "TestMain.h"
#include "WindowFixture.h"
#include "app/DataGrid.h"
#include "indicators/LocalDate.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Four indicators: the first with two releases, the second none, the third
// with the id 9, the fourth one release.
const QStringList kSeed = {
    QStringLiteral("insert into AAEIL (CNT, IID, IXNM, URL, RYAK) values "
                   "(1, 3, '米国雇用統計', 'https://example.org/a', '雇用統計'), "
                   "(2, 5, '日銀短観', '', '短観'), "
                   "(3, 9, 'FOMC', 'https://example.org/f', 'FOMC'), "
                   "(4, 7, 'ISM製造業', '', 'ISM')"),
    QStringLiteral("insert into AINDX (CNT, IID, IXNM, DY, DM, DD, HH, HM, RV, EV, CV) values "
                   "(10, 3, '米国雇用統計', '2024', '04', '05', '21', '30', 303, 214, 270), "
                   "(11, 3, '米国雇用統計', '2024', '05', '03', '22', '45', 175, 240, 165), "
                   "(12, 7, 'ISM製造業', '2024', '05', '01', '23', '00', 492, 500, NULL)"),
};

// Background the tests expect on the field that holds the focus and waits for entry. A field that
// loses the focus goes back to the application palette's base colour.
const QColor kBlue(0, 0, 255);

// Reads the Base colour of the field's palette, which is how the tests see the highlight.
QColor background(QLineEdit *field) { return field->palette().color(QPalette::Base); }

// Sends each press to whatever widget holds the focus at that moment, and to the given widget only
// when no widget does. Each Enter or Esc moves the focus, so the next key must reach the field
// that now has it.
void press(QWidget *widget, Qt::Key key, int times = 1)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : widget, key);
}

} // namespace

// The keyboard entry flow on the real window, with real key events.
class TestKeyFlow : public QObject {
    Q_OBJECT
private slots:
    // With today fixed at 2024/05/17 in yyyy/MM/dd, the year and month defaults read 2024 and 05
    // in every test.
    void init() { LocalDate::fix(QDate(2024, 5, 17), QStringLiteral("yyyy/MM/dd")); }
    // Drops the fixed date so that it does not carry over past this test.
    void cleanup() { LocalDate::unfix(); }

    void roadOfOneReleaseFromTheKeyboardAlone()
    {
        WindowFixture f(kSeed);
        f.start();
        TVostrelF &w = *f.window;
        // On start the name field holds the focus and the highlight, and the guidance invites the
        // choice of an indicator.
        QVERIFY(w.a102knE->hasFocus());
        QCOMPARE(background(w.a102knE), kBlue);
        QCOMPARE(w.a00gdL->text(), QStringLiteral(" ↓↑:指標変更 [Enter]:選択 "));

        // Down moves from the first indicator (IID 3) to the second (IID 5), which shows its RYAK
        // text. It has no rows in AINDX, so the values dataset qe2 is empty.
        QTest::keyClick(w.a102knE, Qt::Key_Down); // the indicator without releases
        QCOMPARE(w.a102knE->text(), QStringLiteral("短観"));
        QCOMPARE(w.a118iidL->text(), QStringLiteral("5"));
        QVERIFY(f.dm->qe2->isEmpty());

        // Enter on the name field moves on to the year, and the highlight moves with the focus.
        QTest::keyClick(w.a102knE, Qt::Key_Return);
        QVERIFY(w.a106dyE->hasFocus());
        QCOMPARE(w.a00gdL->text(), QStringLiteral("年の入力"));
        QCOMPARE(background(w.a102knE), QApplication::palette(w.a102knE).color(QPalette::Base));
        QCOMPARE(background(w.a106dyE), kBlue);
        QCOMPARE(w.a106dyE->text(), QStringLiteral("2024")); // today's year
        // Enter keeps the year and moves on to the month, which shows today's month.
        press(w.a106dyE, Qt::Key_Return);
        QCOMPARE(w.a107dmE->text(), QStringLiteral("05")); // today's month
        // Up adds one to the month, so 05 becomes 06, kept at two digits.
        press(w.a107dmE, Qt::Key_Up);
        QCOMPARE(w.a107dmE->text(), QStringLiteral("06"));
        press(w.a107dmE, Qt::Key_Return);
        QCOMPARE(w.a108ddE->text(), QStringLiteral("01"));
        // Selecting everything first makes the typed digit replace the default instead of joining
        // it.
        w.a108ddE->selectAll();
        QTest::keyClicks(w.a108ddE, QStringLiteral("7"));
        press(w.a108ddE, Qt::Key_Return);
        QCOMPARE(w.a108ddE->text(), QStringLiteral("7")); // the day is not padded
        QCOMPARE(w.a109hhE->text(), QString()); // no release to take the hour from
        QTest::keyClicks(w.a109hhE, QStringLiteral("08"));
        press(w.a109hhE, Qt::Key_Return);
        QTest::keyClicks(w.a110hmE, QStringLiteral("50"));
        press(w.a110hmE, Qt::Key_Return);
        // Once the minute is entered, the guidance turns to the result value.
        QCOMPARE(w.a00gdL->text(), QStringLiteral("結果値の入力"));
        QTest::keyClicks(w.a111rvE, QStringLiteral("135"));
        press(w.a111rvE, Qt::Key_Return);
        QTest::keyClicks(w.a112evE, QStringLiteral("130"));
        press(w.a112evE, Qt::Key_Return);
        // The corrected value is left empty, so it is stored as NULL and shows as '-' in the check
        // below.
        press(w.a113cvE, Qt::Key_Return);
        // Enter on the last value field moves to the register button, and the guidance is cleared
        // there.
        QVERIFY(w.a114rgB->hasFocus());
        QCOMPARE(w.a00gdL->text(), QString());
        // Enter on the register button stores the release.
        press(w.a114rgB, Qt::Key_Return);

        QVERIFY(f.boxes.errors.isEmpty());
        // The stored row is read back as CNT 13, after the seeded 10 to 12. DY, DM, DD, HH and HM
        // join as 2024, 06, 7, 08 and 50, giving 20240670850, and the NULL CV reads as '-'.
        QCOMPARE(f.scalar(QStringLiteral("select IID || '|' || IXNM || '|' || DY || DM || DD || HH || HM || '|' || RV || '|' "
                                         "|| EV || '|' || ifnull(CV, '-') from AINDX where CNT = 13")),
                 QStringLiteral("5|日銀短観|2024067" "0850|135|130|-"));
        // After storing, the name field takes the focus and its guidance again, ready for the next
        // release.
        QVERIFY(w.a102knE->hasFocus());
        QCOMPARE(w.a00gdL->text(), QStringLiteral(" ↓↑:指標変更 [Enter]:選択 "));
    }

    void defaultsFromTheCurrentValueRow()
    {
        WindowFixture f(kSeed);
        f.start();
        TVostrelF &w = *f.window;
        QTest::keyClick(w.a102knE, Qt::Key_Return); // the first indicator: latest release 2024/05/03 22:45
        QCOMPARE(w.a106dyE->text(), QStringLiteral("2024"));
        // The hour and minute are emptied so that taking the focus makes them read the latest
        // release again: 22 and 45.
        for (QLineEdit *field : {w.a109hhE, w.a110hmE})
            field->clear();
        w.a109hhE->setFocus();
        QCOMPARE(w.a109hhE->text(), QStringLiteral("22"));
        w.a110hmE->setFocus();
        QCOMPARE(w.a110hmE->text(), QStringLiteral("45"));
        // A one-digit month is padded to two digits when the field loses the focus, here to the
        // day field.
        w.a107dmE->setText(QStringLiteral("7"));
        w.a107dmE->setFocus();
        w.a108ddE->setFocus();
        QCOMPARE(w.a107dmE->text(), QStringLiteral("07")); // padded on leaving
        // An emptied month fills in 05 on focus. Here that is both today's month and the latest
        // release's month.
        w.a107dmE->clear();
        w.a107dmE->setFocus();
        QCOMPARE(w.a107dmE->text(), QStringLiteral("05"));
    }

    void escWalksBack()
    {
        WindowFixture f(kSeed);
        f.start();
        TVostrelF &w = *f.window;
        QTest::keyClick(w.a102knE, Qt::Key_Return);
        press(w.a106dyE, Qt::Key_Return);
        // Esc steps back one field, from month to year.
        press(w.a107dmE, Qt::Key_Escape);
        QVERIFY(w.a106dyE->hasFocus());
        // Esc on the year leaves the entry fields for the values grid. The grid shows its editing
        // hints in the memo and its own guidance line.
        press(w.a106dyE, Qt::Key_Escape);
        QVERIFY(w.adg->hasFocus());
        QCOMPARE(w.a202Mem->toPlainText(),
                 QStringLiteral("数字を修正したら↓↑で他行に移って修正を確定してください\n小数点は入れないでください\n[Ctrl]+[Del]:行削除"));
        QCOMPARE(w.a00gdL->text(), QStringLiteral("[Enter]:新規入力へ [F3]:行修正へ"));
        // Esc on the grid goes back to the name field and empties the memo.
        press(w.adg, Qt::Key_Escape);
        QVERIFY(w.a102knE->hasFocus());
        QCOMPARE(w.a202Mem->toPlainText(), QString());
        // Esc on the name field passes the focus to the page control, which may land on its tab
        // bar or on the control itself.
        QTest::keyClick(w.a102knE, Qt::Key_Escape);
        QVERIFY(w.pc->tabBar()->hasFocus() || w.pc->hasFocus());

        // Esc on the register button goes back to the corrected value.
        w.a114rgB->setFocus();
        QTest::keyClick(w.a114rgB, Qt::Key_Escape);
        QVERIFY(w.a113cvE->hasFocus());
    }

    // A field reached by Enter, Esc or Tab shows its text selected, the
    // default it has just read included: what is typed replaces it.
    void typingReplacesTheTextOfTheFieldReached_data()
    {
        QTest::addColumn<QList<int>>("keys"); // after Enter on the name field
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        // Keys go into the data table as ints and are turned back into Qt::Key when pressed.
        const int enter = Qt::Key_Return, esc = Qt::Key_Escape, tab = Qt::Key_Tab;
        // An empty key list checks the field reached by the Enter on the name field itself: the
        // year.
        QTest::newRow("year, by Enter") << QList<int>{} << "a106dyE" << "2024" << "2025";
        QTest::newRow("month, by Enter") << QList<int>{enter} << "a107dmE" << "05" << "11";
        // Three Enters pass the year, the month and the day to reach the hour, which shows the
        // latest release's 22.
        QTest::newRow("hour, by Enter") << QList<int>{enter, enter, enter} << "a109hhE" << "22" << "08";
        // Tab moves from the hour to the minute just as Enter does.
        QTest::newRow("minute, by Tab") << QList<int>{enter, enter, enter, tab} << "a110hmE" << "45" << "50";
        // Enter goes to the month, then Esc goes back to the year, which must come back with its
        // text selected.
        QTest::newRow("year, by Esc") << QList<int>{enter, esc} << "a106dyE" << "2024" << "2023";
        // Esc from the hour reaches the day, which shows the latest release's 03. The single typed
        // 9 replaces both digits.
        QTest::newRow("day, by Esc") << QList<int>{enter, enter, enter, esc} << "a108ddE" << "03" << "9";
    }

    void typingReplacesTheTextOfTheFieldReached()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        WindowFixture f(kSeed);
        f.start();
        TVostrelF &w = *f.window;
        QTest::keyClick(w.a102knE, Qt::Key_Return); // latest release 2024/05/03 22:45
        // press sends each key to the current focus widget, so the list walks the focus from field
        // to field.
        for (int key : keys)
            press(&w, Qt::Key(key));
        // Finds the field by object name, so each name in the data rows must match an object name
        // in the window.
        auto *reached = w.findChild<QLineEdit *>(field);
        QVERIFY(reached->hasFocus());
        QCOMPARE(reached->text(), before);
        // keyClicks types without selecting first, so the text equals typed only if the field
        // arrived with all of its text selected.
        QTest::keyClicks(reached, typed);
        QCOMPARE(reached->text(), typed);
    }

    // The program's own focus moves select as the keys do, on the price page
    // too; a click that gives the focus places the caret where it falls.
    void programSelectsAndClickPlacesTheCaret()
    {
        WindowFixture f(kSeed);
        f.start();
        TVostrelF &w = *f.window;
        // A focus given by code reads the latest release's minute, 45, and leaves it selected.
        w.a110hmE->setFocus(); // reads the latest release's minute
        QCOMPARE(w.a110hmE->selectedText(), QStringLiteral("45"));

        // On the price page too, a focus given by code selects the field's whole text, and that
        // text is not empty.
        w.pc->setCurrentWidget(w.bts);
        w.b103fnE->setFocus();
        QVERIFY(!w.b103fnE->text().isEmpty());
        QCOMPARE(w.b103fnE->selectedText(), w.b103fnE->text());

        w.pc->setCurrentWidget(w.ats);
        w.a106dyE->setText(QStringLiteral("2024"));
        // A click in the middle of the field puts the caret under the click and selects nothing.
        const QPoint inside(w.a106dyE->width() / 2, w.a106dyE->height() / 2);
        QTest::mouseClick(w.a106dyE, Qt::LeftButton, Qt::NoModifier, inside);
        QVERIFY(w.a106dyE->hasFocus());
        QVERIFY(!w.a106dyE->hasSelectedText());
        QCOMPARE(w.a106dyE->cursorPosition(), w.a106dyE->cursorPositionAt(inside));
        QTest::keyClicks(w.a106dyE, QStringLiteral("5"));
        QCOMPARE(w.a106dyE->text().size(), 5); // typed in, nothing replaced
    }

    void valuesGridKeys()
    {
        WindowFixture f(kSeed);
        f.start();
        TVostrelF &w = *f.window;
        w.adg->setFocus();
        // Moves qe2 to row 0, the release of 2024/04/05 with CNT 10.
        f.dm->qe2->moveTo(0); // the older release
        // F3 opens the picked row for correction. The mode label changes, the row's CNT 10 shows,
        // and its result value 303 is loaded.
        press(w.adg, Qt::Key_F3);
        QVERIFY(w.a106dyE->hasFocus());
        QCOMPARE(w.a105modL->text(), QStringLiteral("修正"));
        QCOMPARE(w.a117cnL->text(), QStringLiteral("10"));
        QCOMPARE(w.a111rvE->text(), QStringLiteral("303"));

        w.adg->setFocus();
        // Enter on the grid starts a new entry instead. The count label still shows the picked
        // row's CNT, the date comes from that row, and the values start empty.
        press(w.adg, Qt::Key_Return);
        QVERIFY(w.a106dyE->hasFocus());
        QCOMPARE(w.a105modL->text(), QStringLiteral("新規"));
        QCOMPARE(w.a117cnL->text(), QStringLiteral("10"));
        QCOMPARE(w.a107dmE->text(), QStringLiteral("04")); // the picked row's date
        QCOMPARE(w.a111rvE->text(), QString());
    }

    void indicatorNineShowsTheBrowserPage()
    {
        WindowFixture f(kSeed);
        f.start();
        TVostrelF &w = *f.window;
        // Two presses of Down move from IID 3 past IID 5 to IID 9.
        QTest::keyClick(w.a102knE, Qt::Key_Down);
        QTest::keyClick(w.a102knE, Qt::Key_Down);
        QCOMPARE(w.a118iidL->text(), QStringLiteral("9"));
        // Enter on IID 9 switches to the browser page and starts loading the indicator's URL. The
        // year does not take the focus.
        QTest::keyClick(w.a102knE, Qt::Key_Return);
        QCOMPARE(w.pc->currentWidget(), w.ets);
        QCOMPARE(w.e201EB->state(), WebView::State::Starting); // navigated first
        QCOMPARE(w.e201EB->rememberedUrl(), QStringLiteral("https://example.org/f"));
        QVERIFY(!w.a106dyE->hasFocus());
        QCOMPARE(w.a105modL->text(), QStringLiteral("新規"));
    }

    void chooseWrapsRound()
    {
        WindowFixture f(kSeed);
        f.start();
        TVostrelF &w = *f.window;
        // The typed year shows that choosing an indicator leaves the other fields alone.
        w.a106dyE->setText(QStringLiteral("typed"));
        QTest::keyClick(w.a102knE, Qt::Key_Up); // first to last
        QCOMPARE(w.a102knE->text(), QStringLiteral("ISM"));
        QCOMPARE(w.a118iidL->text(), QStringLiteral("7"));
        // The values dataset follows the choice: ISM's single release is CNT 12.
        QCOMPARE(f.dm->qe2->text(QStringLiteral("CNT")), QStringLiteral("12"));
        QTest::keyClick(w.a102knE, Qt::Key_Down); // last to first
        QCOMPARE(w.a102knE->text(), QStringLiteral("雇用統計"));
        QCOMPARE(w.a106dyE->text(), QStringLiteral("typed")); // nothing else changes

        // Typing in the name field changes its text only. The chosen indicator is still IID 3.
        QTest::keyClicks(w.a102knE, QStringLiteral("xyz")); // typing changes only the text
        QCOMPARE(w.a118iidL->text(), QStringLiteral("3"));
    }

    void singleIndicatorStaysOnItself()
    {
        // A dictionary with one indicator, in which only CNT, IID and RYAK are set.
        WindowFixture f({QStringLiteral("insert into AAEIL (CNT, IID, RYAK) values (1, 4, 'only')")});
        f.start();
        TVostrelF &w = *f.window;
        // With one indicator, both Up and Down wrap round to that same indicator.
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down}) {
            QTest::keyClick(w.a102knE, key);
            QCOMPARE(w.a118iidL->text(), QStringLiteral("4"));
        }
    }

    void f12ShowsTheBrowserPageAndNamesTheField()
    {
        WindowFixture f(kSeed);
        f.start();
        TVostrelF &w = *f.window;
        w.a110hmE->setFocus();
        // F12 writes the object name of the focused field into the browser page's label and
        // switches to that page.
        press(w.a110hmE, Qt::Key_F12);
        QCOMPARE(w.e103fmL->text(), QStringLiteral("a110hmE"));
        QCOMPARE(w.pc->currentWidget(), w.ets);
    }

    // The hour and minute fields turn blue and show their guidance before
    // they read the latest release, and read it only when they are empty.
    void hourAndMinuteReadTheLatestReleaseOnlyWhenEmpty()
    {
        WindowFixture f(kSeed);
        f.start();
        TVostrelF &w = *f.window;
        // With the values dataset closed, there is no latest release to read.
        f.dm->qe2->close();
        // A filled hour is not read over, so no error box appears even though the dataset is
        // closed.
        w.a109hhE->setText(QStringLiteral("09"));
        w.a109hhE->setFocus();
        QVERIFY(f.boxes.errors.isEmpty());
        QCOMPARE(w.a109hhE->text(), QStringLiteral("09"));

        // The empty minute tries to read the closed dataset, which shows one error box. The colour
        // and guidance are set before that attempt, so they show anyway.
        w.a110hmE->clear();
        w.a110hmE->setFocus();
        QCOMPARE(f.boxes.errors.size(), 1);
        QCOMPARE(w.a00gdL->text(), QStringLiteral("分の入力"));
        QCOMPARE(background(w.a110hmE), kBlue);
    }

    void conversionErrorKeepsTheField()
    {
        WindowFixture f(kSeed);
        f.start();
        TVostrelF &w = *f.window;
        w.a108ddE->setFocus(); // fills in "01"
        w.a108ddE->clear();
        // Up on an empty day cannot turn '' into an integer. The error box quotes the empty text,
        // and the field keeps both its text and the focus.
        QTest::keyClick(w.a108ddE, Qt::Key_Up);
        QCOMPARE(f.boxes.errors, QStringList{QStringLiteral("'' は整数ではありません")});
        QCOMPARE(w.a108ddE->text(), QString());
        QVERIFY(w.a108ddE->hasFocus());

        w.a107dmE->setFocus();
        // 2147483647 is the largest 32-bit int, so adding one for Up overflows. The overflow error
        // is shown and the text stays as it was.
        w.a107dmE->setText(QStringLiteral("2147483647"));
        // Clears the recorded boxes so that only this key's error is compared.
        f.boxes.clear();
        QTest::keyClick(w.a107dmE, Qt::Key_Up);
        QCOMPARE(f.boxes.errors, QStringList{QStringLiteral("整数のオーバーフロー")});
        QCOMPARE(w.a107dmE->text(), QStringLiteral("2147483647"));
    }
};

KEIZAI_TEST_MAIN(TestKeyFlow)
#include "tst_keyflow.moc"
