#pragma once

#include "CFusorCommandWidget.h"
#include "FusorEditorTypes.h"

class CLeverArmSpinBox;
class QCheckBox;
class QLabel;

// Review-page editor of SETINSTRANSLATION (1920) for a generation-7 receiver:
// the lever arm of antenna 1 and, with "Dual Antenna" checked, of antenna 2,
// offsets and standard deviations in metres, kept to the micrometre. While
// the dual-antenna area is hidden (a receiver without dual-antenna
// hardware) antenna 2 takes no part, whatever state the box is in.
class CSetInsTranslationWidget : public CFusorCommandWidget
{
    Q_OBJECT
    Q_INTERFACES(IAbstractFusorCommandWidget)

public:
    explicit CSetInsTranslationWidget(QWidget* parent = nullptr);

    CSetInsTranslationLogData ant1Translation() const;
    CSetInsTranslationLogData ant2Translation() const;
    // Antenna 2 takes part: the box is checked and the user can see it.
    bool isDualAntenna() const;
    void setAnt1Translation(const CSetInsTranslationLogData& data);
    void setAnt2Translation(const CSetInsTranslationLogData& data);
    // 1 checks the box, anything else unchecks it.
    void setDualAntenna(quint8 on);
    void setDualAntennaVisible(bool visible);
    bool isDualAntennaVisible() const { return m_dualAntennaVisible; }
    void setEditable(bool editable) override;

signals:
    void dataChanged(CSetInsTranslationLogData data);
    void dualAntennaSelectionChanged(bool on);

private slots:
    void onDataChanged();
    void onDualAntennaStateChanged(int state);
    void on_INSTransHelpBtn_clicked(bool checked);

private:
    CSetInsTranslationLogData translationOf(int antenna) const;
    void setTranslationOf(int antenna, const CSetInsTranslationLogData& data);
    void enableAntenna2(bool enabled);

    QCheckBox* m_dualAntenna = nullptr;
    CLeverArmSpinBox* m_boxes[2][6] = {};
    QLabel* m_ant2Labels[6] = {};
    bool m_editable = true;
    bool m_dualAntennaVisible = true;
};
