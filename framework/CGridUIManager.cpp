/*
 * Converts between cell counts or indexes and pixels, using cell and gap sizes that the
 * constructor scales once.
 */
#include "CGridUIManager.h"

// The casts drop fractions: a 75 px cell at scale 1.25 is 93 px, not 93.75.
CGridUIManager::CGridUIManager(double scale, QObject* parent)
    : QObject(parent),
      m_cellWidth(int(kCellSizePx * scale)),
      m_cellHeight(int(kCellSizePx * scale)),
      m_horizontalGap(int(kGapPx * scale)),
      m_verticalGap(int(kGapPx * scale)),
      m_scale(scale)
{
}

int CGridUIManager::columnsForWidth(int width) const
{
    const int pitch = m_horizontalGap + m_cellWidth;
    // A row of n cells has n + 1 gaps, so one gap is taken off before dividing by the pitch.
    return pitch > 0 ? (width - m_horizontalGap) / pitch : 0;
}

int CGridUIManager::rowsForHeight(int height) const
{
    const int pitch = m_verticalGap + m_cellHeight;
    return pitch > 0 ? (height - m_verticalGap) / pitch : 0;
}

int CGridUIManager::spanWidth(int n) const
{
    // Counts only the gaps between the cells; extentWidth adds the two outer ones.
    return (n - 1) * m_horizontalGap + n * m_cellWidth;
}

int CGridUIManager::spanHeight(int n) const
{
    return (n - 1) * m_verticalGap + n * m_cellHeight;
}

int CGridUIManager::extentWidth(int n) const
{
    return (n + 1) * m_horizontalGap + n * m_cellWidth;
}

int CGridUIManager::extentHeight(int n) const
{
    return (n + 1) * m_verticalGap + n * m_cellHeight;
}

int CGridUIManager::cellX(int column) const
{
    return column * (m_cellWidth + m_horizontalGap) + m_originX + m_horizontalGap;
}

int CGridUIManager::cellY(int row) const
{
    return row * (m_cellHeight + m_verticalGap) + m_originY + m_verticalGap;
}

GridCell CGridUIManager::cellAtPoint(int x, int y) const
{
    // A scale so small that a cell has no pixels has no cells either.
    if (m_cellWidth <= 0 || m_cellHeight <= 0)
        return {};
    // The first quotient estimates how many gaps to subtract. With 75 px cells, x = 100 gives 1,
    // so none is subtracted and the column is 1.
    const int column = (x - (x / m_cellWidth - 1) * m_horizontalGap) / m_cellWidth;
    const int row = (y - (y / m_cellHeight - 1) * m_verticalGap) / m_cellHeight;
    return {row, column};
}
