/*
 * Tests how edits in the ICOM table become binary ICOMCONFIG commands, and when the page asks,
 * warns or refuses instead. Each edit goes in through a cell editor, reaches the model and is
 * picked up by buildCommands, which returns the commands keyed by port name. A change to the port
 * the program is connected through raises a question first, answered here by a QuestionScript. The
 * remaining tests cover typing limits, discarding edits and the page before it has a model.
 */
#include <QtTest>

#include "CFrameBuilder.h"
#include "CIcomConfigFullViewPage.h"
#include "CIcomConfigModel.h"
#include "CIcomConfigTableView.h"
#include "CIcomPortRow.h"
#include "PortTestFixtures.h"

namespace {

constexpr int kPortNumber = CIcomConfigModel::kPortNumberColumn;
constexpr int kProtocol = CIcomConfigModel::kProtocolColumn;

// A page over three known ports, where row n holds ICOM(n+1). The default connected port COM1 is
// not in the table, so edits raise no question unless a test names an ICOM port.
struct IcomPage
{
    explicit IcomPage(const QString& connectedPort = QStringLiteral("COM1"))
    {
        rows << CIcomPortRow("ICOM1", "TCP", "3001") << CIcomPortRow("ICOM2", "TCP", "3002")
             << CIcomPortRow("ICOM3", "UDP", "3003");
        model.setRowList(&rows);
        page.setConnectedPortName(connectedPort);
        page.setModel(&model);
    }
    QLineEdit* number(int row) const { return lineEditAt(page.tableView(), row, kPortNumber); }
    QComboBox* protocol(int row) const { return comboAt(page.tableView(), row, kProtocol); }
    // Reads the model rather than the widget, to show that an edit got through to it.
    QString edited(int row, int column) const { return model.index(row, column).data(Qt::EditRole).toString(); }

    // The page is destroyed before the model and the model before the rows, the reverse of this
    // order, so neither outlives what it was given by address.
    CIcomPortRowList rows;
    CIcomConfigModel model;
    CIcomConfigFullViewPage page;
};

QStringList sortedKeys(const QHash<QString, QString>& commands)
{
    // QHash returns its keys in no fixed order, so they are sorted before being compared with a
    // list.
    QStringList keys = commands.keys();
    keys.sort();
    return keys;
}

QByteArray icomConfig(int port, int protocol, const QByteArray& endpoint)
{
    QByteArray body;
    FrameBuilder::appendU32(body, quint32(port));
    FrameBuilder::appendU32(body, quint32(protocol));
    body += endpoint;
    // Pads with one to four NULs, so the text is always terminated and ends on a 4-byte boundary:
    // ":3003" has 5 bytes and gets 3, while a text of 8 bytes would get 4.
    body += QByteArray(4 - endpoint.size() % 4, '\0');
    FrameBuilder::appendU32(body, 1);
    return FrameBuilder::binary(1248, body);
}

} // namespace

class TestIcomConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initWidgetResources(); }

    void portNumberChangeBuildsIcomConfig()
    {
        QuestionScript script;
        IcomPage icom;
        icom.number(1)->setText(QStringLiteral("3005"));
        QCOMPARE(icom.number(1)->text(), QStringLiteral("3005"));
        QCOMPARE(icom.edited(1, kPortNumber), QStringLiteral("3005"));
        QVERIFY(isMarked(icom.number(1)));
        QVERIFY(!isMarked(icom.number(0)));

        const QHash<QString, QString> commands = icom.page.buildCommands(false);
        QVERIFY(script.questions.isEmpty());
        QCOMPARE(sortedKeys(commands), QStringList{"ICOM2"});
        // Written out as bytes, so this check does not depend on FrameBuilder. The body is port
        // 24, protocol 2, ":3005" padded to 8 bytes and a final 1, which makes 20 bytes, the 1400
        // in the header. With a 28-byte header and a 4-byte checksum the frame has 52 bytes.
        QCOMPARE(latin1(commands.value("ICOM2")),
                 hexBytes("AA44121C E004 00 C0 1400 000000000000000000000000000000000000"
                          "18000000 02000000 3A333030 35000000 01000000 E6460273"));
        QCOMPARE(latin1(commands.value("ICOM2")).size(), 52);

        // Building again still finds the edit, so buildCommands does not use it up. Passing true
        // only adds the Saveconfig entry, message 19 with no body.
        const QHash<QString, QString> saved = icom.page.buildCommands(true);
        QCOMPARE(sortedKeys(saved), (QStringList{"ICOM2", "Saveconfig"}));
        QCOMPARE(latin1(saved.value("Saveconfig")), FrameBuilder::binary(19));
    }

    void protocolChangeBuildsIcomConfig()
    {
        QuestionScript script;
        IcomPage icom;
        icom.protocol(2)->setCurrentText(QStringLiteral("TCP"));
        QVERIFY(isMarked(icom.protocol(2)));
        // The command carries the whole row: the new protocol 2 goes out together with the port
        // number 3003, which was not edited.
        QCOMPARE(latin1(icom.page.buildCommands(false).value("ICOM3")), icomConfig(25, 2, ":3003"));
    }

    void connectedPortQuestion_data()
    {
        QTest::addColumn<QString>("protocol");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<bool>("reconnect");
        QTest::addColumn<bool>("close");

        const QStringList three{"Cancel", "Submit and Close", "Submit and Reconnect"};
        QTest::newRow("reconnect") << "TCP" << "Submit and Reconnect" << three << true << true << false;
        QTest::newRow("close") << "UDP" << "Submit and Close" << three << true << false << true;
        // The empty answer makes the script choose the reject button, here Cancel.
        QTest::newRow("cancel") << "TCP" << "" << three << false << false << false;
        // With DISABLED as the new protocol the page offers no reconnect button, only cancel and
        // close.
        QTest::newRow("disabled") << "DISABLED" << "Submit and Close" << QStringList{"Cancel", "Submit and Close"}
                                  << true << false << true;
    }

    void connectedPortQuestion()
    {
        QFETCH(QString, protocol);
        QFETCH(QString, answer);
        QFETCH(QStringList, buttons);
        QFETCH(bool, sent);
        QFETCH(bool, reconnect);
        QFETCH(bool, close);

        QuestionScript script;
        script.answer = answer;
        IcomPage icom(QStringLiteral("ICOM2"));
        icom.number(1)->setText(QStringLiteral("3005"));
        // In the TCP cases this leaves the protocol as it was, so the changed number alone is
        // enough to raise the question.
        icom.protocol(1)->setCurrentText(protocol);

        const QHash<QString, QString> commands = icom.page.buildCommands(true);
        QCOMPARE(script.questions.size(), 1);
        QCOMPARE(script.questions.first().title, QStringLiteral("Change settings"));
        QCOMPARE(script.questions.first().text,
                 QStringLiteral("Connection will be lost as current connected port settings are changed.\r\n"
                                "Select below to continue"));
        QCOMPARE(script.questions.first().icon, QMessageBox::Warning);
        QCOMPARE(script.buttonTexts(), buttons);
        // After a cancel even Saveconfig is left out, although saving was requested, because no
        // changed row remains to be sent.
        const QStringList expected = sent ? QStringList{"ICOM2", "Saveconfig"} : QStringList{};
        QCOMPARE(sortedKeys(commands), expected);
        QCOMPARE(icom.page.isReconnectSelected(), reconnect);
        QCOMPARE(icom.page.isCloseSelected(), close);

        // The settings hold the edited values whichever button was chosen, even after a cancel.
        // QMap sorts its keys, so the expected list follows the order of the enum values.
        const QMap<eConnectionConfigurationType, QVariant> settings = icom.page.reconnectSettings();
        QCOMPARE(settings.keys(), (QList<eConnectionConfigurationType>{eProtocol, eNetworkPort}));
        QCOMPARE(settings.value(eNetworkPort), QVariant(QStringLiteral("3005")));
        QCOMPARE(settings.value(eProtocol), QVariant(protocol));
    }

    void cancellingConnectedPortKeepsOtherRows()
    {
        QuestionScript script;
        IcomPage icom(QStringLiteral("ICOM1"));
        icom.number(0)->setText(QStringLiteral("4001"));
        icom.number(2)->setText(QStringLiteral("4003"));
        // The script has no answer set, so the question about ICOM1 is cancelled. That withholds
        // only the connected port's edit; ICOM3 is still sent. The cancel button has a longer text
        // here, where another row has changed too, than in the case above with one changed row.
        const QHash<QString, QString> commands = icom.page.buildCommands(false);
        QCOMPARE(script.buttonTexts().value(0), QStringLiteral("Cancel\r\n Current port Settings"));
        QCOMPARE(sortedKeys(commands), QStringList{"ICOM3"});
        QCOMPARE(latin1(commands.value("ICOM3")), icomConfig(25, 3, ":4003"));
    }

    void editorTakesOnlyPortNumbers()
    {
        QuestionScript script;
        IcomPage icom;
        QLineEdit* number = icom.number(1);
        // The keys are sent as a user would type them, since the editor filters typed input;
        // end(false) and home(false) move the cursor without selecting text that a key would
        // replace.
        number->setFocus();
        number->end(false);
        QTest::keyClicks(number, QStringLiteral("a"));
        QCOMPARE(number->text(), QStringLiteral("3002"));
        QCOMPARE(icom.edited(1, kPortNumber), QStringLiteral("3002"));
        QVERIFY(!isMarked(number));

        number->home(false);
        QTest::keyClicks(number, QStringLiteral("-"));
        QCOMPARE(number->text(), QStringLiteral("3002"));

        number->end(false);
        QTest::keyClick(number, Qt::Key_Backspace);
        QTest::keyClicks(number, QStringLiteral("5"));
        QCOMPARE(number->text(), QStringLiteral("3005"));
        QCOMPARE(icom.edited(1, kPortNumber), QStringLiteral("3005"));
        QVERIFY(isMarked(number));

        // Beyond 65535 is not taken.
        QTest::keyClicks(number, QStringLiteral("99"));
        // The first 9 gives 30059 and is taken; the second would give 300599 and is dropped
        // without a warning.
        QCOMPARE(number->text(), QStringLiteral("30059"));
        QVERIFY(script.warnings.isEmpty());
    }

    // An endpoint without a usable number (":" or ":0") must never be sent.
    void emptyOrZeroPortNumberIsRefusedWithAMessage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("zero") << "0";
    }

    void emptyOrZeroPortNumberIsRefusedWithAMessage()
    {
        QFETCH(QString, text);
        QuestionScript script;
        // ICOM2 is the connected port, yet no question follows: its row is refused with one
        // warning and so is not going to be sent. The valid edit of ICOM3 still goes out with
        // Saveconfig.
        IcomPage icom(QStringLiteral("ICOM2"));
        icom.number(1)->setText(text);
        icom.number(2)->setText(QStringLiteral("3010"));
        const QHash<QString, QString> commands = icom.page.buildCommands(true);
        QCOMPARE(sortedKeys(commands), (QStringList{"ICOM3", "Saveconfig"}));
        QVERIFY(script.questions.isEmpty());
        QCOMPARE(script.warnings.size(), 1);
        QVERIFY(script.warnings.first().text.contains(QStringLiteral("ICOM2")));
        QVERIFY(script.warnings.first().text.contains(QStringLiteral("65535")));
    }

    void untranslatableProtocolIsRefused()
    {
        QuestionScript script;
        // The empty protocol has no code to send. Only the number is edited, but the command needs
        // both fields, so the row is refused and nothing is left to save.
        CIcomPortRowList rows{CIcomPortRow("ICOM1", "", "3001")};
        CIcomConfigModel model;
        model.setRowList(&rows);
        CIcomConfigFullViewPage page;
        page.setModel(&model);
        lineEditAt(page.tableView(), 0, kPortNumber)->setText(QStringLiteral("3009"));
        QVERIFY(page.buildCommands(true).isEmpty());
        QCOMPARE(script.warnings.size(), 1);
        QVERIFY(script.warnings.first().text.contains(QStringLiteral("Protocol")));
    }

    void cancelRestoresReceiverValues()
    {
        QuestionScript script;
        IcomPage icom;
        icom.number(0)->setText(QStringLiteral("5000"));
        icom.protocol(0)->setCurrentText(QStringLiteral("UDP"));
        // The spy starts after the edits, so it records only what discarding and the following
        // update report; the last signal must say that nothing is pending.
        QSignalSpy pending(&icom.page, &CIcomConfigFullViewPage::dataChangedinUI);
        icom.page.discardChanges();
        icom.page.updateChangedState();
        QCOMPARE(pending.last().first().toBool(), false);
        QCOMPARE(icom.number(0)->text(), QStringLiteral("3001"));
        QCOMPARE(icom.protocol(0)->currentText(), QStringLiteral("TCP"));
        QVERIFY(!isMarked(icom.number(0)));
        QVERIFY(!isMarked(icom.protocol(0)));
    }

    void placeholderShowsNaAndReportsNothing()
    {
        // No model is set, so the page shows its own one-row placeholder. It must not be taken for
        // a port: updating emits no signal and building returns nothing, not even Saveconfig.
        CIcomConfigFullViewPage page;
        QAbstractItemModel* placeholder = page.tableView()->model();
        QCOMPARE(placeholder->rowCount(), 1);
        QCOMPARE(placeholder->columnCount(), 3);
        QCOMPARE(placeholder->index(0, 1).data().toString(), QStringLiteral("NA"));
        QCOMPARE(placeholder->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Port Number"));
        QSignalSpy pending(&page, &CIcomConfigFullViewPage::dataChangedinUI);
        page.updateChangedState();
        QCOMPARE(pending.count(), 0);
        QVERIFY(page.buildCommands(true).isEmpty());
    }
};

QTEST_MAIN(TestIcomConfig)
#include "tst_icomconfig.moc"
