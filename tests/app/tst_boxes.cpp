/*
 * Drives the program's message boxes through MessageBoxes with the Japanese translations
 * installed. Each box is answered by a zero-delay timer that runs once the box's own event loop
 * starts. answerWith records what the box showed and clicks the chosen button. A second test
 * checks which widget becomes the box's parent, with and without an active dialog.
 */
#include "TestMain.h"
#include "app/MessageBoxes.h"
#include "app/Translations.h"
#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

// The program's real modal boxes: title, icon, buttons in Japanese, answers.
class TestBoxes : public QObject {
    Q_OBJECT

    struct Seen {
        // Filled by the timer while the box is open. Reset with seen = {} before each box so that
        // no earlier reading reaches the next comparison.
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
    };

    // Reads the box that opens next and presses the button with the text given.
    static void answerWith(Seen &seen, const QString &press)
    {
        // Queued before the box opens. It runs only inside the box's event loop, so
        // activeModalWidget is the box by then. seen is captured by reference and must outlive the
        // answer.
        QTimer::singleShot(0, [&seen, press] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            QAbstractButton *pressed = nullptr;
            for (QAbstractButton *button : box->buttons()) {
                // Ampersands are stripped so that いいえ matches a button shown as いいえ(N). Matching
                // is by prefix, and the last button that matches wins.
                seen.buttons << button->text().remove(QLatin1Char('&'));
                if (button->text().remove(QLatin1Char('&')).startsWith(press))
                    pressed = button;
            }
            QVERIFY(pressed);
            pressed->click();
        });
    }

private slots:
    // This is what makes the standard buttons read キャンセル, はい(Y) and いいえ(N).
    void initTestCase() { Translations::install(*qApp); }

    void boxes()
    {
        MessageBoxes boxes;
        Seen seen;

        answerWith(seen, QStringLiteral("キャンセル"));
        QVERIFY(!boxes.confirmOkCancel(QStringLiteral("レコードを削除しますか？")));
        QCOMPARE(seen.buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("キャンセル")}));
        QCOMPARE(seen.title, QStringLiteral("経済指標記録"));

        seen = {};
        answerWith(seen, QStringLiteral("OK"));
        QVERIFY(boxes.confirmOkCancel(QStringLiteral("レコードを削除しますか？")));

        seen = {};
        answerWith(seen, QStringLiteral("いいえ"));
        QVERIFY(!boxes.confirmYesNo(QStringLiteral("ﾃｰﾌﾞﾙﾃﾞｰﾀは書き換えられますが実行しますか?")));
        // Sorted so the check does not depend on the order in which the box lays out its buttons.
        seen.buttons.sort();
        QCOMPARE(seen.buttons, (QStringList{QStringLiteral("いいえ(N)"), QStringLiteral("はい(Y)")}));

        seen = {};
        answerWith(seen, QStringLiteral("OK"));
        boxes.error(QStringLiteral("整数のオーバーフロー"));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.title, QStringLiteral("経済指標記録"));
        QCOMPARE(seen.text, QStringLiteral("整数のオーバーフロー"));
        QCOMPARE(seen.buttons, QStringList{QStringLiteral("OK")});
    }

    // A box belongs to the dialog the user works in, else to the main
    // window, also while no window of the program has the activation: the
    // window manager keeps it above that window.
    void boxBelongsToAWindow_data()
    {
        QTest::addColumn<bool>("inDialog");
        QTest::newRow("no window active") << false;
        QTest::newRow("from a dialog") << true;
    }
    void boxBelongsToAWindow()
    {
        QFETCH(bool, inDialog);
        QWidget mainWindow;
        QDialog dialog(&mainWindow);
        // Only in this row is the child dialog shown and active; otherwise no window of the
        // program is active.
        if (inDialog) {
            dialog.show();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
        }
        MessageBoxes boxes;
        boxes.setMainWindow(&mainWindow);
        QWidget *owner = nullptr;
        QTimer::singleShot(0, [&owner] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            owner = box->parentWidget();
            box->accept();
        });
        boxes.error(QStringLiteral("no such table: AAATBN"));
        QCOMPARE(owner, inDialog ? static_cast<QWidget *>(&dialog) : &mainWindow);
    }
};

KEIZAI_TEST_MAIN(TestBoxes)
#include "tst_boxes.moc"
