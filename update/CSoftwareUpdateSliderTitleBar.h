#pragma once

#include "CCustomTitleBar.h"

// The title bar of the update panel: "Update" and a close button, whose
// presses come out as the shared bar's buttonClicked(id).
class CSoftwareUpdateSliderTitleBar : public CCustomTitleBar
{
    Q_OBJECT

public:
    explicit CSoftwareUpdateSliderTitleBar(QWidget* parent = nullptr);
};
