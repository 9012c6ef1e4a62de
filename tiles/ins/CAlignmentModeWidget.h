#pragma once

#include "CFusorCommandWidget.h"
#include "FusorConfigTypes.h"
#include "FusorEditorTypes.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// Review-page editor of ALIGNMENTMODE (1214) with the initial azimuth and
// its uncertainty that go out as SETINITAZIMUTH when the mode is
// "Initial Azimuth" (6, sent as aided static).
class CAlignmentModeWidget : public CFusorCommandWidget
{
    Q_OBJECT
    Q_INTERFACES(IAbstractFusorCommandWidget)

public:
    explicit CAlignmentModeWidget(QWidget* parent = nullptr);

    FUSOR_ALIGNMENT_MODE alignmentMode() const;
    CSetInitAzimuthLogData initAzimuthData() const;
    void setAlignmentMode(FUSOR_ALIGNMENT_MODE mode);
    void setInitAzimuthData(CSetInitAzimuthLogData data);
    // Non-zero: the generation-6 family (no static or kinematic modes,
    // uncertainty 0.0002778 to 45 degrees); 0: generation 7 (1 to 25 degrees).
    void setGeneration(int generation);
    void setEditable(bool editable) override;

    double minimumUncertainty() const { return m_minUncertainty; }
    double maximumUncertainty() const { return m_maxUncertainty; }
    // False while the chosen method is "Initial Azimuth" and the azimuth or
    // its uncertainty is empty, unfinished or out of range: nothing of the
    // editor may then be stored or sent.
    bool isEntryComplete() const;

signals:
    void dataChanged(FUSOR_ALIGNMENT_MODE mode);
    void dataChanged(CSetInitAzimuthLogData data);
    void DisableSubmitButton(bool disable);

private slots:
    void onDataChanged();
    void onAzimuthUncertEditingFinished();
    void on_ALignModeHelpBtn_clicked(bool checked);

private:
    bool hasGeneration7Modes() const;
    FusorAzimuthEntry azimuthEntry() const;
    void checkEntry();

    QGroupBox* m_groupBox = nullptr;
    QComboBox* m_modeCombo = nullptr;
    QLineEdit* m_azimuthEdit = nullptr;
    QLineEdit* m_uncertaintyEdit = nullptr;
    QLabel* m_azimuthCaption = nullptr;
    QLabel* m_uncertaintyCaption = nullptr;
    QLabel* m_errorLabel = nullptr;
    double m_minUncertainty = 0.0;
    double m_maxUncertainty = 0.0;
    int m_generation = 1;
    bool m_entryRefused = false;   // last reported through DisableSubmitButton
};
