/*
 * Runs the interference tile end to end: a scripted receiver on a pseudo-terminal answers a real
 * connection, and the test compares the bytes the tile sends and the state its widgets reach.
 * Helpers pick the recorded frames by message id, so that log requests, analysis commands and
 * UNLOGs can be checked apart. One long test carries its state forward: connect, show the tile,
 * see a detection, switch off a filter in the full view, then close and reopen. Each stage waits
 * for its result before the next begins, because traffic arrives while the event loop runs.
 */
#include <QtTest>

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "CBandFrequencyWidgets.h"
#include "CBrokerage.h"
#include "CConfig.h"
#include "CConnectionWindowContentWidget.h"
#include "CDeviceSettings.h"
#include "CInterferenceFilterSection.h"
#include "CustomITBBtnGroup.h"
#include "CFullViewDockWidget.h"
#include "CInterferenceToolboxTabWidget.h"
#include "CInterferenceToolboxViewAgent.h"
#include "CInterferenceToolboxWidget.h"
#include "CMessageDatabase.h"
#include "CPingPong.h"
#include "CTestReceiver.h"
#include "CTestSerialPorts.h"
#include "CTileFrame.h"
#include "CTileView.h"
#include "CommandEncoders.h"
#include "IAbstractDevice.h"
#include "InterferenceAdapter.h"
#include "InterferenceFrames.h"
#include "InterferenceFullView.h"
#include "LogRequests.h"
#include "PrivateHome.h"
#include "QuickReceiverInfo.h"
#include "SharedWidgets.h"
#include "ShippedCatalogue.h"

using namespace InterferenceFrames;
using H = CGPSDataHelper;

namespace {

// Upper limit for each polled check. The QTRY macros return as soon as the condition holds, so a
// large value only slows a failing run.
constexpr int kWaitMs = 15000;
constexpr quint16 kLogCommandId = 1;
constexpr quint16 kUnlogCommandId = 36;
const QColor kRed(228, 28, 69);
const char kTileClass[] = "CInterferenceToolboxWidget";

// The id is the little-endian 16-bit value at byte 4 of a 28-byte header. A shorter frame gives 0,
// which matches none of the ids looked for here.
quint16 frameId(const QByteArray& frame)
{
    return frame.size() >= 28 ? qFromLittleEndian<quint16>(frame.constData() + 4) : 0;
}

QList<QByteArray> framesOf(const CTestReceiver& receiver, quint16 id)
{
    QList<QByteArray> frames;
    for (const QByteArray& frame : receiver.binaryFrames())
        if (frameId(frame) == id)
            frames << frame;
    return frames;
}

// Whether `wanted` appears in `frames` in order (other frames may lie between).
bool containsInOrder(const QList<QByteArray>& frames, const QList<QByteArray>& wanted)
{
    // Greedy match: `next` counts the wanted frames found so far. For wanted A, B, A and frames A,
    // X, B, A it goes 1, 1, 2, 3, so a frame wanted twice must also be heard twice. An empty
    // `wanted` matches at once.
    int next = 0;
    for (const QByteArray& frame : frames)
        if (next < wanted.size() && frame == wanted.at(next))
            ++next;
    return next == wanted.size();
}

// The message ids of the UNLOG commands the receiver heard, in order.
QList<quint16> unloggedIds(const CTestReceiver& receiver)
{
    QList<quint16> ids;
    // The released id lies four bytes into the body, at 28 + 4 = 32, so a frame needs at least 34
    // bytes to hold it. Shorter ones are skipped.
    for (const QByteArray& frame : framesOf(receiver, kUnlogCommandId))
        if (frame.size() >= 34)
            ids << qFromLittleEndian<quint16>(frame.constData() + 32);
    return ids;
}

// Linux lists each thread of the process as a directory under /proc/self/task, so counting the
// directories counts the threads, including those Qt starts itself. Only differences between two
// counts are meaningful.
int threadCount()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

// An all-frequency receiver with the L-band option and the interference
// toolkit on a pseudo-terminal: a notch filter on GPS L1, a detection in L1
// and a GPS L1 wideband spectrum for every spectral-analysis request.
struct ToolkitReceiver
{
    CTestReceiver receiver;
    // Holds a pointer to `receiver`, so it is declared after it: members are destroyed in reverse
    // order and the pointer never outlives its target.
    CTestSerialPorts ports;

    ToolkitReceiver()
    {
        receiver.openPseudoTerminal();
        ports.add(&receiver);
        receiver.setPortName("COM1");
        receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
        receiver.answerLog(37, {version()});
        receiver.answerLog(1148, {chanConfigFrame({1, 8, 9, 17})});
        receiver.answerLog(1991, {filterTable()});
        receiver.answerLog(2065, {detectStatusFrame({{{2, 0}, 1575.42f}})});
        receiver.answerLog(1967, {spectralAnalysisFrame(1, 0, 200, 1, 1, 1)});
        // Message 1967 is scripted twice: as a log it reports the analysis settings, as a command
        // it is answered by an acceptance with the spectrum directly behind it.
        receiver.answerBinary(1967, responseFrame(1967, 1) + psdFrame(H::eGPSL1, 1, 1, 1555.0f, 50000.0f, 800));
        // The receiver refuses a filter command: PARAMETER OUT OF RANGE.
        receiver.answerBinary(2000, responseFrame(2000, 11));
    }

    // What the receiver keeps sending once asked: the filter table every
    // second (ONTIME) and the spectrum of the running analysis.
    void emitLogs()
    {
        receiver.emitEvery(filterTable(), 400);
        receiver.emitEvery(psdFrame(H::eGPSL1, 1, 1, 1555.0f, 50000.0f, 800), 300);
    }

    // Serves both as the answer to the log request and as the repeated frame, so a repeat never
    // contradicts the first table. Its one GPS L1 filter, 1575.0 MHz and 0.5 MHz wide, is the one
    // the test later switches off.
    static QByteArray filterTable()
    {
        return filtTableFrame({{H::eGPSL1, 0, 0, 0.0f, {{1, 1, 0, 1575.0f, 0, 0.5f}}}, {H::eGLONASSL1, 1}});
    }

    static QByteArray version()
    {
        QByteArray body;
        appendU32(body, 1);
        appendU32(body, 1);
        appendText(body, "FFxRYxCBERA", 16);
        appendText(body, "TVK000058", 16);
        appendText(body, "ZNR7KBC-1.00", 16);
        appendText(body, "7.08.10", 16);
        appendText(body, "7.01.00", 16);
        appendText(body, "2026/Jan/01", 12);
        appendText(body, "12:00:00", 12);
        return log(37, body);
    }
};

} // namespace

// The interference toolkit tile in a connection window, against the
// scripted receiver.
class TestInterferenceTileEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // The private home is set before any connection or widget exists, so that later steps
        // already run with it.
        usePrivateHome(m_home.path());
        QVERIFY2(loadShippedCatalogue(m_catalogue), "decoders need the shipped catalogue");
        framePortAddress() = quint8(CMessageDatabase::portValueByName(QStringLiteral("COM1_30")));
        initWidgetResources();
    }
    void cleanupTestCase() { m_catalogue.clear(); }

    void tileInTheStatusView()
    {
        // Adapters are counted against this starting value, so the checks don't depend on the
        // count being zero here.
        const int adaptersBefore = InterferenceAdapter::liveCount();
        // Declared before the connection and the window, hence destroyed after them. The far end
        // of the line therefore still exists when a failed check returns early from the test.
        ToolkitReceiver rig;
        CConfig connection(rig.receiver.portPath(), 0);
        auto* device = qobject_cast<IAbstractDevice*>(connection.device());
        device->deviceSettings()->onDeviceSettingsChanged({{ePassive, true}, {eBaudRate, 9600}});
        QVERIFY(connection.open());
        QTRY_COMPARE_WITH_TIMEOUT(connection.receiverPortName(), QString("COM1"), kWaitMs);
        QVERIFY(requestReceiverInfoQuickly(connection, kWaitMs));
        // The widgets are created only once the port name and the receiver information have
        // arrived.
        connection.createWidgets();

        CConnectionWindowContentWidget content;
        content.attachConnection(&connection);
        content.resize(1600, 1000);
        content.show();
        content.loadViews();
        content.showView(CConnectionWindowContentWidget::eStatusView, true);
        CTileView* view = content.statusTileView();
        QTRY_VERIFY_WITH_TIMEOUT(view->frameFor(kTileClass), kWaitMs);
        auto* tile = qobject_cast<CInterferenceToolboxWidget*>(view->frameFor(kTileClass)->tileWidget());
        QVERIFY(tile);
        QCOMPARE(InterferenceAdapter::liveCount(), adaptersBefore + 1);

        // The log requests, in order, on the connection's own port.
        const int port = CMessageDatabase::portValueByName(QStringLiteral("COM1_30"));
        struct Request
        {
            quint16 id;
            int trigger;
            double period;
        };
        // Only 1991 is periodic, once a second; the others carry a period of 0. Message 2039 is
        // listed twice, so two separate requests for it must be heard, one at the start and one
        // after 1967.
        const QList<Request> requests = {{2039, eOnChanged, 0}, {37, eOnce, 0},       {1148, eOnce, 0},
                                         {1968, eOnNew, 0},     {1991, eOnTime, 1.0}, {2023, eOnce, 0},
                                         {1967, eOnChanged, 0}, {2039, eOnChanged, 0}, {2000, eOnChanged, 0},
                                         {1999, eOnChanged, 0}, {2065, eOnChanged, 0}};
        QList<QByteArray> expected;
        for (const Request& r : requests)
            expected << buildLogCommand(r.id, r.trigger, r.period, 0.0, 1, port).toLatin1();
        QTRY_VERIFY2_WITH_TIMEOUT(containsInOrder(framesOf(rig.receiver, kLogCommandId), expected),
                                  "the tile's eleven LOG commands reach the receiver in order", kWaitMs);
        // The first spectral analysis: the GPS L1 wideband spectrum, 2K, 200 ms.
        QTRY_VERIFY_WITH_TIMEOUT(!framesOf(rig.receiver, 1967).isEmpty(), kWaitMs);
        // The whole frame is compared, checksum included. The body holds six little-endian 32-bit
        // values, 1, 0, 200, 1, 1, 1; the 200 ms appear as C8000000.
        QCOMPARE(framesOf(rig.receiver, 1967).first(),
                 QByteArray::fromHex("AA44121CAF0700C0180000000000000000000000000000000000000001000000"
                                     "00000000C800000001000000010000000100000093521B33"));

        // Four bands, and the L1 tab turns red with the detection.
        QTRY_COMPARE_WITH_TIMEOUT(tile->tabWidget()->count(), 4, kWaitMs);
        // The repeating logs start only after the pages are built, so there are pages to receive
        // them.
        QTRY_VERIFY_WITH_TIMEOUT(tile->arePagesBuilt(), kWaitMs);
        rig.emitLogs();
        auto* l1 = qobject_cast<CBandFrequencyWidget*>(tile->tabWidget()->page(0));
        QVERIFY(l1);
        QTRY_COMPARE_WITH_TIMEOUT(l1->bandRecord().color, kRed, kWaitMs);
        QVERIFY(!l1->detectedFrame()->isHidden());
        QCOMPARE(l1->detectedRow()->text(), QStringLiteral("@1575.42 MHz"));
        // QColor::name() writes the colour as hex, so 228, 28, 69 is looked for as #e41c45.
        QVERIFY(tile->tabWidget()->styleSheet().contains(kRed.name()));
        // Screenshots are optional: without the variable the string is empty and nothing is saved.
        // The extra wait before the full-view picture is skipped as well.
        const QString shots = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            tile->grab().save(shots + "/itktile-4x4.png");

        // In the full view the notch on GPS L1 is switched off from its row.
        // The full view takes its size from the screen: the window's here.
        tile->setScreenSize(content.size());
        view->openFullView(kTileClass);
        // The dock shows the tile object itself, not a copy. The cast is there because the
        // comparison macro needs the same type on both sides.
        QTRY_COMPARE_WITH_TIMEOUT(content.fullViewDock()->contentWidget(), static_cast<QWidget*>(tile), kWaitMs);
        InterferenceFullView* fullView = tile->fullViewOfTab(0);
        QVERIFY(fullView);
        // value() gives an empty list while no notch row exists, so it can be polled. The wait
        // also protects first() below, which must not be called on an empty list.
        QTRY_VERIFY_WITH_TIMEOUT(!fullView->filterRows().value(H::eNotchFilter).isEmpty(), kWaitMs);
        if (!shots.isEmpty()) {
            QTest::qWait(1500);
            content.grab().save(shots + "/itktile-fullview.png");
        }
        CInterferenceFilterWidget* row = fullView->filterRows().value(H::eNotchFilter).first();
        QVERIFY(row->buttonGroup());
        CustomITBButton* remove = row->buttonGroup()->button(CInterferenceFilterWidget::removeKey());
        QVERIFY(remove);
        remove->click();
        // ITPROGFILTCONFIG: GPS L1, PF1, off, notch, 1575.0 MHz, 0.5 MHz.
        const QByteArray switchOff = QByteArray::fromHex("AA44121CD00700C01800") + QByteArray(18, '\0')
                                     + QByteArray::fromHex("00000000010000000000000000000000"
                                                           "00E0C4440000003F");
        QTRY_VERIFY_WITH_TIMEOUT(!framesOf(rig.receiver, 2000).isEmpty(), kWaitMs);
        const QByteArray sent = framesOf(rig.receiver, 2000).first();
        // 28 header bytes, 24 body bytes and a 4-byte checksum make 56. The checksum is compared
        // on its own below, so a failure tells whether the content or the checksum differs.
        QCOMPARE(sent.size(), 56);
        QCOMPARE(sent.left(52).toHex(), switchOff.toHex());
        QCOMPARE(sent.right(4).toHex(), QByteArray("1c2cdaf7"));
        // The refusal reaches the view whose row sent the command.
        QTRY_COMPARE_WITH_TIMEOUT(fullView->filterSection()->refusalLabel()->text(),
                                  QStringLiteral("Remove notch filter NF1 was refused: PARAMETER OUT OF RANGE"), kWaitMs);
        content.fullViewDock()->titleStrip()->backButton()->click();
        // The tile has to leave the dock and be back in the status view before it can be closed
        // there.
        QTRY_VERIFY_WITH_TIMEOUT(!content.fullViewDock()->contentWidget(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(view->frameFor(kTileClass), kWaitMs);

        // Closing releases the tile's logs once each; twenty closings and
        // reopenings leave one adapter and no extra thread.
        const TileIdentifier identifier{tile->widgetId()};
        // Forgets the frames heard so far, so that the UNLOG list below covers this closing alone.
        rig.receiver.clearRecord();
        // The close event takes a pointer, so each closing gets its own copy and `identifier`
        // stays as it was.
        TileIdentifier first = identifier;
        view->onTileCloseEvent(&first);
        // Ten ids for eleven requests: 2039 was requested twice but is released once, in the place
        // of its second request. Without 37, nine UNLOGs are expected in exactly this order.
        const QList<quint16> released{37, 1148, 1968, 1991, 2023, 1967, 2039, 2000, 1999, 2065};
        // VERSION stays asked for by the connection's other tiles: no UNLOG of it.
        QList<quint16> unlogged = released;
        unlogged.removeAll(37);
        QTRY_COMPARE_WITH_TIMEOUT(unloggedIds(rig.receiver), unlogged, kWaitMs);
        view->addTileFromContextMenu(tile, eMediumTile, -1);
        QTRY_VERIFY_WITH_TIMEOUT(view->frameFor(kTileClass), kWaitMs);
        // Counted with the tile open again, so its own threads are part of the baseline the loop
        // must return to.
        const int threads = threadCount();
        // Starts at 1 because the closing above was the first, which makes twenty in all. Waiting
        // for the frame to go and come back keeps two rounds from overlapping.
        for (int i = 1; i < 20; ++i) {
            TileIdentifier names = identifier;
            view->onTileCloseEvent(&names);
            QTRY_VERIFY_WITH_TIMEOUT(!view->frameFor(kTileClass), kWaitMs);
            view->addTileFromContextMenu(tile, eMediumTile, -1);
            QTRY_VERIFY_WITH_TIMEOUT(view->frameFor(kTileClass), kWaitMs);
        }
        QCOMPARE(InterferenceAdapter::liveCount(), adaptersBefore + 1);
        QCOMPARE(threadCount(), threads);

        // The views go first, then the connection's widgets. The connection is closed only after
        // the adapter count is back at its starting value and at least one thread has ended.
        content.teardownViews();
        connection.deleteWidgets();
        QTRY_COMPARE_WITH_TIMEOUT(InterferenceAdapter::liveCount(), adaptersBefore, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(threadCount() < threads, kWaitMs);
        connection.close();
    }

private:
    // Created with the test object and removed with it, so it outlasts the test functions that use
    // it as home.
    QTemporaryDir m_home;
    // Filled once before the first test and cleared after the last, since decoding needs it
    // throughout.
    CMessageDatabase m_catalogue;
};

// The Q_OBJECT class is declared in this source file, so its moc output has to be included below
// it.
QTEST_MAIN(TestInterferenceTileEndToEnd)
#include "tst_interferencetileendtoend.moc"
