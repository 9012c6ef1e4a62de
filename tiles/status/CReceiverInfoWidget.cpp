/*
 * Hosts the receiver information scene in a graphics view and passes data between that scene and
 * the agent. setConfiguration() creates the agent and must precede requestLogs(), which asks for
 * both the binary VERSION and the text report. The agent's signals return through the event loop:
 * the first dataReceived() makes updateData() draw the scene, and versionData() hands it the
 * report text. The scene's COPY signal goes the other way, to copyVersionReport(). Focus handlers
 * only set flags, which paintEvent() turns into clickedOutSide().
 */
#include "CReceiverInfoWidget.h"

#include <QDebug>
#include <QFrame>
#include <QGraphicsView>
#include <QVBoxLayout>

#include "CConfig.h"
#include "CMessageBoxService.h"
#include "CReceiverInfoGraphicsScene.h"
#include "CReceiverInfoViewAgent.h"
#include "CTheme.h"
#include "CWidgetMaker.h"
#include "ScreenDpi.h"
#include "TilesStatusLogCategory.h"

namespace {

const CWidgetRegistration<CReceiverInfoWidget> s_receiverInfoRegistration("CReceiverInfoWidget");

const char kInfoNoAgentMessage[] = "No Agent interface is being created for the Receiver Info Widget";
const char kLogVersionCommand[] = "log version";
constexpr int kPlaybackConnectionType = 3;
constexpr int kInfoOnceTrigger = 4;
constexpr int kInfoHold = 1;
// The panel keeps this far inside its window.
constexpr int kWidthMargin = 24;
constexpr unsigned kHeightLimitMargin = 30;
constexpr int kHeightMargin = 50;
// A window smaller than this shows the panel with a frame around its view.
constexpr int kFramedBelowWidth = 1100;
constexpr int kFramedBelowHeight = 525;

} // namespace

CReceiverInfoWidget::CReceiverInfoWidget(QWidget* parent)
    : QWidget(parent)
    , m_titleBackgroundColor(CTheme::tileBackground())
{
    // Has to run first, because it creates the view that receives the scene below.
    setupForm();
    m_scale = screenScale();

    // Created without a parent, and a view does not take ownership of its scene, so the destructor
    // deletes it.
    m_scene = new CReceiverInfoGraphicsScene();
    connect(m_scene, &CReceiverInfoGraphicsScene::requestLogVersionAbbv, this,
            &CReceiverInfoWidget::copyVersionReport, Qt::DirectConnection);
    m_graphicsView->setScene(m_scene);

    setWindowFlags(Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("border:0px;background-color:"
                                 "qlineargradient( x1:0 y1:0, x2:0 y2:1, stop:0 #999999, stop:1 #e4e4e4)"
                                 ";"));
}

CReceiverInfoWidget::~CReceiverInfoWidget()
{
    delete m_agent;
    m_agent = nullptr;
    // The view is a child widget and outlives this destructor's body, so it lets go of the scene
    // before the scene is deleted.
    m_graphicsView->setScene(nullptr);
    delete m_scene;
}

void CReceiverInfoWidget::setupForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CReceiverInfoWidget"));
    resize(400, 300);
    m_verticalLayout = new QVBoxLayout(this);
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_verticalLayout->setSpacing(0);
    m_verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_graphicsView = new QGraphicsView(this);
    m_graphicsView->setObjectName(QStringLiteral("graphicsView"));
    m_graphicsView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_graphicsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_verticalLayout->addWidget(m_graphicsView);
    setWindowTitle(QStringLiteral("Form"));
}

IWidgetAgent* CReceiverInfoWidget::agentInterface() const
{
    // The cast by interface works because the agent names IWidgetAgent in its Q_INTERFACES.
    return m_agent ? qobject_cast<IWidgetAgent*>(m_agent) : nullptr;
}

void CReceiverInfoWidget::setConfiguration(CConfig* configuration)
{
    if (!configuration)
        return;
    if (configuration->connectionType() == kPlaybackConnectionType)
        m_playback = true;
    // A new configuration starts with a fresh agent. The old one takes its texts, timer and
    // listener registration with it, so the connections below are made anew.
    delete m_agent;
    m_agent = new CReceiverInfoViewAgent(this);
    m_agent->setBrokerage(configuration->brokerage());
    // Queued, because the agent emits this while holding its mutex; the slot then runs after the
    // agent has finished with the message.
    connect(m_agent, &CReceiverInfoViewAgent::dataReceived, this, &CReceiverInfoWidget::updateData,
            Qt::QueuedConnection);
    connect(m_agent, &CReceiverInfoViewAgent::versionData, this, &CReceiverInfoWidget::onVersionDataReceive,
            Qt::QueuedConnection);
    // Queued as well, so that the warning opens from the event loop and not in the middle of the
    // agent's handling of an answer.
    connect(m_agent, &CReceiverInfoViewAgent::versionReportFailed, this, [this](const QString& text) {
        CMessageBoxService::warning(this, QStringLiteral("Receiver Info"), text);
    }, Qt::QueuedConnection);
}

void CReceiverInfoWidget::requestLogs()
{
    IWidgetAgent* agent = agentInterface();
    if (!agent) {
        qCDebug(lcTilesStatus) << kInfoNoAgentMessage;
        return;
    }
    agent->requestLog(kVersionMessageId, eBinaryMessage, kInfoOnceTrigger, 0.0, 0.0, kInfoHold, thisPort30());
    // Fetches the text report ahead of any COPY. It takes the plain sendCommand() path without a
    // timer, so a refusal or silence at this point shows no warning.
    sendLogVersionAbbReq();
}

void CReceiverInfoWidget::cancelLogs()
{
    if (IWidgetAgent* agent = agentInterface())
        agent->cancelLog(kVersionMessageId, eBinaryMessage, thisPort30());
}

void CReceiverInfoWidget::sendLogVersionAbbReq()
{
    IWidgetAgent* agent = agentInterface();
    if (!agent) {
        qCDebug(lcTilesStatus) << kInfoNoAgentMessage;
        return;
    }
    agent->sendCommand(QLatin1String(kLogVersionCommand));
}

// Unlike sendLogVersionAbbReq(), this starts the agent's timed request, so the user hears of a
// failure.
void CReceiverInfoWidget::copyVersionReport()
{
    if (!m_agent) {
        qCDebug(lcTilesStatus) << kInfoNoAgentMessage;
        return;
    }
    m_agent->requestVersionReport();
}

void CReceiverInfoWidget::updateData()
{
    // Once built, the sections stay as they are, and later VERSION logs return here.
    if (!m_agent || !m_scene || m_built)
        return;
    m_scene->setVersionComponents(m_agent->versionComponents());
    m_scene->setFeatures(m_agent->features());
    m_sceneHeight = m_scene->drawSections();
    m_scene->setPlaybackMode(m_playback);
    m_built = true;
    // drawSections() returns an unscaled height, so both sides are scaled here: at a scale of 1.25
    // the width is 1366 * 1.25 = 1707.5.
    m_scene->setSceneRect(0, 0, kSceneWidth * m_scale, m_sceneHeight * m_scale);
    // Needs the scene rectangle set just above, since that is the area the button is kept in.
    m_scene->keepCopyButtonInside(m_scene->sceneRect());
}

void CReceiverInfoWidget::onVersionDataReceive(QString text)
{
    m_scene->setVersionText(text);
}

void CReceiverInfoWidget::showEvent(QShowEvent* event)
{
    setFocus();
    // Both flags are cleared on each showing; left over from the last one, they would make the
    // first paint emit clickedOutSide() at once.
    m_focusLost = false;
    m_sceneHadFocus = false;
    if (QWidget* parent = parentWidget()) {
        if (m_sceneHeight != 0) {
            unsigned height = unsigned(m_sceneHeight * m_scale);
            // With a parent 600 high, a panel of 560 keeps its height, while one of 580 exceeds
            // 570 and is cut to 550. The view's scroll bars then reach the rest.
            if (height > unsigned(parent->height()) - kHeightLimitMargin)
                height = unsigned(parent->height() - kHeightMargin);
            resize(parent->width() - kWidthMargin, int(height));
            if (parent->width() < kFramedBelowWidth || parent->height() < kFramedBelowHeight)
                m_graphicsView->setFrameShape(QFrame::Box);
        } else {
            // The height is 0 until updateData() has drawn the scene, so a panel shown earlier
            // keeps its current size.
            qCDebug(lcTilesStatus) << "Getting the wrong scene height";
        }
    }
    QWidget::showEvent(event);
}

void CReceiverInfoWidget::paintEvent(QPaintEvent* event)
{
    if (m_scene->hasSceneFocus())
        m_sceneHadFocus = true;
    // Clicking into the scene takes the focus from this widget, so m_focusLost alone is not
    // enough: while the scene has the focus the panel stays. Once neither holds it, every repaint
    // emits again, so receivers must accept repeats.
    if (!m_scene->hasSceneFocus() && (m_sceneHadFocus || m_focusLost))
        emit clickedOutSide();
    QWidget::paintEvent(event);
}

void CReceiverInfoWidget::focusInEvent(QFocusEvent* event)
{
    m_focusLost = false;
    QWidget::focusInEvent(event);
}

void CReceiverInfoWidget::focusOutEvent(QFocusEvent* event)
{
    m_focusLost = true;
    QWidget::focusOutEvent(event);
}

void CReceiverInfoWidget::enterEvent(QEvent* event)
{
    // The pointer coming back over the panel cancels a focus loss not yet acted on. It does not
    // clear m_sceneHadFocus, so a scene that had the focus and lost it still closes the panel.
    m_focusLost = false;
    setCursor(Qt::ArrowCursor);
    QWidget::enterEvent(event);
}
