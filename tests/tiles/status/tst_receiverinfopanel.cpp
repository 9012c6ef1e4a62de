/*
 * Plays the receiver's part for the receiver information panel: VERSION frames and abbreviated
 * ASCII text go into a connection's brokerage, and the tests read back what the agent stored, what
 * the scene laid out and what was written to the recording device. init() makes a new connection
 * and device, attachedPanel() hooks a panel to them, and route() or abbreviated() then delivers
 * the messages. Logs are requested before a frame is routed, and tests wait for isBuilt() before
 * they look at the layout. cleanup() takes the panel down before the connection and device it
 * uses.
 */
#include <QtTest>

#include <QApplication>
#include <QClipboard>
#include <QGraphicsProxyWidget>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QPushButton>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CMessageDatabase.h"
#include "CRecordingDevice.h"
#include "CReceiverInfoGraphicsScene.h"
#include "CReceiverInfoViewAgent.h"
#include "CReceiverInfoWidget.h"
#include "CWidgetMaker.h"
#include "ReceiverInfoFrames.h"
#include "ShippedCatalogue.h"

using namespace ReceiverInfoFrames;

namespace {

// The 640 pixel scene height and the label positions expected further down hold for exactly this
// set, so a type added or removed here changes those numbers too.
const quint32 kAllTypes[] = {1, 13, 14, 15, 16, 8, 0x3A7A0008u, 0x3A7A0001u, 0x3A7A0005u, 3, 12, 0x3A7A0000u};

// Type 1 alone gets a model and hardware text of its own. The serial number is the same for all
// components, so a scene that shows two of them contains it twice, which
// layoutWithReceiverCardAndEnclosure() counts.
QByteArray versionOf(const QList<quint32>& types, const QByteArray& software = "7.08.10")
{
    QList<Component> components;
    for (quint32 type : types)
        components.append({type, type == 1 ? QByteArray("FAJWPRCXNW2xxAH") : QByteArray("PART"), "BFN12345678",
                           type == 1 ? QByteArray("ZNR6KAD-1") : QByteArray("HW"), software});
    return version(components);
}

// A text item of the scene with exactly this text; null when none.
QGraphicsSimpleTextItem* textItem(QGraphicsScene* scene, const QString& text)
{
    // items() lists the topmost item first and the search stops at the first match, so a position
    // read from the result is meaningful for a text that occurs once.
    for (QGraphicsItem* item : scene->items()) {
        auto* simple = dynamic_cast<QGraphicsSimpleTextItem*>(item);
        if (simple && simple->text() == text)
            return simple;
    }
    return nullptr;
}

// Counts matches where textItem() would stop at the first, so a text repeated by several
// components can be checked.
int textCount(QGraphicsScene* scene, const QString& text)
{
    int count = 0;
    for (QGraphicsItem* item : scene->items()) {
        auto* simple = dynamic_cast<QGraphicsSimpleTextItem*>(item);
        // The condition covers the whole && expression: an item that is no simple text item makes
        // the cast null and adds 0 without its text being read.
        count += simple && simple->text() == text ? 1 : 0;
    }
    return count;
}

} // namespace

// The receiver information panel, its agent and its scene at 96 DPI.
class TestReceiverInfoPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Set before any test creates a connection, so paths derived from HOME or QStandardPaths
        // land in a temporary directory and not among the user's own files.
        qputenv("HOME", m_home.path().toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
        // Loaded once for the whole run: init() replaces the connection and device but leaves the
        // catalogue alone.
        QVERIFY2(loadShippedCatalogue(m_catalogue), "decoders need the shipped catalogue");
    }

    void init()
    {
        m_connection.reset(new CConfig(QStringLiteral("127.0.0.1:3001"), 2));
        m_device.reset(new CRecordingDevice);
        // The brokerage gets a plain pointer while m_device keeps the ownership, so the device has
        // to live as long as the connection may write to it.
        m_connection->brokerage()->setDevice(m_device.get());
        m_connection->brokerage()->setPortName(QStringLiteral("COM1"));
    }

    void cleanup()
    {
        // QtTest runs this after a failed test as well. The order follows the pointers: the panel
        // was given the connection, and the connection's brokerage was given the device, so the
        // user goes before what it uses.
        m_panel.reset();
        m_connection.reset();
        m_device.reset();
    }

    void featureTexts_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("expected");
        QTest::newRow("constellations") << "Constellations:" << "GPS, GLO, BDS";
        QTest::newRow("others") << "Others:" << "None";
        // Two flags, baseStation and rtkRover, account for these three entries.
        QTest::newRow("corrections") << "Corrections:" << "RTK TX, RTK RX, DGPS TX";
        // The test leaves maxPositionRateHz at its default, which reads as Disabled and not as a
        // number with Hz.
        QTest::newRow("rate") << "Position Rate:" << "Disabled";
        QTest::newRow("rtk") << "RTK:" << "Fixed";
        // E1 is among the frequency options but missing from the result, because gps, glonass and
        // beiDou are the only systems switched on.
        QTest::newRow("frequencies") << "Frequencies:" << "L1/L2/B1";
    }

    void featureTexts()
    {
        QFETCH(QString, label);
        QFETCH(QString, expected);
        ReceiverFeatureFlags flags;
        flags.gps = flags.glonass = flags.beiDou = true;
        flags.baseStation = flags.rtkRover = true;
        flags.rtkFixed = true;
        flags.frequencyOptions = QStringList{"L1", "L2", "B1", "E1"};
        const QMap<QString, QString> texts = CReceiverInfoViewAgent::featureTexts(flags);
        // The map has one entry for each of the six labels in the data table, whichever row is
        // running.
        QCOMPARE(texts.size(), 6);
        QCOMPARE(texts.value(label), expected);
    }

    void featureTextsOfOtherModels()
    {
        ReceiverFeatureFlags flags;
        flags.maxPositionRateHz = 20;
        flags.qzss = flags.lBand = true;
        flags.rtkFloat = true;
        QMap<QString, QString> texts = CReceiverInfoViewAgent::featureTexts(flags);
        QCOMPARE(texts.value("Position Rate:"), QString("20Hz"));
        QCOMPARE(texts.value("Others:"), QString("QZSS/L-Band"));
        QCOMPARE(texts.value("RTK:"), QString("Float"));
        QCOMPARE(texts.value("Corrections:"), QString("None"));
        // With no constellation flag and no frequency options these two texts stay empty, whereas
        // Corrections falls back to None.
        QCOMPARE(texts.value("Constellations:"), QString());
        QCOMPARE(texts.value("Frequencies:"), QString());

        // With generation7 set, the option text passes through as it is, although no constellation
        // is switched on that could claim it.
        flags.generation7 = true;
        flags.frequencyOptions = QStringList{"Dual Frequency"};
        texts = CReceiverInfoViewAgent::featureTexts(flags);
        QCOMPARE(texts.value("Frequencies:"), QString("Dual Frequency"));
    }

    void signalNamesKeepsCandidatesOfSupportedSystemsOnce()
    {
        QCOMPARE(CReceiverInfoViewAgent::signalNames({0, 3}, {"L1", "L2", "E1", "E5b"}),
                 (QStringList{"L1", "L2", "E1", "E5b"}));
        // Only E5b belongs to system 3 here: L1 and L5 are names of other systems, and X9 is
        // dropped as unknown.
        QCOMPARE(CReceiverInfoViewAgent::signalNames({3}, {"L1", "L5", "E5b", "X9"}), QStringList{"E5b"});
        // The candidates go in as L2, L1 and come out as L1, L2, so the result does not follow
        // their order. A name also appears once although two systems are asked for.
        QCOMPARE(CReceiverInfoViewAgent::signalNames({0, 1}, {"L2", "L1"}), (QStringList{"L1", "L2"}));
    }

    void agentKeepsTheFirstTextsOfEachShownComponent()
    {
        CReceiverInfoViewAgent agent;
        agent.setBrokerage(m_connection->brokerage());
        QSignalSpy data(&agent, &CReceiverInfoViewAgent::dataReceived);
        // The agent has to ask for message 37 before the frame is routed. The test calls
        // requestLog() itself because there is no panel to do it.
        agent.requestLog(37, eBinaryMessage, 4, 0.0, 0.0, 1, "THISPORT_30");
        route(versionOf({1, 3, 7}), 37);
        QCOMPARE(data.count(), 1);
        // Type 7 was in the frame but is not among the components shown, so it leaves no entry.
        QCOMPARE(agent.versionComponents().keys(), (QList<int>{1, 3}));
        QCOMPARE(agent.versionComponents().value(1).value("PSN:"), QString("BFN12345678"));
        QCOMPARE(agent.versionComponents().value(1).value("Model:"), QString("FAJWPRCXNW2xxAH"));
        // What is kept depends on the type: the same frame fields give type 3 a serial number and
        // nothing else.
        QCOMPARE(agent.versionComponents().value(3).keys(), QStringList{"PSN:"});
        QCOMPARE(agent.features().size(), 6);

        route(versionOf({1, 3}, "9.99.99"), 37);
        QCOMPARE(data.count(), 2);
        // The second frame is announced, as the count of 2 shows, but its 9.99.99 does not replace
        // the 7.08.10 stored from the first.
        QCOMPARE(agent.versionComponents().value(1).value("SW Version:"), QString("7.08.10"));
    }

    void agentCollectsTheLogVersionReplyUpToThePrompt()
    {
        CReceiverInfoViewAgent agent;
        agent.setBrokerage(m_connection->brokerage());
        QSignalSpy replies(&agent, &CReceiverInfoViewAgent::versionData);
        agent.sendCommand("log version");
        // The agent adds the line end; the caller passes the bare command.
        QCOMPARE(m_device->writes, QList<QByteArray>{"log version\r\n"});

        abbreviated("<VERSION COM1 0 72.0 FINESTEERING\r\n", "VERSION");
        // Continuation lines reach the agent under the name INVALID, so it has to collect by
        // position between the <VERSION line and the prompt, not by message name.
        abbreviated("<     1 \r\n", "INVALID");
        abbreviated("<     GPSCARD \"A\" \"B\"\r\n", "INVALID");
        QCOMPARE(replies.count(), 0);
        // The prompt closes the reply and is part of the text; until it arrives versionData stays
        // silent.
        abbreviated("[COM1]", "INVALID");
        QCOMPARE(replies.count(), 1);
        const QString reply = replies.at(0).at(0).toString();
        QVERIFY(reply.startsWith("<VERSION"));
        QVERIFY(reply.endsWith("[COM1]"));
        QVERIFY(reply.contains("GPSCARD"));

        // No longer a listener: later text is not collected.
        abbreviated("<VERSION COM1 again\r\n", "VERSION");
        abbreviated("[COM1]", "INVALID");
        QCOMPARE(replies.count(), 1);

        // A VERSION-named message that is no reply start continues the old text.
        agent.sendCommand("log version");
        abbreviated("[COM1]", "VERSION");
        QCOMPARE(replies.count(), 2);
        // The text of the first reply is still held when the second command goes out. As no
        // <VERSION line came to start afresh, the prompt is appended to it and closes it at once.
        QCOMPARE(replies.at(1).at(0).toString(), reply + "[COM1]");
    }

    void panelIsRegisteredAndAnswersItsSlots()
    {
        std::unique_ptr<QWidget> made(createRegisteredWidget("CReceiverInfoWidget"));
        auto* panel = qobject_cast<CReceiverInfoWidget*>(made.get());
        QVERIFY(panel);
        QCOMPARE(panel->titleText(), QString("RECEIVER INFO"));
        QCOMPARE(panel->widgetCategory(), 2);
        QCOMPARE(panel->requiredLogs(), QList<quint16>{37});
        QVERIFY(!panel->previousSize().isValid());
        QCOMPARE(panel->titleTextColor(), QColor(255, 255, 255, 255));
        // The mask strips the bits that hold the window type, leaving the hint flags to be
        // compared.
        QCOMPARE(int(panel->windowFlags() & ~Qt::WindowType_Mask), int(Qt::FramelessWindowHint));
        // The panel has no configuration yet, so the placeholder is there from construction.
        QVERIFY(textItem(panel->scene(), "Receiver Info not available in the file"));
    }

    void layoutWithReceiverCardAndEnclosure()
    {
        CReceiverInfoWidget* panel = attachedPanel();
        route(versionOf({1, 3}), 37);
        QTRY_VERIFY(panel->isBuilt());
        QGraphicsScene* scene = panel->scene();
        QCOMPARE(textItem(scene, "Receiver Data:")->pos(), QPointF(360, 25));
        QCOMPARE(textItem(scene, "Features:")->pos(), QPointF(900, 25));
        QCOMPARE(textItem(scene, "Enclosure:")->pos(), QPointF(360, 200));
        // The enclosure starts at 200, takes 95 and is followed by 40 for the button: 200 + 95 +
        // 40 = 335.
        QCOMPARE(panel->sceneHeight(), quint32(335));
        QVERIFY(!textItem(scene, "Receiver Info not available in the file"));
        QVERIFY(!panel->scene()->copyButton()->isHidden());
        QCOMPARE(textCount(scene, "BFN12345678"), 2);

        // A second VERSION changes nothing.
        const int items = scene->items().size();
        route(versionOf({1, 3, 13}), 37);
        // Gives a rebuild that might have been queued the time to run, so the unchanged item count
        // means that none took place.
        QTest::qWait(20);
        QCOMPARE(scene->items().size(), items);
        QCOMPARE(panel->sceneHeight(), quint32(335));
        QVERIFY(!textItem(scene, "ZNQBORD2:"));
    }

    void layoutWithEveryComponentType()
    {
        CReceiverInfoWidget* panel = attachedPanel();
        QList<quint32> types;
        for (quint32 type : kAllTypes)
            types << type;
        route(versionOf(types), 37);
        QTRY_VERIFY(panel->isBuilt());
        QGraphicsScene* scene = panel->scene();
        // More components move the columns to the left: Receiver Data goes from x 360 to 130 and
        // Features from 900 to 620 compared with the two component layout.
        QCOMPARE(textItem(scene, "Receiver Data:")->pos(), QPointF(130, 25));
        QCOMPARE(textItem(scene, "Features:")->pos(), QPointF(620, 25));
        QCOMPARE(textItem(scene, "User Info:")->pos(), QPointF(130, 315));
        QCOMPARE(textItem(scene, "Height Model:")->pos(), QPointF(130, 505));
        // The last row starts at 505, so the height is 505 + 95 + 40 = 640.
        QCOMPARE(panel->sceneHeight(), quint32(640));
        QCOMPARE(scene->sceneRect(), QRectF(0, 0, 1366, 640));
        // The button is a widget embedded in the scene, so its place in scene coordinates comes
        // from its proxy.
        const QRectF button = panel->scene()->copyButton()->graphicsProxyWidget()->sceneBoundingRect();
        QVERIFY2(scene->sceneRect().contains(button), "COPY lies inside the panel's scene");
    }

    void receiverCardOnlyAndSecondCard_data()
    {
        QTest::addColumn<QList<quint32>>("types");
        QTest::addColumn<quint32>("height");
        // Expected heights are the top of the last row, plus that row's height, plus 40 for the
        // button. The casts are needed because a value streamed into a row must have exactly the
        // column's type.
        QTest::newRow("receiver card only: 25 + 155 + button") << QList<quint32>{1} << quint32(25 + 155 + 40);
        QTest::newRow("second card: 200 + 115 + button") << QList<quint32>{1, 13} << quint32(200 + 115 + 40);
        QTest::newRow("six components, user info last: 315 + 95 + button")
            << QList<quint32>{1, 13, 14, 15, 16, 8} << quint32(315 + 95 + 40);
        QTest::newRow("no receiver card: only the button") << QList<quint32>{3} << quint32(40);
    }

    void receiverCardOnlyAndSecondCard()
    {
        QFETCH(QList<quint32>, types);
        QFETCH(quint32, height);
        CReceiverInfoWidget* panel = attachedPanel();
        route(versionOf(types), 37);
        QTRY_VERIFY(panel->isBuilt());
        QCOMPARE(panel->sceneHeight(), height);
    }

    void copySendsLogVersionAndPutsTheReplyOnTheClipboardWithFocus()
    {
        CReceiverInfoWidget* panel = attachedPanel();
        route(versionOf({1}), 37);
        QTRY_VERIFY(panel->isBuilt());
        QApplication::clipboard()->setText("before");
        // Drops what was written while the panel was being attached, so the comparison below sees
        // the COPY command alone.
        m_device->writes.clear();

        QFocusEvent focusIn(QEvent::FocusIn);
        // The panel is not shown in this test, so the scene gets its focus event directly instead
        // of through a window.
        QApplication::sendEvent(panel->scene(), &focusIn);
        QVERIFY(panel->scene()->hasSceneFocus());
        // The press alone sends the command; no release follows.
        QTest::mousePress(panel->scene()->copyButton(), Qt::LeftButton);
        QCOMPARE(m_device->writes, QList<QByteArray>{"log version\r\n"});
        abbreviated("<VERSION COM1 0\r\n", "VERSION");
        abbreviated("[COM1]", "INVALID");
        QTRY_COMPARE(panel->scene()->versionText(), QString("<VERSION COM1 0\r\n[COM1]"));
        QCOMPARE(QApplication::clipboard()->text(), QString("<VERSION COM1 0\r\n[COM1]"));

        // Without the focus the text is kept but the clipboard stays.
        QFocusEvent focusOut(QEvent::FocusOut);
        QApplication::sendEvent(panel->scene(), &focusOut);
        QApplication::clipboard()->setText("before");
        QTest::mousePress(panel->scene()->copyButton(), Qt::LeftButton);
        abbreviated("<VERSION COM1 1\r\n", "VERSION");
        abbreviated("[COM1]", "INVALID");
        QTRY_COMPARE(panel->scene()->versionText(), QString("<VERSION COM1 1\r\n[COM1]"));
        // The sentinel text is still there although versionText() has already moved on to the new
        // reply.
        QCOMPARE(QApplication::clipboard()->text(), QString("before"));
    }

    void playbackHidesCopyAndShowsThePlaceholderWithoutVersion()
    {
        CConfig playback(QStringLiteral("recording.gps"), 3);
        // Declared after the playback connection and therefore destroyed before it, since the
        // panel was handed a pointer to that connection.
        auto panel = std::make_unique<CReceiverInfoWidget>();
        panel->setConfiguration(&playback);
        QVERIFY(textItem(panel->scene(), "Receiver Info not available in the file"));
        QVERIFY(!panel->isBuilt());
        QVERIFY(panel->scene()->copyButton()->isHidden());

        // Built for a playback connection the button stays hidden.
        CReceiverInfoWidget* fromFile = panel.get();
        // Frames from route() travel through m_connection's brokerage, so the agent is pointed
        // there while the panel keeps its playback configuration.
        fromFile->agent()->setBrokerage(m_connection->brokerage());
        fromFile->agent()->requestLog(37, eBinaryMessage, 4, 0.0, 0.0, 1, "THISPORT_30");
        route(versionOf({1}), 37);
        QTRY_VERIFY(fromFile->isBuilt());
        QVERIFY(fromFile->scene()->copyButton()->isHidden());
    }

    void showSizesThePanelToItsWindow_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("expected");
        QTest::addColumn<bool>("framed");
        // The panel is 24 narrower than its window, and its height is the smaller of the 640 scene
        // height and the window's height less 50. A 1200 by 600 window gives 1176 by 550; at 1000
        // by 800 the limit of 750 does not bite and 640 stays.
        QTest::newRow("narrow window: framed") << QSize(1000, 800) << QSize(976, 640) << true;
        QTest::newRow("low window: height limited") << QSize(1200, 600) << QSize(1176, 550) << false;
        QTest::newRow("large window") << QSize(1400, 900) << QSize(1376, 640) << false;
    }

    void showSizesThePanelToItsWindow()
    {
        QFETCH(QSize, window);
        QFETCH(QSize, expected);
        QFETCH(bool, framed);
        QWidget parent;
        parent.resize(window);
        CReceiverInfoWidget* panel = attachedPanel();
        QList<quint32> types;
        for (quint32 type : kAllTypes)
            types << type;
        route(versionOf(types), 37);
        QTRY_VERIFY(panel->isBuilt());
        panel->setParent(&parent);
        parent.show();
        // Changing the parent hides a widget, so the panel has to be shown explicitly, even though
        // its new parent is visible.
        panel->show();
        QCOMPARE(panel->size(), expected);
        QCOMPARE(panel->graphicsView()->frameShape() == QFrame::Box, framed);
        // A parent widget deletes its children. The panel is taken out before the local parent
        // goes out of scope because m_panel owns it.
        panel->setParent(nullptr);
    }

private:
    // The returned pointer is borrowed from m_panel and ends with the next call or with cleanup().
    // The configuration comes before requestLogs(), which needs a connection to send through.
    CReceiverInfoWidget* attachedPanel()
    {
        m_panel.reset(new CReceiverInfoWidget);
        m_panel->setWidgetId("CReceiverInfoWidget");
        m_panel->setConfiguration(m_connection.get());
        m_panel->requestLogs();
        return m_panel.get();
    }

    void route(const QByteArray& frame, quint16 messageId)
    {
        m_connection->brokerage()->routeToBroker(frame, messageId, eBinaryMessage);
    }

    void abbreviated(const QByteArray& message, const QString& name)
    {
        // routeTobroker, spelt with a small b, takes a message name where routeToBroker in route()
        // takes a numeric id.
        m_connection->brokerage()->routeTobroker(message, name, eAbbreviatedAsciiMessage);
    }

    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;
    std::unique_ptr<CConfig> m_connection;
    std::unique_ptr<CRecordingDevice> m_device;
    std::unique_ptr<CReceiverInfoWidget> m_panel;
};

// The moc include has to follow the class, because a Q_OBJECT class declared in a .cpp file gets
// its meta-object code compiled in here.
QTEST_MAIN(TestReceiverInfoPanel)
#include "tst_receiverinfopanel.moc"
