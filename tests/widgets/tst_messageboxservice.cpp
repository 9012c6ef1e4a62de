#include <QtTest>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "CMessageBoxService.h"

Q_DECLARE_METATYPE(QMessageBox::StandardButtons)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

// Shows the real boxes and answers them with the keyboard, as a user would.
class TestMessageBoxService : public QObject
{
    Q_OBJECT

    // Presses `key` on the modal box once it is shown.
    static void pressOnTheBox(int key)
    {
        QTimer::singleShot(0, [key] {
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()), 10000);
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QTest::keyClick(box, Qt::Key(key));
        });
    }

private slots:
    void init()
    {
        qunsetenv("TARVIK_MESSAGEBOX_AUTOANSWER");
        CMessageBoxService::setHandler({});
        CMessageBoxService::setChoiceHandler({});
    }

    void enterAnswersTheDefaultButton_data()
    {
        QTest::addColumn<QMessageBox::StandardButtons>("buttons");
        QTest::addColumn<QMessageBox::StandardButton>("defaultButton");
        QTest::addColumn<QMessageBox::StandardButton>("expected");
        const QMessageBox::StandardButtons yesNo = QMessageBox::Yes | QMessageBox::No;
        QTest::newRow("destructive question") << yesNo << QMessageBox::No << QMessageBox::No;
        QTest::newRow("question without default") << yesNo << QMessageBox::NoButton << QMessageBox::Yes;
        QTest::newRow("ok and cancel") << (QMessageBox::Ok | QMessageBox::Cancel) << QMessageBox::NoButton
                                       << QMessageBox::Ok;
        QTest::newRow("default not offered") << yesNo << QMessageBox::Cancel << QMessageBox::Yes;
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
        QCOMPARE(CMessageBoxService::defaultChoice(request), 1);
        pressOnTheBox(Qt::Key_Return);
        QCOMPARE(CMessageBoxService::choose(request), 1);

        request.defaultIndex = 0;
        pressOnTheBox(Qt::Key_Return);
        QCOMPARE(CMessageBoxService::choose(request), 0);
        pressOnTheBox(Qt::Key_Escape);
        QCOMPARE(CMessageBoxService::choose(request), 0);
    }

    // The scripted runs' answer is the one Enter gives, never a destructive first button.
    void autoAnswerGivesTheDefaultButton()
    {
        qputenv("TARVIK_MESSAGEBOX_AUTOANSWER", "1");
        QCOMPARE(CMessageBoxService::question(nullptr, QStringLiteral("Warning"), QStringLiteral("Delete?"),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No),
                 QMessageBox::No);
        QCOMPARE(CMessageBoxService::critical(nullptr, QStringLiteral("Info"), QStringLiteral("Running")),
                 QMessageBox::Ok);
        CMessageBoxService::ChoiceRequest request;
        request.buttons << CMessageBoxService::CustomButton{QStringLiteral("Yes"), QMessageBox::YesRole}
                        << CMessageBoxService::CustomButton{QStringLiteral("No"), QMessageBox::NoRole};
        request.defaultIndex = 1;
        QCOMPARE(CMessageBoxService::choose(request), 1);
        qunsetenv("TARVIK_MESSAGEBOX_AUTOANSWER");
    }
};

QTEST_MAIN(TestMessageBoxService)
#include "tst_messageboxservice.moc"
