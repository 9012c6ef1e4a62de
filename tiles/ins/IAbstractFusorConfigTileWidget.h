#pragma once

#include <QtPlugin>

struct CFusorConfigTileData;

#define IAbstractFusorConfigTileWidget_iid "com.Orvane.Tarvik.IAbstractFusorConfigTileWidget/1.0"

// A size view of the INS configuration tile: redraws from the tile record.
class IAbstractFusorConfigTileWidget
{
public:
    virtual ~IAbstractFusorConfigTileWidget() = default;
    virtual void updateView(const CFusorConfigTileData& data) = 0;
};

Q_DECLARE_INTERFACE(IAbstractFusorConfigTileWidget, IAbstractFusorConfigTileWidget_iid)

#define IAbstractFusorConfigWizardData_iid "com.Orvane.Tarvik.IAbstractFusorConfigWizardData/1.0"

class CFusorConfigWizardData;

// The INS configuration wizard as its tile sees it.
class IAbstractFusorConfigWizardData
{
public:
    virtual ~IAbstractFusorConfigWizardData() = default;
    // Stores the record; hands it to the current page while a submit is pending.
    virtual void updateWizardData(const CFusorConfigWizardData& data) = 0;
    // Clears the IMU type page's status message, once.
    virtual void resetWizardData() = 0;
};

Q_DECLARE_INTERFACE(IAbstractFusorConfigWizardData, IAbstractFusorConfigWizardData_iid)
