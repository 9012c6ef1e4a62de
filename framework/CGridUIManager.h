#pragma once

#include "GridTypes.h"

#include <QObject>

// Converts grid cells to pixels and back for one tile view. The screen scale
// (screen DPI / 96) is given by the creator, once; sizes are truncated to whole
// pixels.
class CGridUIManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int kCellSizePx = 75; // at 96 DPI
    static constexpr int kGapPx = 5;       // at 96 DPI
    static constexpr double kDefaultScreenScale = 1.0;

    explicit CGridUIManager(double scale = kDefaultScreenScale, QObject* parent = nullptr);

    int columnsForWidth(int width) const;
    int rowsForHeight(int height) const;
    // Pixel size of a tile covering n columns / rows.
    int spanWidth(int n) const;
    int spanHeight(int n) const;
    // Pixel size of n columns / rows including the outer gap on both sides.
    int extentWidth(int n) const;
    int extentHeight(int n) const;
    // Top-left pixel of a cell.
    int cellX(int column) const;
    int cellY(int row) const;
    // Cell under a pixel point; may lie outside the grid. Ignores the origin.
    GridCell cellAtPoint(int x, int y) const;

    void setOriginX(int x) { m_originX = x; }
    void setOriginY(int y) { m_originY = y; }

    int cellWidth() const { return m_cellWidth; }
    int cellHeight() const { return m_cellHeight; }
    int horizontalGap() const { return m_horizontalGap; }
    int verticalGap() const { return m_verticalGap; }
    int originX() const { return m_originX; }
    int originY() const { return m_originY; }
    double scale() const { return m_scale; }

private:
    int m_cellWidth = kCellSizePx;
    int m_cellHeight = kCellSizePx;
    int m_horizontalGap = kGapPx;
    int m_verticalGap = kGapPx;
    int m_originX = 0;
    int m_originY = 0;
    double m_scale = kDefaultScreenScale;
};
