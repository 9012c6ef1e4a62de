/*
 * Exercises the behaviour CCustomWizardPage gives to its subclasses, using a minimal page that
 * fills in the overrides. Covered are the defaults of a new page, its field store, its command
 * list with the response ids it waits for, and access through IAbstractWizardPage. Each test
 * builds its own page, so no state passes between them.
 */
#include <QtTest>

#include "CCustomWizardPage.h"

namespace {

class CMinimalPage : public CCustomWizardPage
{
public:
    using CCustomWizardPage::CCustomWizardPage;
    int nextId() const override { return -1; }
    int previousId() const override { return -1; }
    bool isComplete() const override { return true; }

    // Queues four commands with ids 44, 50, 44 and none. The list keeps all four, while the
    // awaited ids come out as {44, 50}.
    void buildCommands()
    {
        // Without this, a second call would leave eight commands in the list instead of four.
        clearCommands();
        appendCommand(QStringLiteral("\r\nFIX NONE\r\n"), 44);
        appendCommand(QStringLiteral("\r\nECUTOFF 10\r\n"), 50);
        appendCommand(QStringLiteral("\r\nFIX NONE\r\n"), 44);
        appendCommand(QStringLiteral("\r\nSAVECONFIG\r\n"));
    }

    void addBinary(const QByteArray& command)
    {
        clearCommands();
        appendCommand(command, 1);
    }
};

} // namespace

class TestWizardPage : public QObject
{
    Q_OBJECT

private slots:
    void freshPageAnswersTheBaseDefaults()
    {
        CMinimalPage page;
        QCOMPARE(page.pageId(), -1);
        QCOMPARE(page.pageType(), CWizardOption::eInvalidPage);
        QCOMPARE(page.stepCount(), 2);
        QCOMPARE(page.currentStep(), 1);
        QVERIFY(page.stepNames().isEmpty());
        QVERIFY(page.getCommandList().isEmpty());
        QVERIFY(page.awaitedResponseIds().isEmpty());
        QVERIFY(page.confirmSubmit());
        QVERIFY(page.fieldKeys().isEmpty());
        QVERIFY(page.wizard() == nullptr);
    }

    void registeringAKeyTwiceKeepsOneEntryAndCaseMatters()
    {
        CMinimalPage page;
        page.registerField(QStringLiteral("baseMode"));
        page.registerField(QStringLiteral("baseMode"));
        page.registerField(QStringLiteral("BaseMode"));
        // Keys keep the order of registration, and a different letter case makes a different key.
        QCOMPARE(page.fieldKeys(), QStringList({QStringLiteral("baseMode"), QStringLiteral("BaseMode")}));
    }

    void fieldsAreStoredAndUnsetFieldsAreInvalid()
    {
        CMinimalPage page;
        QVERIFY(!page.field(QStringLiteral("never")).isValid());
        // The field was not registered first: setField() stores it anyway, and the second call
        // overwrites the first.
        page.setField(QStringLiteral("height"), 1.5);
        page.setField(QStringLiteral("height"), 2.5);
        QCOMPARE(page.field(QStringLiteral("height")).toDouble(), 2.5);
    }

    void pageIsFoundThroughTheInterfaceId()
    {
        CMinimalPage page;
        QObject* object = &page;
        QVERIFY(qobject_cast<IAbstractWizardPage*>(object) != nullptr);
        QVERIFY(object->qt_metacast(IAbstractWizardPage_iid) != nullptr);
        QVERIFY(object->qt_metacast("CCustomWizardPage") != nullptr);
        QVERIFY(dynamic_cast<IAbstractWizardPage*>(static_cast<QWidget*>(&page)) != nullptr);
    }

    void commandListKeepsOrderAndAwaitsEachIdOnce()
    {
        CMinimalPage page;
        page.buildCommands();
        QCOMPARE(page.getCommandList().size(), 4);
        QCOMPARE(page.getCommandList().last(), QStringLiteral("\r\nSAVECONFIG\r\n"));
        QCOMPARE(page.awaitedResponseIds(), QList<int>({44, 50}));
        page.buildCommands();
        QCOMPARE(page.getCommandList().size(), 4);
    }

    void binaryCommandKeepsEveryByte()
    {
        CMinimalPage page;
        // The length is given because the data contains zero bytes; without it the array would end
        // at the first of them.
        const QByteArray binary("\xAA\x44\x12\x1C\x00\x00\xFF\x01", 8);
        page.addBinary(binary);
        QCOMPARE(page.getCommandList().size(), 1);
        QCOMPARE(page.getCommandList().first().size(), 8);
        // Latin-1 maps each byte to the character with the same code, so the way back is exact.
        // UTF-8 would not preserve bytes such as 0xAA or 0xFF.
        QCOMPARE(page.getCommandList().first().toLatin1(), binary);
    }

    void completeChangedIsASignalOfThePage()
    {
        CMinimalPage page;
        // The string form looks the name up in the meta-object, so this works only if the page
        // declares completeChanged() as a signal.
        QSignalSpy spy(&page, SIGNAL(completeChanged()));
        // Called through the interface, to show that code knowing only IAbstractWizardPage
        // triggers the page's own signal.
        static_cast<IAbstractWizardPage&>(page).completeChanged();
        QCOMPARE(spy.count(), 1);
    }
};

QTEST_MAIN(TestWizardPage)
#include "tst_wizardpage.moc"
