#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QWindow>

#include "AppTestRig.h"
#include "CConfig.h"
#include "CConnectionSubWindow.h"
#include "CConnectionWindowContentWidget.h"
#include "CInterferenceToolboxWidget.h"
#include "CTestReceiver.h"
#include "CTileView.h"
#include "ImmediateReceiverInfo.h"
#include "InterferenceFrames.h"
#include "../decoders/SampleFrames.h"

using namespace InterferenceFrames;
using H = CGPSDataHelper;

namespace {

constexpr double kTimeScale = 0.02;
constexpr int kWaitMs = 15000;
const QString kTileClass = QStringLiteral("CInterferenceToolboxWidget");

// Every window the window system is asked to show, with the widget it
// belongs to and where it is at that moment.
class WindowShows : public QObject
{
public:
    WindowShows() { qApp->installEventFilter(this); }
    ~WindowShows() override { qApp->removeEventFilter(this); }

    struct Shown
    {
        QPointer<QWidget> widget;
        QString className;
        QRect geometry;
    };
    QList<Shown> shown;

protected:
    // A window's show event comes just before the window system maps it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWindowType()) {
            auto* window = static_cast<QWindow*>(watched);
            QWidget* owner = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->windowHandle() == window)
                    owner = w;
            shown << Shown{owner, owner ? QString::fromLatin1(owner->metaObject()->className()) : QString(),
                           owner ? owner->geometry() : window->geometry()};
        }
        return false;
    }
};

// An all-frequency receiver with the interference toolkit.
const char kModel[] = "FFxRYxCBERA";
const char kSerial[] = "TVK000058";
const char kHardware[] = "ZNR7KBC-1.00";
const char kSoftware[] = "7.08.10";

// One component, the receiver itself (its software is kSoftware).
QByteArray versionLog()
{
    return log(37, SampleFrames::counted(1, SampleFrames::versionComponent(1, kModel, kSerial, kHardware)));
}

// Its signals, a notch filter, a detection, and a GPS L1 spectrum for every
// spectral-analysis request and on its own.
void toolkitScript(CTestReceiver& receiver)
{
    receiver.answerLog(37, {versionLog()});
    receiver.answerLog(1148, {chanConfigFrame({1, 8, 9, 17})});
    receiver.answerLog(1991, {filtTableFrame({{H::eGPSL1, 0, 0, 0.0f, {{1, 1, 0, 1575.0f, 0, 0.5f}}}})});
    receiver.answerLog(2065, {detectStatusFrame({{{2, 0}, 1575.42f}})});
    receiver.answerLog(1967, {spectralAnalysisFrame(1, 0, 200, 1, 1, 1)});
    receiver.answerBinary(1967, responseFrame(1967, 1) + psdFrame(H::eGPSL1, 1, 1, 1555.0f, 50000.0f, 800));
    receiver.emitEvery(psdFrame(H::eGPSL1, 1, 1, 1555.0f, 50000.0f, 800), 300);
}

} // namespace

// The program's own tiles, the interference toolkit among them, in a
// connection window whose receiver goes away.
class TestInterferenceLinkDrop : public QObject
{
    Q_OBJECT

private:
    AppTestEnvironment m_environment;

private slots:
    void initTestCase()
    {
        QVERIFY(m_environment.setUp(kTimeScale, {{1, versionComponent(1, kModel, kSerial, kHardware, kSoftware)}}));
        framePortAddress() = quint8(CMessageDatabase::portValueByName(QStringLiteral("COM1_30")));
    }
    void cleanupTestCase() { m_environment.tearDown(); }

    // At a drop the one window that appears is the connection-lost box, and
    // it appears where it stays, on the connection window's centre: never
    // first somewhere else and then moved, which shows as a second, empty
    // window for a moment. Twice: the first box and one opened again.
    void onlyTheLostBoxAppearsWhereItStays_data()
    {
        QTest::addColumn<int>("shape");
        QTest::newRow("medium tile") << int(eMediumTile);
        QTest::newRow("full view") << int(eFullViewTile);
    }
    void onlyTheLostBoxAppearsWhereItStays()
    {
        QFETCH(int, shape);
        AppTestRig rig;
        rig.window.resize(1600, 1000);
        rig.script = toolkitScript;
        QVERIFY(rig.startReceiver());
        QVERIFY(rig.openConnection());
        QPointer<CConnectionSubWindow> sub = rig.sub;
        QTRY_VERIFY_WITH_TIMEOUT(sub->viewsReady(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(rig.widget<CInterferenceToolboxWidget>(kTileClass), kWaitMs);
        auto* tile = rig.widget<CInterferenceToolboxWidget>(kTileClass);
        QTRY_VERIFY_WITH_TIMEOUT(tile->arePagesBuilt(), kWaitMs);
        CTileView* view = sub->content()->statusTileView();
        QTRY_VERIFY_WITH_TIMEOUT(view->frameFor(kTileClass), kWaitMs);
        if (shape == eFullViewTile) {
            tile->setScreenSize(sub->content()->size());
            view->openFullView(kTileClass);
        }
        QTRY_COMPARE_WITH_TIMEOUT(tile->tileSize(), GRIDSquaredTileSize(shape), kWaitMs);

        QMessageBox* lostBox = sub->connectionLostBox();
        for (int drop = 1; drop <= 2; ++drop) {
            const QByteArray round = "drop " + QByteArray::number(drop);
            QTRY_COMPARE_WITH_TIMEOUT(rig.tabStatus(), eConnected, kWaitMs);
            WindowShows shows;
            rig.stopReceiver();
            QTRY_VERIFY2_WITH_TIMEOUT(lostBox->isVisible(), round, kWaitMs);
            // Whatever the drop sets off has time to show itself.
            QTest::qWait(300);
            QVERIFY2(shows.shown.size() == 1 && shows.shown.first().widget == lostBox,
                     qPrintable(round + ": " + [&shows] {
                         QStringList names;
                         for (const auto& s : shows.shown)
                             names << s.className + QStringLiteral(" at ") + QString::number(s.geometry.x()) + ","
                                          + QString::number(s.geometry.y()) + QStringLiteral(" ")
                                          + QString::number(s.geometry.width()) + "x"
                                          + QString::number(s.geometry.height());
                         return names.join(QStringLiteral("; "));
                     }()));
            QCOMPARE(shows.shown.first().geometry, lostBox->geometry());
            const QPoint centre = sub->mapToGlobal(sub->rect().center());
            QVERIFY2((lostBox->geometry().center() - centre).manhattanLength() <= 2, round);

            QVERIFY(rig.startReceiver());
            lostBox->button(QMessageBox::Retry)->click();
        }
        QTRY_COMPARE_WITH_TIMEOUT(rig.tabStatus(), eConnected, kWaitMs);
        sub->close();
        QTRY_VERIFY(!sub);
    }
};

QTEST_MAIN(TestInterferenceLinkDrop)
#include "tst_interferencelinkdrop.moc"
