/*
 * Holds five track views as pages of one tab widget and drives them through IChannelTrackView.
 * setRanges stores limits that updateViews later hands to the pages, so it has to run before the
 * first updateViews: three of the tabs read their limits only then. That first call also fixes the
 * channel and signal counts and builds the buttons and axis labels. The page index ties everything
 * together, selecting the texts, the view and the range.
 */
#include "CChannelTrackViewTabWidget.h"

#include "CChannelTrackViews.h"
#include "GridTypes.h"

#include <iterator>

namespace {
// These values are page indexes, so they must follow the order of kTabTexts and of the views array
// in the constructor.
enum eChannelTrackTab : int {
    eCarrierNoiseTab = 0,
    ePseudorangeTab = 1,
    eDopplerTab = 2,
    eResidualTab = 3,
    eLockTimeTab = 4
};

// One row per tab, in tab order: its texts in the medium size and in the others.
struct TabTexts
{
    const char* medium;
    const char* other;
};
// QT_TRANSLATE_NOOP only marks the texts for extraction; tr() looks them up at run time, so the
// context must stay the class name.
const TabTexts kTabTexts[] = {
    {QT_TRANSLATE_NOOP("CChannelTrackViewTabWidget", "CNO"),
     QT_TRANSLATE_NOOP("CChannelTrackViewTabWidget", "Carrier/Noise Ratio")},
    {QT_TRANSLATE_NOOP("CChannelTrackViewTabWidget", "PSR"),
     QT_TRANSLATE_NOOP("CChannelTrackViewTabWidget", "Pseudorange")},
    {QT_TRANSLATE_NOOP("CChannelTrackViewTabWidget", "Doppler"),
     QT_TRANSLATE_NOOP("CChannelTrackViewTabWidget", "Doppler")},
    {QT_TRANSLATE_NOOP("CChannelTrackViewTabWidget", "Res."),
     QT_TRANSLATE_NOOP("CChannelTrackViewTabWidget", "Residual")},
    {QT_TRANSLATE_NOOP("CChannelTrackViewTabWidget", "Time"),
     QT_TRANSLATE_NOOP("CChannelTrackViewTabWidget", "Lock Time")},
};
} // namespace

CChannelTrackViewTabWidget::CChannelTrackViewTabWidget(QWidget* parent)
    : QTabWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint);
    QWidget* views[] = {new CCarrierNoiseTrackWidget(), new CPSRTrackWidget(), new CDopplerTrackWidget(),
                        new CResidualTrackWidget(), new CLockTimeTrackWidget()};
    for (int i = 0; i < 5; ++i)
        addTab(views[i], tr(kTabTexts[i].medium));
}

CChannelTrackViewTabWidget::~CChannelTrackViewTabWidget()
{
    // removeTab does not delete the page, hence the explicit delete. The remaining pages move
    // down, so index 0 is the next one until none is left.
    while (count() > 0) {
        QWidget* page = widget(0);
        removeTab(0);
        delete page;
    }
}

IChannelTrackView* CChannelTrackViewTabWidget::viewAt(int index) const
{
    // Gives null for an index without a page or a page without the interface, so callers check the
    // result.
    return qobject_cast<IChannelTrackView*>(widget(index));
}

void CChannelTrackViewTabWidget::setTileSize(int size)
{
    for (int i = 0; i < count() && i < int(std::size(kTabTexts)); ++i)
        setTabText(i, tr(size == eMediumTile ? kTabTexts[i].medium : kTabTexts[i].other));
    for (int i = 0; i < count(); ++i) {
        IChannelTrackView* view = viewAt(i);
        if (!view)
            continue;
        view->setTileSize(size);
        // Before the first updateViews there are no buttons to lay out; that call does the layout
        // itself after creating them.
        if (m_initialised)
            view->layoutChannels(QRect());
    }
}

void CChannelTrackViewTabWidget::setRanges(const CChannelTrackRanges& ranges)
{
    m_ranges = ranges;
}

void CChannelTrackViewTabWidget::layoutViews(QRect rect)
{
    for (int i = 0; i < count(); ++i) {
        if (IChannelTrackView* view = viewAt(i))
            view->layoutChannels(rect);
    }
}

void CChannelTrackViewTabWidget::updateViews(ChannelInfoMap channels, quint8 used, quint8 tracked)
{
    for (int tab = 0; tab < count(); ++tab) {
        IChannelTrackView* view = viewAt(tab);
        if (!view)
            continue;
        if (!m_initialised) {
            const QList<quint32> keys = channels.uniqueKeys();
            // The first channel's record count stands for all channels: three records under the
            // first key give three signals.
            const quint16 signalCount = keys.isEmpty() ? 0 : quint16(channels.count(keys.first()));
            view->setChannelCount(quint16(keys.size()));
            view->setSignalCount(signalCount);
            if (tab == eCarrierNoiseTab) {
                view->setRange(double(m_ranges.carrierToNoiseMinimum), double(m_ranges.carrierToNoiseMaximum));
                view->updateScale();
            } else if (tab == ePseudorangeTab) {
                view->setRange(m_ranges.pseudorangeMinimum, m_ranges.pseudorangeMaximum);
                view->updateScale();
            } else if (tab == eResidualTab) {
                view->setRange(double(m_ranges.residualMinimum), double(m_ranges.residualMaximum));
                view->updateScale();
            }
            view->createChannelButtons();
            view->createAxisLabels();
            view->layoutChannels(QRect());
        } else if (tab != currentIndex()) {
            // A hidden tab keeps its old values until an updateViews call finds it current.
            continue;
        }
        // These two ranges are applied again on each refresh, so a later setRanges reaches them.
        if (tab == eDopplerTab) {
            view->setRange(double(m_ranges.dopplerMinimum), double(m_ranges.dopplerMaximum));
            view->updateScale();
        } else if (tab == eLockTimeTab) {
            view->setRange(double(m_ranges.lockTimeMinimum), double(m_ranges.lockTimeMaximum));
            view->updateScale();
        }
        view->updateChannels(channels, used, tracked);
    }
    // Set only after the loop; setting it inside would leave the later tabs without buttons.
    m_initialised = true;
}
