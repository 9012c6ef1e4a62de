/*
 * Configures the shared title bar with a close button, its tooltip and icon, and a thin gray
 * border.
 */
#include "CSoftwareUpdateSliderTitleBar.h"

CSoftwareUpdateSliderTitleBar::CSoftwareUpdateSliderTitleBar(QWidget* parent)
    : CCustomTitleBar(tr("Update"), eClose, parent, 1, false, 1)
{
    setButtonToolTip(eClose, tr("Close Firmware Update"));
    setButtonIcon(eClose, QStringLiteral(":/softwareupdate/images/Close_UX.png"));
    setStyleSheet(QStringLiteral("border:1px solid gray;"));
}
