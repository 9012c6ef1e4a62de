#pragma once

#include "CFusorCommandWidget.h"
#include "FusorEditorTypes.h"

class CLeverArmSpinBox;
class QGroupBox;

// Review-page editor of the INS output offset (676): X, Y, Z in metres. A
// generation-6 receiver takes them as SETINSOFFSET, the others as the user
// translation (SETINSTRANSLATION of kind 4); only the title tells the two
// apart. The values are kept to the micrometre, so an untouched offset goes
// back to the receiver as it came.
class CSetInsOffsetWidget : public CFusorCommandWidget
{
    Q_OBJECT
    Q_INTERFACES(IAbstractFusorCommandWidget)

public:
    explicit CSetInsOffsetWidget(QWidget* parent = nullptr);

    CSetInsOffsetData offset() const;
    // Kind 4, the three offsets, zero deviations, input frame 0.
    CSetInsTranslationLogData userTranslation() const;
    void setOffset(const CSetInsOffsetData& data);
    void setUserTranslation(const CSetInsTranslationLogData& data);
    // Non-zero: "Set INS Offset"; zero: "Set INS Translation User".
    void setTitleForGeneration(int generation);
    void setEditable(bool editable) override;

signals:
    void dataChanged(CSetInsOffsetData data);

private slots:
    void onDataChanged();
    void on_INSOffSetHelpBtn_clicked(bool checked);

private:
    QGroupBox* m_groupBox = nullptr;
    CLeverArmSpinBox* m_boxes[3] = {};
};
