#pragma once

#include "CFusorCommandWidget.h"
#include "FusorConfigTypes.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;

// Review-page editor of HEAVEFILTER (1427) with the averaging period that
// goes out as SETHEAVEWINDOW while the filter is enabled.
class CHeaveFilterWidget : public CFusorCommandWidget
{
    Q_OBJECT
    Q_INTERFACES(IAbstractFusorCommandWidget)

public:
    explicit CHeaveFilterWidget(QWidget* parent = nullptr);

    int heaveFilterMode() const;
    int averagingPeriod() const;
    void setHeaveFilterMode(HEAVE_FILTER_MODE mode);
    void setAveragingPeriod(int period); // kept within 1 to 300
    void setEditable(bool editable) override;

signals:
    void dataChanged(HEAVE_FILTER_MODE mode);
    // The averaging period, forwarded from its spin box.
    void dataChanged(int period);

private slots:
    void onDataChanged();
    void on_radioBtnEnable_toggled(bool checked);
    void on_radioBtnDisable_toggled(bool checked);
    void on_HeaveFilterHelpBtn_toggled(bool checked);

private:
    QGroupBox* m_groupBox = nullptr;
    QRadioButton* m_enable = nullptr;
    QRadioButton* m_disable = nullptr;
    QSpinBox* m_period = nullptr;
    QLabel* m_periodLabel = nullptr;
    QButtonGroup* m_modeGroup = nullptr;
};
