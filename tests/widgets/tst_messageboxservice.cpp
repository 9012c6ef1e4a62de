/*
 * Drives CMessageBoxService through its ways of answering: a shown box answered by key or click, a
 * handler set by the test, and an environment variable that makes it answer by itself. A call that
 * waits for its box returns only once that is answered, so the key press is queued beforehand and
 * runs inside the box's own event loop. A box opened without waiting reports to a callback later,
 * so those tests gather the answers and let the event loop run before comparing. Handlers and the
 * variable outlive a single test, which is why they are cleared before each one.
 */
#include <QtTest>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "CMessageBoxService.h"

// QTest carries data columns as QVariant, so both types must be known to the meta-type system
// before addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(QMessageBox::StandardButtons)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

// Shows the real boxes and answers them with the keyboard, as a user would.
class TestMessageBoxService : public QObject
{
    Q_OBJECT

    // Presses `key` on the modal box once it is shown.
    static void pressOnTheBox(int key)
    {
        // Call this before the call that shows the box, since that one blocks. The timer then
        // fires in the box's event loop and polls until the box is the active modal widget. The
        // key is captured by value because this function has returned by then.
        QTimer::singleShot(0, [key] {
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()), 10000);
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QTest::keyClick(box, Qt::Key(key));
        });
    }

private slots:
    void init()
    {
        // A failed check leaves a test early, before its own clean-up. Clearing here keeps the
        // next test from being answered by a leftover variable, or by a handler that still refers
        // to the ended test's local variables.
        qunsetenv("TARVIK_MESSAGEBOX_AUTOANSWER");
        CMessageBoxService::setHandler({});
        CMessageBoxService::setChoiceHandler({});
        CMessageBoxService::setOpenHandler({});
    }

    void enterAnswersTheDefaultButton_data()
    {
        QTest::addColumn<QMessageBox::StandardButtons>("buttons");
        QTest::addColumn<QMessageBox::StandardButton>("defaultButton");
        QTest::addColumn<QMessageBox::StandardButton>("expected");
        const QMessageBox::StandardButtons yesNo = QMessageBox::Yes | QMessageBox::No;
        QTest::newRow("destructive question") << yesNo << QMessageBox::No << QMessageBox::No;
        // With no default named, Enter gives Yes, the accepting button of the pair.
        QTest::newRow("question without default") << yesNo << QMessageBox::NoButton << QMessageBox::Yes;
        QTest::newRow("ok and cancel") << (QMessageBox::Ok | QMessageBox::Cancel) << QMessageBox::NoButton
                                       << QMessageBox::Ok;
        // Cancel is not among the buttons, so it is passed over and the answer is Yes, as if no
        // default had been given.
        QTest::newRow("default not offered") << yesNo << QMessageBox::Cancel << QMessageBox::Yes;
        // The cast turns a single button into the flags type of the column; the rows above get it
        // from the | operator.
        QTest::newRow("only a rejecting button") << QMessageBox::StandardButtons(QMessageBox::Cancel)
                                                 << QMessageBox::NoButton << QMessageBox::Cancel;
    }
    void enterAnswersTheDefaultButton()
    {
        QFETCH(QMessageBox::StandardButtons, buttons);
        QFETCH(QMessageBox::StandardButton, defaultButton);
        QFETCH(QMessageBox::StandardButton, expected);
        const CMessageBoxService::Request request{QMessageBox::Question, nullptr, QStringLiteral("Warning"),
                                                  QStringLiteral("Sure?"), buttons, defaultButton};
        // The computed answer and the one the shown box gives to Enter are held to the same value,
        // so the two cannot drift apart unnoticed.
        QCOMPARE(CMessageBoxService::defaultAnswer(request), expected);
        pressOnTheBox(Qt::Key_Return);
        QCOMPARE(CMessageBoxService::question(nullptr, request.title, request.text, buttons, defaultButton), expected);
    }

    void enterAnswersTheDefaultChoice()
    {
        CMessageBoxService::ChoiceRequest request;
        request.title = QStringLiteral("Change settings");
        request.buttons << CMessageBoxService::CustomButton{QStringLiteral("Cancel"), QMessageBox::RejectRole}
                        << CMessageBoxService::CustomButton{QStringLiteral("Submit"), QMessageBox::AcceptRole};
        // Answers are indexes into the button list. No default index is set, so the accepting
        // Submit at 1 wins over Cancel, although Cancel was added first.
        QCOMPARE(CMessageBoxService::defaultChoice(request), 1);
        pressOnTheBox(Qt::Key_Return);
        QCOMPARE(CMessageBoxService::choose(request), 1);

        // An explicit index goes before the role: Enter now gives Cancel at 0.
        request.defaultIndex = 0;
        pressOnTheBox(Qt::Key_Return);
        QCOMPARE(CMessageBoxService::choose(request), 0);
        // Escape lands on the only button with the reject role, which is also index 0.
        pressOnTheBox(Qt::Key_Escape);
        QCOMPARE(CMessageBoxService::choose(request), 0);
    }

    // The scripted runs' answer is the one Enter gives, never a destructive first button.
    void autoAnswerGivesTheDefaultButton()
    {
        // No key press is queued from here on, so a box that was shown after all would block the
        // test.
        qputenv("TARVIK_MESSAGEBOX_AUTOANSWER", "1");
        QCOMPARE(CMessageBoxService::question(nullptr, QStringLiteral("Warning"), QStringLiteral("Delete?"),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No),
                 QMessageBox::No);
        // No buttons are passed here, and the answer is Ok.
        QCOMPARE(CMessageBoxService::critical(nullptr, QStringLiteral("Info"), QStringLiteral("Running")),
                 QMessageBox::Ok);
        CMessageBoxService::ChoiceRequest request;
        request.buttons << CMessageBoxService::CustomButton{QStringLiteral("Yes"), QMessageBox::YesRole}
                        << CMessageBoxService::CustomButton{QStringLiteral("No"), QMessageBox::NoRole};
        // Without this index the accepting role could decide; with it the answer is No, at 1.
        request.defaultIndex = 1;
        QCOMPARE(CMessageBoxService::choose(request), 1);
        qunsetenv("TARVIK_MESSAGEBOX_AUTOANSWER");
    }

    // Panels style their children with style sheets that name no widget
    // class; a box asked for by one of their widgets takes none of it (its
    // buttons keep their frames) and stands centred over the widget's window.
    void boxTakesNoStyleOfTheWidgetAskingAndStandsOverItsWindow_data()
    {
        QTest::addColumn<bool>("choice");
        QTest::newRow("standard buttons") << false;
        QTest::newRow("buttons of its own") << true;
    }
    void boxTakesNoStyleOfTheWidgetAskingAndStandsOverItsWindow()
    {
        QFETCH(bool, choice);
        QWidget window;
        window.setGeometry(300, 200, 900, 700);
        window.setStyleSheet(QStringLiteral("background-color:#6d6969;"));
        auto* panel = new QWidget(&window);
        // The panel sits in the window's corner to tell the two centres apart: the panel's is near
        // (450, 300) on screen, the window's near (750, 550). A box centred over the panel would
        // be about 300 and 250 off.
        panel->setGeometry(0, 0, 300, 200);
        panel->setStyleSheet(QStringLiteral("border:0px;background-color:qlineargradient( x1:0 y1:0, x2:0 y2:1, "
                                            "stop:0 #999999, stop:1 #e4e4e4);"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QStringList seen;
        // The lambda only records what it finds, and the comparison follows once the box has
        // closed. A failed check in here would leave the lambda alone and skip the key press, with
        // the box still open.
        QTimer::singleShot(0, [&seen, &window] {
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()), 10000);
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            for (QWidget* part : box->findChildren<QWidget*>()) {
                // Qt gives a widget that a style sheet reaches a style object of its own, so a
                // style other than the application's betrays an inherited sheet.
                if (part->style() != QApplication::style())
                    seen << part->metaObject()->className();
            }
            const QPoint offCentre = box->frameGeometry().center() - window.frameGeometry().center();
            // Leaves a little room for rounding: the distances in x and y are added, so 2 and 2
            // pass while 3 and 2 do not.
            if (offCentre.manhattanLength() > 4)
                seen << QStringLiteral("off centre by %1, %2").arg(offCentre.x()).arg(offCentre.y());
            // Comes last because it closes the box, after which there is no placement left to
            // measure.
            QTest::keyClick(box, Qt::Key_Return);
        });
        if (choice) {
            CMessageBoxService::ChoiceRequest request;
            request.parent = panel;
            request.title = QStringLiteral("Receiver Info");
            request.buttons << CMessageBoxService::CustomButton{QStringLiteral("Cancel"), QMessageBox::RejectRole}
                            << CMessageBoxService::CustomButton{QStringLiteral("Copy"), QMessageBox::AcceptRole};
            QCOMPARE(CMessageBoxService::choose(request), 1);
        } else {
            QCOMPARE(CMessageBoxService::warning(panel, QStringLiteral("Receiver Info"),
                                                 QStringLiteral("The receiver refused \"log version\".")),
                     QMessageBox::Ok);
        }
        QCOMPARE(seen, QStringList());
    }

    // A box opened without waiting is answered once, after the caller went
    // on: by the user, by a test's handler, or by the default button in
    // scripted runs. The handler sees the box's question.
    void openedBoxIsAnsweredOnceLater_data()
    {
        QTest::addColumn<QString>("answeredBy");
        QTest::addColumn<QMessageBox::StandardButton>("expected");
        QTest::newRow("the user") << QStringLiteral("user") << QMessageBox::Retry;
        QTest::newRow("a handler") << QStringLiteral("handler") << QMessageBox::Retry;
        QTest::newRow("scripted run") << QStringLiteral("script") << QMessageBox::Close;
    }
    void openedBoxIsAnsweredOnceLater()
    {
        QFETCH(QString, answeredBy);
        QFETCH(QMessageBox::StandardButton, expected);
        QWidget owner;
        auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Link"), QStringLiteral("Lost"),
                                    QMessageBox::Retry | QMessageBox::Close, &owner);
        // Close as the default differs from the Retry given by the user and the handler, so the
        // scripted row shows that its answer comes from the default button.
        box->setDefaultButton(QMessageBox::Close);
        QList<CMessageBoxService::Request> asked;
        if (answeredBy == QLatin1String("handler")) {
            // Keeps a copy of the request for the checks further down. It holds a reference to a
            // local list, so it must not be called after this test; init drops it.
            CMessageBoxService::setOpenHandler([&asked](const CMessageBoxService::Request& request) {
                asked << request;
                return QMessageBox::Retry;
            });
        } else if (answeredBy == QLatin1String("script")) {
            qputenv("TARVIK_MESSAGEBOX_AUTOANSWER", "1");
        }
        QList<QMessageBox::StandardButton> answers;
        const auto record = [&answers](QMessageBox::StandardButton answer) { answers << answer; };

        CMessageBoxService::open(box, record);
        // Holds for the handler and the scripted run too: their answer is known at once but must
        // still arrive through the event loop, never from inside open.
        QVERIFY2(answers.isEmpty(), "the caller goes on before the answer");
        if (answeredBy == QLatin1String("user")) {
            QVERIFY(box->isVisible());
            box->button(QMessageBox::Retry)->click();
        } else {
            QVERIFY2(!box->isVisible(), "answered without showing the box");
        }
        QTRY_COMPARE(answers, QList<QMessageBox::StandardButton>{expected});
        if (answeredBy == QLatin1String("handler")) {
            QCOMPARE(asked.size(), 1);
            QCOMPARE(asked.at(0).title, QStringLiteral("Link"));
            QCOMPARE(asked.at(0).text, QStringLiteral("Lost"));
            QCOMPARE(asked.at(0).buttons, QMessageBox::Retry | QMessageBox::Close);
            QCOMPARE(asked.at(0).defaultButton, QMessageBox::Close);
            QCOMPARE(asked.at(0).icon, QMessageBox::Critical);
        }

        // Opened again and withdrawn, then opened twice: one answer, the last box's.
        CMessageBoxService::open(box, record);
        // The event loop has not run since the box was opened, so an answer may still be pending;
        // withdrawing has to cancel that as well as hide the box.
        CMessageBoxService::withdraw(box);
        QVERIFY(!box->isVisible());
        // Abort is not offered by the box, so finding it among the answers would mean that the
        // replaced callback was still called.
        CMessageBoxService::open(box, [&answers](QMessageBox::StandardButton) { answers << QMessageBox::Abort; });
        CMessageBoxService::open(box, record);
        if (answeredBy == QLatin1String("user")) {
            box->button(QMessageBox::Close)->click();
            // The user row now closes the box instead of retrying. The other rows keep their
            // expected answer, as the handler and the default button have not changed.
            expected = QMessageBox::Close;
        }
        // Stays set until the last open is done, so that no box of the scripted row waits for a
        // user.
        qunsetenv("TARVIK_MESSAGEBOX_AUTOANSWER");
        QTRY_COMPARE(answers.size(), 2);
        // One answer comes from the first opening and one from the last. The extra wait gives a
        // late third, from the withdrawn or the replaced opening, time to show up.
        QTest::qWait(20);
        QCOMPARE(answers.size(), 2);
        QCOMPARE(answers.at(1), expected);
    }

    // An owner gone or retired before the answer hears none.
    void openedBoxOfAGoneOwnerIsNotAnswered()
    {
        // Answers without a user, so only the owner's fate decides whether the callback runs.
        CMessageBoxService::setOpenHandler([](const CMessageBoxService::Request&) { return QMessageBox::Ok; });
        QMessageBox box(QMessageBox::Information, QStringLiteral("Done"), QStringLiteral("Loaded"));
        int answers = 0;
        auto* owner = new QObject;
        CMessageBoxService::open(&box, [&answers](QMessageBox::StandardButton) { ++answers; }, owner);
        // Deleted before the event loop runs, while the answer is still on its way.
        delete owner;
        QTest::qWait(20);
        QCOMPARE(answers, 0);
        CMessageBoxService::open(&box, [&answers](QMessageBox::StandardButton) { ++answers; });
        // The same box opened without an owner does get its answer. A count of exactly 1 also
        // shows that the earlier callback stayed silent.
        QTRY_COMPARE(answers, 1);
    }
};

QTEST_MAIN(TestMessageBoxService)
#include "tst_messageboxservice.moc"
