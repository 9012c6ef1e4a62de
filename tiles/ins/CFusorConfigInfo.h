#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

#include "CFusorConfigWizardData.h"

// The record the INS configuration tile's size views draw.
struct CFusorConfigTileData
{
    qint32 receiverGeneration = -1;   // 1 generation-6 family, 0 generation-7 family
    qint32 insStatus = -1;
    qint32 imuType = 0;
    qint32 imuOrientation = 0;
    bool imuConnected = false;
    bool translationAnt1Received = false;
    bool translationAnt2Received = false;
    bool antenna1LeverArmReceived = false;
    bool antenna2LeverArmReceived = false;
    CSetIMUToAntOffsetData antenna1LeverArm;
    CSetIMUToAntOffset2Data antenna2LeverArm;
    CSetInsRotationLogData insRotation;
    QList<CSetInsTranslationLogData> insTranslations;
    QColor statusColor;               // set by the tile in the copy it hands to a view
    bool configured = false;
};

// The INS solution status name of an INSPVAX status; "UNKNOWN" for a value
// without a name.
QString insStatusName(int status);

// The INS configuration tile's data: the tile record and the wizard record,
// kept side by side. The agent writes through the setters as logs and
// responses arrive; the tile reads copies. GUI thread only.
class CFusorConfigInfo : public QObject
{
    Q_OBJECT

public:
    explicit CFusorConfigInfo(QObject* parent = nullptr);

    CFusorConfigTileData tileData() const { return m_tile; }
    CFusorConfigWizardData wizardData() const { return m_wizard; }

    void setReceiverGeneration(int generation);
    void setInsGradeCode(int grade) { m_wizard.insGradeCode = grade; }
    void setInsConfigOption(bool option) { m_wizard.insConfigOption = option; }
    void setDualAntennaSupported(bool supported) { m_wizard.dualAntennaSupported = supported; }
    void setEnclosureProduct(bool enclosure) { m_wizard.enclosureProduct = enclosure; }
    void setBuiltInEpsonModel(bool epson) { m_wizard.builtInEpsonModel = epson; }
    void setImuPorts(const QList<int>& ports) { m_wizard.imuPorts = ports; }
    // Stores the hardware table's INS configuration type and derives the
    // built-in IMU type from it.
    void setHwConfigImu(int configurationType);
    void setInsStatus(int status);
    void setConnectImu(int port, int type);
    void setImuConnected(bool connected);
    void setImuOrientation(int orientation);
    void setAlignmentMode(int mode) { m_wizard.alignmentMode = mode; }
    void setApplyVehicleBodyRotation(int state) { m_wizard.applyVehicleBodyRotation = state; }
    void setHeaveFilter(int mode)
    {
        m_wizard.heaveFilter = mode;
        m_wizard.heaveFilterReceived = true;
    }
    void setHeaveWindow(int window)
    {
        m_wizard.heaveWindow = window;
        m_wizard.heaveWindowReceived = true;
    }
    void setImuToAntOffset(const CSetIMUToAntOffsetData& offset);
    void setImuToAntOffsetKnown(bool known);
    void setImuToAntOffset2(const CSetIMUToAntOffset2Data& offset);
    void setImuToAntOffset2Known(bool known);
    void setInsOffset(const CSetInsOffsetData& offset) { m_wizard.insOffset = offset; }
    void setInsOffsetReceived(bool received) { m_wizard.insOffsetReceived = received; }
    void setVehicleBodyRotation(const CVehicleBodyRotationLogData& rotation) { m_wizard.vehicleBodyRotation = rotation; }
    void setInsRotation(const CSetInsRotationLogData& rotation);
    void setInsTranslations(const QList<CSetInsTranslationLogData>& translations);
    void setTranslationType1Known(bool known);
    void setTranslationType2Known(bool known);
    void setInitialAzimuth(const CSetInitAzimuthLogData& azimuth) { m_wizard.initialAzimuth = azimuth; }
    void setOtherImuText(const QString& text) { m_wizard.otherImuText = text; }
    void setConfigured(bool configured);
    // SAVECONFIG's code (-1: none yet, awaited) ...
    void setSaveConfigResponse(int code)
    {
        m_wizard.saveConfigResponse = code;
        m_wizard.saveConfigText.clear();
        m_wizard.commandVerdicts.remove(kSaveConfigKey);
    }
    // ... or what the tracker said became of it, with what the save said.
    void setSaveConfigResult(SubmissionOutcome verdict, int code, const QString& text)
    {
        m_wizard.saveConfigResponse = code;
        m_wizard.saveConfigText = text;
        m_wizard.commandVerdicts.insert(kSaveConfigKey, verdict);
    }
    void setSubmissionWaiting(bool waiting) { m_wizard.submissionWaiting = waiting; }
    void setLinkLost(bool lost) { m_wizard.linkLost = lost; }
    void setCommandOutcomes(const QList<CSubmissionTracker::Slot>& outcomes) { m_wizard.commandOutcomes = outcomes; }
    // The receiver's code under the key, inserted or replaced ...
    void recordResponse(quint16 key, int code)
    {
        m_wizard.commandResponses.insert(key, code);
        m_wizard.commandVerdicts.remove(key);
    }
    // ... or the tracker's verdict on it, with the receiver's code (-1 without one).
    void recordVerdict(quint16 key, SubmissionOutcome verdict, int code = -1)
    {
        m_wizard.commandResponses.insert(key, code);
        m_wizard.commandVerdicts.insert(key, verdict);
    }

private:
    static constexpr quint16 kSaveConfigKey = 19;
    CFusorConfigTileData m_tile;
    CFusorConfigWizardData m_wizard;
};
