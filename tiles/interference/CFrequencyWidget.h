#pragma once

#include <QMap>
#include <QStringList>
#include <QWidget>

#include "GridTypes.h"
#include "InterferenceTypes.h"

// The page of one frequency band in the interference toolkit's tab widget.
// It owns the band's full view (kept under the full-view size key and shown
// over the page in the large and full-view sizes) and shows its own summary
// content otherwise. A Qt object class so that the tile can cast a page to
// it through the meta-object system. GUI thread only.
class CFrequencyWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CFrequencyWidget(QWidget* parent = nullptr);
    ~CFrequencyWidget() override = default;

    virtual void setTileSize(const GRIDSquaredTileSize& size);
    // Creates the page's full view once, as a child of `parent`, hidden.
    virtual void createFullView(QWidget* parent);
    // Shows the view that belongs to the stored tile size, hiding the others.
    virtual void applyTileSize();
    virtual void setSignalList(QStringList signalNames) = 0;
    virtual void buildFrames() = 0;
    virtual void updateBandData(const BandInterferenceStatus& status) = 0;
    virtual void setContentVisible(bool visible) = 0;

    QWidget* viewForSize(int key) const { return m_viewsBySize.value(key, nullptr); }
    bool hasViewForSize(int key) const { return viewForSize(key) != nullptr; }
    void showOnlyView(int key);

    int band() const { return m_band; }
    GRIDSquaredTileSize tileSize() const { return m_tileSize; }

protected:
    QMap<int, QWidget*> m_viewsBySize;
    GRIDSquaredTileSize m_tileSize = eNoTileSize;
    int m_band = CGPSDataHelper::eUnknownBand;
};
