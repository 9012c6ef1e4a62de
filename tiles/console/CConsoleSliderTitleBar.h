#pragma once

#include "CCustomTitleBar.h"

class QLabel;

// The console's title bar: "Console Window" with the Import, record, Export,
// Clear and Close buttons, and the red stop label shown while a command file
// is imported. A double click reports the Close button.
class CConsoleSliderTitleBar : public CCustomTitleBar
{
    Q_OBJECT

public:
    // Import 16, record 32, Export 64, Clear 128, Close 8192.
    static constexpr int kButtonMask = eImport | eRecord | eExport | eClear | eClose;
    static constexpr int kStopLabelWidth = 113;        // px at scale 1
    static constexpr int kStopLabelRightOffset = 265;  // px at scale 1

    explicit CConsoleSliderTitleBar(QWidget* parent = nullptr);

    void placeStopLabel();
    QLabel* stopLabel() const { return m_stopLabel; }

public slots:
    void showImportToolTip(bool show);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QLabel* m_stopLabel = nullptr;
    double m_scale = 1.0;
};
