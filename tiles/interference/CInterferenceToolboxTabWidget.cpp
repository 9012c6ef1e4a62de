/*
 * Shows one tab per band page and keeps the tabs' look in step with the tile size and the latest
 * status colour. createTabs makes the pages and marks each tab with its band; buildPages then
 * hands out the signal lists. Status records enter through updateBandData, which passes on those
 * for the current band and restyles the tabs if the tab or the size has changed since its last
 * styling. A tab change takes the band's remembered colour from a map that the same updates fill.
 * Under playback the content of a newly shown page stays hidden until a record for it arrives.
 */
#include "CInterferenceToolboxTabWidget.h"

#include <QLabel>
#include <QResizeEvent>
#include <QTabBar>

#include "CBandFrequencyWidgets.h"
#include "CTheme.h"
#include "ScreenDpi.h"

namespace {

const char kTabGrey[] = "#D3D3D3";
const char kTabSelectedBlue[] = "#6AA1F5";
const char kFullViewBackground[] = "#ffffff";
const char kLargeBackground[] = "#00938f";
constexpr double kMediumTabMarginDesignPx = 20.0;
constexpr int kWaitingTextPx = 14;

} // namespace

CInterferenceToolboxTabWidget::CInterferenceToolboxTabWidget(QWidget* parent)
    : QTabWidget(parent)
    , m_scale(screenScale())
{
    // Outside the full and large sizes, this white is the background rebuildStyleSheet paints if
    // it is called before the first status record.
    m_lastBandRecord.color = QColor(255, 255, 255);
    for (int band : {CGPSDataHelper::eL1Band, CGPSDataHelper::eL2Band, CGPSDataHelper::eL5Band,
                     CGPSDataHelper::eL6Band, CGPSDataHelper::eLBANDBand})
        m_colorByBand.insert(band, CTheme::tileBackground());
    setTabPosition(QTabWidget::North);
    setUsesScrollButtons(false);
    // The tab bar is only as wide as its tabs: the widget paints its own
    // style-sheet background beside it, so no strip of the window shows there.
    setAttribute(Qt::WA_StyledBackground, true);
    connect(this, &QTabWidget::currentChanged, this, &CInterferenceToolboxTabWidget::onCurrentChanged);
    connect(this, &QTabWidget::tabBarClicked, this, &CInterferenceToolboxTabWidget::onTabBarClicked);

    // Until the first channel configuration names the bands there are no tabs:
    // the widget says what it waits for instead of staying blank.
    m_waitingLabel = new QLabel(tr("Waiting for data..."), this);
    m_waitingLabel->setObjectName(QStringLiteral("waitingLabel"));
    m_waitingLabel->setAlignment(Qt::AlignCenter);
    m_waitingLabel->setWordWrap(true);
    styleWaitingLabel();
}

// Reads m_tileSize, so setTileSize has to store the new size before it calls this.
void CInterferenceToolboxTabWidget::styleWaitingLabel()
{
    // White on the teal of the large tile, dark grey on the white of the others.
    const char* colour = m_tileSize == eLargeTile ? "#ffffff" : "#4a4848";
    // The text size is cut to whole pixels: 14 at a scale of 1.25 gives 17.5, so 17. qMax keeps a
    // very small scale from giving 0.
    m_waitingLabel->setStyleSheet(QStringLiteral("color:%1;background:transparent;font-size:%2px;")
                                      .arg(QLatin1String(colour))
                                      .arg(qMax(1, int(kWaitingTextPx * m_scale))));
}

CFrequencyWidget* CInterferenceToolboxTabWidget::page(int index) const
{
    return qobject_cast<CFrequencyWidget*>(widget(index));
}

int CInterferenceToolboxTabWidget::bandOfTab(int index) const
{
    // An index without a tab, such as -1 on an empty widget, and a tab whose data is not set yet
    // both give 0.
    return tabBar()->tabData(index).toInt();
}

void CInterferenceToolboxTabWidget::createTabs(quint8 capability, bool hasLBand)
{
    m_hasLBand = hasLBand;
    // Capability 2 with L-Band gives 3 tabs, L-Band at index 2; with capability 3 it sits at index
    // 3. The band is therefore read from the tab data, not from the index.
    m_tabCount = qint8(capability + (hasLBand ? 1 : 0));
    // A capability above 3 adds no tabs, not even L-Band, though m_hasLBand keeps what was passed.
    if (capability > 3) {
        m_tabCount = 0;
        return;
    }
    struct Tab
    {
        CFrequencyWidget* page;
        QString title;
        int band;
    };
    QList<Tab> tabs;
    if (capability >= 1)
        tabs << Tab{new CL1FrequencyWidget, tr("L1"), CGPSDataHelper::eL1Band};
    if (capability >= 2)
        tabs << Tab{new CL2FrequencyWidget, tr("L2"), CGPSDataHelper::eL2Band};
    if (capability >= 3)
        tabs << Tab{new CL5FrequencyWidget, tr("L5"), CGPSDataHelper::eL5Band};
    if (hasLBand)
        tabs << Tab{new CLBandFrequencyWidget, tr("L-Band"), CGPSDataHelper::eLBANDBand};
    for (int i = 0; i < tabs.size(); ++i) {
        insertTab(i, tabs[i].page, tabs[i].title);
        // Inserting the first tab already fires currentChanged, before this line has run, so
        // onCurrentChanged sees band 0 at that point.
        tabBar()->setTabData(i, tabs[i].band);
    }
    for (int i = 0; i < m_tabCount; ++i)
        if (CFrequencyWidget* frequencyPage = page(i))
            frequencyPage->createFullView(frequencyPage);
    // Repeats the notification now that the tab data is set. Without it m_currentBand would stay 0
    // and updateBandData would turn away the records of the first tab.
    onCurrentChanged(currentIndex());
}

void CInterferenceToolboxTabWidget::setSupportedSystems(const SupportedSystemsMap& systems)
{
    if (systems != m_supportedSystems)
        m_supportedSystems = systems;
}

void CInterferenceToolboxTabWidget::setSignalLists(const SignalListsByBand& lists)
{
    if (lists != m_signalLists)
        m_signalLists = lists;
}

void CInterferenceToolboxTabWidget::buildPages()
{
    if (m_pagesBuilt)
        return;
    for (int i = 0; i < count(); ++i) {
        CFrequencyWidget* frequencyPage = page(i);
        if (!frequencyPage)
            continue;
        // A band missing from the map gets an empty list.
        frequencyPage->setSignalList(
            m_signalLists.value(CGPSDataHelper::eGNSSFrequencyBand(bandOfTab(i)), QStringList()));
        frequencyPage->buildFrames();
    }
    // Set even when there was no tab to build, so createTabs and setSignalLists have to run before
    // the first call.
    m_pagesBuilt = true;
}

void CInterferenceToolboxTabWidget::onCurrentChanged(int index)
{
    m_currentBand = bandOfTab(index);
    emit tabChanged(m_currentBand);
    // The band is announced even for an unchanged index. As m_lastShownIndex starts at 0, the
    // arrival of the first tab ends here and sets no style.
    if (index == m_lastShownIndex)
        return;
    m_lastShownIndex = index;
    if (QWidget* shown = widget(index))
        shown->show();
    QColor color = CTheme::tileBackground();
    // In playback the content comes back only when updateBandData accepts a record for this band;
    // until then the background is the plain tile colour, not the remembered one.
    if (m_connectionType == kPlaybackConnection) {
        if (CFrequencyWidget* frequencyPage = page(index))
            frequencyPage->setContentVisible(false);
    } else {
        color = m_colorByBand.value(m_currentBand);
    }
    setStyleSheet(styleSheetText(color, true));
    if (m_tileSize == eMediumTile)
        emit esUpdateFooterColor(color);
}

void CInterferenceToolboxTabWidget::onTabBarClicked(int index)
{
    // Qt emits tabBarClicked before it switches tabs, so m_lastShownIndex still names the old tab:
    // with tab 0 shown, a click on tab 1 fails this test and a second click passes it.
    if (index == m_lastShownIndex)
        emit processTabBarClick(bandOfTab(index));
}

void CInterferenceToolboxTabWidget::updateBandData(const BandInterferenceStatus& status)
{
    // Stored ahead of the filter, so a rebuildStyleSheet call from outside uses the colour of the
    // newest record, whichever band it belongs to.
    m_lastBandRecord = status;
    if (status.band != m_currentBand
        || !CGPSDataHelper::frequenciesOfBand(m_currentBand).contains(status.frequencyType))
        return;
    CFrequencyWidget* frequencyPage = page(currentIndex());
    if (!frequencyPage)
        return;
    // Setting a style sheet makes Qt restyle the widget and its children, so this is done for a
    // new tab or size and not for each record. setTileSize leaves the restyling of the tabs to
    // this test.
    if (currentIndex() != m_lastStyledIndex || m_lastStyledTileSize != m_tileSize) {
        m_lastStyledTileSize = m_tileSize;
        m_lastStyledIndex = currentIndex();
        rebuildStyleSheet();
    }
    if (m_connectionType == kPlaybackConnection)
        frequencyPage->setContentVisible(true);
    frequencyPage->updateBandData(status);
    // Read by onCurrentChanged when the user returns to this band. The other bands keep the colour
    // of their last accepted record.
    m_colorByBand.insert(status.band, status.color);
}

void CInterferenceToolboxTabWidget::setTileSize(GRIDSquaredTileSize size)
{
    if (size == m_tileSize)
        return;
    for (int i = 0; i < m_tabCount; ++i) {
        if (CFrequencyWidget* frequencyPage = page(i)) {
            frequencyPage->setTileSize(size);
            frequencyPage->applyTileSize();
        }
    }
    m_tileSize = size;
    styleWaitingLabel();
}

void CInterferenceToolboxTabWidget::tabInserted(int index)
{
    QTabWidget::tabInserted(index);
    m_waitingLabel->hide();
}

void CInterferenceToolboxTabWidget::tabRemoved(int index)
{
    QTabWidget::tabRemoved(index);
    // The tab is already gone here, so count() is 0 after the last removal and the waiting text
    // returns.
    m_waitingLabel->setVisible(count() == 0);
}

void CInterferenceToolboxTabWidget::resizeEvent(QResizeEvent* event)
{
    QTabWidget::resizeEvent(event);
    m_waitingLabel->setGeometry(rect());
    m_waitingLabel->raise();
    if (m_tileSize != eFullViewTile && m_tileSize != eLargeTile)
        return;
    // The view gets the widget's area less the tab bar: 800 by 600 with a 40 px bar gives 800 by
    // 560.
    for (int i = 0; i < count(); ++i)
        if (CFrequencyWidget* frequencyPage = page(i))
            if (QWidget* view = frequencyPage->viewForSize(eFullViewTile))
                view->setGeometry(0, 0, width(), height() - m_tabHeight);
}

void CInterferenceToolboxTabWidget::rebuildStyleSheet()
{
    setStyleSheet(styleSheetText(m_lastBandRecord.color, false));
}

// The tab-change builder differs from the plain one only in two spellings:
// the tab width truncated to an integer, and a blank inside "QWidget { ".
QString CInterferenceToolboxTabWidget::styleSheetText(const QColor& background, bool fromTabChange) const
{
    // A design width of 75 at a scale of 1.25 gives 95.75, written as 95 after a tab change and as
    // 95.75 by rebuildStyleSheet. m_tabHeight is in real pixels and is not scaled.
    const double width = m_tabWidth * m_scale + 2;
    QString text = QStringLiteral("QTabWidget::pane { border: 0px; } ");
    text += QStringLiteral("QTabBar::tab { margin-left:  %1 px;height: ").arg(m_scale, 0, 'g');
    text += QString::number(m_tabHeight);
    text += QStringLiteral("px;width: ");
    text += fromTabChange ? QString::number(int(width)) : QString::number(width, 'g', 6);
    text += QStringLiteral("px;alignment: center;border-bottom:1px ;");
    text += QStringLiteral("background-color: ") + QLatin1String(kTabGrey) + QStringLiteral(";font: ")
            + QString::number(m_tabFontSize) + QStringLiteral("pt } ");
    text += QStringLiteral("QTabBar::tab:selected { background-color: ") + QLatin1String(kTabSelectedBlue)
            + QStringLiteral("; }");
    // These two sizes use a fixed background and ignore the colour passed in. The :first rule
    // comes after the general tab rule and replaces its left margin.
    if (m_tileSize == eFullViewTile || m_tileSize == eLargeTile) {
        const char* colour = m_tileSize == eFullViewTile ? kFullViewBackground : kLargeBackground;
        text += QStringLiteral("QWidget { background: ") + QLatin1String(colour) + QStringLiteral("; } ");
        text += QStringLiteral("QTabBar::tab:first { margin-left: 0px; } ");
        text += QStringLiteral("QTabBar::tab:last { margin-right: 0px; } ");
    } else {
        const QString margin = QString::number(m_scale * kMediumTabMarginDesignPx, 'g');
        text += (fromTabChange ? QStringLiteral("QWidget { background: ") : QStringLiteral("QWidget {background: "))
                + background.name() + QStringLiteral("; } ");
        text += QStringLiteral("QTabBar::tab:first { margin-left: %1px; } ").arg(margin);
        text += QStringLiteral("QTabBar::tab:last { margin-right: %1px; } ").arg(margin);
    }
    return text;
}
