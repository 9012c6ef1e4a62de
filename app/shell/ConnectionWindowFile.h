#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QRect>
#include <QSize>
#include <QString>

// The connection windows' file (connectionWindowSettingsFile()): per
// connection the view shown, the window's size and position, whether it was
// maximized and the grid size of each view.
//   <LoggingControlSlider>
//       <Connection Name="COM1" Type="Serial">
//           <WidgetType>…</WidgetType> <Size>700 500</Size> <Position>10 20</Position>
//           <RestoreFlagState>0</RestoreFlagState>
//           <statusGridSize>900 600</statusGridSize> <configGridSize>900 600</configGridSize>
// A number out of any plausible range counts as not stored, so a hand-edited
// or damaged file cannot make a window or grid unusably large. GUI thread only.
namespace ConnectionWindowFile {

// What one connection's element holds, checked.
struct Stored
{
    bool found = false;        // the file parsed and has the connection's element
    QString widgetType;        // the view shown when the window was saved
    QSize statusGrid;          // (0, 0) when missing or out of range
    QSize configGrid;          // (0, 0) when missing or out of range
    QRect geometry;            // brought onto the screens; empty when missing or out of range
    QString restoreFlagState;  // "1" maximized, "0" not, empty when missing
};

// The element of the connection `name` of `type`; null when there is none.
QDomElement connectionElement(const QDomDocument& document, const QString& name, const QString& type);

// Reads the connection's element of the file at `path`.
Stored read(const QString& path, const QString& name, const QString& type);

} // namespace ConnectionWindowFile
