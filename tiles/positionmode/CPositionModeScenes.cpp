/*
 * Draws the one-cell badge and hosts the full-view wizard. The small scene builds its labels and
 * footer once; each record then passes through updatePositionMode(), where showState() picks the
 * colours before the mode name is written. The full scene keeps the wizard in m_wizard, fits it to
 * the scene rectangle, hands it records, offered modes and the connection, and passes its signals
 * on as its own. Its methods test m_wizard first or reach it through a cast that yields null, so a
 * scene without a wizard does nothing.
 */
#include "CPositionModeScenes.h"

#include <QDebug>
#include <QFontMetrics>
#include <QGraphicsProxyWidget>
#include <QLabel>
#include <QWidget>

#include <algorithm>

#include "CConfig.h"
#include "CCustomWizard.h"
#include "CPositionModeWizard.h"
#include "CFooter.h"
#include "CRetirement.h"
#include "CTheme.h"
#include "PositionModeColors.h"
#include "ScreenDpi.h"
#include "TilesPositionModeLogCategory.h"

namespace {

// Cuts the fraction off towards zero instead of rounding: at a scale of 1.25 the 75-unit tile is
// 93.75 and becomes 93 pixels.
int trunc(double value)
{
    return int(value);
}

// Shortens the text to the label's present width in its present font, so geometry and style sheet
// have to be set before the call. A text that fits comes back unchanged.
QString elided(const QLabel* label, const QString& text)
{
    return QFontMetrics(label->font()).elidedText(text, Qt::ElideRight, label->width());
}

} // namespace

// --- small scene -------------------------------------------------------------

CDetailedSmallSizePositionModeScene::CDetailedSmallSizePositionModeScene(QObject* parent)
    : QGraphicsScene(parent)
    , m_scale(screenScale())
{
    const double s = m_scale;
    // Has no parent, as a widget put into a scene must be top-level; addWidget() below wraps it in
    // a proxy that the scene owns.
    m_container = new QWidget;
    m_container->setAutoFillBackground(true);
    m_container->setAttribute(Qt::WA_TranslucentBackground);
    m_container->setGeometry(0, 0, trunc(75 * s), trunc(75 * s));
    setBackgroundBrush(PositionModeColors::yellow());

    const int margin = trunc(15 * s);
    // Uses the margin already cut to whole pixels: at a scale of 1.25 the margin is 18 and the
    // width 93.75 - 36, cut to 57.
    const int width = trunc(75 * s - 2 * margin);
    m_modeLabel = new QLabel(m_container);
    m_modeLabel->setStyleSheet(modeStyleSheet());
    m_modeLabel->setWordWrap(false);
    m_modeLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_modeLabel->setGeometry(margin, margin, width, trunc(15 * s));
    m_modeLabel->setAttribute(Qt::WA_TranslucentBackground);

    m_stateLabel = new QLabel(m_container);
    m_stateLabel->setStyleSheet(QStringLiteral("color:") + CTheme::labelBackgroundYellow().name()
                                + QStringLiteral(";font-size:") + QString::number(trunc(11 * s))
                                + QStringLiteral("px;"));
    m_stateLabel->setWordWrap(false);
    m_stateLabel->setText(QStringLiteral("Default"));
    m_stateLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_stateLabel->setGeometry(margin, trunc(30 * s), width, trunc(15 * s));
    m_stateLabel->setAttribute(Qt::WA_TranslucentBackground);

    m_footer = new CFooter(m_container, eOneCellTile);
    m_footer->setTextColor(QColor(0, 0, 0));
    m_footer->setBackgroundColor(CTheme::footerBackgroundYellow());
    m_footer->setIcon(QPixmap(QStringLiteral(":/PositionMode/images/PositionModeSmall_Black.png")));
    addWidget(m_container);
    m_footer->setText(QStringLiteral("POSITION MODE"));
    m_textColorName = QStringLiteral("black");
}

// Needs no deletes: the scene's proxy takes the container with it, and the container its labels.
CDetailedSmallSizePositionModeScene::~CDetailedSmallSizePositionModeScene() = default;

// Builds the whole sheet from m_textColorName, so it has to be applied again after showState() has
// changed that name.
QString CDetailedSmallSizePositionModeScene::modeStyleSheet() const
{
    return QStringLiteral("color:") + m_textColorName + QStringLiteral(";font-size:")
           + QString::number(trunc(13 * m_scale)) + QStringLiteral("px;");
}

// Shows one mode only, the first after sorting, even when several are configured. The sorting
// works on the scene's own copy; the caller's record stays as it was.
void CDetailedSmallSizePositionModeScene::updatePositionMode(const FullViewWizardInfo& record)
{
    m_status = record.modeStatus;
    std::sort(m_status.configuredModes.begin(), m_status.configuredModes.end());
    std::sort(m_status.activeModes.begin(), m_status.activeModes.end());
    // Comes before the texts: it sets m_textColorName, which modeStyleSheet() reads below, and the
    // state text that the branch without configured modes replaces.
    showState();

    QString text;
    bool chosen = false;
    if (m_status.configuredModes.isEmpty()) {
        text = m_status.dualFrequency ? tr("Single Point L1/L2") : tr("Single Point L1");
        chosen = true;
        // showState() knows only "CONFIGURED" and "ACTIVE", so the word for a receiver with
        // nothing configured is put in here, after it.
        m_stateLabel->setText(QStringLiteral("DEFAULT"));
    } else {
        switch (m_status.configuredModes.first()) {
        case CGPSDataHelper::ePositionMode_RTK:
            if (!m_status.configuredRtk.isEmpty()) {
                // The first role in the list decides the name; unlike the modes, the roles are not
                // sorted here.
                switch (m_status.configuredRtk.first().kind) {
                case CPositionModeEntry::eRtkBase: text = QStringLiteral("RTK(BASE)"); chosen = true; break;
                case CPositionModeEntry::eRtkRover: text = QStringLiteral("RTK(ROVER)"); chosen = true; break;
                case CPositionModeEntry::eRtkMovingBase:
                    text = QStringLiteral("RTK(Moving Base)");
                    chosen = true;
                    break;
                default: break;
                }
            }
            break;
        case CGPSDataHelper::ePositionMode_PPP:
            text = QStringLiteral("MERIDEX");
            chosen = true;
            break;
        case CGPSDataHelper::ePositionMode_PSRDiff:
            if (!m_status.configuredPsrdiff.isEmpty()) {
                switch (m_status.configuredPsrdiff.first().kind) {
                case CPositionModeEntry::ePsrdiffBase: text = QStringLiteral("PsrDiff (BASE)"); chosen = true; break;
                case CPositionModeEntry::ePsrdiffRover: text = QStringLiteral("PsrDiff (ROVER)"); chosen = true; break;
                default: break;
                }
            }
            break;
        case CGPSDataHelper::ePositionMode_SBAS:
            text = QStringLiteral("SBAS");
            chosen = true;
            break;
        default:
            qCDebug(lcTilesPositionMode) << "Unkown SCENARIO---";
            break;
        }
    }
    // With no name chosen, as for RTK without a role, the label is emptied below and its colour
    // does not matter, so the old sheet stays.
    if (chosen)
        m_modeLabel->setStyleSheet(modeStyleSheet());
    m_modeLabel->setText(elided(m_modeLabel, text));
}

// Turns the sorted mode lists in m_status into the background, the state text, the footer and
// m_textColorName. It relies on updatePositionMode() having filled and sorted m_status.
void CDetailedSmallSizePositionModeScene::showState()
{
    const PositionModeColors::State state =
        PositionModeColors::stateOf(m_status.configuredModes, m_status.activeModes);
    QColor stateColour;
    // Stands for every state but eFirstActive, which alone replaces it with "ACTIVE".
    QString stateText = QStringLiteral("CONFIGURED");
    switch (state) {
    case PositionModeColors::State::eDefault:
        stateColour = PositionModeColors::yellow();
        m_textColorName = QStringLiteral("black");
        break;
    case PositionModeColors::State::eNoneActive:
        stateColour = PositionModeColors::red();
        m_textColorName = QStringLiteral("white");
        break;
    case PositionModeColors::State::eFirstActive:
        stateColour = CTheme::tileBackground();
        m_textColorName = QStringLiteral("white");
        stateText = QStringLiteral("ACTIVE");
        break;
    }
    setBackgroundBrush(stateColour);
    m_stateLabel->setText(elided(m_stateLabel, stateText));

    QColor footerColour;
    // The footer follows the colour chosen above: tile background gives a green footer with white
    // text, red a red one with white text, and yellow a yellow one with black text and the black
    // icon.
    if (stateColour == CTheme::tileBackground()) {
        footerColour = CTheme::footerBackgroundGreen();
        m_footer->setTextColor(QColor(255, 255, 255));
        m_footer->setIcon(QPixmap(QStringLiteral(":/PositionMode/images/PositionModeSmall.png")));
    } else if (stateColour == PositionModeColors::red()) {
        footerColour = CTheme::footerBackgroundRed();
        m_footer->setTextColor(QColor(255, 255, 255));
        m_footer->setIcon(QPixmap(QStringLiteral(":/PositionMode/images/PositionModeSmall.png")));
    } else {
        footerColour = CTheme::footerBackgroundYellow();
        m_footer->setTextColor(QColor(0, 0, 0));
        m_footer->setIcon(QPixmap(QStringLiteral(":/PositionMode/images/PositionModeSmall_Black.png")));
    }
    m_footer->setBackgroundColor(footerColour);
    // The state text takes the footer's colour, so the two match. A new sheet replaces the old one
    // entirely, which is why the font size is given again.
    m_stateLabel->setStyleSheet(QStringLiteral("color:") + footerColour.name() + QStringLiteral(";font-size:")
                                + QString::number(trunc(11 * m_scale)) + QStringLiteral("px;"));
}

// --- full scene --------------------------------------------------------------

CDetailedFullSizePositionModeScene::CDetailedFullSizePositionModeScene(QObject* parent)
    : QGraphicsScene(parent)
{
    // The wizard gets its geometry only through this connection, each time the tile sets the scene
    // rectangle.
    connect(this, &QGraphicsScene::sceneRectChanged, this, &CDetailedFullSizePositionModeScene::onRectChanged,
            Qt::UniqueConnection);
    m_wizard = createWizard();
    if (!m_wizard)
        return;
    addWidget(m_wizard);
    // The scene's proxy holds the wizard, which has no parent: the wizard
    // lies inside the scene, and so inside its tile, for the boxes it asks.
    CRetirement::setOwner(m_wizard, this);
    // The wizard's signals are joined directly to the scene's signals, so the tile connects to the
    // scene alone and need not know the wizard.
    connect(m_wizard, &CCustomWizard::cancelWizard, this, &CDetailedFullSizePositionModeScene::enableTileView,
            Qt::UniqueConnection);
    connect(m_wizard, &CCustomWizard::sendCommandList, this, &CDetailedFullSizePositionModeScene::sendCommandList);
    connect(m_wizard, &CCustomWizard::scrollToTop, this, &CDetailedFullSizePositionModeScene::scrollToTop,
            Qt::UniqueConnection);
}

CCustomWizard* CDetailedFullSizePositionModeScene::createWizard()
{
    return new CPositionModeWizard();
}

// The tile sets a rectangle inset by 5 pixels, so a 1000 by 700 view gives the wizard the geometry
// 5, 5, 990, 690.
void CDetailedFullSizePositionModeScene::onRectChanged(const QRectF& rect)
{
    if (m_wizard)
        m_wizard->setGeometry(trunc(rect.x()), trunc(rect.y()), trunc(rect.width()), trunc(rect.height()));
}

void CDetailedFullSizePositionModeScene::updatePositionMode(const FullViewWizardInfo& record)
{
    if (!m_wizard)
        return;
    // Kept as the very variant the wizard receives, so wizardData() returns what was last handed
    // over.
    m_wizardData = record.toVariant();
    m_wizard->setWizardData(m_wizardData);
}

// Keeps the modes for availableModes() and passes them on as plain integers, the form the wizard's
// setter is given.
void CDetailedFullSizePositionModeScene::setVersionData(const QList<CGPSDataHelper::ePositionMode>& modes)
{
    if (!m_wizard)
        return;
    m_availableModes = modes;
    QList<int> offered;
    for (CGPSDataHelper::ePositionMode mode : modes)
        offered << int(mode);
    // m_wizard is held by its base type, while the setter is reached through the position-mode
    // wizard; the cast gives null for another kind and the call is skipped.
    if (auto* positionModeWizard = qobject_cast<CPositionModeWizard*>(m_wizard))
        positionModeWizard->setAvailableModes(offered);
}

// Forgets the visited pages before the reload, so that the wizard does not go on from where an
// earlier opening ended. The tile calls it each time the full view opens.
void CDetailedFullSizePositionModeScene::resetWizard()
{
    if (!m_wizard)
        return;
    m_wizard->clearVisitedPages();
    m_wizard->reloadFromReceiver();
}

// Emits the wizard's own signal from outside, as the wizard sits in a proxy and it is the tile's
// hide event that tells of the hiding.
void CDetailedFullSizePositionModeScene::notifyHidden()
{
    if (auto* positionModeWizard = qobject_cast<CPositionModeWizard*>(m_wizard))
        emit positionModeWizard->widgetHidden();
}

void CDetailedFullSizePositionModeScene::initWizard(CConfig* connection)
{
    if (!m_wizard)
        return;
    // Held in a QPointer, so connection() returns null once the configuration object has been
    // destroyed.
    m_connection = connection;
    if (auto* positionModeWizard = qobject_cast<CPositionModeWizard*>(m_wizard))
        positionModeWizard->setConnection(connection);
}
