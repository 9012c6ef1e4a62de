#pragma once

#include <QRect>
#include <QString>

#include <optional>

// What the main window needs to place the connection manager panel.
struct PanelPlacementInput {
    QRect windowGeometry;      // the main window's geometry
    QRect screenRect;          // the primary screen's full rectangle
    bool restoredMaximized = false;
    bool firstPlacement = true;
    int menuBarHeight = 0;
    int tabBarHeight = 0;
};

// What the global preferences file says about the panel.
struct ConnectionManagerPreferences {
    bool readable = false;                // the file opened and parsed
    std::optional<QRect> panelGeometry;   // present when a usable "Size" element exists
    bool restoredMaximizedConsumed = false;
    QString batchFilePath;                // empty when none
    std::optional<bool> newConnectionBatchChecked;
    std::optional<bool> historyConnectionBatchChecked;
};

// The panel's geometry for a stored "Size" text ("width height"); the
// placement centres it in the main window below the menu bar. Divisions round
// toward zero.
QRect connectionManagerPanelGeometry(const QStringList& sizeNumbers, const PanelPlacementInput& input);

// Reads "TarvikGlobalPreferences.orv": the panel size (the reading stops when
// "Size" holds only blanks), the global batch-file path and the two batch
// check-box states (checked unless the text is exactly "false"). Problems only
// go to the debug output.
ConnectionManagerPreferences readConnectionManagerPreferences(const QString& path, const PanelPlacementInput& input);

// The global preferences file in the per-user application-data folder.
QString globalPreferencesFilePath();
