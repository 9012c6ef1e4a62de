/*
 * Drives the heading configuration tile, inside its real connection window, against a scripted
 * receiver on loopback, and checks both what the user sees and which commands reached the
 * receiver. Each test scripts a HeadingReceiver, builds a Window on its port and calls open(),
 * which brings the tile into full view. The test then works the panel or wizard, waits for the
 * widgets to settle and compares the texts with the recorded events. The receiver must be declared
 * before the Window, so that the Window closes its connection while the receiver still exists.
 * Program waits are shortened through a time factor that init() sets for each test.
 */
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtEndian>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CConnectionWindowContentWidget.h"
#include "CCustomLoader.h"
#include "CDeviceSettings.h"
#include "CFrameBuilder.h"
#include "CFullViewDockWidget.h"
#include "CHedraConfigFullView.h"
#include "CHedraConfigViewAgent.h"
#include "CHedraConfigViews.h"
#include "CHedraConfigWidget.h"
#include "CHedraConfigWizard.h"
#include "CMessageDatabase.h"
#include "CPingPong.h"
#include "CReceiverProperties.h"
#include "CSaveConfigSequence.h"
#include "CSubmissionTracker.h"
#include "CTestReceiver.h"
#include "CTheme.h"
#include "CTileFrame.h"
#include "CTileView.h"
#include "CTimeScale.h"
#include "HedraFeatureConstants.h"
#include "IAbstractDevice.h"
#include "IAbstractWizardPage.h"
#include "PrivateHome.h"
#include "QuickReceiverInfo.h"
#include "SharedWidgets.h"
#include "ShippedCatalogue.h"

using namespace FrameBuilder;

namespace {

constexpr int kNetworkKind = 2;
constexpr double kTimeScale = 0.2;
constexpr int kLogListPeriodMs = 100;
// Answers are held back this long so that the busy state can be seen after a click. It has to stay
// below the scaled answer bound of a submission, or a delayed answer would count as none.
constexpr int kAnswerDelayMs = 500;
// Real milliseconds handed to the QtTest waits. The time factor does not shorten them, so they
// stay generous on a slow machine.
constexpr int kWaitMs = 15000;
constexpr quint8 kCom1Address = 0x20;   // COM1 in a response header
constexpr quint16 kLogId = 1;
constexpr quint16 kUnlogId = 36;
constexpr quint16 kLogListId = 5;
constexpr quint16 kVersionId = 37;
constexpr quint16 kBestPosId = 42;
constexpr quint16 kSaveConfigId = 19;
constexpr quint16 kDualAntennaHedraId = 1761;
constexpr quint16 kDualCardConfigId = 1660;
constexpr quint16 kInterfaceModeId = 3;
// Offset of the body in a frame. A command with a 12-byte body is 28 + 12 + 4 = 44 bytes long, one
// without a body 28 + 4 = 32; the last four bytes follow the body.
constexpr int kLongHeader = 28;

// The header has one byte for the port, so only the low byte of the catalogue's port value is
// kept.
quint8 ownPortAddress() { return quint8(CMessageDatabase::portValueByName(QStringLiteral("COM1_30")) & 0xFF); }

// A message that stands alone keeps sequence 0. In a set the sequence counts down to 0, as the
// three INTERFACEMODE messages below do with 2, 1, 0.
QByteArray onOurPort(quint16 id, const QByteArray& body, quint16 sequence = 0)
{
    BinaryHeader header;
    header.messageId = id;
    header.sequence = sequence;
    header.portAddress = ownPortAddress();
    return binary(header, body);
}

// One card's entry in VERSION. The texts are plain pointers that are not owned, so pass string
// literals or keep the text alive until version() has returned.
struct VersionComponent
{
    quint32 type;   // 1 receiver card, 13 second receiver card
    const char* optionCode;
    const char* hardware;
};

// VERSION with the receiver's cards.
QByteArray version(const QList<VersionComponent>& components)
{
    QByteArray body;
    // The count comes first, then one record per card whose fields take 4 + 5 x 16 + 2 x 12 = 108
    // bytes. The order and widths of the fields below are the message layout and cannot be changed
    // freely.
    appendU32(body, quint32(components.size()));
    for (const VersionComponent& component : components) {
        appendU32(body, component.type);
        appendText(body, component.optionCode, 16);
        appendText(body, "TVK000001", 16);
        appendText(body, component.hardware, 16);
        appendText(body, "7.08.10", 16);
        appendText(body, "7.01.00", 16);
        appendText(body, "2026/Jan/01", 12);
        appendText(body, "12:00:00", 12);
    }
    return onOurPort(kVersionId, body);
}

struct ListedLog
{
    QString port;
    quint16 id;
};

// After the count each log takes 4 + 2 + 1 + 1 + 4 + 8 + 8 + 4 = 32 bytes, so a list of two is 68
// bytes long. Only the port and the id differ between entries.
QByteArray logList(const QList<ListedLog>& logs)
{
    QByteArray body;
    appendU32(body, quint32(logs.size()));
    for (const ListedLog& log : logs) {
        appendU32(body, quint32(CMessageDatabase::portValueByName(log.port)));
        appendU16(body, log.id);
        appendU8(body, 0);
        appendU8(body, 0);
        appendU32(body, 2);
        appendDouble(body, 1.0);
        appendDouble(body, 0.0);
        appendU32(body, 0);
    }
    return onOurPort(kLogListId, body);
}

// Reads bytes 4 and 5 without a length check, so the frame must hold at least six bytes.
quint16 frameId(const QByteArray& frame) { return qFromLittleEndian<quint16>(frame.constData() + 4); }
quint16 requestedId(const QByteArray& logFrame)
{
    // The body of LOG starts with a four-byte port, so the id stands at 28 + 4 = 32. Call this for
    // LOG frames with the long header only.
    return qFromLittleEndian<quint16>(logFrame.constData() + kLongHeader + 4);
}

// A heading receiver on 127.0.0.1: it lists the logs it outputs on the
// connection's port every period once LOGLIST is asked for, and a text unlog
// on THISPORT_30 drops the entry. `events` keeps, in order, what it heard:
// "b<id>" for a binary command other than LOG, UNLOG and the keep-alive,
// "log<id>" for a LOG request, and text lines as they came.
struct HeadingReceiver : QObject
{
    CTestReceiver receiver;
    // What the receiver outputs apart from LOGLIST itself, which relist() adds to each list it
    // sends. A LOG request is noted in `events` but adds no entry here.
    QList<ListedLog> logs{{"COM1_30", kBestPosId}};
    QStringList events;

    // Sets the answers that the tests share. A test adds its own command answers and delays after
    // this and before the Window opens.
    explicit HeadingReceiver(const QList<VersionComponent>& components)
    {
        receiver.listenTcp();
        receiver.setResponsePortAddress(kCom1Address);
        receiver.answerCommand(CPingPong::kPingMessageId);
        receiver.answerCommand(kLogId);
        receiver.answerCommand(kUnlogId);
        // Gives the text unlogs their OK; the lineReceived handler below only keeps the log list
        // in step with them.
        receiver.answer("unlog ", "<OK\r\n[COM1]");
        receiver.answerLog(kVersionId, {version(components)});
        QByteArray modes[3];
        const quint32 ports[3] = {1, 2, 3};
        for (int i = 0; i < 3; ++i) {
            appendU32(modes[i], ports[i]);
            appendU32(modes[i], 1);
            appendU32(modes[i], 1);
            appendU32(modes[i], 1);
        }
        // The three messages form one set for ports 1 to 3, and the sequence falling to 0 marks
        // the last. The wizard test waits until the tile holds all three.
        receiver.answerLog(kInterfaceModeId, {onOurPort(kInterfaceModeId, modes[0], 2),
                                              onOurPort(kInterfaceModeId, modes[1], 1),
                                              onOurPort(kInterfaceModeId, modes[2], 0)});
        connect(&receiver, &CTestReceiver::binaryReceived, this, [this](quint16 id, QByteArray frame) {
            if (id == kLogId) {
                events << QStringLiteral("log%1").arg(requestedId(frame));
                // Only a request for LOGLIST starts the periodic list; other logs are just noted.
                if (requestedId(frame) == kLogListId)
                    relist();
            } else if (id != kUnlogId && id != CPingPong::kPingMessageId) {
                events << QStringLiteral("b%1").arg(id);
            }
        });
        connect(&receiver, &CTestReceiver::lineReceived, this, [this](QByteArray line) {
            line = line.trimmed();
            events << QString::fromLatin1(line);
            if (!line.startsWith("unlog THISPORT_30 "))
                return;
            // The prefix "unlog THISPORT_30 " is 18 characters long, and the last letter is the
            // binary suffix: "unlog THISPORT_30 BESTPOSb" gives "BESTPOS". The line was trimmed,
            // so a match on the prefix with its final space means that at least one character
            // follows, and chopped(1) has something to remove.
            const QString name = QString::fromLatin1(line.mid(18)).chopped(1);
            // LOGLIST has no entry in `logs`, so removing it means ending the periodic output.
            if (name == QLatin1String("LOGLIST")) {
                receiver.stopLogs();
                return;
            }
            for (int i = 0; i < logs.size(); ++i) {
                // THISPORT_30 stands for COM1_30 here, so entries on other ports are left alone.
                // The handler returns right after the removal because the loop must not go on over
                // the changed list.
                if (logs.at(i).port == QLatin1String("COM1_30")
                    && CMessageDatabase::messageNameById(logs.at(i).id) == name) {
                    logs.removeAt(i);
                    relist();
                    return;
                }
            }
        });
    }
    void relist()
    {
        // The old output is stopped first, otherwise the list with the removed log would keep
        // arriving beside the new one. With the default logs the list has two entries, BESTPOS and
        // LOGLIST, and only LOGLIST once BESTPOS is unlogged.
        receiver.stopLogs();
        receiver.emitEvery(logList(logs + QList<ListedLog>{{"COM1_30", kLogListId}}), kLogListPeriodMs);
    }
    QStringList binaryCommands() const
    {
        // Picks events by their first letter, which works because LOG requests start with "l" and
        // the unlog lines with "u".
        QStringList commands;
        for (const QString& event : events)
            if (event.startsWith(QLatin1Char('b')))
                commands << event;
        return commands;
    }
    // Gives the first recorded frame with this id, or an empty array when there is none, so that a
    // size comparison fails cleanly. Tests clear the record before submitting to get the frame of
    // that submission.
    QByteArray frameOf(quint16 id) const
    {
        for (const QByteArray& frame : receiver.binaryFrames())
            if (frameId(frame) == id)
                return frame;
        return {};
    }
};

// A connection to the receiver shown in a connection window, its heading
// configuration tile opened in full view.
struct Window
{
    // Declared before `content`, which holds a pointer to it, so that the content is destroyed
    // first. `tile` and `fullView` point into the content's widgets and are not owned.
    CConfig connection;
    CConnectionWindowContentWidget content;
    CHedraConfigWidget* tile = nullptr;
    CHedraConfigFullViewWidget* fullView = nullptr;

    explicit Window(CTestReceiver& receiver)
        : connection(receiver.networkName(), kNetworkKind)
    {
        // Needs the receiver to be listening already, since its port number is read here; the
        // HeadingReceiver constructor sees to that.
        qobject_cast<IAbstractDevice*>(connection.device())
            ->deviceSettings()
            ->onDeviceSettingsChanged(
                {{eProtocol, "TCP"}, {eNetworkAddress, "127.0.0.1"}, {eNetworkPort, receiver.networkPort()}});
    }
    ~Window()
    {
        // Leaves the full view the way a user would before the views are torn down, and the
        // connection closes last. The check is needed because open() may have failed before the
        // full view was up.
        if (content.fullViewDock()->contentWidget())
            content.fullViewDock()->titleStrip()->backButton()->click();
        content.teardownViews();
        connection.close();
    }
    // `shot`: the name of the screenshot of the config view before the full view opens.
    bool open(const QString& shot)
    {
        // The steps build on each other: the port must be known before the receiver's information
        // is asked for, and both come before the widgets are created and shown. The first step
        // that fails or times out returns false, and the test stops at its QVERIFY.
        if (!connection.open())
            return false;
        if (!QTest::qWaitFor([this] { return connection.receiverPortName() == QLatin1String("COM1"); }, kWaitMs))
            return false;
        if (!requestReceiverInfoQuickly(connection, kWaitMs))
            return false;
        connection.createWidgets();
        content.attachConnection(&connection);
        content.resize(1600, 1000);
        content.show();
        content.loadViews();
        content.showView(CConnectionWindowContentWidget::eConfigView, true);
        CTileView* view = content.configTileView();
        // The frame appears some time after loadViews(), and until then frameFor() gives null,
        // which the wait reads as not yet.
        if (!QTest::qWaitFor([view] { return view->frameFor(QStringLiteral("CHedraConfigWidget")); }, kWaitMs))
            return false;
        tile = qobject_cast<CHedraConfigWidget*>(view->frameFor(QStringLiteral("CHedraConfigWidget"))->tileWidget());
        if (!tile)
            return false;
        saveShot(shot);
        view->openFullView(QStringLiteral("CHedraConfigWidget"));
        // The dock takes over the same tile widget, so the full view is up once its content is the
        // tile found above. This is also why the screenshot is taken before.
        if (!QTest::qWaitFor([this] { return content.fullViewDock()->contentWidget() == tile; }, kWaitMs))
            return false;
        fullView = qobject_cast<CHedraConfigFullViewWidget*>(tile->factory()->view(eFullViewTile));
        return fullView != nullptr;
    }
    void saveShot(const QString& name)
    {
        // Without the variable no picture is made and no time is spent waiting. The folder must
        // exist already, as the result of save() is not checked.
        const QString folder = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        QTest::qWait(300);   // the tile painted what it shows, for the picture only
        content.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
        // On a real display also the whole screen, window manager and all,
        // once the window has painted what it shows now.
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            QTest::qWait(200);
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                QDir(folder).filePath(name + QStringLiteral("-screen.png")));
        }
    }
};

template <typename T>
T* child(QWidget* parent, const char* name)
{
    // Searches all levels below `parent` by object name and type. The callers use the result at
    // once, so the names they pass must match the widgets' object names.
    return parent->findChild<T*>(QString::fromLatin1(name));
}

QString styleOf(const QColor& colour)
{
    // Tests compare this with the whole style sheet, so the spacing counts: QColor(228, 28, 69)
    // gives "color: rgb(228, 28, 69)".
    return QStringLiteral("color: rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

} // namespace

// The heading configuration tile in a connection window against the scripted
// receiver over 127.0.0.1.
class TestHedraConfigEndToEnd : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    CMessageDatabase m_database;

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Comes before any window exists, so that what the windows store lands in the temporary
        // folder, which is deleted with the test object.
        usePrivateHome(m_home.path());
        QVERIFY(loadShippedCatalogue(m_database));
        initWidgetResources();
        // Lets Qt carry this list type as an argument of queued signals.
        qRegisterMetaType<QList<quint16>>();
    }
    void init() { CTimeScale::setFactor(kTimeScale); }
    void cleanupTestCase()
    {
        CTimeScale::setFactor(1.0);
        m_database.clear();
    }

    // A receiver with dual-antenna hardware gets the dual-antenna panel.
    // Submit 10 and 5 with Save Config: DUALANTENNAHEDRA leaves, and only once
    // it is answered the program's logs are removed from the receiver
    // (LOGLIST asked for, the listed log unlogged); then SAVECONFIG, and the
    // panel judges both answers.
    void dualAntennaSubmitSavesAfterTheHousekeeping_data()
    {
        // Code 1 is an accepted command, 31 the refusal shown as "MESSAGE TIMED OUT". The test
        // takes the expected colour from the text, so a success text has to start with "Dual".
        QTest::addColumn<quint32>("headingCode");
        QTest::addColumn<quint32>("saveCode");
        QTest::addColumn<QString>("text");
        QTest::newRow("both OK") << quint32(1) << quint32(1) << "Dual Antenna configuration done successfully";
        QTest::newRow("save refused") << quint32(1) << quint32(31)
                                      << "Configuration failed on the receiver\n"
                                         "SAVECONFIG -- MESSAGE TIMED OUT";
    }

    void dualAntennaSubmitSavesAfterTheHousekeeping()
    {
        QFETCH(quint32, headingCode);
        QFETCH(quint32, saveCode);
        QFETCH(QString, text);
        // Heading option (fifth letter), generation 7 with a second antenna input.
        HeadingReceiver scripted({{1, "FDxxZxxA", "ZNQ7AAD"}});
        scripted.receiver.answerCommand(kDualAntennaHedraId, headingCode);
        scripted.receiver.answerCommand(kSaveConfigId, saveCode);
        scripted.receiver.setAnswerDelay(kDualAntennaHedraId, kAnswerDelayMs);
        scripted.receiver.setAnswerDelay(kSaveConfigId, kAnswerDelayMs);
        Window window(scripted.receiver);
        QVERIFY(window.open(QStringLiteral("hedra-tile-dual-antenna")));
        QVERIFY(window.connection.receiverProperties()->isHedraSupported());
        CDualAntennaConfiguration* panel = window.fullView->dualAntennaPanel();
        QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), kWaitMs);
        QVERIFY(!window.fullView->wizard()->isVisible());

        // For a box that is not editable, setCurrentText() changes nothing when the entry is
        // missing. The comparison of the command's bytes further down would then show the wrong
        // angles.
        child<QComboBox>(panel, "cb_heading")->setCurrentText("10");
        child<QComboBox>(panel, "cb_position")->setCurrentText("5");
        QVERIFY(child<QCheckBox>(panel, "checkBox_saveConfig")->isChecked());
        // Both records are emptied right before the click: `events` serves the check of the order,
        // the receiver's record serves frameOf().
        scripted.events.clear();
        scripted.receiver.clearRecord();
        auto* submit = child<QPushButton>(panel, "m_btnSubmitDAA");
        submit->click();
        // No event loop runs between the click and these two checks, so they see the state that
        // the click itself left.
        QVERIFY(panel->spinner()->isVisible());
        QVERIFY(!submit->isEnabled());
        window.saveShot(QStringLiteral("hedra-dual-antenna-busy"));

        auto* status = child<QLabel>(panel, "label_status");
        QTRY_VERIFY_WITH_TIMEOUT(status->isVisible(), kWaitMs);
        QCOMPARE(status->text(), text);
        QCOMPARE(status->styleSheet(), styleOf(text.startsWith("Dual") ? CTheme::tileBackground()
                                                                       : QColor(228, 28, 69)));
        QVERIFY(!panel->spinner()->isVisible());
        QVERIFY(submit->isEnabled());
        window.saveShot(QStringLiteral("hedra-dual-antenna-") + QString::fromLatin1(QTest::currentDataTag())
                                                                   .replace(' ', '-'));

        // A copy, so that the positions below belong to one fixed list. `events` only grows from
        // here, so `saved` is still a valid place to start from in the live list at the end.
        const QStringList events = scripted.events;
        QCOMPARE(scripted.binaryCommands(), (QStringList{"b1761", "b19"}));
        const int heading = events.indexOf("b1761");
        // The search starts at the heading command, so an earlier request for LOGLIST would not
        // count.
        const int logListAsked = events.indexOf("log5", heading);
        const int removed = events.indexOf("unlog THISPORT_30 BESTPOSb");
        const int housekept = events.indexOf("unlog THISPORT_30 LOGLISTb");
        const int saved = events.indexOf("b19");
        // A missing event has position -1 and breaks the chain of comparisons, so this proves
        // presence as well as order: command, LOGLIST request, BESTPOS removed, LOGLIST removed,
        // SAVECONFIG.
        QVERIFY2(heading >= 0 && logListAsked > heading && removed > logListAsked && housekept > removed
                     && saved > housekept,
                 qPrintable(events.join(" | ")));
        const QByteArray command = scripted.frameOf(kDualAntennaHedraId);
        QCOMPARE(command.size(), 44);
        // Three little-endian 32-bit values: 1, then the 10 and the 5 chosen above (0a and 05).
        QCOMPARE(command.mid(kLongHeader, 12), QByteArray::fromHex("010000000a00000005000000"));
        QCOMPARE(command.right(4), QByteArray::fromHex("2df5269f"));
        QCOMPARE(scripted.frameOf(kSaveConfigId).size(), 32);
        // The receiver's code is kept as it came, so the second row expects 31 here.
        QCOMPARE(window.tile->agent()->info()->wizardData().saveConfigResponse, qint32(saveCode));
        QVERIFY(!window.connection.saveConfigRequester());
        // The views' logs are asked for again once the save is over.
        QTRY_VERIFY_WITH_TIMEOUT(scripted.events.indexOf("log42", saved) > saved, kWaitMs);
    }

    // A dual-card system gets the tile too, and its full view the dual-card
    // panel: DISABLE and Submit send DUALCARDCONFIG off, and the answer shows.
    void dualCardSystemGetsTheDualCardPanel()
    {
        HeadingReceiver scripted({{1, "FDxxxxxxxx", "ZNR6"}, {13, "FDxYxxxxxx", "ZNR6"}});
        scripted.receiver.answerCommand(kDualCardConfigId, 1);
        scripted.receiver.setAnswerDelay(kDualCardConfigId, kAnswerDelayMs);
        Window window(scripted.receiver);
        QVERIFY(window.open(QStringLiteral("hedra-tile-dual-card")));
        QVERIFY(window.connection.receiverProperties()->isDualCardSystem());
        CDualCardConfiguration* panel = window.fullView->dualCardPanel();
        QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), kWaitMs);
        QVERIFY(!window.fullView->dualAntennaPanel()->isVisible());
        scripted.events.clear();
        scripted.receiver.clearRecord();
        child<QRadioButton>(panel, "rb_disable")->click();
        child<QPushButton>(panel, "m_btnSubmit")->click();
        auto* status = child<QLabel>(panel, "label_status");
        QTRY_VERIFY_WITH_TIMEOUT(status->isVisible(), kWaitMs);
        QCOMPARE(status->text(), QString("Dual Card configuration disabled successfully"));
        // The exact list also shows that this panel sends no SAVECONFIG of its own accord.
        QCOMPARE(scripted.binaryCommands(), QStringList{"b1660"});
        QCOMPARE(scripted.frameOf(kDualCardConfigId).mid(kLongHeader, 4), QByteArray::fromHex("00000000"));
        window.saveShot(QStringLiteral("hedra-dual-card-disabled"));
    }

    // A panel's command the receiver never answers ends, at the submission's
    // bound, in a result that names it as unanswered; a SAVECONFIG after it
    // is not sent.
    void unansweredPanelCommandEndsInNoAnswerAtTheBound_data()
    {
        QTest::addColumn<bool>("dualCard");
        QTest::addColumn<QString>("text");
        QTest::newRow("dual antenna") << false
                                      << "No answer from the receiver\n"
                                         "DUALANTENNAHEDRA -- No answer from the receiver\nSAVECONFIG -- Not sent";
        QTest::newRow("dual card") << true
                                   << "No answer from the receiver\nDUALCARDCONFIG -- No answer from the receiver";
    }

    void unansweredPanelCommandEndsInNoAnswerAtTheBound()
    {
        QFETCH(bool, dualCard);
        QFETCH(QString, text);
        // Both branches name the list type because bare braces cannot be used as operands of the
        // conditional operator.
        HeadingReceiver scripted(dualCard ? QList<VersionComponent>{{1, "FDxxxxxxxx", "ZNR6"},
                                                                    {13, "FDxYxxxxxx", "ZNR6"}}
                                          : QList<VersionComponent>{{1, "FDxxZxxA", "ZNQ7AAD"}});
        const quint16 command = dualCard ? kDualCardConfigId : kDualAntennaHedraId;
        scripted.receiver.ignoreCommand(command);
        // SAVECONFIG would be accepted if it came, so its absence from the commands at the end is
        // the program's decision.
        scripted.receiver.answerCommand(kSaveConfigId);
        Window window(scripted.receiver);
        QVERIFY(window.open(QStringLiteral("hedra-tile-unanswered")));
        QWidget* panel = dualCard ? static_cast<QWidget*>(window.fullView->dualCardPanel())
                                  : static_cast<QWidget*>(window.fullView->dualAntennaPanel());
        QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), kWaitMs);
        if (!dualCard)
            QVERIFY(child<QCheckBox>(panel, "checkBox_saveConfig")->isChecked());
        // Cleared before the radio button is clicked, so a command sent by merely choosing would
        // show up in the final comparison too.
        scripted.events.clear();
        // The receiver has not reported its dual-card switch: the user picks one.
        if (dualCard)
            child<QRadioButton>(panel, "rb_enable")->click();
        auto* submit = child<QPushButton>(panel, dualCard ? "m_btnSubmit" : "m_btnSubmitDAA");
        auto* status = child<QLabel>(panel, "label_status");
        QElapsedTimer clock;
        // Started before the click so that the measured time covers the whole wait for the answer.
        clock.start();
        submit->click();
        QVERIFY(!submit->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(status->isVisible(), kWaitMs);
        // The constant is in product time and is scaled like the program's own wait. For a bound
        // of 2000 ms the test accepts 1880 ms or more, a little below the 1900 ms of a timer that
        // fires 5 % early.
        const int bound = CTimeScale::scaled(CSubmissionTracker::kAnswerBoundMs);
        // A coarse timer may fire up to 5 % early.
        QVERIFY2(clock.elapsed() >= bound * 0.94, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(status->text(), text);
        QCOMPARE(status->styleSheet(), styleOf(QColor(228, 28, 69)));
        QVERIFY(submit->isEnabled());
        // One entry means that the unanswered command was neither repeated nor followed by
        // SAVECONFIG.
        QCOMPARE(scripted.binaryCommands(), QStringList{QStringLiteral("b%1").arg(command)});
        window.saveShot(QStringLiteral("hedra-%1-no-answer").arg(dualCard ? "dual-card" : "dual-antenna"));
    }

    // A plain heading receiver gets the wizard; the guided rover path is
    // walked with the wizard's own buttons and sends nothing.
    void headingReceiverWalksTheGuidedRoverPath()
    {
        // The same option code as in the dual-antenna test, but with hardware "ZNQ7" in place of
        // "ZNQ7AAD"; this alone brings up the wizard and not the panel.
        HeadingReceiver scripted({{1, "FDxxZxxA", "ZNQ7"}});
        Window window(scripted.receiver);
        QVERIFY(window.open(QStringLiteral("hedra-tile-heading")));
        QVERIFY(window.connection.receiverProperties()->supportsHedraHeading());
        QVERIFY(!window.connection.receiverProperties()->isHedraSupported());
        CHedraConfigWizard* wizard = window.fullView->wizard();
        QTRY_VERIFY_WITH_TIMEOUT(wizard->isVisible(), kWaitMs);
        QVERIFY(!window.fullView->dualAntennaPanel()->isVisible());
        QVERIFY(!window.fullView->dualCardPanel()->isVisible());
        // The receiver's ports have arrived.
        QTRY_VERIFY_WITH_TIMEOUT(window.tile->agent()->info()->wizardData().interfaceModes.size() == 3, kWaitMs);
        scripted.events.clear();

        // The wizard opens on its start page, the review page, in the summary
        // display; the page-by-page display starts on the system page.
        QTRY_VERIFY(wizard->page(10)->isVisible());
        window.saveShot(QStringLiteral("hedra-wizard-start"));
        // Calls the slot by its name, so it must keep that name; if the call did not get through,
        // the check that the system page is visible would fail.
        QMetaObject::invokeMethod(wizard, "on_m_btnShowAsWizard_clicked", Q_ARG(bool, false));
        QWidget* systemPage = wizard->page(0);
        QVERIFY(systemPage->isVisible());
        auto* next = child<QPushButton>(wizard, "m_btnNext");
        auto* rover = child<QRadioButton>(systemPage, "rb_roverSystem");
        QVERIFY(rover->isEnabled());
        rover->click();
        window.saveShot(QStringLiteral("hedra-wizard-system"));
        QList<int> walked{0};
        // The path takes five clicks on Next, and the limit of eight ends the loop if the wizard
        // gets stuck. The comparison of `walked` then fails with the pages reached.
        for (int guard = 0; guard < 8 && walked.last() != 10; ++guard) {
            QWidget* page = wizard->page(walked.last());
            if (walked.last() == 1)
                child<QRadioButton>(page, "rb_no")->click();   // guided
            if (walked.last() == 7) {
                auto* ports = child<QComboBox>(page, "cb_roverPort");
                // The test never picks a port or a rate: COM2 here and 115200 on the review page
                // are the wizard's own proposals.
                QCOMPARE(ports->currentText(), QString("COM2"));
                window.saveShot(QStringLiteral("hedra-wizard-rover-port"));
            }
            next->click();
            // Finds the page that Next brought up: the visible one that differs from the last. If
            // Next did not move on, nothing is added and the loop clicks again.
            for (int id = 0; id <= 10; ++id) {
                if (wizard->page(id) && wizard->page(id)->isVisible() && id != walked.last()) {
                    walked << id;
                    break;
                }
            }
        }
        // Pages 2 to 6 belong to the master's path and must be skipped for a rover.
        QCOMPARE(walked, (QList<int>{0, 1, 7, 8, 9, 10}));
        auto* review = dynamic_cast<IAbstractWizardPage*>(wizard->page(10));
        // Six steps for the six pages walked, the review page included.
        QCOMPARE(review->stepCount(), 6);
        QCOMPARE(wizard->field(HedraConstants::kRoverPort).toString(), QString("COM2"));
        QCOMPARE(wizard->field(HedraConstants::kRoverBaudRate).toString(), QString("115200"));
        window.saveShot(QStringLiteral("hedra-wizard-review"));
        // LOG requests are not counted, since the tile may go on asking for its data; a command
        // that changes the receiver would appear here.
        QVERIFY2(scripted.binaryCommands().isEmpty(), qPrintable(scripted.events.join(" | ")));
    }
};

QTEST_MAIN(TestHedraConfigEndToEnd)
#include "tst_hedraconfigendtoend.moc"
