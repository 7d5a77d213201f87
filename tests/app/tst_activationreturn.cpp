#include "app/ActivationReturn.h"
#include <QtTest>

// The window's activations told apart, over what window managers report
// around a box. A script is read word by word: [ and ] a box of the program
// opening and closing, L the program losing the activation (or another
// window taking it), +N N milliseconds passing, and A the main window's
// activation, recorded as r for a return of the user, b otherwise.
class TestActivationReturn : public QObject {
    Q_OBJECT
private slots:
    void judge_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("judged");
        QTest::newRow("first start") << "A" << "r";
        QTest::newRow("window activated while its box is open") << "A [ A L A ]" << "rbb";
        QTest::newRow("box closes, window takes the activation back") << "A [ ] A" << "rb";
        QTest::newRow("window activated twice after the box") << "A [ ] A +50 A" << "rbb";
        QTest::newRow("whole program inactive around the box") << "A [ L ] +5 L +5 A" << "rb";
        QTest::newRow("inactive reported late after the box") << "A [ ] +1499 L +10 A" << "rb";
        QTest::newRow("box after box") << "A [ ] L A [ ] L A [ ] A" << "rbbb";
        QTest::newRow("user goes to another program and comes back") << "A +5000 L +5000 A" << "rr";
        QTest::newRow("user goes away once the box has settled") << "A [ ] +1500 L +10 A" << "rr";
        QTest::newRow("no focus change at the box, user away later") << "A [ ] +60000 L A" << "rr";
        QTest::newRow("user away while the box is open") << "A [ +3000 L +3000 A ] A" << "rbb";
        QTest::newRow("user comes back once, not twice") << "A +5000 L A A" << "rrb";
    }
    void judge()
    {
        QFETCH(QString, script);
        QFETCH(QString, judged);
        ActivationReturn activations;
        qint64 now = 0;
        bool boxOpen = false;
        QString seen;
        for (const QString &word : script.split(QLatin1Char(' '))) {
            if (word == QLatin1String("A"))
                seen += activations.isReturnOfTheUser(boxOpen) ? u'r' : u'b';
            else if (word == QLatin1String("["))
                boxOpen = true;
            else if (word == QLatin1String("]")) {
                boxOpen = false;
                activations.boxClosed(now);
            } else if (word == QLatin1String("L"))
                activations.activationLeft(now, boxOpen);
            else if (word.startsWith(QLatin1Char('+')))
                now += word.mid(1).toLongLong();
        }
        QCOMPARE(seen, judged);
    }
};

QTEST_GUILESS_MAIN(TestActivationReturn)
#include "tst_activationreturn.moc"
