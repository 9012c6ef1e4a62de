#pragma once

#include <QMap>
#include <QRect>
#include <QString>
#include <QStringList>

#include "GridTypes.h"

class CTileView;

// "TileViewSettings.orv": per connection and per tile its frame size and
// position, grid cell and spans, whether it was open and whether it was in
// full view.
//   <TileViewSettings>
//       <Connection Name="Rover1" Type="Serial">
//           <CPositionWidget>
//               <Size>315 315</Size> <Position>5 5</Position> <ROWCOL>0 0</ROWCOL>
//               <ROWCOLSPAN>4 4</ROWCOLSPAN> <Visibility>True</Visibility> <FullView>False</FullView>
//           </CPositionWidget>
//           <CConstellationWidget> <Visibility>False</Visibility> <ROWCOLSPAN>4 4</ROWCOLSPAN> </CConstellationWidget>
// Sizes and positions are written as whole pixels. GUI thread only.
namespace TileLayoutFile {

// The largest size or coordinate, in pixels, a stored layout value may have;
// beyond it (or a size of no pixels) a value counts as not stored, so a
// hand-edited or damaged file cannot make a window or grid unusably large.
constexpr int kMaxStoredPixels = 32768;

// The stored layout of one connection, by widget id.
struct Layout
{
    QMap<QString, QSize> sizes;
    QMap<QString, GridCell> cells;
    QMap<QString, TileSpan> spans;
    QMap<QString, bool> visibility;
    QMap<QString, bool> fullView;
    bool isEmpty() const { return visibility.isEmpty(); }
};

// Writes the tiles of one view under the connection's element; `renew`
// first drops the connection's old element. False when nothing was written
// (no area, a file that is not empty and does not parse, or a write failure).
bool write(const QString& path, const QString& name, const QString& type, CTileView* view, bool renew);

// Reads the elements of `ids` (in that order) of the connection; an empty
// layout when the file is missing, empty, unparsable or has no entry for it.
// An open tile whose size or cell is not two numbers in range (a cell beyond
// the largest grid) is left out, so it is placed automatically.
Layout read(const QString& path, const QString& name, const QString& type, const QStringList& ids);

} // namespace TileLayoutFile
