#pragma once

#include <QtTest>

#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QPushButton>

#include <cstring>
#include <functional>

#include "CConfig.h"
#include "CConnectionWindowContentWidget.h"
#include "CDeviceSettings.h"
#include "CFullViewDockWidget.h"
#include "CGPSDataHelper.h"
#include "CMessageBoxService.h"
#include "CPingPong.h"
#include "CPositionModeWidget.h"
#include "CPositionModeWizard.h"
#include "CSaveConfigSequence.h"
#include "CSummaryTabBar.h"
#include "CTestReceiver.h"
#include "CTestSerialPorts.h"
#include "CTileFrame.h"
#include "CTileView.h"
#include "CommandEncoders.h"
#include "IAbstractDevice.h"
#include "PositionModeFrames.h"
#include "QuickReceiverInfo.h"
#include "RecordCounter.h"

// Scripted receivers for the position-mode tile's end-to-end tests, each on a
// pseudo-terminal and connected through COM1, and the connection window that
// shows the tile's full view.
namespace PositionModeRigs {

using namespace PositionModeFrames;

constexpr quint32 kCom3 = 3;

// The period of the records a test's receiver keeps sending, as a receiver
// that reports its position does.
constexpr int kRecordPeriodMs = 100;
constexpr quint16 kBestPosLogId = 42;

inline quint16 frameId(const QByteArray& frame)
{
    return quint16(quint8(frame[4]) | (quint8(frame[5]) << 8));
}

// The receiver's echo of a command the program would send: the same body
// under a log header.
inline QByteArray echoOf(const QString& command)
{
    const QByteArray bytes = command.toLatin1();
    return message(frameId(bytes), bytes.mid(28, bytes.size() - 28 - 4));
}

// LBANDBEAMTABLE with rows {name, longitude}.
inline QByteArray beamTable(const QList<QPair<QByteArray, float>>& rows)
{
    QByteArray body;
    appendU32(body, quint32(rows.size()));
    for (const auto& row : rows) {
        appendText(body, row.first.constData(), 8);
        appendText(body, "NA", 8);
        appendU32(body, 1545000000u);
        appendU32(body, 1200u);
        QByteArray longitude(4, '\0');
        std::memcpy(longitude.data(), &row.second, 4);
        body += longitude;
        appendU32(body, 1);
    }
    return message(1718, body);
}

// VERSION of a generation-7 card with the given option code.
inline QByteArray version(const char* optionCode, const char* serial = "TVK000001")
{
    QByteArray body;
    appendU32(body, 1);
    appendU32(body, 1);
    appendText(body, optionCode, 16);
    appendText(body, serial, 16);
    appendText(body, "ZNQ7", 16);
    appendText(body, "7.08.10", 16);
    appendText(body, "7.01.00", 16);
    appendText(body, "2026/Jan/01", 12);
    appendText(body, "12:00:00", 12);
    return message(37, body);
}

// A receiver set up as an active RTK base transmitting RTCMV3 on COM2 from a
// fixed position.
struct RtkBaseReceiver : QObject
{
    CTestReceiver receiver;
    CTestSerialPorts ports;

    RtkBaseReceiver()
    {
        receiver.openPseudoTerminal();
        ports.add(&receiver);
        receiver.setPortName("COM1");
        receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
        receiver.answerLog(128, {rxConfig(serialConfig(kCom1, 9600)), rxConfig(serialConfig(kCom2, 115200)),
                                 rxConfig(movingBase(0))});
        receiver.answerLog(3, interfaceModeSet({{kCom1, 6, 6, 1}, {kCom2, kNone, kRtcmV3, 1}}));
        receiver.answerLog(42, {bestPos(kFixedPos)});
        receiver.answerLog(910, {message(910, u32s({60}))});   // RTKTIMEOUT
        receiver.answerLog(5, {rtcmV3LogsOnCom2()});
        receiver.answerLog(72, {portStats({{kCom1, 10}, {kCom2, 500}}), portStats({{kCom1, 20}, {kCom2, 900}})});
        receiver.answerCommand(44, 1);
        receiver.answerLog(37, {version()});
    }

    // VERSION: an RTK base model (option code and hardware version).
    static QByteArray version(const char* optionCode = "FDxLxxxB")
    {
        return PositionModeRigs::version(optionCode);
    }
};

// A receiver offering PPP and SBAS: SBAS off (AUTO, PRN 0, NONE, cutoff -5,
// time-out SET 180 s), PPP on with beam AUTO, timeout 60 s, source AUTO, seed
// CLEAR, criteria total 0.5 m, and a beam table of two rows. Every command it
// hears is answered OK.
struct PppSbasReceiver : QObject
{
    CTestReceiver receiver;
    CTestSerialPorts ports;

    PppSbasReceiver()
    {
        receiver.openPseudoTerminal();
        ports.add(&receiver);
        receiver.setPortName("COM1");
        receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
        reportSbas(0, -5.0f);
        receiver.answerLog(1733, {assignLBandBeam(1)});
        receiver.answerLog(1707, {pppSource(CGPSDataHelper::AUTO_PPPSOURCE)});
        receiver.answerLog(1560, {echoOf(buildPppTimeoutCommand(60))});
        receiver.answerLog(1544, {echoOf(buildPppSeedCommand(0, 0.0, 0.0, 0.0, 0.0f, 0.0f, 0.0f))});
        receiver.answerLog(1566, {echoOf(buildPppConvergedCriteriaCommand(1, 0.5f))});
        receiver.answerLog(1949, {echoOf(buildPppBasicConvergedCriteriaCommand(1, 0.5f))});
        receiver.answerLog(1718, {beamTable({{"98W", -98.0f}, {"AORE", -15.5f}})});
        receiver.answerLog(3, interfaceModeSet({{kCom1, 6, 6, 1}}));
        // Only logs of other programs: the housekeeping has nothing to remove.
        receiver.answerLog(5, {logList({{64, 768}})});
        receiver.answerLog(42, {bestPos(kSingle)});
        receiver.answerLog(37, {version()});
        for (quint16 id : {quint16(652), quint16(1000), quint16(1001), quint16(1733), quint16(1560), quint16(1707),
                           quint16(1544), quint16(1566), quint16(1949), quint16(19)})
            receiver.answerCommand(id, 1);
        receiver.answer("unlog ", "<OK\r\n[COM1]");
    }

    // What the receiver reports of its SBAS use, in its stored configuration
    // and its logs.
    void reportSbas(quint32 on, float cutoff)
    {
        const QByteArray control = sbasControl(on, 1, 0, 0);
        const QByteArray ecutoff = echoOf(buildSbasECutoffCommand(cutoff));
        const QByteArray timeout = echoOf(buildSbasTimeoutCommand(CGPSDataHelper::SET, 180.0));
        receiver.answerLog(128, {rxConfig(serialConfig(kCom1, 9600)), rxConfig(control), rxConfig(ecutoff),
                                 rxConfig(timeout)});
        receiver.answerLog(652, {control});
        receiver.answerLog(1000, {ecutoff});
        receiver.answerLog(1001, {timeout});
    }

    // VERSION: a model with RTK base, PPP, PSRDIFF and SBAS.
    static QByteArray version() { return PositionModeRigs::version("FDxLxxxB"); }

    // The frames heard of these command ids, in order.
    QList<QByteArray> framesOf(const QList<quint16>& ids) const
    {
        QList<QByteArray> frames;
        for (const QByteArray& frame : receiver.binaryFrames())
            if (frame.size() >= 6 && ids.contains(frameId(frame)))
                frames << frame;
        return frames;
    }
};

// A receiver that offers pseudorange-differential positioning but no RTK:
// COM1 to COM3 each receive 1 and transmit 1, PSRDIFF source AUTO, source
// time-out AUTO, differential time-out 300 s. It answers every command OK.
struct PsrdiffReceiver : QObject
{
    CTestReceiver receiver;
    CTestSerialPorts ports;

    PsrdiffReceiver()
    {
        receiver.openPseudoTerminal();
        ports.add(&receiver);
        receiver.setPortName("COM1");
        receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
        QByteArray source;
        appendI32(source, 10);   // AUTO
        appendText(source, "ANY", 8);
        receiver.answerLog(128, {rxConfig(serialConfig(kCom1, 9600)), rxConfig(serialConfig(kCom2, 115200)),
                                 rxConfig(serialConfig(kCom3, 115200)), rxConfig(movingBase(0)),
                                 rxConfig(message(493, source)), rxConfig(message(1449, u32s({1, 0}))),
                                 rxConfig(message(1450, u32s({300})))});
        receiver.answerLog(3, interfaceModeSet({{kCom1, 1, 1, 1}, {kCom2, 1, 1, 1}, {kCom3, 1, 1, 1}}));
        receiver.answerLog(42, {bestPos(kSingle)});
        receiver.answerLog(5, {logList({{64, 42}})});   // none of the program's logs on COM1
        receiver.answerLog(37, {version()});
        for (quint16 id : {quint16(3), quint16(173), quint16(763), quint16(44), quint16(1449), quint16(1450),
                           CSaveConfigSequence::kSaveConfigMessageId})
            receiver.answerCommand(id, 1);
        receiver.answer("psrdiffsource ", "\r\n<OK\r\n[COM1]");
        receiver.answer("unlog ", "\r\n<OK\r\n[COM1]");
    }

    // VERSION of a generation-7 card, by default one without RTK (and so
    // without a base).
    static QByteArray version(const char* optionCode = "FD------")
    {
        return PositionModeRigs::version(optionCode, "TVK000002");
    }
};

inline CPositionModeWizard* findWizard(CPositionModeWidget* tile)
{
    CPositionModeWizard* wizard = tile->findChild<CPositionModeWizard*>();
    for (QGraphicsView* graphics : tile->findChildren<QGraphicsView*>()) {
        for (QGraphicsItem* item : graphics->scene() ? graphics->scene()->items() : QList<QGraphicsItem*>()) {
            if (auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item))
                wizard = wizard ? wizard : qobject_cast<CPositionModeWizard*>(proxy->widget());
        }
    }
    return wizard;
}

// The connection window with the position-mode tile's full view open.
struct FullViewWindow
{
    explicit FullViewWindow(CTestReceiver& receiver)
        : connection(receiver.portPath(), 0)
    {
    }

    // Fails the test (and leaves `wizard` empty) when the window cannot be
    // shown. With `ready`, the full view opens once the tile's record meets
    // it, so that the summary pages fill from the receiver's whole report.
    void open(const std::function<bool(const FullViewWizardInfo&)>& ready = {})
    {
        auto* device = qobject_cast<IAbstractDevice*>(connection.device());
        device->deviceSettings()->onDeviceSettingsChanged({{ePassive, true}, {eBaudRate, 9600}});
        QVERIFY(connection.open());
        QTRY_COMPARE_WITH_TIMEOUT(connection.receiverPortName(), QString("COM1"), 5000);
        QVERIFY(requestReceiverInfoQuickly(connection, 10000));
        connection.createWidgets();
        content.attachConnection(&connection);
        content.resize(1600, 1000);
        content.show();
        content.loadViews();
        content.showView(CConnectionWindowContentWidget::eConfigView, true);
        CTileView* view = content.configTileView();
        QTRY_VERIFY_WITH_TIMEOUT(view->frameFor("CPositionModeWidget"), 5000);
        tile = qobject_cast<CPositionModeWidget*>(view->frameFor("CPositionModeWidget")->tileWidget());
        QVERIFY(tile);
        if (ready)
            QTRY_VERIFY_WITH_TIMEOUT(ready(tile->wizardInfo()), 8000);
        view->openFullView("CPositionModeWidget");
        QTRY_COMPARE_WITH_TIMEOUT(content.fullViewDock()->contentWidget(), static_cast<QWidget*>(tile), 5000);
        wizard = findWizard(tile);
        QVERIFY(wizard);
        QTRY_VERIFY_WITH_TIMEOUT(wizard->summaryTabBar()->count() > 0, 5000);
    }

    bool showTab(const QString& name)
    {
        wizard->selectSummaryTabByName(name);
        CSummaryTabBar* tabs = wizard->summaryTabBar();
        return tabs->tabText(tabs->currentIndex()) == name;
    }

    QPushButton* button(const char* name) const { return wizard->findChild<QPushButton*>(name); }

    void screenshot(const QString& name)
    {
        const QString shots = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            content.grab().save(shots + QLatin1Char('/') + name);
    }

    ~FullViewWindow()
    {
        CMessageBoxService::setHandler({});
        if (content.fullViewDock() && content.fullViewDock()->contentWidget())
            content.fullViewDock()->titleStrip()->backButton()->click();
        content.teardownViews();
        connection.close();
    }

    CConfig connection;
    CConnectionWindowContentWidget content;
    CPositionModeWidget* tile = nullptr;
    CPositionModeWizard* wizard = nullptr;
};

} // namespace PositionModeRigs
